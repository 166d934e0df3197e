/*
 * Tests the mail component from the message it builds to its behaviour against real loopback
 * servers. The MailMessage tests build without a network and let Python's parser read the result,
 * so the component is not judged by its own reading. The MailSend tests connect to a server that
 * keeps messages, envelopes and logins, or to one that falls silent at a chosen step. A direct
 * send reports failure by throwing, and a threaded one through its handlers, which is why the
 * threaded tests wait on promises.
 */
#include "framework/mail/mail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/mail/loopback_smtp.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo {
namespace {

using test::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The message goes through a file because the parser is a separate process. The JSON returned does
// not depend on the folder, which ends with this function.
json Built(TZarqMail& mail) {
  TempDir folder;
  const std::string file = folder.File("message.eml");
  mail.SaveToFile(file);
  return ReadBack(file);
}

// Flattens the tree of parts into a list, parents before children. Every level of recursion adds
// two blanks, so a text/html inside a multipart/related inside the root ends up with four.
std::vector<std::string> Types(const json& part) {
  std::vector<std::string> types{part["type"].get<std::string>()};
  for (const json& child : part.value("parts", json::array())) {
    for (const std::string& type : Types(child)) types.push_back("  " + type);
  }
  return types;
}

// A PDF and an XML with bytes that a text conversion or a line-ending change would alter.
const std::string kPdf = std::string("%PDF-1.4\n\x00\xFF\xFE\r\n\x80 binary\r", 22);
// Has a bare line feed and multi-byte UTF-8, so converting either one would change its digest.
const std::string kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CTe><xNome>João &amp; Cia</xNome></CTe>";

// Python computes the digest from a file written byte for byte. A SHA-256 digest is 64 hexadecimal
// digits, so the cut drops the line ending that print adds.
std::string Sha256Of(const std::string& bytes) {
  TempDir folder;
  const std::string file = folder.Write("blob", bytes);
  return test::RunTool({test::kPython, "-c",
                        "import hashlib,sys;print(hashlib.sha256(open(sys.argv[1],'rb').read()).hexdigest())", file})
      .out.substr(0, 64);
}

// Attaches the XML from a file and the PDF from memory, to cover both ways in. Their order decides
// the positions checked after the send, and the two blind copies in one string have to be split.
void FillDocumentMail(TZarqMail& mail, const TempDir& folder) {
  mail.From = "emissor@example.com";
  mail.FromName = "Transportes Ação";
  mail.Subject = "Conhecimento nº 123 – emissão autorizada, com acentuação: é á ç ã õ";
  mail.AddAddress("destino@example.com", "Destinatário");
  mail.AddCC("copia@example.com");
  mail.AddBCC("oculto@example.com;oculto2@example.com");
  mail.IsHTML = true;
  mail.Body = {"<html><body><p>Segue o conhecimento.</p>", "<img src=\"cid:logo\"></body></html>"};
  mail.AltBody = {"Segue o conhecimento.", "Atenciosamente, João"};
  mail.AddAttachment(folder.Write("35200112345678000190570010000001231000001230-cte.xml", kXml), {}, adAttachment);
  mail.AddAttachment(&kPdf, "dacte.pdf", adAttachment);
}

// Without a display name the text is taken as a list and split at a semicolon, comma or bar. With
// one it is kept as a single entry, since the name could not belong to several addresses: c and d
// stay together under Dois. Blanks around an address are trimmed.
TEST(MailMessage, AddressesAreSplitOnlyWithoutAName) {
  TZarqMail mail;
  mail.AddAddress("a@example.com;b@example.com");
  mail.AddAddress("c@example.com;d@example.com", "Dois");
  mail.AddCC("  e@example.com  ");
  mail.AddReplyTo("f@example.com|g@example.com");
  mail.AddBCC("h@example.com,i@example.com");
  EXPECT_THAT(mail.MIMEMess.Header.ToList,
              ElementsAre("a@example.com", "b@example.com", "\"Dois\" <c@example.com;d@example.com>"));
  EXPECT_THAT(mail.MIMEMess.Header.CCList, ElementsAre("e@example.com"));
  EXPECT_THAT(mail.ReplyTo, ElementsAre("f@example.com", "g@example.com"));
  EXPECT_THAT(mail.BCC, ElementsAre("h@example.com", "i@example.com"));
  EXPECT_EQ(BareAddress("\"Dois\" <c@example.com>"), "c@example.com");

  // The number of attempts is held between 1 and 255, so 0 still tries once and 300 is cut down.
  mail.SetAttempts(0);
  EXPECT_EQ(mail.Attempts(), 1);
  mail.SetAttempts(300);
  EXPECT_EQ(mail.Attempts(), 255);
}

// The raw strings pass quotes and backslashes to the splitter exactly as written. In the row with
// the escaped quotes, the name goes on past them, so the comma before filha is still inside it and
// the bar is the first real delimiter. The expected lines keep their quotes, because the name is
// needed again for the header.
TEST(MailMessage, DelimitersInsideQuotedNamesDoNotSplit) {
  struct Case {
    const char* reason;
    const char* given;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"commas inside two quoted names",
       R"("Silva, João" <joao@y.com>, "Souza, Ana" <ana@y.com>)",
       {R"("Silva, João" <joao@y.com>)", R"("Souza, Ana" <ana@y.com>)"}},
      {"one quoted name with a comma is one address",
       R"("Silva, João" <joao@y.com>)",
       {R"("Silva, João" <joao@y.com>)"}},
      {"a semicolon inside quotes is no delimiter, the comma outside is",
       R"("Silva; João" <a@y.com>, b@y.com)",
       {R"("Silva; João" <a@y.com>)", "b@y.com"}},
      {"an escaped quote does not end the name",
       R"("Ana \"Nena\", filha" <a@y.com>|b@y.com)",
       {R"("Ana \"Nena\", filha" <a@y.com>)", "b@y.com"}},
      {"a list ended by its delimiter adds no empty address", "a@y.com; b@y.com;", {"a@y.com", "b@y.com"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TZarqMail mail;
    mail.AddAddress(c.given);
    EXPECT_EQ(mail.MIMEMess.Header.ToList, c.lines);
  }
}

// The expected lists come from Types, where the indentation shows the nesting. With both bodies
// the image sits beside the HTML, inside the related part, so a reader that picks the plain text
// is not shown it as an alternative. With one body or none, the root is mixed and has no inner
// level.
TEST(MailMessage, PartStructureFollowsTheBodies) {
  struct Case {
    const char* reason;
    bool html;
    bool body;
    bool alt;
    std::vector<std::string> types;
  };
  const Case cases[] = {
      {"both bodies: the plain part beside a related part with the HTML and the attachment",
       true,
       true,
       true,
       {"multipart/alternative", "  text/plain", "  multipart/related", "    text/html", "    image/png"}},
      {"HTML alone: mixed", true, true, false, {"multipart/mixed", "  text/html", "  image/png"}},
      {"a body without IsHTML is not sent", false, true, false, {"multipart/mixed", "  image/png"}},
      {"plain text alone", false, false, true, {"multipart/mixed", "  text/plain", "  image/png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TZarqMail mail;
    mail.From = "a@example.com";
    mail.IsHTML = c.html;
    if (c.body) mail.Body = {"<p><img src=\"cid:Logo\"></p>"};
    if (c.alt) mail.AltBody = {"texto"};
    // The hexadecimal escape ends after 89, because P is not a hexadecimal digit.
    const std::string png = "\x89PNG";
    mail.AddAttachment(&png, "logo.png");
    const json message = Built(mail);
    EXPECT_THAT(Types(message["body"]), ::testing::ElementsAreArray(c.types));
  }
}

// The body refers to the image in upper case while the attachment is named in lower case, so the
// match must ignore case. The second attachment is never referred to and must not get an
// identifier, whichever kind of body is used.
TEST(MailMessage, ContentIdOnlyForAnHtmlBodyThatRefersToTheAttachment) {
  for (const bool html : {true, false}) {
    TZarqMail mail;
    mail.IsHTML = html;
    mail.Body = {"<img src=\"CID:LOGO\">"};
    const std::string png = "png";
    mail.AddAttachment(&png, "logo");
    mail.AddAttachment(&png, "other");
    const std::string text = Built(mail).dump();
    // One comparison covers both rounds: the identifier has to be there when the body is HTML and
    // absent when it is not.
    EXPECT_EQ(text.find("\"cid\":\"<logo>\"") != std::string::npos, html) << text;
    EXPECT_THAT(text, Not(HasSubstr("<other>")));
  }
}

// Both confirmations ask for an answer to the sender, so each header line carries the sender's
// name and address.
TEST(MailMessage, HeadersConfirmationsAndBlindCopies) {
  TZarqMail mail;
  mail.From = "a@example.com";
  mail.FromName = "Ana";
  mail.ReadingConfirmation = true;
  mail.DeliveryConfirmation = true;
  mail.AddBCC("oculto@example.com");
  mail.AddReplyTo("r1@example.com;r2@example.com");
  mail.BuildMimeMess();
  mail.BuildMimeMess();  // building twice must not repeat the lines
  EXPECT_THAT(mail.MIMEMess.Header.CustomHeaders, ElementsAre("Return-Receipt-To: \"Ana\" <a@example.com>",
                                                              "Disposition-Notification-To: \"Ana\" <a@example.com>"));
  std::ostringstream out;
  EXPECT_TRUE(mail.SaveToStream(out));
  EXPECT_THAT(out.str(), HasSubstr("X-Mailer: Synapse - ZarqMail\r\n"));
  EXPECT_THAT(out.str(), Not(HasSubstr("oculto")));
  TempDir folder;
  // The streamed text is handed to the parser as well, to check the headers as a receiving program
  // would see them.
  test::WriteBytes(folder.File("m.eml"), out.str());
  const json headers = ReadBack(folder.File("m.eml"))["headers"];
  // Two reply addresses share a single header line; a second Reply-To line would not be valid.
  EXPECT_EQ(headers["reply-to"][0], "r1@example.com, r2@example.com");
  EXPECT_FALSE(headers.contains("bcc"));

  // Saving does not build the message by itself. On a fresh object it succeeds and writes nothing,
  // so a caller that wants content has to build first.
  TZarqMail fresh;
  std::ostringstream nothing;
  EXPECT_TRUE(fresh.SaveToStream(nothing)) << "before any build";
  EXPECT_EQ(nothing.str(), "");
}

// A line break inside a field would let its text start a new header or a new SMTP command. The
// rows use a carriage return with a line feed, a line feed alone and a carriage return alone,
// because any of them may be taken as the end of a line.
TEST(MailMessage, LineBreaksInHeaderFieldsAreRefused) {
  struct Case {
    const char* reason;
    void (*fill)(TZarqMail&);
  };
  const Case cases[] = {
      {"subject", [](TZarqMail& m) { m.Subject = "Oi\r\nBcc: vitima@example.com"; }},
      {"recipient", [](TZarqMail& m) { m.AddAddress("a@example.com>\r\nRCPT TO:<vitima@example.com"); }},
      {"display name", [](TZarqMail& m) { m.AddAddress("a@example.com", "Ana\nX-Evil: 1"); }},
      {"sender", [](TZarqMail& m) { m.From = "a@example.com\r\nDATA"; }},
      {"blind copy", [](TZarqMail& m) { m.AddBCC("b@example.com\rRSET"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TZarqMail mail;
    mail.From = "a@example.com";
    // Filling in the fields is outside the expectation: the setters must accept the text, and the
    // refusal has to come from building the message.
    c.fill(mail);
    EXPECT_THROW(mail.BuildMimeMess(), Exception);
  }
}

// Covers failures that need no server, then what Assign copies.
TEST(MailMessage, ErrorPathAndAssign) {
  TZarqMail mail;
  try {
    mail.AddAttachment(std::string_view("/nonexistent/file.pdf"));
    FAIL();
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "Add Attachment: File not Exists.");
  }
  // The cast selects the overload that takes the content by pointer.
  EXPECT_THROW(mail.AddAttachment(static_cast<const std::string*>(nullptr)), Exception);
  // Neither of the failed calls may leave a half-added attachment behind.
  EXPECT_EQ(mail.Attachments.Count(), 0);

  std::vector<TMailStatus> seen;
  mail.OnMailProcess = [&](TZarqMail&, TMailStatus status) { seen.push_back(status); };
  mail.OnMailException = [](TZarqMail&, const Exception&, bool& throw_it) { throw_it = false; };
  // Without a host the send fails before any connection is tried.
  mail.Host.clear();
  mail.Subject = "fica";
  EXPECT_THROW(mail.Send(false), EAbort) << "a handler that clears ThrowIt still stops the send";
  EXPECT_EQ(mail.GetLastSmtpError, "SMTP Error: Server not informed");
  EXPECT_EQ(seen.back(), pmsError);
  EXPECT_EQ(mail.Subject, "fica") << "a failed send leaves the message filled";

  // A component of another kind has no mail fields to copy, so Assign must raise an error.
  struct Other : TZarqComponent {};
  Other other;
  EXPECT_THROW(mail.Assign(other), Exception);
  TZarqMail copy;
  // The two time-outs differ so that the check at the end can tell which one survived.
  copy.TimeOut = 5;
  mail.TimeOut = 9000;
  mail.AddAddress("x@example.com");
  copy.Assign(mail);
  EXPECT_EQ(copy.Subject, "fica");
  EXPECT_THAT(copy.MIMEMess.Header.ToList, ElementsAre("x@example.com"));
  EXPECT_EQ(copy.TimeOut, 5) << "the time-out belongs to the connection";
}

// The same message is sent in the clear, with STARTTLS and with TLS from the first byte, and has
// to arrive alike each time. The list of states fixes their order as well, so a new or moved step
// has to be added here.
TEST(MailSend, DocumentMailReadsBackUnchangedOverEachConnection) {
  struct Case {
    const char* mode;
    bool ssl;
    bool tls;
  };
  for (const Case& c : {Case{"none", false, false}, Case{"starttls", false, true}, Case{"implicit", true, false}}) {
    SCOPED_TRACE(c.mode);
    SmtpServer server(TlsOptions(c.mode));
    TempDir folder;
    TZarqMail mail;
    Connect(mail, server);
    mail.SetSSL = c.ssl;
    mail.SetTLS = c.tls;
    FillDocumentMail(mail, folder);
    std::vector<TMailStatus> seen;
    mail.OnMailProcess = [&](TZarqMail&, TMailStatus status) { seen.push_back(status); };
    mail.Send(false);

    EXPECT_THAT(seen, ElementsAre(pmsStartProcess, pmsConfigHeaders, pmsAddingMimeParts, pmsLoginSMTP, pmsStartSends,
                                  pmsSendTo, pmsSendCC, pmsSendBCC, pmsSendData, pmsLogoutSMTP, pmsDone));
    // A successful send empties the message. The checks that follow therefore compare with
    // literals and constants, not with the mail object.
    EXPECT_EQ(mail.Subject, "") << "a sent message is cleared";
    // This is the server's own view of the connection, so a send that silently went on without
    // encryption would be caught.
    EXPECT_THAT(server.Logins(), HasSubstr(std::string("encrypted=") + (c.ssl || c.tls ? "True" : "False")));
    const json envelope = server.Envelope(1);
    EXPECT_EQ(envelope["from"], "emissor@example.com");
    // The recipients are given in the order To, CC, BCC, and the blind copies appear here and
    // nowhere in the message.
    EXPECT_EQ(envelope["to"],
              json::array({"destino@example.com", "copia@example.com", "oculto@example.com", "oculto2@example.com"}));

    const json message = server.Message(1);
    const json& headers = message["headers"];
    EXPECT_EQ(headers["subject"][0], "Conhecimento nº 123 – emissão autorizada, com acentuação: é á ç ã õ");
    EXPECT_EQ(headers["from"][0], "Transportes Ação <emissor@example.com>");
    EXPECT_EQ(headers["to"][0], "Destinatário <destino@example.com>");
    EXPECT_FALSE(headers.contains("bcc"));
    EXPECT_THAT(message.dump(), Not(HasSubstr("oculto")));

    const json& parts = message["body"]["parts"];
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]["text"], "Segue o conhecimento.\r\nAtenciosamente, João\r\n");
    const json& related = parts[1]["parts"];
    ASSERT_EQ(related.size(), 3u);
    EXPECT_THAT(related[0]["text"].get<std::string>(), HasSubstr("<img src=\"cid:logo\">"));
    EXPECT_EQ(related[1]["filename"], "35200112345678000190570010000001231000001230-cte.xml");
    EXPECT_EQ(related[1]["disposition"], "attachment");
    // Comparing digests shows that the attachment was neither re-encoded nor given other line
    // endings on the way.
    EXPECT_EQ(related[1]["sha256"], Sha256Of(kXml));
    EXPECT_EQ(related[2]["type"], "application/pdf");
    EXPECT_EQ(related[2]["sha256"], Sha256Of(kPdf));
  }
}

// The header keeps the quoted names, while the envelope gets bare addresses. Splitting at the
// commas inside the quotes would yield four pieces, two of them no address at all.
TEST(MailSend, QuotedNamesWithCommasReachTheirOwnAddresses) {
  SmtpServer server;
  TZarqMail mail;
  Connect(mail, server);
  mail.Username.clear();
  mail.From = "a@example.com";
  mail.AddAddress(R"("Silva, João" <joao@y.com>, "Souza, Ana" <ana@y.com>)");
  mail.Send(false);
  EXPECT_EQ(server.Envelope(1)["to"], json::array({"joao@y.com", "ana@y.com"}));
  EXPECT_EQ(server.Message(1)["headers"]["to"][0], R"("Silva, João" <joao@y.com>, "Souza, Ana" <ana@y.com>)");
}

// A password must not go out when the requested encryption cannot be set up. The three rows fail
// at different points: no offer of STARTTLS, a certificate that is not trusted, and one that names
// another host. The error text is the same for all, so the real evidence is the server's empty
// list of logins.
TEST(MailSend, TlsThatCannotBeHadStopsBeforeThePassword) {
  struct Case {
    const char* reason;
    std::vector<std::string> options;
    bool ssl;
    bool tls;
  };
  // The same credentials that TlsOptions gives, but with no TLS option.
  const std::vector<std::string> plain = {"--user=usuario", "--password=segredo"};
  const Case cases[] = {
      {"STARTTLS asked, not offered", plain, false, true},
      {"STARTTLS to an untrusted certificate", TlsOptions("starttls", "untrusted"), false, true},
      {"implicit TLS to a certificate for another host", TlsOptions("implicit", "wrong-host"), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    SmtpServer server(c.options);
    TZarqMail mail;
    Connect(mail, server);
    mail.SetSSL = c.ssl;
    mail.SetTLS = c.tls;
    // A single try is enough, since trying again would not change the outcome.
    mail.SetAttempts(1);
    mail.From = "a@example.com";
    mail.AddAddress("b@example.com");
    try {
      mail.Send(false);
      ADD_FAILURE() << "sent";
    } catch (const Exception& error) {
      EXPECT_THAT(error.what(), HasSubstr("SMTP Error: Unable to Login.\r\n"));
    }
    EXPECT_EQ(server.Logins(), "") << "no login was attempted";
    EXPECT_THAT(server.Files(), Not(::testing::Contains("1.eml")));
  }
}

// The server turns down the first two logins. Three attempts get through on the third, while two
// are used up and the send fails, so the setting counts tries in total and not extra ones.
TEST(MailSend, LoginIsRetriedUpToTheAttempts) {
  for (const int attempts : {3, 2}) {
    SCOPED_TRACE(attempts);
    std::vector<std::string> options = TlsOptions("starttls");
    options.push_back("--fail-logins=2");
    SmtpServer server(options);
    TZarqMail mail;
    Connect(mail, server);
    mail.SetTLS = true;
    mail.SetAttempts(attempts);
    mail.From = "a@example.com";
    mail.AddAddress("b@example.com");
    if (attempts == 3) {
      mail.Send(false);
      EXPECT_EQ(server.Envelope(1)["to"], json::array({"b@example.com"}));
    } else {
      try {
        mail.Send(false);
        ADD_FAILURE() << "sent";
      } catch (const Exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("SMTP Error: Unable to Login.\r\n"));
        EXPECT_THAT(error.what(), HasSubstr("535"));  // the server's own reply is among the reasons
      }
    }
  }
}

// The message has to tell which step failed, so that the user knows which list to correct. Rows
// with a refused copy use an accepted To address, otherwise the send would stop earlier and name
// the wrong list.
TEST(MailSend, RefusedStepsNameTheirList) {
  struct Case {
    const char* reason;
    std::string to, cc, bcc;
    bool delivery;
    std::string message;
  };
  const Case cases[] = {
      {"a To address", "recusado@example.com", "", "", false, "SMTP Error: Unable to send MailTo."},
      {"a copy", "b@example.com", "recusado@example.com", "", false, "SMTP Error: Unable to send CC list."},
      {"a blind copy", "b@example.com", "c@example.com", "recusado@example.com", false,
       "SMTP Error: Unable to send BCC list."},
      {"delivery notification not offered", "b@example.com", "", "", true,
       "SMTP Error: The SMTP Server does not support Delivery Status Notification"},
  };
  // One server takes all the rows, so the check after the loop covers every failed send at once.
  SmtpServer server({"--refuse=recusado"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TZarqMail mail;
    Connect(mail, server);
    mail.Username.clear();
    mail.From = "a@example.com";
    mail.AddAddress(c.to);
    if (!c.cc.empty()) mail.AddCC(c.cc);
    if (!c.bcc.empty()) mail.AddBCC(c.bcc);
    mail.DeliveryConfirmation = c.delivery;
    try {
      mail.Send(false);
      ADD_FAILURE() << "sent";
    } catch (const Exception& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith(c.message));
      // The text of the exception and the stored last error must agree, since a caller may look at
      // either.
      EXPECT_EQ(mail.GetLastSmtpError, error.what());
      // The notification row stops because the server does not offer the feature, so there is no
      // refused recipient to quote.
      if (!c.delivery) {
        // The server's own words for the refusal, not its answer to the QUIT that follows.
        EXPECT_THAT(error.what(), HasSubstr("\r\n550 5.1.1 no such user\r\n"));
        EXPECT_THAT(error.what(), Not(HasSubstr("221")));
      }
    }
  }
  // This holds even for rows in which some recipients had been accepted before the refusal.
  EXPECT_EQ(server.Files(), std::vector<std::string>{}) << "nothing was delivered";
}

// A message larger than the socket buffers on both sides, so that a server that stops reading blocks the writes.
const std::string& LargeAttachment() {
  // This is 6291456 bytes. Being static, it is built once and stays valid while a threaded send
  // still uses its address.
  static const std::string bytes(6 << 20, 'Z');
  return bytes;
}

// The member tool comes before port, because the port is read from the first line that the tool
// prints. The argument names the step at which the server stops answering.
struct StallingServer {
  explicit StallingServer(const std::string& stop)
      : tool({test::kPython, "-B", test::SourcePath("tests/framework/mail/stalling_server.py"), stop}),
        port(tool.FirstLine()) {}
  test::BackgroundTool tool;
  std::string port;
};

// The time-out is in milliseconds and kept short, as the tests really wait for it.
void FillStalledMail(TZarqMail& mail, const StallingServer& server) {
  mail.Host = "127.0.0.1";
  mail.Port = server.port;
  mail.TimeOut = 1500;
  mail.From = "a@example.com";
  mail.AddAddress("b@example.com");
  mail.AddAttachment(&LargeAttachment(), "grande.bin", adAttachment);
}

// The server stops at four different steps, and the error has to name the one that was under way.
// The data and end rows share a message but differ in kind: in the first the writes are blocked,
// in the second everything has been written and the answer never comes.
TEST(MailSend, AServerThatFallsSilentIsGivenUpAfterTheTimeOut) {
  struct Case {
    const char* stop;
    const char* message;
  };
  const Case cases[] = {
      {"greeting", "SMTP Error: Unable to Login."},
      {"mail", "SMTP Error: Unable to send MailFrom."},
      {"data", "SMTP Error: Unable to send Mail data."},  // 354, then the server reads no more
      {"end", "SMTP Error: Unable to send Mail data."},   // the whole message read, never answered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    StallingServer server(c.stop);
    TZarqMail mail;
    FillStalledMail(mail, server);
    // Two attempts, which the time limits below take into account.
    mail.SetAttempts(2);
    const auto start = std::chrono::steady_clock::now();
    try {
      mail.Send(false);
      ADD_FAILURE() << "sent";
    } catch (const Exception& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith(c.message));
      EXPECT_THAT(error.what(), HasSubstr("28 - ")) << "a time-out, in libcurl's code";
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Each attempt waits out the time-out once (libcurl looks at a silent transfer about once a second), and its
    // close may wait once more for the answer to QUIT.
    EXPECT_GE(elapsed, std::chrono::milliseconds(2 * 1500));
    // With these numbers, the send has to take at least 3000 ms and less than 11000 ms. Below the
    // first an attempt was skipped or cut short; above the second a wait was repeated or had no
    // end.
    EXPECT_LT(elapsed, std::chrono::milliseconds(2 * (2 * 1500 + 2500)));
  }
}

// If a failed send kept the lock, every later threaded send in the process would hang. The first
// one blocks on a server that has stopped reading, and the second can finish only after the first
// gives up.
TEST(MailSend, ThreadedSendThatGivesUpLetsTheNextOneGo) {
  StallingServer stalled("data");
  SmtpServer server;
  TZarqMail first;
  FillStalledMail(first, stalled);
  // With a single attempt the second send waits for one time-out and not for several.
  first.SetAttempts(1);
  std::promise<std::string> gave_up;
  first.OnMailException = [&](TZarqMail&, const Exception& error, bool&) { gave_up.set_value(error.what()); };
  first.Send(true);

  TZarqMail second;
  Connect(second, server);
  second.Username.clear();
  second.From = "a@example.com";
  second.AddAddress("c@example.com");
  std::promise<void> sent;
  second.OnAfterMailProcess = [&](TZarqMail&) { sent.set_value(); };
  second.Send(true);  // waits for the process-wide lock that the first holds

  auto gave_up_done = gave_up.get_future();
  // The limit is far above the time-out of 1500 ms. It turns a hang into a failed test.
  ASSERT_EQ(gave_up_done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_THAT(gave_up_done.get(), ::testing::StartsWith("SMTP Error: Unable to send Mail data."));
  auto sent_done = sent.get_future();
  ASSERT_EQ(sent_done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(server.Envelope(1)["to"], json::array({"c@example.com"}));
}

// A threaded send works on a copy of the component, handlers included. The caller may therefore
// change the message, or start another send, as soon as Send returns.
TEST(MailSend, ThreadedSendNeedsNoMessageLoopAndKeepsTheConnectionSettings) {
  SmtpServer server(TlsOptions("starttls"));
  TZarqMail mail;
  Connect(mail, server);
  mail.SetTLS = true;
  mail.SSLType = LT_TLSv1_2;
  mail.From = "a@example.com";
  mail.AddAddress("b@example.com");
  mail.Subject = "primeira";
  std::promise<std::string> first;
  // The handler receives the object that was sent. Its subject must still be the first one,
  // although the caller's has been changed in the meantime.
  mail.OnAfterMailProcess = [&](TZarqMail& sent) { first.set_value(sent.Subject); };
  mail.Send(true);
  mail.Subject = "segunda";
  mail.DeliveryConfirmation = true;  // the server does not offer it, so the copy must fail
  std::promise<std::string> second;
  // The first send may still be running at this point and has to keep the handler it was started
  // with. Clearing it here affects just the next send.
  mail.OnAfterMailProcess = nullptr;
  mail.OnMailException = [&](TZarqMail&, const Exception& error, bool& throw_it) {
    EXPECT_FALSE(throw_it) << "on the thread an error is never raised";
    second.set_value(error.what());
  };
  mail.Send(true);
  EXPECT_EQ(mail.Subject, "segunda") << "the caller's message is not touched by the send";

  auto first_done = first.get_future();
  auto second_done = second.get_future();
  // Waiting on the futures replaces a message loop: the handlers have to be called on the sending
  // thread itself.
  ASSERT_EQ(first_done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(first_done.get(), "primeira");
  ASSERT_EQ(second_done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(second_done.get(), "SMTP Error: The SMTP Server does not support Delivery Status Notification");
  EXPECT_THAT(server.Files(), ::testing::Contains("1.eml"));
  // No second file shows that the failed send delivered nothing.
  EXPECT_THAT(server.Files(), Not(::testing::Contains("2.eml")));
}

}  // namespace
}  // namespace tarvo
