"""A stand-in for the tax authorities' web services, on loopback. See README.md."""

import argparse
import json
import os
import tempfile
import time
from pathlib import Path

import pki
import server
from authority import Authority
from journal import Journal, write_atomically
from script import Script


def parse_arguments():
    parser = argparse.ArgumentParser(prog="authoriser", description=__doc__)
    parser.add_argument("--folder", type=Path, help="where requests are recorded (default: a temporary folder)")
    parser.add_argument("--pki", type=Path, help="the certificates, created when missing (default: FOLDER/pki)")
    parser.add_argument("--port", type=int, default=0, help="port of the main listener (default: a free one)")
    parser.add_argument("--schemas", default=os.environ.get("TARVO_DFE_SCHEMAS"),
                        help="folder holding CTe/ and MDFe/; without it messages are not validated")
    return parser.parse_args()


def serve(arguments, folder):
    certificates = arguments.pki or folder / "pki"
    if not (certificates / "issuer.pfx").exists():
        pki.Pki(certificates).create()
    # The authority signs its protocols, when a step asks, with the server's key and certificate.
    authority = Authority(certificates / "ca.pem", arguments.schemas,
                          (certificates / "server.key", certificates / "server.pem"))
    site = server.Site(authority, Script(folder / "script"), Journal(folder / "requests"))
    ports = server.start_listeners(site, certificates, arguments.port)
    ready = folder / "ports.json"
    write_atomically(ready, json.dumps(ports).encode())
    print(f"address:  https://localhost:{ports['mutual']}\n"
          f"trust:    {certificates / 'ca.pem'}\n"
          f"issuer:   {certificates / 'issuer.pfx'} (password {pki.PASSWORD}, CNPJ {pki.CNPJ})\n"
          f"schemas:  {arguments.schemas or 'none: messages are NOT validated'}\n"
          f"requests: {folder / 'requests'}", flush=True)
    while ready.exists():
        time.sleep(0.2)


def main():
    arguments = parse_arguments()
    with tempfile.TemporaryDirectory(prefix="authoriser-") as scratch:
        try:
            serve(arguments, arguments.folder or Path(scratch))
        except KeyboardInterrupt:
            pass


main()
