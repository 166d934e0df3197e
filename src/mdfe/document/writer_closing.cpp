// The groups after the documents: insurance, product, totals, seals, authorised parties, notes, technical contact.
#include "mdfe/document/writer.h"
#include "mdfe/document/writer_support.h"

namespace tarvo::mdfe {
namespace {

// Turns the closing part of the MDFe model into XML through direct calls on Gerador, so the order
// of the calls is the order of the elements. The product and notes groups test their data first
// and return before opening anything, while the totals group is opened unconditionally. Repeated
// groups go through wLista with a tag, an ID and a lambda that writes one item. A place is written
// by its CEP or else by its coordinates, the CEP winning when both are given. The technical
// contact also needs key_, which must be set before its method runs.
void WritePlace(TGerador& g, std::string_view tag, const TinfLocal& place) {
  g.wGrupo(tag, "#");
  if (place.CEP > 0) {
    g.wCampo(tcInt, "#", "CEP", 8, 8, 1, place.CEP, "CEP");
  } else if (place.latitude != 0 || place.longitude != 0) {
    g.wCampo(tcDe6, "#", "latitude", 1, 10, 1, place.latitude, "Latitude");
    g.wCampo(tcDe6, "#", "longitude", 1, 11, 1, place.longitude, "Longitude");
  }
  g.CloseGroup(tag);
}

// Uses the same tests as WritePlace, so a new way of locating a place has to be added to both.
bool HasData(const TinfLocal& place) { return place.CEP > 0 || place.latitude != 0 || place.longitude != 0; }

}  // namespace

void TMDFeW::GerarInfSeg() {
  TGerador& g = Gerador;
  g.wLista({"seg", "#118", 990, "Informações de seguro da carga"}, MDFe.seg, [&](const TSegCollectionItem& seg) {
    g.wGrupo("infResp", "#119");
    g.wCampo(tcStr, "#120", "respSeg", 1, 1, 1, RspSeguroMDFeToStr(seg.respSeg), "Responsável pelo Seguro");
    // The layout allows the responsible's number whoever answers for the insurance: an issuer's is kept too.
    g.wCampoCNPJCPF("#121", "#122", seg.CNPJCPF, false);
    g.CloseGroup("infResp");
    // Whoever issues it, a named insurer is written; its number may be left out (an empty CNPJ, which the layout
    // allows and real manifests hold), its name may not, so without a name there is no group.
    if (!Trim(seg.xSeg).empty()) {
      g.wGrupo("infSeg", "#123");
      g.wCampo(tcStr, "#124", "xSeg", 1, 30, 1, seg.xSeg, "Nome da Seguradora");
      if (Trim(seg.CNPJ).empty()) {
        g.wCampo(tcStr, "#125", "CNPJ", 0, 0, 1, "");
      } else {
        g.wCampoCNPJ("#125", seg.CNPJ, kCountryBrazil, true);
      }
      g.CloseGroup("infSeg");
    }
    g.wCampo(tcStr, "#126", "nApol", 1, 20, 0, seg.nApol, "Número da Apólice");
    // The endorsement numbers are plain repeated fields with no group around them, so they are
    // looped over here instead of going through wLista. That is why their limit of 990 is checked
    // by hand after the loop, once per insurance entry and after the numbers have been written.
    for (const TAverCollectionItem& aver : seg.aver) {
      g.wCampo(tcStr, "#127", "nAver", 1, 40, 0, aver.nAver, "Número da Averbação");
    }
    g.CheckLimit({"nAver", "#369", 990}, seg.aver.Count());
  });
}

void TMDFeW::GerarProdPred() {
  const TprodPred& prod = MDFe.prodPred;
  // The product name decides for the whole group: without it the cargo type, the codes and the
  // loading and unloading places are not written either.
  if (prod.xProd.empty()) return;
  TGerador& g = Gerador;
  g.wGrupo("prodPred", "#");
  g.wCampo(tcStr, "#", "tpCarga", 2, 2, 1, TCargaToStr(prod.tpCarga), "Tipo de Carga");
  g.wCampo(tcStr, "#", "xProd", 1, 120, 1, prod.xProd, "Descrição do Produto ou Serviço");
  g.wCampo(tcStr, "#", "cEAN", 0, 14, 0, prod.cEAN, "Código de Barra do Item");
  g.wCampo(tcStr, "#", "NCM", 2, 8, 0, prod.NCM, "Código NCM");
  // One place with data is enough to open the group, and both places are then written in this
  // fixed order.
  if (HasData(prod.infLocalCarrega) || HasData(prod.infLocalDescarrega)) {
    g.wGrupo("infLotacao", "#");
    WritePlace(g, "infLocalCarrega", prod.infLocalCarrega);
    WritePlace(g, "infLocalDescarrega", prod.infLocalDescarrega);
    g.CloseGroup("infLotacao");
  }
  g.CloseGroup("prodPred");
}

// As the document holds them: nothing here counts the documents.
void TMDFeW::GerarTot() {
  const Ttot& tot = MDFe.tot;
  TGerador& g = Gerador;
  g.wGrupo("tot", "#068");
  g.wCampo(tcInt, "#069", "qCTe", 1, 4, 0, tot.qCTe, "Quantidade total de CTe relacionados no Manifesto");
  g.wCampo(tcInt, "#070", "qCT", 1, 4, 0, tot.qCT, "Quantidade total de CT relacionados no Manifesto");
  g.wCampo(tcInt, "#071", "qNFe", 1, 4, 0, tot.qNFe, "Quantidade total de NFe relacionados no Manifesto");
  g.wCampo(tcInt, "#072", "qNF", 1, 4, 0, tot.qNF, "Quantidade total de NF relacionados no Manifesto");
  g.wCampo(tcInt, "#072", "qMDFe", 1, 4, 0, tot.qMDFe, "Quantidade total de NF relacionados no Manifesto");
  // The value has two decimals and the gross weight below has four; cUnid gives the unit in which
  // qCarga is to be read, so the two must be changed together.
  g.wCampo(tcDe2, "#073", "vCarga", 1, 15, 1, tot.vCarga, "Valor do documento");
  g.wCampo(tcStr, "#074", "cUnid", 2, 2, 1, UnidMedToStr(tot.cUnid), "Código da unidade de medida");
  g.wCampo(tcDe4, "#075", "qCarga", 1, 15, 1, tot.qCarga, "Peso Bruto Total da Carga / Mercadoria Transportada");
  g.CloseGroup("tot");
}

void TMDFeW::GerarLacres() {
  Gerador.wLista({"lacres", "#076", 990, "Grupo de lacres"}, MDFe.lacres, [&](const TlacresCollectionItem& lacre) {
    // A manifest seal may have 60 characters, while the road seals and the seals of transport and
    // cargo units, which use the same item type, stop at 20.
    Gerador.wCampo(tcStr, "#077", "nLacre", 1, 60, 1, lacre.nLacre, "Número dos Lacres");
  });
}

void TMDFeW::GerarautXML() {
  Gerador.wLista({"autXML", "#140", 10}, MDFe.autXML,
                 [&](const TautXMLCollectionItem& item) { Gerador.wCampoCNPJCPF("#141", "#142", item.CNPJCPF); });
}

void TMDFeW::GerarInfAdic() {
  const TinfAdic& adic = MDFe.infAdic;
  // Either note is enough to open the group. With infCpl alone, the group is written and
  // infAdFisco goes through its field call as an optional empty value.
  if (adic.infAdFisco.empty() && adic.infCpl.empty()) return;
  Gerador.wGrupo("infAdic", "#078");
  Gerador.wCampo(tcStr, "#079", "infAdFisco", 1, 2000, 0, adic.infAdFisco,
                 "Informações adicionais de interesse do Fisco");
  Gerador.wCampo(tcStr, "#080", "infCpl", 1, 5000, 0, adic.infCpl,
                 "Informações complementares de interesse do contribuinte");
  Gerador.CloseGroup("infAdic");
}

// key_ starts empty and keeps its value between writes, so this must run after it has been set for
// the present write.
void TMDFeW::GerarinfRespTec() { WriteRespTec(MDFe.infRespTec, key_); }

}  // namespace tarvo::mdfe
