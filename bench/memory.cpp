// Whether memory stays flat while a host issues document after document: a fresh process fills, signs, validates and
// sends CT-e through the exported functions as a host calls them, and the figure is its resident memory after 10,000
// documents over that after 1,000. The authoriser's answer is made in the process (OnTransmit), and nothing is
// saved, so that neither the network nor the disk takes part.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "bench/documents.h"
#include "bench/figures.h"
#include "export/cte_state.h"
#include "export/host_values.h"
#include "platform/code_page.h"
#include "support/test_pki.h"
#include "tarvo_dfe.h"

namespace tarvo::bench {
namespace {

constexpr int kFirst = 1000;
constexpr int kLast = 10000;

std::string Text(tarvo_text text) { return text ? platform::Utf16ToUtf8(text) : std::string(); }

void Expect(tarvo_text result, std::string_view expected, std::string_view call) {
  const std::string text = Text(result);
  if (!text.starts_with(expected)) throw std::runtime_error(std::string(call) + " answered: " + text);
}

// Resident memory in kilobytes.
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) throw std::runtime_error("/proc/self/statm cannot be read");
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every service of São Paulo in homologation on a closed loopback port: should a request ever pass OnTransmit by,
// it goes nowhere.
constexpr char kServices[] =
    "[CTe_SP_H]\n"
    "CTeRecepcaoSinc_4.00=https://127.0.0.1:9/CTeRecepcaoSincV4\n"
    "CTeConsultaProtocolo_4.00=https://127.0.0.1:9/CTeConsultaV4\n"
    "RecepcaoEvento_4.00=https://127.0.0.1:9/CTeRecepcaoEventoV4\n"
    "URL-QRCode=https://127.0.0.1:9/qrCode\n";

// The synchronous reception's answer for the document being sent: authorised, with its own key and digest.
std::string Authorisation(const cte::TCTe& cte, int number) {
  const std::string protocol = "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>BENCH</verAplic><chCTe>" +
                               cte.infCTe.Id.substr(3) + "</chCTe><dhRecbto>2026-12-29T10:00:00-03:00</dhRecbto>" +
                               "<nProt>1352600" + std::to_string(10000000 + number) + "</nProt><digVal>" +
                               cte.signature.DigestValue +
                               "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt>"
                               "</protCTe>";
  return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><cteRecepcaoResult "
         "xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4\"><retCTe "
         "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
         "<verAplic>BENCH</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>" +
         protocol + "</retCTe></cteRecepcaoResult></soap:Body></soap:Envelope>";
}

// One CT-e as a host issues it: emptied, filled field group by field group, then sent.
void IssueThroughExports(int number) {
  Expect(CTe_Limpar(), "OK", "CTe_Limpar");
  Expect(CTe_NovoCTe(), "OK", "CTe_NovoCTe");
  const std::string now = exports::ResultDateTime(DateTime::Now());
  Expect(CTe_Ide(35, 10000000 + number, 5353, 1, number, 3550308, 3550308, 3304557, 2, 57, "PRESTACAO DE SERVICO",
                 "fpPago", now.c_str(), "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP", "mdRodoviario",
                 "SAO PAULO", "SP", "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsNormal"),
         "OK", "CTe_Ide");
  Expect(CTe_Toma03("tmRemetente"), "OK", "CTe_Toma03");
  Expect(CTe_Emit("3 \x96 Regime Normal", test::kTestCnpj, "111111111111", "TRANSPORTES EXEMPLO LTDA", "", "RUA A", "1",
                  "", "CENTRO", "SAO PAULO", "", "1133334444", "SP", 3550308, 1058, 1001000),
         "OK", "CTe_Emit");
  Expect(CTe_Remet(test::kTestCnpj, "111111111111", "REMETENTE", "", "RUA B", "2", "", "CENTRO", "SAO PAULO", "SP",
                   "BRASIL", "", 3550308, 5422000, 1058),
         "OK", "CTe_Remet");
  Expect(CTe_Dest("DESTINATARIO", "RUA C", "3", "", "CENTRO", "RIO DE JANEIRO", "RJ", "BRASIL", test::kTestCnpj, "", "",
                  "", 3304557, 1058, 22021001),
         "OK", "CTe_Dest");
  Expect(CTe_vPrest(1500000, 1500000), "OK", "CTe_vPrest");
  Expect(CTe_vPrestComp("FRETE PESO", 1500000), "OK", "CTe_vPrestComp");
  Expect(CTe_Imp("", "cst00", 1500000, 120000, 180000, 0, 0, 0), "OK", "CTe_Imp");
  Expect(CTe_ObsCont("PEDIDO", std::to_string(number).c_str()), "OK", "CTe_ObsCont");
  Expect(CTe_infCarga("CAIXAS", "", 10000000), "OK", "CTe_infCarga");
  Expect(CTe_infCargaInfQ("uKG", "PESO BRUTO", 1200000), "OK", "CTe_infCargaInfQ");
  Expect(CTe_InfNFe("35250111222333000181550010000000011000000010", ""), "OK", "CTe_InfNFe");
  Expect(CTe_Rodo("12345678", "", "ltNao", ""), "OK", "CTe_Rodo");
  Expect(CTe_Enviar(1), "100|", "CTe_Enviar");
}

int MemoryGrowth() {
  const std::string schemas = NationalSchemaFolder();
  const std::string serial = test::TestPki::Get().InstallIssuer();
  Expect(CTe_Init(serial.c_str(), "SP", "", "", 2), "OK", "CTe_Init");
  TZarqCTe& component = *exports::CTeGlobals().component;
  TConfiguracoesCTe& configuracoes = component.Configuracoes;
  configuracoes.Arquivos.SetPathSchemas(schemas + "/CTe");
  configuracoes.Arquivos.Salvar = false;
  configuracoes.Geral.Salvar = false;
  configuracoes.WebServices.SetParamsText(kServices);
  // Printing the accepted document would reach for a printer.
  component.SetDACTE(nullptr);
  int number = 0;
  component.OnTransmit = [&](std::string_view, std::string_view, std::string_view, std::string_view,
                             std::string& answer, int& http, int&) {
    answer = Authorisation(exports::CTeGlobals().current->CTe(), number);
    http = 200;
  };

  long first = 0;
  for (number = 1; number <= kLast; ++number) {
    IssueThroughExports(number);
    if (number == kFirst) first = ResidentKilobytes();
  }
  const long last = ResidentKilobytes();
  std::cerr << "resident memory after " << kFirst << " documents: " << first << " kB, after " << kLast << ": " << last
            << " kB\n";
  std::cout << first << ' ' << last << '\n';
  return 0;
}

const Task kTask{"memory_growth", MemoryGrowth};

struct Declaration {
  Declaration() {
    Value("memory_growth", [] {
      std::istringstream answer(RunTask("memory_growth"));
      double first = 0, last = 0;
      if (!(answer >> first >> last) || first <= 0) throw std::runtime_error("the task gave no memory figures");
      return last / first;
    });
  }
} const kDeclaration;

}  // namespace
}  // namespace tarvo::bench
