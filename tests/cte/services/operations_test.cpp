// The component's operations up to the point where a web service is called: limits, refusals and the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cte/services/calls/calls.h"
#include "cte/services/cte_component.h"
#include "cte/services/web_services.h"

namespace tarvo::cte::test {
namespace {

// Collects what the component logs and answers whether the error counts as handled. With handle
// false the operation goes on to throw; with true it returns false instead.
struct Log {
  explicit Log(TZarqCTe& c, bool handle) {
    // The handler keeps a pointer to this object, so a Log must stay where it is for as long as
    // the component may still report something.
    c.OnGerarLog = [this, handle](std::string_view line, bool& tratado) {
      lines.emplace_back(line);
      tratado = handle;
    };
  }
  std::vector<std::string> lines;
};

TEST(ZarqCTeOperations, LimitsAreReportedWithTheirDoubledPrefix) {
  TestComponent t;
  TZarqCTe& c = t.component;
  Log log(c, false);
  try {
    c.Enviar("1");
    ADD_FAILURE() << "an empty batch was sent";
  } catch (const EZarqDFeException& e) {
    EXPECT_EQ(std::string(e.what()), "ERRO: Nenhum CT-e adicionado ao Lote");
  }
  ASSERT_FALSE(log.lines.empty());
  // The message already starts with "ERRO: " and the log puts its own prefix in front, hence the
  // doubled one.
  EXPECT_EQ(log.lines.back(), "ERRO: ERRO: Nenhum CT-e adicionado ao Lote");

  t.AddDocument(kRodo400);
  t.AddDocument(kRodo400);
  try {
    // With the last argument true the send is synchronous and takes a single CT-e, so two are
    // already too many; with false, further down, the limit is 50.
    c.Enviar("1", false, true);
    ADD_FAILURE();
  } catch (const EZarqDFeException& e) {
    EXPECT_EQ(std::string(e.what()),
              "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2");
  }
  // Two documents are loaded already, so the loop adds 49 and reaches 51, one over the limit. They
  // can stay empty because the count is checked before their content.
  for (int i = 2; i < 51; ++i) c.Conhecimentos().Add();
  try {
    c.Enviar("1", false, false);
    ADD_FAILURE();
  } catch (const EZarqDFeException& e) {
    EXPECT_EQ(std::string(e.what()),
              "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: 51");
  }
  EXPECT_TRUE(t.folder.Files().empty()) << "nothing was signed";
}

TEST(ZarqCTeOperations, AHandledErrorEndsTheOperationWithFalse) {
  TestComponent t;
  TZarqCTe& c = t.component;
  Log log(c, true);
  EXPECT_FALSE(c.Enviar("1"));
  EXPECT_FALSE(c.DistribuicaoDFePorChaveCTe(35, "11222333000181", "x"));
  EXPECT_FALSE(c.DistribuicaoDFe(35, "11222333000181", "0", "", "35261283746501000149550010000123451102938479"));
  // Set just before the voiding, since it is the version that makes that call refuse.
  c.Configuracoes.Geral.VersaoDF = ve400;
  EXPECT_FALSE(c.Inutilizar("11222333000181", "justificativa de teste", 26, 1, 1, 2));
  const std::vector<std::string> expected{
      "ERRO: ERRO: Nenhum CT-e adicionado ao Lote",
      "ERRO: Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.",
      "ERRO: Aguardando a SEFAZ implementar consulta pela chave, já existente para a NF-e.",
      "ERRO: A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado.",
  };
  // Comparing the whole list also shows that each refusal is logged once, in the order of the
  // calls.
  EXPECT_EQ(log.lines, expected);
}

TEST(ZarqCTeOperations, VoidingChecksTheCnpjBeforeSending) {
  TestComponent t;
  TZarqCTe& c = t.component;
  // In version 4.00 the voiding is refused for its version, as the test above shows, and the
  // number would not be what stops it.
  c.Configuracoes.Geral.VersaoDF = ve300;
  int sent = 0;
  c.OnTransmit = [&](std::string_view, std::string_view, std::string_view, std::string_view, std::string&, int&, int&) {
    ++sent;
  };
  try {
    // The check digits 00 do not fit this number, whose valid form ends in 81. The message shows
    // it with the punctuation removed.
    c.Inutilizar("11.222.333/0001-00", "justificativa de teste", 26, 1, 1, 2);
    ADD_FAILURE();
  } catch (const EZarqCTeException& e) {
    EXPECT_EQ(std::string(e.what()), "CNPJ: 11222333000100, inválido.");
  }
  // The refusal has to come before the transport: an invalid number never reaches the service.
  EXPECT_EQ(sent, 0);
}

// The minimum is 15 characters after trimming, not bytes: "Numeração erro" takes 16 bytes in
// UTF-8, because ç and ã need two each, but has 14 characters and is refused.
TEST(ZarqCTeOperations, AVoidingJustificationIsTrimmedAndCountedInCharacters) {
  const std::string kVazia =
      "ERRO: Informar uma Justificativa para Inutilização de numeração do Conhecimento Eletronico";
  const std::string kCurta =
      "ERRO: A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no minimo 15 "
      "caracteres";
  const struct {
    const char* given;
    const char* kept;
    std::string reported;  // empty: accepted
    const char* why;
  } cases[] = {
      {"   ", "", kVazia, "only blanks"},
      {"  quatorze letr  ", "quatorze letr", kCurta, "13 characters once trimmed"},
      {"Numeração erro", "Numeração erro", kCurta, "14 characters in 16 bytes"},
      {"Numeração erros", "Numeração erros", "", "15 characters"},
  };
  for (const auto& row : cases) {
    TestComponent t;
    Log log(t.component, true);
    TCTeInutilizacao& inutilizacao = t.component.WebServices().Inutilizacao();
    inutilizacao.SetJustificativa(row.given);
    // The setter keeps the trimmed text even when it reports it as too short, so the value is
    // checked in every row.
    EXPECT_EQ(inutilizacao.Justificativa(), row.kept) << row.why;
    EXPECT_EQ(log.lines, row.reported.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.reported})
        << row.why;
  }
}

TEST(ZarqCTeOperations, MailingWithoutAMailComponent) {
  TestComponent t;
  TZarqCTe& c = t.component;
  std::vector<TStatusZarqCTe> states;
  // Records each change of state, to show that a failing mail still leaves the component idle.
  c.OnStatusChange = [&](TZarqDFe&) { states.push_back(c.Status()); };
  EXPECT_ANY_THROW(c.EnviarEmail("a@b.c", "assunto"));
  EXPECT_EQ(states, (std::vector<TStatusZarqCTe>{stCTeEmail, stCTeIdle})) << "idle again after a failure";

  Conhecimento& item = t.AddDocument(kRodo400);
  try {
    item.EnviarEmail("a@b.c", "assunto");
    ADD_FAILURE();
  } catch (const EZarqCTeException& e) {
    EXPECT_EQ(std::string(e.what()), "Componente ZarqMail não associado");
  }
  EXPECT_THROW(item.Imprimir(), EZarqCTeException);
}

}  // namespace
}  // namespace tarvo::cte::test
