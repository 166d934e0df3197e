// The ICMS tax situation (CST).
#pragma once

#include <string>
#include <string_view>

#include "foundation/core/code_table.h"

namespace tarvo {

enum TkfnCSTIcms : int {
  cst00,
  cst10,
  cst20,
  cst30,
  cst40,
  cst41,
  cst45,
  cst50,
  cst51,
  cst60,
  cst70,
  cst80,
  cst81,
  cst90,
  cstPart10,
  cstPart90,
  cstRep41,
  cstVazio,
  cstICMSOutraUF,
  cstICMSSN,
  cstRep60,
  cst02,
  cst15,
  cst53,
  cst61
};

// A text of its own for each value. Five of them are not layout codes, so write with CSTICMSToStr, never with this
// table.
inline constexpr CodeTable<TkfnCSTIcms, 25> kSituacoesICMS{
    {{cstVazio, ""},         {cst00, "00"},     {cst10, "10"},         {cst20, "20"},         {cst30, "30"},
     {cst40, "40"},          {cst41, "41"},     {cst45, "45"},         {cst50, "50"},         {cst51, "51"},
     {cst60, "60"},          {cst70, "70"},     {cst80, "80"},         {cst81, "81"},         {cst90, "90"},
     {cstICMSOutraUF, "91"}, {cstICMSSN, "SN"}, {cstPart10, "10part"}, {cstPart90, "90part"}, {cstRep41, "41rep"},
     {cstRep60, "60rep"},    {cst02, "02"},     {cst15, "15"},         {cst53, "53"},         {cst61, "61"}}};

// An unknown code gives cstVazio. "90" is always cst90: only the enclosing group tells it from cstICMSOutraUF.
inline TkfnCSTIcms StrToCSTICMS(bool& ok, std::string_view s) { return kSituacoesICMS.FromCode(ok, s); }
// The code written in the CST element, which several situations share.
std::string CSTICMSToStr(TkfnCSTIcms t);
// The printed text: code and description.
std::string CSTICMSToStrTagPosText(TkfnCSTIcms t);

}  // namespace tarvo
