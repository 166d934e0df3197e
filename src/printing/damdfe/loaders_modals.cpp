// The modal datasets: road, air, waterway (with its lists) and rail.
#include "foundation/text/numbers.h"
#include "foundation/validation/formatters.h"
#include "platform/regional_formats.h"
#include "printing/damdfe/datasets.h"

namespace tarvo::printing::damdfe {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Empty text counts as blank too, since the search finds nothing in it either.
bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// "#,#0.00" in the host's separators.
std::string Valor(double value) {
  // Starts from Brazilian notation, where the point groups thousands and the comma marks decimals,
  // and swaps in the host's characters. The points are parked as \x01 in the first pass so the
  // second can tell them from a decimal point just written: "1.234,50" ends as "1,234.50" on a
  // host with those separators.
  std::string text = FormatFloatBr(Currency::FromDouble(value), "#,##0.00");
  const auto& formats = platform::UserRegionalFormats();
  for (char& c : text) {
    if (c == '.') {
      c = '\x01';
    } else if (c == ',') {
      c = formats.decimal_separator;
    }
  }
  for (char& c : text) {
    if (c == '\x01') c = formats.thousand_separator;
  }
  return text;
}

// The texts of the memo fields, gathered in full before anything is written. They are read side by
// side as columns: line n of placa, RENAVAM, RNTRCProp and CNPJCPFProp belongs to the same
// vehicle, so each vehicle has to add a line to all four, even an empty one.
struct Memos {
  std::string CNPJForn, CNPJPg, nCompra, vValePed, placa, RNTRCProp, RENAVAM, CNPJCPFProp, xNome, CPF, CIOT, CIOTDoc;
};

// The road modal has one record, whose lists are memos with one entry per line. The manifest's
// RNTRC is written first because it is read back from the record for the vehicles that have none
// of their own.
void CarregaModalRodoviario(Dataset& d, const mdfe::TMDFe& mdfe) {
  const mdfe::Trodo& rodo = mdfe.rodo;
  const bool layout3 = mdfe.infMDFe.versao >= 3.0;
  d.Append();
  // From layout 3.00 on the RNTRC is taken from infANTT; earlier layouts keep it directly under
  // rodo.
  const std::string rntrc = layout3 ? rodo.infANTT.RNTRC : rodo.RNTRC;
  d.SetText("RNTRC", rntrc);
  d.SetText("CIOT", rodo.CIOT);
  // The RNTRC as the record holds it, which a vehicle without an owner of its own shares.
  const std::string rntrc_manifesto(d.Value(d.RecordCount() - 1, "RNTRC").text);
  Memos m;
  const mdfe::TveicTracao& tracao = rodo.veicTracao;
  // A tractor without a plate counts as absent, and its drivers are left out with it.
  if (!tracao.placa.empty()) {
    m.placa = FormatarPlaca(tracao.placa) + " / " + tracao.UF;
    m.RENAVAM = tracao.RENAVAM;
    // An owner's RNTRC made of nothing but blanks is treated as missing and gives way to the
    // manifest's.
    m.RNTRCProp = Blank(tracao.prop.RNTRC) ? rntrc_manifesto : tracao.prop.RNTRC;
    m.CNPJCPFProp = tracao.prop.CNPJCPF;
    for (const auto& condutor : tracao.condutor) {
      m.CPF += FormatarCPF(condutor.CPF) + std::string(kCrLf);
      m.xNome += condutor.xNome + std::string(kCrLf);
    }
  }
  for (const auto& reboque : rodo.veicReboque) {
    // For trailers the line break goes in front, continuing after the tractor's line. Without a
    // tractor the four columns all start with an empty line, so trailers never take the first line
    // and the columns stay level.
    m.placa += std::string(kCrLf) + FormatarPlaca(reboque.placa) + " / " + reboque.UF;
    m.RENAVAM += std::string(kCrLf) + reboque.RENAVAM;
    m.RNTRCProp += std::string(kCrLf) + (reboque.prop.RNTRC.empty() ? rntrc_manifesto : reboque.prop.RNTRC);
    m.CNPJCPFProp += std::string(kCrLf) + reboque.prop.CNPJCPF;
  }
  // The vouchers can sit in two places. The list directly under rodo wins as soon as it has one
  // entry; otherwise the one under infANTT is used, which may be empty. The flag also decides
  // about vValePed, which is filled from the infANTT list alone.
  const bool layout1_vales = rodo.valePed.disp.Count() > 0;
  const mdfe::TdispCollection& vales = layout1_vales ? rodo.valePed.disp : rodo.infANTT.valePed.disp;
  for (const auto& vale : vales) {
    m.CNPJForn += FormatarCNPJ(vale.CNPJForn) + std::string(kCrLf);
    m.CNPJPg += FormatarCNPJouCPF(vale.CNPJPg) + std::string(kCrLf);
    m.nCompra += vale.nCompra + std::string(kCrLf);
    if (!layout1_vales) m.vValePed += Valor(vale.vValePed) + std::string(kCrLf);
  }
  for (const auto& ciot : rodo.infANTT.infCIOT) {
    m.CIOT += ciot.CIOT + std::string(kCrLf);
    m.CIOTDoc += FormatarCNPJouCPF(ciot.CNPJCPF) + std::string(kCrLf);
  }
  // Writes a field only when its source list had entries, so a memo with no source stays unset
  // instead of holding empty text.
  auto set = [&](std::string_view field, const std::string& value, bool filled) {
    if (filled) d.SetText(field, value);
  };
  const bool tem_tracao = !tracao.placa.empty();
  // Trailers alone are enough for the vehicle columns, while CPF and xNome depend on the tractor,
  // whose drivers they list.
  const bool tem_veiculo = tem_tracao || rodo.veicReboque.Count() > 0;
  set("placa", m.placa, tem_veiculo);
  set("RENAVAM", m.RENAVAM, tem_veiculo);
  set("RNTRCProp", m.RNTRCProp, tem_veiculo);
  set("CNPJCPFProp", m.CNPJCPFProp, tem_veiculo);
  set("CPF", m.CPF, tem_tracao);
  set("xNome", m.xNome, tem_tracao);
  set("CNPJForn", m.CNPJForn, vales.Count() > 0);
  set("CNPJPg", m.CNPJPg, vales.Count() > 0);
  set("nCompra", m.nCompra, vales.Count() > 0);
  set("vValePed", m.vValePed, !layout1_vales && vales.Count() > 0);
  set("infCIOT_CIOT", m.CIOT, rodo.infANTT.infCIOT.Count() > 0);
  set("infCIOT_CNPJCPF", m.CIOTDoc, rodo.infANTT.infCIOT.Count() > 0);
  d.SetText("codAgPorto", rodo.codAgPorto);
}

std::string TipoUnidCarga(TkfnUnidCarga tipo) {
  switch (tipo) {
    case ucContainer:
      return "1 - Container";
    case ucULD:
      return "2 - ULD";
    case ucPallet:
      return "3 - Pallet";
    case ucOutros:
      return "4 - Outros";
  }
  // Reached by a value outside the four cases, which then prints as empty text.
  return {};
}

// Only the two road units have a label here. For any other kind the empty result tells
// CarregaListasAquaviario to leave the field unset.
std::string TipoUnidTransp(TkfnUnidTransp tipo) {
  if (tipo == utRodoTracao) return "1 - Caminhão";
  if (tipo == utRodoReboque) return "2 - Carreta";
  return {};
}

}  // namespace

// Fills the dataset of the manifest's own modal. The others keep no records after LimpaDados, so a
// template band bound to them has nothing to print. A modal outside the four cases adds nothing at
// all.
void CarregaModal(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe) {
  switch (mdfe.Ide.modal) {
    case mdfe::moRodoviario:
      CarregaModalRodoviario(ds.Get("ModalRodo"), mdfe);
      break;
    case mdfe::moAereo: {
      Dataset& d = ds.Get("ModalAereo");
      d.Append();
      d.SetText("nac", mdfe.aereo.nac);
      d.SetText("matr", mdfe.aereo.matr);
      d.SetText("nVoo", mdfe.aereo.nVoo);
      d.SetText("cAerEmb", mdfe.aereo.cAerEmb);
      d.SetText("cAerDes", mdfe.aereo.cAerDes);
      d.SetDateTime("dVoo", mdfe.aereo.dVoo);
      break;
    }
    case mdfe::moAquaviario: {
      Dataset& d = ds.Get("ModalAqua");
      d.Append();
      d.SetText("CNPJAgeNav", Cnpj(mdfe.aquav.CNPJAgeNav));
      d.SetText("irin", mdfe.aquav.irin);
      d.SetText("tpEmb", mdfe.aquav.tpEmb);
      d.SetText("cEmbar", mdfe.aquav.cEmbar);
      d.SetText("xEmbar", mdfe.aquav.xEmbar);
      d.SetText("nViag", mdfe.aquav.nViagem);
      d.SetText("cPrtEmb", mdfe.aquav.cPrtEmb);
      d.SetText("cPrtDest", mdfe.aquav.cPrtDest);
      break;
    }
    case mdfe::moFerroviario: {
      Dataset& d = ds.Get("ModalFerrov");
      d.Append();
      d.SetText("xPref", mdfe.ferrov.xPref);
      d.SetDateTime("dhTrem", mdfe.ferrov.dhTrem);
      d.SetText("xOri", mdfe.ferrov.xOri);
      d.SetText("xDest", mdfe.ferrov.xDest);
      d.SetInteger("qVag", mdfe.ferrov.qVag);
      // The train has one record in ModalFerrov and its wagons are kept in a dataset of their own,
      // one record each, so a template can repeat a band for them.
      Dataset& vagoes = ds.Get("ModalFerrovVagoes");
      for (const auto& vagao : mdfe.ferrov.vag) {
        vagoes.Append();
        vagoes.SetText("serie", vagao.serie);
        vagoes.SetInteger("nVag", vagao.nVag);
        // The writer leaves a zero sequence out: the wagon states none.
        if (vagao.nSeq != 0) vagoes.SetInteger("nSeq", vagao.nSeq);
        vagoes.SetCurrency("TU", Currency::FromDouble(vagao.TU));
      }
      break;
    }
  }
}

// Each list goes to its own dataset, one record per entry. The lists do not depend on each other,
// and an empty one leaves its dataset without records.
void CarregaListasAquaviario(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe) {
  const mdfe::Taquav& aquav = mdfe.aquav;
  for (const auto& term : aquav.infTermCarreg) {
    Dataset& d = ds.Get("TermCarrega");
    d.Append();
    d.SetText("cTermCarreg", term.cTermCarreg);
    d.SetText("xTermCarreg", term.xTermCarreg);
  }
  for (const auto& term : aquav.infTermDescarreg) {
    Dataset& d = ds.Get("TermDescarrega");
    d.Append();
    d.SetText("cTermDescarreg", term.cTermDescarreg);
    d.SetText("xTermDescarreg", term.xTermDescarreg);
  }
  for (const auto& emb : aquav.infEmbComb) {
    Dataset& d = ds.Get("EmbarcaComboio");
    d.Append();
    d.SetText("cEmbComb", emb.cEmbComb);
  }
  for (const auto& unid : aquav.infUnidCargaVazia) {
    Dataset& d = ds.Get("InfUnidCargaVazia");
    d.Append();
    d.SetText("idUnidCargaVazia", unid.idUnidCargaVazia);
    d.SetText("tpUnidCargaVazia", TipoUnidCarga(unid.tpUnidCargaVazia));
  }
  for (const auto& unid : aquav.infUnidTranspVazia) {
    Dataset& d = ds.Get("InfUnidTranspVazia");
    d.Append();
    d.SetText("idUnidTranspVazia", unid.idUnidTranspVazia);
    const std::string tipo = TipoUnidTransp(unid.tpUnidTranspVazia);
    if (!tipo.empty()) d.SetText("tpUnidTranspVazia", tipo);
  }
}

}  // namespace tarvo::printing::damdfe
