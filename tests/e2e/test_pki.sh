# Sourced by the scripts that start the loopback HTTPS update server: its test certificates.

# A test CA and a certificate for 127.0.0.1 and localhost signed by it, in the folder $1: ca.der
# for a Wine prefix to trust, server.pem and server.key for the server. Only a prefix that was
# told to trust ca.der verifies the server.
zb_make_test_pki() {
  local pki=$1
  mkdir -p "$pki"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Zintra Boost test CA' \
    -keyout "$pki/ca.key" -out "$pki/ca.pem" >/dev/null 2>&1 || return 1
  openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout "$pki/server.key" -out "$pki/server.csr" \
    >/dev/null 2>&1 || return 1
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n' >"$pki/ext.cnf"
  openssl x509 -req -in "$pki/server.csr" -CA "$pki/ca.pem" -CAkey "$pki/ca.key" -CAcreateserial -days 2 \
    -extfile "$pki/ext.cnf" -out "$pki/server.pem" >/dev/null 2>&1 || return 1
  openssl x509 -in "$pki/ca.pem" -outform DER -out "$pki/ca.der"
}

# A loopback port that nothing listens on now.
zb_free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
