#!/usr/bin/env python3
"""Makes and signs releases for the program's updater, and makes the key pairs that sign them.

A release folder is what the updater reads under its update server's base address:

    <base>/version.json              {"version": ..., "file": ..., "sha256": ...[, "notes": ...]}
    <base>/version.json.sig          the signature of version.json's exact bytes (below)
    <base>/ZintraBoost-<version>.exe

Usage:
  make_release.py EXE OUT_DIR --key KEY.pem [--version V] [--notes TEXT]
      Writes the release folder, signed with the private key KEY.pem. The version defaults to the
      one the sources declare (src/app_info.h). With --console FILE the console twin is released
      beside it as ZintraBoost-<version>.com, and ZintraBoost-<version>.zip holds both programs.
      With --sign-cert and --sign-key (PEM), --sign-pkcs12 (its password in the environment
      variable --sign-password-env names), or a key on a PKCS#11 token (--sign-pkcs11-module,
      --sign-pkcs11-key and the certificate as --sign-pkcs11-cert or --sign-cert; its PIN in the
      --sign-password-env variable) both programs are Authenticode-signed first, time-stamped by
      --timestamp-url when given (scripts/authenticode.py). [--download-base URL --homepage URL]
      writes the winget and Scoop manifests (scripts/package_manifests.py).
  make_release.py new-key KEY.pem [--keys-file FILE] [--server URL]
      Makes a new key pair: writes the private key to KEY.pem (readable by its owner only; never
      inside the repository) and prints the public key as the line the release keys file
      (src/updater/release_keys.txt) takes. With --keys-file the line is also added to FILE, and
      --server sets FILE's server line.
  make_release.py public-key KEY.pem
      Prints the key line of an existing private key again.
  make_release.py sign KEY.pem FILE
      Writes FILE.sig, the signature of FILE (to sign a version.json again after editing it).

The signature is ECDSA P-256 over the SHA-256 digest of version.json, written as 128 hexadecimal
digits (r then s, 32 big-endian bytes each) and a line break. Signing uses the openssl command.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys

import authenticode
from package_manifests import PackageError, https_address, write_package
from release_files import sha256_of, write_atomically

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COMMANDS = ("new-key", "public-key", "sign")


def fail(message):
    sys.exit(f"make_release: {message}")


def source_version():
    with open(os.path.join(REPO, "src", "app_info.h"), encoding="utf-8") as f:
        found = re.search(r'#define ZB_APP_VERSION "([^"]+)"', f.read())
    if not found:
        fail("no ZB_APP_VERSION in src/app_info.h")
    return found.group(1)


def openssl(*args, data=None):
    try:
        done = subprocess.run(["openssl", *args], input=data, capture_output=True, check=False)
    except FileNotFoundError:
        fail("the openssl command is missing (scripts/setup.sh installs it)")
    if done.returncode != 0:
        fail(f"openssl {args[0]} failed: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def der_length(der, at):
    """The length that starts at `at` and where its content begins."""
    first = der[at]
    if first < 0x80:
        return first, at + 1
    count = first & 0x7F
    return int.from_bytes(der[at + 1:at + 1 + count], "big"), at + 1 + count


def raw_signature(der):
    """r||s, 32 bytes each, from openssl's DER signature (a SEQUENCE of two INTEGERs)."""
    if not der or der[0] != 0x30:
        fail("openssl gave no DER signature")
    _, at = der_length(der, 1)
    parts = []
    for _ in range(2):
        if der[at] != 0x02:
            fail("openssl gave no DER signature")
        length, at = der_length(der, at + 1)
        number = int.from_bytes(der[at:at + length], "big")
        parts.append(number.to_bytes(32, "big"))
        at += length
    return parts[0] + parts[1]


def signature_text(key_path, data):
    der = openssl("dgst", "-sha256", "-sign", key_path, data=data)
    return raw_signature(der).hex() + "\n"


def public_key_line(key_path):
    # A public key in DER ends with the uncompressed point 04||X||Y.
    der = openssl("ec", "-in", key_path, "-pubout", "-outform", "DER")
    point = der[-65:]
    if len(der) < 65 or point[0] != 0x04:
        fail(f"{key_path} is not an ECDSA P-256 key")
    return f"key {point.hex()}"


def check_key(key_path):
    if not os.path.isfile(key_path):
        fail(f"no private key at {key_path}")
    text = openssl("ec", "-in", key_path, "-noout", "-text").decode(errors="replace")
    if "prime256v1" not in text and "P-256" not in text:
        fail(f"{key_path} is not an ECDSA P-256 key")


def write_signature(key_path, path):
    with open(path, "rb") as f:
        data = f.read()
    write_atomically(path + ".sig", signature_text(key_path, data))


def inside_repository(path):
    real = os.path.realpath(path)
    build = os.path.join(REPO, "build")
    return os.path.commonpath([real, REPO]) == REPO and os.path.commonpath([real, build]) != build


def new_key(args):
    if os.path.exists(args.key):
        fail(f"{args.key} exists already; a new key pair needs a new file")
    if inside_repository(args.key):
        fail(f"{args.key} is inside the repository: keep private keys outside it (the build folder is for test keys)")
    folder = os.path.dirname(os.path.abspath(args.key))
    os.makedirs(folder, exist_ok=True)
    pem = openssl("ecparam", "-name", "prime256v1", "-genkey", "-noout")
    descriptor = os.open(args.key, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(descriptor, "wb") as f:
        f.write(pem)
    line = public_key_line(args.key)
    if args.keys_file:
        add_to_keys_file(args.keys_file, line, args.server)
    print(line)
    print(f"make_release: private key written to {args.key}; keep it offline and out of the repository. "
          "Add the line above to src/updater/release_keys.txt.", file=sys.stderr)


def add_to_keys_file(path, line, server):
    lines = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    if server:
        if not server.startswith("https://"):
            fail(f"the server must be an https address: {server}")
        lines = [old for old in lines if not old.strip().startswith("server ")]
        lines.append(f"server {server}")
    lines.append(line)
    write_atomically(path, "\n".join(lines) + "\n")


def check_windows_program(path):
    with open(path, "rb") as f:
        if f.read(2) != b"MZ":
            fail(f"{path} is not a Windows executable")


def make_release(args):
    check_key(args.key)
    version = args.version or source_version()
    if not re.fullmatch(r"v?\d+(\.\d+)*", version):
        fail(f"'{version}' is not a dotted version")
    check_windows_program(args.exe)

    name = f"ZintraBoost-{version.lstrip('v')}.exe"
    os.makedirs(args.out_dir, exist_ok=True)
    target = os.path.join(args.out_dir, name)
    shutil.copyfile(args.exe, target)
    release_console_and_sign(args, target)
    manifest = {"version": version, "file": name, "sha256": sha256_of(target)}
    if args.notes is not None:
        manifest["notes"] = args.notes
    text = json.dumps(manifest, indent=2) + "\n"
    # The signature first, then version.json, each through a temporary name: a server publishing
    # the folder never offers a file that is not there yet. Until both are new the pair does not
    # match, which the updater refuses without harm.
    signature = signature_text(args.key, text.encode("utf-8"))
    write_atomically(os.path.join(args.out_dir, "version.json.sig"), signature)
    write_atomically(os.path.join(args.out_dir, "version.json"), text)
    print(f"{args.out_dir}: {name} ({os.path.getsize(target)} bytes), version {version}, signed")
    package(args, version, target)


def package(args, version, program):
    # The released (and signed) twin, never the file it was copied from: the zip holds what was signed.
    console = os.path.splitext(program)[0] + ".com" if args.console else None
    try:
        written = write_package(args.out_dir, version, program, console, args.download_base, args.homepage)
        for path in written:
            print(f"{args.out_dir}: {os.path.relpath(path, args.out_dir)}")
    except PackageError as error:
        fail(str(error))


def add_package_options(parser):  # --console, which the zip needs too, comes with the signing options
    parser.add_argument("--download-base", default=None, type=https_address,
                        help="https base address of the downloads; writes the winget and Scoop manifests")
    parser.add_argument("--homepage", default=None, type=https_address,
                        help="https address of the project's page (the manifests need it)")


def release_console_and_sign(args, target):
    """Copies the console twin beside the program and Authenticode-signs both when asked to."""
    programs = [target]
    if args.console:
        programs.append(os.path.splitext(target)[0] + ".com")
        check_windows_program(args.console)
        shutil.copyfile(args.console, programs[-1])
    authenticode.sign_programs(args, programs, fail, inside_repository)


def main():
    formatter = argparse.RawDescriptionHelpFormatter
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command in COMMANDS:
        parser = argparse.ArgumentParser(prog=f"make_release.py {command}", description=__doc__,
                                         formatter_class=formatter)
        parser.add_argument("key")
        if command == "new-key":
            parser.add_argument("--keys-file", default=None)
            parser.add_argument("--server", default=None)
        if command == "sign":
            parser.add_argument("file")
        args = parser.parse_args(sys.argv[2:])
        if command == "new-key":
            new_key(args)
        elif command == "public-key":
            check_key(args.key)
            print(public_key_line(args.key))
        else:
            check_key(args.key)
            write_signature(args.key, args.file)
        return
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=formatter)
    parser.add_argument("exe")
    parser.add_argument("out_dir")
    parser.add_argument("--key", required=True, help="the private key that signs the release")
    parser.add_argument("--version", default=None)
    parser.add_argument("--notes", default=None)
    authenticode.add_arguments(parser)
    add_package_options(parser)
    make_release(parser.parse_args())


if __name__ == "__main__":
    main()
