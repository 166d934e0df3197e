// The service table beside the host as editors save it.
#include <gtest/gtest.h>

#include <string>

#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

TEST(ServiceTableText, AByteOrderMarkIsNoPartOfTheFirstSection) {
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  UseAuthoriser(authoriser, folder);
  TZarqCTe& component = *CTeGlobals().component;
  const std::string url = authoriser.Url("/CTeConsultaV4");
  for (const std::string& table :
       {"\xEF\xBB\xBF[CTe_SP_H]\r\nCTeConsultaProtocolo_4.00=" + url + "\r\n",
        "\xEF\xBB\xBF[CTe_SP_H]\nCTeConsultaProtocolo_4.00=" + url + "\n; S\xC3\xA3o Paulo\n"}) {
    component.Configuracoes.Arquivos.SetIniServicos(folder.Write("ZarqCTeServicos.ini", table));
    component.Configuracoes.WebServices.Params.clear();
    component.LerParamsIni(false);
    const std::size_t before = authoriser.Requests().size();
    const std::string answer = Text(CTe_Consultar("35261252601815000120570010000043211102938474"));
    EXPECT_EQ(answer.find("encontrada"), std::string::npos) << answer;
    EXPECT_EQ(authoriser.Requests().size(), before + 1) << answer;
  }
}

}  // namespace
}  // namespace tarvo::exports
