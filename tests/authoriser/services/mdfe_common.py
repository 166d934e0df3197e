"""What the MDF-e services share: the authorised manifests, their protocols and their events."""

import itertools
import re

from .common import APPLICATION, MDFE, fields, now

_protocols = itertools.count(1)


def manifests(call):
    """The authoriser's memory of manifests, by access key."""
    return call.authority.state.setdefault("mdfe", {})


def new_protocol(call):
    return f"9{call.field('cUF') or '35'}{next(_protocols):012d}"[:15].ljust(15, "0")


def digest_of(document):
    found = re.search(rb"<DigestValue>([^<]+)</DigestValue>", document)
    return found[1].decode() if found else None


def key_of(document):
    found = re.search(rb'<infMDFe[^>]*Id="MDFe(\d{44})"', document)
    return found[1].decode() if found else ""


def protocol_xml(record, tpAmb):
    content = fields(tpAmb=tpAmb, verAplic=APPLICATION, chMDFe=record["key"], dhRecbto=record["received"],
                     nProt=record["nProt"], digVal=record["digVal"], cStat=record["cStat"], xMotivo=record["xMotivo"])
    identifier = f' Id="MDFe{record["nProt"]}"' if record["nProt"] else ""
    return f'<protMDFe versao="3.00"><infProt{identifier}>{content}</infProt></protMDFe>'


def authorise(call, document, cStat=100, xMotivo="Autorizado o uso do MDF-e"):
    """Keeps the manifest, cut from the received bytes, and gives it a protocol. With the step's option "duplicate", a
    key authorised before is refused as a duplicate (204) with no number of its own ("refused"), or answered with the
    protocol that authorised it ("protocol"); without it the key is authorised again, as the tests that send the same
    manifest once each expect."""
    key = key_of(document)
    kept = manifests(call).get(key)
    duplicate = call.options.get("duplicate")
    if kept is not None and cStat == 100 and duplicate:
        if duplicate == "protocol":
            return kept
        return {"key": key, "document": document, "nProt": None, "digVal": digest_of(document), "cStat": 204,
                "xMotivo": "Rejeição: Duplicidade de MDF-e", "received": now(), "events": [], "closed": False}
    record = {"key": key, "document": document, "nProt": new_protocol(call), "digVal": digest_of(document),
              "cStat": cStat, "xMotivo": xMotivo, "received": now(), "events": [], "closed": False}
    if cStat == 100:
        manifests(call)[key] = record
    return record


def processed(record):
    """The mdfeProc of a kept manifest, as a distribution hands it out."""
    return (f'<mdfeProc xmlns="{MDFE}" versao="3.00">'.encode() + record["document"] +
            protocol_xml(record, "2").encode() + b"</mdfeProc>")
