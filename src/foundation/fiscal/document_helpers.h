// Helpers around a fiscal document's XML and identity: signature test, signed Id, technical-responsible hash,
// cutting the document element out, municipality lookups and the clock in the configured time zone.
#pragma once

#include <string>
#include <string_view>

#include "foundation/fiscal/time_zone.h"
#include "foundation/values/date_time.h"

namespace tarvo {

class TZarqIBGE;

// The text holds "<signature" in any letter case.
bool XmlEstaAssinado(std::string_view AXML);
// The value of attribute `IdAttr` at or after the start tag of `docElement` (the first attribute in the text when
// no element is given); empty when the element or attribute is missing. A value without its double quotes throws
// EZarqDFeException.
std::string EncontrarURI(std::string_view AXML, std::string_view docElement = {}, std::string_view IdAttr = "Id");
// Base64 of the SHA-1 of the code page 1252 bytes of ACSRT followed by AChave.
std::string CalcularHashCSRT(std::string_view ACSRT, std::string_view AChave);
// The element `Grupo` cut out as written (when it declares its namespace) or rebuilt with `NameSpace`, behind the
// text's XML declaration; empty when the element is missing.
std::string ObterDFeXML(std::string_view AXML, std::string_view Grupo, std::string_view NameSpace);

// Now, in local time; with a mode other than tzSistema, moved to the offset that `conf` gives for the state (the
// shared settings take a copy of `conf` first, as writers read them).
DateTime DataHoraTimeZoneModoDeteccao(const TTimeZoneConf& conf, std::string_view UF);

// The process's one municipality table, its cache file moved into `APathArqMun` (the host's folder when empty). It
// ignores case and accents in names.
TZarqIBGE& GetZarqIBGE(std::string_view APathArqMun = {});
// The name and state of a municipality; empty when its first two digits are no state code or it is not found.
// Lookup errors are thrown as EZarqDFeException with `AGerarException`, swallowed without.
std::string ObterNomeMunicipio(int AcMun, std::string& AxUF, std::string_view APathArqMun = {},
                               bool AGerarException = false);
// The code of the municipality named `AxMun` in state `AxUF` (in any state when that is empty), its whole name
// compared without regard to case, accents or the blanks around it; 0 when there is none, or no name.
int ObterCodigoMunicipio(std::string_view AxMun, std::string_view AxUF, std::string_view APathArqMun = {});

}  // namespace tarvo
