"""A loopback SMTP server for the mail tests, on aiosmtpd.

    smtp_server.py FOLDER [--tls=none|starttls|implicit] [--cert=PEM --key=PEM] [--user=U --password=P]
                   [--fail-logins=N] [--dsn] [--refuse=TEXT]

Prints its port on the first line, then serves until it is stopped. Each message is kept as FOLDER/N.eml with
FOLDER/N.json (sender, recipients, whether the session was encrypted); each login attempt adds a line to
FOLDER/logins.txt.
"""

import argparse
import json
import socket
import ssl
import threading
from pathlib import Path

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def encrypted(server):
    """Whether the connection runs over TLS, begun by STARTTLS or from the first byte."""
    return server.transport.get_extra_info("ssl_object") is not None


class Handler:
    def __init__(self, folder, dsn, refuse):
        self.folder = Path(folder)
        self.dsn = dsn
        self.refuse = refuse
        self.count = 0
        self.lock = threading.Lock()

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        if self.dsn:
            responses.insert(len(responses) - 1, "250-DSN")
        return responses

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse and self.refuse in address:
            return "550 5.1.1 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.count += 1
            name = str(self.count)
        (self.folder / f"{name}.eml").write_bytes(envelope.original_content)
        (self.folder / f"{name}.json").write_text(json.dumps({
            "from": envelope.mail_from,
            "to": envelope.rcpt_tos,
            "encrypted": encrypted(server),
        }))
        return "250 Message accepted"


class Authenticator:
    def __init__(self, folder, user, password, failures):
        self.folder = Path(folder)
        self.user = user.encode()
        self.password = password.encode()
        self.failures = failures

    def __call__(self, server, session, envelope, mechanism, auth_data):
        with open(self.folder / "logins.txt", "a") as log:
            log.write(f"{mechanism} encrypted={encrypted(server)}\n")
        if self.failures > 0:
            self.failures -= 1
            return AuthResult(success=False, handled=False)
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == self.user and auth_data.password == self.password
        return AuthResult(success=ok)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--tls", default="none", choices=["none", "starttls", "implicit"])
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--fail-logins", type=int, default=0)
    parser.add_argument("--dsn", action="store_true")
    parser.add_argument("--refuse", default="")
    options = parser.parse_args()

    context = None
    if options.tls != "none":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(options.cert, options.key)
    settings = {"hostname": "127.0.0.1", "port": free_port(), "auth_require_tls": False}
    if options.user:
        settings["authenticator"] = Authenticator(options.folder, options.user, options.password,
                                                  options.fail_logins)
    if options.tls == "starttls":
        settings["tls_context"] = context
    elif options.tls == "implicit":
        settings["ssl_context"] = context
    controller = Controller(Handler(options.folder, options.dsn, options.refuse), **settings)
    controller.start()
    print(controller.port, flush=True)
    try:
        threading.Event().wait()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
