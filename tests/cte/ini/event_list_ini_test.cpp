// The CT-e event list read from INI text.
#include <gtest/gtest.h>

#include "cte/ini/event_list_ini.h"
#include "foundation/core/errors.h"

namespace tarvo::cte {
namespace {

// The 44-digit CT-e key that these events name. Its digits are not checked in this file, but a key
// has to be there: a section whose chCTe is blank yields no event, as the last test shows.
constexpr char kKey[] = "35261252601815000120570010000043211102938474";

TEST(CTeEventListIni, ReadsEventsWithTheDetailsOfTheirType) {
  // EVENTO001 to EVENTO004 make one event each. DETEVENTO and TOMADOR name no event: 001 and 002
  // there count the corrections, which go to both letters. Event 4 has a code that maps to no type
  // and is kept all the same.
  const std::string text = std::string("[EVENTO]\r\nidLote=-1\r\n") + "[EVENTO001]\r\nchCTe=" + kKey +
                           "\r\ntpEvento=110110\r\ndhEvento=29/12/2026 10:00:00\r\n" + "[EVENTO002]\r\nchCTe=" + kKey +
                           "\r\ntpEvento=110110\r\nnSeqEvento=2\r\n" + "[EVENTO003]\r\nchCTe=" + kKey +
                           "\r\ntpEvento=110113\r\nvTPrest=1.234,5\r\nUFIni=SP\r\n" + "[EVENTO004]\r\nchCTe=" + kKey +
                           "\r\ntpEvento=999999\r\n" +
                           "[DETEVENTO001]\r\ngrupoAlterado=ide\r\ncampoAlterado=natOp\r\nvalorAlterado=X\r\n" +
                           "[DETEVENTO002]\r\ngrupoAlterado=compl\r\nnroItemAlterado=2\r\n" +
                           "[TOMADOR]\r\ntoma=4\r\nUF=PR\r\nCNPJCPF=94821993000106\r\nIE=ISENTO\r\n";
  TEventoCTe request;
  request.Evento.New();  // emptied first
  IniToEventoCTe(text, request);
  EXPECT_EQ(request.idLote, -1);
  ASSERT_EQ(request.Evento.Count(), 4);
  const TInfEvento& first = request.Evento[0].InfEvento;
  EXPECT_EQ(first.tpEvento, teCCe);
  // Event 1 gives no nSeqEvento and gets 1. It gives no conditions of use either, and yet xCondUso
  // has a text.
  EXPECT_EQ(first.nSeqEvento, 1);
  EXPECT_EQ(first.dhEvento, DateTime::Encode(2026, 12, 29, 10, 0, 0));
  EXPECT_FALSE(first.detEvento.xCondUso().empty());
  // Both correction letters take the same corrections.
  for (int i : {0, 1}) {
    const TInfCorrecaoCollection& c = request.Evento[i].InfEvento.detEvento.infCorrecao;
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c[1].grupoAlterado, "compl");
    EXPECT_EQ(c[1].nroItemAlterado, 2);
  }
  const TDetEvento& epec = request.Evento[2].InfEvento.detEvento;
  // The comma is the decimal sign and the point groups thousands: 1.234,5 is 1234.5, held with
  // four decimals as 12345000.
  EXPECT_EQ(epec.vTPrest, Currency::FromScaled(12345000));
  EXPECT_EQ(epec.toma, tmOutros);
  EXPECT_EQ(epec.UF, "PR");
  EXPECT_EQ(epec.CNPJCPF, "94821993000106");
  EXPECT_EQ(request.Evento[3].InfEvento.tpEvento, teNaoMapeado);
}

TEST(CTeEventListIni, ReadsGtvDocumentsAndDeliveredInvoices) {
  // Section numbers nest: infEspecie001001 is item 001 of document 001, and rem003 is the sender
  // of document 003. Number 002 is left out, so a reader that stopped at the first gap would lose
  // document 003.
  const std::string text = std::string("[EVENTO001]\r\nchCTe=") + kKey + "\r\ntpEvento=110170\r\n" +
                           "[EVENTO002]\r\nchCTe=" + kKey + "\r\ntpEvento=110180\r\n" +
                           "[infGTV001]\r\nnDoc=1\r\n[infGTV003]\r\nnDoc=3\r\n" +
                           "[infEspecie001001]\r\ntpEspecie=1\r\nvEspecie=10\r\n" +
                           "[rem003]\r\nCNPJCPF=94821993000106\r\nxNome=REMETENTE\r\n" +
                           "[infEntrega0001]\r\nchNFe=A\r\n[infEntrega002]\r\nchNFe=B\r\n";
  TEventoCTe request;
  IniToEventoCTe(text, request);
  ASSERT_EQ(request.Evento.Count(), 2);
  // Every document present is read, across a gap and past a document without its sender.
  const TInfGTVCollection& gtv = request.Evento[0].InfEvento.detEvento.infGTV;
  ASSERT_EQ(gtv.Count(), 2);
  ASSERT_EQ(gtv[0].infEspecie.Count(), 1);
  EXPECT_EQ(gtv[0].infEspecie[0].vEspecie, Currency::FromInt(10));
  EXPECT_EQ(gtv[0].rem.CNPJCPF, "");
  EXPECT_EQ(gtv[1].nDoc, "3");
  EXPECT_EQ(gtv[1].rem.xNome, "REMETENTE");
  // Delivered invoices count with four digits.
  const TInfEntregaCollection& entregas = request.Evento[1].InfEvento.detEvento.infEntrega;
  // infEntrega002 has three digits, so it is not found and invoice B stays out.
  ASSERT_EQ(entregas.Count(), 1);
  EXPECT_EQ(entregas[0].chNFe, "A");
}

// A number or a code that does not read is refused, never taken as zero or the first code.
TEST(CTeEventListIni, RefusesANumberOrACodeThatDoesNotRead) {
  const std::string event = std::string("[EVENTO001]\r\nchCTe=") + kKey + "\r\n";
  const struct {
    std::string text;
    const char* message;
  } refused[] = {
      {"[EVENTO]\r\nidLote=abc\r\n", "'abc' is not a valid integer value"},
      {event + "tpEvento=110110\r\n[DETEVENTO001]\r\ngrupoAlterado=ide\r\nnroItemAlterado=2a\r\n",
       "'2a' is not a valid integer value"},
      {event + "tpEvento=110113\r\nmodal=2\r\n",
       "'2' não é um valor aceito em modal; valores aceitos: 01, 02, 03, 04, 05, 06."},
      {event + "tpEvento=110170\r\n[infGTV001]\r\nnDoc=1\r\n[infEspecie001001]\r\ntpEspecie=5\r\n",
       "'5' não é um valor aceito em tpEspecie; valores aceitos: 1, 2, 3, 4."},
  };
  // The whole message is compared, and 2a has to be refused as it stands, not read as 2 up to the
  // letter. Each row has a request of its own, so nothing read for one row shows in the next.
  for (const auto& r : refused) {
    TEventoCTe request;
    try {
      IniToEventoCTe(r.text, request);
      ADD_FAILURE() << r.text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), r.message) << r.text;
    }
  }
  // The batch number is the request's 64-bit one, up to the fifteen digits of its layout.
  TEventoCTe request;
  IniToEventoCTe("[EVENTO]\r\nidLote=999999999999999\r\n", request);
  EXPECT_EQ(request.idLote, 999999999999999);
}

TEST(CTeEventListIni, EmptyListsAndFailures) {
  TEventoCTe request;
  // The blank key gives no event, but the batch number is still read.
  IniToEventoCTe("[EVENTO]\r\nidLote=5\r\n[EVENTO001]\r\nchCTe=\r\n", request);
  EXPECT_EQ(request.idLote, 5);
  EXPECT_EQ(request.Evento.Count(), 0);

  // An event is put in by hand so that the count of 0 below proves something: the list is emptied
  // even when the text is refused.
  request.Evento.New();
  EXPECT_THROW(IniToEventoCTe("not an ini", request), Exception);
  EXPECT_EQ(request.Evento.Count(), 0);
  // 31 February has the form of a date but is no day, and is refused like a malformed number.
  EXPECT_THROW(IniToEventoCTe(std::string("[EVENTO001]\r\nchCTe=") + kKey + "\r\ndhEvento=31/02/2026\r\n", request),
               EConvertError);
}

}  // namespace
}  // namespace tarvo::cte
