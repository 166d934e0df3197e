// From raw field text to values: ReadField for every type and its conversions, unescaping, and the text routines
// that cut declarations, tags and elements out of received bytes. The first line is the tag name for the cuts.
#include <string>

#include "foundation/xml/escape.h"
#include "foundation/xml/field_reading.h"
#include "foundation/xml/xml_text.h"
#include "fuzz_input.h"

namespace {

// Each conversion has its own Expected, so an Exception from one is swallowed there and the later
// ones still run.
void Convert(const tarvo::ReadValue& value) {
  using tarvo::fuzz::Expected;
  Expected([&] { (void)value.AsText(); });
  Expected([&] { (void)value.AsInt(); });
  Expected([&] { (void)value.AsInt64(); });
  Expected([&] { (void)value.AsDouble(); });
  Expected([&] { (void)value.AsCurrency(); });
  Expected([&] { (void)value.AsDateTime(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = tarvo::fuzz::Text(data, size);
  const std::size_t line = input.find('\n');
  // Without a newline the tag is "x" and the whole input is the text; "CTe\n<a/>" gives tag "CTe"
  // and text "<a/>", and a leading newline gives an empty tag.
  const std::string_view tag = line == std::string_view::npos ? std::string_view("x") : input.substr(0, line);
  const std::string_view text = line == std::string_view::npos ? input : input.substr(line + 1);

  // The cast takes each integer from tcStr through tcDatBol, so a type numbered outside that range
  // is not reached.
  for (int type = tarvo::tcStr; type <= tarvo::tcDatBol; ++type) {
    for (const bool implied : {false, true}) {
      tarvo::fuzz::Expected(
          [&] { Convert(tarvo::ReadField(static_cast<tarvo::TkfnTipoCampo>(type), "CAMPO", text, implied)); });
    }
  }
  // From here on no call is wrapped in Expected: even the library's own Exception escapes and is
  // reported.
  for (const bool decode : {false, true}) {
    for (const bool utf8 : {false, true}) (void)tarvo::ParseText(text, decode, utf8);
  }
  (void)tarvo::TextForReader(text);

  (void)tarvo::XmlEhUTF8(text);
  (void)tarvo::ConverteXMLtoUTF8(text);
  (void)tarvo::ConverteXMLtoNativeString(text);
  (void)tarvo::ObtemDeclaracaoXML(text);
  (void)tarvo::RemoverDeclaracaoXML(text, true);
  (void)tarvo::InserirDeclaracaoXMLSeNecessario(text);
  for (const bool keep : {false, true}) {
    // The last flag is derived, true only when keep and prefix differ, so four of the eight
    // combinations run.
    for (const bool prefix : {false, true}) (void)tarvo::SeparaDados(text, tag, keep, prefix, keep != prefix);
  }
  (void)tarvo::SeparaDadosArray({tag, "x"}, text);
  (void)tarvo::LerTagXML(text, tag);
  std::string found;
  std::size_t position = 1;
  for (int i = 0; i < 50; ++i) {
    tarvo::AcharProximaTag(text, position, found, position);
    if (position == 0) break;
    // Moves past the place just found, so that the next search does not start there again.
    ++position;
  }
  (void)tarvo::StripHTML(text);
  return 0;
}
