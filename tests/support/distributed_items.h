// The items of a distribution's batch, each with what storing it comes to, and the judging of what the batch stored.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "foundation/messages/distribution.h"

namespace tarvo::test {

// One item of a batch.
struct DistributedItem {
  const char* why;
  std::string schema, document, name;
  const char* failure;  // part of FalhaAoGravar; empty: stored
};

// Each item of `got` against its row of `rows`: stored as `folder` + its name with no failure, or stored nowhere with
// the row's failure said; the names stored, in the batch's order.
std::vector<std::string> StoredAsEachItemSays(const TdocZipCollection& got, std::span<const DistributedItem> rows,
                                              const std::string& folder);

}  // namespace tarvo::test
