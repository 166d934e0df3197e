#!/usr/bin/env python3
"""Writes the seeds of the export_calls target into fuzz/corpus/export_calls/, encoded as export_calls_fuzz.cpp
reads them. The table of functions is the header's, less those the target leaves out; run this again whenever the
header gains or loses a function."""
import pathlib
import re
import struct

HERE = pathlib.Path(__file__).resolve().parent
LEFT_OUT = {"CTe_Imprimir", "MDFe_Imprimir", "MDFe_ImprimirXML"}
CANNED = ["", "SP", "52601815000120", "35261252601815000120570010000043211102938474",
          "35261252601815000120580010000001231123456788", "28/12/2026", "2026-12-28T10:00:00-03:00", "1", "0",
          "123,45", "3550308", "S\xe3o Paulo", "ABC1D23", "12345678909", "Justificativa de um teste de leitura", "4.00"]
CTE_KEY, MDFE_KEY, CNPJ, JUST = CANNED[3], CANNED[4], CANNED[2], CANNED[14]


def signatures():
    header = re.sub(r"/\*.*?\*/", "", (HERE.parent / "include" / "tarvo_dfe.h").read_text(), flags=re.S)
    table = {}
    for name, args in re.findall(r"TARVO_API\s+.*?\s+TARVO_CALL\s+(\w+)\((.*?)\);", header, re.S):
        if name in LEFT_OUT:
            continue
        table[name] = [" ".join(p.split()).rsplit(" ", 1)[0] for p in args.split(",") if p.strip() != "void"]
    return table


SIGS = signatures()
ORDER = list(SIGS)


def encode(kind, value):
    if kind == "const char*":
        if value is None:
            return bytes([0xEF])
        if value in CANNED:
            return bytes([0xF0 + CANNED.index(value)])
        raw = str(value).encode("latin-1")
        return bytes([len(raw)]) + raw
    number = value if isinstance(value, (int, float)) else 0
    if kind == "int32_t":
        return bytes([number]) if 0 <= number < 0x80 else b"\x80" + struct.pack("<i", number)
    if kind == "tarvo_currency":
        whole = number % 10000 == 0 and 0 <= number // 10000 < 0x80
        return bytes([number // 10000]) if whole else b"\x80" + struct.pack("<q", number)
    if kind == "double":
        return bytes([int(number)]) if float(number).is_integer() and 0 <= number < 0x80 else b"\x80" + struct.pack(
            "<d", number)
    return bytes([int(number)])  # tarvo_bool


def call(name, *values):
    kinds = SIGS[name]
    values = list(values) + [""] * (len(kinds) - len(values))
    return bytes([ORDER.index(name)]) + b"".join(encode(k, v) for k, v in zip(kinds, values))


SEEDS = {
    "cte_issue": [
        call("CTe_Init", "", "SP", "", "", 2), call("CTe_NovoCTe"),
        call("CTe_Ide", 35, 12345678, 5353, 1, 4321, 3550308, 3550308, 3304557, 2, 57, "PRESTACAO DE SERVICO",
             "fpPago", "28/12/2026 10:00:00", "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP", "mdRodoviario",
             "SAO PAULO", "SP", "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsNormal"),
        call("CTe_Toma03", "tmRemetente"),
        call("CTe_Emit", "3 \x96 Regime Normal", CNPJ, "110042490114", "Transportadora Teste", "Teste", "Rua A", "1", "", "Centro",
             "S\xe3o Paulo", "Brasil", "1133334444", "SP", 3550308, 1058, 1000000),
        call("CTe_vPrest", 1500000, 1500000), call("CTe_vPrestComp", "Frete", 1500000),
        call("CTe_Imp", "", "cst00", 1500000, 120000, 180000), call("CTe_infCarga", "Diversos", "", 5000000),
        call("CTe_infCargaInfQ", "uKG", "PESO BRUTO", 1000000),
        call("CTe_InfNFe", "35261283746501000149550010000123451102938479", ""),
        call("CTe_Rodo", "12345678", "", "ltNao", ""), call("CTe_GetXML"), call("CTe_Enviar", 1),
        call("CTe_Consultar", CTE_KEY), call("CTe_Cancelar", JUST, CTE_KEY, "135260000012345", CNPJ, "SP", ""),
        call("CTe_InutilizarNumeracao", CNPJ, "26", "1", "57", "10", "12", JUST),
        call("CTe_ImprimirPdf", CTE_KEY, "x", 0),
    ],
    "mdfe_issue": [
        call("MDFe_Init", "", "SP", "", 2),
        call("MDFe_Ide", "taHomologacao", "teTranspCargaPropria", "58", "moRodoviario", "28/12/2026 10:00:00",
             "teNormal", "peAplicativoContribuinte", "Host 2.1", "SP", "RJ", "", 35, 1, 123, 12345678),
        call("MDFe_Emit", CNPJ, "110042490114", "Transportadora Teste", "Teste", "Rua A", "1", "", "Centro",
             "S\xe3o Paulo", "SP", "1133334444", "", 3550308, 1000000),
        call("MDFe_infMunCarrega", 3550308, "S\xe3o Paulo"), call("MDFe_infPercurso", "MG"),
        call("MDFe_rodo", "12345678", ""), call("MDFe_veicTracao", "T1", "ABC1D23", "", "trCavaloMecanico", "tcSider", "SP", 5000, 10000, 0),
        call("MDFe_condutor", "Motorista Teste", "12345678909"), call("MDFe_infMunDescarga", 3304557, "Rio de Janeiro"),
        call("MDFe_infCTe", CTE_KEY, "", ""), call("MDFe_tot", 1, 0, 0, 0, 0, "uKG", 15000000, 10000000),
        call("MDFe_Gerar"), call("MDFe_RetornarXML"), call("MDFe_Enviar"), call("MDFe_DadosRetorno"),
        call("MDFe_Consulta", MDFE_KEY), call("MDFe_Cancelar", JUST, MDFE_KEY, "135260000012345", CNPJ),
        call("MDFe_Encerramento", MDFE_KEY, CNPJ, "135260000012345", 33, 0x7f),
        call("MDFe_NaoEncerrados", CNPJ), call("MDFe_ImprimirPdf", "x", MDFE_KEY),
    ],
    # Calls before any Init, null texts and numbers at their limits.
    "before_init": [
        call("CTe_GetXML"), call("MDFe_Gerar"), call("CTe_vPrest", -1, 2**62), call("CTe_Ide", -1),
        call("CTe_Toma04", None, None, None), call("MDFe_tot", 0, 0, 0, 0, 0, None, -(2**63), 2**63 - 1),
        call("CTe_infServico", "x", float("nan")),
    ],
}

if __name__ == "__main__":
    folder = HERE / "corpus" / "export_calls"
    folder.mkdir(parents=True, exist_ok=True)
    for name, calls in SEEDS.items():
        (folder / f"{name}.bin").write_bytes(b"".join(calls))
