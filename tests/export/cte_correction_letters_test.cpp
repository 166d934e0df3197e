// Correction letters sent through the exports to the loopback authoriser, whose event service registers one event a
// request: every prepared letter goes, in its order, until one is not registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "cte/services/events/events.h"
#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/strings.h"
#include "platform/file_system.h"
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

// Every file below `folder` whose name ends with `suffix`.
std::vector<std::string> FilesEndingWith(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().ends_with(suffix)) found.push_back(entry.path().string());
  }
  return found;
}

// Sends another CT-e of the suite's issuer, as a host does after preparing letters for the first, and answers the
// send's result.
std::string SendAnother(int nCT) {
  EXPECT_EQ(Text(CTe_NovoCTe()), "OK");
  FillAuthorisable(nCT);
  return Text(CTe_Enviar(1));
}

// A prepared letter leaves the list by its own answer only: another CT-e being current, sent or cancelled does not
// hold it back nor lose it, and a cancellation goes alone.
TEST_F(CorrectionLetters, APreparedLetterGoesWhateverTheCurrentCTeAndACancellationGoesAlone) {
  const int before_fill = Prepare();
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  ASSERT_NO_FATAL_FAILURE(FillAuthorisable(9));
  std::size_t from = authoriser_->Requests().size();
  std::string result = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_TRUE(result.starts_with("135|")) << "another CT-e is being filled: " << result;
  EXPECT_EQ(SentSince(from), (std::vector<int>{before_fill}));

  const int after_send = Prepare();
  const std::string other = SendAnother(10);
  ASSERT_TRUE(other.starts_with("100|")) << other;
  EXPECT_EQ(Prepared(), 1) << "sending another CT-e keeps the letter";
  from = authoriser_->Requests().size();
  result = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_TRUE(result.starts_with("135|")) << "another CT-e was sent: " << result;
  EXPECT_EQ(SentSince(from), (std::vector<int>{after_send}));

  const int after_cancel = Prepare();
  from = authoriser_->Requests().size();
  const std::string cancelled = Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", Field(other, 4).c_str(),
                                                  Field(other, 2).c_str(), test::kTestCnpj, "SP", ""));
  ASSERT_TRUE(cancelled.starts_with("135|")) << cancelled;
  const std::vector<test::ReceivedRequest> requests = authoriser_->Requests();
  ASSERT_EQ(requests.size(), from + 1);
  EXPECT_NE(requests.back().body.find("<tpEvento>110111</tpEvento>"), std::string::npos) << "the cancellation";
  EXPECT_EQ(requests.back().body.find("<tpEvento>110110</tpEvento>"), std::string::npos) << "alone";
  ASSERT_EQ(Prepared(), 1) << "the cancellation keeps the letter";
  from = authoriser_->Requests().size();
  EXPECT_TRUE(Text(CTe_CrtCorrecaoEnviar()).starts_with("135|"));
  EXPECT_EQ(SentSince(from), (std::vector<int>{after_cancel}));
  EXPECT_EQ(Prepared(), 0);
}

// An event that the authority registered but whose processed event cannot be stored (a file where the events' folder
// should be) answers its registration, with the saving failure in the reason, in the system's separators; the
// letters behind it wait, so that the host hears of the failure.
TEST_F(CorrectionLetters, ARegisteredEventThatCannotBeStoredAnswersItsRegistration) {
  const std::string blocker = folder_->Write("bloqueio", "não é uma pasta");
  // The folder as CTe_Init writes its own: "\" between the names.
  CTeGlobals().component->Configuracoes.Arquivos.PathEvento = blocker + "/\\CTe\\Eventos\\";
  const int first = Prepare();
  const int waiting = Prepare();
  const std::size_t from = authoriser_->Requests().size();
  const std::string result = Text(CTe_CrtCorrecaoEnviar());
  const std::vector<std::string> fields = Split('|', result);
  ASSERT_EQ(fields.size(), 6u) << result;
  EXPECT_EQ(fields[0], "135") << result;
  EXPECT_NE(fields[1].find("Evento registrado e vinculado a CT-e - O evento registrado não foi gravado: "),
            std::string::npos)
      << result;
  EXPECT_NE(fields[1].find(platform::DisplayPath(blocker)), std::string::npos) << result;
#ifndef _WIN32
  EXPECT_EQ(fields[1].find('\\'), std::string::npos) << result;
  EXPECT_EQ(fields[1].find("//"), std::string::npos) << result;
#endif
  EXPECT_EQ(fields[2].size(), 15u) << "the protocol: " << result;
  EXPECT_EQ(fields[4], key_);
  EXPECT_NE(fields[5].find("<nSeqEvento>" + std::to_string(first) + "</nSeqEvento>"), std::string::npos);
  EXPECT_EQ(SentSince(from), (std::vector<int>{first}));
  ASSERT_EQ(Prepared(), 1) << "the registered letter left the list; the next waits";
  EXPECT_EQ(CTeGlobals().component->EventoCTe().Evento.Items(0).InfEvento.nSeqEvento, waiting);

  // A cancellation likewise: the authority registered it, and a second try would be refused.
  const std::string other = SendAnother(11);
  ASSERT_TRUE(other.starts_with("100|")) << other;
  const std::string cancelled = Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", Field(other, 4).c_str(),
                                                  Field(other, 2).c_str(), test::kTestCnpj, "SP", ""));
  const std::vector<std::string> cancelling = Split('|', cancelled);
  ASSERT_EQ(cancelling.size(), 6u) << cancelled;
  EXPECT_EQ(cancelling[0], "135") << cancelled;
  EXPECT_NE(cancelling[1].find("O evento registrado não foi gravado"), std::string::npos) << cancelled;
  EXPECT_EQ(cancelling[2].size(), 15u) << cancelled;
  EXPECT_EQ(cancelling[4], Field(other, 4));
  EXPECT_NE(cancelling[5].find("<procEventoCTe"), std::string::npos) << "the host can keep it: " << cancelled;
}

// The suite's key under the state code `code`, with its check digit worked out again.
std::string KeyOfState(const std::string& key, const std::string& code) {
  std::string other = code + key.substr(2, 41);
  int digit = 0;
  GerarDigito(digit, other);
  return other + std::to_string(digit);
}

// A key that is not an access key could never be sent: it is refused at its call, naming it, prepares nothing, and
// the letters prepared before it go.
TEST_F(CorrectionLetters, AKeyThatIsNoAccessKeyIsRefusedAtItsCall) {
  const int waiting = Prepare();
  std::string wrong_digit = key_;
  wrong_digit[43] = wrong_digit[43] == '0' ? '1' : '0';
  std::string no_state = key_;
  no_state.replace(0, 2, "00");
  const struct {
    const char* why;
    std::string key;
  } cases[] = {
      {"empty", ""},
      {"no digits", "abc"},
      {"43 digits", key_.substr(0, 43)},
      {"45 digits", key_ + "0"},
      {"in groups of four", FormatarChaveAcesso(key_)},
      {"a wrong check digit", wrong_digit},
      {"no state", no_state},
  };
  const std::string now = ResultDateTime(DateTime::Now());
  for (const auto& c : cases) {
    const std::string refused = Text(CTe_CrtCorrecao(c.key.c_str(), test::kTestCnpj, now.c_str(), 90, 2));
    EXPECT_EQ(refused, "'" + c.key + "' não é uma chave de acesso de CT-e válida em xChaveCte: informe os 44 dígitos.")
        << c.why;
    EXPECT_EQ(Prepared(), 1) << c.why;
    EXPECT_NE(Text(CTe_CrtCorrecaoItem("compl", "xObs", "OUTRA", 0)), "OK") << c.why << ": nothing to correct";
  }
  // The national bodies' codes pass the key's own check, but no state's authority takes a letter of theirs.
  for (const std::string code : {"90", "91"}) {
    const std::string key = KeyOfState(key_, code);
    ASSERT_TRUE(ValidarChave(key)) << key;
    const std::string refused = Text(CTe_CrtCorrecao(key.c_str(), test::kTestCnpj, now.c_str(), 90, 2));
    EXPECT_EQ(refused, "'" + key + "' em xChaveCte não é chave de CT-e de um estado: o código " + code +
                           " não tem SEFAZ autorizadora.");
    EXPECT_EQ(Prepared(), 1) << code;
  }
  const std::size_t from = authoriser_->Requests().size();
  EXPECT_TRUE(Text(CTe_CrtCorrecaoEnviar()).starts_with("135|"));
  EXPECT_EQ(SentSince(from), (std::vector<int>{waiting}));
}

// A letter without its issuer's CNPJ, while another CT-e than its own is loaded, cannot be completed and would be
// refused at every try: it leaves the list with the component's message, and the letters behind it go.
TEST_F(CorrectionLetters, ALetterThatCannotBeCompletedHoldsNothingBack) {
  const std::string now = ResultDateTime(DateTime::Now());
  ASSERT_EQ(Text(CTe_CrtCorrecao(key_.c_str(), "", now.c_str(), ++sequence_, 2)), "OK");
  ASSERT_EQ(Text(CTe_CrtCorrecaoItem("compl", "xObs", "SEM EMITENTE", 0)), "OK");
  const int waiting = Prepare();
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  ASSERT_NO_FATAL_FAILURE(FillAuthorisable(13));
  const std::size_t from = authoriser_->Requests().size();
  const std::string refused = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_NE(refused.find("Não existe CTe com a chave [" + key_ + "] carregado"), std::string::npos) << refused;
  ASSERT_EQ(Prepared(), 1);
  EXPECT_EQ(CTeGlobals().component->EventoCTe().Evento.Items(0).InfEvento.nSeqEvento, waiting);
  EXPECT_TRUE(Text(CTe_CrtCorrecaoEnviar()).starts_with("135|"));
  EXPECT_EQ(SentSince(from), (std::vector<int>{waiting}));
}

// A letter whose key names no state with an authority (one that reached the list without CTe_CrtCorrecao's check)
// fails before anything is sent, and would at every try: it leaves the list with its message, naming its key, and
// the letters behind it go.
TEST_F(CorrectionLetters, ALetterWhoseKeyHasNoAuthorityLeavesTheListWithItsMessage) {
  const std::string key = KeyOfState(key_, "90");
  cte::TInfEvento& stray = CTeGlobals().component->EventoCTe().Evento.New().InfEvento;
  stray.chCTe = key;
  stray.CNPJ = test::kTestCnpj;
  stray.cOrgao = 90;
  stray.dhEvento = DateTime::Now();
  stray.tpEvento = teCCe;
  stray.nSeqEvento = ++sequence_;
  cte::TInfCorrecaoCollectionItem& item = stray.detEvento.infCorrecao.New();
  item.grupoAlterado = "compl";
  item.campoAlterado = "xObs";
  item.valorAlterado = "SEM AUTORIZADORA";
  const int waiting = Prepare();
  const std::size_t from = authoriser_->Requests().size();
  const std::string refused = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_EQ(refused.find('|'), std::string::npos) << "a failure's message: " << refused;
  EXPECT_NE(refused.find("A chave " + key + " do evento não é de um estado com SEFAZ autorizadora"), std::string::npos)
      << refused;
  EXPECT_EQ(authoriser_->Requests().size(), from) << "nothing was sent";
  ASSERT_EQ(Prepared(), 1) << "the letter left the list";
  EXPECT_EQ(CTeGlobals().component->EventoCTe().Evento.Items(0).InfEvento.nSeqEvento, waiting);
  EXPECT_TRUE(Text(CTe_CrtCorrecaoEnviar()).starts_with("135|"));
  EXPECT_EQ(SentSince(from), (std::vector<int>{waiting}));
  EXPECT_EQ(Prepared(), 0);
}

// A reply that answers another CT-e, or another event of this one, says nothing of the letter sent: the call says so,
// and the letter stays first in the list, the letters behind it waiting; sent again, it is answered for itself.
TEST_F(CorrectionLetters, AnAnswerForAnotherEventLeavesTheLetterPrepared) {
  std::string other = key_;
  other[40] = other[40] == '9' ? '8' : '9';
  const struct {
    const char* why;
    test::Step step;
  } cases[] = {
      {"another CT-e's registration", {.options = {{"chCTe", other}}}},
      {"a registration that names no CT-e", {.options = {{"chCTe", ""}}}},
      {"the registration of another event type", {.options = {{"tpEvento", "110111"}}}},
      {"the registration of another sequence", {.options = {{"nSeqEvento", "99"}}}},
      // A type that the library does not know is still another type than the one sent; only an answer without
      // tpEvento names none.
      {"the registration of a type that no layout has", {.options = {{"tpEvento", "999999"}}}},
      {"the registration of a type of the MDF-e only", {.options = {{"tpEvento", "110112"}}}},
      {"a registration whose type is blank", {.options = {{"tpEvento", " "}}}},
      {"another CT-e's refusal", {.cStat = 217, .xMotivo = "Rejeição: CT-e não consta", .options = {{"chCTe", other}}}},
  };
  for (const auto& c : cases) {
    CTeGlobals().component->EventoCTe().Evento.Clear();
    const int letter = Prepare();
    const int behind = Prepare();
    authoriser_->Then(c.step);
    const std::size_t from = authoriser_->Requests().size();
    const std::string result = Text(CTe_CrtCorrecaoEnviar());
    EXPECT_EQ(result.find('|'), std::string::npos) << c.why << ": a failure, not a result: " << result;
    EXPECT_NE(result.find("não é a do evento enviado"), std::string::npos) << c.why << ": " << result;
    EXPECT_NE(result.find("sequência " + std::to_string(letter) + ", do CT-e " + key_), std::string::npos)
        << c.why << ": names the letter sent: " << result;
    EXPECT_EQ(SentSince(from), (std::vector<int>{letter})) << c.why;
    ASSERT_EQ(Prepared(), 2) << c.why << ": the letter is not given up";
    EXPECT_EQ(CTeGlobals().component->EventoCTe().Evento.Items(0).InfEvento.nSeqEvento, letter) << c.why;
    const std::size_t again = authoriser_->Requests().size();
    // Registered by the first send unless refused, the letter is now answered as a duplicate, or registered.
    const std::string answered = Text(CTe_CrtCorrecaoEnviar());
    EXPECT_TRUE(answered.starts_with(c.step.cStat != 0 ? "135|" : "631|")) << c.why << ": " << answered;
    // The letter behind follows a registration only.
    const std::vector<int> expected = c.step.cStat != 0 ? std::vector<int>{letter, behind} : std::vector<int>{letter};
    EXPECT_EQ(SentSince(again), expected) << c.why;
  }
}

// A cancellation answered for another CT-e fails, saying so, in the message box as well (recorded here: a modal one
// would wait for a user).
TEST_F(CorrectionLetters, ACancellationAnsweredForAnotherCTeFails) {
  const std::string other = SendAnother(12);
  ASSERT_TRUE(other.starts_with("100|")) << other;
  static std::string shown;
  const MessageBoxShower saved = ShowMessageBox();
  ShowMessageBox() = [](std::string_view text) { shown = text; };
  authoriser_->Then({.options = {{"chCTe", key_}}});
  const std::string cancelled = Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", Field(other, 4).c_str(),
                                                  Field(other, 2).c_str(), test::kTestCnpj, "SP", ""));
  ShowMessageBox() = saved;
  EXPECT_EQ(shown, "Ocorre esse erro no componente " + cancelled);
  EXPECT_EQ(cancelled.find('|'), std::string::npos) << "a failure, not a result: " << cancelled;
  EXPECT_NE(cancelled.find("evento 110111, sequência 1, do CT-e " + Field(other, 4)), std::string::npos) << cancelled;
  EXPECT_NE(cancelled.find("135 - Evento registrado e vinculado a CT-e, do CT-e " + key_), std::string::npos)
      << cancelled;
}

// A cancellation registered, as the answer says, as an event of another type (one that no layout has, one of the
// MDF-e's only, or a blank one) is no answer of the cancellation: the call fails, saying what was answered, and no
// processed event is stored for it.
TEST_F(CorrectionLetters, ACancellationAnsweredAsAnotherTypeFails) {
  const struct {
    const char* why;
    const char* type;
    const char* answered;
  } cases[] = {
      {"a type that no layout has", "999999", ", evento 999999, sequência 1"},
      {"the MDF-e's closing", "110112", ", evento 110112, sequência 1"},
      {"a blank type", " ", ", evento sem código, sequência 1"},
  };
  // The failure goes to the message box as well: a modal one would wait for a user.
  const MessageBoxShower saved = ShowMessageBox();
  ShowMessageBox() = [](std::string_view) {};
  int nCT = 14;
  for (const auto& c : cases) {
    const std::string other = SendAnother(nCT++);
    ASSERT_TRUE(other.starts_with("100|")) << c.why << ": " << other;
    authoriser_->Then({.options = {{"tpEvento", c.type}}});
    const std::string cancelled = Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", Field(other, 4).c_str(),
                                                    Field(other, 2).c_str(), test::kTestCnpj, "SP", ""));
    EXPECT_EQ(cancelled.find('|'), std::string::npos) << c.why << ": a failure, not a result: " << cancelled;
    EXPECT_NE(cancelled.find("evento 110111, sequência 1, do CT-e " + Field(other, 4)), std::string::npos)
        << c.why << ": " << cancelled;
    EXPECT_NE(cancelled.find(c.answered), std::string::npos) << c.why << ": " << cancelled;
    EXPECT_EQ(FilesEndingWith(folder_->Path(), "110111" + Field(other, 4) + "001-procEventoCTe.xml").size(), 0u)
        << c.why;
  }
  ShowMessageBox() = saved;
}

// A letter that the schema refuses would be refused again: it leaves the list with its message, and nothing is sent;
// the letters behind it wait. (A failure of the connection keeps the letter: see above.)
TEST_F(CorrectionLetters, ALetterThatTheSchemaRefusesLeavesTheListWithItsMessage) {
  if (test::NationalSchemas().empty()) GTEST_SKIP() << "the stand-in schemas do not look inside an event";
  const std::string now = ResultDateTime(DateTime::Now());
  ASSERT_EQ(Text(CTe_CrtCorrecao(key_.c_str(), test::kTestCnpj, now.c_str(), ++sequence_, 2)), "OK");
  // The schema takes at most 20 characters for the group.
  ASSERT_EQ(Text(CTe_CrtCorrecaoItem("grupoComMaisDeVinteCaracteres", "xObs", "OUTRA OBSERVACAO", 0)), "OK");
  const int waiting = Prepare();
  const std::size_t from = authoriser_->Requests().size();
  const std::string refused = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_NE(refused.find("Falha na validação dos dados do Evento"), std::string::npos) << refused;
  EXPECT_EQ(refused.find('|'), std::string::npos) << "a failure's message: " << refused;
  EXPECT_EQ(authoriser_->Requests().size(), from) << "nothing was sent";
  ASSERT_EQ(Prepared(), 1);
  EXPECT_EQ(CTeGlobals().component->EventoCTe().Evento.Items(0).InfEvento.nSeqEvento, waiting);
  EXPECT_TRUE(Text(CTe_CrtCorrecaoEnviar()).starts_with("135|"));
  EXPECT_EQ(Prepared(), 0);
}

}  // namespace
}  // namespace tarvo::exports
