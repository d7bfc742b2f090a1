#!/usr/bin/env python3
"""A release made by scripts/make_release.py with stand-in programs: its zip and the winget and
Scoop manifests that point at it. Usage: package_manifests_test.py"""
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

SCRIPTS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "scripts")
sys.path.insert(0, SCRIPTS)
import package_manifests  # noqa: E402

BASE = "https://downloads.example.org/zintraboost"
HOME = "https://example.org/zintraboost"
WINGET = "winget/ZintraBoost.ZintraBoost"


def sha256_of_file(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def yaml_fields(path):
    """Top-level keys of a flat manifest, and the keys of each `- ` block item, with JSON-quoted values."""
    top, items = {}, []
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("#"):
                continue
            found = re.fullmatch(r"(- |  )?(\w+):(?: (.+))?", line)
            if not found:
                raise AssertionError(f"{path}: line not in the manifest's form: {line!r}")
            marker, key, value = found.groups()
            value = json.loads(value) if value else None
            if marker == "- ":
                items.append({})
            (items[-1] if marker else top)[key] = value
    return top, items


class Release:
    """A temporary folder with a key, stand-in programs, and make_release.py run on them."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name
        self.key = os.path.join(self.dir, "key.pem")
        subprocess.run(["openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", self.key],
                       check=True, capture_output=True)
        self.exe = self.stand_in("window.exe", b"MZ window")
        self.com = self.stand_in("console.com", b"MZ console")

    def stand_in(self, name, data):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def make(self, out, *options):
        return subprocess.run([sys.executable, os.path.join(SCRIPTS, "make_release.py"), self.exe,
                               os.path.join(self.dir, out), "--key", self.key, "--version", "1.2.3", *options],
                              capture_output=True, text=True)

    def path(self, out, name):
        return os.path.join(self.dir, out, name)


class PackageIdentifier(unittest.TestCase):
    def test_rule(self):
        cases = [
            ("ZintraBoost.ZintraBoost", True),
            ("A.B", True),
            (".".join(["a"] * 8), True),
            ("x" * 32 + ".y", True),
            (".".join(["a" * 32] * 3 + ["b" * 29]), True),      # 128 in all
            ("ZintraBoost", False),                            # one part
            (".".join(["a"] * 9), False),                      # nine parts
            ("x" * 33 + ".y", False),                          # a part of 33
            (".".join(["a" * 32] * 3 + ["b" * 30]), False),     # 129 in all
            ("A..B", False),                                   # an empty part
            ("A.B C", False),
            ("A.B/C", False),
        ]
        for identifier, good in cases:
            with self.subTest(identifier=identifier):
                if good:
                    package_manifests.check_identifier(identifier)
                else:
                    with self.assertRaises(package_manifests.PackageError):
                        package_manifests.check_identifier(identifier)


class ReleaseWithTwin(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.release = Release()
        cls.addClassCleanup(cls.release.folder.cleanup)
        cls.done = cls.release.make("out", "--console", cls.release.com, "--download-base", BASE + "/",
                                    "--homepage", HOME)

    def path(self, name):
        return self.release.path("out", name)

    def test_made(self):
        self.assertEqual(self.done.returncode, 0, self.done.stderr)

    def test_zip_holds_both_programs_in_order(self):
        with zipfile.ZipFile(self.path("ZintraBoost-1.2.3.zip")) as archive:
            self.assertEqual([(e.filename, e.date_time) for e in archive.infolist()],
                             [("ZintraBoost.exe", (1980, 1, 1, 0, 0, 0)), ("ZintraBoost.com", (1980, 1, 1, 0, 0, 0))])
            self.assertEqual(archive.read("ZintraBoost.com"), b"MZ console")
            self.assertEqual(archive.read("ZintraBoost.exe"), b"MZ window")

    def test_zip_is_the_same_bytes_when_made_again(self):
        os.utime(self.release.com, (1e9, 1e9))
        again = self.release.make("again", "--console", self.release.com)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(sha256_of_file(self.path("ZintraBoost-1.2.3.zip")),
                         sha256_of_file(self.release.path("again", "ZintraBoost-1.2.3.zip")))

    def test_winget_manifests(self):
        sha256 = sha256_of_file(self.path("ZintraBoost-1.2.3.zip"))
        common = {"PackageIdentifier": "ZintraBoost.ZintraBoost", "PackageVersion": "1.2.3",
                  "ManifestVersion": "1.6.0"}
        version, _ = yaml_fields(self.path(WINGET + ".yaml"))
        self.assertEqual(version, {**common, "DefaultLocale": "en-US", "ManifestType": "version"})
        locale, _ = yaml_fields(self.path(WINGET + ".locale.en-US.yaml"))
        self.assertEqual(locale, {**common, "PackageLocale": "en-US", "Publisher": package_manifests.PUBLISHER,
                                  "PackageName": "Zintra Boost", "PackageUrl": HOME, "License": "MIT",
                                  "ShortDescription": package_manifests.DESCRIPTION,
                                  "ManifestType": "defaultLocale"})
        installer, items = yaml_fields(self.path(WINGET + ".installer.yaml"))
        self.assertEqual(installer, {**common, "InstallerType": "zip", "NestedInstallerType": "portable",
                                     "NestedInstallerFiles": None, "Installers": None, "ManifestType": "installer"})
        self.assertEqual(items, [
            {"RelativeFilePath": "ZintraBoost.exe", "PortableCommandAlias": "zintraboost"},
            {"RelativeFilePath": "ZintraBoost.com", "PortableCommandAlias": "zintraboost-console"},
            {"Architecture": "x64", "InstallerUrl": BASE + "/ZintraBoost-1.2.3.zip", "InstallerSha256": sha256.upper()},
        ])

    def test_scoop_manifest(self):
        sha256 = sha256_of_file(self.path("ZintraBoost-1.2.3.zip"))
        with open(self.path("scoop/zintraboost.json"), encoding="utf-8") as f:
            scoop = json.load(f)
        self.assertEqual(scoop, {
            "version": "1.2.3", "description": package_manifests.DESCRIPTION, "homepage": HOME, "license": "MIT",
            "url": BASE + "/ZintraBoost-1.2.3.zip", "hash": sha256, "bin": ["ZintraBoost.exe", "ZintraBoost.com"],
            "shortcuts": [["ZintraBoost.exe", "Zintra Boost"]]})


class ReleaseOptions(unittest.TestCase):
    def test_without_twin_the_manifests_point_at_the_program(self):
        release = Release()
        self.addCleanup(release.folder.cleanup)
        done = release.make("out", "--download-base", BASE, "--homepage", HOME)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertFalse(os.path.exists(release.path("out", "ZintraBoost-1.2.3.zip")))
        installer, items = yaml_fields(release.path("out", WINGET + ".installer.yaml"))
        self.assertEqual(installer["InstallerType"], "portable")
        self.assertNotIn("NestedInstallerFiles", installer)
        self.assertEqual(items[0]["InstallerUrl"], BASE + "/ZintraBoost-1.2.3.exe")
        with open(release.path("out", "scoop/zintraboost.json"), encoding="utf-8") as f:
            self.assertEqual(json.load(f)["bin"], ["ZintraBoost-1.2.3.exe"])

    def test_refused(self):
        release = Release()
        self.addCleanup(release.folder.cleanup)
        cases = [
            ("http download base", ["--download-base", "http://example.org", "--homepage", HOME], "https"),
            ("ftp download base", ["--download-base", "ftp://example.org", "--homepage", HOME], "https"),
            ("bare host", ["--download-base", "example.org", "--homepage", HOME], "https"),
            ("http homepage", ["--download-base", BASE, "--homepage", "http://example.org"], "https"),
            ("no homepage", ["--download-base", BASE], "--homepage"),
        ]
        for name, options, said in cases:
            with self.subTest(name):
                done = release.make(name.replace(" ", "-"), *options)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(said, done.stderr)
                self.assertFalse(os.path.exists(release.path(name.replace(" ", "-"), "scoop")))


if __name__ == "__main__":
    unittest.main()
