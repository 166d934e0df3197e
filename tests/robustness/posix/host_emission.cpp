/*
 * Drives the exported functions as a host program does: set up the component, fill and send a
 * document, then query it by its key. InitHost has to come first, because the other calls work on
 * the component it configures in the exports' global state. Results arrive as UTF-16 and are
 * handed on as UTF-8, with fields parted by "|". Failures are reported through gtest, so the setup
 * and the emission belong inside a running test.
 */
#include "robustness/posix/host_emission.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include "export/cte_state.h"
#include "export/host_values.h"
#include "platform/code_page.h"
#include "support/schemas.h"
#include "support/test_pki.h"
#include "tarvo_dfe.h"

namespace tarvo::robustness {
namespace {

std::string Text(const char16_t* text) { return text ? platform::Utf16ToUtf8(text) : std::string(); }

}  // namespace

std::string ServiceTable(const test::Authoriser& authoriser) {
  return "[CTe_SP_H]\nCTeRecepcaoSinc_4.00=" + authoriser.Url("/CTeRecepcaoSincV4") +
         "\nCTeConsultaProtocolo_4.00=" + authoriser.Url("/CTeConsultaV4") +
         "\nURL-QRCode=" + authoriser.Url("/qrCode") + "\n";
}

void InitHost(const std::string& serial, const std::string& service_table, const std::string& folder) {
  // ASSERT returns from this function only, before the component is touched; the caller goes on
  // with the failure recorded.
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  TZarqCTe& component = *exports::CTeGlobals().component;
  TConfiguracoesCTe& config = component.Configuracoes;
  config.Arquivos.SetIniServicos(service_table);
  config.WebServices.Params.clear();
  config.Arquivos.SetPathSalvar(folder + "/docs");
  config.Arquivos.PathCTe = folder + "/cte";
  config.Arquivos.PathEvento = folder + "/eventos";
  config.Arquivos.PathInu = folder + "/inu";
  config.Arquivos.SetPathSchemas(test::SchemaFolder() + "/CTe");
  config.Geral.Salvar = false;
  config.WebServices.Salvar = false;
  component.SetDACTE(nullptr);
}

std::string EmitRoadCTe(int number) {
  const std::string now = exports::ResultDateTime(DateTime::Now());
  // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failed step
  // the emission still goes on.
  EXPECT_EQ(Text(CTe_Limpar()), "OK");
  EXPECT_EQ(Text(CTe_NovoCTe()), "OK");
  // Only the number and the time differ from one call to the next.
  EXPECT_EQ(Text(CTe_Ide(35, 12345678, 5353, 1, number, 3550308, 3550308, 3304557, 2, 57, "PRESTACAO DE SERVICO",
                         "fpPago", now.c_str(), "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP", "mdRodoviario",
                         "SAO PAULO", "SP", "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsNormal")),
            "OK");
  CTe_Toma03("tmRemetente");
  CTe_Emit("3 \x96 Regime Normal", test::kTestCnpj, "111111111111", "TRANSPORTES EXEMPLO LTDA", "", "RUA A", "1", "",
           "CENTRO", "SAO PAULO", "", "1133334444", "SP", 3550308, 1058, 1001000);
  CTe_Remet(test::kTestCnpj, "111111111111", "REMETENTE", "", "RUA B", "2", "", "CENTRO", "SAO PAULO", "SP", "BRASIL",
            "", 3550308, 5422000, 1058);
  CTe_Dest("DESTINATARIO", "RUA C", "3", "", "CENTRO", "RIO DE JANEIRO", "RJ", "BRASIL", test::kTestCnpj, "", "", "",
           3304557, 1058, 22021001);
  CTe_vPrest(1500000, 1500000);
  CTe_Imp("", "cst00", 1500000, 120000, 180000, 0, 0, 0);
  CTe_infCarga("CAIXAS", "", 10000000);
  CTe_infCargaInfQ("uKG", "PESO BRUTO", 1200000);
  CTe_InfNFe("35250111222333000181550010000000011000000010", "");
  EXPECT_EQ(Text(CTe_Rodo("12345678", "", "ltNao", "")), "OK");
  return Text(CTe_Enviar(1));
}

std::string QueryCTe(const std::string& key) { return Text(CTe_Consultar(key.c_str())); }

// Steps past four bars: in "a|b|c|d|key|x" the start moves to 2, 4, 6 and 8, where the key begins.
std::string KeyOfResult(const std::string& result) {
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    start = result.find('|', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  // With no fifth bar the length is huge and substr stops at the end of the text.
  return result.substr(start, result.find('|', start) - start);
}

bool WholeXml(const std::string& bytes) {
  // Without the recover option a cut document yields null; the flags merely silence messages and
  // forbid network access.
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return false;
  xmlFreeDoc(doc);
  return true;
}

}  // namespace tarvo::robustness
