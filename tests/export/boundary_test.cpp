/*
 * Pins down how values cross between the host and the library: texts returned, texts and amounts
 * received, and exceptions turned into messages. Results are checked as UTF-16 or as code page
 * 1252 bytes, and arguments are given as raw bytes, so that a wrong conversion shows. The tables
 * carry a reason or the input value into the failure message. The last test throws one exception
 * of each kind through Guard and compares the text it answers.
 */
#include "export/boundary.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <system_error>

#include "foundation/core/errors.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/printing.h"

namespace tarvo::exports {
namespace {

// Empty text differs by type: the UTF-16 result is null, while the ANSI result is a valid pointer
// to a terminator. Each result is read before the same function is called again.
TEST(Boundary, ResultsLiveUntilTheNextCall) {
  const TarvoText first = ReturnText("Conhecimento Á");
  EXPECT_EQ(std::u16string(first), u"Conhecimento Á");
  EXPECT_EQ(ReturnText(""), nullptr);
  const TarvoAnsiText ansi = ReturnAnsiText("");
  ASSERT_NE(ansi, nullptr);
  EXPECT_EQ(*ansi, '\0');
  EXPECT_EQ(std::string(ReturnAnsiText("ç")), "\xE7") << "code page 1252";
}

TEST(Boundary, ArgumentsFromTheHost) {
  EXPECT_EQ(HostText(nullptr), "");
  EXPECT_EQ(HostText("S\xC3O PAULO"), "SÃO PAULO");
  // Scaled values count ten-thousandths. 0.00025 is 2.5 of them and goes to 2, 0.00035 is 3.5 and
  // goes to 4, and 123.45678 is 1234567.8 and goes to 1234568.
  const struct {
    double value;
    std::int64_t scaled;
  } cases[] = {
      // Exact halves go to the even neighbour; anything else to the nearest.
      {1.5, 15000},       {0.00005, 0},     {0.00025, 2},         {0.00035, 4},
      {-2.00025, -20002}, {1.00005, 10001}, {123.45678, 1234568},
  };
  for (const auto& row : cases) EXPECT_EQ(CurrencyFromDouble(row.value).ToScaled(), row.scaled) << row.value;
}

// A UTF-8 declaration is believed only while the bytes bear it out: E3 followed by the letter o is
// not valid UTF-8, so that row is read in the host's code page. Without a declaration or mark, C3
// A3 stays two characters. The byte-order mark is dropped from the text, while a declaration is
// kept as written.
TEST(Boundary, XmlArgumentsByTheirDeclaration) {
  constexpr char kDeclared[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  const struct {
    std::string bytes, text;
    const char* why;
  } cases[] = {
      {std::string(kDeclared) + "<a>S\xC3\xA3o</a>", std::string(kDeclared) + "<a>São</a>",
       "a stored file's bytes, as they are"},
      {"<?xml version='1.0' encoding='utf-8'?><a>S\xC3\xA3o</a>", "<?xml version='1.0' encoding='utf-8'?><a>São</a>",
       "any spelling of the declaration"},
      {"\xEF\xBB\xBF<a>S\xC3\xA3o</a>", "<a>São</a>", "the byte-order mark declares UTF-8 too"},
      {std::string(kDeclared) + "<a>S\xE3o</a>", std::string(kDeclared) + "<a>São</a>",
       "declared, but converted to the host's code page"},
      {"<a>S\xE3o</a>", "<a>São</a>", "no declaration: the host's code page"},
      {"<a>S\xC3\xA3o</a>", "<a>SÃ£o</a>", "no declaration, even when the bytes would be valid UTF-8"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xE3o</a>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>São</a>", "another encoding declared"},
  };
  for (const auto& row : cases) EXPECT_EQ(HostXmlText(row.bytes.c_str()), row.text) << row.why;
  EXPECT_EQ(HostXmlText(nullptr), "");
}

TEST(Boundary, GuardTurnsEveryFailureIntoItsMessage) {
  // The parameter is generic so that each failure is thrown as its own type. The return type is
  // spelled out because a body that only throws would otherwise deduce void.
  const auto answer = [](auto failure) {
    return platform::Utf16ToUtf8(Guard([&]() -> std::string { throw failure; }));
  };
  // The library's messages and its platform layer's stand as they are.
  EXPECT_EQ(answer(Exception("Falhou")), "Falhou");
  EXPECT_EQ(answer(EListError::OutOfBounds(-1)), "List index out of bounds (-1)");
  EXPECT_EQ(answer(platform::PrintError("A impressão falhou")), "A impressão falhou");
  // The standard library's words mean nothing to a user: a fault of the library answers its own message.
  EXPECT_EQ(answer(std::out_of_range("basic_string::substr: __pos (which is 3) > this->size() (which is 0)")),
            kErroInterno);
  EXPECT_EQ(answer(std::invalid_argument("stoi")), kErroInterno);
  EXPECT_EQ(answer(std::runtime_error("Falhou")), kErroInterno);
  EXPECT_EQ(answer(std::bad_alloc()), "Memória insuficiente.");
  // The system's failures are told by their code and what they concern.
  const std::error_code denied = std::make_error_code(std::errc::permission_denied);
  // std::system_error derives from std::runtime_error, which answers the internal error above, so
  // Guard has to tell the derived type apart first. Code and message are taken from the error
  // itself because they vary by system.
  EXPECT_EQ(answer(std::system_error(denied, "/pasta/arquivo.xml")),
            "Erro do sistema " + std::to_string(denied.value()) + ": " + denied.message() + " (" +
                platform::DisplayPath("/pasta/arquivo.xml") + ")");
  // An int is no std::exception, so this reaches the answer for anything unrecognised.
  EXPECT_EQ(answer(42), "Erro desconhecido");
  EXPECT_EQ(std::u16string(Guard([] { return std::string("OK"); })), u"OK");
}

}  // namespace
}  // namespace tarvo::exports
