/*
 * Writes the groups that the document writers share, through the one generator they hold. Callers
 * set the options and security code first, since each method reads them when it is called.
 * Addresses are worked out and returned, whereas dates, the technical contact and the signature go
 * straight to the generator.
 */
#include "foundation/xml/document_writer.h"

#include "foundation/fiscal/document_helpers.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/text/strings.h"

namespace tarvo {
namespace {

constexpr int kAbroad = 9999999;
constexpr std::string_view kAbroadName = "EXTERIOR";

}  // namespace

DocumentWriter::DocumentWriter(std::string_view ignored_groups) {
  Gerador.IgnorarTagNivel = ignored_groups;
  Gerador.Opcoes.QuebraLinha = ";";
}

void TinfRespTec::ReadFrom(const XmlElement& group) {
  CNPJ = group.Text("CNPJ");
  xContato = group.Text("xContato");
  email = group.Text("email");
  fone = group.Text("fone");
  idCSRT = group.Int("idCSRT");
  hashCSRT = group.Text("hashCSRT");
}

AddressMunicipality DocumentWriter::AjustarMunicipioUF(int cPais, std::string_view UF, std::string_view xMun,
                                                       int cMun) const {
  const bool brazilian = cPais == kCountryBrazil || cPais == 0;
  // For a foreign country the state, name and code passed in are all ignored.
  AddressMunicipality place = brazilian ? AddressMunicipality{std::string(UF), std::string(xMun), cMun}
                                        : AddressMunicipality{"EX", std::string(kAbroadName), kAbroad};
  if (!Opcoes.NormatizarMunicipios) return place;
  // A missing code is looked up by name and state, otherwise a missing name by code. If both are
  // missing, only the code lookup runs. The values for abroad are kept out of the table.
  if (place.cMun == 0 && place.xMun != kAbroadName) {
    place.cMun = ObterCodigoMunicipio(place.xMun, place.UF, Opcoes.PathArquivoMunicipios);
  } else if (place.xMun.empty() && place.cMun != kAbroad) {
    // The lookup works on a copy of the state, which is taken over only when a name was found, so
    // a miss keeps the caller's state.
    std::string uf = place.UF;
    place.xMun = ObterNomeMunicipio(place.cMun, uf, Opcoes.PathArquivoMunicipios, true);
    if (!place.xMun.empty()) place.UF = uf;
  }
  return place;
}

void DocumentWriter::WriteDateTime(std::string_view id, std::string_view tag, int occurrences, DateTime value,
                                   bool zoned, int cUF, std::string_view description) {
  if (!zoned) {
    Gerador.wCampo(tcDatHor, id, tag, 19, 19, occurrences, value, description);
    return;
  }
  // The 25 characters are the 19 of the plain form plus an offset of 6. An unset value becomes
  // empty text without going through DateTimeWithTimeZone.
  const std::string text = value.IsZero() ? std::string() : DateTimeWithTimeZone(value, cUF);
  Gerador.wCampo(tcStr, id, tag, 25, 25, occurrences, text, description);
}

void DocumentWriter::WriteRespTec(const TinfRespTec& group, std::string_view key) {
  if (group.CNPJ.empty()) return;
  TGerador& g = Gerador;
  g.wGrupo("infRespTec", "#081");
  g.wCampoCNPJ("#82", group.CNPJ, kCountryBrazil, true);
  g.wCampo(tcStr, "#083", "xContato", 2, 60, 1, group.xContato, "Nome do Contato");
  g.wCampo(tcStr, "#084", "email", 6, 60, 1, group.email, "Endereço de Email");
  g.wCampo(tcStr, "#085", "fone", 7, 12, 1, group.fone, "Telefone");
  // The number and the hash are written together or not at all. The hash is calculated from the
  // code and this document's key, so it must be the key of the document being written.
  if (IdCSRT != 0 && !CSRT.empty()) {
    g.wCampo(tcInt, "#086", "idCSRT", 3, 3, 1, IdCSRT,
             "Identificador CSRT - Código de Segurança do Responsável Técnico");
    g.wCampo(tcStr, "#087", "hashCSRT", 28, 28, 1, CalcularHashCSRT(CSRT, key),
             "Hash do CSRT - Código de Segurança do Responsável Técnico");
  }
  g.wGrupo("/infRespTec");
}

void DocumentWriter::WriteSignature(TSignature& signature, std::string_view id) {
  // The two flags are not opposites: with only a digest set both are false, and neither of the
  // conditional options writes the block.
  const bool signed_ = !Trim(signature.DigestValue).empty() && !Trim(signature.SignatureValue).empty() &&
                       !Trim(signature.X509Certificate).empty();
  const bool unsigned_ = Trim(signature.DigestValue).empty() && Trim(signature.SignatureValue).empty() &&
                         Trim(signature.X509Certificate).empty();
  bool write = false;
  switch (Opcoes.GerarTagAssinatura) {
    case taSempre:
      write = true;
      break;
    case taNunca:
      break;
    case taSomenteSeAssinada:
      write = signed_;
      break;
    case taSomenteParaNaoAssinada:
      write = unsigned_;
      break;
  }
  if (!write) return;
  // The reference names the signed element: "#" and its Id, the family's prefix followed by the key's digits.
  signature.URI = "#" + std::string(id);
  // The URI has to be set before this call. It changes the caller's signature object, and only
  // when the block is written.
  signature.AppendTo(Gerador);
}

}  // namespace tarvo
