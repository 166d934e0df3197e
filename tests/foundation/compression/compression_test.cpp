/*
 * Checks compression and inflation against each other and against Python's gzip, zlib and zipfile
 * modules, so that an error made alike in both directions still shows. DeCompress tells the
 * container from the data itself, and damaged input must raise ECompressionError rather than
 * return part of the content. Inflating also has an upper bound, tested at its exact edge and by
 * the memory taken. The large inputs are built by a Python process that streams them, so the tests
 * need Python to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/compression/compression.h"
#include "support/memory.h"
#include "support/tools.h"

namespace tarvo {
namespace {

using namespace std::string_literals;

// The long run of one letter compresses strongly, while the two-byte letter near the end puts
// bytes above 0x7F in the content.
const std::string kXml = "<?xml version=\"1.0\"?><cteProc>" + std::string(3000, 'x') + "S\xC3\xA3o</cteProc>";

// Bytes made by Python's standard library, independent of the code under test.
std::string Python(const std::string& script) {
  const test::ToolResult result = test::RunTool({test::kPython, "-c", script});
  // Thrown rather than returned, so that a failed script cannot pass its partial output on as test
  // data.
  if (result.status != 0) throw std::runtime_error(result.err);
  return result.out;
}

TEST(Compression, GZipMembersAreFixedAndReadByAnotherTool) {
  const std::string member = GZipCompress(kXml);
  // The header has a zero time field, so it does not depend on when the member was made. The s
  // suffix matters: without it the expected string would end at the first zero byte, after three
  // bytes.
  EXPECT_EQ(member.substr(0, 10), "\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\xFF"s);
  EXPECT_EQ(DeCompress(member), kXml);
  test::TempDir dir;
  const std::string path = dir.Write("doc.gz", member);
  EXPECT_EQ(Python("import gzip,sys; sys.stdout.write(str(len(gzip.open('" + path + "').read())))"),
            std::to_string(kXml.size()));
  const std::string empty = GZipCompress("");
  EXPECT_EQ(empty.substr(empty.size() - 8), std::string(8, '\0')) << "CRC-32 and size of nothing";
  EXPECT_EQ(DeCompress(empty), "");
  // Byte 8 of a gzip header holds the extra flags, where 2 marks the slowest, best compression and
  // 4 the fastest.
  EXPECT_EQ(zipStream("abc", clMax, zsGZip)[8], '\x02');
  EXPECT_EQ(zipStream("abc", clFastest, zsGZip)[8], '\x04');
}

TEST(Compression, ReadsEveryHeaderForm) {
  test::TempDir dir;
  const std::string path = dir.Write("doc.xml", kXml);
  // A gzip member with a file name, an extra field and a comment in its header.
  std::string named = GZipCompress(kXml);
  // Sets three flag bits, 4 for the extra field, 8 for the file name and 16 for the comment.
  named[3] = '\x1C';
  // The optional fields follow the ten fixed bytes in the order the format demands: extra field,
  // name, comment. The extra field starts with its length, 2, low byte first. The literal is split
  // before "ab" because a and b are hex digits and would otherwise be taken into the escape.
  named.insert(10,
               "\x02\x00"
               "ab"
               "doc.xml\0"
               "note\0"s);
  struct Case {
    std::string data;
    const char* why;
  } cases[] = {
      {named, "optional gzip header fields are skipped"},
      {zipStream(kXml, clDefault, zsZLib), "78 9C"},
      {zipStream(kXml, clMax, zsNo), "zlib's own header for the best level"},
      {zipStream(kXml, clNone, zsRaw), "stored blocks"},
      {Python("import zlib,sys; sys.stdout.buffer.write(zlib.compress(open('" + path + "','rb').read(), 9))"),
       "78 DA from another tool"},
      {Python("import zlib,sys; sys.stdout.buffer.write(zlib.compress(open('" + path + "','rb').read(), 1))"),
       "78 01 from another tool"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeCompress(c.data), kXml) << c.why;
}

TEST(Compression, ReadsTheFirstEntryOfAZipArchive) {
  test::TempDir dir;
  const std::string path = dir.File("two.zip");
  Python("import zipfile; z=zipfile.ZipFile('" + path +
         "','w',zipfile.ZIP_DEFLATED); z.writestr('a.xml','<a>first</a>'*50); "
         "z.writestr('b.xml','second', zipfile.ZIP_STORED); z.close()");
  const std::string archive = test::ReadBytes(path);
  EXPECT_EQ(DetectCompressType(archive), ctZipFile);
  std::string expected;
  for (int i = 0; i < 50; ++i) expected += "<a>first</a>";
  // Only the first entry comes back; nothing of b.xml may follow it.
  EXPECT_EQ(DeCompress(archive), expected);
}

TEST(Compression, DamagedDataIsRefusedNotReturned) {
  std::string bad_crc = GZipCompress(kXml);
  // A gzip member ends with eight bytes, the CRC-32 and then the size, each low byte first. This
  // flips a bit in the lowest byte of the CRC.
  bad_crc[bad_crc.size() - 8] ^= 1;
  std::string bad_size = GZipCompress(kXml);
  // The last byte is the highest of the size, so this one bit makes the trailer claim 16777216
  // bytes more than there are.
  bad_size[bad_size.size() - 1] ^= 1;
  std::string bad_adler = zipStream(kXml, clDefault, zsZLib);
  // A zlib stream ends with its Adler-32, so the deflate data stays intact and only the checksum
  // can reveal the damage.
  bad_adler.back() ^= 1;
  std::string bad_zlib = zipStream(kXml, clMax, zsNo);
  bad_zlib.back() ^= 1;
  const std::string member = GZipCompress(kXml);
  struct Case {
    std::string data;
    const char* why;
  } cases[] = {
      {bad_crc, "wrong CRC-32"},
      {bad_size, "wrong size"},
      {bad_adler, "wrong Adler-32 after 78 9C"},
      {bad_zlib, "wrong Adler-32 after another zlib header"},
      {member.substr(0, member.size() - 3), "trailer cut short"},
      {member.substr(0, member.size() / 2), "deflate data cut short"},
      {"\x1F\x8B\x08\x00\x00"s, "header cut short"},
      {"<?xml version=\"1.0\"?>", "not compressed"},
      {"abc", "fewer than four bytes"},
  };
  for (const Case& c : cases) EXPECT_THROW(DeCompress(c.data), ECompressionError) << c.why;
}

// `mebibytes` MiB of zeros in each compressed form, made by Python's standard library a mebibyte at a time, so that
// neither process ever holds the content.
std::vector<std::pair<std::string, std::string>> Bombs(int mebibytes) {
  test::TempDir dir;
  const std::string zip = dir.File("bomb.zip");
  const std::string n = std::to_string(mebibytes);
  // zlib takes the container from this number: 31 writes gzip, 15 a zlib header and -15 bare
  // deflate data.
  const auto packed = [&](const std::string& wbits) {
    return Python("import zlib,sys; c=zlib.compressobj(9,zlib.DEFLATED," + wbits +
                  "); sys.stdout.buffer.write(b''.join(c.compress(bytes(1<<20)) for _ in range(" + n + "))+c.flush())");
  };
  // The entry is written as a stream, so its size is not known when its header is; force_zip64
  // makes room for a large one.
  Python("import zipfile; z=zipfile.ZipFile('" + zip +
         "','w',zipfile.ZIP_DEFLATED,compresslevel=9); f=z.open('a.xml','w'," +
         "force_zip64=True); [f.write(bytes(1<<20)) for _ in range(" + n + ")]; f.close(); z.close()");
  return {
      {"gzip", packed("31")}, {"zlib", packed("15")}, {"raw deflate", packed("-15")}, {"zip", test::ReadBytes(zip)}};
}

// Data that inflates past the bound is refused once inflating reaches it, in every form; data of exactly the bound
// is returned.
TEST(Compression, InflatingStopsAtTheBound) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  for (const auto& [form, bomb] : Bombs(3)) {
    SCOPED_TRACE(form);
    const auto inflate = [&](std::size_t limit) {
      // Bare deflate data has no signature to recognise, so it goes to its own function.
      return form == "raw deflate" ? RawDeflateDeCompress(bomb, limit) : DeCompress(bomb, limit);
    };
    EXPECT_EQ(inflate(3 * kMiB), std::string(3 * kMiB, '\0'));
    try {
      // The content is 3145728 bytes, one more than this limit. The exception is caught by hand
      // because its limit and message are checked too.
      inflate(3 * kMiB - 1);
      ADD_FAILURE() << "inflated past the bound";
    } catch (const EDecompressedTooLarge& refused) {
      EXPECT_EQ(refused.Limit(), 3 * kMiB - 1);
      EXPECT_STREQ(refused.what(), "Os dados descompactados passam do limite de 3145727 bytes.");
    }
  }
}

// A gzip member of 400 KB that inflates to 400 MiB: the default bound stops it, and the memory it took stays near
// the bound, far from what the content would need.
TEST(Compression, ABombTakesNoMoreMemoryThanTheBound) {
  const std::string bomb = Python(
      "import zlib,sys; c=zlib.compressobj(9,zlib.DEFLATED,31); "
      "sys.stdout.buffer.write(b''.join(c.compress(bytes(1<<20)) for _ in range(400))+c.flush())");
  EXPECT_LT(bomb.size(), std::size_t{1} << 20);
  // The peak never falls, so the difference below counts only what this call adds beyond
  // everything that ran before it in the process.
  const std::size_t before = test::PeakResidentBytes();
  // A zero here would mean that nothing was measured, and the comparison below would prove
  // nothing.
  ASSERT_GT(before, 0u);
  EXPECT_THROW(DeCompress(bomb), EDecompressedTooLarge);
  EXPECT_LT(test::PeakResidentBytes() - before, 3 * kMaxDecompressedSize) << "bytes taken past the earlier peak";
}

TEST(Compression, DetectsTheFormatFromTheFirstBytes) {
  EXPECT_EQ(DetectCompressType("\x1F\x8B\x08\x00"s), ctGZip);
  EXPECT_EQ(DetectCompressType("\x78\x9C\x00\x00"s), ctZLib);
  EXPECT_EQ(DetectCompressType("PK\x03\x04"s), ctZipFile);
  EXPECT_EQ(DetectCompressType("<?xm"), ctUnknown);
  // Four bytes are needed to decide; fewer raise an error instead of giving ctUnknown.
  EXPECT_THROW(DetectCompressType("PK"), ECompressionError);
  // The usual check value for this CRC, so the function is held to the standard and not merely to
  // itself.
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Adler32("Wikipedia"), 0x11E60398u);
  EXPECT_EQ(SwapEndian(0x11223344u), 0x44332211u);
}

}  // namespace
}  // namespace tarvo
