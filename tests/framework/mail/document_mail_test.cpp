/*
 * Sends a document by mail through the component and reads back what a loopback server received.
 * The first half shows the error when no mail component is linked; the second links one and
 * follows the recipients, both bodies and both attachments through to the delivered message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/component/dfe_component.h"
#include "framework/mail/loopback_smtp.h"

namespace tarvo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(DocumentMail, ComponentMailsItsDocumentThroughTheLinkedMailComponent) {
  TZarqDFe component;
  try {
    component.EnviarEmail("a@example.com", "Assunto");
    FAIL();
  } catch (const EZarqDFeException& error) {
    EXPECT_STREQ(error.what(), "Componente ZarqMail não associado");
  }

  SmtpServer server;
  TZarqMail mail;
  Connect(mail, server);
  // Connect fills in a user, but this server is started without one, so the name is cleared to
  // send without a login.
  mail.Username.clear();
  mail.From = "emissor@example.com";
  mail.IsHTML = true;
  mail.AddAddress("antigo@example.com");  // what was there before is cleared
  component.MAIL = &mail;
  test::TempDir folder;
  // The PDF is attached from disk and keeps its file name, while the XML is passed as text along
  // with the name it should carry.
  const std::string pdf = folder.Write("DACTE.pdf", "%PDF-1.4 fake");
  const std::string xml = "<cteProc>ção</cteProc>";
  component.EnviarEmail("cliente@example.com", "CT-e autorizado", {"<p>Segue o <b>CT-e</b>", "em anexo.</p>"},
                        {"copia@example.com"}, {pdf}, xml, "chave-cte.xml", {"resposta@example.com"},
                        {"oculto@example.com"});

  const json envelope = server.Envelope(1);
  // The envelope lists the blind copy because that is how it gets delivered. The message itself
  // must not mention it, as the last check confirms.
  EXPECT_EQ(envelope["to"], json::array({"cliente@example.com", "copia@example.com", "oculto@example.com"}));
  const json message = server.Message(1);
  EXPECT_EQ(message["headers"]["subject"][0], "CT-e autorizado");
  EXPECT_EQ(message["headers"]["cc"][0], "copia@example.com");
  EXPECT_EQ(message["headers"]["reply-to"][0], "resposta@example.com");
  const json& parts = message["body"]["parts"];
  ASSERT_EQ(parts.size(), 2u) << message.dump();
  EXPECT_EQ(parts[0]["text"], "Segue o CT-e\r\nem anexo.\r\n") << "the plain body is the text without its tags";
  const json& related = parts[1]["parts"];
  // The HTML body comes first, then the XML, then the PDF; the indexes below rely on that order.
  ASSERT_EQ(related.size(), 3u);
  EXPECT_EQ(related[1]["filename"], "chave-cte.xml");
  EXPECT_EQ(related[1]["disposition"], "attachment");
  EXPECT_EQ(related[2]["filename"], "DACTE.pdf");
  EXPECT_THAT(message.dump(), Not(HasSubstr("antigo@example.com")));
  EXPECT_THAT(message.dump(), Not(HasSubstr("oculto")));
}

}  // namespace
}  // namespace tarvo
