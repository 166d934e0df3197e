// Pictures for reports: logos and other images, decoded once into plain pixels that the PDF writer, the printer and
// the preview all read. JPEG (greyscale, RGB, CMYK and YCCK, through libjpeg) and uncompressed BMP are understood.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/errors.h"

namespace tarvo::printing {

// Bytes that are no picture of a known kind, or a picture file that cannot be read.
class EPictureError : public Exception {
 public:
  using Exception::Exception;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::string rgb;  // width × height pixels of three bytes, row by row from the top
};

using PicturePtr = std::shared_ptr<const Picture>;

// Recognises the kind from the bytes. Throws EPictureError for anything else, a damaged picture included.
PicturePtr DecodePicture(std::string_view bytes);
// Throws EPictureError when the file cannot be read or holds no picture.
PicturePtr LoadPictureFile(const std::string& path);

// The two decoders behind DecodePicture; each throws EPictureError.
PicturePtr DecodeJpeg(std::string_view bytes);
PicturePtr DecodeBmp(std::string_view bytes);

}  // namespace tarvo::printing
