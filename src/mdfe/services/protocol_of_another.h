// What a host is told of a reply whose protocol is another manifest's.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::mdfe {

// Why a reply's protocol of key `key` is not taken for the manifest `sent` (a key; empty when none is named), which the
// call sent, or `as` ("consultado").
std::string ProtocolOfAnotherManifest(std::string_view key, std::string_view sent, std::string_view as = "enviado");

}  // namespace tarvo::mdfe
