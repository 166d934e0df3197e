// The exports that fill a CT-e's cargo, the documents it carries with their units and seals, the previous transport
// documents and the groups of a complementing, substitute or annulling CT-e.
#include <memory>
#include <string>

#include "cte/document/codes.h"
#include "export/converters.h"
#include "export/cte_state.h"
#include "export/host_values.h"
#include "foundation/core/errors.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

namespace {

// The host's integer already counts ten-thousandths, so nothing is rounded: 12345 stands for
// 1.2345.
Currency Scaled(int64_t value) { return Currency::FromScaled(value); }
// Apportioned quantities are floating point.
double Quantity(int64_t value) { return static_cast<double>(value) / Currency::kScale; }

// The last item of a list, added when the list is empty: units and seals attach to what the host added last.
template <class List>
auto& LastOrNew(List& list) {
  // Items counts from zero, and the test for an empty list keeps the index from becoming -1. A
  // seal sent before its unit therefore creates a blank unit to hold it.
  return list.Count() == 0 ? list.New() : list.Items(list.Count() - 1);
}

cte::TInfDoc& Documents(cte::TCTe& cte) { return cte.infCTeNorm.infDoc; }

// The kind of document whose unit exports are called: the invoice ones or those of other documents.
enum class UnitsOf { kInvoice, kOtherDocument };

// Runs `attach` on the document that units and seals belong to. The layout lets a CT-e list one kind of document:
// paper invoices, NF-e or other documents. The last document of the exports' own kind takes them; on a CT-e that
// lists none of that kind, the last document of the kind it lists; only on one that lists no document at all is one
// of the exports' kind added (a paper invoice for the invoice exports).
template <class Attach>
void OnLastDocument(cte::TCTe& cte, UnitsOf own, Attach&& attach) {
  // Each path calls `attach` exactly once, which lets the callers move their unit inside it. Since
  // `attach` is compiled for all three document types, the lists it names must exist in each of
  // them. Example: on a CT-e that lists two NF-e and nothing else, both families of exports attach
  // to the second NF-e.
  cte::TInfDoc& documents = Documents(cte);
  if (own == UnitsOf::kInvoice && documents.infNF.Count() > 0) return attach(documents.infNF.Last());
  if (own == UnitsOf::kOtherDocument && documents.infOutros.Count() > 0) return attach(documents.infOutros.Last());
  if (documents.infNFe.Count() > 0) return attach(documents.infNFe.Last());
  // Only the other-document exports can find an item here, as the invoice exports would have
  // returned at the first test. The next line is the reverse case.
  if (documents.infNF.Count() > 0) return attach(documents.infNF.Last());
  if (documents.infOutros.Count() > 0) return attach(documents.infOutros.Last());
  if (own == UnitsOf::kInvoice) return attach(documents.infNF.New());
  attach(documents.infOutros.New());
}

// A unit is made, its type checked, before the document it attaches to is looked for, which may add one.
std::unique_ptr<cte::TinfUnidCargaCollectionItem> CargoUnit(const char* argument, const char* id, const char* type,
                                                            int64_t quantity) {
  // The unit stays owned by this pointer until it is attached, so a type refused by HostChoice
  // frees it and leaves the CT-e as it was. `argument` is the parameter name of the calling
  // export, so that the error names what the host passed.
  auto unit = std::make_unique<cte::TinfUnidCargaCollectionItem>();
  // A null or empty type gives the table's first value, ucContainer.
  unit->tpUnidCarga = HostChoice(kTarvoUnidCarga, argument, HostText(type));
  unit->idUnidCarga = HostText(id);
  // The host sends ten-thousandths here too: 25000 is stored as 2.5.
  unit->qtdRat = Quantity(quantity);
  return unit;
}

std::unique_ptr<cte::TinfUnidTranspCollectionItem> TransportUnit(const char* argument, const char* id, const char* type,
                                                                 int64_t quantity) {
  auto unit = std::make_unique<cte::TinfUnidTranspCollectionItem>();
  // A null or empty type gives utRodoTracao, the first entry of the table.
  unit->tpUnidTransp = HostChoice(kTarvoUnidTransp, argument, HostText(type));
  unit->idUnidTransp = HostText(id);
  unit->qtdRat = Quantity(quantity);
  return unit;
}

// Appends without looking at the number or at the seals already there: a repeated call adds a
// second entry, and an empty number is stored as well.
void AddSeal(cte::TLacreCollection& seals, const std::string& number) { seals.New().nLacre = number; }

// The previous documents of the last issuer go into its group of the same kind, of which the layout allows one
// paper and one electronic group.
template <class Member>
auto& PreviousDocuments(cte::TCTe& cte, Member member) {
  // `member` selects the paper or the electronic list of a group, so one search serves both kinds.
  // The caller must add a document to the list it gets back, because the loop recognises a group
  // by its non-empty list; a group left empty would not be found by the next call.
  cte::TEmiDocAntCollection& issuers = cte.infCTeNorm.docAnt.emiDocAnt;
  if (issuers.Count() == 0) {
    // Unlike units, which can create their document, a previous document needs an issuer that the
    // host has already added.
    throw Exception("Nenhum emitente de documentos anteriores: chame CTe_DocAntEmi primeiro.");
  }
  cte::TEmiDocAntCollectionItem& issuer = issuers.Last();
  for (cte::TIdDocAntCollectionItem& group : issuer.idDocAnt) {
    if ((group.*member).Count() > 0) return group.*member;
  }
  // No group of the last issuer holds this kind yet. After an electronic document, for instance,
  // the first paper one opens a second group, and later paper ones join it.
  return issuer.idDocAnt.New().*member;
}

}  // namespace

extern "C" {

TarvoText TARVO_CALL CTe_infCarga(const char* xproPred, const char* xxoutCat, TarvoCurrency xvCarga) {
  return FillCTe([&](cte::TCTe& cte) {
    // The cargo group exists once per CT-e and is written in place, so a second call replaces all
    // three values, and a null text clears its field.
    cte::TInfCarga& cargo = cte.infCTeNorm.infCarga;
    cargo.proPred = HostText(xproPred);
    cargo.xOutCat = HostText(xxoutCat);
    cargo.vCarga = Scaled(xvCarga);
  });
}

TarvoText TARVO_CALL CTe_infCargaInfQ(const char* xcUnid, const char* xtpMed, TarvoCurrency xqCarga) {
  return FillCTe([&](cte::TCTe& cte) {
    AddFilled(cte.infCTeNorm.infCarga.infQ, [&](cte::TInfQCollectionItem& item) {
      // An unknown unit throws inside the filling function, before the item joins the list. An
      // empty one gives uM3.
      item.cUnid = HostChoice(kTarvoUnidMed, "xcUnid", HostText(xcUnid));
      item.tpMed = HostText(xtpMed);
      item.qCarga = Scaled(xqCarga);
    });
  });
}

TarvoText TARVO_CALL CTe_infSeg(const char* xrespSeg, const char* xxSeg, const char* xnApol, const char* xnAver,
                                TarvoCurrency vCarga) {
  return FillCTe([&](cte::TCTe& cte) {
    AddFilled(cte.infCTeNorm.seg, [&](cte::TSegCollectionItem& item) {
      // An empty text names the sender, rsRemetente, as the responsible party.
      item.respSeg = HostChoice(kTarvoTpRspSeguro, "xrespSeg", HostText(xrespSeg));
      item.xSeg = HostText(xxSeg);
      item.nApol = HostText(xnApol);
      item.nAver = HostText(xnAver);
      item.vCarga = Scaled(vCarga);
    });
  });
}

TarvoText TARVO_CALL CTe_InfNF(const char* xnRoma, const char* xnPed, const char* xserie, const char* xnDoc,
                               const char* xdEmi, const char* xPIN, const char* xModelo, double xvBC, double xvICMS,
                               double xVBCST, double xvST, double xvProd, double xvNF, double xnPeso, int32_t xCFOP) {
  return FillCTe([&](cte::TCTe& cte) {
    // Once appended, this invoice is the last one, so the invoice exports for units and seals
    // attach to it until another paper invoice follows. Units must therefore be sent after their
    // invoice and before the next.
    AddFilled(Documents(cte).infNF, [&](cte::TInfNFCollectionItem& item) {
      item.nRoma = HostText(xnRoma);
      // An empty model gives moNF011AAvulsa.
      item.modelo = HostChoice(kTarvoModeloNF, "xModelo", HostText(xModelo));
      item.nPed = HostText(xnPed);
      item.serie = HostText(xserie);
      item.nDoc = HostText(xnDoc);
      item.dEmi = HostDateTime("xdEmi", HostText(xdEmi));
      // The amounts of this export arrive as doubles in whole currency units, not as scaled
      // integers, so they must not go through Scaled. Each call passes its own parameter name
      // along with the value.
      item.vBC = HostCurrency("xvBC", xvBC);
      item.vICMS = HostCurrency("xvICMS", xvICMS);
      item.vBCST = HostCurrency("xVBCST", xVBCST);
      item.vST = HostCurrency("xvST", xvST);
      item.vProd = HostCurrency("xvProd", xvProd);
      item.vNF = HostCurrency("xvNF", xvNF);
      item.nCFOP = xCFOP;
      item.nPeso = HostCurrency("xnPeso", xnPeso);
      item.PIN = HostText(xPIN);
    });
  });
}

TarvoText TARVO_CALL CTe_InfNFe(const char* xChave, const char* xPIN) {
  return FillCTe([&](cte::TCTe& cte) {
    // Units sent through the invoice exports reach this NF-e only while the CT-e lists no paper
    // invoice, since those exports look at infNF first.
    AddFilled(Documents(cte).infNFe, [&](cte::TInfNFeCollectionItem& item) {
      item.chave = HostText(xChave);
      item.PIN = HostText(xPIN);
    });
  });
}

TarvoText TARVO_CALL CTe_InfOutros(const char* xTpDocumento, const char* xDescOutros, const char* xnDoc,
                                   const char* xDataEmissao, const char* xDataPrevistaEntrega, TarvoCurrency vDoc) {
  return FillCTe([&](cte::TCTe& cte) {
    AddFilled(Documents(cte).infOutros, [&](cte::TInfOutrosCollectionItem& item) {
      // An empty type gives tdDeclaracao.
      item.tpDoc = HostChoice(kTarvoTpDocumentoInfDoc, "xTpDocumento", HostText(xTpDocumento));
      item.descOutros = HostText(xDescOutros);
      item.nDoc = HostText(xnDoc);
      const std::string issued = HostText(xDataEmissao);
      // Both dates are optional: an empty text skips the conversion and the new item keeps its
      // initial date.
      if (!issued.empty()) item.dEmi = HostDateTime("xDataEmissao", issued);
      const std::string expected = HostText(xDataPrevistaEntrega);
      if (!expected.empty()) item.dPrev = HostDateTime("xDataPrevistaEntrega", expected);
      item.vDocFisc = Scaled(vDoc);
    });
  });
}

TarvoText TARVO_CALL CTe_infUnidCarga(const char* idUnidCarga, const char* xTpUnidCarga, TarvoCurrency qtdRat) {
  return FillCTe([&](cte::TCTe& cte) {
    auto unit = CargoUnit("xTpUnidCarga", idUnidCarga, xTpUnidCarga, qtdRat);
    // The unit is captured by reference and moved into the list, so it must not be used after this
    // call.
    OnLastDocument(cte, UnitsOf::kInvoice, [&](auto& invoice) { invoice.infUnidCarga.Add(std::move(unit)); });
  });
}

TarvoText TARVO_CALL CTe_infUnidCargaLacre(const char* xnLacre) {
  return FillCTe([&](cte::TCTe& cte) {
    // The text is converted before OnLastDocument runs, because that call may add a document to
    // the CT-e.
    const std::string seal = HostText(xnLacre);
    // On a CT-e without documents this one call creates a paper invoice, a blank cargo unit in it
    // and then the seal.
    OnLastDocument(cte, UnitsOf::kInvoice,
                   [&](auto& invoice) { AddSeal(LastOrNew(invoice.infUnidCarga).lacUnidCarga, seal); });
  });
}

TarvoText TARVO_CALL CTe_infUnidTransp(const char* idUnidTransp, const char* xTpUnidTransp, TarvoCurrency qtdRat) {
  return FillCTe([&](cte::TCTe& cte) {
    auto unit = TransportUnit("xTpUnidTransp", idUnidTransp, xTpUnidTransp, qtdRat);
    // The new unit becomes the last of its document, and the exports for transport seals and
    // nested cargo units work on it from then on.
    OnLastDocument(cte, UnitsOf::kInvoice, [&](auto& invoice) { invoice.infUnidTransp.Add(std::move(unit)); });
  });
}

TarvoText TARVO_CALL CTe_infUnidTranspLacre(const char* nLacre) {
  return FillCTe([&](cte::TCTe& cte) {
    const std::string seal = HostText(nLacre);
    OnLastDocument(cte, UnitsOf::kInvoice,
                   [&](auto& invoice) { AddSeal(LastOrNew(invoice.infUnidTransp).lacUnidTransp, seal); });
  });
}

TarvoText TARVO_CALL CTe_infUnidTranspUnidadeCarga(const char* xIdUnidCarga, const char* xtpUnidCarga,
                                                   TarvoCurrency qtdeRat) {
  return FillCTe([&](cte::TCTe& cte) {
    // This cargo unit goes inside the last transport unit, not into the document's own
    // infUnidCarga list, which CTe_infUnidCarga fills.
    auto unit = CargoUnit("xtpUnidCarga", xIdUnidCarga, xtpUnidCarga, qtdeRat);
    OnLastDocument(cte, UnitsOf::kInvoice,
                   [&](auto& invoice) { LastOrNew(invoice.infUnidTransp).infUnidCarga.Add(std::move(unit)); });
  });
}

TarvoText TARVO_CALL CTe_infUnidTranspUnidadeCargaLacre(const char* xnLacre) {
  return FillCTe([&](cte::TCTe& cte) {
    const std::string seal = HostText(xnLacre);
    OnLastDocument(cte, UnitsOf::kInvoice, [&](auto& invoice) {
      // The inner call picks the last transport unit and the outer one the last cargo unit within
      // it. If the host adds transport unit A, a cargo unit, transport unit B and then a seal, the
      // seal lands in a new blank cargo unit under B.
      AddSeal(LastOrNew(LastOrNew(invoice.infUnidTransp).infUnidCarga).lacUnidCarga, seal);
    });
  });
}

TarvoText TARVO_CALL CTe_InfOutrosInfUnidTransp(const char* xTpunidTransporte, const char* xIdUnidTransp,
                                                TarvoCurrency vqtdRat) {
  return FillCTe([&](cte::TCTe& cte) {
    // The export takes the type before the identifier, while TransportUnit takes the identifier
    // first. Both are const char*, so the compiler would not notice them swapped.
    auto unit = TransportUnit("xTpunidTransporte", xIdUnidTransp, xTpunidTransporte, vqtdRat);
    OnLastDocument(cte, UnitsOf::kOtherDocument, [&](auto& document) { document.infUnidTransp.Add(std::move(unit)); });
  });
}

TarvoText TARVO_CALL CTe_InfOutrosInfUnidTranspLacre(const char* xnLacre) {
  return FillCTe([&](cte::TCTe& cte) {
    // The seal follows the same order of calls as on the invoice side: it belongs to the last
    // transport unit of the chosen document, and a blank one is made if there is none.
    const std::string seal = HostText(xnLacre);
    OnLastDocument(cte, UnitsOf::kOtherDocument,
                   [&](auto& document) { AddSeal(LastOrNew(document.infUnidTransp).lacUnidTransp, seal); });
  });
}

TarvoText TARVO_CALL CTe_InfOutrosInfUnidTranspInfUnidCarga(const char* xTipoUnidCarga, const char* xidUnidCarga,
                                                            TarvoCurrency vqtdRat) {
  return FillCTe([&](cte::TCTe& cte) {
    // The order of type and identifier changes here as well, since CargoUnit expects the
    // identifier first.
    auto unit = CargoUnit("xTipoUnidCarga", xidUnidCarga, xTipoUnidCarga, vqtdRat);
    OnLastDocument(cte, UnitsOf::kOtherDocument,
                   [&](auto& document) { LastOrNew(document.infUnidTransp).infUnidCarga.Add(std::move(unit)); });
  });
}

TarvoText TARVO_CALL CTe_InfOutrosInfUnidTranspInfUnidCargaLacre(const char* xnLacre) {
  return FillCTe([&](cte::TCTe& cte) {
    const std::string seal = HostText(xnLacre);
    OnLastDocument(cte, UnitsOf::kOtherDocument, [&](auto& document) {
      // Both levels are created on demand, so a seal sent first still finds a transport unit and a
      // cargo unit to sit in.
      AddSeal(LastOrNew(LastOrNew(document.infUnidTransp).infUnidCarga).lacUnidCarga, seal);
    });
  });
}

TarvoText TARVO_CALL CTe_DocAntEmi(const char* xCNPJ, const char* xCPF, const char* xIE, const char* xUF,
                                   const char* xxNome) {
  return FillCTe(
      [&](cte::TCTe& cte) {
        // The issuer appended here receives the documents of the following CTe_DocAntIdDocAntPap
        // and CTe_DocAntIdDocAntElet calls, until the next issuer is added.
        AddFilled(cte.infCTeNorm.docAnt.emiDocAnt, [&](cte::TEmiDocAntCollectionItem& issuer) {
          const std::string cnpj = HostText(xCNPJ);
          const std::string cpf = HostText(xCPF);
          // HostState's default for `abroad` applies, so "EX" is accepted besides the Brazilian
          // states.
          const std::string uf = HostState("xUF", HostText(xUF));
          if (!cnpj.empty()) issuer.CNPJCPF = cnpj;
          // Both numbers share one field. With both given the CPF replaces the CNPJ; with neither,
          // the field keeps its initial value.
          if (!cpf.empty()) issuer.CNPJCPF = cpf;
          issuer.IE = HostText(xIE);
          issuer.UF = uf;
          issuer.xNome = HostText(xxNome);
        });
      },
      "Ok");
}

TarvoText TARVO_CALL CTe_DocAntIdDocAntPap(const char* xTpDoc, const char* xSerie, const char* xSubserie,
                                           const char* xNDoc, const char* xDEmi) {
  return FillCTe(
      [&](cte::TCTe& cte) {
        // The document is completed before PreviousDocuments is called, since that may open a new
        // group: a refused type must not leave an empty group behind.
        auto paper = std::make_unique<cte::TIdDocAntPapCollectionItem>();
        paper->tpDoc = HostChoice(cte::kTiposDocumentoAnterior, "xTpDoc", HostText(xTpDoc));
        paper->serie = HostText(xSerie);
        paper->subser = HostText(xSubserie);
        paper->nDoc = HostText(xNDoc);
        paper->dEmi = HostDate("xDEmi", HostText(xDEmi));
        PreviousDocuments(cte, &cte::TIdDocAntCollectionItem::idDocAntPap).Add(std::move(paper));
      },
      "Ok");
}

TarvoText TARVO_CALL CTe_DocAntIdDocAntElet(const char* xChaveAcesso) {
  return FillCTe(
      [&](cte::TCTe& cte) {
        const std::string key = HostText(xChaveAcesso);
        // The key is stored in a fresh entry, so several calls under one issuer gather their keys
        // in the same electronic group.
        PreviousDocuments(cte, &cte::TIdDocAntCollectionItem::idDocAntEle).New().chCTe = key;
      },
      "Ok");
}

TarvoText TARVO_CALL CTe_InfCTeComp(const char* xChave) {
  return FillCTe([&](cte::TCTe& cte) {
    const std::string key = HostText(xChave);
    cte.infCteComp.chave = key;
    // Layout 4.00 writes the complemented CT-e from this list.
    cte.infCteComp10.Clear();
    // The list was just cleared, so it holds this one key, and a repeated call replaces the
    // complemented CT-e instead of adding another.
    cte.infCteComp10.New().chCTe = key;
  });
}

TarvoText TARVO_CALL CTe_infCTeSub(const char* xchCte, const char* xrefCteAnu, const char* xrefNFe,
                                   const char* xCNPJCPF, const char* xmod, const char* xvalor, const char* xdEmi,
                                   const char* xrefCte, int32_t xnro, int32_t xserie, int32_t xsubserie,
                                   int32_t xindAlteraToma) {
  return FillCTe([&](cte::TCTe& cte) {
    // These two values are converted before the first assignment because the group is written in
    // place: if a conversion throws, the values of an earlier call are still intact.
    const Currency valor = HostDecimal("xvalor", HostText(xvalor));
    const DateTime issued = HostDateTime("xdEmi", HostText(xdEmi));
    cte::TInfCteSub& sub = cte.infCTeNorm.infCteSub;
    cte::TRefNF& invoice = sub.tomaICMS.refNF;
    sub.chCte = HostText(xchCte);
    sub.refCteAnu = HostText(xrefCteAnu);
    // Exactly 1 means yes; 0, 2 or -1 all give tiNao.
    sub.indAlteraToma = xindAlteraToma == 1 ? tiSim : tiNao;
    sub.tomaICMS.refNFe = HostText(xrefNFe);
    sub.tomaICMS.refCte = HostText(xrefCte);
    const std::string cnpj_cpf = HostText(xCNPJCPF);
    // An empty text leaves the number already held, whereas the other texts of this export
    // overwrite their fields even when empty.
    if (!cnpj_cpf.empty()) invoice.CNPJCPF = cnpj_cpf;
    invoice.modelo = HostText(xmod);
    invoice.serie = xserie;
    invoice.subserie = xsubserie;
    invoice.nro = xnro;
    invoice.valor = valor;
    invoice.dEmi = issued;
  });
}

TarvoText TARVO_CALL CTe_infCTeAnu(const char* xchCte, const char* xdEmi) {
  return FillCTe([&](cte::TCTe& cte) {
    const std::string issued = HostText(xdEmi);
    // Without a date the one already in the CT-e is kept. The date is settled before chCTe is
    // written, so a conversion that throws changes neither field.
    const DateTime date = issued.empty() ? cte.infCteAnu.dEmi : HostDate("xdEmi", issued);
    cte.infCteAnu.chCTe = HostText(xchCte);
    cte.infCteAnu.dEmi = date;
  });
}

}  // extern "C"
