"""A throwaway certificate authority, kept in a folder and driven through the openssl command.

    pki.py FOLDER                  creates the authority, the server certificates and issuer.pfx
    pki.py FOLDER NAME [options]   issues one more holder's certificate as NAME.pfx
"""

import argparse
import datetime
import secrets
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

PASSWORD = "senha123"
CNPJ = "11222333000181"
HOLDER = "TRANSPORTES EXEMPLO LTDA"

CONFIGURATION = """
[ca]
default_ca = authority
[authority]
database = {name}.index
serial = {name}.serial
new_certs_dir = .
default_md = sha256
policy = anything
preserve = yes
[anything]
countryName = optional
organizationName = optional
stateOrProvinceName = optional
localityName = optional
organizationalUnitName = optional
commonName = supplied
[extensions]
subjectKeyIdentifier = hash
{extensions}
"""
AUTHORITY = "basicConstraints = critical,CA:TRUE\nkeyUsage = critical,keyCertSign,cRLSign"
LEAF = "basicConstraints = CA:FALSE\nkeyUsage = critical,digitalSignature,nonRepudiation,keyEncipherment\n"
SERVER = LEAF + "extendedKeyUsage = serverAuth\nsubjectAltName = "
CLIENT = LEAF + "extendedKeyUsage = clientAuth,emailProtection\nsubjectAltName = "
LOOPBACK = "DNS:localhost,DNS:127.0.0.1,IP:127.0.0.1"


class Pki:
    """Key generation is the slow part, so certificates share three keys: ca.key, server.key and issuer.key."""

    def __init__(self, folder):
        self.folder = Path(folder)

    def create(self):
        self.folder.mkdir(parents=True, exist_ok=True)
        with ThreadPoolExecutor() as pool:
            list(pool.map(self._generate_key, ["ca", "server", "issuer"]))
            # Authorities of parallel test runs meet in one Windows store, where names must not collide.
            authority = f"/C=BR/O=ICP-Brasil/OU={secrets.token_hex(8)}/CN=AC TESTE RFB v5"
            self._certify("ca", "ca", authority, AUTHORITY, days=3650, self_signed=True)
            jobs = [
                pool.submit(self._certify, "server", "server", "/CN=localhost", SERVER + LOOPBACK),
                pool.submit(self._certify, "wrong-host", "server", "/CN=outro.invalid", SERVER + "DNS:outro.invalid"),
                pool.submit(self._certify, "untrusted", "server", "/CN=localhost", SERVER + LOOPBACK, self_signed=True),
                pool.submit(self.issue, "issuer"),
            ]
            for job in jobs:
                job.result()

    def issue(self, name, common_name=f"{HOLDER}:{CNPJ}", cnpj=CNPJ, cpf="", days=365, password=PASSWORD,
              legacy=False, own_key=False):
        """Writes NAME.pem, NAME.serial.txt and NAME.pfx, with subject and alternative names in the Brazilian form."""
        key = name if own_key else "issuer"
        if own_key:
            self._generate_key(key)
        names = ["email:fiscal@example.com"]
        if cnpj:
            names.append(f"otherName:2.16.76.1.3.3;OCTETSTRING:{cnpj}")
        if cpf:
            names.append(f"otherName:2.16.76.1.3.1;OCTETSTRING:01011980{cpf}{'0' * 26}")
        subject = f"/C=BR/O=ICP-Brasil/ST=SP/L=Sao Paulo/OU=RFB e-CNPJ A1/CN={common_name}"
        self._certify(name, key, subject, CLIENT + ",".join(names), days)
        self._openssl("pkcs12", "-export", "-in", f"{name}.pem", "-inkey", f"{key}.key", "-certfile", "ca.pem",
                      "-out", f"{name}.pfx", "-passout", f"pass:{password}", *(["-legacy"] if legacy else []))

    def _generate_key(self, name):
        self._openssl("genrsa", "-out", f"{name}.key", "2048")

    def _certify(self, name, key, subject, extensions, days=365, self_signed=False):
        serial = "4A" + secrets.token_hex(7).upper()
        for suffix, text in (("serial", serial), ("serial.txt", serial), ("index", ""),
                             ("cnf", CONFIGURATION.format(name=name, extensions=extensions))):
            (self.folder / f"{name}.{suffix}").write_text(text)
        self._openssl("req", "-new", "-utf8", "-key", f"{key}.key", "-subj", subject, "-out", f"{name}.csr")
        signer = ["-selfsign", "-keyfile", f"{key}.key"] if self_signed else ["-cert", "ca.pem", "-keyfile", "ca.key"]
        self._openssl("ca", "-batch", "-notext", "-config", f"{name}.cnf", "-extensions", "extensions", *signer,
                      "-startdate", _from_now(min(days, 0) - 30), "-enddate", _from_now(days),
                      "-in", f"{name}.csr", "-out", f"{name}.pem")

    def _openssl(self, *arguments):
        run = subprocess.run(["openssl", *arguments], cwd=self.folder, capture_output=True, text=True)
        if run.returncode != 0:
            raise RuntimeError(f"openssl {arguments[0]} failed: {run.stderr}")


def _from_now(days):
    return (datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(days=days)).strftime("%Y%m%d%H%M%SZ")


def main():
    parser = argparse.ArgumentParser(description=__doc__, argument_default=argparse.SUPPRESS,
                                     formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("name", nargs="?")
    for option in ("--common-name", "--cnpj", "--cpf", "--password"):
        parser.add_argument(option)
    parser.add_argument("--days", type=int, help="days of validity left; negative for an expired certificate")
    parser.add_argument("--legacy", action="store_true", help="encrypt the PFX with RC2 and 3DES")
    parser.add_argument("--own-key", action="store_true", help="generate a key instead of sharing issuer.key")
    options = vars(parser.parse_args())
    pki = Pki(options.pop("folder"))
    if "name" in options:
        pki.issue(**options)
    else:
        pki.create()


if __name__ == "__main__":
    main()
