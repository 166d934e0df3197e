"""The MDF-e service-status query."""

from .common import APPLICATION, MDFE, Service, fields, now


def status(call, cStat=107, xMotivo="Serviço em Operação"):
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo,
                     cUF=call.header.get("cUF"), dhRecbto=now(), tMed=1)
    return f'<retConsStatServMDFe xmlns="{MDFE}" versao="3.00">{content}</retConsStatServMDFe>'


SERVICES = [
    Service(MDFE, "MDFeStatusServico", "mdfeStatusServicoMDF", "mdfeDadosMsg", "mdfeStatusServicoMDFResult",
            handle=status, reject=status, schema="MDFe/consStatServMDFe_v3.00.xsd"),
]
