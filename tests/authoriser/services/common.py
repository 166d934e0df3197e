"""What a row of the dispatch table says, and helpers for writing replies."""

import dataclasses
import datetime
from typing import Callable
from xml.sax.saxutils import escape

CTE = "http://www.portalfiscal.inf.br/cte"
MDFE = "http://www.portalfiscal.inf.br/mdfe"
APPLICATION = "LOOPBACK_1.0"


@dataclasses.dataclass(frozen=True)
class Service:
    family: str  # namespace of the layout: CTE or MDFE
    name: str  # last segment of both the path and the service's namespace
    operation: str  # last segment of the SOAP action
    request_element: str
    result_element: str
    handle: Callable  # (call) -> the reply message; may raise checks.Rejection
    reject: Callable  # (call, cStat, xMotivo) -> the reply message
    schema: str = ""  # checked before the handler runs
    signed_element: str = ""  # likewise, the element whose signature is verified
    compressed: bool = False  # the message travels as gzip in Base64

    @property
    def namespace(self):
        return f"{self.family}/wsdl/{self.name}"

    @property
    def action(self):
        return f"{self.namespace}/{self.operation}"


def fields(**values):
    """One element per argument, in order; None is left out."""
    return "".join(f"<{tag}>{escape(str(value))}</{tag}>" for tag, value in values.items() if value is not None)


def now():
    return datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=-3))).isoformat(timespec="seconds")


def answered_names(call, key_element):
    """The key, type and sequence that an event's answer names: the request's, unless the test's options name others
    (an answer about another document or event); an option that is the empty text leaves that element out."""
    return {name: call.options.get(name, call.field(name)) or None for name in (key_element, "tpEvento", "nSeqEvento")}
