/*
 * Drives the integrator component through its exchange of files: a command is written to the input
 * folder, and the reply is awaited in the output folder and matched by session number. Most of the
 * exchange tests use a fresh Folders, configure the component on it, and then either let a StandIn
 * answer in a chosen mode or use a FakeClock to run into the time-out. Calls go through Enviar,
 * which builds the envelope from NomeMetodo and Parametros, or straight to EnviaComando with ready
 * XML. The log callback serves both as a record of the steps and as a place to disturb the folders
 * between two of them.
 */
#include "framework/integrator/integrator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "framework/integrator/standin.h"
#include "platform/file_system.h"
#include "support/tools.h"

namespace tarvo {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Returns whole lines in log order, so callers can count them or pick one by index. The prefixes
// include the colon, which keeps "Apagando arquivo: " apart from "Apagando arquivo não processado:
// ".
std::vector<std::string> LogLinesStartingWith(const std::vector<std::string>& log, std::string_view prefix) {
  std::vector<std::string> out;
  for (const std::string& line : log) {
    if (line.starts_with(prefix)) out.push_back(line);
  }
  return out;
}

TEST(IntegratorEnvelope, CommandDocumentAndWhatItEscapes) {
  TGerador gerador;
  TMetodo metodo(gerador);
  // Method and parameters write into the same generator, so the calls must follow the document's
  // order: GerarMetodo leaves its elements open, the parameters go inside, and FinalizarMetodo
  // closes them.
  metodo.GerarMetodo(15, "Comp\"onente", "Metodo");
  TParametro parametro(gerador);
  // The last argument, false, switches escaping off, so the CDATA section goes out as given. The
  // next parameter leaves it at its default, and its "</Valor>" is escaped and cannot close the
  // element early.
  parametro.GerarParametro("dados", "<![CDATA[<a>1</a>]]>", tcStr, false);
  parametro.GerarParametro("texto", "a</Valor><x>", tcStr);
  metodo.FinalizarMetodo();
  EXPECT_EQ(gerador.ArquivoFormatoXML,
            "<Integrador><Identificador><Valor>15</Valor></Identificador>"
            "<Componente Nome=\"Comp&quot;onente\"><Metodo Nome=\"Metodo\"><Parametros>"
            "<Parametro><Nome>dados</Nome><Valor><![CDATA[<a>1</a>]]></Valor></Parametro>"
            "<Parametro><Nome>texto</Nome><Valor>a&lt;/Valor&gt;&lt;x&gt;</Valor></Parametro>"
            "</Parametros></Metodo></Componente></Integrador>");
  EXPECT_TRUE(gerador.ListaDeAlertas.empty());

  TIntegradorResposta resposta;
  // The reply writes "valor" and "CODIGO" in another case than the command does, and both are
  // still found. The two values do not mix either: 42 belongs to the identifier, "Processado" to
  // the response.
  resposta.LerResposta(
      "<Integrador><Identificador><valor>42</valor></Identificador>"
      "<IntegradorResposta><CODIGO>AP</CODIGO><Valor>Processado</Valor></IntegradorResposta></Integrador>");
  EXPECT_EQ(resposta.Identificador, 42);
  EXPECT_EQ(resposta.Codigo, "AP");
  EXPECT_EQ(resposta.Valor, "Processado");
}

TEST(IntegratorExchange, ReplyOfItsOwnSessionAmongOthers) {
  struct Case {
    const char* mode;
    const char* reason;
  };
  for (const Case& c : {Case{"echo", "a plain reply"}, Case{"foreign", "someone else's reply comes first"},
                        Case{"half", "the reply is written in two goes"}}) {
    SCOPED_TRACE(c.reason);
    Folders folders;
    // Declared after the folders, so it is destroyed before them, and started before Enviar, which
    // waits for the reply.
    StandIn standin(folders, c.mode);
    TZarqIntegrador integrador;
    folders.Configure(integrador);
    std::vector<std::string> log;
    integrador.OnGravarLog = [&](const std::string& line, bool&) { log.push_back(line); };
    integrador.NomeComponente = "Teste";
    integrador.NomeMetodo = "Eco";
    // Four forms of a value: plain, with characters to escape, wholly one CDATA section, and a
    // CDATA section with markup after it. Only the third passes as raw XML; the fourth is treated
    // as ordinary text, so its "<injetado/>" comes back as characters and never becomes an
    // element.
    integrador.Parametros = {"a=um", "b=<x> & \"y\"", "c=<![CDATA[<cru/>]]>", "d=<![CDATA[x]]><injetado/>"};
    // With true the session number is the first field of the answer; the calls with false below
    // get the values alone.
    const std::string answer = integrador.Enviar(true);

    const std::string session = std::to_string(integrador.NumeroSessao);
    EXPECT_EQ(answer, session + "|um|<x> & \"y\"|<cru/>|<![CDATA[x]]><injetado/>");
    // Respostas holds the same answer split at each "|", with the session number as its first
    // item.
    EXPECT_THAT(integrador.Respostas, ElementsAre(session, "um", "<x> & \"y\"", "<cru/>", "<![CDATA[x]]><injetado/>"));
    EXPECT_EQ(integrador.ComandoIntegrador.IntegradorResposta.Codigo, "AP");
    EXPECT_FALSE(integrador.ErroTimeout());
    const std::vector<std::string> files = folders.Files();
    EXPECT_THAT(files, Not(::testing::Contains("out/resposta-" + session + ".xml"))) << "the reply is taken";
    if (std::string_view(c.mode) == "foreign") {
      // The file of the next session number must still be there: a reply is taken by its
      // identifier, not because it came first.
      EXPECT_THAT(files, ::testing::Contains("out/outro-" + std::to_string(integrador.NumeroSessao + 1) + ".xml"))
          << "another session's reply is left alone";
    }
    // A single command in every mode, so neither a foreign reply nor a half-written one makes the
    // component issue it again.
    ASSERT_EQ(LogLinesStartingWith(log, "Criando arquivo: ").size(), 1u);
    EXPECT_THAT(LogLinesStartingWith(log, "Sessão: " + session + ", Resposta: "),
                ElementsAre("Sessão: " + session + ", Resposta: " + answer));
  }
}

TEST(IntegratorExchange, ErrorsOfTheReply) {
  Folders folders;
  StandIn standin(folders, "error");
  TZarqIntegrador integrador;
  folders.Configure(integrador);
  integrador.NomeMetodo = "Falha";
  try {
    integrador.Enviar(false);
    FAIL();
  } catch (const EIntegradorException& error) {
    // The exception carries the reply's whole Erro element as XML, not just the text of Mensagem.
    EXPECT_STREQ(error.what(), "<Erro><Codigo>1</Codigo><Mensagem>Falha no processamento</Mensagem></Erro>");
  }

  // Without a method name Enviar refuses the call with its own message, although a StandIn is
  // there to answer.
  TZarqIntegrador sem_metodo;
  folders.Configure(sem_metodo);
  try {
    sem_metodo.Enviar(false);
    FAIL();
  } catch (const EIntegradorException& error) {
    EXPECT_STREQ(error.what(), "NomeMetodo não definido");
  }

  TZarqIntegrador sem_pasta;
  folders.Configure(sem_pasta);
  sem_pasta.SetPastaInput(folders.File("nao-existe"));
  try {
    // The command is first written under a .tmp name, made of the method in lower case and the
    // number: "Metodo" and 3 give metodo-3.tmp. Called directly, EnviaComando throws
    // EComandoIntegradorException, not the type that Enviar throws above.
    sem_pasta.ComandoIntegrador.EnviaComando(3, "Metodo", "<Integrador/>");
    FAIL();
  } catch (const EComandoIntegradorException& error) {
    EXPECT_EQ(error.what(), "Erro ao criar o arquivo: " + sem_pasta.PastaInput() + "metodo-3.tmp");
  }
}

TEST(IntegratorExchange, AnswerForms) {
  Folders folders;
  StandIn standin(folders, "ee");
  TZarqIntegrador integrador;
  folders.Configure(integrador);
  integrador.NomeMetodo = "Eco";
  // After the C++ escapes the value is a backslash, a quote and then x|y.
  integrador.Parametros = {"a=\\\"x|y"};
  const std::string answer = integrador.Enviar(false);
  EXPECT_EQ(answer, integrador.UltimaResposta()) << "status EE: the whole reply is the answer";
  EXPECT_THAT(answer, HasSubstr("<Codigo>EE</Codigo>"));

  Folders echo_folders;
  StandIn echo(echo_folders, "echo");
  // The same component moves to a second pair of folders, so the StandIn in mode "ee", still alive
  // on the first, cannot answer this call.
  echo_folders.Configure(integrador);
  EXPECT_EQ(integrador.Enviar(false), "x|y") << "a leading backslash and quote are dropped";
  // The split looks only at "|", so a single parameter that contains one yields two items.
  EXPECT_THAT(integrador.Respostas, ElementsAre("x", "y"));
}

TEST(IntegratorExchange, TimeOutRenewsTheUntakenCommandAndCleansUp) {
  struct Case {
    const char* reason;
    int timeout;
    int per_command;
    int expected_seconds;
  };
  const Case cases[] = {
      {"a short time-out still waits 25 s", 10, 0, 25},
      {"a longer one is kept", 60, 0, 60},
      {"the command's own wins", 10, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Folders folders;
    // No StandIn is started, so the command is never taken, and the waiting is measured on this
    // clock.
    FakeClock clock;
    TZarqIntegrador integrador;
    folders.Configure(integrador);
    integrador.SetTimeout(c.timeout);
    std::vector<std::string> log;
    integrador.OnGravarLog = [&](const std::string& line, bool&) { log.push_back(line); };
    try {
      // A per-command time-out of 0 means the component's own setting applies; 40 takes precedence
      // over the 10 set above.
      integrador.ComandoIntegrador.EnviaComando(77, "Metodo", "<Integrador/>", c.per_command);
      FAIL();
    } catch (const EComandoIntegradorException& error) {
      EXPECT_STREQ(error.what(), "Sem Resposta do Integrador");
    }
    EXPECT_TRUE(integrador.ErroTimeout());
    EXPECT_GE(clock.ElapsedMs(), c.expected_seconds * 1000);
    // The upper bound allows less than one second beyond the expected time, so a wait that merely
    // lasts long enough does not pass.
    EXPECT_LT(clock.ElapsedMs(), c.expected_seconds * 1000 + 1000);
    // One command, then one more for every five seconds in which it was not taken.
    const std::size_t renewals = LogLinesStartingWith(log, "Apagando arquivo não processado: ").size();
    // The five-second mark that falls on the time-out itself brings no renewal, hence the one
    // subtracted: 25 s gives 5 - 1 = 4 renewals, 40 s gives 7 and 60 s gives 11.
    EXPECT_EQ(renewals, static_cast<std::size_t>(c.expected_seconds / 5 - (c.expected_seconds % 5 == 0)));
    EXPECT_EQ(LogLinesStartingWith(log, "Criando arquivo: ").size(), renewals + 1);
    // Index 1 is the first renewed command. It exists in every case, as the shortest wait already
    // has four renewals.
    EXPECT_THAT(LogLinesStartingWith(log, "Criando arquivo: ")[1], HasSubstr("metodo-77-")) << "base + HHNNSS";
    // The last command is removed at the time-out under a different log text, so it is not counted
    // among the renewals.
    EXPECT_EQ(LogLinesStartingWith(log, "Apagando arquivo: ").size(), 1u);
    EXPECT_EQ(folders.Files(), std::vector<std::string>{}) << "no command is left behind";
  }
}

TEST(IntegratorExchange, CommandIsReissuedOnlyAfterItsFileIsGone) {
  Folders folders;
  FakeClock clock;
  TZarqIntegrador integrador;
  folders.Configure(integrador);
  std::vector<std::string> log;
  // The integrator holds the command when it is about to be renewed: here it cannot be deleted.
  integrador.OnGravarLog = [&](const std::string& line, bool&) {
    log.push_back(line);
    const std::string prefix = "Apagando arquivo não processado: ";
    if (line.starts_with(prefix) && !std::filesystem::is_directory(line.substr(prefix.size()))) {
      const std::string file = line.substr(prefix.size());
      std::filesystem::remove(file);
      std::filesystem::create_directories(file + "/busy");
    }
  };
  EXPECT_THROW(integrador.ComandoIntegrador.EnviaComando(5, "Pagar", "<Integrador/>"), EComandoIntegradorException);
  EXPECT_EQ(LogLinesStartingWith(log, "Criando arquivo: ").size(), 1u) << "no second command while one may be taken";
}

TEST(IntegratorExchange, OneFolderForBothWaysNeverTakesTheCommandAsItsReply) {
  {
    // The integrator answers in the folder it reads: the answer is its reply, not the command that waited there.
    Folders folders;
    StandIn standin(folders, "echo", true);
    TZarqIntegrador integrador;
    folders.Configure(integrador);
    integrador.SetPastaOutput(folders.In());
    integrador.NomeMetodo = "Eco";
    integrador.Parametros = {"a=um", "b=dois"};
    // The two values coming back show that the reply was read; the command in the same folder
    // holds them only inside its parameters.
    EXPECT_EQ(integrador.Enviar(false), "um|dois");
    EXPECT_EQ(integrador.ComandoIntegrador.IntegradorResposta.Codigo, "AP");
  }
  {
    // No integrator at all: no reply, however long the command waits beside the folder's other files.
    Folders folders;
    FakeClock clock;
    TZarqIntegrador integrador;
    folders.Configure(integrador);
    // The added slash spells the output folder differently from folders.In(), though it is the
    // same folder.
    integrador.SetPastaOutput(folders.In() + "/");
    try {
      // The command carries the identifier 8 in the very place where a reply would, so matching
      // the session number alone would accept it.
      integrador.ComandoIntegrador.EnviaComando(
          8, "Pagar", "<Integrador><Identificador><Valor>8</Valor></Identificador></Integrador>");
      FAIL() << "the command was taken as its reply";
    } catch (const EComandoIntegradorException& error) {
      EXPECT_STREQ(error.what(), "Sem Resposta do Integrador");
    }
    EXPECT_TRUE(integrador.ErroTimeout());
    EXPECT_EQ(folders.Files(), std::vector<std::string>{});
  }
}

TEST(IntegratorExchange, ACommandThatCannotBeIssuedLeavesNothingBehind) {
  {
    // The command's name is taken by a folder: the temporary file goes as well.
    Folders folders;
    TZarqIntegrador integrador;
    folders.Configure(integrador);
    // The final name is the method in lower case, the number and .xml. The folder has a child, so
    // the rename cannot simply replace it.
    std::filesystem::create_directories(folders.File("in/pagar-9.xml/ocupado"));
    try {
      integrador.ComandoIntegrador.EnviaComando(9, "Pagar", "<Integrador/>");
      FAIL();
    } catch (const EComandoIntegradorException& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith("Erro ao renomear o arquivo: "));
    }
    // Files() reports no folders, so the blocking one, still in place, does not show up here.
    EXPECT_EQ(folders.Files(), std::vector<std::string>{}) << "no .tmp is left";
  }
  {
    // A backup folder below an ordinary file can never be made: the command is not issued.
    Folders folders;
    FakeClock clock;
    TZarqIntegrador integrador;
    folders.Configure(integrador);
    const std::string blocker = folders.File("arquivo");
    test::WriteBytes(blocker, "x");
    integrador.SetPastaBackup(blocker + "/backup");
    std::vector<std::string> log;
    integrador.OnGravarLog = [&](const std::string& line, bool&) { log.push_back(line); };
    try {
      integrador.ComandoIntegrador.EnviaComando(9, "Pagar", "<Integrador/>");
      FAIL();
    } catch (const EComandoIntegradorException& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith("Erro ao gravar a cópia de segurança na pasta: " +
                                                      platform::DisplayPath(blocker + "/backup/")));
    }
    // The failure comes before any waiting starts, so it must not be reported as a time-out.
    EXPECT_FALSE(integrador.ErroTimeout());
    EXPECT_EQ(folders.Files(), std::vector<std::string>{"arquivo"}) << "no .tmp nor command in the input folder";
    // The backup copy is made before the rename that gives the command its final name; when the
    // copy fails, the integrator never sees a command.
    EXPECT_TRUE(LogLinesStartingWith(log, "Renomeando arquivo: ").empty());
  }
  {
    // The copy of the reply fails once the reply is taken: the answer still reaches the caller.
    Folders folders;
    StandIn standin(folders, "echo");
    TZarqIntegrador integrador;
    folders.Configure(integrador);
    const std::string backup = folders.File("backup");
    integrador.SetPastaBackup(backup);
    std::vector<std::string> log;
    // By the time the rename is logged, the command's own copy has been made. Replacing the backup
    // folder with an ordinary file at this point makes only the later copy of the reply fail.
    integrador.OnGravarLog = [&](const std::string& line, bool&) {
      log.push_back(line);
      if (line.starts_with("Renomeando arquivo: ")) {
        std::filesystem::remove_all(backup);
        test::WriteBytes(backup, "x");
      }
    };
    integrador.NomeMetodo = "Eco";
    integrador.Parametros = {"a=um"};
    EXPECT_EQ(integrador.Enviar(false), "um");
    // Once the command is out, a failed copy is only logged. Throwing here would lose an answer to
    // work the integrator has already done.
    EXPECT_THAT(log, ::testing::Contains(
                         HasSubstr("Erro ao gravar a cópia de segurança na pasta: " + platform::DisplayPath(backup))));
  }
}

TEST(IntegratorComponent, SessionNumbersAndMethodNames) {
  TZarqIntegrador integrador;
  // The random source is fixed at 1000122, which the component brings down to 123, so the drawn
  // number is known in the checks below.
  platform::ScopedSystemServices random({.random = [] { return 999999u + 123u; }});
  EXPECT_EQ(integrador.GerarNumeroSessao(), 123);
  // The callback gets the drawn number by reference and may replace it.
  integrador.OnGetNumeroSessao = [](int& n) { n = 0; };
  EXPECT_EQ(integrador.GerarNumeroSessao(), 123) << "a number below 1 keeps the drawn one";
  integrador.OnGetNumeroSessao = [](int& n) { n = 4242; };
  EXPECT_EQ(integrador.GerarNumeroSessao(), 4242);

  // With true the name gets an H in front. The second call starts from its own argument, so no H
  // is left over.
  integrador.SetNomeMetodo("X", true);
  EXPECT_EQ(integrador.NomeMetodo, "HX");
  integrador.SetNomeMetodo("X", false);
  EXPECT_EQ(integrador.NomeMetodo, "X");
  integrador.SetParametro("cUF", "35");
  // Parameter names are compared without regard to case. The later call replaces the entry,
  // spelling and value alike, instead of adding a second one.
  integrador.SetParametro("CUF", "41");
  EXPECT_THAT(integrador.Parametros, ElementsAre("CUF=41"));

  // Surrounding blanks are trimmed and the platform's path delimiter is appended, so file names
  // can be joined on directly.
  integrador.SetPastaInput("  /tmp/entrada ");
  EXPECT_EQ(integrador.PastaInput(), "/tmp/entrada" + std::string(1, platform::kPathDelimiter));
}

// A command and its reply are logged with their line breaks escaped: a line that a reply carries cannot pass for a
// line of the log's own.
TEST(IntegratorComponent, ALoggedTextCannotStartALineOfTheLog) {
  Folders folders;
  StandIn standin(folders, "lines");
  TZarqIntegrador integrador;
  folders.Configure(integrador);
  integrador.ArqLOG = folders.File("integrador.log");
  // The forged line has the exact form of a log stamp, so it would match the pattern below if it
  // ever stood on a line of its own.
  const std::string forged = "01/01/26 00:00:00:000 - RespostaIntegrador: forjada";
  integrador.NomeMetodo = "Teste";
  integrador.Parametros = {"a=1"};
  EXPECT_THAT(integrador.Enviar(false), HasSubstr(forged)) << "the answer itself is the reply's";

  const std::string log = test::ReadBytes(integrador.ArqLOG);
  const std::regex stamp(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d:\d\d\d - .*)");
  int lines = 0;
  // Splits at line feeds and drops a trailing carriage return, so both kinds of line ending work;
  // the empty rest after the last break is skipped.
  for (std::istringstream in(log); !in.eof();) {
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    ++lines;
    EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    // The pattern alone would accept the forged line, so its text is also ruled out as the start
    // of any line.
    EXPECT_FALSE(line.starts_with(forged)) << line;
  }
  // Guards the loop: with an empty log the checks inside it would never run.
  EXPECT_GT(lines, 2);
  // The backslashes are doubled, so the log must contain the characters \r\n spelled out, not a
  // real line break.
  EXPECT_THAT(log, HasSubstr("um\\r\\n" + forged)) << "the reply, on its own record";
}

TEST(IntegratorComponent, MethodNameStaysInTheInputFolder) {
  Folders folders;
  StandIn standin(folders, "echo");
  TZarqIntegrador integrador;
  folders.Configure(integrador);
  // Both kinds of slash become underscores and the name is put in lower case, giving
  // "_sub_dir_fora". Left as they are, the slashes would point the command file at another folder.
  integrador.NomeMetodo = "/sub/dir\\Fora";
  integrador.Parametros = {"x=1"};
  EXPECT_EQ(integrador.Enviar(false), "1");
  const std::vector<std::string> files = folders.Files();
  // ASSERT stops the test here if the list is empty, before files[0] is read.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_THAT(files[0], AllOf(::testing::StartsWith("taken/1-_sub_dir_fora-"), ::testing::EndsWith(".xml")));
}

}  // namespace
}  // namespace tarvo
