// A host's emission of a road CT-e through the exported functions, against the loopback authoriser, saving into a
// folder of the test's own. Shared by the tests of a host that is killed, or whose disk refuses the files; Linux
// only, like them.
#pragma once

#include <string>

#include "support/authoriser.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::robustness {

// The services of São Paulo in homologation at the authoriser, as a ZarqCTeServicos.ini beside a host names them.
std::string ServiceTable(const test::Authoriser& authoriser);

// What a test of a host needs around it: the loopback authoriser, the test issuer's certificate in the store, a
// folder, and the service table in that folder.
struct Loopback {
  test::Authoriser authoriser;
  std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  std::string table = folder.Write("ZarqCTeServicos.ini", ServiceTable(authoriser));
};

// CTe_Init with the certificate of that serial number (installed in the store), the service table of that file,
// and every folder below `folder`. Saves no requests nor replies: what is stored is the processed document. No DACTE
// is printed. Fails the test (ASSERT) when CTe_Init does not answer "OK".
void InitHost(const std::string& serial, const std::string& service_table, const std::string& folder);

// Fills a fresh road CT-e numbered `number` and sends it: CTe_Enviar's result text.
std::string EmitRoadCTe(int number);

// CTe_Consultar's result text for that key.
std::string QueryCTe(const std::string& key);

// The access key in CTe_Enviar's result: its fifth field; empty when the result is no field list.
std::string KeyOfResult(const std::string& result);

// Whether the text is a whole XML document: libxml2 parses it without an error.
bool WholeXml(const std::string& bytes);

}  // namespace tarvo::robustness
