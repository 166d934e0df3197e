// The MDF-e filling exports of the identification, the route and the issuer.
#include "export/boundary.h"
#include "export/converters.h"
#include "export/host_values.h"
#include "export/mdfe_state.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

extern "C" {

// Copies what the host passes into the Ide and emit groups of the current MDF-e. Each export gives
// FillMDFe a lambda, which runs on the model found by CurrentMDFe; with no current document that
// lookup throws before the lambda starts, so no argument is converted. MDFe_Ide and MDFe_Emit
// overwrite single fields, and a repeated call replaces the earlier values. MDFe_infMunCarrega and
// MDFe_infPercurso instead add one item per call to lists inside Ide. The four exports can be
// called in any order, since none reads what another wrote.
TarvoText TARVO_CALL MDFe_Ide(const char* xtpAmb, const char* xtpEmit, const char* xmodelo, const char* xModal,
                              const char* xdhEmi, const char* /*xtpEmis*/, const char* xprocEmi, const char* xverProc,
                              const char* xUFIni, const char* xUFFim, const char* xtpTransp, int32_t xcUF,
                              int32_t xserie, int32_t xnMDF, int32_t xcMDF) {
  // The emission type stays as the document got it from the settings when it was added.
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // Every text is read before the group changes.
    const auto tpAmb = HostChoice(kTarvoTpAmb, "xtpAmb", HostText(xtpAmb));
    const auto tpEmit = HostChoice(kTarvoTpEmit, "xtpEmit", HostText(xtpEmit));
    const std::string_view modelo = HostChoice(kTarvoModeloMDFe, "xmodelo", HostText(xmodelo));
    const auto modal = HostChoice(kTarvoModal, "xModal", HostText(xModal));
    const DateTime dhEmi = HostDateTime("xdhEmi", HostText(xdhEmi));
    const auto procEmi = HostChoice(kTarvoProcEmi, "xprocEmi", HostText(xprocEmi));
    const auto tpTransp = HostChoice(kTarvoTpTransp, "xtpTransp", HostText(xtpTransp));
    const std::string ufIni = HostState("xUFIni", HostText(xUFIni));
    const std::string ufFim = HostState("xUFFim", HostText(xUFFim));
    // Only single fields are assigned from here on. The lists infMunCarrega and infPercurso belong
    // to this same group and keep their items when the host calls MDFe_Ide again.
    mdfe::TIde& ide = mdf.Ide;
    ide.tpAmb = tpAmb;
    ide.tpEmit = tpEmit;
    ide.modelo = modelo;
    ide.modal = modal;
    ide.dhEmi = dhEmi;
    ide.procEmi = procEmi;
    ide.verProc = HostText(xverProc);
    ide.UFIni = ufIni;
    ide.UFFim = ufFim;
    // The integers are stored as they come, zero included, and xcUF is not compared with the
    // states in xUFIni and xUFFim.
    ide.cUF = xcUF;
    ide.serie = xserie;
    ide.nMDF = xnMDF;
    ide.cMDF = xcMDF;
    ide.tpTransp = tpTransp;
  });
}

TarvoText TARVO_CALL MDFe_Emit(const char* xCNPJ, const char* xIE, const char* xxNome, const char* xxFant,
                               const char* xxLgr, const char* xnro, const char* xxCpl, const char* xxBairro,
                               const char* xxMun, const char* xUF, const char* xfone, const char* xemail, int32_t xcMun,
                               int32_t xCEP) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // The state is converted ahead of the first assignment, so if HostState throws, the issuer and
    // its address keep their former values.
    const std::string uf = HostState("xUF", HostText(xUF));
    mdfe::Temit& emit = mdf.emit;
    emit.CNPJCPF = HostText(xCNPJ);
    emit.IE = HostText(xIE);
    emit.xNome = HostText(xxNome);
    emit.xFant = HostText(xxFant);
    mdfe::TenderEmit& ender = emit.enderEmit;
    ender.xLgr = HostText(xxLgr);
    ender.nro = HostText(xnro);
    ender.xCpl = HostText(xxCpl);
    ender.xBairro = HostText(xxBairro);
    ender.xMun = HostText(xxMun);
    ender.UF = uf;
    ender.fone = HostText(xfone);
    ender.email = HostText(xemail);
    ender.cMun = xcMun;
    ender.CEP = xCEP;
  });
}

TarvoText TARVO_CALL MDFe_infMunCarrega(int32_t xcMunCarrega, const char* xxMunCarrega) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    // Nothing here looks for an equal item: the same municipality given in two calls is added
    // twice.
    AddFilled(mdf.Ide.infMunCarrega, [&](mdfe::TinfMunCarregaCollectionItem& item) {
      item.cMunCarrega = xcMunCarrega;
      item.xMunCarrega = HostText(xxMunCarrega);
    });
  });
}

TarvoText TARVO_CALL MDFe_infPercurso(const char* xUFPer) {
  return FillMDFe([&](mdfe::TMDFe& mdf) {
    AddFilled(mdf.Ide.infPercurso, [&](auto& item) { item.UFPer = HostState("xUFPer", HostText(xUFPer)); });
  });
}

}  // extern "C"
