// What the writers of CT-e and MDF-e have in common: options, and the groups that both layouts define alike.
#pragma once

#include <string>
#include <string_view>

#include "foundation/xml/element.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/signature.h"

namespace tarvo {

// When a writer appends the signature block: always, never, when all its values are set, when none is.
enum TkfnTagAssinatura : int { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

struct DocumentWriterOptions {
  bool NormatizarMunicipios = false;  // complete a municipality's missing code or name from the table
  TkfnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes = false;  // check state registrations
  bool ValidarListaServicos = false;
};

// The company that answers for the issuing software.
struct TinfRespTec {
  std::string CNPJ;
  std::string xContato;
  std::string email;
  std::string fone;
  // As a reader found them. They are written from the writer's IdCSRT and CSRT instead.
  int idCSRT = 0;
  std::string hashCSRT;

  void ReadFrom(const XmlElement& group);
};

struct AddressMunicipality {
  std::string UF;
  std::string xMun;
  int cMun = 0;
};

// The base of TCTeW and TMDFeW.
class DocumentWriter {
 public:
  TGerador Gerador;  // holds the text and the alerts of the last write
  DocumentWriterOptions Opcoes;
  // The software company's security code and its number.
  int IdCSRT = 0;
  std::string CSRT;

  // The municipality to write for an address of country `cPais` (0 counts as Brazil). With NormatizarMunicipios a
  // failure of the municipality table is thrown.
  AddressMunicipality AjustarMunicipioUF(int cPais, std::string_view UF, std::string_view xMun, int cMun) const;

  // A date-time field: 25 characters with the offset of state `cUF` when `zoned`, else 19. An unset one is empty.
  void WriteDateTime(std::string_view id, std::string_view tag, int occurrences, DateTime value, bool zoned, int cUF,
                     std::string_view description);
  // Nothing when the CNPJ is empty.
  void WriteRespTec(const TinfRespTec& group, std::string_view key);
  // Appends the block when GerarTagAssinatura asks for it, after pointing its URI at the element `id`.
  void WriteSignature(TSignature& signature, std::string_view id);

 protected:
  // `ignored_groups` is the generator's IgnorarTagNivel. Line breaks in values become ";".
  explicit DocumentWriter(std::string_view ignored_groups);
};

}  // namespace tarvo
