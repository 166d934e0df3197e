// Mailing an event: the recipient gets the processed event as the authority registered it, and its report.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "cte/services/calls/calls.h"
#include "cte/services/cte_component.h"
#include "cte/services/events/events.h"
#include "cte/services/web_services.h"
#include "framework/mail/loopback_smtp.h"

namespace tarvo::cte::test {
namespace {

// A printer that writes a stand-in report of the event.
class EventPrinter : public TZarqCTeDACTEClass {
 public:
  // Only a reference is kept, so the folder must outlive the printer; in the test it belongs to
  // the component, which is declared first.
  explicit EventPrinter(const tarvo::test::TempDir& folder) : folder_(folder) {}
  // Leaves the path of the report in arquivo_pdf_, from which the mailing takes its second
  // attachment.
  void ImprimirEVENTOPDF(const TCTe* /*cte*/) override { arquivo_pdf_ = folder_.Write("evento.pdf", "%PDF-1.4"); }

 private:
  const tarvo::test::TempDir& folder_;
};

std::string Lower(std::string text) {
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(ZarqCTeEventMail, AttachesTheProcessedEvent) {
  TestComponent t;
  TZarqCTe& c = t.component;
  SmtpServer server;
  TZarqMail mail;
  Connect(mail, server);
  mail.Username.clear();
  mail.From = "emissor@example.com";
  c.MAIL = &mail;
  EventPrinter printer(t.folder);
  c.SetDACTE(&printer);

  auto& evento = c.EventoCTe().Evento.New();
  evento.InfEvento.Id = "ID1101113526121122233300018157001000004321110293847401";
  // The event exists, but no processed text does yet, so the mailing must refuse it.
  try {
    c.EnviarEmailEvento("cliente@example.com", "Evento");
    ADD_FAILURE() << "an event that was never processed was mailed";
  } catch (const EZarqCTeException& e) {
    EXPECT_EQ(std::string(e.what()), "Nenhum evento processado para enviar");
  }

  const std::string processed =
      R"(<procEventoCTe xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"><eventoCTe/><retEventoCTe/>)"
      "</procEventoCTe>";
  // The processed text is put in place directly, as if the authority had answered, so no call is
  // made to the web service.
  c.WebServices().EnvEvento().ProcEventos = {processed};
  c.EnviarEmailEvento("cliente@example.com", "Evento");

  const json message = server.Message(1);
  // Without a text the message holds only the two attachments.
  const json& parts = message["body"]["parts"];
  ASSERT_EQ(parts.size(), 2u) << message.dump();
  // The name is the event's Id without its leading letters ID.
  EXPECT_EQ(parts[0]["filename"], "1101113526121122233300018157001000004321110293847401-procEventoCTe.xml");
  // Both hashes are put in lower case, so only the bytes decide and not the way the digits are
  // written.
  EXPECT_EQ(parts[0]["sha256"], Lower(c.SSL.CalcHash(processed, dgstSHA256))) << "the processed event, as it is";
  EXPECT_EQ(parts[1]["filename"], "evento.pdf");
  // The printer is destroyed before the component, so the component must let go of it first.
  c.SetDACTE(nullptr);
}

}  // namespace
}  // namespace tarvo::cte::test
