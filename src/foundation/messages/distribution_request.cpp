#include <charconv>

#include "foundation/fiscal/access_key.h"
#include "foundation/messages/distribution.h"
#include "foundation/messages/message_frame.h"
#include "foundation/text/strings.h"

namespace tarvo {
namespace {

// Sequence numbers run past 32 bits; they travel as 15 digits.
std::string FifteenDigits(std::string_view nsu) {
  nsu = Trim(nsu);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(nsu.data(), nsu.data() + nsu.size(), number);
  if (error != std::errc() || end != nsu.data() + nsu.size() || number < 0) number = 0;
  return Poem_Zeros(number, 15);
}

}  // namespace

bool TDistDFeInt::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  if (!tagGrupoMsg.empty()) Gerador.wGrupo(tagGrupoMsg);
  Gerador.wGrupo(MessageRootTag("distDFeInt", NameSpace, Versao));
  Gerador.wCampo(tcStr, "A03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  if (GerarcUFAutor) Gerador.wCampo(tcInt, "A04", "cUFAutor", 2, 2, 0, cUFAutor, "Sigla da UF");
  Gerador.wCampoCNPJCPF("A05", "A06", CNPJCPF);
  if (!NSU.empty()) {
    Gerador.wGrupo("consNSU");
    Gerador.wCampo(tcStr, "A10", "NSU", 1, 15, 1, FifteenDigits(NSU), "NSU específico");
    Gerador.wGrupo("/consNSU");
  } else if (!Chave.empty()) {
    Gerador.wGrupo(tagconsChDFe);
    Gerador.wCampo(tcStr, "A12", tagchDFe, 44, 44, 1, Chave, "Chave do DFe");
    if (!ValidarChave(Chave)) Gerador.wAlerta("A12", tagchDFe, "", "Chave do DFe inválida");
    Gerador.CloseGroup(tagconsChDFe);
  } else {
    Gerador.wGrupo("distNSU");
    Gerador.wCampo(tcStr, "A08", "ultNSU", 1, 15, 1, FifteenDigits(ultNSU), "Último NSU recebido pela Empresa");
    Gerador.wGrupo("/distNSU");
  }
  Gerador.wGrupo("/distDFeInt");
  if (!tagGrupoMsg.empty()) Gerador.CloseGroup(tagGrupoMsg);
  return Gerador.ListaDeAlertas.empty();
}

std::string TDistDFeInt::ObterNomeArquivo() const { return TimestampedFileName("-con-dist-dfe.xml"); }

}  // namespace tarvo
