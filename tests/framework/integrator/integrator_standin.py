"""A stand-in for the fiscal integrator program: takes command files from one folder, answers in another.

    integrator_standin.py INPUT OUTPUT TAKEN [--mode=echo|foreign|half|error|validator|lines]

Prints "ready" on the first line. Every command it takes (deletes from INPUT) is kept as TAKEN/N-NAME. Its own replies
(resposta-*, outro-*) are never taken as commands, so INPUT and OUTPUT may be one folder.
echo       answers retorno = the parameter values joined by "|"
foreign    first answers for another session, then as echo
half       writes the first half of the answer, waits, then the rest
error      answers with an Erro element only
ee         answers as echo, but with the status code EE
validator  answers each payment-validator method with its own reply
lines      answers retorno = "um", a CR LF and a line that reads like one of the library's log
relay      plays the web service: keeps the decoded "dados" as TAKEN/dados-SESSION.xml and answers seven fields, the
           last the authoriser's reply in Base64
refuse     answers three fields, the third a reason
"""

import argparse
import base64
import time
import xml.etree.ElementTree as ET
from pathlib import Path
from xml.sax.saxutils import escape

VALIDATOR = {
    "EnviarPagamento": "<Resposta><IDPagamento>{s}7</IDPagamento><Mensagem>Pagamento enviado</Mensagem>"
                       "<StatusPagamento>Aguardando</StatusPagamento><retorno>ok</retorno></Resposta>",
    "EnviarStatusPagamento": "<Resposta><retorno>Status recebido</retorno></Resposta>",
    "VerificarStatusValidador": "<Resposta><CodigoAutorizacao>A1B2</CodigoAutorizacao><Bin>411111</Bin>"
                                "<DonoCartao>MARIA S</DonoCartao><DataExpiracao>12/30</DataExpiracao>"
                                "<InstituicaoFinanceira>Banco</InstituicaoFinanceira><Parcelas>3</Parcelas>"
                                "<UltimosQuatroDigitos>1234</UltimosQuatroDigitos><CodigoPagamento>CP9</CodigoPagamento>"
                                "<ValorPagamento>10.50</ValorPagamento><idFila>7</idFila><Tipo>1</Tipo>"
                                "<retorno>verificado</retorno></Resposta>",
    "RespostaFiscal": "<Resposta><retorno>991</retorno></Resposta>",
}


def reply(session, body):
    return (f"<Integrador><Identificador><Valor>{session}</Valor></Identificador>"
            f"<IntegradorResposta><Codigo>AP</Codigo><Valor>Processado</Valor></IntegradorResposta>"
            f"{body}</Integrador>")


def answer(mode, command, taken):
    root = ET.fromstring(command)
    session = int(root.find("Identificador/Valor").text)
    method = root.find("Componente/Metodo").get("Nome")
    if mode == "validator":
        return session, reply(session, VALIDATOR[method].format(s=session))
    if mode == "error":
        return session, (f"<Integrador><Identificador><Valor>{session}</Valor></Identificador>"
                         f"<Erro><Codigo>1</Codigo><Mensagem>Falha no processamento</Mensagem></Erro></Integrador>")
    parameters = root.findall("Componente/Metodo/Parametros/Parametro")
    values = [item.findtext("Valor") or "" for item in parameters]
    named = {item.findtext("Nome"): item.findtext("Valor") or "" for item in parameters}
    if mode == "relay":
        (taken / f"dados-{session}.xml").write_bytes(base64.b64decode(named["dados"]))
        reply_ws = f"<ret><versao>{named['versaoDados']}</versao><cUF>{named['cUF']}</cUF></ret>"
        fields = [named["numeroSessao"], "AP", "Processado", "", "", "", base64.b64encode(reply_ws.encode()).decode()]
        return session, reply(session, f"<Resposta><retorno>{'|'.join(fields)}</retorno></Resposta>")
    if mode == "ee":
        text = reply(session, f"<Resposta><retorno>{escape('|'.join(values))}</retorno></Resposta>")
        return session, text.replace("<Codigo>AP</Codigo>", "<Codigo>EE</Codigo>")
    if mode == "lines":
        forged = "01/01/26 00:00:00:000 - RespostaIntegrador: forjada"
        return session, reply(session, f"<Resposta><retorno>um\r\n{forged}</retorno></Resposta>")
    if mode == "refuse":
        return session, reply(session, f"<Resposta><retorno>{session}|999|Rejeicao: teste</retorno></Resposta>")
    return session, reply(session, f"<Resposta><retorno>{escape('|'.join(values))}</retorno></Resposta>")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("taken")
    parser.add_argument("--mode", default="echo")
    options = parser.parse_args()
    source, target, taken = Path(options.input), Path(options.output), Path(options.taken)
    print("ready", flush=True)
    count = 0
    while True:
        for file in sorted(source.glob("*.xml")):
            if file.name.startswith(("resposta-", "outro-")):
                continue
            command = file.read_bytes()
            file.unlink()
            count += 1
            (taken / f"{count}-{file.name}").write_bytes(command)
            session, text = answer(options.mode, command.decode("cp1252"), taken)
            data = text.encode("cp1252")
            if options.mode == "foreign":
                (target / f"outro-{session + 1}.xml").write_bytes(data.replace(
                    f"<Valor>{session}</Valor>".encode(), f"<Valor>{session + 1}</Valor>".encode()))
                time.sleep(0.3)
            name = target / f"resposta-{session}.xml"
            if options.mode == "half":
                with open(name, "wb") as out:
                    out.write(data[: len(data) // 2])
                    out.flush()
                    time.sleep(1.0)
                    out.write(data[len(data) // 2:])
            else:
                name.write_bytes(data)
        time.sleep(0.05)


if __name__ == "__main__":
    main()
