"""The MDF-e event reception: cancellation, closing and the other events of an authorised manifest."""

import re

from .common import APPLICATION, MDFE, Service, answered_names, fields, now
from .mdfe_common import manifests, new_protocol

DETAILS = {  # event type: (detail element, schema)
    "110111": ("evCancMDFe", "MDFe/evCancMDFe_v3.00.xsd"),
    "110112": ("evEncMDFe", "MDFe/evEncMDFe_v3.00.xsd"),
    "110114": ("evIncCondutorMDFe", "MDFe/evIncCondutorMDFe_v3.00.xsd"),
    "110115": ("evIncDFeMDFe", "MDFe/evInclusaoDFeMDFe_v3.00.xsd"),
    "110116": ("evPagtoOperMDFe", "MDFe/evPagtoOperMDFe_v3.00.xsd"),
    "110117": ("evConfirmaServMDFe", "MDFe/evConfirmaServMDFe_v3.00.xsd"),
    "110118": ("evAlteracaoPagtoServMDFe", "MDFe/evAlteracaoPagtoServMDFe_v3.00.xsd"),
}


def _answer(call, cStat, xMotivo, nProt=None):
    named = answered_names(call, "chMDFe")
    content = fields(tpAmb=call.field("tpAmb") or "2", verAplic=APPLICATION, cOrgao=call.field("cOrgao") or "35",
                     cStat=cStat, xMotivo=xMotivo, chMDFe=named["chMDFe"], tpEvento=named["tpEvento"], xEvento=None,
                     nSeqEvento=named["nSeqEvento"], dhRegEvento=now() if nProt else None, nProt=nProt)
    return f'<infEvento Id="ID{nProt or "0" * 15}">{content}</infEvento>'


def event(call):
    kind = call.field("tpEvento")
    detail = DETAILS.get(kind)
    if detail is None:
        return rejected(call, 489, "Rejeição: Tipo de evento não suportado")
    element, schema = detail
    found = re.search(rb"<%s[ >].*</%s>" % (element.encode(), element.encode()), call.message, re.DOTALL)
    wrapped = (found[0] if found else b"").replace(f"<{element}>".encode(),
                                                   f'<{element} xmlns="{MDFE}">'.encode(), 1)
    call.authority.check_schema(b'<?xml version="1.0" encoding="UTF-8"?>' + wrapped, schema)
    record = manifests(call).get(call.field("chMDFe"))
    if record is None:
        return rejected(call, 217, "Rejeição: MDF-e não consta na base de dados da SEFAZ")
    if record["closed"] or any(e["tpEvento"] == "110111" for e in record["events"]):
        return rejected(call, 631, "Rejeição: MDF-e já encerrado ou cancelado")
    if kind in ("110111", "110112") and call.field("nProt") != record["nProt"]:
        return rejected(call, 222, "Rejeição: Protocolo de Autorização de Uso difere do cadastrado")
    nProt = new_protocol(call)
    answer = _answer(call, 135, "Evento registrado e vinculado a MDF-e", nProt)
    sent = re.search(rb"<eventoMDFe.*</eventoMDFe>", call.message, re.DOTALL)[0].decode()
    record["events"].append({"tpEvento": kind, "processed": (
        f'<procEventoMDFe xmlns="{MDFE}" versao="3.00">{sent}'
        f'<retEventoMDFe versao="3.00">{answer}</retEventoMDFe></procEventoMDFe>')})
    if kind == "110112":
        record["closed"] = True
    return f'<retEventoMDFe xmlns="{MDFE}" versao="3.00">{answer}</retEventoMDFe>'


def rejected(call, cStat, xMotivo):
    return f'<retEventoMDFe xmlns="{MDFE}" versao="3.00">{_answer(call, cStat, xMotivo)}</retEventoMDFe>'


SERVICES = [
    Service(MDFE, "MDFeRecepcaoEvento", "mdfeRecepcaoEvento", "mdfeDadosMsg", "mdfeRecepcaoEventoResult",
            handle=event, reject=rejected, schema="MDFe/eventoMDFe_v3.00.xsd", signed_element="infEvento"),
]
