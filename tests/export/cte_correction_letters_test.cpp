// Correction letters sent through the exports to the loopback authoriser, whose event service registers one event a
// request: every prepared letter goes, in its order, until one is not registered.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cte/services/events/events.h"
#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

class CorrectionLetters : public ::testing::Test {
 protected:
  // One CT-e authorised for the whole suite; the authoriser refuses a sequence number it registered before, so each
  // letter takes a new one.
  static void SetUpTestSuite() {
    authoriser_ = std::make_unique<test::Authoriser>();
    folder_ = std::make_unique<test::TempDir>();
    serial_ = test::TestPki::Get().InstallIssuer();
    Init();
    CTe_NovoCTe();
    FillAuthorisable(8);
    const std::string sent = Text(CTe_Enviar(1));
    ASSERT_TRUE(sent.starts_with("100|")) << sent;
    key_ = Field(sent, 4);
  }
  static void TearDownTestSuite() {
    CTe_Init("", "SP", "", "", 2);
    authoriser_.reset();
    folder_.reset();
  }
  void SetUp() override {
    ASSERT_FALSE(key_.empty()) << "the suite's CT-e was not authorised";
    Init();
  }

  static void Init() {
    ASSERT_EQ(Text(CTe_Init(serial_.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(*authoriser_, *folder_);
  }
  // Prepares a letter with the next sequence number and answers that number.
  static int Prepare() {
    const int sequence = ++sequence_;
    const std::string now = ResultDateTime(DateTime::Now());
    EXPECT_EQ(Text(CTe_CrtCorrecao(key_.c_str(), test::kTestCnpj, now.c_str(), sequence, 2)), "OK");
    const std::string value = "OBSERVACAO CORRIGIDA " + std::to_string(sequence);
    EXPECT_EQ(Text(CTe_CrtCorrecaoItem("compl", "xObs", value.c_str(), 0)), "OK");
    return sequence;
  }
  // The sequence number of each event request that reached the authoriser since `from` requests, in their order.
  static std::vector<int> SentSince(std::size_t from) {
    std::vector<int> sent;
    const std::vector<test::ReceivedRequest> requests = authoriser_->Requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
      if (!requests[i].path.ends_with("CTeRecepcaoEventoV4")) continue;
      const std::string& body = requests[i].body;
      EXPECT_EQ(body.find("<eventoCTe", body.find("<eventoCTe") + 1), std::string::npos) << "one event a request";
      const std::size_t at = body.find("<nSeqEvento>") + 12;
      sent.push_back(std::stoi(body.substr(at, body.find('<', at) - at)));
    }
    return sent;
  }
  static int Prepared() { return CTeGlobals().component->EventoCTe().Evento.Count(); }

  static inline std::unique_ptr<test::Authoriser> authoriser_;
  static inline std::unique_ptr<test::TempDir> folder_;
  static inline std::string serial_;
  static inline std::string key_;
  static inline int sequence_ = 0;
};

TEST_F(CorrectionLetters, EveryLetterGoesInItsOwnRequestInOrder) {
  const int first = Prepare();
  const int second = Prepare();
  const std::size_t before = authoriser_->Requests().size();
  const std::string result = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_EQ(SentSince(before), (std::vector<int>{first, second}));
  // The answer is the last letter's: its processed event is the result's last field.
  ASSERT_TRUE(result.starts_with("135|")) << result;
  EXPECT_NE(result.find("<nSeqEvento>" + std::to_string(second) + "</nSeqEvento>"), std::string::npos) << result;
  EXPECT_EQ(Field(result, 4), key_);
  EXPECT_EQ(Prepared(), 0);
}

TEST_F(CorrectionLetters, ARefusalIsAnsweredAndTheLettersBehindItWait) {
  const int first = Prepare();
  const int refused = Prepare();
  const int waiting = Prepare();
  authoriser_->Then({});
  authoriser_->Reject(999, "Rejeição: Falha no teste");
  const std::size_t before = authoriser_->Requests().size();
  const std::string result = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_TRUE(result.starts_with("999|Rejeição: Falha no teste|")) << result;
  EXPECT_EQ(SentSince(before), (std::vector<int>{first, refused}));
  ASSERT_EQ(Prepared(), 1) << "the refused letter is answered and leaves the list";
  EXPECT_EQ(CTeGlobals().component->EventoCTe().Evento.Items(0).InfEvento.nSeqEvento, waiting);

  const std::size_t again = authoriser_->Requests().size();
  EXPECT_TRUE(Text(CTe_CrtCorrecaoEnviar()).starts_with("135|"));
  EXPECT_EQ(SentSince(again), (std::vector<int>{waiting}));
  EXPECT_EQ(Prepared(), 0);
}

TEST_F(CorrectionLetters, AFailureBeforeAnyAnswerKeepsEveryLetterForARetry) {
  const int first = Prepare();
  const int second = Prepare();
  authoriser_->Then({.drop = true});
  const std::size_t before = authoriser_->Requests().size();
  const std::string failed = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_EQ(failed.find('|'), std::string::npos) << "the failure's message: " << failed;
  EXPECT_FALSE(failed.empty());
  EXPECT_EQ(Prepared(), 2);
  // A failure that quotes the server's page is told from a result all the same.
  authoriser_->Then({.status = 500, .body = "<html><title>Erro | Servidor</title></html>"});
  const std::string quoted = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_EQ(quoted.find('|'), std::string::npos) << quoted;
  EXPECT_NE(quoted.find("Erro - Servidor"), std::string::npos) << quoted;
  EXPECT_EQ(Prepared(), 2);

  EXPECT_TRUE(Text(CTe_CrtCorrecaoEnviar()).starts_with("135|"));
  EXPECT_EQ(SentSince(before), (std::vector<int>{first, first, first, second}));
  EXPECT_EQ(Prepared(), 0);
}

}  // namespace
}  // namespace tarvo::exports
