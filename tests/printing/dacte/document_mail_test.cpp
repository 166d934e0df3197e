// Mailing a CT-e or its events with the PDF: the files attached are those the printer has just written.
#include <gtest/gtest.h>

#include "cte/services/calls/event_sending.h"
#include "cte/services/component.h"
#include "cte/services/web_services.h"
#include "framework/mail/loopback_smtp.h"
#include "printing/dacte/dacte_printer.h"
#include "printing/dacte/dacte_values.h"
#include "printing/dacte/sample_documents.h"
#include "support/tools.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;
using tarvo::test::TempDir;

// A component wired to a mail server of its own and to a printer that writes into a temporary
// folder. Each case builds a new one, so messages and files never mix between cases. The component
// keeps a pointer to mail, which is declared before it and therefore outlives it.
struct Mailing {
  SmtpServer server;
  TZarqMail mail;
  TZarqCTe component;
  TZarqCTeDACTeRL printer;
  TempDir folder;

  Mailing() {
    Connect(mail, server);
    mail.Username.clear();
    mail.From = "emissor@example.com";
    component.MAIL = &mail;
    component.SetDACTE(&printer);
    printer.SetPathPDF(folder.Path());
  }
  // Members are destroyed in reverse order, so the printer goes before the component. Detaching it
  // here keeps the component from holding a pointer to a destroyed printer.
  ~Mailing() { component.SetDACTE(nullptr); }
};

TEST(CTeMail, TheDacteAttachedIsTheOneJustPrinted) {
  struct Case {
    const char* reason;
    // A plain function pointer is enough because the lambdas capture nothing; the folder is passed
    // in, as it exists only once the case has its Mailing.
    void (*configure)(TZarqCTeDACTeRL& printer, const TempDir& folder);
    // Null stands for the default name, which needs the key and so cannot be written in the table.
    const char* attached;
  };
  const Case cases[] = {
      {"the default name", [](TZarqCTeDACTeRL&, const TempDir&) {}, nullptr},
      {"NomeDocumento set", [](TZarqCTeDACTeRL& p, const TempDir&) { p.SetNomeDocumento("meu-dacte.pdf"); },
       "meu-dacte.pdf"},
      {"a file name as PathPDF",
       [](TZarqCTeDACTeRL& p, const TempDir& f) { p.SetPathPDF(f.File("saida/dacte-cliente.pdf")); },
       "dacte-cliente.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Mailing m;
    Conhecimento& item = m.component.Conhecimentos().Add();
    item.CTe() = test::RoadCTe();
    item.GerarXML();  // the writer gives the document its key
    const std::string key = item.NumID();
    // An older DACTE of the default name, which must never be what the customer receives unless it is rewritten.
    const std::string stale = m.folder.Write(key + "-cte.pdf", "%PDF-1.4 older DACTE");
    // Taken before the mail is sent: with the default name the printer writes to this same path,
    // and the older bytes are then gone.
    const std::string stale_sha = tarvo::test::Sha256OfFile(stale);
    c.configure(m.printer, m.folder);
    item.EnviarEmail("cliente@example.com", "CT-e");

    // Asked after sending, so it names the file that this mailing made the printer write.
    const std::string written = m.printer.ArquivoPDF();
    const json message = m.server.Message(1);
    const json& parts = message["body"]["parts"];
    // The XML and one PDF. A third part would mean that the older file went along too.
    ASSERT_EQ(parts.size(), 2u) << message.dump();
    EXPECT_EQ(parts[0]["filename"], key + "-cte.xml");
    EXPECT_EQ(parts[1]["filename"], c.attached ? std::string(c.attached) : key + "-cte.pdf");
    EXPECT_EQ(parts[1]["sha256"], tarvo::test::Sha256OfFile(written)) << "the bytes of the file just written";
    EXPECT_NE(parts[1]["sha256"], stale_sha) << "never the older file";
  }
}

TEST(CTeMail, EveryEventReportPrintedIsAttached) {
  const TCTe cte = test::RoadCTe();
  // The first event belongs to the CT-e loaded below, the second to one the component does not
  // hold, so reports with and without their CT-e are both mailed.
  const std::vector<std::string> keys = {Chave(cte), test::SampleKey(999)};
  struct Case {
    const char* reason;
    const char* nome_documento;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"the default names, by each event's Id",
       "",
       {"110110" + keys[0] + "01-procEventoCTe.pdf", "110110" + keys[1] + "01-procEventoCTe.pdf"}},
      {"NomeDocumento set: the first takes it, the next its place after it",
       "eventos.pdf",
       {"eventos.pdf", "eventos-2.pdf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Mailing m;
    m.component.Conhecimentos().Add().CTe() = cte;
    for (const std::string& key : keys) {
      TInfEventoCollectionItem& item = m.component.EventoCTe().Evento.Add();
      item.InfEvento.tpEvento = teCCe;
      item.InfEvento.chCTe = key;
      item.InfEvento.nSeqEvento = 1;
      // The file names expected above are this Id without its "ID" prefix, followed by the suffix.
      item.InfEvento.Id = "ID110110" + key + "01";
      item.InfEvento.detEvento.infCorrecao.Add().valorAlterado = "VALOR CORRIGIDO";
    }
    if (*c.nome_documento) m.printer.SetNomeDocumento(c.nome_documento);
    // Filled by hand in place of a real sending. There is one processed XML for two events, hence
    // three parts: that XML, named after the first event, and two reports.
    m.component.WebServices().EnvEvento().ProcEventos = {
        R"(<procEventoCTe xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"/>)"};
    m.component.EnviarEmailEvento("cliente@example.com", "Eventos");

    const json message = m.server.Message(1);
    const json& parts = message["body"]["parts"];
    ASSERT_EQ(parts.size(), 3u) << message.dump();
    EXPECT_EQ(parts[0]["filename"], "110110" + keys[0] + "01-procEventoCTe.xml");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string file = m.folder.File(c.files[i]);
      EXPECT_EQ(parts[i + 1]["filename"], c.files[i]);
      // The hash is of the file found under the expected name in the folder, so name and content
      // are checked together.
      EXPECT_EQ(parts[i + 1]["sha256"], tarvo::test::Sha256OfFile(file));
    }
    // The two events have different keys: the same bytes twice would be one report mailed twice.
    EXPECT_NE(parts[1]["sha256"], parts[2]["sha256"]);
  }
}

}  // namespace
}  // namespace tarvo::printing::dacte
