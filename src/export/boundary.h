// What every exported function shares: the types of its arguments, its result text and the one guard that keeps
// any failure from crossing into the host.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/values/currency.h"

namespace tarvo::exports {

// A zero-terminated UTF-16 text; null stands for the empty text.
using TarvoText = const char16_t*;
// A zero-terminated text in the host's code page; never null.
using TarvoAnsiText = const char*;
// A value times 10,000.
using TarvoCurrency = std::int64_t;
// One byte: 0 is false, anything else true.
using TarvoBool = unsigned char;

// The result of the last call, kept until the next one: one holder of each width for the whole library, since the
// host calls from one thread at a time.
TarvoText ReturnText(std::string_view utf8);
TarvoAnsiText ReturnAnsiText(std::string_view utf8);

// An argument text, from the host's code page to UTF-8; a null address is the empty text.
std::string HostText(const char* text);
// An XML argument. A host that passes a stored document passes its file's bytes: a text that declares UTF-8 (or
// starts with the UTF-8 byte-order mark) and is valid UTF-8 is taken as it stands. Any other, including a
// UTF-8-declared text that the host has converted to its code page, is read as HostText reads it.
std::string HostXmlText(const char* xml);
// A double where a Currency is kept: ten-thousandths, ties to the even neighbour. Throws EConvertError for a value
// that is no number or does not fit.
Currency CurrencyFromDouble(double value);

// The message of whatever was thrown, as ErrorMessage gives it. A fault of the library answers its fixed message to
// the host and leaves its own wording to LogMessage, for the host's developer.
std::string FailureMessage(std::exception_ptr failure);

// A message for the developer of the host: standard error, or the debugger's output on Windows.
void LogMessage(std::string_view text);

// Runs `work`, whose result is the export's text; a failure gives its message instead.
template <class Work>
TarvoText Guard(Work&& work) noexcept {
  try {
    return ReturnText(work());
  } catch (...) {
    return ReturnText(FailureMessage(std::current_exception()));
  }
}

// Fills a new item of `list` apart and appends it once `fill` has run through: a filling call converts and checks its
// arguments before the document holds anything of them, so that one that fails adds nothing.
template <class List, class Fill>
auto& AddFilled(List& list, Fill&& fill) {
  auto item = std::make_unique<typename List::value_type>();
  fill(*item);
  return list.Add(std::move(item));
}

// Shows a modal message box (a line on standard error outside Windows), for both families' exports that show one;
// tests put their own in its place.
using MessageBoxShower = void (*)(std::string_view text);
MessageBoxShower& ShowMessageBox();

}  // namespace tarvo::exports
