#include "framework/mail/mail_message.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/core/ascii.h"
#include "foundation/core/code_table.h"
#include "foundation/core/files.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "platform/base64.h"
#include "platform/clock.h"
#include "platform/code_page.h"

namespace tarvo {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kMailer = "Synapse - ZarqMail";
// Bytes of text per encoded word: their Base64 and the longest charset name still fit in 75 characters.
constexpr std::size_t kEncodedWordBytes = 39;

inline constexpr CodeTable<TMailCharset, 3> kCharsetNames{
    {{ISO_8859_1, "ISO-8859-1"}, {CP1252, "windows-1252"}, {UTF_8, "UTF-8"}}};

// The content types that attachments get from their extension; the first is that of anything else.
inline constexpr CodeTable<std::string_view, 14> kContentTypes{{{"application/octet-stream", ""},
                                                                {"text/xml", ".xml"},
                                                                {"application/pdf", ".pdf"},
                                                                {"text/plain", ".txt"},
                                                                {"text/html", ".htm"},
                                                                {"text/html", ".html"},
                                                                {"image/png", ".png"},
                                                                {"image/jpeg", ".jpg"},
                                                                {"image/jpeg", ".jpeg"},
                                                                {"image/gif", ".gif"},
                                                                {"image/bmp", ".bmp"},
                                                                {"application/zip", ".zip"},
                                                                {"text/csv", ".csv"},
                                                                {"application/json", ".json"}}};

std::string_view ContentTypeFor(std::string_view file_name) {
  const std::size_t dot = file_name.rfind('.');
  return kContentTypes.FromCode(dot == std::string_view::npos ? std::string_view{} : file_name.substr(dot));
}

// The host's text as UTF-8: it is UTF-8 already unless it is not valid UTF-8, in which case it is in `source`.
std::string AsUtf8(std::string_view text, TMailCharset source) {
  if (IsValidUtf8(text)) return std::string(text);
  if (source == CP1252) return Cp1252ToUtf8(text);
  std::string out;
  for (const char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

// UTF-8 text in the character set it is declared in.
std::string InCharset(std::string_view utf8, TMailCharset target) {
  if (target == UTF_8) return std::string(utf8);
  if (target == CP1252) return Utf8ToCp1252(utf8);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = 1;
    const char32_t code_point = Utf8Decode(utf8, i, length);
    out += code_point <= 0xFF ? static_cast<char>(code_point) : '?';
    i += length;
  }
  return out;
}

// A header text as one or more encoded words of at most 75 characters, folded onto continuation lines, or as it
// stands when it is plain ASCII. Words are cut between characters, never inside one.
std::string HeaderText(std::string_view text, const MailMessage& message) {
  const std::string utf8 = AsUtf8(text, message.IDECharset);
  if (platform::IsAscii(utf8)) return utf8;
  const std::string charset = kCharsetNames.ToCode(message.DefaultCharset);
  std::string out;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = start;
    while (end < utf8.size()) {
      std::size_t length = 1;
      Utf8Decode(utf8, end, length);
      if (end + length - start > kEncodedWordBytes) break;
      end += length;
    }
    if (!out.empty()) out += "\r\n ";
    out += "=?" + charset + "?B?" +
           platform::Base64Encode(InCharset(utf8.substr(start, end - start), message.DefaultCharset)) + "?=";
    start = end;
  }
  return out;
}

// Between double quotes, with the quotes and backslashes inside escaped.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// An address line with its display name encoded when that is not ASCII.
std::string AddressText(std::string_view line, const MailMessage& message) {
  const std::size_t open = line.rfind('<');
  if (open == std::string_view::npos || open == 0) return std::string(Trim(line));
  std::string_view name = Trim(line.substr(0, open));
  const std::string_view address = line.substr(open);
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  const std::string encoded = HeaderText(name, message);
  if (encoded != name) return encoded + " " + std::string(address);
  return Quoted(name) + " " + std::string(address);
}

std::string AddressList(const std::vector<std::string>& lines, const MailMessage& message) {
  std::string out;
  for (const std::string& line : lines) {
    if (!out.empty()) out += ",\r\n ";
    out += AddressText(line, message);
  }
  return out;
}

void AddHeader(std::string& out, std::string_view name, std::string_view value) {
  out.append(name).append(": ").append(value).append(kCrLf);
}

std::string Rfc5322Date(DateTime local) {
  static constexpr std::array<std::string_view, 7> kDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::int64_t now = platform::UtcNowMilliseconds();
  if (local.IsZero()) local = DateTime::FromUnixMilliseconds(now + platform::LocalOffsetMinutes(now) * 60'000LL);
  const int offset = platform::LocalOffsetMinutes(local.ToUnixMilliseconds());
  const DateTime::Parts p = local.Decode();
  const int magnitude = offset < 0 ? -offset : offset;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d",
                kDays[static_cast<std::size_t>(local.DayOfWeek() - 1)].data(), p.day,
                kMonths[static_cast<std::size_t>(p.month - 1)].data(), p.year, p.hour, p.minute, p.second,
                offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return text;
}

std::string_view PriorityNumber(TMessPriority priority) {
  switch (priority) {
    case MP_low:
      return "5";
    case MP_normal:
      return "3";
    case MP_high:
      return "1";
    default:
      return {};
  }
}

std::string NewBoundary() {
  char text[48];
  std::snprintf(text, sizeof text, "=_Part_%08X%08X", platform::RandomNumber(), platform::RandomNumber());
  return text;
}

// Base64 in lines of 76 characters, each ended by CR LF.
std::string Base64Lines(std::string_view bytes) {
  const std::string encoded = platform::Base64Encode(bytes);
  std::string out;
  out.reserve(encoded.size() + encoded.size() / 38 + 2);
  for (std::size_t i = 0; i < encoded.size(); i += 76) out.append(encoded, i, 76).append(kCrLf);
  return out;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out.append(line).append(kCrLf);
  return out;
}

// A parameter value, in quotes when it is ASCII and in the RFC 2231 form otherwise.
std::string Parameter(std::string_view name, std::string_view value) {
  if (platform::IsAscii(value)) {
    return "; " + std::string(name) + "=" + Quoted(value);
  }
  std::string encoded = "; " + std::string(name) + "*=UTF-8''";
  for (const unsigned char c : value) {
    if (CharIsAlphaNum(static_cast<char>(c)) || c == '.' || c == '-' || c == '_') {
      encoded += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      encoded += hex;
    }
  }
  return encoded;
}

std::string TextPart(const std::vector<std::string>& lines, std::string_view subtype, std::string_view description,
                     const MailMessage& message) {
  std::string out;
  AddHeader(out, "Content-Type",
            "text/" + std::string(subtype) + "; charset=" + kCharsetNames.ToCode(message.DefaultCharset));
  AddHeader(out, "Content-Description", description);
  AddHeader(out, "Content-Disposition", "inline");
  AddHeader(out, "Content-Transfer-Encoding", "base64");
  out += kCrLf;
  out += Base64Lines(InCharset(AsUtf8(JoinLines(lines), message.IDECharset), message.DefaultCharset));
  return out;
}

std::string AttachmentPart(const TMailAttachment& attachment, const MailMessage& message, const std::string& body) {
  const std::string file_name = AsUtf8(ExtractFileName(attachment.FileName), message.IDECharset);
  const std::string description = AsUtf8(attachment.Description, message.IDECharset);
  const bool referred = body.find(":" + AsciiLowerCase(description)) != std::string::npos;
  std::string out;
  AddHeader(out, "Content-Type", std::string(ContentTypeFor(AsciiLowerCase(file_name))) + Parameter("name", file_name));
  AddHeader(out, "Content-Description", HeaderText(description, message));
  AddHeader(
      out, "Content-Disposition",
      std::string(attachment.Disposition == adInline ? "inline" : "attachment") + Parameter("filename", file_name));
  if (message.IsHTML && referred) AddHeader(out, "Content-ID", "<" + description + ">");
  AddHeader(out, "Content-Transfer-Encoding", "base64");
  out += kCrLf;
  out += Base64Lines(attachment.Stream);
  return out;
}

// A multipart part: its headers, then each sub-part after a boundary line, then the closing boundary.
std::string Multipart(std::string_view subtype, const std::vector<std::string>& parts) {
  const std::string boundary = NewBoundary();
  std::string out;
  AddHeader(out, "Content-Type", "multipart/" + std::string(subtype) + "; boundary=\"" + boundary + "\"");
  out += kCrLf;
  for (const std::string& part : parts) out.append("--").append(boundary).append(kCrLf).append(part);
  out.append("--").append(boundary).append("--").append(kCrLf);
  return out;
}

}  // namespace

std::string BareAddress(std::string_view line) {
  const std::size_t open = line.rfind('<');
  if (open != std::string_view::npos) {
    const std::size_t close = line.find('>', open);
    return std::string(Trim(line.substr(open + 1, close == std::string_view::npos ? close : close - open - 1)));
  }
  return std::string(Trim(line));
}

std::string_view FindUnsafeField(const MailMessage& message) {
  const auto unsafe = [](std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
  };
  const auto any = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (unsafe(line)) return true;
    }
    return false;
  };
  if (unsafe(message.From)) return "From";
  if (unsafe(message.FromName)) return "FromName";
  if (unsafe(message.Subject)) return "Subject";
  if (any(message.MIMEMess.Header.ToList)) return "To";
  if (any(message.MIMEMess.Header.CCList)) return "CC";
  if (any(message.ReplyTo)) return "ReplyTo";
  if (any(message.BCC)) return "BCC";
  if (unsafe(message.MIMEMess.Header.Organization)) return "Organization";
  if (any(message.MIMEMess.Header.CustomHeaders)) return "CustomHeaders";
  for (const TMailAttachment& attachment : message.Attachments) {
    if (unsafe(attachment.FileName) || unsafe(attachment.Description)) return "Attachments";
  }
  return {};
}

std::string EncodeMailHeaders(const MailMessage& message) {
  const TMessHeader& header = message.MIMEMess.Header;
  std::string out;
  AddHeader(out, "Date", Rfc5322Date(header.Date));
  const std::string sender =
      Trim(message.FromName).empty() ? message.From : "\"" + message.FromName + "\" <" + message.From + ">";
  AddHeader(out, "From", AddressText(sender, message));
  if (!header.ToList.empty()) AddHeader(out, "To", AddressList(header.ToList, message));
  if (!header.CCList.empty()) AddHeader(out, "CC", AddressList(header.CCList, message));
  // An address list is separated by commas; a semicolon would make the rest one unreadable address.
  if (!message.ReplyTo.empty()) AddHeader(out, "Reply-To", AddressList(message.ReplyTo, message));
  AddHeader(out, "Subject", HeaderText(message.Subject, message));
  if (!header.Organization.empty()) AddHeader(out, "Organization", HeaderText(header.Organization, message));
  if (const std::string_view priority = PriorityNumber(message.Priority); !priority.empty()) {
    AddHeader(out, "X-Priority", priority);
  }
  AddHeader(out, "X-Mailer", kMailer);
  for (const std::string& line : header.CustomHeaders) out.append(line).append(kCrLf);
  AddHeader(out, "MIME-Version", "1.0");
  return out;
}

std::string EncodeMailParts(const MailMessage& message) {
  const bool has_html = message.IsHTML && !message.Body.empty();
  const bool related = has_html && !message.AltBody.empty();
  const std::string body = AsciiLowerCase(AsUtf8(JoinLines(message.Body), message.IDECharset));

  std::vector<std::string> root;
  if (!message.AltBody.empty()) root.push_back(TextPart(message.AltBody, "plain", "Message text", message));
  std::vector<std::string> inner;
  std::vector<std::string>& parent = related ? inner : root;
  if (has_html) parent.push_back(TextPart(message.Body, "html", "HTML text", message));
  for (const TMailAttachment& attachment : message.Attachments) {
    parent.push_back(AttachmentPart(attachment, message, body));
  }
  if (related) root.push_back(Multipart("related", inner));
  return Multipart(related ? "alternative" : "mixed", root);
}

}  // namespace tarvo
