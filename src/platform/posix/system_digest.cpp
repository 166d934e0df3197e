#include "platform/digest.h"

namespace tarvo::platform {

// Linux has no provider of its own: OpenSSL is the system's.
std::optional<std::string> SystemDigest(DigestAlgorithm algorithm, std::string_view bytes) {
  return Digest(algorithm, bytes);
}

}  // namespace tarvo::platform
