"""The listeners, and the HTTP side of a request: record it, then follow the script or ask the authority."""

import dataclasses
import email.message
import http.server
import select
import socket
import socketserver
import ssl
import threading
import time

# name: (server certificate, whether the client's is demanded)
LISTENERS = {
    "mutual": ("server", True),
    "public": ("server", False),
    "wrong-host": ("wrong-host", False),
    "untrusted": ("untrusted", False),
    "plain": (None, False),
}


@dataclasses.dataclass
class Request:
    method: str
    path: str
    headers: email.message.Message
    body: bytes
    tls: str  # "TLSv1.2"; empty on the plain listener
    client: str  # common name of the client's certificate; empty without one


@dataclasses.dataclass
class Site:
    """What all listeners share."""

    authority: object
    script: object
    journal: object


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def do_POST(self):
        request = self._read_request()
        site = self.server.site
        step = site.script.take()
        site.journal.record(request)
        time.sleep(step.get("delay_ms", 0) / 1000)
        if step.get("drop"):
            self.close_connection = True
        elif step.get("raw"):
            self.wfile.write(step["body"])
            self.close_connection = True
        elif step.get("status"):
            self._answer(step["status"], step.get("headers", []), step["body"])
        elif step.get("options", {}).get("lose_reply"):
            site.authority.answer(request, step)
            self.close_connection = True
        else:
            self._answer(*site.authority.answer(request, step))

    do_GET = do_PUT = do_POST

    def do_CONNECT(self):
        """Acts as a proxy, to loopback only."""
        self.server.site.journal.record(self._read_request())
        self.close_connection = True
        with socket.create_connection(("127.0.0.1", int(self.path.rpartition(":")[2]))) as target:
            self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
            peers = {self.connection: target, target: self.connection}
            while data := (source := select.select(list(peers), [], [])[0][0]).recv(65536):
                peers[source].sendall(data)

    def log_message(self, *_):
        pass

    def _read_request(self):
        tls, client = "", ""
        if isinstance(self.connection, ssl.SSLSocket):
            tls = self.connection.version()
            subject = (self.connection.getpeercert() or {}).get("subject", ())
            client = dict(part[0] for part in subject).get("commonName", "")
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        return Request(self.command, self.path, self.headers, body, tls, client)

    def _answer(self, status, headers, body):
        self.send_response(status)
        for line in [*headers, f"Content-Length: {len(body)}", "Connection: close"]:
            self.send_header(*line.split(": ", 1))
        self.end_headers()
        self.wfile.write(body)


class Listener(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port, site, context):
        super().__init__(("127.0.0.1", port), Handler)
        self.site = site
        self._context = context

    def finish_request(self, request, client_address):
        # The handshake happens here, on the connection's own thread, so a silent client blocks nobody.
        try:
            with self._context.wrap_socket(request, server_side=True) if self._context else request as connection:
                super().finish_request(connection, client_address)
        except OSError:
            pass  # Tests refuse certificates and hang up on purpose.


def tls_context(certificates, name, demand_client=False):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificates / f"{name}.pem", certificates / "server.key")
    if demand_client:
        context.verify_mode = ssl.CERT_REQUIRED
        context.load_verify_locations(certificates / "ca.pem")
    return context


def start_listeners(site, certificates, main_port):
    """Starts every listener on a thread of its own and returns their ports by name."""
    ports = {}
    for name, (certificate, demand_client) in LISTENERS.items():
        context = tls_context(certificates, certificate, demand_client) if certificate else None
        listener = Listener(main_port if name == "mutual" else 0, site, context)
        threading.Thread(target=listener.serve_forever, daemon=True).start()
        ports[name] = listener.server_address[1]
    return ports
