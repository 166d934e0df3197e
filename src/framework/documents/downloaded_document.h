// Storing a processed document or event that a distribution batch brought: each alone, so that one that cannot be
// stored is named and the rest of the batch is stored all the same.
#pragma once

#include <string>

#include "framework/documents/registered_store.h"
#include "framework/documents/saving_rule.h"

namespace tarvo {

class TZarqDFe;

// Stores `text` as `path` (with the UTF-8 declaration, through the component's Gravar) under the saving rule
// (JudgeStore): an authorised document already there is kept, a text whose signature does not verify is not
// stored. Never throws and never reports through the component's exception: it gives the failure, in words, for the
// caller to name the item by; empty when the file holds the text, or keeps what it held.
std::string StoreDownloadedDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                                    const StoredDocumentNames& names);

// Stores the processed event `text` as `path` under the rule for registrations (StoreRegistered), in the form in
// which it is a registration of its own (RegistrationForm: the batch may write its root under a prefix). The same
// contract as above.
std::string StoreDownloadedEvent(TZarqDFe& component, const std::string& path, const std::string& text,
                                 const RegistrationCheck& check);

}  // namespace tarvo
