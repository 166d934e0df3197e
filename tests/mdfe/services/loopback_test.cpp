// The MDF-e services against the loopback authoriser: emission by lot and synchronously, queries, events,
// distribution, the generic call, and the failures that must leave the stored files as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/compression/compression.h"
#include "foundation/text/strings.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "mdfe/document/manifests.h"
#include "mdfe/services/test_component.h"
#include "mdfe/services/web_services.h"
#include "platform/base64.h"
#include "support/authorised_documents.h"
#include "support/distributed_items.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::mdfe {
namespace {

using test::Authoriser;
using test::TestComponent;

// One authoriser serves the whole suite, while each test gets a component and a folder of its own.
// What the server has recorded from earlier tests is therefore still there: compare counts with a
// value taken beforehand, and search lists instead of expecting an exact content. A reply queued
// with Then and not used up could reach a later test.
class Loopback : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new Authoriser(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // Sends the manifest as a lot and returns it authorised.
  Manifesto& Authorised(int nMDF) {
    // The first argument of Enviar is the number of the lot and the last one chooses the
    // synchronous service; here the lot simply takes the manifest's number. The check is an EXPECT
    // because a function that returns a reference cannot use ASSERT, so after a failure the caller
    // goes on with a manifest that is not authorised.
    Manifesto& item = loop.AddManifest(nMDF);
    EXPECT_TRUE(component.Enviar(nMDF, false, false));
    return item;
  }

  static Authoriser* server_;
  // The server has to exist before this member is built, which SetUpTestSuite ensures. The two
  // references below bind to parts of loop, so loop comes first.
  TestComponent loop{*server_};
  TZarqMDFe& component = loop.component;
  TWebServices& ws = component.WebServices();
};

// A static data member that is not inline needs this one definition outside the class. It stays
// null until SetUpTestSuite runs.
Authoriser* Loopback::server_ = nullptr;

TEST_F(Loopback, LotIsAnsweredInProcessThenProcessedAndTheProcessedManifestIsSaved) {
  // This value, in milliseconds, comes back as the first entry of loop.sleeps, since pauses are
  // recorded and not waited for.
  component.Configuracoes.WebServices.AguardarConsultaRet = 3000;
  Manifesto& item = Authorised(101);
  // Two answers are kept apart: 103 says that the lot was received, and 100 is the verdict on the
  // manifest, which arrives with the query of the receipt.
  EXPECT_EQ(ws.Enviar.cStat, 103);
  EXPECT_EQ(ws.Retorno.cStat, 100);
  EXPECT_EQ(ws.Retorno.ChaveMDFe, item.NumID());
  EXPECT_EQ(item.cStat(), 100);
  EXPECT_TRUE(item.Confirmado());
  EXPECT_EQ(item.MDFe().procMDFe.nProt.size(), 15u);
  // The announced wait, one answer 105, one pause of the shortest interval, then 104.
  EXPECT_EQ(loop.sleeps, (std::vector<int>{3000, 1000}));
  EXPECT_EQ(component.Status(), stMDFeIdle);

  const std::string file = item.CalcularNomeArquivoCompleto();
  ASSERT_TRUE(test::Exists(file)) << file;
  const std::string saved = test::ReadBytes(file);
  EXPECT_NE(saved.find("<mdfeProc"), std::string::npos);
  // The file must hold the same bytes as the XML in memory, so loading it again gives the document
  // that was sent and authorised.
  EXPECT_EQ(saved, item.XMLOriginal());
  EXPECT_EQ(TestComponent::SignatureErrors(file, "infMDFe"), "");
  EXPECT_EQ(test::SchemaErrors(saved, "MDFe/procMDFe_v3.00.xsd"), "");
  EXPECT_TRUE(item.VerificarAssinatura()) << item.ErroValidacao();
  // The request and the reply of the lot are kept under the lot's number.
  EXPECT_TRUE(test::Exists(loop.folder.File("soap/101-env-lot.xml")));
  EXPECT_TRUE(test::Exists(loop.folder.File("soap/101-rec.xml")));
}

TEST_F(Loopback, SynchronousReceptionAnswersWithTheProtocol) {
  Manifesto& item = loop.AddManifest(102);
  EXPECT_TRUE(component.Enviar(102, false, true));
  // With the synchronous service the verdict is already in the reply to the send: 100 here, where
  // a lot sent the other way gives 103. The protocol is in ws.Enviar for the same reason, and no
  // query of a receipt follows.
  EXPECT_EQ(ws.Enviar.cStat, 100);
  EXPECT_EQ(ws.Enviar.Protocolo, item.MDFe().procMDFe.nProt);
  EXPECT_TRUE(loop.sleeps.empty()) << "no receipt to wait for";
  EXPECT_TRUE(item.Confirmado());
  const std::string file = item.CalcularNomeArquivoCompleto();
  EXPECT_EQ(TestComponent::SignatureErrors(file, "infMDFe"), "");
  EXPECT_EQ(test::SchemaErrors(test::ReadBytes(file), "MDFe/procMDFe_v3.00.xsd"), "");
  // The reply is kept under the suffix -pro-lot, where the lot in two steps leaves a file with
  // -rec.
  EXPECT_TRUE(test::Exists(loop.folder.File("soap/102-pro-lot.xml")));
}

TEST_F(Loopback, StatusQueryAndNotClosedList) {
  TMDFeStatusServico& status = ws.StatusServico;
  EXPECT_TRUE(status.Executar());
  EXPECT_EQ(status.cStat, 107);
  EXPECT_EQ(status.cUF, 35);
  // Copied before the next call, because the last request changes with each one the server gets.
  const std::string body = server_->LastRequest().body;
  EXPECT_NE(body.find("<cUF>35</cUF><versaoDados>3.00</versaoDados>"), std::string::npos) << body;

  // Authorised and not closed, so that the list of open manifests has at least this one to show.
  const Manifesto& item = Authorised(103);
  EXPECT_TRUE(component.ConsultarMDFeNaoEnc(test::kIssuerCnpj));
  EXPECT_EQ(ws.ConsMDFeNaoEnc.cStat, 111);
  // The server is shared, so other tests may have left open manifests in the list. The loop looks
  // for this key and makes no claim about the rest.
  bool listed = false;
  for (const auto& open : ws.ConsMDFeNaoEnc.InfMDFe) listed = listed || open.chMDFe == item.NumID();
  EXPECT_TRUE(listed);
}

TEST_F(Loopback, SituationQueryOfALoadedManifest) {
  Manifesto& item = Authorised(104);
  // A copy, since the query writes the protocol into the same manifest again and a reference would
  // compare the new value with itself.
  const std::string protocol = item.MDFe().procMDFe.nProt;
  // Called without a key, the query goes through the manifests that are loaded, here a single one.
  EXPECT_TRUE(component.Consultar());
  TMDFeConsulta& consulta = ws.Consulta;
  EXPECT_EQ(consulta.cStat, 100);
  EXPECT_EQ(consulta.Protocolo, protocol);
  EXPECT_EQ(item.MDFe().procMDFe.nProt, protocol);
  EXPECT_TRUE(test::Exists(loop.folder.File("soap/" + item.NumID() + "-sit.xml")));
  EXPECT_EQ(test::SchemaErrors(test::ReadBytes(item.CalcularNomeArquivoCompleto()), "MDFe/procMDFe_v3.00.xsd"), "");
}

// Adds the closing of an authorised manifest to the event list.
void AddClosing(TZarqMDFe& component, Manifesto& item) {
  // The author and the sequence are left out on purpose of the checks that follow: EnviarEvento
  // fills them in. The item needs its protocol before this call, either from an authorisation or
  // set by the test, because the closing quotes it.
  TInfEvento& closing = component.EventoMDFe.Evento.New().InfEvento;
  closing.tpEvento = teEncerramento;
  closing.dhEvento = DateTime::Now();
  closing.chMDFe = item.NumID();
  closing.detEvento.nProt = item.MDFe().procMDFe.nProt;
  closing.detEvento.dtEnc = DateTime::Now();
  closing.detEvento.cUF = 35;
  closing.detEvento.cMun = test::kSaoPaulo;
  // A closing has no justification. The text is set so that a test can see that it stays out of
  // the request.
  closing.detEvento.xJust = "left from another event type";
}

TEST_F(Loopback, ClosingKeepsTheAuthorisationAndSavesTheProcessedEvent) {
  Manifesto& item = Authorised(105);
  // Kept as a copy to compare with after the closing, which brings a protocol of its own.
  const std::string authorisation = item.MDFe().procMDFe.nProt;
  AddClosing(component, item);
  EXPECT_TRUE(component.EnviarEvento(1));

  // The answer is written into the same list item that was sent: InfEvento is the request with its
  // gaps filled, RetInfEvento the reply with the name of the stored file.
  const TInfEventoCollectionItem& sent = component.EventoMDFe.Evento[0];
  EXPECT_EQ(sent.InfEvento.nSeqEvento, 1);
  EXPECT_EQ(sent.RetInfEvento.cStat, 135);
  EXPECT_EQ(sent.InfEvento.Id, "ID110112" + item.NumID() + "01");
  // The justification left in the detail by AddClosing must not reach the wire.
  EXPECT_EQ(server_->LastRequest().body.find("xJust"), std::string::npos);
  const std::string file = sent.RetInfEvento.NomeArquivo;
  ASSERT_TRUE(test::Exists(file)) << file;
  // The comparison starts at the root element, so whatever precedes it in the file, such as an XML
  // declaration, does not count.
  EXPECT_EQ(test::ReadBytes(file).substr(test::ReadBytes(file).find("<procEventoMDFe")), sent.RetInfEvento.XML);
  EXPECT_EQ(TestComponent::SignatureErrors(file, "infEvento"), "");
  EXPECT_EQ(test::SchemaErrors(test::ReadBytes(file), "MDFe/procEventoMDFe_v3.00.xsd"), "");

  // Once closed, the situation query succeeds with 132, and the document keeps the number it was authorised with.
  component.EventoMDFe.Evento.Clear();
  // An empty key stands for the loaded manifests, and true asks for the events in the reply to be
  // extracted. Status 132 means closed and still counts as success.
  EXPECT_TRUE(component.Consultar("", true));
  EXPECT_EQ(ws.Consulta.cStat, 132);
  EXPECT_NE(ws.Consulta.Protocolo, authorisation) << "the call's Protocolo is the closing's";
  // The two numbers differ: the call reports the protocol of the closing, but the document must
  // keep the one that authorised it, or the stored mdfeProc would no longer match.
  EXPECT_EQ(item.MDFe().procMDFe.nProt, authorisation);
  EXPECT_TRUE(test::Exists(file));
  // The manifest with its events beside it, and each event as a file of its own.
  int joined = 0, events = 0;
  // Each comparison yields 0 or 1, so the sums count files: one joined file for the manifest, and
  // one event file even though the event was saved by the sending and met again by the query.
  for (const std::string& name : loop.folder.Files()) {
    joined += name.ends_with(item.NumID() + "-MDFeDFe.xml");
    if (!name.ends_with("-procEventoMDFe.xml")) continue;
    ++events;
    EXPECT_EQ(test::SchemaErrors(test::ReadBytes(loop.folder.File(name)), "MDFe/procEventoMDFe_v3.00.xsd"), "") << name;
  }
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(events, 1);
  // In the joined text the processed event sits inside a wrapper of the same name, hence the tag
  // twice in a row.
  EXPECT_NE(ws.Consulta.RetMDFeDFe.find("<procEventoMDFe versao=\"3.00\"><procEventoMDFe"), std::string::npos);
}

// The query of the loaded manifests stores the processed events of the answers when asked to, as the query of a key
// does: an event whose file was lost is stored again.
TEST_F(Loopback, TheQueryOfTheLoadedManifestsStoresTheirEvents) {
  Manifesto& item = Authorised(117);
  AddClosing(component, item);
  ASSERT_TRUE(component.EnviarEvento(1));
  const std::string file = component.EventoMDFe.Evento[0].RetInfEvento.NomeArquivo;
  // The file has to be gone first; otherwise its presence at the end would say nothing about the
  // query.
  ASSERT_TRUE(std::filesystem::remove(file)) << file;
  // The property is off while the argument of Consultar is true, so the test also shows that the
  // argument decides.
  ws.Consulta.ExtrairEventos = false;
  EXPECT_TRUE(component.Consultar("", true));
  EXPECT_EQ(ws.Consulta.cStat, 132);
  ASSERT_TRUE(test::Exists(file));
  EXPECT_EQ(test::SchemaErrors(test::ReadBytes(file), "MDFe/procEventoMDFe_v3.00.xsd"), "");
}

TEST_F(Loopback, CancellationQueriesTheProtocolAndOtherEventsGoOut) {
  // The driver's event is given neither key nor author. With a single manifest loaded,
  // EnviarEvento takes both from it, as the checks after the call show.
  Manifesto& driver_target = Authorised(106);
  TInfEvento& driver = component.EventoMDFe.Evento.New().InfEvento;
  driver.tpEvento = teInclusaoCondutor;
  driver.dhEvento = DateTime::Now();
  driver.detEvento.xNome = "CONDUTOR DE TESTE";
  driver.detEvento.CPF = test::kCpf;
  EXPECT_TRUE(component.EnviarEvento(2));
  EXPECT_EQ(component.EventoMDFe.Evento[0].InfEvento.chMDFe, driver_target.NumID()) << "taken from the document";
  EXPECT_EQ(component.EventoMDFe.Evento[0].InfEvento.CNPJCPF, test::kIssuerCnpj);

  // The cancellation takes the place of the driver's event in the list, so Evento[0] is now
  // another event. Its protocol was not passed in: it has to match the one held by the loaded
  // manifest.
  EXPECT_TRUE(component.Cancelamento("Cancelamento por erro de digitação", 3));
  const TInfEventoCollectionItem& cancel = component.EventoMDFe.Evento[0];
  EXPECT_EQ(cancel.RetInfEvento.cStat, 135);
  EXPECT_EQ(cancel.InfEvento.detEvento.nProt, driver_target.MDFe().procMDFe.nProt);
  EXPECT_EQ(TestComponent::SignatureErrors(cancel.RetInfEvento.NomeArquivo, "infEvento"), "");

  // A key that is not loaded, while others are, is refused before anything is sent.
  const size_t before = server_->Requests().size();
  component.EventoMDFe.Evento.Clear();
  TInfEvento& stranger = component.EventoMDFe.Evento.New().InfEvento;
  stranger.tpEvento = teEncerramento;
  stranger.chMDFe = test::kMdfeKey;
  // With manifests loaded, an event must belong to one of them. The key is checked against the
  // list, and the error names it.
  EXPECT_EQ(test::Failure([&] { component.EnviarEvento(4); }),
            std::string("Não existe MDFe com a chave [") + test::kMdfeKey + "] carregado");
  EXPECT_EQ(server_->Requests().size(), before);
}

// Downloads may go to the folder of the carrier's own manifests. The batch holds a manifest whose file cannot be
// written, a forgery under another key, a copy of the carrier's authorised manifest in another form the schemas
// allow, and another manifest: the authorised file stays as it was, each item that is not stored is named for
// itself, and the rest of the batch is stored and answered.
TEST_F(Loopback, ADownloadNeverReplacesTheAuthorisedFileAndOneFailureStopsNoOther) {
  const std::string file = Authorised(108).CalcularNomeArquivoCompleto();
  const std::string authorised = test::ReadBytes(file);
  // The name of the file is the key and a suffix without digits, so keeping the digits alone gives
  // the key.
  const std::string key = OnlyNumber(file.substr(file.find_last_of("/\\") + 1));
  // The cuts at positions 34 and 35 below rely on the full 44 digits.
  ASSERT_EQ(key.size(), 44u) << file;
  std::string copy = authorised;
  // The line break goes between the signed MDFe and the protocol, outside what the signature
  // covers. The copy therefore still verifies although its bytes differ from the stored file.
  copy.insert(copy.find("<protMDFe"), "\n  ");
  std::string forged = RemoverDeclaracaoXML(authorised);
  // Changes the digit at index 34 to a 9, or to an 8 when it is a 9 already, so the new key
  // differs whatever the old one was.
  const std::string other_key = key.substr(0, 34) + (key[34] == '9' ? "8" : "9") + key.substr(35);
  // Replaces the key wherever it occurs, the signed Id included, so the digest no longer fits the
  // content. The loop ends because the new key has the same length and is not equal to the old
  // one, so a replacement does not bring the old one back.
  for (std::size_t at; (at = forged.find(key)) != std::string::npos;) forged.replace(at, key.size(), other_key);
  const auto manifest = [](const std::string& of) {
    return test::AuthorisedDocument("MDFe",
                                    "<infMDFe versao=\"3.00\" Id=\"MDFe" + of +
                                        "\"><emit><CNPJ>11222333000181</CNPJ><xNome>EMITENTE</xNome></emit></infMDFe>",
                                    of);
  };
  const std::string blocked = "35261211222333000181580010000000011123456780";
  const std::string fresh = "35261211222333000181580010000000021123456786";
  const std::string folder = file.substr(0, file.find_last_of("/\\"));
  // A directory that bears the name of the target file makes the write fail, without depending on
  // permissions.
  std::filesystem::create_directories(folder + "/" + blocked + "-mdfe.xml");
  // Downloads now go to the folder that holds the authorised file, so the names really meet.
  component.Configuracoes.Arquivos.DownloadDFe.PathDownload = folder;

  std::string zips;
  int nsu = 0;
  // This order gives the NSUs, and the indexes below are one less: items[0] is blocked, items[1]
  // forged, items[2] the copy and items[3] the new manifest. The good one comes last, so it shows
  // that the failures before it did not end the batch.
  for (const std::string& document : {manifest(blocked), forged, copy, manifest(fresh)}) {
    zips += "<docZip NSU=\"00000000000000" + std::to_string(++nsu) + "\" schema=\"procMDFe_v3.00.xsd\">" +
            platform::Base64Encode(GZipCompress(document)) + "</docZip>";
  }
  // Takes the place of the server's own answer for the next request.
  server_->Then({.status = 200,
                 .body = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                         "<mdfeDistDFeInteresseResult><retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                         "versao=\"1.00\"><tpAmb>2</tpAmb><verAplic>AN</verAplic><cStat>138</cStat>"
                         "<xMotivo>Documento localizado</xMotivo><ultNSU>000000000000004</ultNSU>"
                         "<maxNSU>000000000000004</maxNSU><loteDistDFeInt>" +
                         zips +
                         "</loteDistDFeInt></retDistDFeInt></mdfeDistDFeInteresseResult></soap:Body>"
                         "</soap:Envelope>",
                 .headers = {"Content-Type: application/soap+xml"}});
  std::vector<std::string> log;
  component.OnGerarLog = [&](std::string_view line, bool&) { log.emplace_back(line); };
  ASSERT_TRUE(component.DistribuicaoDFePorUltNSU(test::kIssuerCnpj, "0"));
  const TDistribuicaoDFe& distribution = ws.DistribuicaoDFe;
  const TdocZipCollection& items = distribution.retDistDFeInt->docZip;
  ASSERT_EQ(items.Count(), 4);
  // Compared inside EXPECT_TRUE, so a failure prints the message and not two whole documents.
  EXPECT_TRUE(test::ReadBytes(file) == authorised) << "the authorised manifest was replaced";
  EXPECT_EQ(items[2].NomeArq, file) << "the copy names the file that holds it";
  EXPECT_NE(items[0].FalhaAoGravar, "");
  // The forgery is refused by its signature and not by its name: no file of that key exists that
  // it could clash with.
  EXPECT_NE(items[1].FalhaAoGravar.find("assinatura não confere"), std::string::npos) << items[1].FalhaAoGravar;
  EXPECT_FALSE(std::filesystem::exists(folder + "/" + other_key + "-mdfe.xml"));
  const auto logged = [&](const std::string& start) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.starts_with(start); });
  };
  EXPECT_TRUE(logged("docZip NSU 000000000000001 (" + blocked + "-mdfe.xml) não foi salvo: "));
  EXPECT_TRUE(logged("docZip NSU 000000000000002 (" + other_key + "-mdfe.xml) não foi salvo: "));
  EXPECT_EQ(test::TestComponent::SignatureErrors(items[3].NomeArq, "infMDFe"), "");
  // The copy is in the list although nothing was written for it, because its file holds the
  // document. The blocked and the forged items are left out.
  EXPECT_EQ(distribution.ListaArqs, (std::vector<std::string>{key + "-mdfe.xml", fresh + "-mdfe.xml"}));
}

// Changes the first occurrence only. If the text is not there, the test fails at this point and
// the text comes back unchanged, so a case built on a replacement that did nothing cannot pass
// unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A distribution reply holding `items`, each gzip-packed in Base64 as the pair's schema and document.
std::string DistributionEnvelope(const std::vector<std::pair<std::string, std::string>>& items) {
  // NSUs run from 1 in the order of the items, and both ultNSU and maxNSU take the last one: six
  // items give 000000000000006. The padding fits a single digit, so nine items are the limit for
  // numbers of 15 digits.
  std::string zips;
  int nsu = 0;
  for (const auto& [schema, document] : items) {
    zips += "<docZip NSU=\"00000000000000" + std::to_string(++nsu) + "\" schema=\"" + schema + "\">" +
            platform::Base64Encode(GZipCompress(document)) + "</docZip>";
  }
  return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
         "<mdfeDistDFeInteresseResult><retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
         "versao=\"1.00\"><tpAmb>2</tpAmb><verAplic>AN</verAplic><cStat>138</cStat>"
         "<xMotivo>Documento localizado</xMotivo><ultNSU>00000000000000" +
         std::to_string(nsu) + "</ultNSU><maxNSU>00000000000000" + std::to_string(nsu) + "</maxNSU><loteDistDFeInt>" +
         zips + "</loteDistDFeInt></retDistDFeInt></mdfeDistDFeInteresseResult></soap:Body></soap:Envelope>";
}

// A download is what the authority registered: a manifest without its own protocol, or whose signature fails, is
// never stored, and never takes the place of the carrier's signed manifest of its key; one that differs from the
// carrier's authorised manifest, or an event that differs from a stored registration, leaves the file as it is.
// Each item that is not stored is left out of the stored list, with why; the authorised form of the carrier's
// signed manifest completes it.
TEST_F(Loopback, ADownloadIsStoredOnlyAsTheAuthorityRegisteredIt) {
  Manifesto& item = Authorised(109);
  const std::string file = item.CalcularNomeArquivoCompleto();
  // The trailing separator is kept, so names can be appended directly.
  const std::string folder = file.substr(0, file.find_last_of("/\\") + 1);
  component.Configuracoes.Arquivos.DownloadDFe.PathDownload = folder;
  AddClosing(component, item);
  ASSERT_TRUE(component.EnviarEvento(1));
  // The declaration is removed because this text is compared with stored files that are stripped
  // in the same way.
  const std::string closing = RemoverDeclaracaoXML(component.EventoMDFe.Evento[0].RetInfEvento.XML);
  // The closing downloaded as it stands is stored where the download puts it.
  server_->Then({.status = 200,
                 .body = DistributionEnvelope({{"procEventoMDFe_v3.00.xsd", closing}}),
                 .headers = {"Content-Type: application/soap+xml"}});
  // This first download puts the closing in the download folder, so that the changed closing in
  // the later batch meets a stored registration.
  ASSERT_TRUE(component.DistribuicaoDFePorUltNSU(test::kIssuerCnpj, "0"));
  // Copied now, because the next query replaces the collection it is read from.
  const std::string closing_file = ws.DistribuicaoDFe.retDistDFeInt->docZip[0].NomeArq;
  ASSERT_TRUE(test::Exists(closing_file)) << ws.DistribuicaoDFe.retDistDFeInt->docZip[0].FalhaAoGravar;
  const std::string closing_name = closing_file.substr(closing_file.find_last_of("/\\") + 1);

  const std::string ns = "http://www.portalfiscal.inf.br/mdfe";
  const auto info = [](const std::string& of, const std::string& name) {
    return "<infMDFe versao=\"3.00\" Id=\"MDFe" + of + "\"><emit><CNPJ>11222333000181</CNPJ><xNome>" + name +
           "</xNome></emit></infMDFe>";
  };
  // Wraps a document in mdfeProc without a protMDFe, so the result looks processed but carries no
  // protocol.
  const auto proc = [&](const std::string& document) {
    return "<mdfeProc xmlns=\"" + ns + "\" versao=\"3.00\">" + document + "</mdfeProc>";
  };
  const std::string signed_key = "35261211222333000181580010000000011123456780";
  const std::string authorised_key = "35261211222333000181580010000000021123456786";
  const std::string new_key = "35261211222333000181580010000000031123456781";
  const std::string signed_authorised = test::AuthorisedDocument("MDFe", info(signed_key, "EMITENTE"), signed_key);
  // Cut out of signed_authorised, so both hold the same signature. That is what lets the
  // authorised form complete the signed one; two separately signed documents would not match.
  const std::string signed_document(CutElement(signed_authorised, "MDFe"));
  const std::string authorised = test::AuthorisedDocument("MDFe", info(authorised_key, "EMITENTE"), authorised_key);
  std::string copy = authorised;
  // Again a change between the signed part and the protocol: other bytes, the same document.
  copy.insert(copy.find("<protMDFe"), "\n  ");
  const std::string answer(CutElement(closing, "retEventoMDFe"));
  // The number is read from the answer itself, so the row below can exchange it for another
  // without knowing it beforehand.
  const std::string answer_number = XmlElement::Document(answer).Find("nProt").Value();
  using Row = test::DistributedItem;
  // Each row gives a reason, the schema, the document, the file name and a part of the expected
  // failure; an empty last value means that the item counts as stored. Order matters for the
  // signed manifest: the changed one comes first and must leave the file alone, and the last row
  // then finds the original and completes it. The first row is signed correctly with another key,
  // so the missing protocol alone is what refuses it.
  const Row rows[] = {
      {"the carrier's signed manifest changed and signed again, without a protocol", "procMDFe_v3.00.xsd",
       proc(test::SignedAgain(Replaced(signed_document, "EMITENTE", "EMITENTE ALTERADO"), ns, "infMDFe",
                              test::TestPki::Get().Issue({.own_key = true}))),
       signed_key + "-mdfe.xml", "não traz o protocolo"},
      {"a new key's manifest whose signature fails, without a protocol", "procMDFe_v3.00.xsd",
       proc(Replaced(
           std::string(CutElement(test::AuthorisedDocument("MDFe", info(new_key, "EMITENTE"), new_key), "MDFe")),
           "EMITENTE", "EMITENTE ALTERADO")),
       new_key + "-mdfe.xml", "assinatura não confere"},
      {"another manifest under the key of the carrier's authorised one, with a protocol of its own",
       "procMDFe_v3.00.xsd", test::AuthorisedDocument("MDFe", info(authorised_key, "OUTRO"), authorised_key),
       authorised_key + "-mdfe.xml", "não é substituído"},
      {"a copy of the carrier's authorised manifest", "procMDFe_v3.00.xsd", copy, authorised_key + "-mdfe.xml", ""},
      {"the closing with another answer", "procEventoMDFe_v3.00.xsd",
       Replaced(closing, answer, Replaced(answer, "<nProt>" + answer_number, "<nProt>935269999999999")), closing_name,
       "não é o armazenado"},
      {"the carrier's signed manifest as the authority authorised it", "procMDFe_v3.00.xsd", signed_authorised,
       signed_key + "-mdfe.xml", ""},
  };
  std::vector<std::pair<std::string, std::string>> items;
  for (const Row& row : rows) items.emplace_back(row.schema, row.document);
  // Both files are in place before the batch arrives: one signed and waiting for its protocol, the
  // other already authorised. The rows are judged against what these two hold.
  test::WriteBytes(folder + signed_key + "-mdfe.xml", signed_document);
  test::WriteBytes(folder + authorised_key + "-mdfe.xml", authorised);
  server_->Then(
      {.status = 200, .body = DistributionEnvelope(items), .headers = {"Content-Type: application/soap+xml"}});
  ASSERT_TRUE(component.DistribuicaoDFePorUltNSU(test::kIssuerCnpj, "1"));
  const TdocZipCollection& got = ws.DistribuicaoDFe.retDistDFeInt->docZip;
  // An ASSERT, since the comparison that follows pairs items with rows by position.
  ASSERT_EQ(got.Count(), static_cast<int>(std::size(rows)));
  const std::vector<std::string> listed = test::StoredAsEachItemSays(got, rows, folder);
  // The declaration is stripped on reading, so the comparisons are about the document and not
  // about how the file begins.
  const auto stored = [&](const std::string& path) { return RemoverDeclaracaoXML(test::ReadBytes(path)); };
  EXPECT_EQ(stored(folder + signed_key + "-mdfe.xml"), signed_authorised) << "completed, never replaced";
  EXPECT_EQ(stored(folder + authorised_key + "-mdfe.xml"), RemoverDeclaracaoXML(authorised));
  // The row with another protocol number in the answer must not have touched the registration
  // stored by the first download.
  EXPECT_EQ(stored(closing_file), closing);
  // A refused manifest of a new key must leave no file behind.
  EXPECT_FALSE(std::filesystem::exists(folder + new_key + "-mdfe.xml"));
  EXPECT_EQ(ws.DistribuicaoDFe.ListaArqs, listed);
}

TEST_F(Loopback, DistributionAndGenericCall) {
  // Gives the server at least one document to distribute.
  Authorised(107);
  EXPECT_TRUE(component.DistribuicaoDFePorUltNSU(test::kIssuerCnpj, "0"));
  TDistribuicaoDFe& distribution = ws.DistribuicaoDFe;
  ASSERT_FALSE(distribution.ListaArqs.empty());
  for (const TdocZipCollectionItem& item : distribution.retDistDFeInt->docZip) {
    // An item may come without a file name when it was not stored; the checks below need one.
    if (item.NomeArq.empty()) continue;
    EXPECT_TRUE(test::Exists(item.NomeArq)) << item.NomeArq;
    // A manifest's name holds the 44 digits of its key. An event's also has the type and the
    // sequence, 6 + 44 + 2 = 52, so the check is for at least 44.
    EXPECT_EQ(OnlyNumber(item.NomeArq.substr(item.NomeArq.find_last_of("/\\") + 1)).size() >= 44, true) << item.NomeArq;
  }
  // The query by key ends in this message instead of a request.
  EXPECT_EQ(test::Failure([&] { component.DistribuicaoDFePorChaveMDFe(test::kIssuerCnpj, test::kMdfeKey); }),
            "Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");

  // The generic call gets message, address and action from the caller; the version is not among
  // them.
  TMDFeEnvioWebService& generic = ws.EnvioWebService;
  generic.XMLEnvio = R"(<consStatServMDFe xmlns="http://www.portalfiscal.inf.br/mdfe" versao="3.00">)"
                     "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>";
  generic.URLEnvio = server_->Url("/ws/mdfestatusservico/MDFeStatusServico.asmx");
  generic.SoapAction = "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF";
  EXPECT_TRUE(generic.Executar());
  // Read from the versao attribute of the message, and then written as versaoDados in the header
  // of the request.
  EXPECT_EQ(generic.Versao, "3.00");
  EXPECT_NE(generic.RetWS.find("<cStat>107</cStat>"), std::string::npos) << generic.RetWS;
  EXPECT_NE(server_->LastRequest().body.find("<versaoDados>3.00</versaoDados>"), std::string::npos);

  // The answer's body is taken whatever prefix the envelope's namespace has; a message read from a file leaves its
  // declaration out of the envelope.
  generic.XMLEnvio = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + generic.XMLEnvio;
  const std::string answer =
      R"(<retConsStatServMDFe xmlns="http://www.portalfiscal.inf.br/mdfe" versao="3.00"><cStat>107</cStat>)"
      R"(</retConsStatServMDFe>)";
  // The whole answer uses the prefix env, and the body is a plain retConsStatServMDFe without a
  // result element around it. RetWS must still be exactly that element.
  server_->Then({.status = 200,
                 .body = R"(<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Body>)" + answer +
                         "</env:Body></env:Envelope>",
                 .headers = {"Content-Type: application/soap+xml"}});
  EXPECT_TRUE(generic.Executar());
  EXPECT_EQ(generic.RetWS, answer);
  // The search starts at position 1, so a declaration that opens the envelope itself is not
  // counted; any later one would come from the message and break the XML.
  EXPECT_EQ(server_->LastRequest().body.find("<?xml", 1), std::string::npos) << server_->LastRequest().body;

  // A file saved with a byte-order mark before its declaration: both stay out of the envelope.
  generic.XMLEnvio = "\xEF\xBB\xBF" + generic.XMLEnvio;
  // No answer is queued this time, so the server replies by itself; what matters is the request it
  // received.
  EXPECT_TRUE(generic.Executar());
  const std::string marked = server_->LastRequest().body;
  EXPECT_EQ(marked.find("\xEF\xBB\xBF"), std::string::npos) << marked;
  EXPECT_EQ(marked.find("<?xml", 1), std::string::npos) << marked;
  EXPECT_NE(marked.find("<consStatServMDFe xmlns="), std::string::npos) << marked;
}

// A send whose reply is lost, recovered by the query from a reply that another authority's system writes with a
// namespace prefix declared on its envelope: the stored mdfeProc is well-formed, valid and verifies.
TEST_F(Loopback, ALostReplyRecoveredFromAPrefixedReplyIsStoredSound) {
  Manifesto& item = loop.AddManifest(109);
  // The request reaches the authoriser and the reply does not come back, so the component is left
  // with a signed manifest and no protocol.
  server_->Then({.options = {{"lose_reply", "1"}}});
  // Failure gives the text of the exception, or "nothing was thrown" when there was none. The
  // comparison demands an error without fixing its words.
  EXPECT_NE(test::Failure([&] { component.Enviar(109, false, true); }), "nothing was thrown");
  const std::string key = item.NumID();
  // The prefix r is declared on the envelope, far above the protocol. Once protMDFe is cut out for
  // the file, that declaration has to go with it, or the stored XML would use an undeclared
  // prefix. The digest is the one of the manifest just signed, so the protocol belongs to it.
  const std::string reply =
      R"(<soap12:Envelope xmlns:soap12="http://www.w3.org/2003/05/soap-envelope" )"
      R"(xmlns:r="http://www.portalfiscal.inf.br/mdfe"><soap12:Body><mdfeConsultaMDFResult )"
      R"(xmlns="http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta"><r:retConsSitMDFe versao="3.00">)"
      R"(<r:tpAmb>2</r:tpAmb><r:verAplic>RS20261201</r:verAplic><r:cStat>100</r:cStat>)"
      R"(<r:xMotivo>Autorizado o uso do MDF-e</r:xMotivo><r:cUF>35</r:cUF><r:protMDFe versao="3.00">)"
      R"(<r:infProt Id="MDFe935260000001234"><r:tpAmb>2</r:tpAmb><r:verAplic>RS20261201</r:verAplic><r:chMDFe>)" +
      key + R"(</r:chMDFe><r:dhRecbto>2026-12-01T11:00:00-04:00</r:dhRecbto><r:nProt>935260000001234</r:nProt>)" +
      "<r:digVal>" + item.MDFe().signature.DigestValue +
      R"(</r:digVal><r:cStat>100</r:cStat><r:xMotivo>Autorizado o uso do MDF-e</r:xMotivo></r:infProt>)"
      R"(</r:protMDFe></r:retConsSitMDFe></mdfeConsultaMDFResult></soap12:Body></soap12:Envelope>)";
  server_->Then({.status = 200, .body = reply, .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  TMDFeConsulta& consulta = ws.Consulta;
  // The key is set on the service itself and not passed through Consultar; the loaded manifest
  // with that key still receives the protocol.
  consulta.SetMDFeChave(key);
  ASSERT_TRUE(consulta.Executar());
  EXPECT_EQ(item.MDFe().procMDFe.nProt, "935260000001234");

  const std::string file = item.CalcularNomeArquivoCompleto();
  const std::string saved = test::ReadBytes(file);
  EXPECT_EQ(test::SchemaErrors(saved, "MDFe/procMDFe_v3.00.xsd"), "") << saved;
  EXPECT_EQ(TestComponent::SignatureErrors(file, "infMDFe"), "");
  // The protocol is stored as it was written: the prefix and the offset -04:00 are neither
  // rewritten nor converted.
  EXPECT_NE(saved.find("<r:dhRecbto>2026-12-01T11:00:00-04:00</r:dhRecbto>"), std::string::npos);
}

// xmlsec1's verdict on the signature inside the element `parent` of `xml`, which signs the element `signed_element`.
std::string SignatureVerdict(const std::string& xml, const std::string& parent, const std::string& signed_element) {
  // A document may hold several signatures, so the XPath picks the one directly under parent;
  // without it the tool would take the first. The tool also has to be told which element's Id is
  // an identifier, or the reference "#..." would not resolve. The final "-" makes it read xml from
  // its standard input. An empty result means that the signature holds.
  const test::ToolResult verified =
      test::RunTool({"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id",
                     "http://www.portalfiscal.inf.br/mdfe:" + signed_element, "--node-xpath",
                     "//*[local-name()='" + parent + "']/*[local-name()='Signature']", "-"},
                    xml);
  return verified.status == 0 ? std::string() : parent + ": " + verified.err;
}

// An authority that answers the situation as the reply's schema writes it: the protocol, signed, inside a protMDFe
// wrapper, each processed event inside a procEventoMDFe wrapper, and the status of a manifest since closed (132).
// Stored are the inner elements, valid and with their signatures holding; the manifest's protocol is the one that
// authorised it (100), and the combined file keeps every signature.
TEST_F(Loopback, ASituationReplyInTheSchemasWrappedFormIsStoredSound) {
  // The manifest whose authorisation did not come back.
  Manifesto& item = loop.AddManifest(116);
  // As in the test before: the server gets the manifest, the component gets no answer.
  server_->Then({.options = {{"lose_reply", "1"}}});
  EXPECT_NE(test::Failure([&] { component.Enviar(116, false, true); }), "nothing was thrown");
  const std::string key = item.NumID();

  // A signed and valid processed event of it, which the reply lists: its closing, registered under the protocol
  // that the reply brings.
  item.MDFe().procMDFe.nProt = "935260000005555";
  // AddClosing copies the protocol from the manifest, so the number had to be set by hand first.
  AddClosing(component, item);
  // Answers the closing that is sent below; the server's own reply would have another protocol.
  server_->Then(
      {.status = 200,
       .body = "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
               "<mdfeRecepcaoEventoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento\">"
               "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento>"
               "<tpAmb>2</tpAmb><verAplic>RS20261201</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
               "<xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>" +
               key +
               "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
               "<dhRegEvento>2026-12-01T11:00:00-04:00</dhRegEvento><nProt>935260000007777</nProt></infEvento>"
               "</retEventoMDFe></mdfeRecepcaoEventoResult></soap12:Body></soap12:Envelope>",
       .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  ASSERT_TRUE(component.EnviarEvento(1));
  // These are copies. Clearing the list further down destroys the items they are read from.
  const std::string event = component.EventoMDFe.Evento[0].RetInfEvento.XML;
  const std::string event_file = component.EventoMDFe.Evento[0].RetInfEvento.NomeArquivo;
  // Without its file, the event can only be there at the end if the query stored it.
  ASSERT_TRUE(std::filesystem::remove(event_file)) << event_file;
  component.EventoMDFe.Evento.Clear();
  const std::string ns = "http://www.portalfiscal.inf.br/mdfe";
  const std::string id = "MDFe935260000005555";
  // The protocol and the event declare no namespace of their own: they take the reply's, and are signed in it.
  std::string inherited_event = event;
  // Removes each declaration of the namespace: 9 is the length of the blank, xmlns=, and the two
  // quotes around the address. The event then inherits the namespace from the reply, which leaves
  // its canonical form, and so its digest, as it was signed.
  for (std::size_t at = 0; (at = inherited_event.find(" xmlns=\"" + ns + "\"")) != std::string::npos;) {
    inherited_event.erase(at, ns.size() + 9);
  }
  // The outer status is 132 and the inner one 100, and RS-REPLY and RS-PROT tell the two apart as
  // well. A reader that takes the first value it finds would store the reply's status as the
  // protocol's. SignatureElement adds a signature still to be filled in by the tool.
  const std::string template_answer =
      "<retConsSitMDFe versao=\"3.00\" xmlns=\"" + ns +
      "\"><tpAmb>2</tpAmb><verAplic>RS-REPLY</verAplic><cStat>132</cStat>"
      "<xMotivo>Encerramento de MDF-e homologado</xMotivo><cUF>35</cUF><protMDFe versao=\"3.00\">"
      "<protMDFe versao=\"3.00\"><infProt Id=\"" +
      id + "\"><tpAmb>2</tpAmb><verAplic>RS-PROT</verAplic><chMDFe>" + key +
      "</chMDFe><dhRecbto>2026-12-01T11:00:00-03:00</dhRecbto><nProt>935260000005555</nProt><digVal>" +
      item.MDFe().signature.DigestValue +
      "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt>" + SignatureElement(id, true) +
      "</protMDFe></protMDFe><procEventoMDFe versao=\"3.00\">" + inherited_event + "</procEventoMDFe></retConsSitMDFe>";
  const test::TempDir dir;
  const test::TestCertificate& authority = test::TestPki::Get().Issuer();
  // Without a node given, the tool signs the first Signature of the document, which is the
  // protocol's because protMDFe stands before the event. The event keeps the signature it came
  // with.
  const test::ToolResult signing = test::RunTool(
      {"xmlsec1", "--sign", "--privkey-pem", authority.key_file + "," + authority.pem_file, "--id-attr:Id",
       ns + ":infProt", "--output", dir.File("signed.xml"), dir.Write("template.xml", template_answer)});
  ASSERT_EQ(signing.status, 0) << signing.err;
  const std::string answer = RemoverDeclaracaoXML(test::ReadBytes(dir.File("signed.xml")));
  // Checks the reply itself before it is used, so a failure further down is about the component
  // and not about the test's data.
  ASSERT_EQ(test::SchemaErrors(answer, "MDFe/retConsSitMDFe_v3.00.xsd"), "") << "the schema's own form";
  ASSERT_EQ(SignatureVerdict(answer, "eventoMDFe", "infEvento"), "") << "the event's signature holds in the reply";
  server_->Then({.status = 200,
                 .body = "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                         "<mdfeConsultaMDFResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta\">" +
                         answer + "</mdfeConsultaMDFResult></soap12:Body></soap12:Envelope>",
                 .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  TMDFeConsulta& consulta = ws.Consulta;
  consulta.SetMDFeChave(key);
  // Asked for on the service, since this test calls Executar directly and not Consultar.
  consulta.ExtrairEventos = true;
  ASSERT_TRUE(consulta.Executar());
  EXPECT_EQ(consulta.cStat, 132);

  const TProcMDFe& protocol = item.MDFe().procMDFe;
  // Status, reason and application must all come from the inner infProt, although the call as a
  // whole reports 132.
  EXPECT_EQ(protocol.cStat, 100);
  EXPECT_EQ(protocol.xMotivo, "Autorizado o uso do MDF-e");
  EXPECT_EQ(protocol.verAplic, "RS-PROT");
  EXPECT_EQ(protocol.Id, id);
  EXPECT_EQ(protocol.nProt, "935260000005555");
  const std::string saved = test::ReadBytes(item.CalcularNomeArquivoCompleto());
  EXPECT_EQ(test::SchemaErrors(saved, "MDFe/procMDFe_v3.00.xsd"), "") << saved;
  EXPECT_EQ(SignatureVerdict(saved, "MDFe", "infMDFe"), "");
  // Two signatures in one file: the issuer's over infMDFe and the authority's over infProt. Either
  // breaks if its element is rewritten on the way to the store.
  EXPECT_EQ(SignatureVerdict(saved, "protMDFe", "infProt"), "");

  // The file is back under the name it had when the event was sent.
  ASSERT_TRUE(test::Exists(event_file)) << "stored again by the query: " << consulta.FalhaAoGravarEventos;
  const std::string stored_event = test::ReadBytes(event_file);
  EXPECT_EQ(test::SchemaErrors(stored_event, "MDFe/procEventoMDFe_v3.00.xsd"), "") << stored_event;
  EXPECT_EQ(SignatureVerdict(stored_event, "eventoMDFe", "infEvento"), "");

  // The combined file: no namespace on its wrapper, every element under it in its own, each signature holding.
  std::string combined;
  // Finds the combined file by its ending, as its folder is not assumed. If none matches, combined
  // stays empty and the ASSERT stops the test.
  for (const std::string& name : loop.folder.Files()) {
    if (name.ends_with(key + "-MDFeDFe.xml")) combined = test::ReadBytes(loop.folder.File(name));
  }
  ASSERT_FALSE(combined.empty());
  // The wrapper has no namespace, so MDFe has to declare its own; inheriting an empty one would
  // change what was signed.
  EXPECT_NE(combined.find("<MDFeDFe><procMDFe versao=\"3.00\"><MDFe xmlns=\"" + ns + "\">"), std::string::npos);
  EXPECT_EQ(SignatureVerdict(combined, "MDFe", "infMDFe"), "");
  EXPECT_EQ(SignatureVerdict(combined, "protMDFe", "infProt"), "");
  EXPECT_EQ(SignatureVerdict(combined, "eventoMDFe", "infEvento"), "");
}

// Another authority's system writes its event reply with a namespace prefix: the processed event is stored
// well-formed, valid, and with the event's signature holding.
TEST_F(Loopback, AnEventReplyWithANamespacePrefixIsStoredSound) {
  Manifesto& item = Authorised(110);
  AddClosing(component, item);
  // Here the answer element declares the prefix itself and the event sent by the component uses
  // the default namespace, so the stored document holds both forms side by side.
  const std::string reply =
      R"(<soap12:Envelope xmlns:soap12="http://www.w3.org/2003/05/soap-envelope"><soap12:Body>)"
      R"(<mdfeRecepcaoEventoResult xmlns="http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento">)"
      R"(<r:retEventoMDFe xmlns:r="http://www.portalfiscal.inf.br/mdfe" versao="3.00"><r:infEvento>)"
      R"(<r:tpAmb>2</r:tpAmb><r:verAplic>RS20261201</r:verAplic><r:cOrgao>35</r:cOrgao><r:cStat>135</r:cStat>)"
      R"(<r:xMotivo>Evento registrado e vinculado a MDF-e</r:xMotivo><r:chMDFe>)" +
      item.NumID() +
      R"(</r:chMDFe><r:tpEvento>110112</r:tpEvento><r:xEvento>Encerramento</r:xEvento><r:nSeqEvento>1</r:nSeqEvento>)"
      R"(<r:dhRegEvento>2026-12-01T11:00:00-04:00</r:dhRegEvento><r:nProt>935260000007777</r:nProt></r:infEvento>)"
      R"(</r:retEventoMDFe></mdfeRecepcaoEventoResult></soap12:Body></soap12:Envelope>)";
  // Queued after the manifest is authorised, so it is the event and not the sending that gets this
  // answer.
  server_->Then({.status = 200, .body = reply, .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  EXPECT_TRUE(component.EnviarEvento(1));
  const TInfEventoCollectionItem& sent = component.EventoMDFe.Evento[0];
  // Values are read in spite of the prefix.
  EXPECT_EQ(sent.RetInfEvento.nProt, "935260000007777");
  const std::string file = sent.RetInfEvento.NomeArquivo;
  ASSERT_TRUE(test::Exists(file)) << file;
  const std::string saved = test::ReadBytes(file);
  EXPECT_EQ(test::SchemaErrors(saved, "MDFe/procEventoMDFe_v3.00.xsd"), "") << saved;
  // The check is on the event's own signature, which must survive being joined to a prefixed
  // answer.
  EXPECT_EQ(TestComponent::SignatureErrors(file, "infEvento"), "");
}

// The authority may sign its answer to an event: the processed event keeps that signature, and it still holds
// there, whether the answer is written in the default namespace or with a prefix of its own.
TEST_F(Loopback, TheAuthoritysSignatureOfAnEventReplyIsKept) {
  const struct {
    const char* reason;
    const char* prefix;  // of the answer's names
    const char* envelope;
    int nMDF;
  } cases[] = {
      {"the default namespace, in a SOAP 1.1 envelope", "", "http://schemas.xmlsoap.org/soap/envelope/", 111},
      {"a prefix the answer declares, in a SOAP 1.2 envelope", "r:", "http://www.w3.org/2003/05/soap-envelope", 112},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    // Both lists are emptied for each row. Otherwise Evento[0] would still be the closing of the
    // row before, and its manifest would be sent again with the new one.
    component.Manifestos.Clear();
    component.EventoMDFe.Evento.Clear();
    Manifesto& item = Authorised(row.nMDF);
    AddClosing(component, item);
    const std::string p = row.prefix;
    // The Id ends in 11 or 12, so each row has its own, and the signature's reference is built
    // from the same text.
    const std::string id = "ID9352600000777" + std::to_string(row.nMDF - 100);
    const std::string answer = "<" + p + "retEventoMDFe xmlns" + (p.empty() ? "" : ":r") +
                               "=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><" + p + "infEvento Id=\"" +
                               id + "\"><" + p + "tpAmb>2</" + p + "tpAmb><" + p + "verAplic>RS20261201</" + p +
                               "verAplic><" + p + "cOrgao>35</" + p + "cOrgao><" + p + "cStat>135</" + p + "cStat><" +
                               p + "xMotivo>Evento registrado e vinculado a MDF-e</" + p + "xMotivo><" + p + "chMDFe>" +
                               item.NumID() + "</" + p + "chMDFe><" + p + "tpEvento>110112</" + p + "tpEvento><" + p +
                               "dhRegEvento>2026-12-01T11:00:00-02:00</" + p + "dhRegEvento><" + p +
                               "nProt>935260000007777</" + p + "nProt></" + p + "infEvento>" +
                               SignatureElement(id, true) + "</" + p + "retEventoMDFe>";
    const test::TempDir dir;
    const test::TestCertificate& authority = test::TestPki::Get().Issuer();
    const test::ToolResult signing =
        test::RunTool({"xmlsec1", "--sign", "--privkey-pem", authority.key_file + "," + authority.pem_file,
                       "--id-attr:Id", "http://www.portalfiscal.inf.br/mdfe:infEvento", "--output",
                       dir.File("signed.xml"), dir.Write("template.xml", answer)});
    ASSERT_EQ(signing.status, 0) << signing.err;
    const std::string reply =
        "<s:Envelope xmlns:s=\"" + std::string(row.envelope) +
        "\"><s:Body><mdfeRecepcaoEventoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento\">" +
        RemoverDeclaracaoXML(test::ReadBytes(dir.File("signed.xml"))) +
        "</mdfeRecepcaoEventoResult></s:Body></s:Envelope>";
    server_->Then({.status = 200, .body = reply, .headers = {"Content-Type: text/xml; charset=utf-8"}});
    ASSERT_TRUE(component.EnviarEvento(1));
    const std::string saved = component.EventoMDFe.Evento[0].RetInfEvento.XML;
    EXPECT_EQ(test::SchemaErrors(saved, "MDFe/procEventoMDFe_v3.00.xsd"), "") << saved;
    // Both elements hold an infEvento with an Id, so the XPath names the parent: first the
    // issuer's signature, then the authority's.
    for (const char* group : {"eventoMDFe", "retEventoMDFe"}) {
      const test::ToolResult verified =
          test::RunTool({"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id",
                         "http://www.portalfiscal.inf.br/mdfe:infEvento", "--node-xpath",
                         "//*[local-name()='" + std::string(group) + "']/*[local-name()='Signature']", "-"},
                        saved);
      EXPECT_EQ(verified.status, 0) << group << ": " << verified.err << saved;
    }
  }
}

TEST_F(Loopback, FailuresGiveAClearErrorAndKeepTheStoredManifest) {
  Manifesto& item = Authorised(108);
  const std::string file = item.CalcularNomeArquivoCompleto();
  const std::string stored = test::ReadBytes(file);
  // Compares the whole content by bytes, with a short message in place of two printed documents.
  const auto unchanged = [&] { EXPECT_TRUE(test::ReadBytes(file) == stored) << "the processed file changed"; };

  // Signing an authorised manifest again leaves its processed file alone.
  item.Assinar();
  unchanged();

  // Each case queues one step: an HTTP error, a dropped connection, and a regular reply with a
  // rejection. They fail at different levels and must all end the same way, with an error, an idle
  // component and the file untouched.
  struct Case {
    const char* reason;
    test::Step step;
    const char* expected;  // part of the error
  } cases[] = {
      {"a fault", {.status = 500, .body = "<soap:Envelope/>"}, "Erro HTTP: 500"},
      {"a lost reply", {.drop = true}, ""},
      {"a rejection", {.cStat = 217, .xMotivo = "Rejeição: MDF-e não consta"}, "Rejeição: MDF-e não consta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    server_->Then(c.step);
    const std::string error = test::Failure([&] {
      TMDFeConsulta& consulta = ws.Consulta;
      consulta.SetMDFeChave(item.NumID());
      // A false result without an exception is turned into one, so that a silent refusal fails the
      // first or second check with a text of its own.
      if (!consulta.ExecuteOrReport()) throw std::runtime_error("refused without a report");
    });
    EXPECT_NE(error, "nothing was thrown");
    // The lost reply expects an empty text, which is found in any string; for that case the line
    // above is the real check.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // The status must return to idle on the error path too, or the component would look busy after
    // a failed call.
    EXPECT_EQ(component.Status(), stMDFeIdle);
    unchanged();
  }
}

TEST_F(Loopback, RejectedLotAndPollingThatRunsOut) {
  Manifesto& rejected = loop.AddManifest(109);
  // The lot itself is refused, so there is no receipt, no query of one follows, and the file of
  // such a query must not exist.
  server_->Reject(215, "Rejeição: Falha no schema XML");
  EXPECT_EQ(test::Failure([&] { component.Enviar(109, false, false); }), "Rejeição: Falha no schema XML");
  EXPECT_FALSE(rejected.Processado());
  EXPECT_FALSE(test::Exists(loop.folder.File("soap/109-pro-rec.xml")));

  // The rejected manifest is taken out, so the second send holds the pending one alone.
  component.Manifestos.Clear();
  Manifesto& pending = loop.AddManifest(110);
  component.Configuracoes.WebServices.SetTentativas(2);
  // 200 milliseconds is below the least pause allowed; the recorded pauses are 1000 each.
  component.Configuracoes.WebServices.SetIntervaloTentativas(200);
  // Ten pending answers are more than the two tries allowed, so the query gives up before the lot
  // is processed.
  server_->Then({.options = {{"pending", "10"}}});
  EXPECT_EQ(test::Failure([&] { component.Enviar(110, false, false); }), "Lote em processamento");
  EXPECT_EQ(loop.sleeps, (std::vector<int>{1000, 1000})) << "two retries, each after the shortest pause";
  EXPECT_FALSE(pending.Confirmado());
  // The manifest is on disk in its signed form, but without a protocol it must not be wrapped as
  // processed.
  EXPECT_EQ(test::ReadBytes(pending.CalcularNomeArquivoCompleto()).find("<mdfeProc"), std::string::npos);
  EXPECT_EQ(component.Status(), stMDFeIdle);
}

}  // namespace
}  // namespace tarvo::mdfe

namespace tarvo::mdfe {
namespace {

// The same manifest signed again under a renewed certificate (same CNPJ, new serial and key), sent and queried:
// the authorised file stays as the first reply made it.
TEST_F(Loopback, ARenewedCertificateAResendAndAQueryLeaveTheAuthorisedFile) {
  Manifesto& item = Authorised(131);
  const std::string file = item.CalcularNomeArquivoCompleto();
  const std::string authorised = test::ReadBytes(file);
  ASSERT_NE(authorised.find("<protMDFe"), std::string::npos);
  // Cuts the signed MDFe out of the processed file; 7 is the length of the closing tag, which has
  // to be included.
  const std::string signed_text =
      authorised.substr(authorised.find("<MDFe"), authorised.find("</MDFe>") + 7 - authorised.find("<MDFe"));

  // With own_key the new certificate gets a key pair of its own, so a signature made with it
  // cannot equal the first one.
  const test::TestCertificate renewed = test::TestPki::Get().Issue({.own_key = true});
  component.Configuracoes.Certificados.SetSenha(renewed.password);
  component.Configuracoes.Certificados.SetDadosPFX(renewed.PfxBytes());
  component.Manifestos.Clear();
  component.Manifestos.Add().LerXML(signed_text);
  // The lot has number 132 while the manifest keeps its key of number 131, so the resend aims at
  // the same file.
  EXPECT_TRUE(component.Enviar(132, false, false));
  // Shows that the manifest really was signed again. If the old certificate were still in it, the
  // unchanged file below would prove nothing.
  EXPECT_NE(RetornarConteudoEntre(component.Manifestos[0].XMLAssinado(), "<X509Certificate>", "</X509Certificate>"),
            RetornarConteudoEntre(signed_text, "<X509Certificate>", "</X509Certificate>"));
  EXPECT_EQ(test::ReadBytes(file), authorised) << "the resend replaced the authorised file";
  // The query is a second way to the same file: it too gets a protocol, and would join it to the
  // newly signed manifest.
  EXPECT_TRUE(component.Consultar());
  EXPECT_EQ(test::ReadBytes(file), authorised) << "the query replaced the authorised file";
}

// A manifest changed after signing, its signature kept, is not joined to its protocol in the store; the query
// answers all the same and says why.
TEST_F(Loopback, AManifestChangedAfterSigningIsNotStoredAsAuthorised) {
  Manifesto& item = Authorised(133);
  const std::string file = item.CalcularNomeArquivoCompleto();
  const std::string authorised = test::ReadBytes(file);
  std::string changed =
      authorised.substr(authorised.find("<MDFe"), authorised.find("</MDFe>") + 7 - authorised.find("<MDFe"));
  // The search for the value begins at the totals, so an earlier vCarga elsewhere is not taken.
  // The 8 skips the tag, and the inserted 9 becomes the first digit: a value of 1000.00 would read
  // 91000.00.
  const std::size_t total = changed.find("<vCarga>", changed.find("<tot>")) + 8;
  changed.insert(total, "9");
  // The processed file is replaced by the changed manifest without a protocol, so nothing
  // authorised is left on disk that could hide the result.
  test::WriteBytes(file, changed);
  component.Manifestos.Clear();
  Manifesto& loaded = component.Manifestos.Add();
  loaded.LerXML(changed);
  // Ties the loaded document to that file, so a save by the query would land there.
  loaded.NomeArq = file;
  // The query still succeeds with 100, since the authority knows the key. That the result could
  // not be stored is told apart, in FalhaAoGravar.
  EXPECT_TRUE(component.Consultar());
  EXPECT_EQ(component.WebServices().Consulta.cStat, 100);
  const std::string failure = component.WebServices().Consulta.FalhaAoGravar;
  EXPECT_NE(failure.find("assinatura não confere"), std::string::npos) << failure;
  // The file is neither completed with the protocol nor put back to its earlier content.
  EXPECT_EQ(test::ReadBytes(file), changed);
  EXPECT_NE(TestComponent::SignatureErrors(file, "infMDFe"), "") << "the independent verifier agrees";
}

}  // namespace
}  // namespace tarvo::mdfe
