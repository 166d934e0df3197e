"""The MDF-e lot reception with its receipt query, and the synchronous reception.

A lot is in process for as many receipt queries as the step's option "pending" says (one by default), then
processed: 104 with one protocol per manifest; a receipt query's option "chMDFe" makes its protocols name that key.
"""

import itertools
import re

from .common import APPLICATION, MDFE, Service, fields, now
from .mdfe_common import authorise, protocol_xml

_receipts = itertools.count(1)


def _documents(message):
    return re.findall(rb"<MDFe[ >].*?</MDFe>", message, re.DOTALL)


def lot(call):
    receipt = f"35{next(_receipts):013d}"
    records = [authorise(call, document) for document in _documents(call.message)]
    pending = int(call.options.get("pending", "1"))
    call.authority.state.setdefault("mdfe_receipts", {})[receipt] = {"records": records, "pending": pending}
    content = fields(tpAmb=call.field("tpAmb") or "2", cUF=call.header.get("cUF"), verAplic=APPLICATION, cStat=103,
                     xMotivo="Arquivo recebido com sucesso")
    received = fields(nRec=receipt, dhRecbto=now(), tMed=1)
    return f'<retEnviMDFe xmlns="{MDFE}" versao="3.00">{content}<infRec>{received}</infRec></retEnviMDFe>'


def lot_rejected(call, cStat, xMotivo):
    content = fields(tpAmb="2", cUF=call.header.get("cUF"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo)
    return f'<retEnviMDFe xmlns="{MDFE}" versao="3.00">{content}</retEnviMDFe>'


def receipt(call):
    number = call.field("nRec")
    lot = call.authority.state.get("mdfe_receipts", {}).get(number)
    if lot is None:
        return receipt_rejected(call, 223, "Rejeição: Recibo inexistente")
    head = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, nRec=number)
    if lot["pending"] > 0:
        lot["pending"] -= 1
        status = fields(cStat=105, xMotivo="Lote em processamento", cUF=call.header.get("cUF"))
        return f'<retConsReciMDFe xmlns="{MDFE}" versao="3.00">{head}{status}</retConsReciMDFe>'
    status = fields(cStat=104, xMotivo="Lote processado", cUF=call.header.get("cUF"))
    protocols = "".join(protocol_xml({**record, "key": call.options.get("chMDFe", record["key"])}, call.field("tpAmb"))
                        for record in lot["records"])
    return f'<retConsReciMDFe xmlns="{MDFE}" versao="3.00">{head}{status}{protocols}</retConsReciMDFe>'


def receipt_rejected(call, cStat, xMotivo):
    head = fields(tpAmb=call.field("tpAmb") or "2", verAplic=APPLICATION, nRec=call.field("nRec"), cStat=cStat,
                  xMotivo=xMotivo, cUF=call.header.get("cUF"))
    return f'<retConsReciMDFe xmlns="{MDFE}" versao="3.00">{head}</retConsReciMDFe>'


def synchronous(call):
    record = authorise(call, call.message)
    head = fields(tpAmb=call.field("tpAmb"), cUF=call.header.get("cUF"), verAplic=APPLICATION, cStat=100,
                  xMotivo="Arquivo recebido com sucesso")
    return f'<retMDFe xmlns="{MDFE}" versao="3.00">{head}{protocol_xml(record, call.field("tpAmb"))}</retMDFe>'


def synchronous_rejected(call, cStat, xMotivo):
    head = fields(tpAmb="2", cUF=call.header.get("cUF"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo)
    return f'<retMDFe xmlns="{MDFE}" versao="3.00">{head}</retMDFe>'


SERVICES = [
    Service(MDFE, "MDFeRecepcao", "mdfeRecepcaoLote", "mdfeDadosMsg", "mdfeRecepcaoLoteResult",
            handle=lot, reject=lot_rejected, schema="MDFe/enviMDFe_v3.00.xsd", signed_element="infMDFe"),
    Service(MDFE, "MDFeRetRecepcao", "mdfeRetRecepcao", "mdfeDadosMsg", "mdfeRetRecepcaoResult",
            handle=receipt, reject=receipt_rejected, schema="MDFe/consReciMDFe_v3.00.xsd"),
    Service(MDFE, "MDFeRecepcaoSinc", "mdfeRecepcao", "mdfeDadosMsg", "mdfeRecepcaoResult",
            handle=synchronous, reject=synchronous_rejected, schema="MDFe/mdfe_v3.00.xsd",
            signed_element="infMDFe", compressed=True),
]
