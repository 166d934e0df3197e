#pragma once

#include <string>
#include <string_view>

#include "foundation/codes/codes.h"
#include "foundation/codes/print_options.h"
#include "foundation/core/component.h"
#include "framework/report/dfe_report.h"

namespace tarvo {

namespace cte {
struct TCTe;
}
class TArquivosConf;
class TZarqCTe;
class TZarqCTeDACTEClass;

// What a CT-e printer sees of the CT-e component it is linked to. TZarqCTe implements it (as well as being a
// TZarqComponent), so that the printer's link and its PDF sub-folders do not depend on the component's unit.
class TZarqCTeDACTEHost {
 public:
  // The component itself (this).
  virtual TZarqCTe* ZarqCTe() = 0;
  // The component's DACTE property. SetDACTE runs the mirror of TZarqCTeDACTEClass::SetZarqCTE: when the value
  // differs it stores it, clears the old printer's ZarqCTE when that still points to a component, and sets the new
  // printer's ZarqCTE to this component.
  virtual TZarqCTeDACTEClass* DACTE() const = 0;
  virtual void SetDACTE(TZarqCTeDACTEClass* value) = 0;
  // The first CT-e of the component's container, or null when the container is empty.
  virtual const cte::TCTe* PrimeiroConhecimento() const = 0;
  // The CT-e file settings: their GetPath builds the sub-folders; EmissaoPathCTe dates them by the issue date.
  virtual TArquivosConf& ArquivosCTe() = 0;
  virtual bool EmissaoPathCTe() const = 0;
  // The component's model name ("CTe"), used for a CT-e of model 0.
  virtual std::string NomeModeloDFe() const = 0;

 protected:
  ~TZarqCTeDACTEHost() = default;
};

// The abstract CT-e printer: the settings that every DACTE printer shares, the two-way link with the CT-e component
// and the CT-e sub-folders of the PDF folder. Its seven print operations only throw Exception with the operation's
// name; a concrete printer overrides them and reads the container and the event and voiding requests through
// ZarqCTE(). Neither side of the link owns the other; freeing either side leaves the other unlinked.
class TZarqCTeDACTEClass : public TZarqDFeReport {
 public:
  TZarqCTeDACTEClass() = default;
  // Clears the linked component's DACTE.
  ~TZarqCTeDACTEClass() override;

  // The linked component, or null.
  TZarqCTe* ZarqCTE() const;
  TZarqCTeDACTEHost* ZarqCTEHost() const;
  // Links the printer to `value` (null unlinks) and the component back to the printer, unlinking the component that
  // was linked before. Throws Exception "DACTE deve ser do tipo TZarqCTE", leaving the link as it was, when `value` is
  // not a CT-e component.
  void SetZarqCTE(TZarqComponent* value);

  // The PDF folder with the CT-e sub-folders of the first CT-e of the linked container (by CNPJ, IE, model, date and
  // literal, as the file settings say); the folder is created. Without a component or CT-e it is `initial_path`.
  std::string GetSeparadorPathPDF(std::string_view initial_path) const override;

  // Print or preview the DACTE of `cte`, or of every CT-e of the container when it is null.
  virtual void ImprimirDACTe(const cte::TCTe* cte = nullptr);
  // Write the DACTE of `cte`, or of every CT-e of the container, as PDF files in PathPDF; ArquivoPDF names the last.
  virtual void ImprimirDACTePDF(const cte::TCTe* cte = nullptr);
  // Append the PDF to `stream` instead of writing a file.
  virtual void ImprimirDACTePDF(std::string& stream, const cte::TCTe* cte = nullptr);
  // The report of every event of the component's event request, each with its CT-e from the container (found by
  // access key), else with `cte`.
  virtual void ImprimirEVENTO(const cte::TCTe* cte = nullptr);
  virtual void ImprimirEVENTOPDF(const cte::TCTe* cte = nullptr);
  // The report of the component's number-voiding request.
  virtual void ImprimirINUTILIZACAO(const cte::TCTe* cte = nullptr);
  virtual void ImprimirINUTILIZACAOPDF(const cte::TCTe* cte = nullptr);

  TPosReciboLayout PosCanhotoLayout = prlPadrao;
  bool ImprimirHoraSaida = false;  // the footer shows the printing date and time, and Usuario when set
  std::string ImprimirHoraSaida_Hora;
  TkfnTipoImpressao TipoDACTE = tiSemGeracao;
  TkfnTamanhoPapel TamanhoPapel = tpA4;
  std::string Protocolo;
  bool Cancelada = false;  // print as cancelled whatever the document's status
  bool ExibeResumoCanhoto = false;
  bool EPECEnviado = false;  // the EPEC event was accepted: an EPEC-issued DACTE says so
  TPosRecibo PosCanhoto = prCabecalho;
  bool ImprimeDescPorc = false;

 protected:
  // Throws Exception with `nome_procedure` as the whole message.
  [[noreturn]] static void ErroAbstract(std::string_view nome_procedure);

 private:
  TZarqCTeDACTEHost* host_ = nullptr;
  Link<TZarqComponent> alive_;  // null once the linked component is freed
};

}  // namespace tarvo
