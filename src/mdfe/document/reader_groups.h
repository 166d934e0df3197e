// The parts of the manifest reader, one file each. `layout3` is true for version 3.00 and later.
#pragma once

#include <string>

#include "foundation/xml/element.h"
#include "mdfe/document/model.h"

namespace tarvo::mdfe {

void ReadRoad(const XmlElement& rodo, Trodo& model, bool layout3);
void ReadDocuments(const XmlElement& infDoc, TinfDoc& model, bool layout3);

// Reading "1" as yes and anything else, absence included, as no.
inline TIndicador YesFlag(const XmlElement& group, std::string_view name) {
  return group.Text(name) == "1" ? tiSim : tiNao;
}

// The whole trimmed text as an integer: absent, empty or anything else throws EConvertError.
int RequiredInt(const XmlElement& group, std::string_view name);

}  // namespace tarvo::mdfe
