"""The CT-e service-status query."""

from .common import APPLICATION, CTE, Service, fields, now


def status(call, cStat=107, xMotivo="Serviço em Operação"):
    content = fields(tpAmb=call.field("tpAmb"), verAplic=APPLICATION, cStat=cStat, xMotivo=xMotivo,
                     cUF=call.field("cUF"), dhRecbto=now(), tMed=1)
    return f'<retConsStatServCTe xmlns="{CTE}" versao="4.00">{content}</retConsStatServCTe>'


SERVICES = [
    Service(CTE, "CTeStatusServicoV4", "cteStatusServicoCT", "cteDadosMsg", "cteStatusServicoCTResult",
            handle=status, reject=status, schema="CTe/consStatServCTe_v4.00.xsd"),
]
