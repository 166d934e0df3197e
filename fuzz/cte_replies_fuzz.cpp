// The CT-e component's calls, each handed the input as the authoriser's reply: status, lot reception, both receipt
// calls, situation query, event, voiding, registry and distribution. Each call runs as the component runs it, only
// the exchange itself is replaced: the input arrives as the SOAP reply, nothing is signed and nothing leaves the
// process. For the calls that read the container it holds a processed road CT-e, so that replies naming its key
// reach the merging of protocols and events into it.
//
// The first byte chooses: its value modulo the number of calls picks the call; bit 7 saves requests, replies and
// documents into a private folder, emptied after the call, so that the names a reply gives to files are built too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cte/services/calls/calls.h"
#include "cte/services/component.h"
#include "cte/services/events/events.h"
#include "fuzz_input.h"
#include "platform/clock.h"

namespace {

using namespace tarvo;
using namespace tarvo::cte;

// A call whose exchange gives back the input and whose signing leaves the text as it is.
template <typename Call>
class Replying : public Call {
 public:
  using Call::Call;
  std::string reply;

 protected:
  void EnviarDados() override {
    this->RetWS.clear();
    this->RetornoWS = reply;
  }
  void AssinarXML(std::string_view xml, std::string_view, std::string_view, std::string_view, std::string_view,
                  std::string_view, std::string_view) override {
    this->DadosMsg = std::string(xml);
  }
};

// The event is the one that would have been signed and sent: its text stands in for the request, since the real
// one passes the schema check, which needs the national schemas.
class ReplyingEvent : public Replying<TCTeEnvEvento> {
 public:
  using Replying<TCTeEnvEvento>::Replying;
  std::string request;

 protected:
  void DefinirDadosMsg() override { DadosMsg = request; }
};

constexpr char kKey[] = "35261252601815000120570010000043211102938474";
constexpr char kCnpj[] = "52601815000120";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Harness {
  Harness() {
    folder = std::filesystem::temp_directory_path() / ("cte_replies_fuzz." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    TConfiguracoesCTe& cfg = component.Configuracoes;
    cfg.Geral.SetModeloDF(moCTe);
    cfg.Geral.VersaoDF = ve400;
    cfg.Geral.SetSSLCryptLib(cryOpenSSL);
    cfg.Geral.SetSSLXmlSignLib(xsLibXml2);
    cfg.Arquivos.SetIniServicos((folder / "none.ini").string());
    cfg.Arquivos.SetPathSchemas(TARVO_SOURCE_DIR "/tests/support/schemas/CTe");
    cfg.WebServices.SetUF("SP");
    cfg.WebServices.Ambiente = taHomologacao;
    cfg.WebServices.SetTentativas(1);
    cfg.WebServices.AguardarConsultaRet = 0;
    document = ReadFile(TARVO_FUZZ_CORPUS "/cte_reader/rodo400_processed.xml");
    if (document.empty()) std::abort();

    TInfEvento& event = component.EventoCTe().Evento.New().InfEvento;
    event.tpEvento = teCancelamento;
    event.chCTe = kKey;
    event.CNPJ = kCnpj;
    event.nSeqEvento = 1;
    event.Id = std::string("ID110111") + kKey + "01";
    event.detEvento.nProt = "135260000012345";
    event.detEvento.xJust = "Cancelado por um teste de leitura";
  }
  ~Harness() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void Save(bool on) {
    TConfiguracoesCTe& cfg = component.Configuracoes;
    cfg.Geral.Salvar = on;
    cfg.WebServices.Salvar = on;
    cfg.Arquivos.Salvar = on;
    cfg.Arquivos.SetPathSalvar((folder / "docs").string());
    cfg.Arquivos.PathCTe = (folder / "cte").string();
    cfg.Arquivos.PathEvento = (folder / "events").string();
    cfg.Arquivos.PathInu = (folder / "voided").string();
  }

  std::filesystem::path folder;
  TZarqCTe component;
  std::string document;
};

Harness& State() {
  static Harness harness;
  return harness;
}

// With CTE_REPLIES_TRACE set, each call's outcome goes to standard error, to see how far a seed gets.
template <typename Call>
void Run(Call& call, const std::string& reply) {
  call.reply = reply;
  bool accepted = false;
  std::string failure;
  try {
    accepted = call.Executar();
  } catch (const tarvo::Exception& e) {
    failure = e.what();
  }
  if (std::getenv("CTE_REPLIES_TRACE")) {
    std::fprintf(stderr, "%s: %s, %s%s\n", call.ClassName().c_str(), accepted ? "accepted" : "refused",
                 call.Msg.c_str(), failure.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const platform::ScopedSystemServices no_waits({.sleep = [](int) {}});
  Harness& h = State();
  const std::string reply(tarvo::fuzz::Text(data + 1, size - 1));
  const bool save = (data[0] & 0x80) != 0;
  h.Save(save);
  TConhecimentos& docs = h.component.Conhecimentos();
  docs.Clear();
  // Reading the document costs more than most calls: only the calls that read the container get it.
  const int call = (data[0] & 0x7f) % 10;
  if (call >= 1 && call <= 5) tarvo::fuzz::Expected([&] { docs.LoadFromString(h.document); });

  TZarqCTe& c = h.component;
  switch (call) {
    case 0: {
      Replying<TCTeStatusServico> call(c);
      Run(call, reply);
      break;
    }
    case 1: {
      Replying<TCTeRecepcao> call(c, docs);
      call.Lote = "1";
      Run(call, reply);
      break;
    }
    case 2: {
      Replying<TCTeRecepcao> call(c, docs);
      call.Lote = "1";
      call.Sincrono = true;
      Run(call, reply);
      break;
    }
    case 3: {
      Replying<TCTeRetRecepcao> call(c, docs);
      call.Recibo = "351000000000001";
      Run(call, reply);
      break;
    }
    case 4: {
      Replying<TCTeRecibo> call(c, docs);
      call.Recibo = "351000000000001";
      Run(call, reply);
      break;
    }
    case 5: {
      Replying<TCTeConsulta> call(c, docs);
      tarvo::fuzz::Expected([&] { call.SetCTeChave(kKey); });
      call.ExtrairEventos = true;
      Run(call, reply);
      break;
    }
    case 6: {
      ReplyingEvent call(c, c.EventoCTe());
      call.request =
          "<eventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infEvento Id=\"ID110111" +
          std::string(kKey) + "01\"><chCTe>" + kKey +
          "</chCTe></infEvento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"></Signature>"
          "</eventoCTe>";
      Run(call, reply);
      break;
    }
    case 7: {
      Replying<TCTeInutilizacao> call(c);
      call.CNPJ = kCnpj;
      call.Ano = 26;
      call.Serie = 1;
      call.NumeroInicial = 10;
      call.NumeroFinal = 12;
      tarvo::fuzz::Expected([&] { call.SetJustificativa("Numeros pulados por um teste"); });
      Run(call, reply);
      break;
    }
    case 8: {
      Replying<TCTeConsultaCadastro> call(c);
      tarvo::fuzz::Expected([&] { call.SetCNPJ(kCnpj); });
      call.UF = "SP";
      Run(call, reply);
      break;
    }
    default: {
      Replying<TDistribuicaoDFe> call(c);
      call.cUFAutor = 35;
      call.CNPJCPF = kCnpj;
      call.ultNSU = "0";
      Run(call, reply);
      break;
    }
  }
  if (save) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(h.folder, ignored)) {
      if (entry.path().filename() != "none.ini") std::filesystem::remove_all(entry.path(), ignored);
    }
  }
  return 0;
}
