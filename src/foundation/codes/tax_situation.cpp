/*
 * Turns an ICMS situation into text in two ways, for the document and for print. The code is
 * sought first among the borrowed ones and then in kSituacoesICMS, while the printed text has a
 * table of its own.
 */
#include "foundation/codes/tax_situation.h"

namespace tarvo {
namespace {

// The situations that are written with the code of another.
constexpr CodeTable<TkfnCSTIcms, 5> kBorrowedCodes{
    {{cstICMSOutraUF, "90"}, {cstPart10, "10"}, {cstPart90, "90"}, {cstRep41, "41"}, {cstRep60, "60"}}};

// The size must match the number of rows. A spare slot would be zero-filled, which reads as cst00
// with an empty text, and since ToCode searches from the end it would win over the real cst00 row.
constexpr CodeTable<TkfnCSTIcms, 25> kCaptions{{
    {cstVazio, "VAZIO"},
    {cst00, "00 - TRIBUTAÇÃO NORMAL DO ICMS"},
    {cst10, "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {cst20, "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS"},
    {cst30, "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {cst40, "40 - ICMS ISENÇÃO"},
    {cst41, "41 - ICMS NÃO TRIBUTADO"},
    {cst45, "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO"},
    {cst50, "50 - ICMS SUSPENSÃO"},
    {cst51, "51 - ICMS DIFERIDO"},
    {cst60, "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA"},
    {cst70, "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {cst80, "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST"},
    {cst81, "81 - ICMS DEVIDO À OUTRA UF"},
    {cst90, "90 - ICMS OUTROS"},
    {cstICMSOutraUF, "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE"},
    {cstICMSSN, "90 - SIMPLES NACIONAL"},
    {cstPart10, "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA"},
    {cstPart90, "90 - OUTROS - PARTILHA"},
    {cstRep41, "41 - NÃO TRIBUTADO - REPASSE"},
    {cstRep60, "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE"},
    {cst02, "02 - Tributação monofásica própria sobre combustíveis"},
    {cst15, "15 - Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis"},
    {cst53, "53 - Tributação monofásica sobre combustíveis com recolhimento diferido"},
    {cst61, "61 - Tributação monofásica sobre combustíveis cobrada anteriormente"},
}};

}  // namespace

// An empty result means that nothing is borrowed: cstPart10 gives "10" from the first table, while
// cst20 is not found there and gives "20" from the second.
std::string CSTICMSToStr(TkfnCSTIcms t) {
  const std::string borrowed = kBorrowedCodes.ToCode(t);
  return borrowed.empty() ? kSituacoesICMS.ToCode(t) : borrowed;
}

std::string CSTICMSToStrTagPosText(TkfnCSTIcms t) { return kCaptions.ToCode(t); }

}  // namespace tarvo
