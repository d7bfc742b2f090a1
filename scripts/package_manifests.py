"""The release's package: a zip of the program and its console twin, and the winget and Scoop
manifests that point at it (or at the bare program when no twin is given).

    <out>/ZintraBoost-<version>.zip                          (with --console)
    <out>/winget/ZintraBoost.ZintraBoost.yaml                 version manifest
    <out>/winget/ZintraBoost.ZintraBoost.locale.en-US.yaml    defaultLocale manifest
    <out>/winget/ZintraBoost.ZintraBoost.installer.yaml       installer manifest
    <out>/scoop/zintraboost.json
"""
import argparse
import json
import os
import re
import zipfile

from release_files import sha256_of, write_atomically

IDENTIFIER = "ZintraBoost.ZintraBoost"
MANIFEST_VERSION = "1.6.0"
LOCALE = "en-US"
PUBLISHER = "Zintra Boost contributors"
NAME = "Zintra Boost"
LICENSE = "MIT"
DESCRIPTION = "Gets a PC ready for THE FINALS by changing Windows settings reversibly."
PROGRAM = "ZintraBoost.exe"
TWIN = "ZintraBoost.com"
# A zip entry's date: the earliest a zip can hold, so that the same files give the same bytes.
ZIP_DATE = (1980, 1, 1, 0, 0, 0)


class PackageError(Exception):
    pass


def check_identifier(identifier):
    parts = identifier.split(".")
    if len(identifier) > 128 or not 2 <= len(parts) <= 8:
        raise PackageError(f"'{identifier}' is no package identifier: 2 to 8 parts, 128 characters in all")
    for part in parts:
        if not re.fullmatch(r'[^\s\\/:*?"<>|\x01-\x1f]{1,32}', part):
            raise PackageError(f"'{identifier}' is no package identifier: part '{part}' is empty, "
                               "longer than 32 characters or holds a character a path cannot")


def https_address(address):
    """An option's type: refuses, before anything is written, an address that is not https."""
    if not re.fullmatch(r"https://[^\s/]+(/\S*)?", address):
        raise argparse.ArgumentTypeError(f"not an https address: {address}")
    return address


def write_zip(path, members):
    """members: (name inside, file) in the order the zip holds them."""
    with zipfile.ZipFile(path + ".tmp", "w", zipfile.ZIP_DEFLATED) as archive:
        for name, source in members:
            entry = zipfile.ZipInfo(name, ZIP_DATE)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            with open(source, "rb") as f:
                archive.writestr(entry, f.read())
    os.replace(path + ".tmp", path)


def yaml_text(fields):
    """Flat YAML of (key, value) pairs; a value that is a list of dicts becomes a block sequence."""
    schema = f"https://aka.ms/winget-manifest.{fields[-2][1]}.{MANIFEST_VERSION}.schema.json"
    lines = [f"# yaml-language-server: $schema={schema}"]
    for key, value in fields:
        if isinstance(value, list):
            lines.append(f"{key}:")
            for item in value:
                for index, (inner, text) in enumerate(item.items()):
                    lines.append(f"{'- ' if index == 0 else '  '}{inner}: {json.dumps(text)}")
        else:
            lines.append(f"{key}: {json.dumps(value)}")
    return "\n".join(lines) + "\n"


def winget_manifests(version, url, sha256, homepage, nested):
    """{file name: text}; nested: the zip's (file, alias) pairs, or None for the bare program."""
    head = [("PackageIdentifier", IDENTIFIER), ("PackageVersion", version)]
    tail = lambda kind: [("ManifestType", kind), ("ManifestVersion", MANIFEST_VERSION)]
    installer = [("Architecture", "x64"), ("InstallerUrl", url), ("InstallerSha256", sha256.upper())]
    if nested:
        kind = [("InstallerType", "zip"), ("NestedInstallerType", "portable"),
                ("NestedInstallerFiles", [{"RelativeFilePath": f, "PortableCommandAlias": a} for f, a in nested])]
    else:
        kind = [("InstallerType", "portable")]
    locale = [("PackageLocale", LOCALE), ("Publisher", PUBLISHER), ("PackageName", NAME),
              ("PackageUrl", homepage), ("License", LICENSE), ("ShortDescription", DESCRIPTION)]
    return {
        f"{IDENTIFIER}.yaml": yaml_text(head + [("DefaultLocale", LOCALE)] + tail("version")),
        f"{IDENTIFIER}.locale.{LOCALE}.yaml": yaml_text(head + locale + tail("defaultLocale")),
        f"{IDENTIFIER}.installer.yaml": yaml_text(head + kind + [("Installers", [dict(installer)])] + tail("installer")),
    }


def scoop_manifest(version, url, sha256, homepage, programs):
    """programs: the files to put on the PATH, the window first."""
    return json.dumps({
        "version": version, "description": DESCRIPTION, "homepage": homepage, "license": LICENSE,
        "url": url, "hash": sha256, "bin": programs, "shortcuts": [[programs[0], NAME]],
    }, indent=4) + "\n"


def write_package(out_dir, version, program, console, download_base, homepage):
    """Writes the zip (given the twin) and, given a download base, the manifests; returns what it wrote."""
    version = version.lstrip("v")
    check_identifier(IDENTIFIER)
    if download_base is not None and homepage is None:
        raise PackageError("the manifests need --homepage beside --download-base")
    written = []
    download = program
    nested = None
    if console:
        download = os.path.join(out_dir, f"ZintraBoost-{version}.zip")
        write_zip(download, [(PROGRAM, program), (TWIN, console)])
        nested = [(PROGRAM, "zintraboost"), (TWIN, "zintraboost-console")]
        written.append(download)
    if download_base is None:
        return written
    url = f"{download_base.rstrip('/')}/{os.path.basename(download)}"
    sha256 = sha256_of(download)
    for folder, files in (
            ("winget", winget_manifests(version, url, sha256, homepage, nested)),
            ("scoop", {"zintraboost.json": scoop_manifest(version, url, sha256, homepage,
                                                          [PROGRAM, TWIN] if nested else [os.path.basename(download)])})):
        os.makedirs(os.path.join(out_dir, folder), exist_ok=True)
        for name, text in files.items():
            write_atomically(os.path.join(out_dir, folder, name), text)
            written.append(os.path.join(out_dir, folder, name))
    return written
