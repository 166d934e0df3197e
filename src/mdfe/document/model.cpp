/*
 * Formats the layout version as text, alone or as a ready XML attribute.
 */
#include "mdfe/document/model.h"

#include <fmt/format.h>

namespace tarvo::mdfe {

// A negative number counts as unset too; 3 becomes "3.00".
std::string TinfMDFe::VersionText() const { return versao > 0 ? fmt::format("{:.2f}", versao) : "1.00"; }

std::string TinfMDFe::VersaoStr() const { return "versao=\"" + VersionText() + "\""; }

}  // namespace tarvo::mdfe
