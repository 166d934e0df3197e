"""The CT-e event reception. An event needs an authorised CT-e; the same type and sequence twice is refused, and a
cancellation makes the situation query answer 101."""

import checks
from .common import APPLICATION, CTE, Service, answered_names, fields, now
from .cte_store import element, protocol_number, store, text

CANCELLATION = "110111"

# The detail schema of each event type, checked after the event's own.
DETAILS = {"110110": "evCCeCTe", "110111": "evCancCTe", "110113": "evEPECCTe", "110160": "evRegMultimodal",
           "610110": "evPrestDesacordo", "610111": "evCancPrestDesacordo", "110170": "evGTV", "110180": "evCECTe",
           "110181": "evCancCECTe", "110190": "evIECTe", "110191": "evCancIECTe"}


def _reply(call, cStat, xMotivo, registered=None):
    named = answered_names(call, "chCTe")
    info = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cOrgao=call.field("cOrgao"), cStat=cStat,
                  xMotivo=xMotivo, **named, dhRegEvento=registered and registered[0],
                  nProt=registered and registered[1])
    return f'<retEventoCTe xmlns="{CTE}" versao="4.00"><infEvento Id="ID{registered[1] if registered else 0}">' \
           f"{info}</infEvento></retEventoCTe>"


def _check_detail(call):
    name = DETAILS.get(call.field("tpEvento"))
    if name is None:
        raise checks.Rejection(491, "Rejeição: O tpEvento informado não é válido")
    detail = element(call.message, name)
    declared = detail.replace(f"<{name}>".encode(), f'<{name} xmlns="{CTE}">'.encode(), 1)
    call.authority.check_schema(declared, f"CTe/{name}_v4.00.xsd")


def event(call):
    _check_detail(call)
    key = call.field("chCTe")
    found = store(call)["documents"].get(key)
    if found is None:
        raise checks.Rejection(217, "Rejeição: CT-e não consta na base de dados da SEFAZ")
    kind, sequence = call.field("tpEvento"), call.field("nSeqEvento")
    if found["cancelled"] and kind == CANCELLATION:
        raise checks.Rejection(218, "Rejeição: CT-e já está cancelado na base de dados da SEFAZ")
    if (kind, sequence) in {(text(e, "tpEvento"), text(e, "nSeqEvento")) for e in found["events"]}:
        raise checks.Rejection(631, "Rejeição: Duplicidade de evento")
    registered = (now(), protocol_number(key[:2]))
    reply = _reply(call, 135, "Evento registrado e vinculado a CT-e", registered)
    reply_info = element(reply.encode(), "infEvento").decode()
    found["events"].append(
        f'<procEventoCTe versao="4.00" xmlns="{CTE}">'.encode() + call.message
        + f'<retEventoCTe versao="4.00">{reply_info}</retEventoCTe></procEventoCTe>'.encode())
    if kind == CANCELLATION:
        found["cancelled"] = registered[1]
    store(call)["nsu"].append(("event", key, len(found["events"]) - 1))
    return reply


def rejected(call, cStat, xMotivo):
    return _reply(call, cStat, xMotivo)


SERVICES = [
    Service(CTE, "CTeRecepcaoEventoV4", "cteRecepcaoEvento", "cteDadosMsg", "cteRecepcaoEventoResult", event,
            rejected, schema="CTe/eventoCTe_v4.00.xsd", signed_element="infEvento"),
]
