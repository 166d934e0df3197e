// What the authorisers' status codes of a document mean; the CT-e and the MDF-e read them alike.
#pragma once

#include <algorithm>
#include <array>

namespace tarvo {

// Authorised: 100, and 150 (authorised late).
inline constexpr std::array<int, 2> kStatusConfirmado{100, 150};
// Processed: authorised, denied (110, 301, 302) or authorised late.
inline constexpr std::array<int, 5> kStatusProcessado{100, 110, 150, 301, 302};
// Cancelled: 101, 151 (cancelled late) and 155 (cancelled outside the time limit).
inline constexpr std::array<int, 3> kStatusCancelado{101, 151, 155};
// An event that the authority registered: 134, 135 and 136.
inline constexpr std::array<int, 3> kStatusEventoRegistrado{134, 135, 136};

template <std::size_t N>
constexpr bool StatusIn(const std::array<int, N>& set, int value) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

}  // namespace tarvo
