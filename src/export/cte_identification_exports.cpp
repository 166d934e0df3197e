// The exports that fill a CT-e's identification, parties, values and taxes.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "export/converters.h"
#include "export/cte_state.h"
#include "export/host_values.h"
#include "foundation/codes/codes.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

namespace {

// Copies the host's arguments into the CT-e that FillCTe hands to each export's callback, one part
// of the document per call. Texts pass through HostText, coded texts also through converters such
// as HostChoice and HostState, and amounts through Scaled. Converters run ahead of the assignments
// they feed, so that a refused code does not leave a group half written. The four parties with a
// full address share FillParty, while the taker and the issuer are filled by their own exports.
// Order matters in one place: CTe_Toma04 chooses its destination by the model that CTe_Ide stored.
TkfnTipoAmbiente Ambiente(int32_t code) {
  bool ok = false;
  return StrToTpAmb(ok, std::to_string(code));
}

// The texts of one party, in the model's field order; each export reads its own argument order into it.
struct Party {
  // Callers fill this struct by position, eleven texts and then three numbers, so moving a field
  // means reordering the braces in CTe_Remet, CTe_Dest, CTe_Exped and CTe_Receb. Neighbours share
  // a type, and a swap would still compile. The pointers are the host's own and are not copied
  // here.
  const char* CNPJCPF;
  const char* IE;
  const char* xNome;
  const char* xLgr;
  const char* nro;
  const char* xCpl;
  const char* xBairro;
  const char* xMun;
  const char* UF;
  const char* xPais;
  const char* fone;
  int32_t cMun;
  int32_t CEP;
  int32_t cPais;
};

// Works for any group that has these four fields under the same names. The address comes
// separately because each group names its own differently, such as enderReme or enderDest.
template <class Group>
void FillParty(Group& group, cte::TEndereco& address, const Party& party) {
  // Converted before the first assignment: if HostState throws, group and address still hold what
  // they held. The name "xUF" fits every caller, since all four exports call that parameter xUF.
  const std::string uf = HostState("xUF", HostText(party.UF));
  group.CNPJCPF = HostText(party.CNPJCPF);
  group.IE = HostText(party.IE);
  group.xNome = HostText(party.xNome);
  group.fone = HostText(party.fone);
  address.xLgr = HostText(party.xLgr);
  address.nro = HostText(party.nro);
  address.xCpl = HostText(party.xCpl);
  address.xBairro = HostText(party.xBairro);
  address.xMun = HostText(party.xMun);
  address.UF = uf;
  address.xPais = HostText(party.xPais);
  address.cMun = party.cMun;
  address.CEP = party.CEP;
  address.cPais = party.cPais;
}

// The host's integer already carries the scale of Currency, so it is taken over as it is;
// multiplying or dividing it beforehand would shift the decimal point.
Currency Scaled(int64_t value) { return Currency::FromScaled(value); }

// Serves both CTe_ObsCont and CTe_ObsFisco, whose lists have the same collection type.
void AddObservation(cte::TObsContCollection& list, const char* campo, const char* texto) {
  AddFilled(list, [&](cte::TObsContCollectionItem& item) {
    item.xCampo = HostText(campo);
    item.xTexto = HostText(texto);
  });
}

}  // namespace

extern "C" {

// The unnamed xRetira is accepted and ignored. It keeps its place in the signature because the
// host passes arguments by position, and removing it would shift those that follow.
TarvoText TARVO_CALL CTe_Ide(int32_t xcUF, int32_t xcCT, int32_t xCFOP, int32_t xSerie, int32_t xnCT, int32_t xcMunEmi,
                             int32_t xcMunIni, int32_t xcMunFim, int32_t xtpAmb, int32_t xModelo, const char* xNatOp,
                             const char* xforPag, const char* xdhEmi, const char* xtpImp, const char* xtpEmis,
                             const char* xtpCTe, const char* xxMunEmi, const char* xUFEmi, const char* xModal,
                             const char* xxMunIni, const char* xxUFIni, const char* xxMunFim, const char* xxUFFim,
                             const char* /*xRetira*/, const char* xTkfnindIEDest, const char* xtpServ) {
  return FillCTe([&](cte::TCTe& cte) {
    // Every text is read before the group changes.
    const auto forPag = HostChoice(kTarvotpforPag, "xforPag", HostText(xforPag));
    // The conversions run from top to bottom, so with several bad arguments the failure reported
    // is that of the first one here: a bad xdhEmi hides a bad xUFEmi.
    const DateTime dhEmi = HostDateTime("xdhEmi", HostText(xdhEmi));
    const auto tpImp = HostChoice(kTarvoTpImp, "xtpImp", HostText(xtpImp));
    const auto tpEmis = HostChoice(kTarvoTpEmis, "xtpEmis", HostText(xtpEmis));
    const auto tpCTe = HostChoice(kTarvotpCTe, "xtpCTe", HostText(xtpCTe));
    const auto modal = HostChoice(kTarvoTpModal, "xModal", HostText(xModal));
    const auto indIEToma = HostChoice(kTarvoIndIEDest, "xTkfnindIEDest", HostText(xTkfnindIEDest));
    const auto tpServ = HostChoice(kTarvoTpServ, "xtpServ", HostText(xtpServ));
    const std::string ufEnv = HostState("xUFEmi", HostText(xUFEmi));
    const std::string ufIni = HostState("xxUFIni", HostText(xxUFIni));
    const std::string ufFim = HostState("xxUFFim", HostText(xxUFFim));
    cte::TIde& ide = cte.ide;
    ide.cUF = xcUF;
    ide.cCT = xcCT;
    ide.CFOP = xCFOP;
    ide.serie = xSerie;
    ide.nCT = xnCT;
    // The arguments named Emi land in the fields named Env: this code, xMunEnv and UFEnv together
    // describe one municipality.
    ide.cMunEnv = xcMunEmi;
    ide.cMunIni = xcMunIni;
    ide.cMunFim = xcMunFim;
    ide.tpAmb = Ambiente(xtpAmb);
    ide.modelo = xModelo;
    ide.natOp = HostText(xNatOp);
    ide.forPag = forPag;
    ide.dhEmi = dhEmi;
    ide.tpImp = tpImp;
    ide.tpEmis = tpEmis;
    ide.tpCTe = tpCTe;
    ide.xMunEnv = HostText(xxMunEmi);
    ide.UFEnv = ufEnv;
    ide.modal = modal;
    ide.xMunIni = HostText(xxMunIni);
    ide.UFIni = ufIni;
    ide.xMunFim = HostText(xxMunFim);
    ide.UFFim = ufFim;
    ide.indIEToma = indIEToma;
    ide.tpServ = tpServ;
    // The component's setting follows the document's model: 67 selects moCTeOS, and any other
    // number, 57 for instance, selects moCTe. It belongs to the component and not to this CT-e,
    // and it comes last, so that a refused argument above leaves it alone.
    RequireCTe().Configuracoes.Geral.SetModeloDF(xModelo == 67 ? cte::moCTeOS : cte::moCTe);
  });
}

TarvoText TARVO_CALL CTe_Toma03(const char* xToma) {
  return FillCTe([&](cte::TCTe& cte) { cte.ide.toma03.Toma = HostChoice(kTarvoTpTomador, "xToma", HostText(xToma)); });
}

// Call CTe_Ide first: the model it stores decides whether the taker goes to cte.toma or to
// cte.ide.toma4.
TarvoText TARVO_CALL CTe_Toma04(const char* xIE, const char* xCnpjCpf, const char* xxNome, const char* xxFant,
                                const char* xfone, const char* xLgr, const char* xNum, const char* xCpl,
                                const char* xBairro, const char* xMun, const char* xUF, const char* xPais,
                                const char* xToma, int32_t xcMun, int32_t xcPais, int32_t xCEP) {
  return FillCTe([&](cte::TCTe& cte) {
    // The CT-e OS has no role to read.
    const bool os = cte.ide.modelo == 67;
    // For model 67 xToma is not even converted, so whatever the host passes there cannot fail the
    // call. The value taken instead only gives the expression a result, and the branch for that
    // model never uses it.
    const auto role = os ? cte.ide.toma4.toma : HostChoice(kTarvoTpTomador, "xToma", HostText(xToma));
    const std::string uf = HostState("xUF", HostText(xUF));
    // Generic so that one body can fill either destination. It runs only after the role and the
    // state have been converted.
    auto fill = [&](auto& taker) {
      taker.IE = HostText(xIE);
      taker.CNPJCPF = HostText(xCnpjCpf);
      taker.xNome = HostText(xxNome);
      taker.xFant = HostText(xxFant);
      taker.fone = HostText(xfone);
      cte::TEndereco& address = taker.enderToma;
      address.xLgr = HostText(xLgr);
      address.nro = HostText(xNum);
      address.xCpl = HostText(xCpl);
      address.xBairro = HostText(xBairro);
      address.xMun = HostText(xMun);
      address.UF = uf;
      address.xPais = HostText(xPais);
      address.cMun = xcMun;
      address.cPais = xcPais;
      address.CEP = xCEP;
    };
    // Only the chosen destination is written; the other keeps what it held.
    if (os) {
      fill(cte.toma);
    } else {
      fill(cte.ide.toma4);
      cte.ide.toma4.toma = role;
    }
  });
}

// A further call replaces these four texts but leaves the lists of CTe_ObsCont and CTe_ObsFisco as
// they are.
TarvoText TARVO_CALL CTe_Compl(const char* xxCaracAd, const char* xxCaracSer, const char* xxEmi, const char* xxObs) {
  return FillCTe([&](cte::TCTe& cte) {
    cte.compl_.xCaracAd = HostText(xxCaracAd);
    cte.compl_.xCaracSer = HostText(xxCaracSer);
    cte.compl_.xEmi = HostText(xxEmi);
    cte.compl_.xObs = HostText(xxObs);
  });
}

TarvoText TARVO_CALL CTe_ObsCont(const char* nxCampo, const char* nxTexto) {
  return FillCTe([&](cte::TCTe& cte) { AddObservation(cte.compl_.ObsCont, nxCampo, nxTexto); });
}

TarvoText TARVO_CALL CTe_ObsFisco(const char* nxCampo, const char* nxTexto) {
  return FillCTe([&](cte::TCTe& cte) { AddObservation(cte.compl_.ObsFisco, nxCampo, nxTexto); });
}

// The country's name and code are accepted only to keep the argument positions; neither is stored.
TarvoText TARVO_CALL CTe_Emit(const char* xRegime, const char* xCNPJ, const char* xIE, const char* xxNome,
                              const char* xxFant, const char* xLgr, const char* xnro, const char* xCpl,
                              const char* xBairro, const char* xMun, const char* /*xPais*/, const char* xfone,
                              const char* xUF, int32_t xcMun, int32_t /*xcPais*/, int32_t xCEP) {
  return FillCTe([&](cte::TCTe& cte) {
    // Takes the host's pointer directly, without HostText. Like the state below, it is converted
    // before anything is assigned.
    const cte::TCRT regime = HostRegime(xRegime);
    // The issuer's address is in Brazil.
    const std::string uf = HostState("xUF", HostText(xUF), false);
    // Belongs to the identification group, yet it is set here and not by CTe_Ide, so each
    // successful call puts it back to tiNao.
    cte.ide.indGlobalizado = tiNao;
    cte::TEmit& emit = cte.emit;
    emit.CRT = regime;
    emit.CNPJ = HostText(xCNPJ);
    emit.IE = HostText(xIE);
    emit.xNome = HostText(xxNome);
    emit.xFant = HostText(xxFant);
    emit.enderEmit.xLgr = HostText(xLgr);
    emit.enderEmit.nro = HostText(xnro);
    emit.enderEmit.xCpl = HostText(xCpl);
    emit.enderEmit.xBairro = HostText(xBairro);
    emit.enderEmit.xMun = HostText(xMun);
    // The issuer's phone is kept in the address, whereas FillParty puts a party's phone in the
    // group itself.
    emit.enderEmit.fone = HostText(xfone);
    emit.enderEmit.UF = uf;
    emit.enderEmit.cMun = xcMun;
    emit.enderEmit.CEP = xCEP;
  });
}

TarvoText TARVO_CALL CTe_Remet(const char* xCNPJCPF, const char* xIE, const char* xxNome, const char* xxFant,
                               const char* xLgr, const char* xnro, const char* xCpl, const char* xBairro,
                               const char* xMun, const char* xUF, const char* xPais, const char* xfone, int32_t xcMun,
                               int32_t xCEP, int32_t xcPais) {
  return FillCTe([&](cte::TCTe& cte) {
    FillParty(cte.rem, cte.rem.enderReme,
              {xCNPJCPF, xIE, xxNome, xLgr, xnro, xCpl, xBairro, xMun, xUF, xPais, xfone, xcMun, xCEP, xcPais});
    // Party has no trade name, as this is the one FillParty caller that receives it. Set
    // afterwards, it stays unchanged when the state is refused.
    cte.rem.xFant = HostText(xxFant);
  });
}

// This export receives xcPais before xCEP, while Party wants CEP before cPais. The braces reorder
// them; passed straight through, the postal code would be stored as the country without any
// compiler error.
TarvoText TARVO_CALL CTe_Dest(const char* xxNome, const char* xLgr, const char* xnro, const char* xCpl,
                              const char* xBairro, const char* xMun, const char* xUF, const char* xPais,
                              const char* xCNPJCPF, const char* xIE, const char* xFone, const char* xISUF,
                              int32_t xcMun, int32_t xcPais, int32_t xCEP) {
  return FillCTe([&](cte::TCTe& cte) {
    FillParty(cte.dest, cte.dest.enderDest,
              {xCNPJCPF, xIE, xxNome, xLgr, xnro, xCpl, xBairro, xMun, xUF, xPais, xFone, xcMun, xCEP, xcPais});
    cte.dest.ISUF = HostText(xISUF);
  });
}

// The delivery place has its address fields directly in the group, with no TEndereco, so FillParty
// does not fit. CTe_Dest does not touch locEnt, so the two calls may come in either order.
TarvoText TARVO_CALL CTe_DestLocEnt(const char* xxNome, const char* xCNPJCPF, const char* xxLgr, const char* xnro,
                                    const char* xxCpl, const char* xxBairro, const char* xxMun, const char* xxUF,
                                    int32_t xcMun) {
  return FillCTe([&](cte::TCTe& cte) {
    // Named "xxUF" and not "xUF", after this export's own parameter.
    const std::string uf = HostState("xxUF", HostText(xxUF));
    cte::TLocEnt& place = cte.dest.locEnt;
    place.xNome = HostText(xxNome);
    place.CNPJCPF = HostText(xCNPJCPF);
    place.xLgr = HostText(xxLgr);
    place.nro = HostText(xnro);
    place.xCpl = HostText(xxCpl);
    place.xBairro = HostText(xxBairro);
    place.xMun = HostText(xxMun);
    place.UF = uf;
    place.cMun = xcMun;
  });
}

TarvoText TARVO_CALL CTe_Exped(const char* xxNome, const char* xLgr, const char* xnro, const char* xCpl,
                               const char* xBairro, const char* xMun, const char* xUF, const char* xPais,
                               const char* xCNPJCPF, const char* xIE, const char* xfone, int32_t xcMun, int32_t xcPais,
                               int32_t xCEP) {
  return FillCTe([&](cte::TCTe& cte) {
    FillParty(cte.exped, cte.exped.enderExped,
              {xCNPJCPF, xIE, xxNome, xLgr, xnro, xCpl, xBairro, xMun, xUF, xPais, xfone, xcMun, xCEP, xcPais});
  });
}

// Same texts as CTe_Exped, but here xCEP comes before xcPais; do not copy one signature onto the
// other.
TarvoText TARVO_CALL CTe_Receb(const char* xxNome, const char* xLgr, const char* xnro, const char* xCpl,
                               const char* xBairro, const char* xMun, const char* xUF, const char* xPais,
                               const char* xCNPJCPF, const char* xIE, const char* xfone, int32_t xcMun, int32_t xCEP,
                               int32_t xcPais) {
  return FillCTe([&](cte::TCTe& cte) {
    FillParty(cte.receb, cte.receb.enderReceb,
              {xCNPJCPF, xIE, xxNome, xLgr, xnro, xCpl, xBairro, xMun, xUF, xPais, xfone, xcMun, xCEP, xcPais});
  });
}

// Both totals are stored as given: nothing is summed from the components of CTe_vPrestComp, so the
// host must keep them consistent.
TarvoText TARVO_CALL CTe_vPrest(TarvoCurrency xvTPrest, TarvoCurrency xvRec) {
  return FillCTe([&](cte::TCTe& cte) {
    cte.vPrest.vTPrest = Scaled(xvTPrest);
    cte.vPrest.vRec = Scaled(xvRec);
  });
}

TarvoText TARVO_CALL CTe_vPrestComp(const char* xxNome, TarvoCurrency xvComp) {
  return FillCTe([&](cte::TCTe& cte) {
    AddFilled(cte.vPrest.Comp, [&](cte::TCompCollectionItem& item) {
      item.xNome = HostText(xxNome);
      item.vComp = Scaled(xvComp);
    });
  });
}

// xCST alone chooses the ICMS group, and xSituTrib is ignored. Only the chosen group is written,
// with the amounts it uses: "cst20" stores base, rate, value and reduction and drops xvCred. A
// group filled by an earlier call is not cleared, but SituTrib moves to the new choice.
TarvoText TARVO_CALL CTe_Imp(const char* /*xSituTrib*/, const char* xCST, TarvoCurrency xvBC, TarvoCurrency xpICMS,
                             TarvoCurrency xvICMS, TarvoCurrency xpRedBC, TarvoCurrency xvCred,
                             TarvoCurrency xvTotTributo) {
  return FillCTe([&](cte::TCTe& cte) {
    cte::TICMS& icms = cte.imp.ICMS;
    const std::string cst = HostText(xCST);
    // Compared as they stand; the empty text leaves the ICMS alone, and any other is refused.
    static const std::vector<std::string_view> kSituations = {"cst00", "cst20", "cst40",    "cst41",
                                                              "cst51", "cst90", "cstICMSSN"};
    // Checked before any change. The match is exact, so "00" or "CST00" is refused just like an
    // unknown code. A new situation needs both an entry in the list and a branch below.
    if (!cst.empty() && std::find(kSituations.begin(), kSituations.end(), cst) == kSituations.end()) {
      RefuseChoice("xCST", cst, kSituations);
    }
    if (cst == "cst00") {
      icms.SituTrib = cst00;
      icms.ICMS00.vBC = Scaled(xvBC);
      icms.ICMS00.pICMS = Scaled(xpICMS);
      icms.ICMS00.vICMS = Scaled(xvICMS);
    } else if (cst == "cst20") {
      icms.SituTrib = cst20;
      icms.ICMS20.CST = cst20;
      icms.ICMS20.pRedBC = Scaled(xpRedBC);
      icms.ICMS20.vBC = Scaled(xvBC);
      icms.ICMS20.pICMS = Scaled(xpICMS);
      icms.ICMS20.vICMS = Scaled(xvICMS);
    } else if (cst == "cst40" || cst == "cst41" || cst == "cst51") {
      // Three situations share the ICMS45 group, so the code must be stored in it as well. With
      // "cst51" both comparisons fail and value becomes cst51, which goes into SituTrib and
      // ICMS45.CST alike; the ICMS amounts are not used.
      const TkfnCSTIcms value = cst == "cst40" ? cst40 : cst == "cst41" ? cst41 : cst51;
      icms.SituTrib = value;
      icms.ICMS45.CST = value;
    } else if (cst == "cst90") {
      icms.SituTrib = cst90;
      icms.ICMS90.CST = cst90;
      icms.ICMS90.pRedBC = Scaled(xpRedBC);
      icms.ICMS90.vBC = Scaled(xvBC);
      icms.ICMS90.pICMS = Scaled(xpICMS);
      icms.ICMS90.vICMS = Scaled(xvICMS);
      icms.ICMS90.vCred = Scaled(xvCred);
    } else if (cst == "cstICMSSN") {
      icms.SituTrib = cstICMSSN;
      // This group takes only the indicator; base, rate and value are ignored.
      icms.ICMSSN.indSN = 1;
    }
    // Outside the branches on purpose: with an empty xCST the call changes only this total.
    cte.imp.vTotTrib = Scaled(xvTotTributo);
  });
}

// All eight arguments have the same type, so a swapped pair would compile unnoticed. The shares
// and values are stored as given, without calculation, and the ICMS group of CTe_Imp is not
// touched.
TarvoText TARVO_CALL CTe_ImpICMSUFFim(TarvoCurrency vBCUFFim, TarvoCurrency pFCPUFFim, TarvoCurrency pICMSUFFim,
                                      TarvoCurrency pICMSInter, TarvoCurrency pICMSInterPart, TarvoCurrency vFCPUFFim,
                                      TarvoCurrency vICMSUFFim, TarvoCurrency vICMSUFIni) {
  return FillCTe([&](cte::TCTe& cte) {
    cte::TICMSUFFim& group = cte.imp.ICMSUFFim;
    group.vBCUFFim = Scaled(vBCUFFim);
    group.pFCPUFFim = Scaled(pFCPUFFim);
    group.pICMSUFFim = Scaled(pICMSUFFim);
    group.pICMSInter = Scaled(pICMSInter);
    group.pICMSInterPart = Scaled(pICMSInterPart);
    group.vFCPUFFim = Scaled(vFCPUFFim);
    group.vICMSUFFim = Scaled(vICMSUFFim);
    group.vICMSUFIni = Scaled(vICMSUFIni);
  });
}

}  // extern "C"
