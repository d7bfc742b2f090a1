#!/usr/bin/env python3
"""Makes a release folder from a build: the executable under a versioned name and version.json
beside it, the layout the program's updater reads under its update server's base address:

    <base>/version.json              {"version": ..., "file": ..., "sha256": ...[, "notes": ...]}
    <base>/ZintraBoost-<version>.exe

Usage: make_release.py EXE OUT_DIR [--version V] [--notes TEXT]
The version defaults to the one the sources declare (src/app_info.h).
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def source_version():
    with open(os.path.join(REPO, "src", "app_info.h"), encoding="utf-8") as f:
        found = re.search(r'#define ZB_APP_VERSION "([^"]+)"', f.read())
    if not found:
        sys.exit("make_release: no ZB_APP_VERSION in src/app_info.h")
    return found.group(1)


def sha256_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("exe")
    parser.add_argument("out_dir")
    parser.add_argument("--version", default=None)
    parser.add_argument("--notes", default=None)
    args = parser.parse_args()

    version = args.version or source_version()
    if not re.fullmatch(r"v?\d+(\.\d+)*", version):
        sys.exit(f"make_release: '{version}' is not a dotted version")
    with open(args.exe, "rb") as f:
        if f.read(2) != b"MZ":
            sys.exit(f"make_release: {args.exe} is not a Windows executable")

    name = f"ZintraBoost-{version.lstrip('v')}.exe"
    os.makedirs(args.out_dir, exist_ok=True)
    target = os.path.join(args.out_dir, name)
    shutil.copyfile(args.exe, target)
    manifest = {"version": version, "file": name, "sha256": sha256_of(target)}
    if args.notes is not None:
        manifest["notes"] = args.notes
    # Written last and through a temporary name, so that a server publishing the folder never
    # offers a file that is not there yet.
    temporary = os.path.join(args.out_dir, "version.json.tmp")
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    os.replace(temporary, os.path.join(args.out_dir, "version.json"))
    print(f"{args.out_dir}: {name} ({os.path.getsize(target)} bytes), version {version}")


if __name__ == "__main__":
    main()
