// Unpacking received bytes in every format, and packing then unpacking them, which must give them back unchanged.
#include <cstdlib>
#include <string>

#include "foundation/compression/compression.h"
#include "fuzz_input.h"

namespace {

using tarvo::fuzz::Expected;

// DeCompress is given neither type nor level, so the round trip also checks that it can unpack
// each format from the packed bytes alone.
void RoundTrip(std::string_view data, tarvo::TCompressionLevel level, tarvo::TZStreamType type) {
  const std::string packed = tarvo::zipStream(data, level, type);
  if (tarvo::DeCompress(packed) != data) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tarvo::fuzz::Text(data, size);
  Expected([&] { (void)tarvo::DetectCompressType(bytes); });
  Expected([&] { (void)tarvo::DeCompress(bytes); });
  Expected([&] { (void)tarvo::unzipStream(bytes); });
  Expected([&] { (void)tarvo::ZipFileDeCompress(bytes); });
  Expected([&] { (void)tarvo::RawDeflateDeCompress(bytes); });

  if (size > 0) {
    // Needs the size check above. The first byte picks a level from 0 to 3 (0x07 gives 3) and
    // still stays part of the data packed below.
    const auto level = static_cast<tarvo::TCompressionLevel>(data[0] % 4);
    // The round trips run outside Expected, so an exception leaving them goes uncaught and ends
    // the process, as a mismatch does.
    RoundTrip(bytes, level, tarvo::zsGZip);
    RoundTrip(bytes, level, tarvo::zsZLib);
    RoundTrip(bytes, level, tarvo::zsRaw);
    if (tarvo::RawDeflateDeCompress(tarvo::RawDeflateCompress(bytes, level)) != bytes) std::abort();
  }
  return 0;
}
