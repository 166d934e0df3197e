"""The CT-e receptions (one document at once, or a layout 3.00 lot with its receipt) and the situation query.

Duplicates are refused, and the situation answers from what was authorised or cancelled. Options of a test's step:
    digVal        the digest the protocol carries, in place of the document's own
    chCTe         the key that the reception's protocol names, in place of the document's own (the document is
                  authorised, and its situation answered, under its own)
    pending       how many receipt queries answer 105 before the lot is processed
    duplicate_protocol   a duplicate is answered 204 with the protocol that authorised the key
"""

import itertools
from xml.sax.saxutils import escape

import checks
from .common import APPLICATION, CTE, Service, fields, now
from .cte_store import attribute, element, elements, processed, protocol_number, store, text

_receipts = itertools.count(1)


def _protocol(call, document, cStat=100, xMotivo="Autorizado o uso do CT-e"):
    """Checks one signed document and remembers it; returns its protCTe."""
    key = attribute(element(document, "infCte"), "Id").removeprefix("CTe")
    documents = store(call)["documents"]
    if key in documents:
        raise checks.Rejection(204, "Rejeição: Duplicidade de CT-e")
    digest = call.options.get("digVal", text(document, "DigestValue"))
    number = protocol_number(key[:2])
    prot = (f'<protCTe versao="4.00"><infProt>'
            + fields(tpAmb=text(document, "tpAmb"), verAplic=APPLICATION, chCTe=key, dhRecbto=now(), nProt=number,
                     digVal=digest, cStat=cStat, xMotivo=xMotivo)
            + "</infProt></protCTe>")
    documents[key] = {"document": document, "prot": prot, "cancelled": None, "events": [],
                      "cnpj": text(element(document, "emit"), "CNPJ")}
    store(call)["nsu"].append(("document", key, 0))
    if "chCTe" in call.options:
        return prot.replace(f"<chCTe>{key}</chCTe>", f"<chCTe>{call.options['chCTe']}</chCTe>")
    return prot


def _synchronous(root):
    def handle(call):
        key = attribute(element(call.message, "infCte"), "Id").removeprefix("CTe")
        found = store(call)["documents"].get(key)
        if found is not None and call.options.get("duplicate_protocol"):
            content = fields(tpAmb=call.field("tpAmb"), cUF=call.field("cUF"), verAplic=APPLICATION, cStat=204,
                             xMotivo="Rejeição: Duplicidade de CT-e")
            return f'<{root} xmlns="{CTE}" versao="4.00">{content}{found["prot"]}</{root}>'
        content = fields(tpAmb=call.field("tpAmb"), cUF=call.field("cUF"), verAplic=APPLICATION, cStat=100,
                         xMotivo="Autorizado o uso do CT-e")
        return f'<{root} xmlns="{CTE}" versao="4.00">{content}{_protocol(call, call.message)}</{root}>'

    def reject(call, cStat, xMotivo):
        content = fields(tpAmb=call.field("tpAmb"), cUF=call.field("cUF"), verAplic=APPLICATION, cStat=cStat,
                         xMotivo=xMotivo)
        return f'<{root} xmlns="{CTE}" versao="4.00">{content}</{root}>'

    return handle, reject


def lot(call):
    documents = elements(call.message, "CTe")
    for document in documents:
        call.authority.check_signature(document, "infCte")
    receipt = f"{int(call.header.get('cUF') or 35):02d}{next(_receipts):013d}"
    protocols = [_protocol(call, document) for document in documents]
    store(call)["lots"][receipt] = {"protocols": protocols, "pending": int(call.options.get("pending", 0))}
    content = fields(tpAmb=call.field("tpAmb"), cUF=call.header.get("cUF"), verAplic=APPLICATION, cStat=103,
                     xMotivo="Lote recebido com sucesso")
    info = fields(nRec=receipt, dhRecbto=now(), tMed=1)
    return f'<retEnviCte xmlns="{CTE}" versao="3.00">{content}<infRec>{info}</infRec></retEnviCte>'


def lot_rejected(call, cStat, xMotivo):
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo)
    return f'<retEnviCte xmlns="{CTE}" versao="3.00">{content}</retEnviCte>'


def receipt(call):
    receipt = call.field("nRec")
    found = store(call)["lots"].get(receipt)
    if found is None:
        return receipt_rejected(call, 248, "Rejeição: UF do Recibo difere da UF do Web Service")
    if found["pending"] > 0:
        found["pending"] -= 1
        return _receipt_reply(call, receipt, 105, "Lote em processamento", "")
    return _receipt_reply(call, receipt, 104, "Lote processado", "".join(found["protocols"]))


def receipt_rejected(call, cStat, xMotivo):
    return _receipt_reply(call, call.field("nRec"), cStat, xMotivo, "")


def _receipt_reply(call, receipt, cStat, xMotivo, protocols):
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, nRec=receipt, cStat=cStat, xMotivo=xMotivo,
                     cUF=35)
    return f'<retConsReciCTe xmlns="{CTE}" versao="3.00">{content}{protocols}</retConsReciCTe>'


def situation(call):
    key = call.field("chCTe")
    found = store(call)["documents"].get(key)
    if found is None:
        raise checks.Rejection(217, "Rejeição: CT-e não consta na base de dados da SEFAZ")
    cStat, xMotivo = (101, "Cancelamento de CT-e homologado") if found["cancelled"] else (100, "Autorizado o uso do CT-e")
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo, cUF=key[:2])
    events = b"".join(found["events"]).decode()
    return f'<retConsSitCTe xmlns="{CTE}" versao="4.00">{content}{found["prot"]}{events}</retConsSitCTe>'


def situation_rejected(call, cStat, xMotivo):
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cStat=cStat, xMotivo=escape(xMotivo),
                     cUF=call.field("chCTe")[:2] or None)
    return f'<retConsSitCTe xmlns="{CTE}" versao="4.00">{content}</retConsSitCTe>'


def distributed(call):
    """Every document and event of the family, as the distribution hands them out, numbered by NSU."""
    items = []
    for nsu, (kind, key, index) in enumerate(store(call)["nsu"], start=1):
        found = store(call)["documents"][key]
        if kind == "document":
            items.append((nsu, "procCTe_v4.00.xsd", processed(found["document"], found["prot"])))
        else:
            items.append((nsu, "procEventoCTe_v4.00.xsd", found["events"][index]))
    return items


SERVICES = [
    Service(CTE, "CTeRecepcaoSincV4", "cteRecepcao", "cteDadosMsg", "cteRecepcaoResult", *_synchronous("retCTe"),
            schema="CTe/cte_v4.00.xsd", signed_element="infCte", compressed=True),
    Service(CTE, "CTeRecepcaoOSV4", "cteRecepcaoOS", "cteDadosMsg", "cteRecepcaoOSResult", *_synchronous("retCTeOS"),
            schema="CTe/cteOS_v4.00.xsd", signed_element="infCte", compressed=True),
    Service(CTE, "CTeRecepcaoGTVeV4", "cteRecepcaoGTVe", "cteDadosMsg", "cteRecepcaoGTVeResult",
            *_synchronous("retGTVe"), schema="CTe/GTVe_v4.00.xsd", signed_element="infCte", compressed=True),
    # Layout 3.00 has no schemas here: its lot and receipt are checked for signatures and form only.
    Service(CTE, "CteRecepcao", "cteRecepcaoLote", "cteDadosMsg", "cteRecepcaoLoteResult", lot, lot_rejected),
    Service(CTE, "CteRetRecepcao", "cteRetRecepcao", "cteDadosMsg", "cteRetRecepcaoResult", receipt,
            receipt_rejected),
    Service(CTE, "CTeConsultaV4", "cteConsultaCT", "cteDadosMsg", "cteConsultaCTResult", situation,
            situation_rejected, schema="CTe/consSitCTe_v4.00.xsd"),
]
