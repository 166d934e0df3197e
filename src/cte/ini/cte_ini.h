// The INI form of one CT-e: a section per group of TCTe, a key per field, numbered sections for the lists.
//
// The writer follows the document's own model (ide.modelo), and the component's where that names none; the reader
// switches the model and layout in `settings` from the text's "mod" and "versao", as the component's configuration
// then does.
#pragma once

#include <string>
#include <string_view>

#include "cte/document/codes.h"
#include "cte/document/model.h"
#include "foundation/codes/codes.h"
#include "foundation/core/ini_file.h"

namespace tarvo::cte {

// What the form takes from, and gives back to, the component's configuration.
struct CTeIniSettings {
  TModeloCTe modelo = moCTe;
  TVersaoCTe versao = ve400;
  int forma_emissao_codigo = 1;  // the default of "tpemis"
  TkfnTipoAmbiente ambiente = taHomologacao;
};

// The document as INI text with CR LF line ends and no empty line. Throws EZarqCTeException "CTe Inconsistente para
// gerar INI. Chave Inválida." when infCTe.Id holds no valid access key, and EZarqDFeException for a list longer than
// its counter can number.
std::string CTeToIni(const TCTe& cte, const CTeIniSettings& settings);

// Fills `cte` from INI text, or from the INI file that `ini_or_file` names (LerIniArquivoOuString). Plain fields are
// overwritten, list items appended. On any failure (a missing file, a date that is no date) the document is left as
// it was; the model and layout already switched in `settings` stay.
void IniToCTe(std::string_view ini_or_file, TCTe& cte, CTeIniSettings& settings);
void IniToCTe(const IniFile& ini, TCTe& cte, CTeIniSettings& settings);

}  // namespace tarvo::cte
