"""SOAP 1.2 as the authorities speak it: what is demanded of a request, and the form of replies and faults."""

import base64
import gzip
import re
from xml.etree import ElementTree
from xml.sax.saxutils import escape

NAMESPACE = "http://www.w3.org/2003/05/soap-envelope"
HEADERS = ["Content-Type: application/soap+xml; charset=utf-8"]


class Fault(Exception):
    """The request never reaches a service: it is answered by an HTTP error carrying a SOAP fault."""

    def __init__(self, reason, status=500):
        super().__init__(reason)
        self.status = status


def open_envelope(request, service):
    """Checks the request against the service. Returns the SOAP header's fields and the message's own bytes."""
    if request.method != "POST" or request.headers.get_content_type() != "application/soap+xml":
        raise Fault("expected a POST of application/soap+xml", 415)
    action = request.headers.get("SOAPAction") or request.headers.get_param("action") or ""
    if action.strip('"') != service.action:
        raise Fault(f"unknown action {action}, expected {service.action}")
    try:
        envelope = ElementTree.fromstring(request.body)
    except ElementTree.ParseError as error:
        raise Fault(f"malformed envelope: {error}", 400) from error
    wrapper = envelope.find(f"{{{NAMESPACE}}}Body//{{{service.namespace}}}{service.request_element}")
    if envelope.tag != f"{{{NAMESPACE}}}Envelope" or wrapper is None:
        raise Fault(f"expected a SOAP 1.2 body holding {service.request_element} in {service.namespace}")
    fields = envelope.findall(f"{{{NAMESPACE}}}Header/{{{service.namespace}}}*/*")
    header = {field.tag.rpartition("}")[2]: field.text for field in fields}
    if service.compressed:
        try:
            return header, gzip.decompress(base64.b64decode(wrapper.text or "", validate=True))
        except (ValueError, OSError, EOFError) as error:
            raise Fault(f"the message is not gzip in Base64: {error}") from error
    # Cut from the received bytes: writing the tree out again would disturb a signature.
    name = service.request_element.encode()
    content = re.search(b"<%s[^>]*>(.*)</%s>" % (name, name), request.body, re.DOTALL)
    return header, content[1] if content else b""


def reply(service, message, entity=None):
    """With `entity`, a text that the message holds: the envelope's DOCTYPE declares it as the entity "h", and the
    message refers to it wherever it held the text, as a reply in that form the XML standard allows."""
    element = service.result_element
    if not entity:
        return _envelope(f'<{element} xmlns="{service.namespace}">{message}</{element}>')
    message = message.replace(entity, "&h;")
    return _envelope(f'<{element} xmlns="{service.namespace}">{message}</{element}>',
                     f'<!DOCTYPE soap:Envelope [<!ENTITY h "{escape(entity)}">]>')


def fault(reason):
    return _envelope("<soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason>"
                     f'<soap:Text xml:lang="en">{escape(reason)}</soap:Text></soap:Reason></soap:Fault>')


def _envelope(body, doctype=""):
    return (f'<?xml version="1.0" encoding="utf-8"?>{doctype}<soap:Envelope xmlns:soap="{NAMESPACE}">'
            f"<soap:Body>{body}</soap:Body></soap:Envelope>").encode()
