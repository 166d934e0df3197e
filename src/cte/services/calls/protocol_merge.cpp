/*
 * Joins an authority's protocol to the signed document it belongs to and saves the result. For a
 * loaded document, JuntarESalvar runs MontarProcessado and then SalvarProcessado, and keeps any
 * storing failure on the document. When the document is not loaded, or the protocol's digest is
 * that of another text with the same key, CompletarArmazenado and AutorizouOutroDocumento look
 * among the stored files through Completar. Both joining paths refuse unsigned text and a protocol
 * that ProtocolForm rejects.
 */
#include "cte/services/calls/protocol_merge.h"

#include <vector>

#include "cte/services/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/text/strings.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/kept_documents.h"
#include "framework/documents/saving_rule.h"
#include "framework/documents/storing_failure.h"
#include "platform/file_system.h"

namespace tarvo::cte {

Conhecimento* DocumentoDaChave(TConhecimentos& conhecimentos, std::string_view chave) {
  const std::string digits = OnlyNumber(chave);
  // Without this, an empty key would match a loaded document whose own NumID is empty. Otherwise
  // the first document with the key is returned, as a pointer into the collection.
  if (digits.empty()) return nullptr;
  for (Conhecimento& doc : conhecimentos) {
    if (doc.NumID() == digits) return &doc;
  }
  return nullptr;
}

std::string ProtocoloDeOutroDocumento(std::string_view chave, std::string_view enviado, std::string_view como) {
  const std::string digits = OnlyNumber(chave);
  // A key without digits gives "um protocolo sem chave"; the sent document's text appears in
  // brackets only when enviado is not empty.
  const std::string whose = digits.empty() ? "um protocolo sem chave" : "o protocolo do CT-e " + digits;
  const std::string sent = enviado.empty() ? std::string() : " (" + std::string(enviado) + ")";
  return "A resposta traz " + whose + ", que não é o do CT-e " + std::string(como) + sent + ": nada dele foi tomado.";
}

bool DigestNaoConfere(const TZarqCTe& owner, const Conhecimento& doc, std::string_view dig_val, bool ignore_case) {
  const std::string& own = doc.CTe().signature.DigestValue;
  // False means "no mismatch found", which includes the cases where nothing can be compared: the
  // option is off, or either digest is empty. With ignore_case, "aB=" and "AB=" agree; without it
  // they differ.
  if (!owner.Configuracoes.Geral.ValidarDigest || dig_val.empty() || own.empty()) return false;
  return ignore_case ? UpperLatin1(dig_val) != UpperLatin1(own) : dig_val != own;
}

void VerificarDigest(const TZarqCTe& owner, const Conhecimento& doc, std::string_view dig_val, bool ignore_case) {
  if (DigestNaoConfere(owner, doc, dig_val, ignore_case))
    throw EZarqCTeException("DigestValue do documento " + doc.NumID() + " não confere.");
}

void CopiarProtocolo(TProcCTe& destino, const ProcessedDocument& origem, std::string_view chave) {
  destino.Id = origem.Id;
  destino.tpAmb = origem.tpAmb;
  destino.verAplic = origem.verAplic;
  // The key is the caller's argument, not a field of origem.
  destino.chCTe = std::string(chave);
  destino.dhRecbto = origem.dhRecbto;
  destino.nProt = origem.nProt;
  destino.digVal = origem.digVal;
  destino.cStat = origem.cStat;
  destino.xMotivo = origem.xMotivo;
  destino.cMsg = origem.cMsg;
  destino.xMsg = origem.xMsg;
}

bool MontarProcessado(Conhecimento& doc, std::string_view texto_assinado, std::string_view xml_prot,
                      const std::string& versao) {
  // False means there was nothing to join, and the document is unchanged. A protocol that is
  // present but cannot be joined throws instead.
  if (xml_prot.empty() || !XmlEstaAssinado(texto_assinado)) return false;
  // A protocol whose signature holds in no form would make a document that no verifier takes: the document stays
  // as it was signed.
  std::string why;
  const std::string protocolo = ProtocolForm(xml_prot, kStoredCTe, why);
  if (!why.empty()) {
    throw EZarqCTeException("Protocolo do CT-e " + doc.NumID() + " não pôde ser juntado ao documento: " + why);
  }
  TProcCTe builder;
  builder.XML_CTe = RemoverDeclaracaoXML(texto_assinado);
  builder.XML_prot = protocolo;
  builder.Versao = versao;
  if (!builder.GerarXML() || builder.Gerador.ArquivoFormatoXML.empty()) {
    // A protocol that is not this document's is said, never joined: the document stays as it was.
    std::string alertas;
    for (const std::string& alerta : builder.Gerador.ListaDeAlertas) alertas += "\r\n" + alerta;
    throw EZarqCTeException("Protocolo do CT-e " + doc.NumID() + " não pôde ser juntado ao documento:" + alertas);
  }
  // The document is altered only at this last step, so every exception above leaves its text as it
  // was.
  doc.SetXMLOriginal(builder.Gerador.ArquivoFormatoXML);
  return true;
}

bool SalvarProcessado(TZarqCTe& owner, Conhecimento& doc) {
  const TArquivosConfCTe& arquivos = owner.Configuracoes.Arquivos;
  // Having nothing to save counts as success, as JuntarESalvar would otherwise report a failure
  // for a setting.
  if (!arquivos.Salvar || (arquivos.SalvarApenasCTeProcessados && !doc.Processado())) return true;
  std::string gravado;
  bool stored = true;
  // A document loaded from a file is updated in place first, then also written under its computed
  // name if that differs. With NomeArq "a.xml" on disk and "b.xml" computed, both are written; if
  // the names are equal, one write is enough.
  if (!doc.NomeArq.empty() && platform::FileExists(doc.NomeArq)) {
    stored = StoreDocument(owner, doc.NomeArq, doc.XMLOriginal(), kStoredCTe, false);
    gravado = doc.NomeArq;
  }
  const std::string computed = doc.CalcularNomeArquivoCompleto();
  if (gravado == computed) return stored;
  doc.NomeArq = computed;
  // StoreDocument stands before "&& stored" on purpose: the other way round, a failed first write
  // would skip the second.
  return StoreDocument(owner, computed, doc.XMLOriginal(), kStoredCTe, false) && stored;
}

void JuntarESalvar(TZarqCTe& owner, Conhecimento& doc, std::string_view texto_assinado, std::string_view xml_prot,
                   const std::string& versao) {
  doc.FalhaAoGravar = StoringFailure([&] {
    // The result is ignored, so a document without a protocol or signature is still saved as it
    // stands. An exception here, however, skips the saving.
    MontarProcessado(doc, texto_assinado, xml_prot, versao);
    return SalvarProcessado(owner, doc);
  });
}

namespace {

// Completes the text of `candidates` that the protocol attests (CompleteStoredDocument).
bool Completar(TZarqCTe& owner, const std::vector<std::string>& candidates, std::string_view xml_prot,
               std::string_view dig_val, const std::string& versao, std::string* aviso) {
  return CompleteStoredDocument(
      owner, candidates,
      [&](const std::string& signed_text, std::string& processed, std::string& why) {
        const std::string protocolo = ProtocolForm(xml_prot, kStoredCTe, why);
        if (!why.empty()) return false;
        TProcCTe builder;
        builder.XML_CTe = RemoverDeclaracaoXML(signed_text);
        builder.XML_prot = protocolo;
        builder.Versao = versao;
        // The signature is tested before GerarXML runs, so unsigned text leaves no alerts and gets
        // the fixed message below. In each case where false is returned, why holds a text.
        if (!XmlEstaAssinado(signed_text) || !builder.GerarXML()) {
          for (const std::string& alerta : builder.Gerador.ListaDeAlertas) why += (why.empty() ? "" : "\r\n") + alerta;
          if (why.empty()) why = "Documento não assinado";
          return false;
        }
        processed = builder.Gerador.ArquivoFormatoXML;
        return true;
      },
      kStoredCTe, dig_val, aviso);
}

// Where signing stores the documents of the 44-digit `key`, when nothing of it is loaded.
std::vector<std::string> Armazenados(TZarqCTe& owner, const std::string& key) {
  TArquivosConfCTe& arquivos = owner.Configuracoes.Arquivos;
  // In the access key, 2 digits of state, 4 of year and month and 14 of CNPJ come before the
  // model. The CNPJ is therefore at offset 6 and the model at 20: "57" there gives 57. Callers
  // must have checked for 44 digits, since substr and stoi throw on a short or non-numeric key.
  const int modelo = std::stoi(key.substr(20, 2));
  return StoredDocumentCandidates(
      key, key + "-cte.xml", [&](DateTime data) { return arquivos.GetPathCTe(key.substr(6, 14), {}, data, modelo); });
}

}  // namespace

bool CompletarArmazenado(TZarqCTe& owner, std::string_view chave, std::string_view xml_prot, std::string_view dig_val,
                         const std::string& versao, std::string* aviso) {
  const std::string key = OnlyNumber(chave);
  // The length test protects the fixed offsets used in Armazenados. With saving off, the store is
  // not searched.
  if (!owner.Configuracoes.Arquivos.Salvar || xml_prot.empty() || key.size() != 44) return false;
  return Completar(owner, Armazenados(owner, key), xml_prot, dig_val, versao, aviso);
}

bool AutorizouOutroDocumento(TZarqCTe& owner, Conhecimento& doc, std::string_view dig_val, std::string_view xml_prot,
                             const std::string& versao, std::string& aviso) {
  // This comparison ignores case and does not depend on ValidarDigest, unlike DigestNaoConfere. A
  // document with no digest of its own counts as different and goes on to the search.
  const std::string key = doc.NumID();
  // The usual answer, the loaded document's own protocol, costs no look at the store.
  if (dig_val.empty() || UpperLatin1(dig_val) == UpperLatin1(doc.CTe().signature.DigestValue)) return false;
  if (key.size() != 44 || !owner.Configuracoes.Arquivos.Salvar || xml_prot.empty()) return false;
  // The loaded document's own file comes first, and the loop leaves out its repetition among the
  // stored candidates so that it is not listed twice.
  std::vector<std::string> candidates{doc.NomeArq.empty() ? doc.CalcularNomeArquivoCompleto() : doc.NomeArq};
  for (const std::string& candidate : Armazenados(owner, key)) {
    if (candidate != candidates.front()) candidates.push_back(candidate);
  }
  return CompleteOtherDocument(
      candidates, dig_val, doc.CTe().signature.DigestValue, doc.XMLOriginal(), kStoredCTe,
      [&](std::string* what) { return Completar(owner, candidates, xml_prot, dig_val, versao, what); }, aviso);
}

}  // namespace tarvo::cte
