/*
 * Checks each stored item of a batch against the row at the same index, recording mismatches as
 * GoogleTest failures and collecting the names expected to be stored.
 */
#include "support/distributed_items.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::test {

std::vector<std::string> StoredAsEachItemSays(const TdocZipCollection& got, std::span<const DistributedItem> rows,
                                              const std::string& folder) {
  std::vector<std::string> listed;
  for (int i = 0; i < got.Count(); ++i) {
    // The batch's count drives the loop, so rows must be at least as long as got.
    const DistributedItem& row = rows[i];
    SCOPED_TRACE(row.why);
    if (*row.failure == '\0') {
      EXPECT_EQ(got[i].FalhaAoGravar, "");
      // Compares the files themselves and not the spelling of their paths. The folder is joined as
      // it stands, so it must end with a separator.
      EXPECT_TRUE(std::filesystem::equivalent(got[i].NomeArq, folder + row.name)) << got[i].NomeArq;
      listed.push_back(row.name);
    } else {
      EXPECT_NE(got[i].FalhaAoGravar.find(row.failure), std::string::npos) << got[i].FalhaAoGravar;
      EXPECT_EQ(got[i].NomeArq, "");
    }
  }
  return listed;
}

}  // namespace tarvo::test
