// Reads the XML of a CT-e, CT-e OS or GTV-e of layout 2.00, 3.00 or 4.00 back into the model.
#pragma once

#include "cte/document/model.h"
#include "foundation/xml/reader.h"

namespace tarvo::cte {

class TCTeR {
 public:
  // The document must outlive the reader.
  explicit TCTeR(TCTe& AOwner) : CTe(AOwner) {}

  TLeitor Leitor;  // give it the raw text (see TextForReader): a bare document, a signed one or a processed one
  TCTe& CTe;
  TVersaoCTe VersaoDF = ve200;  // of the last read; a version other than 3.00 and 4.00 reads as 2.00

  // Replaces the whole document with the one in Leitor's text, protocol and signature included, and returns true.
  // Each group and field is taken from its own place in the layout, and each value is unescaped once. Other issuers'
  // formatting is accepted: indentation, either quote, empty elements, attributes in any order, unknown elements.
  // Throws Exception when infCte lacks its Id or versao, and EConvertError for an unreadable date or time, or a cCT,
  // CFOP, mod or cUnid that is not a whole number.
  bool LerXml();

 private:
  void LerIde(const XmlElement& ide);
  void LerCompl(const XmlElement& compl_);
  void LerParties(const XmlElement& inf);
  void LerValores(const XmlElement& inf);
  void LerInfCTeNorm(const XmlElement& norm);
  void LerInfDoc(const XmlElement& doc);
  void LerDocAnt(const XmlElement& docAnt);
  void LerModais(const XmlElement& norm);
  void LerRodo(const XmlElement& rodo);
  void LerRodoOS(const XmlElement& rodoOS);
  void LerAereo(const XmlElement& aereo);
  void LerAquav(const XmlElement& aquav);
  void LerFerrov(const XmlElement& ferrov);
  void LerAnexos(const XmlElement& inf);
};

}  // namespace tarvo::cte
