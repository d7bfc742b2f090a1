"""Authenticode signing of the shipped programs with the publisher's code-signing certificate.

make_release.py uses it; the work is done by the osslsigncode command (Debian's package, 2.5 or
later). The certificate and key are named by options: a PEM pair, a PKCS#12 file, or a key on a
PKCS#11 token or hardware key (its module, the key's PKCS#11 URI, and the certificate on the token
or in a file). Files are refused inside the repository; a password or a token's PIN is read from the
environment variable that --sign-password-env names and reaches osslsigncode through its standard
input, never through its arguments.
"""
import os
import subprocess

PROGRAM_NAME = "Zintra Boost"


def add_arguments(parser):
    group = parser.add_argument_group("Authenticode (optional; without these the programs stay unsigned)")
    group.add_argument("--console", default=None, help="ZintraBoost.com, released and signed beside the window")
    group.add_argument("--sign-cert", default=None, help="code-signing certificate chain, PEM (with --sign-key)")
    group.add_argument("--sign-key", default=None, help="its private key, PEM")
    group.add_argument("--sign-pkcs12", default=None, help="certificate and key in one PKCS#12 file")
    group.add_argument("--sign-pkcs11-module", default=None,
                       help="the PKCS#11 module of a token or hardware key that holds the key "
                            "(e.g. /usr/lib/x86_64-linux-gnu/opensc-pkcs11.so; with --sign-pkcs11-key)")
    group.add_argument("--sign-pkcs11-key", default=None,
                       help="the key's PKCS#11 URI on the token (pkcs11:token=...;object=...;type=private)")
    group.add_argument("--sign-pkcs11-cert", default=None,
                       help="the certificate's PKCS#11 URI on the token; or give its chain as --sign-cert")
    group.add_argument("--sign-pkcs11-engine", default=None,
                       help="OpenSSL's PKCS#11 engine, where osslsigncode does not find its own")
    group.add_argument("--sign-password-env", default=None,
                       help="the environment variable that holds the PKCS#12 or key password, or the token's PIN")
    group.add_argument("--timestamp-url", default=None, help="an RFC 3161 time-stamp server")
    group.add_argument("--program-url", default=None, help="the project's web address, shown in the signature")


def credentials(args, fail, inside_repository):
    """osslsigncode's options naming the certificate and key, or None when nothing is to be signed."""
    token = args.sign_pkcs11_module or args.sign_pkcs11_key or args.sign_pkcs11_cert or args.sign_pkcs11_engine
    pem = (args.sign_cert or args.sign_key) and not token
    if sum(map(bool, (pem, args.sign_pkcs12, token))) > 1:
        fail("give one of --sign-cert and --sign-key, --sign-pkcs12, or the --sign-pkcs11-... options")
    if pem and not (args.sign_cert and args.sign_key):
        fail("--sign-cert and --sign-key go together")
    if not pem and not args.sign_pkcs12 and not token:
        if args.sign_password_env or args.timestamp_url:
            fail("--sign-password-env and --timestamp-url need a certificate to sign with")
        return None
    if token:
        return token_options(args, fail, inside_repository)
    paths = [args.sign_cert, args.sign_key] if pem else [args.sign_pkcs12]
    for path in paths:
        check_outside(path, fail, inside_repository)
    if pem:
        return ["-certs", args.sign_cert, "-key", args.sign_key]
    return ["-pkcs12", args.sign_pkcs12]


def check_outside(path, fail, inside_repository):
    if not os.path.isfile(path):
        fail(f"no file at {path}")
    if inside_repository(path):
        fail(f"{path} is inside the repository: keep the code-signing certificate and key outside it")


def token_options(args, fail, inside_repository):
    """A key that never leaves its token: osslsigncode asks the token's module to sign with it."""
    if not args.sign_pkcs11_module or not args.sign_pkcs11_key:
        fail("a key on a PKCS#11 token needs --sign-pkcs11-module and --sign-pkcs11-key")
    if args.sign_key:
        fail("--sign-key names a key file; a key on a token is --sign-pkcs11-key")
    if bool(args.sign_pkcs11_cert) == bool(args.sign_cert):
        fail("a key on a PKCS#11 token needs its certificate: --sign-pkcs11-cert on the token, or --sign-cert as a file")
    if not os.path.isfile(args.sign_pkcs11_module):
        fail(f"no PKCS#11 module at {args.sign_pkcs11_module}")
    options = []
    if args.sign_pkcs11_engine:
        if not os.path.isfile(args.sign_pkcs11_engine):
            fail(f"no PKCS#11 engine at {args.sign_pkcs11_engine}")
        options += ["-pkcs11engine", args.sign_pkcs11_engine]
    options += ["-pkcs11module", args.sign_pkcs11_module]
    if args.sign_cert:
        check_outside(args.sign_cert, fail, inside_repository)
        options += ["-certs", args.sign_cert]
    else:
        options += ["-pkcs11cert", args.sign_pkcs11_cert]
    return options + ["-key", args.sign_pkcs11_key]


def password(args, fail):
    if not args.sign_password_env:
        return None
    value = os.environ.get(args.sign_password_env)
    if value is None:
        fail(f"the environment variable {args.sign_password_env} is not set")
    return value


def sign_file(path, options, secret, args, fail):
    """Signs the Windows program at path in place."""
    signed = path + ".signing"
    command = ["osslsigncode", "sign", *options, "-h", "sha256", "-n", PROGRAM_NAME]
    if args.program_url:
        command += ["-i", args.program_url]
    if secret is not None:
        command += ["-readpass", "/dev/stdin"]
    if args.timestamp_url:
        command += ["-ts", args.timestamp_url]
    command += ["-in", path, "-out", signed]
    try:
        done = subprocess.run(command, input=(secret or "").encode(), capture_output=True, check=False)
    except FileNotFoundError:
        fail("the osslsigncode command is missing (scripts/setup.sh installs it)")
    if done.returncode != 0 or not os.path.isfile(signed):
        # No unsigned copy is left in the release folder to be published by mistake.
        for leftover in (signed, path):
            if os.path.exists(leftover):
                os.remove(leftover)
        fail(f"osslsigncode could not sign {path}: {done.stderr.decode(errors='replace').strip()}")
    os.replace(signed, path)


def sign_programs(args, paths, fail, inside_repository):
    """Signs each program when a certificate is given; says what it did."""
    options = credentials(args, fail, inside_repository)
    if options is None:
        print("make_release: no code-signing certificate given; the programs are not Authenticode-signed")
        return
    secret = password(args, fail)
    for path in paths:
        before = os.path.getsize(path)
        sign_file(path, options, secret, args, fail)
        print(f"make_release: {os.path.basename(path)} Authenticode-signed ({before} -> {os.path.getsize(path)} bytes)")
    if not args.timestamp_url:
        print("make_release: no --timestamp-url; the signatures carry no time stamp and stop being valid "
              "when the certificate expires")
