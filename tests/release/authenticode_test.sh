#!/usr/bin/env bash
# A release signed with a throwaway code-signing certificate: both programs verify against its CA,
# a copy with one byte changed does not, version.json names the signed file's SHA-256, and the
# signature taken off gives back the built files byte for byte. Signed with a PEM pair, with a
# PKCS#12 file whose password comes from the environment, and with a key on a PKCS#11 token.
#   authenticode_test.sh RELEASE_KEY WINDOW_PROGRAM CONSOLE_PROGRAM WORK_DIR
set -euo pipefail
release_key=$1 window=$2 console=$3 work=$4
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/make_release.py"
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }
quiet() { "$@" >/dev/null 2>&1; }

# A CA of its own and a leaf for code signing.
quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Throwaway test CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
quiet openssl req -newkey rsa:2048 -nodes -keyout leaf.key -out leaf.csr -subj "/CN=Throwaway test publisher"
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' > leaf.ext
quiet openssl x509 -req -in leaf.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile leaf.ext -out leaf.pem
export ZB_TEST_PKCS12_PASSWORD="throwaway $$"
quiet openssl pkcs12 -export -in leaf.pem -inkey leaf.key -out leaf.p12 -passout env:ZB_TEST_PKCS12_PASSWORD

verifies() { osslsigncode verify -CAfile ca.pem -in "$1" >verify.log 2>&1; }

check_release() {
  local dir=$1 exe=$1/ZintraBoost-0.10.1.exe com=$1/ZintraBoost-0.10.1.com
  for program in "$exe" "$com"; do
    verifies "$program" || { cat verify.log; fail "$program does not verify"; }
  done
  cp "$exe" tampered.exe
  # One byte of the code, well inside the signed part, changed.
  printf '\x5a' | dd of=tampered.exe bs=1 seek=1100 conv=notrunc status=none
  cmp -s "$exe" tampered.exe && fail "the tampered copy did not change"
  verifies tampered.exe && fail "a copy with one byte changed verifies"
  local listed
  listed=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["sha256"])' "$dir/version.json")
  [ "$listed" = "$(sha256sum "$exe" | cut -d' ' -f1)" ] || fail "version.json's sha256 is not the signed file's"
  cmp -s "$window" "$exe" && fail "$exe is the unsigned file"
  # What a rebuild is compared with: the signature taken off gives back the built file, byte for byte.
  for pair in "$exe:$window" "$com:$console"; do
    osslsigncode remove-signature -in "${pair%%:*}" -out unsigned.bin >/dev/null 2>&1 ||
      fail "osslsigncode cannot remove the signature of ${pair%%:*}"
    cmp -s unsigned.bin "${pair#*:}" || fail "${pair%%:*} without its signature is not the built ${pair#*:}"
    rm -f unsigned.bin
  done
  echo "$dir: both programs verify, a changed byte fails, version.json names the signed file, the unsigned files come back"
}

python3 "$script" "$window" pem --key "$release_key" --version 0.10.1 --console "$console" \
  --sign-cert leaf.pem --sign-key leaf.key --program-url https://example.invalid/zintraboost > pem.log
check_release pem
grep 'Authenticode-signed' pem.log  # the programs' sizes before and after signing
grep -q "no --timestamp-url" pem.log || fail "a release without a time stamp does not say so"

python3 "$script" "$window" p12 --key "$release_key" --version 0.10.1 --console "$console" \
  --sign-pkcs12 leaf.p12 --sign-password-env ZB_TEST_PKCS12_PASSWORD > p12.log
check_release p12

# A key that never leaves a PKCS#11 token: SoftHSM's software token stands in for the hardware key,
# the leaf's key imported into it; the PIN comes from the environment, the chain from a file.
export SOFTHSM2_CONF="$work/softhsm2.conf"
mkdir -p token
printf 'directories.tokendir = %s/token\nobjectstore.backend = file\n' "$work" > "$SOFTHSM2_CONF"
export ZB_TEST_TOKEN_PIN="$((100000 + $$ % 900000))"
quiet softhsm2-util --init-token --free --label Throwaway --pin "$ZB_TEST_TOKEN_PIN" --so-pin 87654321
quiet openssl pkcs8 -topk8 -nocrypt -in leaf.key -out leaf.p8
quiet softhsm2-util --import leaf.p8 --token Throwaway --label codesign --id 01 --pin "$ZB_TEST_TOKEN_PIN"
rm leaf.p8
python3 "$script" "$window" token --key "$release_key" --version 0.10.1 --console "$console" \
  --sign-pkcs11-module /usr/lib/softhsm/libsofthsm2.so --sign-pkcs11-key "pkcs11:token=Throwaway;object=codesign;type=private" \
  --sign-cert leaf.pem --sign-password-env ZB_TEST_TOKEN_PIN > token.log
check_release token

# A missing password stops the release before anything is signed.
if ZB_TEST_PKCS12_PASSWORD= python3 "$script" "$window" nopass --key "$release_key" --version 0.10.1 \
     --sign-pkcs12 leaf.p12 --sign-password-env ZB_TEST_UNSET_PASSWORD >nopass.log 2>&1; then
  fail "a release without the PKCS#12 password succeeded"
fi
grep -q "ZB_TEST_UNSET_PASSWORD is not set" nopass.log || { cat nopass.log; fail "the missing password is not named"; }
