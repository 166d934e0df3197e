/*
 * Chooses a decoder by the leading bytes, never by a file's extension. LoadPictureFile reads the
 * whole file and passes it through the same choice.
 */
#include "printing/engine/picture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvo::printing {

PicturePtr DecodePicture(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF") return DecodeJpeg(bytes);
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "BM") return DecodeBmp(bytes);
  throw EPictureError("Imagem inválida: formato não reconhecido (use JPEG ou BMP)");
}

PicturePtr LoadPictureFile(const std::string& path) {
  // Going through u8string has the path read as UTF-8, whatever the system's code page.
  std::ifstream file(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
  std::ostringstream bytes;
  if (file) bytes << file.rdbuf();
  // An empty file passes this test and is refused by DecodePicture.
  if (!file) throw EPictureError("Não foi possível ler a imagem " + path);
  try {
    return DecodePicture(bytes.str());
  } catch (const EPictureError& error) {
    throw EPictureError(std::string(error.what()) + ": " + path);
  }
}

}  // namespace tarvo::printing
