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
  info.out_color_space = JCS_RGB;  // greyscale and CMYK pictures alike
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || info.output_width > 20000 || info.output_height > 20000) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "unsupported colour layout");
    return false;
  }
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(picture.rgb.data()) +
                   static_cast<std::size_t>(info.output_scanline) * picture.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  const bool damaged = errors.base.num_warnings > 0;
  jpeg_destroy_decompress(&info);
  if (damaged) std::snprintf(message, JMSG_LENGTH_MAX, "corrupt or truncated data");
  return !damaged;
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
