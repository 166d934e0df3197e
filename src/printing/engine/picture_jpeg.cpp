// JPEG through libjpeg. Its errors arrive through longjmp, so nothing with a destructor may live in the frame that
// calls setjmp: the decoder's state sits in a plain struct and the pixels in a picture owned outside it.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "printing/engine/picture.h"

namespace tarvo::printing {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// A warning means damaged data that libjpeg would paint grey: count it, and refuse the picture at the end.
void CountWarnings(j_common_ptr info, int level) {
  if (level < 0) ++info->err->num_warnings;
}

// Four-channel pixels of ink (CMYK, 255 full ink; `inverted`: 255 no ink, as Adobe stores them) to RGB in place.
void InkToRgb(Picture& picture, bool inverted) {
  const std::size_t pixels = static_cast<std::size_t>(picture.width) * picture.height;
  for (std::size_t i = 0; i < pixels; ++i) {
    int light[4];
    for (int c = 0; c < 4; ++c) {
      const int value = static_cast<unsigned char>(picture.rgb[i * 4 + c]);
      light[c] = inverted ? value : 255 - value;
    }
    for (int c = 0; c < 3; ++c) picture.rgb[i * 3 + c] = static_cast<char>((light[c] * light[3] + 127) / 255);
  }
  picture.rgb.resize(pixels * 3);
}

// Returns false with the library's message on failure.
bool Decode(const unsigned char* data, unsigned long size, Picture& picture, char* message) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = CountWarnings;
  errors.message[0] = '\0';
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  // libjpeg gives RGB from greyscale and YCbCr, but of four-channel pictures only their CMYK (YCCK turned into it):
  // that is converted here. A four-channel picture with Adobe's marker holds its channels inverted.
  const bool ink = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const bool inverted = ink && info.saw_Adobe_marker;
  const int components = ink ? 4 : 3;
  info.out_color_space = ink ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != components || info.output_width > 20000 || info.output_height > 20000) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "unsupported colour layout");
    return false;
  }
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(picture.rgb.data()) +
                   static_cast<std::size_t>(info.output_scanline) * picture.width * components;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  const bool damaged = errors.base.num_warnings > 0;
  jpeg_destroy_decompress(&info);
  if (damaged) {
    std::snprintf(message, JMSG_LENGTH_MAX, "corrupt or truncated data");
    return false;
  }
  if (ink) InkToRgb(picture, inverted);
  return true;
}

}  // namespace

PicturePtr DecodeJpeg(std::string_view bytes) {
  auto picture = std::make_shared<Picture>();
  char message[JMSG_LENGTH_MAX];
  if (!Decode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()), *picture,
              message)) {
    throw EPictureError(std::string("Imagem JPEG danificada: ") + message);
  }
  return picture;
}

}  // namespace tarvo::printing
