/*
 * Encodes texts through zint and copies the result into a grid of modules that no longer depends
 * on the library. Both public functions go through Encode, which owns the zint symbol while it
 * works. Failures leave as exceptions, and an empty text gives an empty symbol.
 */
#include "printing/engine/barcodes.h"

#include <zint.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/core/errors.h"

namespace tarvo::printing {
namespace {

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

BarcodeSymbol Encode(int symbology, std::string_view text, int ecc) {
  if (text.empty()) return {};
  Symbol symbol(ZBarcode_Create(), ZBarcode_Delete);
  if (!symbol) throw Exception("Falha ao criar o código de barras");
  symbol->symbology = symbology;
  // The bytes go in unchanged, without zint converting them from UTF-8.
  symbol->input_mode = DATA_MODE;
  if (ecc > 0) symbol->option_1 = ecc;
  const int status =
      ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // Statuses below ZINT_ERROR are warnings and still come with a usable symbol.
  if (status >= ZINT_ERROR) throw Exception("Falha ao gerar o código de barras: " + std::string(symbol->errtxt));
  BarcodeSymbol out;
  out.rows = symbol->rows;
  out.columns = symbol->width;
  out.dark.resize(static_cast<std::size_t>(out.rows) * out.columns);
  for (int row = 0; row < out.rows; ++row) {
    for (int column = 0; column < out.columns; ++column) {
      // zint packs eight modules in a byte, lowest bit first: column 10 is bit 2 of byte 1.
      out.dark[static_cast<std::size_t>(row) * out.columns + column] =
          (symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1;
    }
  }
  return out;
}

}  // namespace

BarcodeSymbol EncodeCode128C(std::string_view digits) {
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    throw Exception("Código de barras 128C aceita somente dígitos: " + std::string(digits));
  }
  // zint keeps a run of digits in subset C by itself.
  return Encode(BARCODE_CODE128, digits, 0);
}

BarcodeSymbol EncodeQrCode(std::string_view text) { return Encode(BARCODE_QRCODE, text, 2); }

}  // namespace tarvo::printing
