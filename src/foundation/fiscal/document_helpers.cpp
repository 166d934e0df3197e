/*
 * Searches a document's XML as plain text, without parsing it, and computes a hash and the current
 * time for a state. The functions do not call one another. The clock helper has a side effect: it
 * overwrites the process-wide TimeZoneConf with the settings it was given.
 */
#include "foundation/fiscal/document_helpers.h"

#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/text/utf8.h"
#include "foundation/values/date_text.h"
#include "platform/base64.h"
#include "platform/digest.h"

namespace tarvo {

bool XmlEstaAssinado(std::string_view AXML) {
  static constexpr std::string_view kTag = "<signature";
  for (std::size_t at = AXML.find('<'); at != std::string_view::npos; at = AXML.find('<', at + 1)) {
    const std::string_view candidate = AXML.substr(at, kTag.size());
    if (candidate.size() == kTag.size() && SameText(candidate, kTag)) return true;
  }
  return false;
}

std::string EncontrarURI(std::string_view AXML, std::string_view docElement, std::string_view IdAttr) {
  std::size_t start = 0;
  if (!docElement.empty()) {
    start = AXML.find("<" + std::string(docElement));
    if (start == std::string_view::npos) return {};
  }
  const std::size_t attribute = AXML.find(std::string(IdAttr) + "=", start);
  if (attribute == std::string_view::npos) return {};
  // Starts on the equals sign for a two-letter name such as Id; with a longer name it starts
  // inside the name, still before the quote.
  const std::size_t open = AXML.find('"', attribute + 2);
  if (open == std::string_view::npos) throw EZarqDFeException("Não encontrei inicio do URI: aspas inicial");
  const std::size_t close = AXML.find('"', open + 1);
  if (close == std::string_view::npos) throw EZarqDFeException("Não encontrei inicio do URI: aspas final");
  return std::string(AXML.substr(open + 1, close - open - 1));
}

std::string CalcularHashCSRT(std::string_view ACSRT, std::string_view AChave) {
  // The hash is over bytes, so the encoding matters: an accented letter is two bytes in UTF-8 but
  // one in code page 1252.
  const std::string bytes = Utf8ToCp1252(std::string(ACSRT) + std::string(AChave));
  const auto digest = platform::Digest(platform::DigestAlgorithm::kSha1, bytes);
  if (!digest) throw Exception("SHA-1 indisponível");
  return platform::Base64Encode(*digest);
}

DateTime DataHoraTimeZoneModoDeteccao(const TTimeZoneConf& conf, std::string_view UF) {
  const DateTime now = DateTime::Now();
  if (conf.ModoDeteccao() == tzSistema) return now;
  TimeZoneConf().Assign(conf);
  const int bias = TimeZoneToBias(GetUTC(UF, now, conf));
  // With the machine at -03:00 and the state at -04:00, 12:00 is 15:00 in universal time, and
  // taking off the bias of 240 minutes gives 11:00.
  return DateTimeUniversal(GetUTCSistema(), now).AddMinutes(-bias);
}

}  // namespace tarvo
