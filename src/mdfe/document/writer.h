// Writes a manifest as the XML of the national layout.
#pragma once

#include <string>
#include <vector>

#include "foundation/xml/document_writer.h"
#include "mdfe/document/model.h"

namespace tarvo::mdfe {

using TMDFeWOpcoes = DocumentWriterOptions;

class TMDFeW : public DocumentWriter {
 public:
  // The document must outlive the writer.
  explicit TMDFeW(TMDFe& AOwner);

  TMDFe& MDFe;
  TVersaoMDFe VersaoDF = ve100;  // of the last write; any version but 3.0 writes layout 1.00

  // Writes the whole document, without a declaration, into Gerador, and returns whether it raised no alert; the text
  // is complete either way. Stores the access key in infMDFe.Id, Ide.cDV and Ide.cMDF, so that a second write gives
  // the same infMDFe. Throws EConvertError when Ide.modelo is not a number.
  bool GerarXml();

  // The alerts of the last write about documents the host gave that the layout leaves out of this manifest (each
  // is among the alerts too): a manifest that leaves one out is not to be sent.
  std::vector<std::string> DocumentosNaoGerados;

 private:
  bool Layout3() const { return VersaoDF == ve300; }

  // writer.cpp
  void ComputeKey();
  void GerarInfMDFe();
  void GerarIde();
  void GerarinfMunCarrega();
  void GerarinfPercurso();
  void GerarEmit();
  void GerarEnderEmit();
  void GerarInfModal();
  void WriteSupplement();

  // writer_road.cpp
  void GerarRodo();
  void WriteInfANTT();
  void GerarInfCIOT();
  void GerarValePedagio();
  void GerarInfContratante();
  void GerarInfPag();
  void GerarVeiculoTracao();
  void GerarVeiculoReboq();
  void GerarLacRodo();

  // writer_modals.cpp
  void GerarAereo();
  void GerarAquav();
  void GerarFerrov();

  // writer_documents.cpp
  void GerarInfDoc();

  // writer_closing.cpp
  void GerarInfSeg();
  void GerarProdPred();
  void GerarTot();
  void GerarLacres();
  void GerarautXML();
  void GerarInfAdic();
  void GerarinfRespTec();

  std::string key_;
};

}  // namespace tarvo::mdfe
