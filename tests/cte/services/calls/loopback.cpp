/*
 * Turns a table of services into the text lines of an INI file, one section per model and
 * environment, and gives them to the component as its service addresses. Requests for these
 * services therefore go to the loopback authoriser. The constructor also picks OpenSSL for the
 * transport and collects the log lines; Send then runs the component's own sending.
 */
#include "cte/services/calls/loopback.h"

namespace tarvo::cte::test {

namespace {

// service name, version, path, in each model's section of SP in homologation and in the national one
struct Entry {
  const char* section;
  const char* key;
  const char* path;
};

constexpr Entry kTable[] = {
    {"CTe_SP_H", "CTeStatusServico_4.00", "/CTeStatusServicoV4"},
    {"CTe_SP_H", "CTeRecepcaoSinc_4.00", "/CTeRecepcaoSincV4"},
    {"CTe_SP_H", "CTeConsultaProtocolo_4.00", "/CTeConsultaV4"},
    {"CTe_SP_H", "RecepcaoEvento_4.00", "/CTeRecepcaoEventoV4"},
    {"CTe_SP_H", "RecepcaoEventoAN_4.00", "/CTeRecepcaoEventoV4"},
    {"CTe_SP_H", "CTeConsultaCadastro_4.00", "/CadConsultaCadastro4"},
    {"CTe_SP_H", "CTeRecepcao_3.00", "/CteRecepcao"},
    {"CTe_SP_H", "CTeRetRecepcao_3.00", "/CteRetRecepcao"},
    {"CTe_SP_H", "CTeInutilizacao_3.00", "/CteInutilizacao"},
    {"CTe_SP_H", "CTeConsultaProtocolo_3.00", "/CTeConsultaV4"},
    {"CTeOS_SP_H", "CTeRecepcaoOS_4.00", "/CTeRecepcaoOSV4"},
    {"CTeOS_SP_H", "CTeConsultaProtocolo_4.00", "/CTeConsultaV4"},
    {"CTeOS_SP_H", "RecepcaoEvento_4.00", "/CTeRecepcaoEventoV4"},
    {"GTVe_SP_H", "CTeRecepcaoGTVe_4.00", "/CTeRecepcaoGTVeV4"},
    {"GTVe_SP_H", "CTeConsultaProtocolo_4.00", "/CTeConsultaV4"},
    {"CTe_AN_H", "CTeDistribuicaoDFe_4.00", "/CTeDistribuicaoDFe"},
    {"CTe_AN_H", "CTeDistribuicaoDFe_1.00", "/CTeDistribuicaoDFe"},
};

}  // namespace

LoopbackComponent::LoopbackComponent(tarvo::test::Authoriser& authoriser, TModeloCTe modelo) : TestComponent(modelo) {
  std::vector<std::string> lines;
  std::string section;
  for (const Entry& entry : kTable) {
    // A heading is written when the section changes from one row to the next, so the rows of a
    // section must stay together in the table.
    if (section != entry.section) {
      section = entry.section;
      lines.push_back("[" + section + "]");
    }
    lines.push_back(std::string(entry.key) + "=" + authoriser.Url(entry.path));
    // Matches the 4.00 query rows and not the 3.00 one, so the CT-e, CT-e OS and GTV-e sections
    // get one QR Code address each.
    if (std::string_view(entry.key).starts_with("CTeConsultaProtocolo_4"))
      lines.push_back("URL-QRCode=" + authoriser.Url("/qrCode"));
  }
  component.Configuracoes.WebServices.Params = lines;
  component.Configuracoes.Geral.SetSSLHttpLib(httpOpenSSL);
  component.OnGerarLog = [this](std::string_view line, bool&) { log.emplace_back(line); };
}

bool LoopbackComponent::Send(Conhecimento& doc) {
  (void)doc;
  return component.Enviar("1", false, true);
}

}  // namespace tarvo::cte::test
