// What the reception, the situation query and the receipt polling do alike with an authorisation that a reply
// brings: check its digest, copy it into the loaded document, build the processed document and save it.
#pragma once

#include <string>
#include <string_view>

#include "cte/document/processed.h"
#include "cte/services/component.h"
#include "cte/services/container.h"

namespace tarvo::cte {

// The first loaded document whose access key is the digits of `chave`; null when none is.
Conhecimento* DocumentoDaChave(TConhecimentos& conhecimentos, std::string_view chave);

// Why a reply's protocol of key `chave` is not taken for the CT-e `enviado` (a key; empty when none is loaded), which
// the call sent, or `como` ("consultado").
std::string ProtocoloDeOutroDocumento(std::string_view chave, std::string_view enviado,
                                      std::string_view como = "enviado");

// Whether ValidarDigest is set, both digests are there and they differ (ignoring letter case when `ignore_case`).
bool DigestNaoConfere(const TZarqCTe& owner, const Conhecimento& doc, std::string_view dig_val, bool ignore_case);

// Throws EZarqCTeException "DigestValue do documento <key> não confere." when DigestNaoConfere.
void VerificarDigest(const TZarqCTe& owner, const Conhecimento& doc, std::string_view dig_val, bool ignore_case);

// Every field of the protocol, and its key.
void CopiarProtocolo(TProcCTe& destino, const ProcessedDocument& origem, std::string_view chave);

// Joins the signed document in `texto_assinado` and the protocol element as received into the processed document,
// which becomes XMLOriginal. A text that is not signed or an empty protocol leave XMLOriginal as it was (a processed
// document is never traded for one without its protocol); a builder that refuses (a protocol of another key or
// digest) throws EZarqCTeException "Protocolo do CT-e <key> não pôde ser juntado ao documento:" and its alerts,
// leaving it as it was too. True when it was built.
bool MontarProcessado(Conhecimento& doc, std::string_view texto_assinado, std::string_view xml_prot,
                      const std::string& versao);

// The saving rule of a processed document: with Arquivos.Salvar (and, with SalvarApenasCTeProcessados, only a
// processed document) the file it was loaded from is rewritten, and the configured CT-e folder gets it when that
// name differs, under the saving rule (framework/documents/saving_rule.h): an authorised file stored there stays,
// quietly; a refusal (an unreadable file, a signature that fails) is reported. False when a report went to the log
// handler and nothing was stored.
bool SalvarProcessado(TZarqCTe& owner, Conhecimento& doc);

// MontarProcessado and SalvarProcessado for a document whose answer the authority gave: what fails there (a disk
// that refuses, a stored file that cannot be read, a protocol that makes no document to store) is kept in
// doc.FalhaAoGravar rather than thrown, so that the answer reaches the host and the rest of a lot goes on. The
// document keeps its protocol's fields either way.
void JuntarESalvar(TZarqCTe& owner, Conhecimento& doc, std::string_view texto_assinado, std::string_view xml_prot,
                   const std::string& versao);

// When nothing is loaded (after a restart), the authorisation `xml_prot` of `chave` completes the signed document
// that the store holds under that key (CalcularNomeArquivoCompleto's folder, by the key's issuer, of the key's month
// and of today's), through the saving rule (framework/documents/saving_rule.h: CompleteStoredDocument): the text
// whose digest is the protocol's `dig_val`, in whichever of those folders, the file's or one kept aside when the key
// was signed again; when another signed text of the key is stored too, `aviso` gets what the host is told. A
// failure, and no text of that key or digest found, is reported through GerarException. With Arquivos.Salvar only;
// true when a processed document was stored.
bool CompletarArmazenado(TZarqCTe& owner, std::string_view chave, std::string_view xml_prot, std::string_view dig_val,
                         const std::string& versao, std::string* aviso = nullptr);

// A protocol of the loaded `doc`'s key whose `dig_val` is not the loaded document's digest: a host that signed the
// key again after a crash, or one that filled it again without signing. When the store holds the text it attests
// (where `doc` is stored, or as CompletarArmazenado looks, in every folder and every copy kept aside), that text is
// completed and stored as processed unless it is already, and the result is true: the loaded document does not take
// the protocol. `aviso` then says that the loaded document is not the authorised one, unless it is that very text
// unsigned (kept_documents.h: CompleteOtherDocument). False, and nothing done, otherwise; `aviso` then names any
// stored file that could not be read.
bool AutorizouOutroDocumento(TZarqCTe& owner, Conhecimento& doc, std::string_view dig_val, std::string_view xml_prot,
                             const std::string& versao, std::string& aviso);

}  // namespace tarvo::cte
