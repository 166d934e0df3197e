/*
 * Turns CT-e enumerators into prefixes, numbers, version attributes and printed captions, and
 * numbers back into layout versions. Each caption function looks its enumerator up in a constant
 * table of its own, so a caption does not depend on the layout code. One switch holds the version
 * numbers, and the reverse search calls it for each candidate, so both directions agree. Nothing
 * here changes state between calls.
 */
#include "cte/document/codes.h"

namespace tarvo::cte {

std::string ModeloCTeToPrefixo(TModeloCTe t) {
  if (t == moCTeOS) return "CTeOS";
  // The fallback takes in moCTe and also a value outside the enumeration, which is therefore named
  // "CTe".
  return t == moGTVe ? "GTVe" : "CTe";
}

double VersaoCTeToDbl(TVersaoCTe t) {
  switch (t) {
    case ve200:
      return 2.0;
    case ve300:
      return 3.0;
    case ve400:
      return 4.0;
  }
  // A new version needs a case above and a place in the list of DblToVersaoCTe, or its number will
  // not convert back.
  return 0.0;
}

TVersaoCTe DblToVersaoCTe(bool& ok, double d) {
  for (const TVersaoCTe versao : {ve200, ve300, ve400}) {
    // Exact comparison, with ok overwritten on each pass: 3.0 fails against 2.0, then matches and
    // gives ve300; 3.1 fails three times and leaves ok false.
    ok = d == VersaoCTeToDbl(versao);
    if (ok) return versao;
  }
  return ve200;
}

std::string GetVersaoModalCTe(TVersaoCTe versao, TkfteModal modal) {
  // The modal only decides whether there is a result: ve300 gives "3.00" for every modal that has
  // a code.
  return TpModalToStr(modal).empty() ? "" : VersaoCTeToStr(versao);
}

std::string tpforPagToStrText(TkfteFormaPagamento t) {
  static constexpr CodeTable<TkfteFormaPagamento, 3> kCaptions{
      {{fpPago, "PAGO"}, {fpAPagar, "A PAGAR"}, {fpOutros, "OUTROS"}}};
  return kCaptions.ToCode(t);
}

std::string tpCTToStrText(TkfteTipoCTe t) {
  // In UTF-8 an accented caption has more bytes than letters: "ANULAÇÃO" is 8 letters but 10
  // bytes, which matters when padding or cutting by size().
  static constexpr CodeTable<TkfteTipoCTe, 5> kCaptions{{{tcNormal, "NORMAL"},
                                                         {tcComplemento, "COMPLEMENTO"},
                                                         {tcAnulacao, "ANULAÇÃO"},
                                                         {tcSubstituto, "SUBSTITUTO"},
                                                         {tcGTVe, "GTVe"}}};
  return kCaptions.ToCode(t);
}

std::string TpServToStrText(TkfteTipoServico t) {
  static constexpr CodeTable<TkfteTipoServico, 9> kCaptions{{{tsNormal, "NORMAL"},
                                                             {tsSubcontratacao, "SUBCONTRATAÇÃO"},
                                                             {tsRedespacho, "REDESPACHO"},
                                                             {tsIntermediario, "REDESP. INTERMEDIÁRIO"},
                                                             {tsMultimodal, "VINC. A MULTIMODAL"},
                                                             {tsTranspPessoas, "TRANSP. PESSOAS"},
                                                             {tsTranspValores, "TRANSP. VALORES"},
                                                             {tsExcessoBagagem, "EXCESSO BAGAGEM"},
                                                             {tsGTV, "GTV"}}};
  return kCaptions.ToCode(t);
}

std::string TpTomadorToStrText(TkfteTomador t) {
  static constexpr CodeTable<TkfteTomador, 5> kCaptions{{{tmRemetente, "REMETENTE"},
                                                         {tmExpedidor, "EXPEDIDOR"},
                                                         {tmRecebedor, "RECEBEDOR"},
                                                         {tmDestinatario, "DESTINATARIO"},
                                                         {tmOutros, "OUTROS"}}};
  return kCaptions.ToCode(t);
}

std::string TpRspSeguroToStrText(TkfteRspSeg t) {
  static constexpr CodeTable<TkfteRspSeg, 6> kCaptions{{{rsRemetente, "REMETENTE"},
                                                        {rsExpedidor, "EXPEDIDOR"},
                                                        {rsRecebedor, "RECEBEDOR"},
                                                        {rsDestinatario, "DESTINATARIO"},
                                                        {rsEmitenteCTe, "EMITENTE"},
                                                        {rsTomadorServico, "TOMADOR SERVICO"}}};
  return kCaptions.ToCode(t);
}

}  // namespace tarvo::cte
