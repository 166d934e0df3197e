#include "mdfe/ini/event_list_ini.h"

#include "foundation/codes/event_types.h"
#include "foundation/core/files.h"
#include "framework/ini/ini_form.h"
#include "mdfe/ini/payment_ini.h"

namespace tarvo::mdfe {

using namespace tarvo::ini;

namespace {

const Fields<TInfEvento>& EventFields() {
  using G = TInfEvento;
  static const Fields<G> f{Text("chMDFe", &G::chMDFe),
                           Int("cOrgao", &G::cOrgao),
                           Text("CNPJCPF", &G::CNPJCPF),
                           Date("dhEvento", &G::dhEvento),
                           Converted("tpEvento", &G::tpEvento, StrToTpEventoMDFe, teNaoMapeado),
                           Int("nSeqEvento", &G::nSeqEvento, "1")};
  return f;
}

const Fields<TDetEvento>& DetailFields() {
  using G = TDetEvento;
  static const Fields<G> f{Text("xJust", &G::xJust),
                           Text("nProt", &G::nProt),
                           Date("dtEnc", &G::dtEnc),
                           Int("cUF", &G::cUF),
                           Int("cMun", &G::cMun),
                           Text("xNome", &G::xNome),
                           Text("CPF", &G::CPF),
                           Int("cMunCarrega", &G::cMunCarrega),
                           Text("xMunCarrega", &G::xMunCarrega)};
  return f;
}

const Fields<TInfDocEventoCollectionItem>& DocFields() {
  using G = TInfDocEventoCollectionItem;
  static const Fields<G> f{Int("cMunDescarga", &G::cMunDescarga), Text("xMunDescarga", &G::xMunDescarga),
                           Text("chNFe", &G::chNFe)};
  return f;
}

}  // namespace

void IniToEventoMDFe(const IniFile& ini, TEventoMDFe& request) {
  request.Evento.Clear();
  request.idLote = Int64Value(ini.ReadString("EVENTO", "idLote"), 0);
  ReadNumbered(
      ini, 3, true, [&](int i) { return ini.ReadString(Numbered("EVENTO", {{i}}), "chMDFe", kFim); },
      [&](int i, const std::string&) {
        const std::string section = Numbered("EVENTO", {{i}});
        TInfEvento& ev = request.Evento.New().InfEvento;
        ReadFields(ini, section, ev, EventFields());
        TDetEvento& det = ev.detEvento;
        ReadFields(ini, section, det, DetailFields());
        det.infDoc.Clear();
        ReadNumbered(
            ini, 4, true,
            [&](int j) {
              return ini.ReadString(Numbered("infDoc", {{j, 4}}), "chNFe", kFim);
            },
            [&](int j, const std::string&) {
              ReadFields(ini, Numbered("infDoc", {{j, 4}}), det.infDoc.New(), DocFields());
            });
        if (ini.SectionExists("infViagens")) {
          det.infViagens.qtdViagens = IntValue(ini.ReadString("infViagens", "qtdViagens"), 0);
          det.infViagens.nroViagem = IntValue(ini.ReadString("infViagens", "nroViagem"), 0);
        }
        if (ini.HighestNumbered("infPag", 3) > 0) {
          det.infPag.Clear();
          ReadPaymentsIni(ini, det.infPag, false);
        }
      });
}

void IniToEventoMDFe(std::string_view ini_or_file, TEventoMDFe& request) {
  request.Evento.Clear();
  IniFile ini(IniEscapes::kHex);
  LerIniArquivoOuString(ini_or_file, ini);
  IniToEventoMDFe(ini, request);
}

}  // namespace tarvo::mdfe
