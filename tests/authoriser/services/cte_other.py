"""The CT-e number voiding (layout 3.00, no schema here), the distribution of documents and the taxpayer registry,
which the CT-e reaches through the NF-e family's service."""

import base64
import gzip

import checks
from .common import APPLICATION, CTE, Service, fields, now
from .cte_documents import distributed
from .cte_store import attribute, element, protocol_number, store

NFE = "http://www.portalfiscal.inf.br/nfe"


VOIDED_FIELDS = ("tpAmb", "cUF", "ano", "CNPJ", "mod", "serie", "nCTIni", "nCTFin")


def voiding(call):
    """A range already voided is refused, unless the step's option "again" has it voided again under a new
    protocol. An option named after a field of the range answers that value in place of the request's."""
    info = element(call.message, "infInut")
    identifier = attribute(info, "Id")
    if identifier in store(call)["voided"] and not call.options.get("again"):
        raise checks.Rejection(256, "Rejeição: Uma ou mais numeração já inutilizada")
    store(call)["voided"].add(identifier)
    voided = {name: call.options.get(name, call.field(name)) for name in VOIDED_FIELDS}
    protocol = protocol_number(call.field("cUF"))
    content = fields(tpAmb=voided["tpAmb"], verAplic=APPLICATION, cStat=102,
                     xMotivo="Inutilização de número homologado", cUF=voided["cUF"], ano=voided["ano"],
                     CNPJ=voided["CNPJ"], mod=voided["mod"], serie=voided["serie"], nCTIni=voided["nCTIni"],
                     nCTFin=voided["nCTFin"], dhRecbto=now(), nProt=protocol)
    # The answer's Id is its protocol's: the processed voiding holds both infInut, and an Id is unique in a document.
    return f'<retInutCTe xmlns="{CTE}" versao="3.00"><infInut Id="ID{protocol}">{content}</infInut></retInutCTe>'


def voiding_rejected(call, cStat, xMotivo):
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo,
                     cUF=call.field("cUF"))
    return f'<retInutCTe xmlns="{CTE}" versao="3.00"><infInut>{content}</infInut></retInutCTe>'


def distribution(call):
    last = int(call.field("ultNSU") or 0)
    items = [(nsu, schema, xml) for nsu, schema, xml in distributed(call) if nsu > last]
    newest = max([nsu for nsu, _, _ in items], default=last)
    zips = "".join(f'<docZip NSU="{nsu:015d}" schema="{schema}">{base64.b64encode(gzip.compress(xml)).decode()}'
                   "</docZip>" for nsu, schema, xml in items)
    cStat, xMotivo = (138, "Documento(s) localizado(s)") if items else (137, "Nenhum documento localizado")
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo, dhResp=now(),
                     ultNSU=f"{newest:015d}", maxNSU=f"{newest:015d}")
    lote = f"<loteDistDFeInt>{zips}</loteDistDFeInt>" if zips else ""
    return f'<retDistDFeInt xmlns="{CTE}" versao="1.00">{content}{lote}</retDistDFeInt>'


def distribution_rejected(call, cStat, xMotivo):
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo, dhResp=now())
    return f'<retDistDFeInt xmlns="{CTE}" versao="1.00">{content}</retDistDFeInt>'


def registry(call, cStat=111, xMotivo="Consulta cadastro com uma ocorrência"):
    asked = fields(xServ="CONS-CAD", UF=call.field("UF"), CNPJ=call.field("CNPJ") or None,
                   CPF=call.field("CPF") or None, IE=call.field("IE") or None, dhCons=now(), cUF=35)
    record = ""
    if cStat == 111:
        record = "<infCad>" + fields(IE="111111111111", CNPJ=call.field("CNPJ") or "12345678000195",
                                     UF=call.field("UF"), cSit=1, indCredNFe=1, indCredCTe=4,
                                     xNome="TRANSPORTADORA DE TESTE") + "</infCad>"
    head = fields(verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo)
    return f'<retConsCad xmlns="{NFE}" versao="2.00"><infCons>{head}{asked}{record}</infCons></retConsCad>'


SERVICES = [
    Service(CTE, "CteInutilizacao", "cteInutilizacaoCT", "cteDadosMsg", "cteInutilizacaoCTResult", voiding,
            voiding_rejected, signed_element="infInut"),
    Service(CTE, "CTeDistribuicaoDFe", "cteDistDFeInteresse", "cteDistDFeInteresse", "cteDistDFeInteresseResult",
            distribution, distribution_rejected),
    Service(NFE, "CadConsultaCadastro4", "consultaCadastro", "nfeDadosMsg", "nfeResultMsg", registry, registry),
]
