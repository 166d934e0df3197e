#include "mdfe/ini/payment_ini.h"

#include "framework/ini/ini_form.h"
#include "mdfe/document/codes.h"

namespace tarvo::mdfe {

using namespace tarvo::ini;

namespace {

Fields<TinfPagCollectionItem> PaymentFields(bool with_alto_desempenho) {
  using G = TinfPagCollectionItem;
  Fields<G> f{Text("xNome", &G::xNome), Text("idEstrangeiro", &G::idEstrangeiro), Text("CNPJCPF", &G::CNPJCPF),
              Float("vContrato", &G::vContrato)};
  if (with_alto_desempenho) f.push_back(Code("indAltoDesemp", &G::indAltoDesemp, kIndicadoresAltoDesempenho));
  f.push_back(Code("indPag", &G::indPag, kIndicadoresPagamento, "0"));
  f.push_back(Float("vAdiant", &G::vAdiant));
  f.push_back(Code("indAntecipaAdiant", &G::indAntecipaAdiant, kIndicadores, "0"));
  f.push_back(Code("tpAntecip", &G::tpAntecip, kTiposAntecipacao));
  return f;
}

const Fields<TCompCollectionItem>& CompFields() {
  using G = TCompCollectionItem;
  static const Fields<G> f{Code("tpComp", &G::tpComp, kTiposComponente, "01"), Float("vComp", &G::vComp),
                           Text("xComp", &G::xComp)};
  return f;
}

const Fields<TInfPrazoCollectionItem>& PrazoFields() {
  using G = TInfPrazoCollectionItem;
  static const Fields<G> f{Int("nParcela", &G::nParcela, "1"), Date("dVenc", &G::dVenc),
                           Float("vParcela", &G::vParcela)};
  return f;
}

}  // namespace

void WritePaymentsIni(IniFile& ini, const TinfPagCollection& payments) {
  ForEachItem(payments, [&](int i, const TinfPagCollectionItem& p) {
    WriteFields(ini, Numbered("infPag", {{i}}), p, PaymentFields(true));
    ForEachItem(p.Comp, [&](int j, const TCompCollectionItem& c) {
      WriteFields(ini, Numbered("Comp", {{i}, {j}}), c, CompFields());
    });
    ForEachItem(p.infPrazo, [&](int j, const TInfPrazoCollectionItem& c) {
      WriteFields(ini, Numbered("infPrazo", {{i}, {j}}), c, PrazoFields());
    });
    const std::string banc = Numbered("infBanc", {{i}});
    ini.WriteString(banc, "PIX", p.infBanc.PIX);
    ini.WriteString(banc, "CNPJIPEF", p.infBanc.CNPJIPEF);
    ini.WriteString(banc, "codBanco", p.infBanc.codBanco);
    ini.WriteString(banc, "codAgencia", p.infBanc.codAgencia);
  });
}

void ReadPaymentsIni(const IniFile& ini, TinfPagCollection& payments, bool with_alto_desempenho) {
  const Fields<TinfPagCollectionItem> fields = PaymentFields(with_alto_desempenho);
  ReadNumbered(
      ini, 3, false,
      [&](int i) {
        const std::string s = Numbered("infPag", {{i}});
        return ini.ReadString(s, "CNPJCPF", ini.ReadString(s, "idEstrangeiro", kFim));
      },
      [&](int i, const std::string&) {
        const std::string s = Numbered("infPag", {{i}});
        TinfPagCollectionItem& p = payments.New();
        ReadFields(ini, s, p, fields);
        if (!p.idEstrangeiro.empty()) p.CNPJCPF.clear();
        ReadNumbered(
            ini, 3, false,
            [&](int j) {
              return ini.ReadString(Numbered("Comp", {{i}, {j}}), "vComp", kFim);
            },
            [&](int j, const std::string&) {
              ReadFields(ini, Numbered("Comp", {{i}, {j}}), p.Comp.New(), CompFields());
            });
        if (p.indPag == ipPrazo) {
          ReadNumbered(
              ini, 3, false,
              [&](int j) {
                return ini.ReadString(Numbered("infPrazo", {{i}, {j}}), "vParcela", kFim);
              },
              [&](int j, const std::string&) {
                ReadFields(ini, Numbered("infPrazo", {{i}, {j}}), p.infPrazo.New(), PrazoFields());
              });
        }
        const std::string banc = Numbered("infBanc", {{i}});
        if (ini.SectionExists(banc)) {
          p.infBanc.PIX = ini.ReadString(banc, "PIX");
          if (p.infBanc.PIX.empty()) p.infBanc.CNPJIPEF = ini.ReadString(banc, "CNPJIPEF");
          if (p.infBanc.PIX.empty() && p.infBanc.CNPJIPEF.empty()) {
            p.infBanc.codBanco = ini.ReadString(banc, "codBanco");
            p.infBanc.codAgencia = ini.ReadString(banc, "codAgencia");
          }
        }
      });
}

}  // namespace tarvo::mdfe
