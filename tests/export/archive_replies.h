// The forms in which a reply may reach the archive, and the judges of what the archive keeps: for the tables that
// cross every route that stores with every form a reply can take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/authoriser.h"
#include "support/test_pki.h"

namespace tarvo::exports::archive {

// A SOAP 1.2 envelope whose body holds `content` inside `result_element`, in the namespace of the web service
// `service` of `family` ("cte" or "mdfe").
std::string Envelope(std::string_view family, std::string_view service, std::string_view result_element,
                     std::string_view content);

// The authoriser answers `body` as it stands.
test::Step Reply(const std::string& body);

// `envelope` behind a DOCTYPE that declares `entity_text` as the entity "h", referred to wherever that text stood
// inside the SOAP body.
std::string WithEntity(const std::string& envelope, const std::string& entity_text);

// Every element of `xml`, signatures included, under the prefix "p" of `ns`, declared on its first element: a reply
// rewritten by a system that prefixes what it relays after the authority signed it. `keep`, a part of `xml`, stays
// as it stands.
std::string Prefixed(const std::string& xml, std::string_view ns, const std::string& keep = {});

// `text` with its first occurrence of `from` replaced; the test fails when there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to);

// A certificate of another company, trusted by the test PKI, whose CNPJ's root is not the issuer's.
const test::TestCertificate& OtherCompany();
inline constexpr char kOtherCnpj[] = "99888777000166";
// Another certificate of the issuer's own CNPJ, with a key of its own.
const test::TestCertificate& IssuersOther();

// Every file below `folder` whose name ends with `suffix`, sorted.
std::vector<std::string> FilesEndingWith(const std::string& folder, std::string_view suffix);

// What xmlsec1 holds against any signature of `xml`, each one verified on its own, whatever its namespace (a
// signature under a namespace that is not the signatures' fails); empty when each holds. `ns` is the family's
// namespace, in which the signed elements' Id attributes are looked for.
std::string SignaturesErrors(const std::string& xml, std::string_view ns);

}  // namespace tarvo::exports::archive
