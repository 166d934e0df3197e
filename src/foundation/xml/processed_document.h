// What CT-e and MDF-e share about an authorisation: the protocol, and the document that joins it to the signed text.
#pragma once

#include <string>
#include <string_view>

#include "foundation/codes/codes.h"
#include "foundation/xml/element.h"
#include "foundation/xml/generator.h"

namespace tarvo {

// The names of one kind of document.
struct ProcessedLayout {
  std::string_view family;  // "CTe" or "MDFe": gives protCTe, chCTe, the prefix of the Id and the alert texts
  std::string_view xmlns;
  struct Names {
    std::string_view wrapper;  // cteProc
    std::string_view element;  // CTe
  };
  // By the access key, whose model may decide them.
  Names (*names)(std::string_view key);
};

// The base of TProcCTe and TProcMDFe, which add the members whose names hold the family's.
class ProcessedDocument {
 public:
  TGerador Gerador;  // receives the processed document
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  DateTime dhRecbto;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string Id;      // of infProt; written when not empty
  std::string Versao;  // written in the builder's versao attributes
  int cMsg = 0;
  std::string xMsg;

  // The element "prot" + family from the fields above, values escaped. `received` is dhRecbto as it is to be written;
  // empty means without an offset.
  std::string ProtocolXml(std::string_view family, std::string_view version, std::string_view key,
                          std::string_view received = {}) const;
  // Fills the fields above, but for Id and Versao, from such an element, and returns its access key.
  std::string ReadProtocol(std::string_view family, const XmlElement& protocol);

 protected:
  struct Sources {
    const std::string& document_path;
    const std::string& receipt_reply_path;
    const std::string& situation_reply_path;
    std::string& key;
    std::string& document;
    std::string& protocol;
  };

  // Writes declaration, wrapper, the document element byte for byte and the protocol into Gerador, and sets the key.
  // When both texts are empty they are first taken from the files, or the protocol from the fields when no reply is
  // named; that one writes dhRecbto with its offset (the stated one, else that of the key's state). The protocol
  // text must hold the protocol element ("prot" and the family), which alone is written, and be of this document:
  // it carries a key or a digVal, and each it carries must be the document's key and the DigestValue of the
  // document's own signature.
  // When there is nothing sound to build, Gerador is left with an alert and no text, and the result is false.
  bool Build(const ProcessedLayout& layout, const Sources& sources);
};

}  // namespace tarvo
