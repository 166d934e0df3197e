// How the CT-e reader turns the fields of one element into model values.
#pragma once

#include <string>
#include <string_view>

#include "cte/document/model.h"
#include "foundation/xml/element.h"

namespace tarvo::cte::reading {

// The whole number of the field; EConvertError when it is absent, empty or not a whole number.
int StrictInt(const XmlElement& group, std::string_view name);
// A decimal of any number of places, as a float; and the same rounded to four places.
double Float(const XmlElement& group, std::string_view name);
double Float4(const XmlElement& group, std::string_view name);

void ReadAddress(const XmlElement& group, TEndereco& address);
void ReadAddress(const XmlElement& group, TEnderEmit& address);
void ReadLocal(const XmlElement& group, TLocal& place);

// Empties `list` and appends one item per child `name` of `parent`, filled by `read(child, item)`.
template <class List, class Read>
void ReadList(const XmlElement& parent, std::string_view name, List& list, Read read) {
  list.Clear();
  for (const XmlElement& child : parent.Children(name)) read(child, list.New());
}

}  // namespace tarvo::cte::reading
