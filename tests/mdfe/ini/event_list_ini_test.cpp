// The MDF-e event list read from INI text.
#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "mdfe/ini/event_list_ini.h"

namespace tarvo::mdfe {
namespace {

// Feeds short INI texts to IniToEventoMDFe and checks the request that it fills: the batch number,
// the events, and the detail sections that the events share. The texts are joined by hand, so that
// section names, counter widths and missing keys are exactly what a test needs. A value that
// cannot be converted surfaces as EConvertError, while an unknown event code is mapped to a value
// of its own.
constexpr char kKey[] = "41240511222333000181580010000000771345678125";

TEST(MDFeEventListIni, EveryEventReadsTheSharedSections) {
  // The detail sections carry no event number, so both events must receive them. In infPrazo001001
  // the first three digits name the payment and the last three the instalment.
  const std::string text = std::string("[EVENTO]\r\nidLote=12\r\n") + "[EVENTO001]\r\nchMDFe=" + kKey +
                           "\r\ntpEvento=110112\r\ndtEnc=09/05/2024\r\ncUF=41\r\n" + "[EVENTO002]\r\nchMDFe=" + kKey +
                           "\r\ntpEvento=123456\r\n" +
                           "[infDoc0001]\r\nchNFe=A\r\ncMunDescarga=4106902\r\n[infDoc0002]\r\nchNFe=B\r\n" +
                           "[infDoc003]\r\nchNFe=C\r\n" + "[infViagens]\r\nqtdViagens=3\r\nnroViagem=1\r\n" +
                           "[infPag001]\r\nidEstrangeiro=EX\r\nCNPJCPF=11222333000181\r\nindPag=1\r\n"
                           "indAltoDesemp=\r\n" +
                           "[infPrazo001001]\r\nvParcela=5\r\n";
  TEventoMDFe request;
  IniToEventoMDFe(text, request);
  EXPECT_EQ(request.idLote, 12);
  ASSERT_EQ(request.Evento.Count(), 2);
  const TInfEvento& first = request.Evento[0].InfEvento;
  EXPECT_EQ(first.tpEvento, teEncerramento);
  // No nSeqEvento stands in the text; the 1 comes from the reader.
  EXPECT_EQ(first.nSeqEvento, 1);
  // Dates are read day first: 09/05/2024 is 9 May.
  EXPECT_EQ(first.detEvento.dtEnc, DateTime::Encode(2024, 5, 9));
  // An unknown code, here 123456, does not stop the read.
  EXPECT_EQ(request.Evento[1].InfEvento.tpEvento, teNaoMapeado);
  for (int i : {0, 1}) {
    const TDetEvento& det = request.Evento[i].InfEvento.detEvento;
    ASSERT_EQ(det.infDoc.Count(), 2);  // four-digit counters only
    EXPECT_EQ(det.infViagens.qtdViagens, 3);
    ASSERT_EQ(det.infPag.Count(), 1);
    // The section gives both idEstrangeiro and CNPJCPF; the foreign identification wins and the
    // other is dropped.
    EXPECT_EQ(det.infPag[0].CNPJCPF, "");
    EXPECT_EQ(det.infPag[0].infPrazo.Count(), 1);
    EXPECT_EQ(det.infPag[0].indAltoDesemp, TinfPagCollectionItem().indAltoDesemp);  // not read here
  }
}

// A number that does not read is refused, never taken as zero.
TEST(MDFeEventListIni, RefusesANumberThatDoesNotRead) {
  // This part reads without error, so a refusal below must come from the infViagens line added to
  // it.
  const std::string event = std::string("[EVENTO001]\r\nchMDFe=") + kKey + "\r\ntpEvento=110115\r\n";
  const struct {
    std::string text;
    const char* message;
  } refused[] = {
      {"[EVENTO]\r\nidLote=1O\r\n", "'1O' is not a valid integer value"},
      {event + "[infViagens]\r\nqtdViagens=dois\r\nnroViagem=1\r\n", "'dois' is not a valid integer value"},
      {event + "[infViagens]\r\nqtdViagens=2\r\nnroViagem=1a\r\n", "'1a' is not a valid integer value"},
  };
  for (const auto& r : refused) {
    TEventoMDFe request;
    try {
      IniToEventoMDFe(r.text, request);
      // Reached when nothing was thrown; the remaining rows still run.
      ADD_FAILURE() << r.text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), r.message) << r.text;
    }
  }
  TEventoMDFe request;
  IniToEventoMDFe("[EVENTO]\r\nidLote=999999999999999\r\n", request);
  // Fifteen digits do not fit in 32 bits, whose signed limit is 2147483647, so the batch number
  // needs a wider type.
  EXPECT_EQ(request.idLote, 999999999999999);
}

TEST(MDFeEventListIni, EmptyListsAndFailures) {
  TEventoMDFe request;
  // A leftover event, to show that reading a text without events empties the list.
  request.Evento.New();
  IniToEventoMDFe("[EVENTO]\r\nidLote=1\r\n", request);
  EXPECT_EQ(request.Evento.Count(), 0);
  EXPECT_THROW(IniToEventoMDFe(std::string("[EVENTO001]\r\nchMDFe=") + kKey + "\r\ndhEvento=x\r\n", request),
               EConvertError);
}

// The payment event's payments are read when the first is not there, as the manifest's are.
TEST(MDFeEventListIni, APaymentWithoutTheFirstIsRead) {
  const std::string text = std::string("[EVENTO001]\r\nchMDFe=") + kKey + "\r\ntpEvento=110116\r\n" +
                           "[infPag002]\r\nxNome=PAGADOR\r\nCNPJCPF=11222333000181\r\nindPag=0\r\n";
  TEventoMDFe request;
  IniToEventoMDFe(text, request);
  ASSERT_EQ(request.Evento.Count(), 1);
  const TDetEvento& det = request.Evento[0].InfEvento.detEvento;
  // Section 002 becomes item 0: the list closes up and does not keep the number.
  ASSERT_EQ(det.infPag.Count(), 1);
  EXPECT_EQ(det.infPag[0].xNome, "PAGADOR");
  EXPECT_EQ(det.infPag[0].CNPJCPF, "11222333000181");
}

}  // namespace
}  // namespace tarvo::mdfe
