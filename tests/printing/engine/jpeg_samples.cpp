/*
 * Encodes a picture of one colour in memory with libjpeg, sending the same row for every line; the
 * form decides the inversion, the marker and the stored colour space.
 */
#include "printing/engine/jpeg_samples.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace tarvo::printing::samples {

std::string InkJpeg(InkForm form, std::array<unsigned char, 4> ink, int width, int height) {
  const bool inverted = form != InkForm::kCmyk;
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  for (int x = 0; x < width; ++x) {
    for (int c = 0; c < 4; ++c) row[static_cast<std::size_t>(x) * 4 + c] = inverted ? 255 - ink[c] : ink[c];
  }

  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  // Must follow jpeg_set_defaults, which picks a colour space itself, and precede the marker
  // setting, which this call overwrites.
  jpeg_set_colorspace(&info, form == InkForm::kAdobeYcck ? JCS_YCCK : JCS_CMYK);
  info.write_Adobe_marker = form != InkForm::kCmyk;
  jpeg_start_compress(&info, TRUE);
  for (int y = 0; y < height; ++y) {
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffer and size are final only after jpeg_finish_compress. The library allocated the buffer
  // but leaves freeing it to the caller.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

}  // namespace tarvo::printing::samples
