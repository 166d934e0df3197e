/*
 * Keeps a printer and a CT-e component linked from both sides, and works out the PDF sub-folder
 * from the component's first document. Each side calls the other when the link changes, so a side
 * updates its own state before calling and stops when nothing differs. The component is reached
 * through a guarded pointer, which reads as null once the component is freed. The print operations
 * here only throw, and are there to be overridden.
 */
#include "cte/services/printer_interface.h"

#include "cte/document/model.h"
#include "foundation/core/errors.h"
#include "framework/config/file_settings.h"

namespace tarvo {

TZarqCTeDACTEClass::~TZarqCTeDACTEClass() {
  // The component may hold another printer by now, and then it is left alone. The own side is
  // cleared first, so a call back from SetDACTE finds no link and returns at once.
  if (TZarqCTeDACTEHost* host = ZarqCTEHost(); host && host->DACTE() == this) {
    host_ = nullptr;
    alive_ = {};
    host->SetDACTE(nullptr);
  }
}

TZarqCTeDACTEHost* TZarqCTeDACTEClass::ZarqCTEHost() const { return alive_.get() ? host_ : nullptr; }

TZarqCTe* TZarqCTeDACTEClass::ZarqCTE() const {
  TZarqCTeDACTEHost* host = ZarqCTEHost();
  return host ? host->ZarqCTe() : nullptr;
}

void TZarqCTeDACTEClass::SetZarqCTE(TZarqComponent* value) {
  TZarqCTeDACTEHost* old = ZarqCTEHost();
  TZarqCTeDACTEHost* host = value ? dynamic_cast<TZarqCTeDACTEHost*>(value) : nullptr;
  if (value && !host) throw Exception("DACTE deve ser do tipo TZarqCTE");
  if (host == old) return;
  // These two change together: ZarqCTEHost trusts `host_` only while `alive_` still holds an
  // object.
  host_ = host;
  alive_ = Link<TZarqComponent>(value);
  // The component's side calls back here; the check above ends that recursion.
  if (old && old->DACTE()) old->SetDACTE(nullptr);
  if (host) host->SetDACTE(this);
}

std::string TZarqCTeDACTEClass::GetSeparadorPathPDF(std::string_view initial_path) const {
  TZarqCTeDACTEHost* host = ZarqCTEHost();
  const cte::TCTe* first = host ? host->PrimeiroConhecimento() : nullptr;
  if (!first) return std::string(initial_path);
  // The issue date keeps a reprint in the folder of the document's own period; otherwise the
  // folder follows the day of printing.
  const DateTime data = host->EmissaoPathCTe() ? first->ide.dhEmi : DateTime::Now();
  std::string modelo;
  TArquivosConf& arquivos = host->ArquivosCTe();
  if (arquivos.AdicionarLiteral) {
    // The name stays empty when literals are off or the model is none of these. It is passed twice
    // below, so both arguments are then empty.
    switch (first->ide.modelo) {
      case 0:
        modelo = host->NomeModeloDFe();
        break;
      case 57:
        modelo = "CTe";
        break;
      case 67:
        modelo = "CTeOS";
        break;
      default:
        break;
    }
  }
  return arquivos.GetPath(initial_path, modelo, first->emit.CNPJ, first->emit.IE, data, modelo);
}

void TZarqCTeDACTEClass::ErroAbstract(std::string_view nome_procedure) { throw Exception(std::string(nome_procedure)); }

void TZarqCTeDACTEClass::ImprimirDACTe(const cte::TCTe*) { ErroAbstract("ImprimirDACTE"); }
void TZarqCTeDACTEClass::ImprimirDACTePDF(const cte::TCTe*) { ErroAbstract("ImprimirDACTEPDF"); }
void TZarqCTeDACTEClass::ImprimirDACTePDF(std::string&, const cte::TCTe*) { ErroAbstract("ImprimirDACTEPDF"); }
void TZarqCTeDACTEClass::ImprimirEVENTO(const cte::TCTe*) { ErroAbstract("ImprimirEVENTO"); }
void TZarqCTeDACTEClass::ImprimirEVENTOPDF(const cte::TCTe*) { ErroAbstract("ImprimirEVENTOPDF"); }
void TZarqCTeDACTEClass::ImprimirINUTILIZACAO(const cte::TCTe*) { ErroAbstract("ImprimirINUTILIZACAO"); }
void TZarqCTeDACTEClass::ImprimirINUTILIZACAOPDF(const cte::TCTe*) { ErroAbstract("ImprimirINUTILIZACAOPDF"); }

}  // namespace tarvo
