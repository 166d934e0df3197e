// Mailing an MDF-e or its event with the PDF: the file attached is the one the printer has just written.
#include <gtest/gtest.h>

#include "framework/mail/loopback_smtp.h"
#include "mdfe/services/component.h"
#include "printing/damdfe/fixtures.h"
#include "printing/damdfe/printer.h"
#include "support/tools.h"

namespace tarvo::printing::damdfe {
namespace {

using tarvo::test::TempDir;

// The report's text is assigned directly to FastFile and FastFileEvento, so the tests need no
// template on disk. One label is enough, because they compare names and hashes and do not read the
// page.
constexpr char kTemplate[] =
    "tarvo-report 1\nband title height=14\n  label x=0 y=0 w=700 h=12 text=\"[Identificacao.Id]\"\nend\n";

// The parts point at one another, so a Mailing must stay where it was built and not be copied or
// moved. Members are destroyed in reverse order, which means that server and mail, declared before
// the component that uses them, outlive it.
struct Mailing {
  SmtpServer server;
  TZarqMail mail;
  mdfe::TZarqMDFe component;
  TZarqMDFeDAMDFEFR printer;
  TempDir folder;

  Mailing() {
    Connect(mail, server);
    // This has to follow Connect, so that no user name set there remains.
    mail.Username.clear();
    mail.From = "emissor@example.com";
    component.MAIL = &mail;
    printer.FastFile = kTemplate;
    printer.FastFileEvento = kTemplate;
    printer.SetPathPDF(folder.Path());
    printer.SetZarqMDFe(&component);
  }
};

TEST(MDFeMail, TheDamdfeAttachedIsTheOneJustPrinted) {
  struct Case {
    const char* reason;
    // Plain function pointers suffice because the lambdas capture nothing. A null `attached`
    // stands for the default name, the key followed by "-mdfe.pdf", which is known only once the
    // case runs.
    void (*configure)(TZarqMDFeDAMDFEFR& printer, const TempDir& folder);
    const char* attached;
  };
  const Case cases[] = {
      {"the default name", [](TZarqMDFeDAMDFEFR&, const TempDir&) {}, nullptr},
      {"NomeDocumento set", [](TZarqMDFeDAMDFEFR& p, const TempDir&) { p.SetNomeDocumento("meu-damdfe"); },
       "meu-damdfe.pdf"},
      {"a file name as PathPDF",
       [](TZarqMDFeDAMDFEFR& p, const TempDir& f) { p.SetPathPDF(f.File("saida/damdfe-cliente.pdf")); },
       "damdfe-cliente.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Each case gets its own server and printer, so message 1 is the case's own and no name or
    // path carries over from the case before.
    Mailing m;
    mdfe::Manifesto& item = m.component.Manifestos.Add();
    item.MDFe() = test::Manifesto();
    item.GerarXML();  // the writer gives the document its key
    const std::string key = item.NumID();
    const std::string stale = m.folder.Write(key + "-mdfe.pdf", "%PDF-1.4 older DAMDFE");
    // The hash must be taken before mailing. Under the default name the new DAMDFE overwrites this
    // very file, and a later hash would describe the new bytes.
    const std::string stale_sha = tarvo::test::Sha256OfFile(stale);
    c.configure(m.printer, m.folder);
    item.EnviarEmail("cliente@example.com", "MDF-e");

    const std::string written = m.printer.ArquivoPDF();
    const json message = m.server.Message(1);
    const json& parts = message["body"]["parts"];
    // The XML comes first and the PDF second. The count is asserted because the lines below index
    // both parts.
    ASSERT_EQ(parts.size(), 2u) << message.dump();
    EXPECT_EQ(parts[0]["filename"], key + "-mdfe.xml");
    EXPECT_EQ(parts[1]["filename"], c.attached ? std::string(c.attached) : key + "-mdfe.pdf");
    EXPECT_EQ(parts[1]["sha256"], tarvo::test::Sha256OfFile(written)) << "the bytes of the file just written";
    EXPECT_NE(parts[1]["sha256"], stale_sha) << "never the older file";
  }
}

TEST(MDFeMail, APdfThatWasNotWrittenIsNotMailed) {
  // An earlier print leaves its name behind; a print that fails must not let that file go out as this one.
  Mailing m;
  m.component.Manifestos.Add().MDFe() = test::Manifesto();
  // This print succeeds and leaves a file name in the printer, which is the state the failing
  // print must clear.
  m.printer.ImprimirDAMDFePDF();
  ASSERT_FALSE(m.printer.ArquivoPDF().empty());
  const std::string blocker = m.folder.Write("arquivo", "x");
  // `blocker` is an ordinary file, so no folder can exist beneath it and the next print cannot
  // write its PDF.
  m.printer.SetPathPDF(blocker + "/sub");
  EXPECT_ANY_THROW(m.component.Manifestos.Items(0).EnviarEmail("cliente@example.com", "MDF-e"));
  // The name has to be empty after the failure, since a leftover one would point to the PDF
  // printed earlier.
  EXPECT_EQ(m.printer.ArquivoPDF(), "");
  EXPECT_TRUE(m.server.Files().empty()) << "nothing was sent";
}

TEST(MDFeMail, TheEventReportJustPrintedIsAttached) {
  Mailing m;
  m.component.Manifestos.Add().MDFe() = test::Manifesto();
  test::AdicionaEncerramento(m.component.EventoMDFe);
  // The name already ends in ".pdf" and must come out unchanged, whereas "meu-damdfe" in the first
  // test has the ending added.
  m.printer.SetNomeDocumento("encerramento.pdf");
  m.component.EnviarEmailEvento("cliente@example.com", "Evento");
  const json message = m.server.Message(1);
  const json& parts = message["body"]["parts"];
  ASSERT_EQ(parts.size(), 2u) << message.dump();
  EXPECT_EQ(parts[1]["filename"], "encerramento.pdf");
  EXPECT_EQ(parts[1]["sha256"], tarvo::test::Sha256OfFile(m.folder.File("encerramento.pdf")));
}

TEST(MDFeMail, AnEventReadFromItsStoredFileIsMailedAsTheProcessedEvent) {
  // The Id is "ID", the event type 110112, the manifest's key and the sequence number in two
  // digits. The attachment is named after it, without the "ID".
  const std::string id = std::string("ID110112") + test::kChave + "01";
  // A processed event as the library stores it: the signed request and the authority's answer.
  const std::string processed =
      R"(<procEventoMDFe versao="3.00" xmlns="http://www.portalfiscal.inf.br/mdfe"><eventoMDFe versao="3.00">)"
      R"(<infEvento Id=")" +
      id + R"("><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chMDFe>)" + test::kChave +
      R"(</chMDFe><dhEvento>2026-12-30T09:15:00-03:00</dhEvento><tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento>)"
      R"(<detEvento versaoEvento="3.00"><evEncMDFe><descEvento>Encerramento</descEvento><nProt>935260000012345</nProt>)"
      R"(<dtEnc>2026-12-30</dtEnc><cUF>43</cUF><cMun>4314902</cMun></evEncMDFe></detEvento></infEvento>)"
      R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo/><SignatureValue>AA==</SignatureValue>)"
      R"(</Signature></eventoMDFe><retEventoMDFe versao="3.00"><infEvento><tpAmb>2</tpAmb><verAplic>T</verAplic>)"
      R"(<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chMDFe>)" +
      test::kChave +
      R"(</chMDFe><tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-30T09:15:30-03:00)"
      R"(</dhRegEvento><nProt>935260000099999</nProt></infEvento></retEventoMDFe></procEventoMDFe>)";
  Mailing m;
  m.component.Manifestos.Add().MDFe() = test::Manifesto();
  // The file on disk starts with an XML declaration that `processed` lacks. The hash at the end is
  // taken over `processed` alone, so the attachment must hold the event without that declaration.
  const std::string file =
      m.folder.Write("evento-procEventoMDFe.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + processed);
  ASSERT_TRUE(m.component.EventoMDFe.LerXML(file));
  m.component.EnviarEmailEvento("cliente@example.com", "Evento");

  const json message = m.server.Message(1);
  const json& parts = message["body"]["parts"];
  ASSERT_EQ(parts.size(), 2u) << message.dump();
  EXPECT_EQ(parts[0]["filename"], "110112" + std::string(test::kChave) + "01-procEventoMDFe.xml");
  // The expected bytes are written to a file only because the hash helper works on files.
  EXPECT_EQ(parts[0]["sha256"], tarvo::test::Sha256OfFile(m.folder.Write("esperado.xml", processed)))
      << "the processed event, as it was stored";
}

}  // namespace
}  // namespace tarvo::printing::damdfe
