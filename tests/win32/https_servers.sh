#!/usr/bin/env bash
# Loopback HTTPS servers for the Windows tests of the HTTPS client (https_client_win32_test.cpp),
# which starts this script: tests/e2e/update_server.py three times, and then this script ends; the
# servers end by themselves after a minute. In the folder $1:
#   pki/ca.der  the test CA, which the test's Wine prefix is to trust
#   site/       what is served: body/small.txt (5 bytes), body/exact.bin (3000), body/over.bin
#               (3001), body/big.bin (3 MiB); loop/ and trickle/ as update_server.py serves them
#   ports       once every server listens: "ANY TLS12 UNTRUSTED", the HTTPS ports of the server that
#               speaks TLS 1.2 and 1.3, the one of TLS 1.2 only, and of one whose certificate comes
#               from a CA nobody trusts
#   *.log       each server's requests, "https <path> <user agent>" a line
# Usage: https_servers.sh FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/test_pki.sh"
work=$1
rm -rf "$work"
# What earlier runs left (each run has a folder of its own).
find "$(dirname "$work")" -mindepth 1 -maxdepth 1 -mmin +10 -exec rm -rf {} + 2>/dev/null
mkdir -p "$work/site/body" "$work/untrusted"
zb_make_test_pki "$work/pki" || exit 1
zb_make_test_pki "$work/untrusted" || exit 1
python3 - "$work/site/body" <<'PY' || exit 1
import os, sys
folder = sys.argv[1]
def write(name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
write("small.txt", b"hello")
write("exact.bin", bytes(i % 251 for i in range(3000)))
write("over.bin", bytes(i % 251 for i in range(3001)))
write("big.bin", bytes(i % 253 for i in range(3 * 1024 * 1024)))
PY
ports=()
start() {  # name cert-folder [tls]
  local port plain
  port=$(zb_free_port) && plain=$(zb_free_port) || return 1
  : >"$work/$1.log"
  setsid python3 "$here/../e2e/update_server.py" "$port" "$plain" "$2/server.pem" "$2/server.key" "$work/site" \
    "$work/$1.log" 60 ${3:-} </dev/null >/dev/null 2>&1 &
  ports+=("$port")
}
start any "$work/pki" && start tls12 "$work/pki" 1.2 && start untrusted "$work/untrusted" || exit 1
for i in $(seq 1 100); do
  if [ "$(grep -l '^ready$' "$work"/*.log | wc -l)" = 3 ]; then
    echo "${ports[*]}" >"$work/ports.tmp" && mv "$work/ports.tmp" "$work/ports"
    exit 0
  fi
  sleep 0.05
done
echo "the servers did not start" >"$work/failed"
exit 1
