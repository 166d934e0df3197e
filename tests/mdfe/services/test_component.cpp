/*
 * Sets up an MDF-e component that tests can drive without the real authoriser. The constructor
 * fills in the certificate, state, environment and folders, and replaces the clock's sleep with a
 * record of the pauses. Requests then go one of two ways: to a loopback authoriser through a
 * rewritten service table, or to a function installed by Answer, which never opens a connection.
 * Saved files can afterwards be judged by xmlsec1.
 */
#include "mdfe/services/test_component.h"

#include "foundation/text/strings.h"
#include "mdfe/document/manifests.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::test {

std::string Failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "nothing was thrown";
}

// The sleep function writes to `sleeps` through `this`. `clock_` is the last member declared, so
// `sleeps` exists before it and is destroyed after it.
TestComponent::TestComponent() : clock_({.sleep = [this](int milliseconds) { sleeps.push_back(milliseconds); }}) {
  mdfe::TConfiguracoesMDFe& configuracoes = component.Configuracoes;
  configuracoes.Geral.SetSSLCryptLib(cryOpenSSL);
  configuracoes.Geral.SetSSLHttpLib(httpOpenSSL);
  configuracoes.Geral.SetSSLXmlSignLib(xsLibXml2);
  const TestCertificate& issuer = TestPki::Get().Issuer();
  configuracoes.Certificados.SetSenha(issuer.password);
  configuracoes.Certificados.SetDadosPFX(issuer.PfxBytes());
  configuracoes.WebServices.SetUF("SP");
  configuracoes.WebServices.Ambiente = taHomologacao;
  configuracoes.WebServices.SetTimeOut(20000);
  configuracoes.Arquivos.SetPathSalvar(folder.File("soap"));
  configuracoes.Arquivos.SetPathSchemas(SchemaFolder() + "/MDFe");
  configuracoes.Arquivos.PathMDFe = folder.File("mdfe");
  configuracoes.Arquivos.PathEvento = folder.File("evento");
}

// The delegated constructor runs first, so the table is read from a component that is already
// configured.
TestComponent::TestComponent(const Authoriser& authoriser) : TestComponent() {
  mdfe::TConfiguracoesMDFe& configuracoes = component.Configuracoes;
  // The built-in table, every homologation address moved to the authoriser.
  const std::string table = configuracoes.WebServices.LerParamsInterno();
  configuracoes.WebServices.SetParamsText(
      FastStringReplace(table, "https://mdfe-homologacao.svrs.rs.gov.br", authoriser.Url("")));
}

mdfe::Manifesto& TestComponent::AddManifest(int nMDF) {
  mdfe::Manifesto& item = component.Manifestos.Add();
  FillMinimal(item.MDFe(), mdfe::ve300);
  item.MDFe().Ide.nMDF = nMDF;
  item.MDFe().Ide.cMDF = 0;
  return item;
}

void TestComponent::Answer(std::function<std::string(std::string_view, std::string_view)> reply) {
  component.OnTransmit = [reply](std::string_view data, std::string_view, std::string_view action, std::string_view,
                                 std::string& answer, int& http, int&) {
    // The text after the last slash names the operation: ".../mdfeRecepcaoLote" gives
    // "mdfeRecepcaoLoteResult". Without a slash, rfind gives npos, npos + 1 wraps to 0 and the
    // whole action is used.
    const std::string result = std::string(action.substr(action.rfind('/') + 1)) + "Result";
    answer = R"(<soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body><)" + result +
             R"( xmlns="urn:x">)" + reply(action, data) + "</" + result + "></soap:Body></soap:Envelope>";
    http = 200;
  };
}

// xmlsec1 doesn't know from the XML alone that Id is an identifier; --id-attr says so for
// `signed_element`, and without it the signature's reference would not be found.
std::string TestComponent::SignatureErrors(const std::string& file, const std::string& signed_element) {
  // The bytes go through standard input: the tool runs on the Linux side, where a Windows path means nothing.
  const ToolResult result =
      RunTool({"xmlsec1", "--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/mdfe:" + signed_element,
               "--trusted-pem", TestPki::Get().CaFile(), "--enabled-key-data", "x509", "-"},
              ReadBytes(file));
  return result.status == 0 ? std::string() : result.err + result.out;
}

}  // namespace tarvo::test
