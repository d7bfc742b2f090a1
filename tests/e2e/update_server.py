#!/usr/bin/env python3
"""A loopback update server for the end-to-end tests.

HTTPS on 127.0.0.1:PORT serves ROOT/<case>/... as files. Some cases behave specially:
  loop/...     every request is redirected to itself;
  plain/<f>    a file other than version.json and its signature is redirected to plain HTTP on
               PLAIN_PORT;
  <case>/version.json and version.json.sig are answered with <case>/after.json and after.json.sig
  once another file of the case was served;
  trickle/version.json is a 200-byte answer sent a byte every 0.6 s (two minutes in all).
Plain HTTP on 127.0.0.1:PLAIN_PORT serves the same files; a request there is a test failure, and it
is logged like every other one ("<scheme> <path> <user agent>", one line each, to LOG).
The server ends by itself after LIFETIME seconds. With TLS ("1.2" or "1.3") its HTTPS speaks only
that version of TLS.
Usage: update_server.py PORT PLAIN_PORT CERT KEY ROOT LOG LIFETIME [TLS]
"""
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse

port, plain_port, cert, key, root, log_path, lifetime = sys.argv[1:8]
only_tls = sys.argv[8] if len(sys.argv) > 8 else None
served_cases = set()
MANIFEST_FILES = ("version.json", "version.json.sig")
lock = threading.Lock()


def log(line):
    with lock:
        with open(log_path, "a", encoding="utf-8") as f:
            f.write(line + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    scheme = "https"

    def log_message(self, *args):
        pass

    def send(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def trickle(self, body):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.6)
        except OSError:
            pass  # the client gave up

    def do_GET(self):
        log(f"{self.scheme} {self.path} {self.headers.get('User-Agent', '')}")
        path = urllib.parse.urlsplit(self.path).path
        parts = [p for p in path.split("/") if p]
        if len(parts) != 2 or ".." in parts:
            return self.send(404)
        case, name = parts
        if self.scheme == "https" and case == "loop":
            return self.send(302, headers=[("Location", self.path)])
        if case == "trickle" and name == "version.json":
            return self.trickle(b"{" + b" " * 198 + b"}")
        if self.scheme == "https" and case == "plain" and name not in MANIFEST_FILES:
            return self.send(302, headers=[("Location", f"http://127.0.0.1:{plain_port}{path}")])
        if name in MANIFEST_FILES and case in served_cases and os.path.exists(os.path.join(root, case, "after.json")):
            name = name.replace("version.json", "after.json")
        file = os.path.join(root, case, name)
        if not os.path.isfile(file):
            return self.send(404, b"not found")
        with open(file, "rb") as f:
            body = f.read()
        if name not in MANIFEST_FILES and name not in ("after.json", "after.json.sig"):
            with lock:
                served_cases.add(case)
        self.send(200, body, [("Content-Type", "application/octet-stream")])


class PlainHandler(Handler):
    scheme = "http"


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


secure = http.server.ThreadingHTTPServer(("127.0.0.1", int(port)), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
if only_tls:
    version = {"1.2": ssl.TLSVersion.TLSv1_2, "1.3": ssl.TLSVersion.TLSv1_3}[only_tls]
    context.minimum_version = context.maximum_version = version
secure.socket = context.wrap_socket(secure.socket, server_side=True)
serve(secure)
serve(http.server.ThreadingHTTPServer(("127.0.0.1", int(plain_port)), PlainHandler))
log("ready")
threading.Event().wait(float(lifetime))
