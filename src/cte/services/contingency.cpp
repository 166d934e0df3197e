// The contingency key printed on the DACTE and the text of the QR code.
#include <string>

#include "cte/services/component.h"
#include "foundation/codes/codes.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"

namespace tarvo {

namespace {

// Both pointers refer into the document passed to ChooseTaker and own nothing, so a Taker must not
// outlive it. They are set together, which is why callers test only address.
struct Taker {
  const std::string* cnpj_cpf = nullptr;
  const cte::TEndereco* address = nullptr;
};

// The order decides: model 67 reads only toma, then a filled toma4 wins over the role in toma03.
// An unlisted role gives two null pointers.
Taker ChooseTaker(const cte::TCTe& cte) {
  if (cte.ide.modelo == 67) return {&cte.toma.CNPJCPF, &cte.toma.enderToma};
  if (!cte.ide.toma4.CNPJCPF.empty()) return {&cte.ide.toma4.CNPJCPF, &cte.ide.toma4.enderToma};
  switch (cte.ide.toma03.Toma) {
    case cte::tmRemetente:
      return {&cte.rem.CNPJCPF, &cte.rem.enderReme};
    case cte::tmExpedidor:
      return {&cte.exped.CNPJCPF, &cte.exped.enderExped};
    case cte::tmRecebedor:
      return {&cte.receb.CNPJCPF, &cte.receb.enderReceb};
    case cte::tmDestinatario:
      return {&cte.dest.CNPJCPF, &cte.dest.enderDest};
    default:
      return {};
  }
}

}  // namespace

// The weights run 2 to 9 repeatedly from the right, one for each of 35 digits. A sum of 200 leaves
// 2 and gives 9; remainders 0 and 1 give 0. Shorter input returns before the loop could index past
// its end.
bool GerarDigito_Contingencia(int& digito, std::string_view chave) {
  static constexpr std::string_view kPesos = "43298765432987654329876543298765432";
  const std::string digits = OnlyNumber(chave);
  digito = 0;
  if (digits.size() < kPesos.size()) return false;
  int soma = 0;
  for (std::size_t i = 0; i < kPesos.size(); ++i) soma += (digits[i] - '0') * (kPesos[i] - '0');
  const int resto = soma % 11;
  digito = resto <= 1 ? 0 : 11 - resto;
  return digits.size() == kPesos.size();
}

// With a taker the parts add up to the 35 digits the weights need: 2 + 1 + 14 + 14 + 1 + 1 + 2.
// The check digit makes 36.
std::string TZarqCTe::GerarChaveContingencia(const cte::TCTe& cte) const {
  std::string chave;
  const Taker taker = ChooseTaker(cte);
  const bool exterior = taker.address && taker.address->UF == "EX";
  // Municipality 3550308 contributes "35"; an address in "EX" contributes "99" here and fourteen
  // zeros in place of the taker's number below.
  if (taker.address) chave += exterior ? "99" : std::to_string(taker.address->cMun).substr(0, 2);

  switch (cte.ide.tpEmis) {
    case teContingencia:
    case teDPEC:
      chave += '2';
      break;
    case teFSDA:
      chave += '5';
      break;
    default:
      chave += '0';
  }

  if (taker.address) chave += exterior ? std::string(14, '0') : Poem_Zeros(*taker.cnpj_cpf, 14);
  // Two decimals are forced before the separators are stripped, so the last two digits are always
  // cents: 1234.56 becomes 123456 before padding.
  chave += Poem_Zeros(OnlyNumber(FormatFloatBr(cte.vPrest.vTPrest, "0.00")), 14);
  chave += cte.imp.ICMS.ICMS00.vICMS.ToScaled() != 0 ? '1' : '2';
  chave += cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF.ToScaled() != 0 ? '1' : '2';
  chave += IntToStrZero(cte.ide.dhEmi.Decode().day, 2);

  int digito = 0;
  GerarDigito_Contingencia(digito, chave);
  return chave + std::to_string(digito);
}

std::string TZarqCTe::GetURLQRCode(int cuf, TkfnTipoAmbiente tipo_ambiente, TkfnTipoEmissao tipo_emissao,
                                   std::string_view chave_cte, double /*versao*/) {
  std::string uf = CUFtoUF(cuf);
  // Only in the test environment under SVCSP do states 41, 50 and 51 take their address from the
  // emission type's UF.
  if (tipo_ambiente == taHomologacao && tipo_emissao == teSVCSP && (cuf == 41 || cuf == 50 || cuf == 51)) {
    uf = GetUFFormaEmissao();
  }
  std::string url = LerURLDeParams("CTe", uf, tipo_ambiente, "URL-QRCode", 0);
  if (url.find('?') == std::string::npos) url += '?';

  const std::string id_cte = OnlyNumber(chave_cte);
  url += "chCTe=" + id_cte + "&tpAmb=" + TpAmbToStr(tipo_ambiente);
  // The certificate has to be loaded before CalcHash uses it. The hash covers the key's digits
  // alone, not the address or tpAmb.
  if (tipo_emissao == teDPEC || tipo_emissao == teFSDA) {
    SSL.CarregarCertificadoSeNecessario();
    // The page verifies the Base64 text as it stands: it is not URL-encoded.
    url += "&sign=" + SSL.CalcHash(id_cte, dgstSHA1, outBase64, true);
  }
  return url;
}

}  // namespace tarvo
