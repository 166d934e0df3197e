// What a host reads when the exchange with the authority fails, through the exports against the loopback authoriser.
#include <gtest/gtest.h>

#include <string>

#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "platform/http_transport.h"
#include "support/authoriser.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

// A reply past the bound is refused as it arrives, and the host reads which bound it passed.
TEST(CTeTransportFailures, AReplyPastTheBoundNamesTheBound) {
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  UseAuthoriser(authoriser, folder);
  // No document loaded: the query goes to the environment of the settings, not to a fresh document's.
  ASSERT_EQ(Text(CTe_Limpar()), "OK");
  authoriser.Then({.body = "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n" +
                           std::string(platform::kHttpMaxReplySize + 100000, '<'),
                   .raw = true});
  const std::string answer = Text(CTe_Consultar("35261252601815000120570010000043211102938474"));
  EXPECT_NE(answer.find("a resposta passa do limite de 16 MiB (16777216 bytes)"), std::string::npos) << answer;
  CTe_Init("", "SP", "", "", 2);
}

}  // namespace
}  // namespace tarvo::exports
