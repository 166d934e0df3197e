#include "platform/regional_formats.h"

namespace tarvo::platform {

const RegionalFormats& UserRegionalFormats() {
  static const RegionalFormats formats;
  return formats;
}

}  // namespace tarvo::platform
