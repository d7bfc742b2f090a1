#!/usr/bin/env python3
"""make_release.py signing with a key on a PKCS#11 token: the osslsigncode command it builds, run
against a stand-in osslsigncode that records its arguments and standard input (no token needed),
and the option sets it refuses before anything is signed. Usage: authenticode_token_test.py"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(REPO, "scripts", "make_release.py")
KEY_URI = "pkcs11:token=Publisher;object=codesign;type=private"
CERT_URI = "pkcs11:token=Publisher;object=codesign;type=cert"
PIN = "12 34 56"

# Records each call as a JSON line (its arguments and its standard input) and writes -out as the
# -in file with a few bytes added, as a signature would.
STAND_IN = r"""#!/usr/bin/env python3
import json, os, sys
args = sys.argv[1:]
with open(os.environ["ZB_TEST_CALLS"], "a") as log:
    log.write(json.dumps({"args": args, "stdin": sys.stdin.read()}) + "\n")
source, target = args[args.index("-in") + 1], args[args.index("-out") + 1]
with open(source, "rb") as f, open(target, "wb") as g:
    g.write(f.read() + b"signature")
"""


class TokenSigning(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name
        self.key = os.path.join(self.dir, "release.pem")
        subprocess.run(["openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", self.key],
                       check=True, capture_output=True)
        self.exe = self.file("window.exe", b"MZ window")
        self.com = self.file("console.com", b"MZ console")
        self.module = self.file("opensc-pkcs11.so", b"")
        self.engine = self.file("pkcs11.so", b"")
        self.chain = self.file("chain.pem", b"-----BEGIN CERTIFICATE-----\n")
        tools = os.path.join(self.dir, "bin")
        os.makedirs(tools)
        stand_in = os.path.join(tools, "osslsigncode")
        with open(stand_in, "w") as f:
            f.write(STAND_IN)
        os.chmod(stand_in, 0o755)
        self.calls = os.path.join(self.dir, "calls.jsonl")
        self.env = dict(os.environ, PATH=tools + os.pathsep + os.environ["PATH"], ZB_TEST_CALLS=self.calls,
                        ZB_TEST_TOKEN_PIN=PIN)

    def tearDown(self):
        self.folder.cleanup()

    def file(self, name, data):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def release(self, *options):
        out = os.path.join(self.dir, "release")
        done = subprocess.run([sys.executable, SCRIPT, self.exe, out, "--key", self.key, "--version", "0.10.1",
                               "--console", self.com, *options], env=self.env, capture_output=True, text=True)
        calls = []
        if os.path.exists(self.calls):
            with open(self.calls) as f:
                calls = [json.loads(line) for line in f]
        return done, out, calls

    def test_the_command_names_the_module_the_key_and_the_certificate_and_reads_the_pin_from_stdin(self):
        cases = [
            ("the certificate on the token, an engine named",
             ["--sign-pkcs11-engine", self.engine, "--sign-pkcs11-cert", CERT_URI],
             ["-pkcs11engine", self.engine, "-pkcs11module", self.module, "-pkcs11cert", CERT_URI]),
            ("the certificate chain in a file", ["--sign-cert", self.chain],
             ["-pkcs11module", self.module, "-certs", self.chain]),
        ]
        for what, options, credentials in cases:
            with self.subTest(what):
                if os.path.exists(self.calls):
                    os.remove(self.calls)
                done, out, calls = self.release("--sign-pkcs11-module", self.module, "--sign-pkcs11-key", KEY_URI,
                                                "--sign-password-env", "ZB_TEST_TOKEN_PIN",
                                                "--timestamp-url", "http://timestamp.example.com", *options)
                self.assertEqual(done.returncode, 0, done.stderr)
                programs = [os.path.join(out, "ZintraBoost-0.10.1.exe"), os.path.join(out, "ZintraBoost-0.10.1.com")]
                self.assertEqual([call["args"] for call in calls], [
                    ["sign", *credentials, "-key", KEY_URI, "-h", "sha256", "-n", "Zintra Boost",
                     "-readpass", "/dev/stdin", "-ts", "http://timestamp.example.com",
                     "-in", program, "-out", program + ".signing"] for program in programs])
                self.assertEqual([call["stdin"] for call in calls], [PIN, PIN])
                with open(programs[0], "rb") as f:
                    self.assertEqual(f.read(), b"MZ windowsignature", "the signed file is released")
                with open(os.path.join(out, "version.json")) as f:
                    self.assertIn("ZintraBoost-0.10.1.exe", f.read())

    def test_incomplete_or_mixed_token_options_are_refused_before_anything_is_signed(self):
        token = ["--sign-pkcs11-module", self.module, "--sign-pkcs11-key", KEY_URI]
        p12 = self.file("publisher.p12", b"")
        cases = [
            ("no key", ["--sign-pkcs11-module", self.module, "--sign-pkcs11-cert", CERT_URI],
             "needs --sign-pkcs11-module and --sign-pkcs11-key"),
            ("no module", ["--sign-pkcs11-key", KEY_URI, "--sign-pkcs11-cert", CERT_URI],
             "needs --sign-pkcs11-module and --sign-pkcs11-key"),
            ("no certificate", token, "needs its certificate"),
            ("two certificates", token + ["--sign-pkcs11-cert", CERT_URI, "--sign-cert", self.chain],
             "needs its certificate"),
            ("a module that is not there", ["--sign-pkcs11-module", os.path.join(self.dir, "none.so"),
                                            "--sign-pkcs11-key", KEY_URI, "--sign-pkcs11-cert", CERT_URI],
             "no PKCS#11 module at"),
            ("an engine that is not there", token + ["--sign-pkcs11-cert", CERT_URI,
                                                     "--sign-pkcs11-engine", os.path.join(self.dir, "none.so")],
             "no PKCS#11 engine at"),
            ("a key file beside the token", token + ["--sign-pkcs11-cert", CERT_URI, "--sign-key", self.chain],
             "a key on a token is --sign-pkcs11-key"),
            ("a PKCS#12 file beside the token", token + ["--sign-pkcs11-cert", CERT_URI, "--sign-pkcs12", p12],
             "give one of"),
            ("a certificate inside the repository", token + ["--sign-cert", os.path.join(REPO, "LICENSE")],
             "is inside the repository"),
        ]
        for what, options, refusal in cases:
            with self.subTest(what):
                done, out, calls = self.release(*options)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(refusal, done.stderr)
                self.assertEqual(calls, [])
                self.assertFalse(os.path.exists(os.path.join(out, "version.json")))


if __name__ == "__main__":
    unittest.main()
