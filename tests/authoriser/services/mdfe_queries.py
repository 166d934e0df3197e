"""The MDF-e situation query, the list of manifests not yet closed, and the distribution of documents."""

import base64
import gzip

from .common import APPLICATION, MDFE, Service, fields, now
from .mdfe_common import manifests, processed, protocol_xml


def situation(call):
    record = manifests(call).get(call.field("chMDFe"))
    head = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION)
    if record is None:
        status = fields(cStat=217, xMotivo="Rejeição: MDF-e não consta na base de dados da SEFAZ", cUF=35)
        return f'<retConsSitMDFe xmlns="{MDFE}" versao="3.00">{head}{status}</retConsSitMDFe>'
    cancelled = any(event["tpEvento"] == "110111" for event in record["events"])
    if cancelled:
        cStat, xMotivo = 101, "Cancelamento de MDF-e homologado"
    elif record["closed"]:
        cStat, xMotivo = 132, "Encerramento de MDF-e homologado"
    else:
        cStat, xMotivo = 100, "Autorizado o uso do MDF-e"
    status = fields(cStat=cStat, xMotivo=xMotivo, cUF=35)
    events = "".join(event["processed"] for event in record["events"])
    return (f'<retConsSitMDFe xmlns="{MDFE}" versao="3.00">{head}{status}'
            f'{protocol_xml(record, call.field("tpAmb"))}{events}</retConsSitMDFe>')


def situation_rejected(call, cStat, xMotivo):
    content = fields(tpAmb="2", verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo, cUF=35)
    return f'<retConsSitMDFe xmlns="{MDFE}" versao="3.00">{content}</retConsSitMDFe>'


def not_closed(call):
    issuer = call.field("CNPJ") or call.field("CPF")
    open_ones = [record for key, record in manifests(call).items()
                 if key[6:20].endswith(issuer) and not record["closed"]
                 and not any(event["tpEvento"] == "110111" for event in record["events"])]
    cStat, xMotivo = (111, "Consulta não encerrados localizou MDF-e nessa situação") if open_ones else (
        112, "Consulta não encerrados não localizou MDF-e nessa situação")
    listed = "".join(f"<infMDFe>{fields(chMDFe=record['key'], nProt=record['nProt'])}</infMDFe>"
                     for record in open_ones)
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo, cUF=35)
    return f'<retConsMDFeNaoEnc xmlns="{MDFE}" versao="3.00">{content}{listed}</retConsMDFeNaoEnc>'


def not_closed_rejected(call, cStat, xMotivo):
    content = fields(tpAmb="2", verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo, cUF=35)
    return f'<retConsMDFeNaoEnc xmlns="{MDFE}" versao="3.00">{content}</retConsMDFeNaoEnc>'


def _packed(xml):
    return base64.b64encode(gzip.compress(xml)).decode()


def distribution(call):
    """Every kept manifest and event, each under its NSU; after ultNSU when one is asked for."""
    items = []
    for record in manifests(call).values():
        items.append(("procMDFe_v3.00.xsd", processed(record)))
        for event in record["events"]:
            items.append(("procEventoMDFe_v3.00.xsd", event["processed"].encode()))
    after = int(call.field("ultNSU") or "0")
    numbered = [(f"{index:015d}", schema, xml) for index, (schema, xml) in enumerate(items, start=1)
                if index > after]
    head = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION)
    last = numbered[-1][0] if numbered else f"{after:015d}"
    if not numbered:
        status = fields(cStat=138, xMotivo="Nenhum documento localizado", dhResp=now(), ultNSU=last, maxNSU=last)
        return f'<retDistDFeInt xmlns="{MDFE}" versao="1.00">{head}{status}</retDistDFeInt>'
    status = fields(cStat=137, xMotivo="Documento(s) localizado(s)", dhResp=now(), ultNSU=last, maxNSU=last)
    documents = "".join(f'<docZip NSU="{nsu}" schema="{schema}">{_packed(xml)}</docZip>' for nsu, schema, xml in numbered)
    return (f'<retDistDFeInt xmlns="{MDFE}" versao="1.00">{head}{status}'
            f'<loteDistDFeInt>{documents}</loteDistDFeInt></retDistDFeInt>')


def distribution_rejected(call, cStat, xMotivo):
    content = fields(tpAmb="2", verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo, dhResp=now())
    return f'<retDistDFeInt xmlns="{MDFE}" versao="1.00">{content}</retDistDFeInt>'


SERVICES = [
    Service(MDFE, "MDFeConsulta", "mdfeConsultaMDF", "mdfeDadosMsg", "mdfeConsultaMDFResult",
            handle=situation, reject=situation_rejected, schema="MDFe/consSitMDFe_v3.00.xsd"),
    Service(MDFE, "MDFeConsNaoEnc", "mdfeConsNaoEnc", "mdfeDadosMsg", "mdfeConsNaoEncResult",
            handle=not_closed, reject=not_closed_rejected, schema="MDFe/consMDFeNaoEnc_v3.00.xsd"),
    Service(MDFE, "MDFeDistribuicaoDFe", "mdfeDistDFeInteresse", "mdfeDadosMsg", "mdfeDistDFeInteresseResult",
            handle=distribution, reject=distribution_rejected),
]
