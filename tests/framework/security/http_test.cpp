#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "foundation/core/errors.h"
#include "framework/security/http_backends.h"
#include "framework/security/send_thread.h"
#include "framework/security/ssl.h"
#include "support/authoriser.h"
#include "support/test_pki.h"

namespace tarvo {
namespace {

using test::Authoriser;
using test::Listener;
using test::TestPki;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kEnvelope[] =
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
    "<soap12:Body><a>São Paulo &amp; Goiânia</a></soap12:Body></soap12:Envelope>";

// Each test has an authoriser of its own, so that a step one request never took cannot answer another test's.
class SecureHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<Authoriser>();
    seen_ = server_->Requests().size();
  }

  std::vector<test::ReceivedRequest> Received() const {
    std::vector<test::ReceivedRequest> all = server_->Requests();
    return {all.begin() + static_cast<long>(seen_), all.end()};
  }

  // Wine's WinINet takes no client certificate (it refuses the option with 12009); there those stacks are tested
  // without one, against the listener that asks for none.
  static bool PresentsCertificate(TSSLHttpLib http) {
    return !test::UnderWine() || (http != httpWinINet && http != httpIndy);
  }
  static Listener Secure(TSSLHttpLib http) { return PresentsCertificate(http) ? Listener::kMutual : Listener::kPublic; }

  // The issuer's PFX, over the chosen stack.
  static void Configure(TDFeSSL& ssl, TSSLHttpLib http) {
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLHttpLib(http);
    ssl.SetSenha(TestPki::Get().Issuer().password);
    ssl.SetDadosPFX(TestPki::Get().Issuer().PfxBytes());
    ssl.UseCertificateHTTP = PresentsCertificate(http);
    ssl.TimeOut = 20000;
  }

  // The message of what `send` throws.
  template <class Send>
  static std::string Failure(Send send) {
    try {
      send();
    } catch (const std::exception& error) {
      return error.what();
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
  }

  std::unique_ptr<Authoriser> server_;
  size_t seen_ = 0;
};

struct Stack {
  TSSLHttpLib lib;
  const char* agent;
  const char* content_type;
  const char* tls;  // empty where the system's own choice applies
};

constexpr Stack kStacks[] = {
    {httpWinHttp, "WinHTTP Zarq/1.0", "application/soap+xml; charset=utf-8; charset=utf-8", "TLSv1.2"},
    {httpWinINet, "WinINet Zarq/1.0", "application/soap+xml; charset=utf-8; charset=utf-8", ""},
    {httpOpenSSL, "Synapse OpenSSL Zarq/1.0", "application/soap+xml; charset=utf-8", "TLSv1.2"},
    {httpIndy, "", "application/soap+xml; charset=utf-8", ""},
};

TEST_F(SecureHttp, EveryStackPostsWithTheClientCertificate) {
  for (const Stack& stack : kStacks) {
    TDFeSSL ssl;
    Configure(ssl, stack.lib);
    server_->Then({.status = 200, .body = "<ok>çã</ok>"});
    EXPECT_EQ(ssl.Enviar(kEnvelope, server_->Url("/ws/CTeStatusServicoV4", Secure(stack.lib)), "urn:acao"),
              "<ok>çã</ok>");
    EXPECT_EQ(ssl.HTTPResultCode(), 200);
    const test::ReceivedRequest request = server_->LastRequest();
    EXPECT_EQ(request.method, "POST") << stack.lib;
    EXPECT_EQ(request.body, kEnvelope);
    if (PresentsCertificate(stack.lib)) {
      EXPECT_EQ(request.client, std::string(test::kTestHolder) + ":" + test::kTestCnpj) << stack.lib;
    }
    if (*stack.tls) {
      EXPECT_EQ(request.tls, stack.tls) << stack.lib;
    } else {
      EXPECT_THAT(request.tls, ::testing::AnyOf("TLSv1.2", "TLSv1.3")) << stack.lib;
    }
    EXPECT_EQ(request.Header("SOAPAction"), "\"urn:acao\"") << stack.lib;
    EXPECT_EQ(request.Header("Content-Type"), stack.content_type) << stack.lib;
    if (*stack.agent) {
      EXPECT_EQ(request.Header("User-Agent"), stack.agent);
    }
  }
}

// The road of the exported functions: the store's certificate, found by its serial number, signs and is presented.
TEST_F(SecureHttp, AStoreCertificateFoundBySerialSignsAndPostsOverWinHttp) {
  const test::TestCertificate holder = TestPki::Get().Issue({.common_name = "LOJA DO TESTE:11222333000181"});
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(cryWinCrypt);
  ssl.SetSSLHttpLib(httpWinHttp);
  ssl.SetSSLXmlSignLib(xsMsXml);
  ssl.SetNumeroSerie(TestPki::Get().Install(holder));
  ssl.TimeOut = 20000;
  const std::string signed_xml = ssl.Assinar("<a><b Id=\"x1\">Ação &amp; cia</b></a>", "a", "b");
  std::string message;
  EXPECT_TRUE(ssl.VerificarAssinatura(signed_xml, message, "b")) << message;
  server_->Then({.status = 200, .body = "<ok/>"});
  EXPECT_EQ(ssl.Enviar(signed_xml, server_->Url("/ws/CTeRecepcaoSincV4"), "urn:a"), "<ok/>");
  EXPECT_EQ(server_->LastRequest().client, "LOJA DO TESTE:11222333000181");
  EXPECT_EQ(server_->LastRequest().body, signed_xml);
  EXPECT_EQ(ssl.CertTipo(), tpcA1);
}

// TLS 1.3 when asked for; SSL 3 is not offered at all, and the caller hears so before anything is sent.
TEST_F(SecureHttp, TheOwnTlsLayerTakesTheVersionAsked) {
  TDFeSSL ssl;
  Configure(ssl, httpOpenSSL);
  ssl.SSLType = LT_TLSv1_3;
  server_->Then({.status = 200, .body = "ok"});
  EXPECT_EQ(ssl.Enviar(kEnvelope, server_->Url("/ws"), "a"), "ok");
  EXPECT_EQ(server_->LastRequest().tls, "TLSv1.3");
  ssl.SSLType = LT_SSLv3;
  const size_t before = server_->Requests().size();
  EXPECT_THAT(Failure([&] { ssl.Enviar(kEnvelope, server_->Url("/ws"), "a"); }), HasSubstr("não suporta LT_SSLv3"));
  EXPECT_EQ(server_->Requests().size(), before);
}

TEST_F(SecureHttp, ReportsTheRealStatusAndWrapsARejectedOne) {
  for (const Stack& stack : kStacks) {
    TDFeSSL ssl;
    Configure(ssl, stack.lib);
    server_->Then({.status = 500, .body = "<falha/>"});
    EXPECT_EQ(ssl.Enviar(kEnvelope, server_->Url("/ws", Secure(stack.lib)), "a", {}, {}, false), "<falha/>");
    EXPECT_EQ(ssl.HTTPResultCode(), 500) << stack.lib;
    server_->Then({.status = 503, .body = "<fora/>"});
    const std::string message = Failure([&] { ssl.Enviar(kEnvelope, server_->Url("/ws", Secure(stack.lib)), "a"); });
    EXPECT_THAT(message, HasSubstr("Erro HTTP: 503")) << stack.lib;
    EXPECT_THAT(message, HasSubstr("<fora/>"));
  }
}

const std::vector<std::string> kCertificateErrors = {"Erro Interno: 12175", "Erro Interno: 12157",
                                                     "Erro Interno: 12045", "Erro Interno: 12038"};

// Each failure names its cause in words a person can act on.
TEST_F(SecureHttp, FailuresAreClear) {
  const struct {
    const char* reason;
    Listener listener;
    test::Step step;
    int timeout_ms;
    std::vector<std::string> expected;  // any of them
  } cases[] = {
      // A certificate error, or the secure channel's, as the stack names it.
      {"server signed by nobody we trust", Listener::kUntrusted, {}, 20000, kCertificateErrors},
      {"server certificate for another name", Listener::kWrongHost, {}, 20000, kCertificateErrors},
      {"connection dropped", Listener::kMutual, {.drop = true}, 20000, {"Erro Interno: 12"}},
      // Last: a request that times out before the authoriser has read it leaves its step behind.
      {"server answers too late",
       Listener::kMutual,
       {.status = 200, .body = "x", .delay_ms = 3000},
       500,
       {"Erro Interno: 12002"}},
  };
  for (const Stack& stack : kStacks) {
    server_ = std::make_unique<Authoriser>();
    for (const auto& row : cases) {
      // Wine's WinHTTP and WinINet keep no time-out of their own: there only the other stack is timed.
      if (test::UnderWine() && row.timeout_ms < 1000 && stack.lib != httpOpenSSL) continue;
      TDFeSSL ssl;
      Configure(ssl, stack.lib);
      ssl.TimeOut = row.timeout_ms;
      const Listener listener = row.listener == Listener::kMutual ? Secure(stack.lib) : row.listener;
      if (row.listener == Listener::kMutual) server_->Then(row.step);
      const std::string message = Failure([&] { ssl.Enviar(kEnvelope, server_->Url("/ws", listener), "a"); });
      EXPECT_TRUE(std::any_of(row.expected.begin(), row.expected.end(),
                              [&](const std::string& text) { return message.find(text) != std::string::npos; }))
          << stack.lib << ": " << row.reason << ": " << message;
    }
  }
}

// A reply past the bound is refused as it arrives; the caller reads which bound, from every stack, and the next send
// describes its own failure, not that one.
TEST_F(SecureHttp, AReplyPastTheBoundSaysSo) {
  const std::string past =
      "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n" + std::string(platform::kHttpMaxReplySize + 100000, 'a');
  for (const Stack& stack : kStacks) {
    TDFeSSL ssl;
    Configure(ssl, stack.lib);
    server_->Then({.body = past, .raw = true});
    const std::string message = Failure([&] { ssl.Enviar(kEnvelope, server_->Url("/ws", Secure(stack.lib)), "a"); });
    EXPECT_THAT(message, HasSubstr("a resposta passa do limite de 16 MiB (16777216 bytes)")) << stack.lib;
    EXPECT_THAT(message, HasSubstr("Erro Interno: 12152")) << stack.lib;

    server_->Then({.status = 503, .body = "<fora/>"});
    const std::string next = Failure([&] { ssl.Enviar(kEnvelope, server_->Url("/ws", Secure(stack.lib)), "a"); });
    EXPECT_THAT(next, HasSubstr("Erro HTTP: 503")) << stack.lib;
    EXPECT_THAT(next, Not(HasSubstr("16 MiB"))) << stack.lib;
  }
}

// openssl's own server, on loopback: one that demands a client certificate of an authority other than ours refuses
// the one presented, which the message must say instead of blaming the server's certificate; one whose own
// certificate nobody trusts must still be told apart.
TEST_F(SecureHttp, TellsARefusedClientCertificateFromAnUntrustedServer) {
  const std::string pki = TestPki::Get().Folder() + "/";
  const std::vector<std::string> demanding = {"-cert",
                                              pki + "server.pem",
                                              "-key",
                                              pki + "server.key",
                                              "-Verify",
                                              "1",
                                              "-CAfile",
                                              pki + "untrusted.pem",
                                              "-verify_return_error"};
  const std::string refused = "O servidor recusou o Certificado Digital do cliente";
  const struct {
    const char* reason;
    std::vector<std::string> options;
    TSSLType tls;
    bool client_refused;
  } cases[] = {
      {"client certificate refused in a TLS 1.2 handshake", {"-tls1_2"}, LT_TLSv1_2, true},
      // The client has finished its handshake when the refusal comes, at its first read or write.
      {"client certificate refused after a TLS 1.3 handshake", {"-tls1_3"}, LT_TLSv1_3, true},
      {"server certificate signed by nobody we trust",
       {"-cert", pki + "untrusted.pem", "-key", pki + "server.key"},
       LT_all,
       false},
  };
  for (const auto& row : cases) {
    std::vector<std::string> command = {"openssl", "s_server", "-accept", "127.0.0.1:0", "-no_dhe", "-www"};
    if (row.client_refused) command.insert(command.end(), demanding.begin(), demanding.end());
    command.insert(command.end(), row.options.begin(), row.options.end());
    test::BackgroundTool server(command);
    const std::string accept = server.FirstLine();  // "ACCEPT 127.0.0.1:port"
    const std::string url = "https://localhost:" + accept.substr(accept.rfind(':') + 1) + "/ws";
    for (const Stack& stack : kStacks) {
      if (row.client_refused && !PresentsCertificate(stack.lib)) continue;
      // Wine's WinHTTP keeps no server certificate of a handshake that failed, which is what tells a refusal apart
      // on the Windows stacks; there it stays a failed secure channel.
      if (row.client_refused && test::UnderWine() && stack.lib == httpWinHttp) continue;
      TDFeSSL ssl;
      Configure(ssl, stack.lib);
      ssl.SSLType = row.tls;
      const std::string message = Failure([&] { ssl.Enviar(kEnvelope, url, "a"); });
      if (row.client_refused) {
        EXPECT_THAT(message, HasSubstr("Erro Interno: 12044")) << stack.lib << ": " << row.reason;
        EXPECT_THAT(message, HasSubstr(refused)) << stack.lib << ": " << row.reason;
      } else {
        EXPECT_TRUE(std::any_of(kCertificateErrors.begin(), kCertificateErrors.end(),
                                [&](const std::string& text) { return message.find(text) != std::string::npos; }))
            << stack.lib << ": " << row.reason << ": " << message;
        EXPECT_THAT(message, Not(HasSubstr(refused))) << stack.lib;
      }
      EXPECT_THAT(message,
                  Not(HasSubstr(row.client_refused ? "enviado pelo servidor" : "Certificado Digital do cliente")))
          << stack.lib << ": " << row.reason;
    }
  }
}

TEST_F(SecureHttp, CertificateProblemsAreClear) {
  TestPki& pki = TestPki::Get();
  const test::TestCertificate expired = pki.Expired();
  const struct {
    const char* reason;
    std::function<void(TDFeSSL&)> setup;
    const char* expected;
  } cases[] = {
      {"serial number not in the store", [](TDFeSSL& ssl) { ssl.SetNumeroSerie("0102030405"); },
       "Certificado Série: \"0102030405\", não encontrado!"},
      {"PFX file missing", [](TDFeSSL& ssl) { ssl.SetArquivoPFX("/nenhum/arquivo.pfx"); },
       "Arquivo: /nenhum/arquivo.pfx não encontrado"},
      {"wrong password", [](TDFeSSL& ssl) { ssl.SetSenha("errada"); }, "Senha informada está errada"},
      {"expired certificate, refused by the server",
       [&](TDFeSSL& ssl) {
         ssl.SetSenha(expired.password);
         ssl.SetDadosPFX(expired.PfxBytes());
       },
       test::UnderWine() ? "Erro Interno: 12" : "Erro Interno: 12044"},  // Wine: as in the test above
  };
  for (const auto& row : cases) {
    TDFeSSL ssl;
    Configure(ssl, httpWinHttp);
    ssl.SetSSLCryptLib(cryWinCrypt);
    ssl.SetDadosPFX(pki.Issuer().PfxBytes());
    row.setup(ssl);
    const std::string message = Failure([&] { ssl.Enviar(kEnvelope, server_->Url("/ws"), "a"); });
    EXPECT_THAT(message, HasSubstr(row.expected)) << row.reason;
  }
}

TEST_F(SecureHttp, RefusesLineBreaksInHeadersAndFollowsRedirections) {
  TDFeSSL ssl;
  Configure(ssl, httpWinHttp);
  const std::string message =
      Failure([&] { ssl.Enviar(kEnvelope, server_->Url("/ws"), "a", {}, "Basic x\r\nX-Injected: 1"); });
  EXPECT_THAT(message, HasSubstr("Erro Interno"));
  for (const test::ReceivedRequest& request : Received()) EXPECT_EQ(request.Header("X-Injected"), "");

  server_->Redirect(307, "/novo/lugar");
  server_->Then({.status = 200, .body = "ok"});
  EXPECT_EQ(ssl.Enviar(kEnvelope, server_->Url("/antigo/ws"), "a", {}, "Bearer t"), "ok");
  const test::ReceivedRequest last = server_->LastRequest();
  EXPECT_EQ(last.path, "/novo/lugar");
  EXPECT_EQ(last.method, "POST");
  EXPECT_EQ(last.body, kEnvelope) << "307 keeps the body";
  EXPECT_EQ(last.Header("Authorization"), "Bearer t");
}

// A send given up on while it waited for the lock never goes out afterwards.
TEST_F(SecureHttp, AnAbandonedWorkerDoesNotSendLater) {
  TDFeSSL ssl;
  Configure(ssl, httpWinHttp);
  auto lock = std::make_shared<std::mutex>();
  lock->lock();  // a send of this facade that is still running
  auto http = std::make_unique<TDFeHttpWinHttp>(ssl, httpWinHttp);
  http->Detach();
  TDFeSendThread worker(std::move(http), lock, {.ConteudoXML = kEnvelope, .URL = server_->Url("/ws")});
  EXPECT_FALSE(worker.WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(200)));
  worker.Abort();
  lock->unlock();
  EXPECT_TRUE(worker.WaitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(20)));
  EXPECT_EQ(worker.ExceptMessage(), "Envio cancelado");
  EXPECT_TRUE(Received().empty());
}

TEST_F(SecureHttp, AWorkerPassesItsStatusAndAuthorisationThrough) {
  TDFeSSL ssl;
  Configure(ssl, httpWinHttp);
  ssl.TimeOutPorThread = true;
  ssl.TimeOut = 400;
  server_->Then({.status = 200, .body = "tarde", .delay_ms = 1500});
  EXPECT_THAT(Failure([&] { ssl.Enviar(kEnvelope, server_->Url("/ws"), "a"); }), HasSubstr("Timeout"));
  // A worker stopped before its request went out leaves the delayed step waiting; a fresh authoriser holds none.
  SetUp();

  // The deadline counts milliseconds: under a second is not "no time at all". (Wine, with the other test programs
  // beside it, may take longer than that for a loopback exchange.)
  if (!test::UnderWine()) {
    ssl.TimeOut = 900;
    server_->Then({.status = 200, .body = "logo"});
    EXPECT_EQ(ssl.Enviar(kEnvelope, server_->Url("/ws", Listener::kPlain), "b"), "logo");
  }

  ssl.TimeOut = 20000;
  server_->Then({.status = 201, .body = "a tempo"});
  EXPECT_EQ(ssl.Enviar(kEnvelope, server_->Url("/ws"), "c", {}, "Bearer t"), "a tempo");
  EXPECT_EQ(ssl.HTTPResultCode(), 201) << "the worker's status";
  EXPECT_EQ(server_->LastRequest().Header("Authorization"), "Bearer t");
}

TEST(HttpPipeline, WritesTheHeadersOfTheSpecifiedForm) {
  const struct {
    const char* url;
    const char* host;
    const char* uri;
  } cases[] = {
      {"https://h/a/b.asmx?x=1", "Host: h", "/a/b.asmx?x=1"},
      {"https://h:8443/a", "Host: h:8443", "/a"},
      {"http://h:443", "Host: h:443", "/"},
      {"https://h:80/", "Host: h:80", "/"},
  };
  for (const auto& row : cases) {
    TZarqWinHTTPReqResp pipeline;
    pipeline.SetURL(row.url);
    pipeline.MimeType = "application/soap+xml; charset=utf-8";
    pipeline.SOAPAction = "a\"b";
    const std::string text = pipeline.CalculateHeaderReq();
    EXPECT_EQ(text.substr(0, text.find("\r\n")), row.host) << row.url;
    EXPECT_EQ(pipeline.URI(), row.uri) << row.url;
    EXPECT_THAT(text, HasSubstr("Content-Type: application/soap+xml; charset=utf-8; charset=utf-8\r\n"));
    EXPECT_THAT(text, HasSubstr("Accept-Charset: utf-8\r\n"));
    EXPECT_THAT(text, HasSubstr("SOAPAction: \"a\"\"b\"\r\n"));
    pipeline.CalculateHeaderReq();
    EXPECT_EQ(pipeline.HeaderReq.GetHeaderIndex("Host"), 0);
    EXPECT_EQ(pipeline.HeaderReq.Count(), 4) << "one Host line however often it is worked out";
  }
  EXPECT_EQ(TZarqWinReqResp::GetWinInetError(12002).substr(0, 6), "Erro: ");
  EXPECT_THAT(TZarqWinReqResp::GetWinInetError(12002), HasSubstr(" - 12002"));
}

TEST(HttpPipeline, KeepsCredentialsOutOfTheTrace) {
  const test::TempDir folder;
  Authoriser server;
  server.Then({.status = 200, .body = "ok"});
  TZarqWinHTTPReqResp pipeline;
  pipeline.LogFile = folder.File("trace.log");
  pipeline.SetURL(server.Url("/ws", Listener::kPublic));
  pipeline.HeaderReq.AddHeader("Authorization", "Basic c2VncmVkbw==");
  pipeline.ProxyPass = "senha-do-proxy";
  EXPECT_EQ(pipeline.Execute("<x/>"), "ok");
  const std::string trace = test::ReadBytes(pipeline.LogFile);
  EXPECT_THAT(trace, HasSubstr("OpenRequest, Method: POST, URI: /ws, UseSSL: True\r\n"));
  EXPECT_THAT(trace, HasSubstr("  SendData: 4 bytes\r\n<x/>\r\n"));
  EXPECT_TRUE(trace.size() > 15 && trace[2] == ':' && trace[5] == ':' && trace[8] == ':' &&
              trace.substr(12, 3) == " - ")
      << "each line stamped hh:nn:ss:zzz";
  EXPECT_THAT(trace, HasSubstr("Authorization: ****"));
  EXPECT_EQ(trace.find("c2VncmVkbw"), std::string::npos);
  EXPECT_EQ(trace.find("senha-do-proxy"), std::string::npos);
  EXPECT_EQ(server.LastRequest().Header("Authorization"), "Basic c2VncmVkbw==");
}

// The server's header lines are its text, not the trace's: one that reads like a stamped line of the trace stays
// inside the line of the reply's header.
TEST(HttpPipeline, TheServersLinesCannotPassForTheTracesOwn) {
  const test::TempDir folder;
  Authoriser server;
  const std::string forged = "12:00:00:000 - ReadData, BufferSize: 1";
  server.Then({.status = 200, .body = "ok", .headers = {forged}});
  TZarqWinHTTPReqResp pipeline;
  pipeline.LogFile = folder.File("trace.log");
  pipeline.SetURL(server.Url("/ws", Listener::kPublic));
  EXPECT_EQ(pipeline.Execute("<x/>"), "ok");
  const std::string trace = test::ReadBytes(pipeline.LogFile);
  EXPECT_THAT(trace, HasSubstr("\\r\\n" + forged + "\\r\\n")) << trace;
  EXPECT_EQ(trace.find("\n" + forged), std::string::npos) << trace;
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// A profile's proxy text that names one server for each scheme: the request takes the one of its own scheme.
TEST(HttpPipeline, TakesTheProxyOfItsSchemeFromTheProfile) {
  if (test::UnderWine()) GTEST_SKIP() << "Wine's profile proxy comes from its registry, not from the environment";
  Authoriser server;
  test::SetEnv("http_proxy", "http://127.0.0.1:9");
  test::SetEnv("https_proxy", "http://127.0.0.1:" + server.Port(Listener::kPlain));
  test::SetEnv("no_proxy", "");  // the profile's exceptions would leave this host out
  server.Then({.status = 200, .body = "pelo proxy"});
  TZarqWinINetReqResp pipeline;
  pipeline.SetURL(server.Url("/ws", Listener::kPublic));
  const std::string body = pipeline.Execute("<x/>");
  test::SetEnv("http_proxy", "");
  test::SetEnv("https_proxy", "");
  test::SetEnv("no_proxy", "localhost,127.0.0.1");
  EXPECT_EQ(body, "pelo proxy");
  EXPECT_EQ(pipeline.ProxyHostAndPort(), "127.0.0.1:" + server.Port(Listener::kPlain));
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests().front().method, "CONNECT");
}

}  // namespace
}  // namespace tarvo
