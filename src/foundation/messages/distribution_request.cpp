#include <algorithm>

#include "foundation/core/errors.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/messages/distribution.h"
#include "foundation/messages/message_frame.h"
#include "foundation/text/strings.h"

namespace tarvo {
namespace {

// Sequence numbers run past 32 bits; they travel as 15 digits. One that is no number counts as 0; one that needs
// more digits would travel as another NSU, so it is refused.
std::string FifteenDigits(std::string_view nsu, std::string_view description) {
  nsu = Trim(nsu);
  if (nsu.empty() || !std::all_of(nsu.begin(), nsu.end(), [](char c) { return CharIsNum(c); })) {
    return std::string(15, '0');
  }
  const std::string_view significant = nsu.substr(std::min(nsu.find_first_not_of('0'), nsu.size()));
  if (significant.size() > 15) {
    throw EZarqDFeException(std::string(description) + " com mais de 15 dígitos: " + std::string(nsu));
  }
  return Poem_Zeros(significant, 15);
}

}  // namespace

bool TDistDFeInt::GerarXML() {
  constexpr char kNSU[] = "NSU específico";
  constexpr char kUltNSU[] = "Último NSU recebido pela Empresa";
  // Checked before anything is written, so that a refused NSU leaves no half request behind.
  const std::string numero = !NSU.empty()    ? FifteenDigits(NSU, kNSU)
                             : Chave.empty() ? FifteenDigits(ultNSU, kUltNSU)
                                             : "";

  Gerador.ArquivoFormatoXML.clear();
  if (!tagGrupoMsg.empty()) Gerador.wGrupo(tagGrupoMsg);
  Gerador.wGrupo(MessageRootTag("distDFeInt", NameSpace, Versao));
  Gerador.wCampo(tcStr, "A03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  if (GerarcUFAutor) Gerador.wCampo(tcInt, "A04", "cUFAutor", 2, 2, 0, cUFAutor, "Sigla da UF");
  Gerador.wCampoCNPJCPF("A05", "A06", CNPJCPF);
  if (!NSU.empty()) {
    Gerador.wGrupo("consNSU");
    Gerador.wCampo(tcStr, "A10", "NSU", 1, 15, 1, numero, kNSU);
    Gerador.wGrupo("/consNSU");
  } else if (!Chave.empty()) {
    Gerador.wGrupo(tagconsChDFe);
    Gerador.wCampo(tcStr, "A12", tagchDFe, 44, 44, 1, Chave, "Chave do DFe");
    if (!ValidarChave(Chave)) Gerador.wAlerta("A12", tagchDFe, "", "Chave do DFe inválida");
    Gerador.CloseGroup(tagconsChDFe);
  } else {
    Gerador.wGrupo("distNSU");
    Gerador.wCampo(tcStr, "A08", "ultNSU", 1, 15, 1, numero, kUltNSU);
    Gerador.wGrupo("/distNSU");
  }
  Gerador.wGrupo("/distDFeInt");
  if (!tagGrupoMsg.empty()) Gerador.CloseGroup(tagGrupoMsg);
  return Gerador.ListaDeAlertas.empty();
}

std::string TDistDFeInt::ObterNomeArquivo() const { return TimestampedFileName("-con-dist-dfe.xml"); }

}  // namespace tarvo
