// Storing a processed document or event that a distribution batch brought: each alone, so that one that cannot be
// stored is named and the rest of the batch is stored all the same.
#pragma once

#include <string>

#include "framework/documents/registered_store.h"
#include "framework/documents/saving_rule.h"

namespace tarvo {

class TZarqDFe;

// Stores `text` as `path` (with the UTF-8 declaration, through the component's Gravar) when it is what the
// authority registered: one signed document whose signature verifies and that holds its own protocol
// (HoldsItsOwnProtocol), stored then under the saving rule (JudgeStore). It never takes the place of a signed
// document there of another digest, nor of an authorised one. Never throws and never reports through the
// component's exception: it gives the failure, in words, for the caller to name the item by; empty only when the
// file holds the text, or the same document under the same answer of the authority. A file kept for another text
// is such a failure: the item is not stored.
std::string StoreDownloadedDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                                    const StoredDocumentNames& names);

// Stores the processed event `text` as `path` under the rule for registrations (StoreRegistered), in the form in
// which it is a registration of its own (RegistrationForm: the batch may write its root under a prefix). The same
// contract as above: a registration kept there is a failure unless it is this one (the same signed request and the
// same answer).
std::string StoreDownloadedEvent(TZarqDFe& component, const std::string& path, const std::string& text,
                                 const RegistrationCheck& check);

}  // namespace tarvo
