/*
 * Writes the query for a taxpayer's registration and reads the reply into the query's own fields
 * and a list of records. The reader narrows step by step, from the whole reply to infCons and then
 * to each infCad, so the order of the reads matters. Errors while reading become a false result.
 */
#include "foundation/messages/taxpayer_registry.h"

#include "foundation/messages/message_frame.h"
#include "foundation/text/strings.h"

namespace tarvo {
namespace {

constexpr std::string_view kNFeNameSpace = R"(xmlns="http://www.portalfiscal.inf.br/nfe")";

// Trimmed and, when not empty, zero-filled on the left to `width`.
std::string Number(const TLeitor& leitor, std::string_view tag, int width, std::string_view stop = {}) {
  // With width 14, "12345678901" becomes "00012345678901". An empty value stays empty rather than
  // turning into zeros, and one longer than `width` is not cut.
  std::string value(Trim(leitor.rCampo(tcStr, tag, stop).AsText()));
  if (value.empty() || static_cast<int>(value.size()) >= width) return value;
  return std::string(width - value.size(), '0') + value;
}

}  // namespace

bool TConsCad::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(MessageRootTag("ConsCad", kNFeNameSpace, Versao));
  Gerador.wGrupo("infCons");
  Gerador.wCampo(tcStr, "GP04", "xServ", 8, 8, 1, "CONS-CAD", "Descrição do serviço");
  Gerador.wCampo(tcStr, "GP05", "UF", 2, 2, 1, UF, "Sigla da UF");
  // The identifiers exclude one another. With all three empty none is written, and the query
  // carries the state alone.
  if (!IE.empty()) {
    Gerador.wCampo(tcStr, "GP06", "IE", 2, 14, 1, IE, "Inscrição Estadual");
  } else if (!CNPJ.empty()) {
    Gerador.wCampoCNPJCPF("GP07", "CNPJ", CNPJ);
  } else if (!CPF.empty()) {
    Gerador.wCampoCNPJCPF("GP08", "CPF", CPF);
  }
  Gerador.wGrupo("/infCons");
  Gerador.wGrupo("/ConsCad");
  return Gerador.ListaDeAlertas.empty();
}

bool TRetConsCad::LerXML() {
  return ReadSwallowingErrors([&] {
    Leitor.SetGrupo(Leitor.Arquivo());
    // Read while the group is still the whole reply; the next line narrows it to infCons.
    versao = Leitor.rAtributo("versao");
    if (Leitor.rExtrai(1, "infCons").empty()) return false;
    // The records repeat some of these names: what follows the first record is not the query's.
    CNPJ = Number(Leitor, "CNPJ", 14, "infCad");
    // "infCad" is the stop: without it, a query made by CNPJ could take its CPF from the first
    // record.
    CPF = Number(Leitor, "CPF", 11, "infCad");
    verAplic = Leitor.rCampo(tcStr, "verAplic").AsText();
    cStat = Leitor.rCampo(tcInt, "cStat");
    xMotivo = Leitor.rCampo(tcStr, "xMotivo").AsText();
    UF = Leitor.rCampo(tcStr, "UF", "infCad").AsText();
    IE = Leitor.rCampo(tcStr, "IE", "infCad").AsText();
    dhCons = Leitor.rCampo(tcDatHor, "dhCons");
    cUF = Leitor.rCampo(tcInt, "cUF", "infCad");
    // Each extraction narrows the reader to one record, so the reads below need no stop. It also
    // moves the reader off infCons, whose fields are therefore read first.
    for (int i = 1; !Leitor.rExtrai(2, "infCad", {}, i).empty(); ++i) {
      TInfCadCollectionItem& record = InfCad.New();
      record.CNPJ = Number(Leitor, "CNPJ", 14);
      record.CPF = Number(Leitor, "CPF", 11);
      record.IE = Leitor.rCampo(tcStr, "IE").AsText();
      record.UF = Leitor.rCampo(tcStr, "UF").AsText();
      record.cSit = Leitor.rCampo(tcInt, "cSit");
      record.indCredNFe = Leitor.rCampo(tcInt, "indCredNFe");
      record.indCredCTe = Leitor.rCampo(tcInt, "indCredCTe");
      record.xNome = Leitor.rCampo(tcStr, "xNome").AsText();
      record.xFant = Leitor.rCampo(tcStr, "xFant").AsText();
      record.xRegApur = Leitor.rCampo(tcStr, "xRegApur").AsText();
      record.CNAE = Leitor.rCampo(tcInt, "CNAE");
      record.dIniAtiv = Leitor.rCampo(tcDat, "dIniAtiv");
      record.dUltSit = Leitor.rCampo(tcDat, "dUltSit");
      record.dBaixa = Leitor.rCampo(tcDat, "dBaixa");
      record.IEUnica = Leitor.rCampo(tcStr, "IEUnica").AsText();
      record.IEAtual = Leitor.rCampo(tcStr, "IEAtual").AsText();
      record.xLgr = Leitor.rCampo(tcStr, "xLgr").AsText();
      record.nro = Leitor.rCampo(tcStr, "nro").AsText();
      record.xCpl = Leitor.rCampo(tcStr, "xCpl").AsText();
      record.xBairro = Leitor.rCampo(tcStr, "xBairro").AsText();
      record.cMun = Leitor.rCampo(tcInt, "cMun");
      record.xMun = Leitor.rCampo(tcStr, "xMun").AsText();
      record.CEP = Leitor.rCampo(tcInt, "CEP");
    }
    // Added after the loop and just when it found nothing, so a caller can read the first record
    // without checking the count, and the blank one does not mix with real ones.
    if (InfCad.Empty()) InfCad.New();
    return true;
  });
}

}  // namespace tarvo
