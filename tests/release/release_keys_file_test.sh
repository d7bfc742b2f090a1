#!/usr/bin/env bash
# The release keys file as the build reads it (cmake/release_keys.cmake): keys and server go into
# the program; a file without keys makes a build whose updater is off; every malformed line stops
# the build, so that a mistyped key can never quietly give a program that trusts nothing or
# anything else.
# Usage: release_keys_file_test.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2/release-keys-file-test
rm -rf "$work" && mkdir -p "$work"
key=04$(printf 'ab%.0s' $(seq 64))
failures=0

generate() {  # name file-content -> status; the generated source in $work/name.cpp
  printf '%b' "$2" >"$work/$1.txt"
  cmake -DKEYS_FILE="$work/$1.txt" -DOUTPUT="$work/$1.cpp" -P "$source_dir/cmake/release_keys.cmake" \
    >"$work/$1.log" 2>&1
}
expect_built() {  # name content expected-line-in-source
  if ! generate "$1" "$2"; then
    echo "FAIL $1: the build stopped: $(cat "$work/$1.log")"; failures=$((failures + 1)); return
  fi
  grep -qF -- "$3" "$work/$1.cpp" || { echo "FAIL $1: no '$3' in"; cat "$work/$1.cpp"; failures=$((failures + 1)); }
}
expect_stopped() {  # name content
  if generate "$1" "$2"; then
    echo "FAIL $1: the build went on with"; cat "$work/$1.cpp"; failures=$((failures + 1))
  fi
}

expect_built keys "# comment\nserver https://u.example/zb\nkey $key\n  key ${key^^}  # the same in upper case\n" \
  "ReleaseSource{\"https://u.example/zb\", {"
grep -c "\"$key\"," "$work/keys.cpp" | grep -qx 2 || { echo "FAIL keys: not both keys in lower case"; failures=$((failures + 1)); }
expect_built empty "# no keys yet\n\n" 'ReleaseSource{"", {'
grep -q '"04' "$work/empty.cpp" && { echo "FAIL empty: a key appeared"; failures=$((failures + 1)); }
expect_stopped no_server "key $key\n"
expect_stopped plain_http "server http://u.example\nkey $key\n"
expect_stopped two_servers "server https://a.example\nserver https://b.example\nkey $key\n"
expect_stopped short_key "server https://u.example\nkey ${key:0:128}\n"
expect_stopped long_key "server https://u.example\nkey ${key}00\n"
expect_stopped compressed_key "server https://u.example\nkey 02${key:2:64}\n"
expect_stopped not_hex "server https://u.example\nkey ${key:0:129}g\n"
expect_stopped unknown_line "server https://u.example\nkey $key\nverify off\n"

[ "$failures" = 0 ] && echo "PASS (release keys file)"
exit "$failures"
