// The DAMDFE template loader, and the report it builds over a manifest: the input is the template text. The first
// byte chooses: with its low bit clear the rest is the DAMDFE template, prepared over a processed road manifest;
// with it set the rest is the event report's template, prepared over a closing event of that manifest.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_input.h"
#include "mdfe/services/component.h"
#include "printing/damdfe/printer.h"

namespace {

using namespace tarvo;

struct Harness {
  Harness() {
    std::ifstream in(TARVO_FUZZ_CORPUS "/mdfe_reader/road300_processed.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!componente.Manifestos.LoadFromString(text.str())) std::abort();
    mdfe::TInfEvento& evento = componente.EventoMDFe.Evento.New().InfEvento;
    evento.tpEvento = teEncerramento;
    evento.tpAmb = taHomologacao;
    evento.chMDFe = componente.Manifestos.Items(0).MDFe().infMDFe.Id.substr(4);
    evento.nSeqEvento = 1;
    printer.SetZarqMDFe(&componente);
  }
  mdfe::TZarqMDFe componente;
  printing::damdfe::TZarqMDFeDAMDFEFR printer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static Harness h;
  // A template that names a file is read from disk; the input is always the template itself.
  std::string text(tarvo::fuzz::Text(data + 1, size - 1));
  text += "\n";
  tarvo::fuzz::Expected([&] {
    if ((data[0] & 1) == 0) {
      h.printer.FastFile = text;
      h.printer.PreparedReport();
    } else {
      h.printer.FastFileEvento = text;
      h.printer.PreparedReportEvento();
    }
  });
  return 0;
}
