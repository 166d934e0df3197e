// The page model as a PDF document (through libharu): the standard fonts in WinAnsi encoding, unembedded, and every
// stream compressed, so that a one-page form stays small.
#pragma once

#include <string>

#include "printing/engine/page_model.h"

namespace tarvo::printing {

// The PDF file's bytes. Throws tarvo::Exception when libharu fails.
std::string RenderPdf(const PageDocument& document);

// Writes the PDF through a temporary file in the same folder, renamed over `path` once complete: a failure leaves
// no file, or the one that was there. Throws tarvo::Exception "Erro ao gerar PDF. ..." naming the file.
void SavePdfFile(const PageDocument& document, const std::string& path);

// The name a PDF is written to, made ready: trimmed; without a folder, in `default_folder` (empty: the host
// executable's); with one, that folder
// is created with every missing parent. Throws tarvo::Exception "Erro ao gerar PDF. Arquivo não informado" for an
// empty name, and "Erro ao gerar PDF. Diretório: <folder> não pode ser criado".
std::string PreparePdfPath(const std::string& file, const std::string& default_folder = {});

}  // namespace tarvo::printing
