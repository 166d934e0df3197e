// The INI form of one MDF-e: a section per group of TMDFe, a key per field, numbered sections for the lists.
#pragma once

#include <string>
#include <string_view>

#include "foundation/codes/codes.h"
#include "foundation/core/ini_file.h"
#include "mdfe/document/codes.h"
#include "mdfe/document/model.h"

namespace tarvo::mdfe {

// What the form takes from, and gives back to, the component's configuration.
struct MDFeIniSettings {
  TVersaoMDFe versao = ve300;
  TkfnTipoEmissao forma_emissao = teNormal;  // the default of "tpEmis"
};

// The document as INI text with CR LF line ends and no empty line; of the modal sections only those of Ide.modal.
// Throws EZarqMDFeException "MDFe Inconsistente para gerar INI. Chave Inválida." when infMDFe.Id holds no valid
// access key, and EZarqDFeException for a list longer than its counter can number or for units of documents of two
// kinds that would share their sections.
std::string MDFeToIni(const TMDFe& mdfe);

// Fills `mdfe` from INI text, or from the INI file that `ini_or_file` names (LerIniArquivoOuString); list items are
// appended. The text's "versao" sets settings.versao first. On any failure the document is left as it was.
void IniToMDFe(std::string_view ini_or_file, TMDFe& mdfe, MDFeIniSettings& settings);
void IniToMDFe(const IniFile& ini, TMDFe& mdfe, MDFeIniSettings& settings);

}  // namespace tarvo::mdfe
