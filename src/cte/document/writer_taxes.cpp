// vPrest and imp.
#include "cte/document/text.h"
#include "cte/document/writer.h"

namespace tarvo::cte {

namespace {

// True for a negative amount too, unlike Positive: -5 is set but not positive. The choice between
// the two decides which groups open below.
bool Set(Currency value) { return value != Currency(); }
bool Positive(Currency value) { return value > Currency(); }

constexpr std::string_view kCST = "Código da situação tributária ";
constexpr std::string_view kBC = "Valor da BC do ICMS";
constexpr std::string_view kAliquota = "Alíquota do imposto";
constexpr std::string_view kValor = "Valor do ICMS";
constexpr std::string_view kReducao = "Percentual da Redução de BC";
constexpr std::string_view kCredito = "Valor do Crédito outorgado/presumido";

}  // namespace

// Elements come out in the order of these calls, the totals first and then one Comp per kept
// component.
void TCTeW::GerarVPrest() {
  const TVPrest& vPrest = CTe.vPrest;
  Gerador.wGrupo("vPrest", "#208");
  Gerador.wCampo(tcDe2, "#209", "vTPrest", 1, 15, 1, vPrest.vTPrest, "Valor total da prestação do serviço");
  Gerador.wCampo(tcDe2, "#210", "vRec", 1, 15, 1, vPrest.vRec, "Valor a Receber");
  // A component without a name or a value is left out.
  for (const TCompCollectionItem& item : vPrest.Comp) {
    // Both parts must be present: a component named "FRETE" with value 0 writes no Comp at all,
    // not one with an empty field.
    if (Blank(item.xNome) || !Set(item.vComp)) continue;
    Gerador.wGrupo("Comp", "#211");
    Gerador.wCampo(tcStr, "#212", "xNome", 1, 15, 1, item.xNome, "Nome do Componente");
    Gerador.wCampo(tcDe2, "#213", "vComp", 1, 15, 1, item.vComp, "Valor do Componente");
    Gerador.CloseGroup("Comp");
  }
  Gerador.CloseGroup("vPrest");
}

// The call order is the element order, so GerarICMSUFFim has to stay after infAdFisco. The ICMS
// group is opened in every case, while the two later helpers return without output when their
// conditions fail.
void TCTeW::GerarImp() {
  const TImp& imp = CTe.imp;
  Gerador.wGrupo("imp", "#214");
  GerarICMS();
  Gerador.wCampo(tcDe2, "#250", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor do Componente");
  Gerador.wCampo(tcStr, "#251", "infAdFisco", 1, 2000, 0, imp.infAdFisco,
                 "Informações adicionais de interesse do Fisco");
  GerarICMSUFFim();
  // Federal taxes are written for model 67, the CT-e OS, from layout 3.00 on; for another model
  // the values in infTribFed are ignored.
  if (From300() && CTe.ide.modelo == 67) GerarinfTribFed();
  Gerador.CloseGroup("imp");
}

// SituTrib alone picks the group, while the CST element comes from that variant's own record.
// Whoever fills the model must set both alike: SituTrib cst20 with data only in ICMS00 writes an
// ICMS20 group from the unfilled ICMS20 record.
void TCTeW::GerarICMS() {
  const TICMS& icms = CTe.imp.ICMS;
  Gerador.wGrupo("ICMS", "#215");
  switch (icms.SituTrib) {
    case cst00:
      Gerador.wGrupo("ICMS00", "#216");
      Gerador.wCampo(tcStr, "#217", "CST", 2, 2, 1, CSTICMSToStr(icms.ICMS00.CST), kCST);
      Gerador.wCampo(tcDe2, "#218", "vBC", 1, 15, 1, icms.ICMS00.vBC, kBC);
      Gerador.wCampo(tcDe2, "#219", "pICMS", 1, 5, 1, icms.ICMS00.pICMS, kAliquota);
      Gerador.wCampo(tcDe2, "#220", "vICMS", 1, 15, 1, icms.ICMS00.vICMS, kValor);
      Gerador.CloseGroup("ICMS00");
      break;
    case cst20:
      Gerador.wGrupo("ICMS20", "#221");
      Gerador.wCampo(tcStr, "#222", "CST", 2, 2, 1, CSTICMSToStr(icms.ICMS20.CST), kCST);
      // Required here (the 1 before the value), but optional in ICMS90 and ICMSOutraUF.
      Gerador.wCampo(tcDe2, "#223", "pRedBC", 1, 5, 1, icms.ICMS20.pRedBC, kReducao);
      Gerador.wCampo(tcDe2, "#224", "vBC", 1, 15, 1, icms.ICMS20.vBC, kBC);
      Gerador.wCampo(tcDe2, "#225", "pICMS", 1, 5, 1, icms.ICMS20.pICMS, kAliquota);
      Gerador.wCampo(tcDe2, "#226", "vICMS", 1, 15, 1, icms.ICMS20.vICMS, kValor);
      Gerador.CloseGroup("ICMS20");
      break;
    // Three situations share one group without amounts, so ICMS45.CST is what tells them apart in
    // the XML.
    case cst40:
    case cst41:
    case cst51:
      Gerador.wGrupo("ICMS45", "#227");
      Gerador.wCampo(tcStr, "#228", "CST", 2, 2, 1, CSTICMSToStr(icms.ICMS45.CST), kCST);
      Gerador.CloseGroup("ICMS45");
      break;
    case cst60:
      Gerador.wGrupo("ICMS60", "#229");
      Gerador.wCampo(tcStr, "#230", "CST", 2, 2, 1, CSTICMSToStr(icms.ICMS60.CST), kCST);
      Gerador.wCampo(tcDe2, "#231", "vBCSTRet", 1, 15, 1, icms.ICMS60.vBCSTRet, kBC);
      // The tax value goes before its rate here, the reverse of the other groups. The layout fixes
      // this sequence, so it must not be aligned with them.
      Gerador.wCampo(tcDe2, "#232", "vICMSSTRet", 1, 15, 1, icms.ICMS60.vICMSSTRet, kValor);
      Gerador.wCampo(tcDe2, "#233", "pICMSSTRet", 1, 5, 1, icms.ICMS60.pICMSSTRet, kAliquota);
      Gerador.wCampo(tcDe2, "#234", "vCred", 1, 15, 0, icms.ICMS60.vCred, kCredito);
      Gerador.CloseGroup("ICMS60");
      break;
    case cst90:
      Gerador.wGrupo("ICMS90", "#235");
      Gerador.wCampo(tcStr, "#236", "CST", 2, 2, 1, CSTICMSToStr(icms.ICMS90.CST), kCST);
      Gerador.wCampo(tcDe2, "#237", "pRedBC", 1, 5, 0, icms.ICMS90.pRedBC, kReducao);
      Gerador.wCampo(tcDe2, "#238", "vBC", 1, 15, 1, icms.ICMS90.vBC, kBC);
      Gerador.wCampo(tcDe2, "#239", "pICMS", 1, 5, 1, icms.ICMS90.pICMS, kAliquota);
      Gerador.wCampo(tcDe2, "#240", "vICMS", 1, 15, 1, icms.ICMS90.vICMS, kValor);
      Gerador.wCampo(tcDe2, "#241", "vCred", 1, 15, 0, icms.ICMS90.vCred, kCredito);
      Gerador.CloseGroup("ICMS90");
      break;
    case cstICMSOutraUF:
      Gerador.wGrupo("ICMSOutraUF", "#242");
      Gerador.wCampo(tcStr, "#243", "CST", 2, 2, 1, CSTICMSToStr(icms.ICMSOutraUF.CST), kCST);
      Gerador.wCampo(tcDe2, "#244", "pRedBCOutraUF", 1, 5, 0, icms.ICMSOutraUF.pRedBCOutraUF, kReducao);
      Gerador.wCampo(tcDe2, "#245", "vBCOutraUF", 1, 15, 1, icms.ICMSOutraUF.vBCOutraUF, kBC);
      Gerador.wCampo(tcDe2, "#246", "pICMSOutraUF", 1, 5, 1, icms.ICMSOutraUF.pICMSOutraUF, kAliquota);
      Gerador.wCampo(tcDe2, "#247", "vICMSOutraUF", 1, 15, 1, icms.ICMSOutraUF.vICMSOutraUF, kValor);
      Gerador.CloseGroup("ICMSOutraUF");
      break;
    case cstICMSSN:
      Gerador.wGrupo("ICMSSN", "#248");
      // The code is a fixed text, not read from the model; before layout 3.00 the group holds
      // indSN alone.
      if (From300()) Gerador.wCampo(tcStr, "#248", "CST", 2, 2, 1, "90", kCST);
      Gerador.wCampo(tcInt, "#249", "indSN", 1, 1, 1, icms.ICMSSN.indSN, "Indicador de Simples Nacional");
      Gerador.CloseGroup("ICMSSN");
      break;
    default:
      // No variant of the layout holds this situation: an empty ICMS would be rejected by the authority.
      Gerador.wAlerta("#215", "ICMS", "Situação tributária do ICMS", kAlertInvalid);
  }
  Gerador.CloseGroup("ICMS");
}

// One amount other than zero is enough to open the group, and then all seven fields are passed as
// required, zeros included.
void TCTeW::GerarICMSUFFim() {
  const TICMSUFFim& uf = CTe.imp.ICMSUFFim;
  // pICMSInter is not tested: a rate of 12 there, with the other six at zero, does not open the
  // group by itself.
  const bool values = Set(uf.vBCUFFim) || Set(uf.pFCPUFFim) || Set(uf.pICMSUFFim) || Set(uf.vFCPUFFim) ||
                      Set(uf.vICMSUFFim) || Set(uf.vICMSUFIni);
  // Opens the group even without values: a trip from SP to RJ for a taker marked inNaoContribuinte
  // does, one from SP to SP does not.
  const bool interstate = CTe.ide.UFIni != CTe.ide.UFFim && CTe.ide.indIEToma == inNaoContribuinte;
  if (!values && !interstate) return;
  Gerador.wGrupo("ICMSUFFim", "#248a");
  Gerador.wCampo(tcDe2, "#", "vBCUFFim", 1, 15, 1, uf.vBCUFFim, kBC);
  Gerador.wCampo(tcDe2, "#", "pFCPUFFim", 1, 5, 1, uf.pFCPUFFim, kAliquota);
  Gerador.wCampo(tcDe2, "#", "pICMSUFFim", 1, 5, 1, uf.pICMSUFFim, kAliquota);
  Gerador.wCampo(tcDe2, "#", "pICMSInter", 1, 5, 1, uf.pICMSInter, kAliquota);
  Gerador.wCampo(tcDe2, "#", "vFCPUFFim", 1, 15, 1, uf.vFCPUFFim, kAliquota);
  Gerador.wCampo(tcDe2, "#", "vICMSUFFim", 1, 15, 1, uf.vICMSUFFim, kValor);
  Gerador.wCampo(tcDe2, "#", "vICMSUFIni", 1, 15, 1, uf.vICMSUFIni, kValor);
  Gerador.CloseGroup("ICMSUFFim");
}

void TCTeW::GerarinfTribFed() {
  const TinfTribFed& fed = CTe.imp.infTribFed;
  // Serves twice: 1 opens the group although all five values are zero, and it is also the
  // occurrence count that makes vINSS required below.
  const int inss = InssObrigatorio(CTe) ? 1 : 0;
  // A negative amount does not open the group. With vPIS at 10 and the rest at zero it is written;
  // with all at zero and inss 0 it is not.
  if (!Positive(fed.vPIS) && !Positive(fed.vCOFINS) && !Positive(fed.vIR) && !Positive(fed.vINSS) &&
      !Positive(fed.vCSLL) && inss == 0) {
    return;
  }
  Gerador.wGrupo("infTribFed", "#125");
  Gerador.wCampo(tcDe2, "#", "vPIS", 1, 15, 0, fed.vPIS, "Valor do PIS");
  Gerador.wCampo(tcDe2, "#", "vCOFINS", 1, 15, 0, fed.vCOFINS, "Valor do COFINS");
  Gerador.wCampo(tcDe2, "#", "vIR", 1, 15, 0, fed.vIR, "Valor do IR");
  Gerador.wCampo(tcDe2, "#", "vINSS", 1, 15, inss, fed.vINSS, "Valor do INSS");
  Gerador.wCampo(tcDe2, "#", "vCSLL", 1, 15, 0, fed.vCSLL, "Valor do CSLL");
  Gerador.CloseGroup("infTribFed");
}

}  // namespace tarvo::cte
