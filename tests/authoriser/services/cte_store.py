"""What the CT-e services remember between calls: the documents they authorised, their events, lots and voidings."""

import itertools
import re

from .common import CTE

_protocols = itertools.count(1)


def store(call):
    """The authority's memory of the CT-e family, made on first use."""
    return call.authority.state.setdefault("cte", {"documents": {}, "lots": {}, "voided": set(), "nsu": []})


def protocol_number(cUF):
    """Fifteen digits: a prefix, the state, and a counter."""
    return f"1{int(cUF or 0):02d}{next(_protocols):012d}"


def element(xml, name):
    """The bytes of the first element of that name, cut from the text so that its signature still holds."""
    match = re.search(rb"<(?:\w+:)?%s[\s>].*?</(?:\w+:)?%s>" % (name.encode(), name.encode()), xml, re.DOTALL)
    return match[0] if match else b""


def elements(xml, name):
    return [match[0] for match in
            re.finditer(rb"<(?:\w+:)?%s[\s>].*?</(?:\w+:)?%s>" % (name.encode(), name.encode()), xml, re.DOTALL)]


def text(xml, name):
    match = re.search(rb"<(?:\w+:)?%s(?:\s[^>]*)?>([^<]*)</" % name.encode(), xml)
    return match[1].decode() if match else ""


def attribute(xml, name):
    match = re.search(rb'\s%s="([^"]*)"' % name.encode(), xml)
    return match[1].decode() if match else ""


def processed(document, prot):
    """The processed document, as the distribution hands it out."""
    wrapper = {b"<CTeOS": "cteOSProc", b"<GTVe": "GTVeProc"}.get(document[:6].rstrip(b" >"), "cteProc")
    return (f'<{wrapper} xmlns="{CTE}" versao="4.00">'.encode() + document + prot.encode() + f"</{wrapper}>".encode())
