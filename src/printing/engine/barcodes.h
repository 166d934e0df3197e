// Barcode symbols as grids of modules, encoded by zint; the report controls draw the dark modules as shapes.
#pragma once

#include <string_view>
#include <vector>

namespace tarvo::printing {

// The symbol without its quiet zone. An empty text gives an empty symbol.
struct BarcodeSymbol {
  int rows = 0;
  int columns = 0;
  std::vector<bool> dark;  // row by row

  bool Dark(int row, int column) const { return dark[static_cast<std::size_t>(row) * columns + column]; }
};

// Code 128 of a text of digits, in subset C (pairs of digits; an odd last digit takes a shift to another subset).
// Throws tarvo::Exception for any other character.
BarcodeSymbol EncodeCode128C(std::string_view digits);

// QR code of the bytes of a UTF-8 text as they stand (byte mode, no byte-order mark), error correction level M.
// Throws tarvo::Exception when the text is too long for any QR code.
BarcodeSymbol EncodeQrCode(std::string_view text);

}  // namespace tarvo::printing
