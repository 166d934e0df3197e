// What the CT-e and MDF-e containers share: an ordered list of documents, the loops over them, and loading and
// saving a row of them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/files.h"
#include "foundation/core/object_list.h"
#include "platform/file_system.h"

namespace tarvo {

// Gives a document's writer the configured options: the generator's, the normalisation of municipality names and
// the technical contact's CSRT. `Configuration` is a family's configuration, whose Arquivos has the municipality keys.
// The writer keeps its own line-break text (";", which the printed forms show as a line break): the configured one
// is the request writers'.
template <class Writer, class Configuration>
void ConfigureWriter(Writer& writer, const Configuration& configuracoes) {
  const std::string quebra_linha = writer.Gerador.Opcoes.QuebraLinha;
  configuracoes.ApplyTo(writer.Gerador.Opcoes);
  writer.Gerador.Opcoes.QuebraLinha = quebra_linha;
  writer.Opcoes.NormatizarMunicipios = configuracoes.Arquivos.NormatizarMunicipios;
  writer.Opcoes.PathArquivoMunicipios = configuracoes.Arquivos.PathArquivoMunicipios;
  writer.IdCSRT = configuracoes.RespTec.IdCSRT;
  writer.CSRT = configuracoes.RespTec.CSRT;
}

// `Derived` is the container of a family (it derives from this base); `Item` is its document, made from a
// `Derived&`. An Item offers GerarXML, Assinar, Validar, VerificarAssinatura with ErroValidacao,
// ValidarRegrasdeNegocios with ErroRegrasdeNegocios, LerXML, GravarXML(name, folder) and NomeArq; `Derived` offers
// LoadFromString(text, generate). Items keep their address until the container is cleared or freed.
template <class Item, class Derived>
class DocumentContainer {
 public:
  DocumentContainer(const DocumentContainer&) = delete;
  DocumentContainer& operator=(const DocumentContainer&) = delete;

  Item& Add() { return items_.New(Self()); }
  Item& Insert(int index) { return items_.Insert(index, std::make_unique<Item>(Self())); }
  void Clear() { items_.Clear(); }
  int Count() const { return items_.Count(); }
  // A position outside the container throws EListError.
  Item& Items(int index) { return items_.Items(index); }
  const Item& Items(int index) const { return items_.Items(index); }
  Item& operator[](int index) { return items_.Items(index); }
  const Item& operator[](int index) const { return items_.Items(index); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Each item's operation, in order; the first failure is thrown and stops the loop.
  void Assinar() {
    for (Item& item : items_) item.Assinar();
  }
  void Validar() {
    for (Item& item : items_) item.Validar();
  }
  // The container's "nothing loaded" text and false when it is empty; else the failures' ErroValidacao, one a line.
  bool VerificarAssinatura(std::string& erros) {
    erros.clear();
    if (items_.Empty()) {
      erros = nenhum_carregado_;
      return false;
    }
    bool result = true;
    for (Item& item : items_) {
      if (!item.VerificarAssinatura()) {
        erros += item.ErroValidacao() + std::string(kQuebra);
        result = false;
      }
    }
    return result;
  }
  // The failures' ErroRegrasdeNegocios, one a line; true for an empty container.
  bool ValidarRegrasdeNegocios(std::string& erros) {
    erros.clear();
    bool result = true;
    for (Item& item : items_) {
      if (!item.ValidarRegrasdeNegocios()) {
        erros += item.ErroRegrasdeNegocios() + std::string(kQuebra);
        result = false;
      }
    }
    return result;
  }

  // As LoadFromString; when the file held one document, its NomeArq becomes the file's path.
  bool LoadFromFile(std::string_view caminho_arquivo, bool gerar = false) {
    const std::string path(caminho_arquivo);
    const std::string text = platform::ReadWholeFile(path);
    const int first = Count();
    const bool result = Self().LoadFromString(text, gerar);
    // Documents that shared one file each keep a name of their own, so that saving one never overwrites another.
    if (Count() - first == 1) items_[first].NomeArq = path;
    return result;
  }
  bool LoadFromStream(std::string_view stream, bool gerar = false) { return Self().LoadFromString(stream, gerar); }
  // Each item to its own file, or all to `path_nome_arquivo` when it names one; stops at the first false.
  bool GravarXML(std::string_view path_nome_arquivo = {}) {
    std::string folder, name, extension;
    ParseNomeArquivo(path_nome_arquivo, folder, name, extension);
    for (Item& item : items_) {
      if (!item.GravarXML(name + extension, folder)) return false;
    }
    return true;
  }

 protected:
  // `nenhum_carregado` is what VerificarAssinatura reports for an empty container.
  explicit DocumentContainer(std::string_view nenhum_carregado) : nenhum_carregado_(nenhum_carregado) {}
  ~DocumentContainer() = default;

  // The line break that the messages put between their parts.
  static constexpr std::string_view kQuebra = "\r\n";

  void GerarTodos() {
    for (Item& item : items_) item.GerarXML();
  }
  // Adds an item for each text, read and, when `gerar`, regenerated. The text that cannot be read leaves no item
  // behind; its failure is thrown. True when the container holds any document.
  bool LoadDocuments(const std::vector<std::string>& documents, bool gerar) {
    for (const std::string& document : documents) {
      Item& item = Add();
      try {
        item.LerXML(document);
        if (gerar) item.GerarXML();
      } catch (...) {
        items_.Delete(items_.IndexOf(item));
        throw;
      }
    }
    return !items_.Empty();
  }

  TZarqObjectList<Item> items_;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }

  std::string_view nenhum_carregado_;
};

}  // namespace tarvo
