/*
 * Fills an event request from INI text. Each numbered EVENTO section becomes one event: field
 * tables, which pair an INI key with a member, fill the data common to all types, and the event
 * type read there then selects the further tables and lists. Lists are read by probing one key per
 * numbered section, with kFim as the answer where the key is missing. The detail sections carry no
 * event number, so events of the same type in one text read the same details from them.
 */
#include "cte/ini/event_list_ini.h"

#include "foundation/codes/event_types.h"
#include "foundation/core/files.h"
#include "framework/ini/ini_form.h"

namespace tarvo::cte {

using namespace tarvo::ini;

namespace {

// Like the other tables here, built on the first call and shared by later ones, so it must stay
// constant. A tpEvento without a known type becomes teNaoMapeado, which gets no type-specific
// details in IniToEventoCTe.
const Fields<TInfEvento>& EventFields() {
  using G = TInfEvento;
  static const Fields<G> f{Text("chCTe", &G::chCTe),
                           Int("cOrgao", &G::cOrgao),
                           Text("CNPJ", &G::CNPJ),
                           Date("dhEvento", &G::dhEvento),
                           Converted("tpEvento", &G::tpEvento, StrToTpEventoCTe, teNaoMapeado),
                           Int("nSeqEvento", &G::nSeqEvento, "1")};
  return f;
}

// Read for every event whatever its type, from the event's own section.
const Fields<TDetEvento>& ProtocolFields() {
  using G = TDetEvento;
  static const Fields<G> f{Text("xJust", &G::xJust), Text("nProt", &G::nProt), Text("nProtCE", &G::nProtCE),
                           Text("nProtIE", &G::nProtIE)};
  return f;
}

// Covers the event's own section only; the taker of the same event comes through TakerFields from
// another one.
const Fields<TDetEvento>& EpecFields() {
  using G = TDetEvento;
  static const Fields<G> f{Amount("vICMS", &G::vICMS),
                           Amount("vICMSST", &G::vICMSST),
                           Amount("vTPrest", &G::vTPrest),
                           Amount("vCarga", &G::vCarga),
                           Code("modal", &G::modal, kModais, "01"),
                           Text("UFIni", &G::UFIni),
                           Text("UFFim", &G::UFFim),
                           Date("dhEmi", &G::dhEmi)};
  return f;
}

const Fields<TDetEvento>& TakerFields() {
  using G = TDetEvento;
  static const Fields<G> f{Code("toma", &G::toma, kTomadores, "1"), Text("UF", &G::UF), Text("CNPJCPF", &G::CNPJCPF),
                           Text("IE", &G::IE)};
  return f;
}

const Fields<TDetEvento>& DeliveryFields() {
  using G = TDetEvento;
  static const Fields<G> f{Text("nProt", &G::nProt),
                           Text("UF", &G::UF),
                           Date("dhEntrega", &G::dhEntrega),
                           Text("nDoc", &G::nDoc),
                           Text("xNome", &G::xNome),
                           Float("latitude", &G::latitude),
                           Float("longitude", &G::longitude),
                           Text("hashEntrega", &G::hashEntrega),
                           Date("dhHashEntrega", &G::dhHashEntrega)};
  return f;
}

const Fields<TDetEvento>& FailureFields() {
  using G = TDetEvento;
  static const Fields<G> f{Text("nProt", &G::nProt),
                           Date("dhTentativaEntrega", &G::dhTentativaEntrega),
                           Int("nTentativa", &G::nTentativa),
                           Code("tpMotivo", &G::tpMotivo, kMotivosInsucesso, "1"),
                           Text("xJustMotivo", &G::xJustMotivo),
                           Float("latitude", &G::latitude),
                           Float("longitude", &G::longitude),
                           Text("hashTentativaEntrega", &G::hashTentativaEntrega),
                           Date("dhHashTentativaEntrega", &G::dhHashTentativaEntrega)};
  return f;
}

// The species, sender and receiver are not in this table, because they have sections of their own
// that ReadGtv reads.
const Fields<TInfGTVCollectionItem>& GtvFields() {
  using G = TInfGTVCollectionItem;
  static const Fields<G> f{Text("nDoc", &G::nDoc),         Text("id", &G::id),       Text("serie", &G::serie),
                           Text("subserie", &G::subserie), Date("dEmi", &G::dEmi),   Int("nDV", &G::nDV),
                           Amount("qCarga", &G::qCarga),   Text("placa", &G::placa), Text("UF", &G::UF),
                           Text("RNTRC", &G::RNTRC)};
  return f;
}

// One table serves both sender and receiver, as both are a TInfRemDest.
const Fields<TInfRemDest>& PartyFields() {
  using G = TInfRemDest;
  static const Fields<G> f{Text("CNPJCPF", &G::CNPJCPF), Text("IE", &G::IE), Text("UF", &G::UF),
                           Text("xNome", &G::xNome)};
  return f;
}

// Replaces the invoices of a delivery or a failed delivery. The counter is given as four digits
// wide, both to the loop and to the section name, and the two must agree or the sections are not
// found.
void ReadDeliveredInvoices(const IniFile& ini, TDetEvento& det) {
  det.infEntrega.Clear();
  ReadNumbered(
      ini, 4, true,
      [&](int j) {
        return ini.ReadString(Numbered("infEntrega", {{j, 4}}), "chNFe", kFim);
      },
      [&](int, const std::string& v) { det.infEntrega.New().chNFe = v; });
}

// Reads two levels: the documents, and within each its species, whose sections are numbered by
// document and then by species. Document 2 with species 1 and 2 reads infEspecie sections (2,1)
// and (2,2).
void ReadGtv(const IniFile& ini, TDetEvento& det) {
  det.infGTV.Clear();
  ReadNumbered(
      ini, 3, true, [&](int j) { return ini.ReadString(Numbered("infGTV", {{j}}), "nDoc", kFim); },
      [&](int j, const std::string&) {
        TInfGTVCollectionItem& gtv = det.infGTV.New();
        ReadFields(ini, Numbered("infGTV", {{j}}), gtv, GtvFields());
        ReadNumbered(
            ini, 3, true,
            [&](int k) {
              return ini.ReadString(Numbered("infEspecie", {{j}, {k}}), "tpEspecie", kFim);
            },
            [&](int k, const std::string& v) {
              // No Clear is needed before this, since the document was just created.
              TInfEspecieCollectionItem& e = gtv.infEspecie.New();
              e.tpEspecie = CodeOf(kEspecies, "tpEspecie", v);
              e.vEspecie = AmountOf(ini.ReadString(Numbered("infEspecie", {{j}, {k}}), "vEspecie"));
            });
        // A document without its sender or receiver keeps them empty; the documents after it are read still.
        for (auto [base, party] : {std::pair{"rem", &gtv.rem}, std::pair{"dest", &gtv.dest}}) {
          const std::string s = Numbered(base, {{j}});
          if (!ini.ReadString(s, "CNPJCPF").empty()) ReadFields(ini, s, *party, PartyFields());
        }
      });
}

}  // namespace

// Reads straight into the request, not into a copy: when a field fails to convert and throws, the
// events read before it stay. The batch number comes from the EVENTO section without a number, and
// is 0 when it holds none.
void IniToEventoCTe(const IniFile& ini, TEventoCTe& request) {
  request.Evento.Clear();
  request.idLote = Int64Value(ini.ReadString("EVENTO", "idLote"), 0);
  // chCTe is the probe, so an EVENTO section without that key ends the list.
  ReadNumbered(
      ini, 3, true, [&](int i) { return ini.ReadString(Numbered("EVENTO", {{i}}), "chCTe", kFim); },
      [&](int i, const std::string&) {
        const std::string section = Numbered("EVENTO", {{i}});
        TInfEvento& ev = request.Evento.New().InfEvento;
        ReadFields(ini, section, ev, EventFields());
        TDetEvento& det = ev.detEvento;
        det.SetxCondUso({});
        ReadFields(ini, section, det, ProtocolFields());
        // Must follow the read of EventFields, which sets tpEvento.
        switch (ev.tpEvento) {
          case teCCe:
            det.infCorrecao.Clear();
            ReadNumbered(
                ini, 3, true,
                [&](int j) { return ini.ReadString(Numbered("DETEVENTO", {{j}}), "grupoAlterado", kFim); },
                [&](int j, const std::string&) {
                  const std::string s = Numbered("DETEVENTO", {{j}});
                  TInfCorrecaoCollectionItem& c = det.infCorrecao.New();
                  c.grupoAlterado = ini.ReadString(s, "grupoAlterado");
                  c.campoAlterado = ini.ReadString(s, "campoAlterado");
                  c.valorAlterado = ini.ReadString(s, "valorAlterado");
                  c.nroItemAlterado = IntValue(ini.ReadString(s, "nroItemAlterado"), 0);
                });
            break;
          case teEPEC:
            ReadFields(ini, section, det, EpecFields());
            // The section has no number: two EPEC events in one text get the same taker.
            ReadFields(ini, "TOMADOR", det, TakerFields());
            break;
          case teMultiModal:
            det.xRegistro = ini.ReadString(section, "xRegistro");
            det.nDoc = ini.ReadString(section, "nDoc");
            break;
          case tePrestDesacordo:
            det.xOBS = ini.ReadString(section, "xObs");
            break;
          case teGTV:
            ReadGtv(ini, det);
            break;
          case teComprEntrega:
            ReadFields(ini, section, det, DeliveryFields());
            ReadDeliveredInvoices(ini, det);
            break;
          case teCancPrestDesacordo:
            det.nProt = ini.ReadString(section, "nProt");
            break;
          case teInsucessoEntregaCTe:
            ReadFields(ini, section, det, FailureFields());
            ReadDeliveredInvoices(ini, det);
            break;
          // Such an event keeps just what EventFields and ProtocolFields have read, for example
          // xJust and nProt.
          default:
            break;
        }
      });
}

void IniToEventoCTe(std::string_view ini_or_file, TEventoCTe& request) {
  // Cleared before loading, so that a file that can't be read leaves no events of an earlier
  // request behind; idLote keeps its old value then.
  request.Evento.Clear();
  IniFile ini(IniEscapes::kHex);
  LerIniArquivoOuString(ini_or_file, ini);
  IniToEventoCTe(ini, request);
}

}  // namespace tarvo::cte
