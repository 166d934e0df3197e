// Reads the XML of a manifest back into the model.
#pragma once

#include "foundation/xml/reader.h"
#include "mdfe/document/model.h"

namespace tarvo::mdfe {

class TMDFeR {
 public:
  // The document must outlive the reader.
  explicit TMDFeR(TMDFe& AOwner) : MDFe(AOwner) {}

  TLeitor Leitor;  // give it the raw text (see TextForReader): a bare MDFe, or any wrapper with its protMDFe
  TMDFe& MDFe;

  // Fills the document and returns true. Its lists are replaced; an absent group leaves its other fields as they
  // were. Throws Exception when infMDFe lacks its Id or versao, and EConvertError for an unreadable date, cMDF or nNF.
  bool LerXml();
};

}  // namespace tarvo::mdfe
