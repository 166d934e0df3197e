// Namespace declarations of elements that move from one document into another: a protocol or an event cut from a
// reply and pasted into a processed document, or a reply cut out of its SOAP envelope.
//
// An element may use prefixes, or a default namespace, that an ancestor declared. Cut out as bytes it loses them:
// `<r:protCTe>` pasted as it stands is not even well-formed. The functions here add, on the element's own start tag,
// the declarations it needs in its new place and change nothing else, so that a signature inside it (the authority
// signs the protocol's infProt) still holds: inclusive canonicalisation of a signed part takes the namespaces in
// scope, and those are the ones it had in the reply.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The namespace of `element`, a view of a whole element inside `text`, as its prefix (or the default) is bound where
// it stands; empty when it has none.
std::string NamespaceOf(std::string_view text, std::string_view element);

// `element` (a view of a whole element inside `text`) as it is to be written under a parent in whose scope only the
// default namespace `parent_default` is declared (empty: none), keeping the namespaces it has in `text`: it declares
// every prefix that a name in it uses and that an ancestor in `text` declared, and the default namespace in scope in
// `text` when that is not the parent's (xmlns="" when there was none). An element whose namespaces need nothing comes
// back byte for byte; so does one whose prefixes `text` never declares, since nothing can mend it here.
std::string ElementForParent(std::string_view text, std::string_view element, std::string_view parent_default);

// The same for a parent in the element's own namespace, which is where a protocol or an event goes in a processed
// document: `<protCTe>` inside `<retConsSitCTe xmlns="...cte">` comes back as it is, `<r:protCTe>` with `r`
// declared on the reply's root gains that declaration and xmlns="".
std::string ElementInItsNamespace(std::string_view text, std::string_view element);

// An element written for a parent in namespace `ns`, made a document of its own: it declares `ns` as its default
// unless it declares a default itself.
std::string StandaloneElement(std::string_view element, std::string_view ns);

// The content of the first element `name` of a reply (any prefix, any letter case; a SOAP result element), in which
// each element declares the prefixes it takes from the envelope, and the envelope's default namespace where its own
// unprefixed names inherit it, so that it reads, and is stored, as a document of its own. The envelope's other
// namespaces are transport and stay behind. Without such an element, the text search of SeparaDados decides.
std::string ReplyContent(std::string_view reply, std::string_view name);
// The first non-blank of these, trimmed, as SeparaDadosArray gives.
std::string FirstReplyContent(std::string_view reply, const std::vector<std::string_view>& names);

}  // namespace tarvo
