/*
 * Looks up a text by name, ignoring letter case, in a table compiled in from resources.inc; the
 * first matching entry wins.
 */
#include "framework/resources.h"

#include <initializer_list>
#include <utility>

#include "foundation/core/ascii.h"

namespace tarvo {

std::string_view EmbeddedResource(std::string_view name) {
  const std::initializer_list<std::pair<std::string_view, std::string_view>> resources = {
#include "resources.inc"
  };
  for (const auto& [resource_name, text] : resources) {
    if (SameText(resource_name, name)) return text;
  }
  return {};
}

}  // namespace tarvo
