"""Takes a request to its service: finds the row, opens the envelope, makes the row's checks, calls its handler."""

import dataclasses
import threading
from pathlib import Path
from xml.etree import ElementTree

import checks
import protocols
import soap
from services import SERVICES


@dataclasses.dataclass
class Call:
    """What a service's handler is given."""

    authority: "Authority"
    client: str  # common name of the client's certificate: "NAME:CNPJ"
    header: dict  # the fields of the SOAP header, such as cUF and versaoDados
    message: bytes  # as received, after decompression
    root: ElementTree.Element
    options: dict  # from the test's script

    def field(self, name):
        """The text of the first element of that name, in any namespace; empty when there is none."""
        return self.root.findtext(f".//{{*}}{name}", "")


class Authority:
    def __init__(self, trusted_root, schemas, signer=None):
        self.state = {}  # The handlers' memory between calls: documents, receipts, events.
        self._trusted_root = trusted_root
        self._signer = signer  # the key and certificate files the authority signs its protocols with
        self._schemas = schemas
        self._lock = threading.Lock()

    def answer(self, request, step):
        """Returns the HTTP status, the header lines and the body."""
        try:
            service = _find_service(request)
            header, message = soap.open_envelope(request, service)
            call = Call(self, request.client, header, message, _parse(message), step.get("options", {}))
            with self._lock:
                message = self._serve(service, call, step)
            message = protocols.shape(message, call.options.get("protocol_form"), self._signer)
            return 200, soap.HEADERS, soap.reply(service, message, call.options.get("entity"))
        except soap.Fault as fault:
            return fault.status, soap.HEADERS, soap.fault(str(fault))

    def check_schema(self, xml, schema):
        """Raises Rejection. `schema` is relative to the schema folder; without that folder nothing is checked."""
        if self._schemas:
            checks.check_schema(xml, Path(self._schemas) / schema)

    def check_signature(self, xml, signed_element):
        """Raises Rejection unless a holder certified by our authority signed that element."""
        checks.check_signature(xml, signed_element, self._trusted_root)

    def _serve(self, service, call, step):
        try:
            if service.schema:
                self.check_schema(call.message, service.schema)
            if service.signed_element:
                self.check_signature(call.message, service.signed_element)
            if step.get("cStat"):
                raise checks.Rejection(step["cStat"], step.get("xMotivo", "Rejeição"))
            return service.handle(call)
        except checks.Rejection as rejection:
            return service.reject(call, rejection.cStat, rejection.xMotivo)


def _find_service(request):
    name = request.path.partition("?")[0].rpartition("/")[2].lower().removesuffix(".asmx")
    if name not in SERVICES:
        raise soap.Fault(f"no service at {request.path}", 404)
    if not request.client:
        raise soap.Fault("a client certificate is required", 403)
    return SERVICES[name]


def _parse(message):
    try:
        return ElementTree.fromstring(message)
    except ElementTree.ParseError as error:
        raise soap.Fault(f"malformed message: {error}", 400) from error
