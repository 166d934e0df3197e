/*
 * Converts texts, amounts and exceptions between the host's forms and the library's UTF-8 and
 * Currency. Result texts live in two static strings, one per width, and a new result overwrites
 * the one before it, so a pointer handed out lasts until the next call of the same function.
 * Failures become message texts, with the wording of internal faults going to the developer's log.
 */
#include "export/boundary.h"

#include <cmath>
#include <cstdio>

#include "foundation/core/errors.h"
#include "foundation/text/utf8.h"
#include "foundation/xml/xml_text.h"
#include "platform/code_page.h"
#include "platform/message_box.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tarvo::exports {

namespace {

std::u16string& WideResult() {
  static std::u16string text;
  return text;
}

std::string& AnsiResult() {
  static std::string text;
  return text;
}

}  // namespace

TarvoText ReturnText(std::string_view utf8) {
  std::u16string& held = WideResult();
  held = platform::Utf8ToUtf16(utf8);
  return held.empty() ? nullptr : held.c_str();
}

TarvoAnsiText ReturnAnsiText(std::string_view utf8) {
  std::string& held = AnsiResult();
  held = platform::Utf8ToHost(utf8);
  return held.c_str();
}

std::string HostText(const char* text) { return text ? platform::HostToUtf8(text) : std::string(); }

std::string HostXmlText(const char* xml) {
  if (!xml) return {};
  const std::string_view bytes(xml);
  const std::string_view text = WithoutUtf8Bom(bytes);
  const bool declares_utf8 = text.size() < bytes.size() || XmlEhUTF8(text);
  if (declares_utf8 && platform::IsValidUtf8(text)) return std::string(text);
  return platform::HostToUtf8(bytes);
}

Currency CurrencyFromDouble(double value) {
  // Rounded by hand, since the host may have changed the floating-point rounding mode.
  const double scaled = value * static_cast<double>(Currency::kScale);
  const double floor = std::floor(scaled);
  const double fraction = scaled - floor;
  double rounded = fraction > 0.5 ? floor + 1 : floor;
  // The parity test decides exact halves: 0.03125 scales to 312.5 and stays at 312, while 0.09375
  // scales to 937.5 and goes up to 938. For a negative value floor lies below it, so -312.5 has
  // floor -313, which is odd, and gives -312.
  if (fraction == 0.5) rounded = std::fmod(floor, 2) == 0 ? floor : floor + 1;
  // What does not fit, as Currency::FromDouble says: 2^63 is exact as a double.
  if (!std::isfinite(rounded) || rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) {
    throw EConvertError("Invalid floating point operation");
  }
  // The range test has to come first, since casting a NaN or an out-of-range double to an integer
  // is undefined behaviour.
  return Currency::FromScaled(static_cast<std::int64_t>(rounded));
}

std::string FailureMessage(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    std::string message = ErrorMessage(e);
    if (message == kErroInterno) LogMessage(message + " " + e.what());
    return message;
  } catch (...) {
    return "Erro desconhecido";
  }
}

void LogMessage(std::string_view text) {
#ifdef _WIN32
  const std::u16string wide = platform::Utf8ToUtf16(std::string(text) + "\r\n");
  OutputDebugStringW(reinterpret_cast<const wchar_t*>(wide.c_str()));
#else
  std::fprintf(stderr, "Tarvo.DFe: %.*s\n", static_cast<int>(text.size()), text.data());
#endif
}

MessageBoxShower& ShowMessageBox() {
  static MessageBoxShower shower = &platform::ShowMessage;
  return shower;
}

}  // namespace tarvo::exports
