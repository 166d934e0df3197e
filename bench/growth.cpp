// How the cost of reading and writing grows with the size of a document. Each figure is the time for ten times the
// items over the time for the base size, measured in one run: 10 means linear.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/documents.h"
#include "bench/figures.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/reader.h"
#include "mdfe/document/manifests.h"
#include "mdfe/document/reader.h"
#include "mdfe/document/writer.h"

namespace tarvo {
namespace {

std::string ItemList(int items) {
  std::string xml = "<lista>";
  for (int i = 0; i < items; ++i) {
    xml += "<item><nItem>" + std::to_string(i) + "</nItem><xProd>Produto " + std::to_string(i) +
           "</xProd><vProd>10.00</vProd></item>";
  }
  return xml + "</lista>";
}

// Every field of every item of a list, through the reader's cursor.
void ReadList(benchmark::State& state) {
  const std::string xml = ItemList(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TLeitor r;
    r.SetArquivo(xml);
    r.rExtrai(1, "lista");
    std::int64_t sum = 0;
    for (int item = 1; !r.rExtrai(2, "item", "", item).empty(); ++item) {
      sum += r.rCampo(tcInt, "nItem").AsInt64();
      benchmark::DoNotOptimize(r.rCampo(tcStr, "xProd").AsText());
      benchmark::DoNotOptimize(r.rCampo(tcDe2, "VPROD").AsCurrency());
    }
    benchmark::DoNotOptimize(sum);
  }
}

// A list of that many items written field by field, each with an alert that quotes the open groups.
void WriteList(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TGerador g;
    g.wGrupo(R"(infDoc versao="1")");
    for (int i = 0; i < items; ++i) {
      g.wGrupo("infNFe", "#1");
      g.wCampo(tcInt, "#2", "nItem", 1, 5, 1, i);
      g.wCampo(tcStr, "#3", "xObs", 1, 60, 1, "Observação & nota");
      g.wCampo(tcDe2, "#4", "vProd", 1, 15, 1, Currency::FromScaled(105000));
      g.wCampo(tcStr, "#5", "xVazio", 1, 60, 1, "");
      g.wGrupo("/infNFe");
    }
    g.wGrupo("/infDoc");
    benchmark::DoNotOptimize(g.ArquivoFormatoXML.size());
  }
}

// A manifest carrying that many documents, written and read back.
void WriteAndReadManifest(benchmark::State& state) {
  mdfe::TMDFe mdfe;
  test::FillMinimal(mdfe, mdfe::ve300);
  test::AddDocuments(mdfe, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    mdfe::TMDFeW writer(mdfe);
    writer.GerarXml();
    mdfe::TMDFe copy;
    mdfe::TMDFeR reader(copy);
    reader.Leitor.SetArquivo(writer.Gerador.ArquivoFormatoXML);
    reader.LerXml();
    benchmark::DoNotOptimize(copy.infDoc.infMunDescarga.Count());
  }
}

// A manifest carrying that many CT-e, written, signed and validated against the national schemas, and read back.
void IssueAndReadManifest(benchmark::State& state) {
  static std::map<int, std::unique_ptr<bench::TypicalMDFe>> manifests;
  const int documents = static_cast<int>(state.range(0));
  std::unique_ptr<bench::TypicalMDFe>& typical = manifests[documents];
  if (!typical) typical = std::make_unique<bench::TypicalMDFe>(documents);
  for (auto _ : state) {
    mdfe::Manifesto& item = typical->Issue();
    mdfe::TMDFe copy;
    mdfe::TMDFeR reader(copy);
    reader.Leitor.SetArquivo(item.XMLAssinado());
    reader.LerXml();
    benchmark::DoNotOptimize(copy.infDoc.infMunDescarga.Count());
  }
}

const bench::Growth kReadList{"xml_list_growth", ReadList, 1000};
const bench::Growth kWriteList{"xml_writer_growth", WriteList, 1000};
const bench::Growth kManifest{"mdfe_document_growth", WriteAndReadManifest, 1000};
const bench::Growth kIssuedManifest{"mdfe_growth", IssueAndReadManifest, 1000};

}  // namespace
}  // namespace tarvo
