#include "cte/ini/cte_ini.h"

#include "cte/ini/sections.h"
#include "cte/services/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/numbers.h"

namespace tarvo::cte {

using namespace tarvo::ini;
using namespace ini_sections;

std::string CTeToIni(const TCTe& cte, const CTeIniSettings& settings) {
  if (!ValidarChave(cte.infCTe.Id)) throw EZarqCTeException("CTe Inconsistente para gerar INI. Chave Inválida.");
  // The document's own model decides its groups: a CT-e OS loaded into a component set up for the CT-e keeps them.
  CTeIniSettings s = settings;
  bool known = false;
  const TModeloCTe modelo = StrToModeloCTe(known, std::to_string(cte.ide.modelo));
  if (known) s.modelo = modelo;
  IniFile ini(IniEscapes::kHex);
  WriteIde(ini, cte, s);
  WriteCompl(ini, cte);
  WriteParties(ini, cte, s);
  if (s.modelo == moGTVe) {
    WriteGTVeDetail(ini, cte);
  } else {
    WriteValues(ini, cte);
    WriteNormStart(ini, cte, s);
    WriteNormEnd(ini, cte, s);
  }
  WriteComplements(ini, cte);
  WriteTrailer(ini, cte);
  return CompactText(ini);
}

void IniToCTe(const IniFile& ini, TCTe& target, CTeIniSettings& s) {
  // Read into a copy, so that a failure leaves the document as it was.
  TCTe cte = target;
  cte.infCTe.versao = FloatOf(ini.ReadString("infCTe", "versao", VersaoCTeToStr(s.versao)));
  ReadIdeStart(ini, cte);
  bool ok = false;
  s.modelo = StrToModeloCTe(ok, std::to_string(cte.ide.modelo));
  s.versao = StrToVersaoCTe(ok, cte.infCTe.VersionText());
  ReadIdeRest(ini, cte, s);
  ReadCompl(ini, cte);
  ReadEmit(ini, cte);
  ReadSenderSide(ini, cte);
  ReadDocuments(ini, cte);
  ReadReceiverSideAndValues(ini, cte);
  ReadNorm(ini, cte, s);
  ReadTrailer(ini, cte);
  target = std::move(cte);
}

void IniToCTe(std::string_view ini_or_file, TCTe& cte, CTeIniSettings& settings) {
  IniFile ini(IniEscapes::kHex);
  LerIniArquivoOuString(ini_or_file, ini);
  IniToCTe(ini, cte, settings);
}

}  // namespace tarvo::cte
