/*
 * Runs a Python server as a child process and talks to it through files in a temporary folder. The
 * constructor starts it, waits for its first line and then reads the ports of its listeners. Then
 * writes numbered steps under script/, and Requests reads back the numbered records that the
 * server leaves under requests/. JsonText writes the JSON of the steps and JsonCursor reads that
 * of the ports and records. Both numberings start at 0 and have no gaps, as Requests stops at the
 * first number it does not find.
 */
#include "support/authoriser.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace tarvo::test {
namespace {

// In the order of the Listener enumerators: the constructor fills ports_ in this order and Port
// indexes it by the enumerator's value.
constexpr const char* kListenerNames[] = {"mutual", "public", "wrong-host", "untrusted", "plain"};

std::string JsonText(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + '"';
}

// Writes one code point as one to four bytes, the first carrying the high bits and the others six
// bits each. U+00E7 gives 0xC0 | 3 and 0x80 | 0x27, which is C3 A7.
void AppendUtf8(std::string& text, unsigned code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | code >> 6);
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | code >> 12);
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | code >> 18);
    text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Just enough JSON for what journal.py and the listener table write: objects of texts, numbers and lists of texts.
class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text) : text_(text) {}

  // Positions the cursor after "name": at the top level of the object.
  bool Seek(std::string_view name) {
    // Each search starts from the beginning of the text, so members can be sought in any order.
    // The colon must follow the name directly, and blanks may come after it. A failed search
    // leaves the cursor where it was.
    const std::string key = JsonText(name) + ":";
    const size_t at = text_.find(key);
    if (at == text_.npos) return false;
    position_ = at + key.size();
    Blanks();
    return true;
  }

  // Expects the cursor on the opening quote and leaves it just after the closing one, which is
  // what TextList relies on to go from one item to the next.
  std::string Text() {
    if (Peek() != '"') throw std::runtime_error("JSON text expected");
    ++position_;
    std::string value;
    while (position_ < text_.size() && text_[position_] != '"') {
      char c = text_[position_++];
      if (c != '\\') {
        value += c;
        continue;
      }
      c = text_[position_++];
      switch (c) {
        case 'n':
          value += '\n';
          break;
        case 'r':
          value += '\r';
          break;
        case 't':
          value += '\t';
          break;
        case 'b':
          value += '\b';
          break;
        case 'f':
          value += '\f';
          break;
        case 'u': {
          unsigned code = Hex4();
          if (code >= 0xD800 && code < 0xDC00 && text_.substr(position_, 2) == "\\u") {
            position_ += 2;
            code = 0x10000 + ((code - 0xD800) << 10) + (Hex4() - 0xDC00);
          }
          AppendUtf8(value, code);
          break;
        }
        // Covers the escapes that stand for themselves: the quote, the backslash and the slash.
        default:
          value += c;
      }
    }
    ++position_;
    return value;
  }

  std::vector<std::string> TextList() {
    if (Peek() != '[') throw std::runtime_error("JSON list expected");
    ++position_;
    std::vector<std::string> values;
    // The comma operator skips blanks before each look at the next character, so an empty list and
    // blanks before the bracket both end the loop properly.
    while (Blanks(), Peek() != ']') {
      values.push_back(Text());
      Blanks();
      if (Peek() == ',') ++position_;
    }
    ++position_;
    return values;
  }

  // The view has no terminating null, so up to 20 characters are copied for strtol, which stops at
  // the first one that is not part of the number.
  long Number() { return std::strtol(std::string(text_.substr(position_, 20)).c_str(), nullptr, 10); }

 private:
  // Gives 0 at the end of the text, which matches none of the characters looked for, so Text and
  // TextList throw there instead of reading on.
  char Peek() const { return position_ < text_.size() ? text_[position_] : 0; }
  void Blanks() {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\n')) ++position_;
  }
  unsigned Hex4() {
    const unsigned code = std::stoul(std::string(text_.substr(position_, 4)), nullptr, 16);
    position_ += 4;
    return code;
  }

  std::string_view text_;
  size_t position_ = 0;
};

// Polls every 5 ms for up to 60 seconds. The condition is tested before the deadline, so one that
// already holds returns at once, and the steady clock keeps changes of the system time out of it.
template <typename Condition>
void WaitFor(Condition done, const char* what) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(what);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// -B keeps Python from writing bytecode files into the source tree. Schemas are passed on just
// when a folder of them is known.
std::vector<std::string> ServerCommand(const std::string& folder) {
  std::vector<std::string> command = {kPython, "-B",    SourcePath("tests/authoriser"), "--folder",
                                      folder,  "--pki", TestPki::Get().Folder()};
  if (const std::string schemas = NationalSchemas(); !schemas.empty()) {
    command.push_back("--schemas");
    command.push_back(schemas);
  }
  return command;
}

}  // namespace

std::string ReceivedRequest::Header(std::string_view name) const {
  std::string values;
  bool first = true;
  for (const std::string& line : headers) {
    const size_t colon = line.find(':');
    // A colon at another position means a name of another length, so the loop below can compare
    // the two names index by index. Case is ignored, as HTTP field names require.
    if (colon == line.npos || colon != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < colon; ++i) same = same && std::tolower(line[i]) == std::tolower(name[i]);
    if (!same) continue;
    size_t start = colon + 1;
    while (start < line.size() && line[start] == ' ') ++start;
    // The flag, and not an empty values, tells whether a line came before: two lines with empty
    // values give "|".
    if (!first) values += '|';
    values += line.substr(start);
    first = false;
  }
  return values;
}

// folder_ is declared before server_, so it exists when the command line is built and is destroyed
// after the server.
Authoriser::Authoriser() : server_(ServerCommand(folder_.Path())) {
  // Blocks until the server has printed a line; ports.json is read after that.
  server_.FirstLine();
  const std::string ports = ReadBytes(folder_.File("ports.json"));
  for (const char* name : kListenerNames) {
    JsonCursor cursor(ports);
    if (!cursor.Seek(name)) throw std::runtime_error(std::string("the authoriser has no listener ") + name);
    ports_.push_back(std::to_string(cursor.Number()));
  }
}

std::string Authoriser::Url(std::string_view path, Listener listener) const {
  const char* scheme = listener == Listener::kPlain ? "http" : "https";
  return std::string(scheme) + "://localhost:" + Port(listener) + std::string(path);
}

void Authoriser::Then(const Step& step) {
  std::string json = "{\"delay_ms\": " + std::to_string(step.delay_ms);
  if (step.drop) json += ", \"drop\": true";
  if (step.raw) json += ", \"raw\": true";
  // Members left at zero or false are not written, so a default step holds just the delay, an
  // empty header list and empty options.
  if (step.status) json += ", \"status\": " + std::to_string(step.status);
  json += ", \"headers\": [";
  for (size_t i = 0; i < step.headers.size(); ++i) json += (i ? ", " : "") + JsonText(step.headers[i]);
  json += "]";
  if (step.cStat) json += ", \"cStat\": " + std::to_string(step.cStat) + ", \"xMotivo\": " + JsonText(step.xMotivo);
  json += ", \"options\": {";
  bool first = true;
  for (const auto& [name, value] : step.options) {
    json += (first ? "" : ", ") + JsonText(name) + ": " + JsonText(value);
    first = false;
  }
  json += "}}";
  // Steps are numbered in the order of the calls, whatever their content, so the number gives
  // their place in the queue.
  const std::string base = "script/" + std::to_string(steps_++);
  folder_.Write(base + ".body", step.body);
  const std::string draft = folder_.Write(base + ".partial", json);
  // The body is already in place and the JSON complete under its draft name when the rename makes
  // the .json appear. Writing the .json directly could show a reader half a step.
  if (std::rename(draft.c_str(), folder_.File(base + ".json").c_str()) != 0) {
    throw std::runtime_error("cannot queue a step for the authoriser");
  }
}

std::vector<ReceivedRequest> Authoriser::Requests() const {
  std::vector<ReceivedRequest> requests;
  for (int i = 0;; ++i) {
    const std::string base = folder_.File("requests/" + std::to_string(i));
    // The .json file marks a record as present; its body is read from the .body file of the same
    // number.
    if (!Exists(base + ".json")) break;
    const std::string facts = ReadBytes(base + ".json");
    ReceivedRequest request;
    JsonCursor cursor(facts);
    // A member missing from the record becomes an empty text and not an error.
    const auto text = [&](const char* name) { return cursor.Seek(name) ? cursor.Text() : std::string(); };
    request.method = text("method");
    request.path = text("path");
    request.tls = text("tls");
    request.client = text("client");
    if (cursor.Seek("headers")) request.headers = cursor.TextList();
    request.body = ReadBytes(base + ".body");
    requests.push_back(std::move(request));
  }
  return requests;
}

ReceivedRequest Authoriser::LastRequest() const {
  std::vector<ReceivedRequest> requests = Requests();
  if (requests.empty()) throw std::runtime_error("the authoriser has received no request");
  return requests.back();
}

void Authoriser::AwaitRequests(int count) const {
  if (count <= 0) return;
  // Numbering starts at 0, so waiting for 3 requests means waiting for requests/2.json.
  const std::string last = folder_.File("requests/" + std::to_string(count - 1) + ".json");
  WaitFor([&] { return Exists(last); }, "the authoriser did not receive the requests awaited");
}

}  // namespace tarvo::test
