#!/usr/bin/env bash
# The same sources built twice, in two folders of different names and depths, the second time 400
# days later on the clock (faketime) and with SOURCE_DATE_EPOCH set to the commit's time, give
# byte-identical ZintraBoost.exe and ZintraBoost.com: what anyone who rebuilds a release does
# (README, "Releases"). Each build is the windows preset, as a release is built, of the two
# programs alone. Prints the SHA-256 of both builds.
#   reproducible_build_test.sh SOURCE_DIR WORK_DIR
# SOURCE_DIR's files as git knows them (tracked, and new ones not ignored) are copied as they are
# in the working tree, so that uncommitted changes are built too.
set -euo pipefail
source_dir=$1 work=$2
jobs=$(nproc)
programs=(ZintraBoost.exe ZintraBoost.com)

fail() { echo "FAIL: $*"; exit 1; }
command -v faketime >/dev/null || fail "faketime is missing (scripts/setup.sh installs it)"

copy_sources() {
  mkdir -p "$1"
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$1"
}

build() {  # build FOLDER [command prefix...]
  local folder=$1
  shift
  copy_sources "$folder"
  (cd "$folder" &&
   "$@" cmake --preset windows >"$work/$(basename "$folder").log" 2>&1 &&
   "$@" cmake --build --preset windows -j"$jobs" --target ZintraBoost ZintraBoostConsole \
     >>"$work/$(basename "$folder").log" 2>&1) ||
    { tail -n 30 "$work/$(basename "$folder").log"; fail "the build in $folder failed"; }
}

rm -rf "$work" && mkdir -p "$work"
first="$work/one"
second="$work/another/folder/zintraboost-rebuilt"
build "$first"
build "$second" env SOURCE_DATE_EPOCH="$(git -C "$source_dir" log -1 --format=%ct)" faketime -f "+400d"

different=0
for program in "${programs[@]}"; do
  a="$first/build/windows/$program" b="$second/build/windows/$program"
  hash_a=$(sha256sum "$a" | cut -d' ' -f1) hash_b=$(sha256sum "$b" | cut -d' ' -f1)
  echo "$program  first build:  $hash_a  ($(stat -c %s "$a") bytes)"
  echo "$program  second build: $hash_b  ($(stat -c %s "$b") bytes)"
  if [ "$hash_a" != "$hash_b" ]; then
    echo "  $(cmp -l "$a" "$b" | wc -l) bytes differ; the first (offset, octal bytes):"
    cmp -l "$a" "$b" | head -n 8 | sed 's/^/    /'
    different=1
  fi
done
[ "$different" = 0 ] || fail "two builds of the same sources differ"
echo "both programs are byte-identical in the two builds"
rm -rf "$first" "$second"
