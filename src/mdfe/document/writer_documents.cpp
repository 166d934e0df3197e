// The documents of each unloading municipality.
#include "mdfe/document/writer.h"
#include "mdfe/document/writer_support.h"

#include <string>
#include <vector>

namespace tarvo::mdfe {
namespace {

// Walks the unloading municipalities and writes, for each, the documents that the issuer type, the
// layout and the modal allow. The issuer type picks CT-e and CT or else NF-e and NF, and the
// waterway modal adds transported manifests to either. Kinds of document that do not fit go to
// LeftOut, which raises an alert and records its text in DocumentosNaoGerados, so a dropped
// document is reported and the rest is still written. The document kinds share the helpers for
// keys, transport units and dangerous goods, so a change in one of these reaches several groups.
constexpr int kDocumentLimit = 10000;
// Layout 3.00 has no place for a paper NF in any manifest.
constexpr std::string_view kNoPaperNF = "o leiaute 3.00 não tem o grupo infNF";

// The tag and both IDs come from the caller because the same list of seals appears under a
// transport unit and under a cargo unit, with different names. No limit is passed to wLista here.
void WriteSeals(TGerador& g, const TlacresCollection& seals, std::string_view tag, std::string_view group_id,
                std::string_view id) {
  g.wLista({tag, group_id}, seals, [&](const TlacresCollectionItem& seal) {
    g.wCampo(tcStr, id, "nLacre", 1, 20, 1, seal.nLacre, "Número dos Lacres");
  });
}

void WriteTransportUnits(TGerador& g, const TinfUnidTranspCTeCollection& units) {
  g.wLista({"infUnidTransp", "#051"}, units, [&](const TinfUnidTranspCollectionItem& unit) {
    g.wCampo(tcStr, "#052", "tpUnidTransp", 1, 1, 1, UnidTranspToStr(unit.tpUnidTransp),
             "Tipo de Unidade de Transporte");
    g.wCampo(tcStr, "#053", "idUnidTransp", 1, 20, 1, unit.idUnidTransp, "Identificação da Unidade de Transporte");
    WriteSeals(g, unit.lacUnidTransp, "lacUnidTransp", "#054", "#055");
    // Cargo units are nested in their transport unit, after its seals and before its own prorated
    // quantity, so the inner list has to finish before the unit's qtdRat is written.
    g.wLista({"infUnidCarga", "#056"}, unit.infUnidCarga, [&](const TinfUnidCargaCollectionItem& cargo) {
      g.wCampo(tcStr, "#057", "tpUnidCarga", 1, 1, 1, UnidCargaToStr(cargo.tpUnidCarga), "Tipo de Unidade de Carga");
      g.wCampo(tcStr, "#058", "idUnidCarga", 1, 20, 1, cargo.idUnidCarga, "Identificação da Unidade de Carga");
      WriteSeals(g, cargo.lacUnidCarga, "lacUnidCarga", "#059", "#060");
      // This qtdRat belongs to the cargo unit; the one after the inner list belongs to the
      // transport unit. Both are optional and have three decimals.
      g.wCampo(tcDe3, "#061", "qtdRat", 1, 7, 0, cargo.qtdRat, "Quantidade Rateada");
    });
    g.wCampo(tcDe3, "#062", "qtdRat", 1, 7, 0, unit.qtdRat, "Quantidade Rateada");
  });
}

// The fields are the same for the CT-e, NF-e and MDF-e callers, but the last list argument is not:
// CT-e passes #89, the other two #369. Callers must check for layout 3.00 themselves, as nothing
// here does.
void WriteDangerousGoods(TGerador& g, const TPeriCTeCollection& goods, std::string_view alert_id) {
  g.wLista({"peri", "#89", 990, {}, alert_id}, goods, [&](const TPeriCollectionItem& peri) {
    g.wCampo(tcStr, "#90", "nONU", 1, 4, 1, peri.nONU, "Número ONU/UN");
    g.wCampo(tcStr, "#91", "xNomeAE", 1, 150, 1, peri.xNomeAE, "Nome apropriado para embarque do produto");
    g.wCampo(tcStr, "#92", "xClaRisco", 1, 40, 1, peri.xClaRisco, "Classe e Risco secundário");
    g.wCampo(tcStr, "#93", "grEmb", 1, 6, 0, peri.grEmb, "Grupo de Embalagem");
    g.wCampo(tcStr, "#94", "qTotProd", 1, 20, 1, peri.qTotProd, "Quantidade total por produto");
    g.wCampo(tcStr, "#95", "qVolTipo", 1, 60, 0, peri.qVolTipo, "Quantidade e tipo de volumes");
  });
}

// Documents of the host's that the layout leaves out of this manifest: the host must hear which and why, or the
// manifest goes out without them.
void LeftOut(TGerador& g, std::vector<std::string>& left_out, std::string_view tag, int count, std::string_view why) {
  // Callers pass the count without testing it, so a municipality with no such documents raises no
  // alert.
  if (count == 0) return;
  // The alert names the count, the tag and the reason. Two paper invoices under layout 3.00 give
  // "2 documento(s) infNF informado(s) e não gerado(s): o leiaute 3.00 não tem o grupo infNF".
  g.wAlerta("#045", tag, "Documentos do município de descarregamento",
            std::to_string(count) + " documento(s) " + std::string(tag) +
                " informado(s) e não gerado(s): " + std::string(why));
  // Takes the text of the alert just raised from the end of the list, so nothing that could raise
  // another alert may come between the two statements. The list is appended to and is not cleared
  // here.
  left_out.push_back(g.ListaDeAlertas.back());
}

// A key is written as its digits; one that has digits must also be a valid key.
void WriteKey(TGerador& g, std::string_view id, std::string_view tag, const std::string& key,
              std::string_view description) {
  // Prefixes and punctuation are dropped: "NFe" followed by 44 digits is written as the 44 digits.
  const std::string digits = OnlyNumber(key);
  g.wCampo(tcEsp, id, tag, 44, 44, 1, digits, description);
  // A key without digits skips this check and is left to the field call above, which marks it as
  // required with exactly 44 characters.
  if (!digits.empty()) g.CheckContent(ValidarChave(key), id, tag, "Chave de acesso das NF-e referenciadas");
}

}  // namespace

void TMDFeW::GerarInfDoc() {
  TGerador& g = Gerador;
  // Any issuer type other than teTransportadora takes the NF-e branch below.
  const bool carrier = MDFe.Ide.tpEmit == teTransportadora;
  // Partial deliveries belong to the air modal in layout 3.00. Neither condition depends on the
  // municipality, so this is worked out once, before the list.
  const bool partial_delivery = Layout3() && MDFe.Ide.modal == moAereo;
  g.wGrupo("infDoc", "#040");
  g.wLista({"infMunDescarga", "#045", 1000}, MDFe.infDoc.infMunDescarga, [&](const TinfMunDescargaCollectionItem& mun) {
    g.wCampo(tcInt, "#046", "cMunDescarga", 7, 7, 1, mun.cMunDescarga, "Código do Município");
    g.CheckContent(ValidarMunicipio(mun.cMunDescarga), "#045", "cMunDescarga", "Código do Município");
    g.wCampo(tcStr, "#046", "xMunDescarga", 2, 60, 1, mun.xMunDescarga, "Nome do Município");
    if (carrier) {
      // Counted per municipality: three municipalities with one NF-e each give three alerts and
      // three entries in DocumentosNaoGerados.
      LeftOut(g, DocumentosNaoGerados, "infNFe", mun.infNFe.Count(),
              "um MDF-e de transportador (tpEmit 1) relaciona CT-e, não NF-e");
      // Under layout 3.00 the missing group is the stronger reason, since changing the issuer type
      // would not make room for a paper NF; under 1.00 the issuer type is what excludes it.
      LeftOut(g, DocumentosNaoGerados, "infNF", mun.infNF.Count(),
              Layout3() ? kNoPaperNF : "um MDF-e de transportador (tpEmit 1) relaciona CT-e, não NF");
      g.wLista({"infCTe", "#048", kDocumentLimit}, mun.infCTe, [&](const TinfCTeCollectionItem& doc) {
        WriteKey(g, "#049", "chCTe", doc.chCTe, "Chave de acesso do CT-e referenciado");
        g.wCampo(tcStr, "#050", "SegCodBarra", 36, 36, 0, doc.SegCodBarra, "Segundo código de barras");
        if (Layout3()) g.wCampo(tcStr, "#050", "indReentrega", 1, 1, 0, doc.indReentrega, "Indicador de reentrega");
        WriteTransportUnits(g, doc.infUnidTransp);
        if (Layout3()) WriteDangerousGoods(g, doc.peri, "#89");
        const TinfEntregaParcial& partial = doc.infEntregaParcial;
        // One quantity other than zero is enough, and both are then written: a total of 10 with a
        // partial of 0 still gives the two fields.
        if (partial_delivery && (partial.qtdTotal != 0 || partial.qtdParcial != 0)) {
          g.wGrupo("infEntregaParcial", "#96");
          g.wCampo(tcDe4, "#97", "qtdTotal", 1, 15, 1, partial.qtdTotal, "Quantidade Total");
          g.wCampo(tcDe4, "#98", "qtdParcial", 1, 15, 1, partial.qtdParcial, "Quantidade Parcial");
          g.CloseGroup("infEntregaParcial");
        }
      });
      // Layout 3.00 has no paper CT.
      if (Layout3()) {
        // A CT given under layout 3.00 is reported here, not silently skipped; the infCT group in
        // the other branch exists for the earlier layout.
        LeftOut(g, DocumentosNaoGerados, "infCT", mun.infCT.Count(), "o leiaute 3.00 não tem o grupo infCT");
      } else {
        g.wLista({"infCT", "#051", kDocumentLimit}, mun.infCT, [&](const TinfCTCollectionItem& doc) {
          g.wCampo(tcStr, "#052", "nCT", 1, 20, 1, doc.nCT, "Número do CT");
          g.wCampo(tcInt, "#053", "serie", 1, 3, 1, doc.serie, "Série do Documento Fiscal");
          g.wCampo(tcInt, "#054", "subser", 1, 2, 1, doc.subser, "Subsérie do CT");
          g.wCampo(tcDat, "#055", "dEmi", 10, 10, 1, doc.dEmi, "Data de emissão");
          g.wCampo(tcDe2, "#056", "vCarga", 1, 15, 1, doc.vCarga, "Valor do documento");
          WriteTransportUnits(g, doc.infUnidTransp);
        });
      }
    } else {
      // One reason serves both kinds, since the issuer type excludes CT-e and CT here whatever the
      // layout.
      const std::string_view why = "um MDF-e de carga própria relaciona NF-e, não CT-e";
      LeftOut(g, DocumentosNaoGerados, "infCTe", mun.infCTe.Count(), why);
      LeftOut(g, DocumentosNaoGerados, "infCT", mun.infCT.Count(), why);
      g.wLista({"infNFe", "#057", kDocumentLimit}, mun.infNFe, [&](const TinfNFeCollectionItem& doc) {
        WriteKey(g, "#058", "chNFe", doc.chNFe, "Chave de acesso das NF-e referenciadas");
        g.wCampo(tcStr, "#059", "SegCodBarra", 36, 36, 0, doc.SegCodBarra, "Segundo código de barras");
        if (Layout3()) g.wCampo(tcStr, "#050", "indReentrega", 1, 1, 0, doc.indReentrega, "Indicador de reentrega");
        WriteTransportUnits(g, doc.infUnidTransp);
        if (Layout3()) WriteDangerousGoods(g, doc.peri, "#369");
      });
      if (Layout3()) {
        LeftOut(g, DocumentosNaoGerados, "infNF", mun.infNF.Count(), kNoPaperNF);
      } else {
        g.wLista({"infNF", "#060", kDocumentLimit}, mun.infNF, [&](const TinfNFCollectionItem& doc) {
          g.wCampoCNPJ("#061", doc.CNPJ, kCountryBrazil, true);
          g.wCampo(tcStr, "#062", "UF", 2, 2, 1, doc.UF, "Inscrição Estadual");
          // nNF is a number in the model but a text field of up to 20 characters in the layout,
          // hence the conversion.
          g.wCampo(tcStr, "#063", "nNF", 1, 20, 1, std::to_string(doc.nNF), "Número do Documento Fiscal");
          g.wCampo(tcInt, "#064", "serie", 1, 3, 1, doc.serie, "Série do Documento Fiscal");
          g.wCampo(tcDat, "#065", "dEmi", 10, 10, 1, doc.dEmi, "Data de emissão");
          g.wCampo(tcDe2, "#066", "vNF", 1, 15, 1, doc.vNF, "Valor do documento");
          g.wCampo(tcInt, "#067", "PIN", 2, 9, 0, doc.PIN, "PIN SUFRAMA");
          WriteTransportUnits(g, doc.infUnidTransp);
        });
      }
    }
    // This stands outside the issuer branches, so a waterway manifest of a carrier can list CT-e
    // and transported MDF-e under the same municipality. The modal alone decides here, not the
    // layout.
    if (MDFe.Ide.modal != moAquaviario) {
      LeftOut(g, DocumentosNaoGerados, "infMDFeTransp", mun.infMDFeTransp.Count(),
              "só o modal aquaviário relaciona MDF-e transportados");
    } else {
      g.wLista({"infMDFeTransp", "#057", kDocumentLimit}, mun.infMDFeTransp,
               [&](const TinfMDFeTranspCollectionItem& doc) {
                 WriteKey(g, "#058", "chMDFe", doc.chMDFe, "Chave de acesso das NF-e referenciadas");
                 if (Layout3()) {
                   g.wCampo(tcStr, "#050", "indReentrega", 1, 1, 0, doc.indReentrega, "Indicador de reentrega");
                 }
                 WriteTransportUnits(g, doc.infUnidTransp);
                 if (Layout3()) WriteDangerousGoods(g, doc.peri, "#369");
               });
    }
  });
  g.CloseGroup("infDoc");
}

}  // namespace tarvo::mdfe
