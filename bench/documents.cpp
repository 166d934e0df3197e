/*
 * Each kind of document is built once, in its constructor, as a model kept apart from the
 * container, and is issued again from that model whenever a benchmark asks. The constructor issues
 * it a first time to get the signed bytes its floor works on, so the schema path, the save
 * switches and the model have to be set before that call.
 */
#include "bench/documents.h"

#include <stdexcept>

#include "mdfe/document/manifests.h"
#include "support/test_pki.h"

namespace tarvo::bench {

std::string NationalSchemaFolder() {
  const std::string folder = test::NationalSchemas();
  if (folder.empty()) {
    throw std::runtime_error(
        "TARVO_DFE_SCHEMAS names no folder of the national schemas (with CTe/ and MDFe/ below it): the figures "
        "of issue and printing are measured against them");
  }
  return folder;
}

TypicalCTe::TypicalCTe() {
  const std::string schemas = NationalSchemaFolder();
  TConfiguracoesCTe& configuracoes = fixture_.component.Configuracoes;
  configuracoes.Arquivos.SetPathSchemas(schemas + "/CTe");
  configuracoes.Arquivos.Salvar = false;
  configuracoes.Geral.Salvar = false;
  // Kept as a copy, since Issue clears the container and with it the document filled here.
  model_ = fixture_.AddDocument(cte::test::kRodo400).CTe();
  floor_ = std::make_unique<Floor>(Issue().XMLAssinado(), schemas + "/CTe/cte_v4.00.xsd",
                                   test::TestPki::Get().Issuer().key_file);
}

Conhecimento& TypicalCTe::Issue() {
  TConhecimentos& documents = fixture_.component.Conhecimentos();
  documents.Clear();
  Conhecimento& item = documents.Add();
  item.CTe() = model_;
  item.Assinar();
  item.Validar();
  return item;
}

TypicalCTe& TheCTe() {
  // Built at the first call, not at program start; if the constructor throws, the next call tries
  // again.
  static TypicalCTe typical;
  return typical;
}

TypicalMDFe::TypicalMDFe(int documents) {
  const std::string schemas = NationalSchemaFolder();
  mdfe::TConfiguracoesMDFe& configuracoes = fixture_.component.Configuracoes;
  configuracoes.Arquivos.SetPathSchemas(schemas + "/MDFe");
  configuracoes.Arquivos.Salvar = false;
  configuracoes.Geral.Salvar = false;
  model_ = fixture_.AddManifest().MDFe();
  // The minimal manifest carries one CT-e already.
  test::AddDocuments(model_, documents - 1);
  // For 5 documents, four join the one already there, and the total says 5.
  model_.tot.qCTe = documents;
  floor_ = std::make_unique<Floor>(Issue().XMLAssinado(), schemas + "/MDFe/mdfe_v3.00.xsd",
                                   test::TestPki::Get().Issuer().key_file);
}

mdfe::Manifesto& TypicalMDFe::Issue() {
  mdfe::TManifestos& documents = fixture_.component.Manifestos;
  documents.Clear();
  mdfe::Manifesto& item = documents.Add();
  item.MDFe() = model_;
  item.Assinar();
  item.Validar();
  return item;
}

TypicalMDFe& TheMDFe() {
  static TypicalMDFe typical(5);
  return typical;
}

}  // namespace tarvo::bench
