// What an e-mail is made of, and its MIME text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/object_list.h"
#include "foundation/values/date_time.h"

namespace tarvo {

enum TMailAttachmentDisposition : int { adAttachment, adInline };
enum TMessPriority : int { MP_unknown, MP_low, MP_normal, MP_high };
enum TMailCharset : int { ISO_8859_1, CP1252, UTF_8 };

struct TMailAttachment {
  std::string FileName;
  std::string Description;  // also the content identifier by which an HTML body refers to it
  std::string Stream;       // the bytes
  TMailAttachmentDisposition Disposition = adInline;

  void Clear() { *this = {.Disposition = Disposition}; }
  void Assign(const TMailAttachment& Source) { *this = Source; }
};

using TMailAttachments = TZarqObjectList<TMailAttachment>;

// An address line is a bare address, or a name in double quotes followed by the address in angle brackets.
struct TMessHeader {
  std::vector<std::string> ToList;
  std::vector<std::string> CCList;
  std::string Organization;
  std::vector<std::string> CustomHeaders;  // whole lines, "Name: value"
  DateTime Date;                           // local time; zero for the moment of building
};

struct TMimeMess {
  TMessHeader Header;
};

struct MailMessage {
  TMimeMess MIMEMess;
  std::string From;
  std::string FromName;
  std::string Subject;
  std::vector<std::string> ReplyTo;
  std::vector<std::string> BCC;
  TMessPriority Priority = MP_normal;
  bool ReadingConfirmation = false;
  bool DeliveryConfirmation = false;

  bool IsHTML = false;
  std::vector<std::string> Body;     // HTML; sent only with IsHTML
  std::vector<std::string> AltBody;  // plain text
  TMailAttachments Attachments;

  TMailCharset DefaultCharset = UTF_8;  // in which the texts are sent
  TMailCharset IDECharset = CP1252;     // in which a text is read when it is not valid UTF-8
};

// The address inside the angle brackets, or the whole line, trimmed.
std::string BareAddress(std::string_view line);

// The first field that holds CR, LF or NUL, and so could inject headers or commands; empty when none does.
std::string_view FindUnsafeField(const MailMessage& message);

// The two halves of the MIME text, in ASCII lines ended by CR LF. The second begins with the root part's own headers.
// Blind copies appear in neither.
std::string EncodeMailHeaders(const MailMessage& message);
std::string EncodeMailParts(const MailMessage& message);

}  // namespace tarvo
