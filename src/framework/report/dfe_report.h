#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/codes/print_options.h"
#include "foundation/core/component.h"

namespace tarvo {

// How quantities and unit values are printed: by a count of decimals, or by a mask.
class TCasasDecimais {
 public:
  int qCom() const { return q_com_; }
  void SetqCom(int value) { q_com_ = std::clamp(value, 0, 4); }
  int vUnCom() const { return v_un_com_; }
  void SetvUnCom(int value) { v_un_com_ = std::clamp(value, 0, 10); }

  TDetFormato Formato = tdetInteger;
  std::string MaskqCom = ",0.00";
  std::string MaskvUnCom = ",0.00";

 private:
  int q_com_ = 2;
  int v_un_com_ = 2;
};

// The box of an enlarged logo, in the form's layout units. With all four below 1 the form's own box stays.
struct TExpandeLogoMarcaConfig {
  int Altura = 0;
  int Esquerda = 0;
  int Topo = 0;
  int Largura = 0;
  bool Dimensionar = false;  // scale into the box, keeping the proportions
  bool Esticar = true;       // stretch to fill the box
};

// The settings that every document printer shares. It draws nothing.
class TZarqDFeReport : public TZarqComponent {
 public:
  // The folder of the PDF files, with a trailing delimiter; by default "pdf" beside the host executable.
  std::string PathPDF() const;
  // A last component with an extension is taken as NomeDocumento. A blank value changes nothing.
  void SetPathPDF(std::string_view value);
  // The file name of the next PDF.
  const std::string& NomeDocumento() const { return nome_documento_; }
  // A folder in front becomes PathPDF; a name without extension gets ".pdf". A blank value changes nothing.
  void SetNomeDocumento(std::string_view value);
  // Forgets the name, so that the next PDF takes its document's default name.
  void ClearNomeDocumento() { nome_documento_.clear(); }
  int NumCopias() const { return num_copias_; }
  // A negative count is ignored.
  void SetNumCopias(int value);
  // The full name of the PDF written last; after an operation that writes several, their names one a line.
  const std::string& ArquivoPDF() const { return arquivo_pdf_; }
  // The files that the last PDF operation wrote, as ArquivoPDF names them; empty when it wrote none.
  std::vector<std::string> ArquivosPDF() const;

  // Adds the document's sub-folders to the PDF folder when UsaSeparadorPathPDF is set.
  virtual std::string GetSeparadorPathPDF(std::string_view initial_path) const { return std::string(initial_path); }
  // A whole quantity has no decimals unless they are forced.
  virtual std::string FormatarQuantidade(double valor, bool forcar_decimais = true) const;
  virtual std::string FormatarValorUnitario(double valor) const;

  bool UsaSeparadorPathPDF = false;
  std::string Impressora;    // empty: the system's current printer
  bool MostraSetup = false;  // the printer dialog, shown only without the preview
  bool MostraPreview = true;
  bool MostraStatus = true;
  std::string Logo;  // the name of an image file, or the image itself
  std::string Sistema = "Tarvo.DFe";
  std::string Usuario;
  std::string Site;
  std::string Email;
  double MargemInferior = 8;  // millimetres
  double MargemSuperior = 8;
  double MargemEsquerda = 6;
  double MargemDireita = 5.1;
  TCasasDecimais CasasDecimais;
  bool ExpandeLogoMarca = false;
  TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
  bool AlterarEscalaPadrao = false;  // scale the forms by NovaEscala over the screen's pixels per inch
  int NovaEscala = 96;

 protected:
  // A printer empties this when a PDF operation starts and sets it after each file.
  std::string arquivo_pdf_;
  // Lets a printer use up the name given for one PDF.
  std::string nome_documento_;

 private:
  std::string path_pdf_;
  int num_copias_ = 1;
};

}  // namespace tarvo
