/*
 * Turns a page document into PDF bytes and puts them in a file. RenderPdf gives each document a
 * Writer of its own, which sets the information, draws the pages, saves to libharu's memory stream
 * and reads that back. libharu's failures are only recorded by OnError; Check, called between the
 * steps, turns the record into an exception. PreparePdfPath is separate: it settles the file name
 * and folder that a caller can then pass to SavePdfFile.
 */
#include "printing/engine/pdf_writer.h"

#include <hpdf.h>

#include <filesystem>
#include <map>
#include <memory>

#include "foundation/core/errors.h"
#include "foundation/text/strings.h"
#include "platform/file_system.h"
#include "printing/engine/font_metrics.h"

namespace tarvo::printing {
namespace {

namespace fs = std::filesystem;

constexpr double kScale = kPointsPerInch / kUnitsPerInch;  // report units to PDF points

// Keeps the first error, since later ones may only follow from it. It must not throw: the
// exception would have to pass through libharu's C code.
void OnError(HPDF_STATUS error, HPDF_STATUS detail, void* user_data) {
  auto* first = static_cast<HPDF_STATUS*>(user_data);
  if (*first == 0) *first = error ? error : detail;
}

class Writer {
 public:
  Writer() : pdf_(HPDF_New(OnError, &error_), HPDF_Free) {
    if (!pdf_) throw Exception("Erro ao gerar PDF: memória insuficiente");
    HPDF_SetCompressionMode(pdf_.get(), HPDF_COMP_ALL);
  }

  // Meant for one call per Writer: a second would add its pages to the same PDF.
  std::string Write(const PageDocument& document) {
    SetInfo(HPDF_INFO_TITLE, document.info.title);
    SetInfo(HPDF_INFO_SUBJECT, document.info.subject);
    SetInfo(HPDF_INFO_KEYWORDS, document.info.keywords);
    SetInfo(HPDF_INFO_AUTHOR, document.info.author);
    SetInfo(HPDF_INFO_CREATOR, document.info.creator);
    for (const Page& page : document.pages) WritePage(page);
    if (document.pages.empty()) WritePage(Page{});  // a PDF has at least one page
    HPDF_SaveToStream(pdf_.get());
    Check();
    std::string bytes(HPDF_GetStreamSize(pdf_.get()), '\0');
    // In: the room in the buffer. Out: the bytes really read, to which the string is then cut.
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ReadFromStream(pdf_.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    bytes.resize(size);
    Check();
    return bytes;
  }

 private:
  void Check() const {
    if (error_ != 0) throw Exception("Erro ao gerar PDF: falha interna " + std::to_string(error_));
  }

  void SetInfo(HPDF_InfoType type, const std::string& text) {
    if (!text.empty()) HPDF_SetInfoAttr(pdf_.get(), type, ToWinAnsi(text).c_str());
  }

  // Cached by PDF name, so one font object serves every size and colour of a face and style.
  HPDF_Font FontOf(const Font& font) {
    HPDF_Font& slot = fonts_[PdfFontName(font)];
    if (!slot) slot = HPDF_GetFont(pdf_.get(), PdfFontName(font), "WinAnsiEncoding");
    return slot;
  }

  // Keyed by the picture's address, so a logo repeated on many pages is stored once. The addresses
  // stay distinct because the document holds its pictures while it is written.
  HPDF_Image ImageOf(const Picture& picture) {
    HPDF_Image& slot = images_[&picture];
    if (!slot) {
      // No length is passed: `rgb` must hold width × height × 3 bytes, as the decoders make it.
      slot = HPDF_LoadRawImageFromMem(pdf_.get(), reinterpret_cast<const HPDF_BYTE*>(picture.rgb.data()), picture.width,
                                      picture.height, HPDF_CS_DEVICE_RGB, 8);
    }
    return slot;
  }

  void WritePage(const Page& source) {
    HPDF_Page page = HPDF_AddPage(pdf_.get());
    Check();
    const double height = source.height * kScale;
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(source.width * kScale));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height));
    auto x = [](double value) { return static_cast<HPDF_REAL>(value * kScale); };
    // PDF measures y upwards from the bottom edge. On an A4 page of 1123 units, which is 842.25
    // points, y = 96 becomes 842.25 - 72 = 770.25.
    auto y = [&](double value) { return static_cast<HPDF_REAL>(height - value * kScale); };
    for (const Shape& shape : source.shapes) {
      if (const auto* text = std::get_if<TextShape>(&shape)) {
        const std::string bytes = ToWinAnsi(text->text);
        if (bytes.empty()) continue;
        HPDF_Page_SetRGBFill(page, text->color.r / 255.f, text->color.g / 255.f, text->color.b / 255.f);
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, FontOf(text->font), static_cast<HPDF_REAL>(text->font.size));
        HPDF_Page_TextOut(page, x(text->x), y(text->baseline), bytes.c_str());
        HPDF_Page_EndText(page);
      } else if (const auto* line = std::get_if<LineShape>(&shape)) {
        Stroke(page, line->width, line->color, line->dash);
        HPDF_Page_MoveTo(page, x(line->x1), y(line->y1));
        HPDF_Page_LineTo(page, x(line->x2), y(line->y2));
        HPDF_Page_Stroke(page);
      } else if (const auto* rect = std::get_if<RectShape>(&shape)) {
        if (rect->fill) HPDF_Page_SetRGBFill(page, rect->fill->r / 255.f, rect->fill->g / 255.f, rect->fill->b / 255.f);
        if (rect->stroke_width > 0) Stroke(page, rect->stroke_width, rect->stroke, Dash::kSolid);
        // PDF wants the lower left corner, hence y + height. The `x` lambda also scales the
        // lengths, as it has no flip.
        HPDF_Page_Rectangle(page, x(rect->x), y(rect->y + rect->height), x(rect->width), x(rect->height));
        if (rect->fill && rect->stroke_width > 0) {
          HPDF_Page_FillStroke(page);
        } else if (rect->fill) {
          HPDF_Page_Fill(page);
        } else {
          HPDF_Page_Stroke(page);
        }
      } else if (const auto* image = std::get_if<ImageShape>(&shape)) {
        if (!image->picture) continue;
        HPDF_Page_DrawImage(page, ImageOf(*image->picture), x(image->x), y(image->y + image->height), x(image->width),
                            x(image->height));
      }
      // Checked after each shape, so that drawing stops at the first one that fails.
      Check();
    }
  }

  // Sets width, colour and dash every time, since the page keeps them from one shape to the next:
  // a solid line after a dotted one would otherwise be dotted.
  void Stroke(HPDF_Page page, double width, Rgb color, Dash dash) {
    HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(width * kScale));
    HPDF_Page_SetRGBStroke(page, color.r / 255.f, color.g / 255.f, color.b / 255.f);
    // Lengths on and off in points, whatever the line's width.
    static const HPDF_UINT16 kDotted[] = {1, 2};
    static const HPDF_UINT16 kDashed[] = {4, 2};
    switch (dash) {
      case Dash::kDotted:
        HPDF_Page_SetDash(page, kDotted, 2, 0);
        break;
      case Dash::kDashed:
        HPDF_Page_SetDash(page, kDashed, 2, 0);
        break;
      case Dash::kSolid:
        HPDF_Page_SetDash(page, nullptr, 0, 0);
        break;
    }
  }

  // libharu holds this address, so it is declared before `pdf_`: it is set up first and destroyed
  // last, and the handler can still write to it while the document is freed.
  HPDF_STATUS error_ = 0;
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> pdf_;
  std::map<std::string, HPDF_Font> fonts_;
  std::map<const Picture*, HPDF_Image> images_;
};

}  // namespace

std::string RenderPdf(const PageDocument& document) { return Writer().Write(document); }

void SavePdfFile(const PageDocument& document, const std::string& path) {
  // Rendered before the file is touched; a libharu failure keeps its own message, outside the try.
  const std::string bytes = RenderPdf(document);
  try {
    platform::ReplaceFile(path, bytes);
  } catch (const std::exception& error) {
    throw Exception("Erro ao gerar PDF. Não foi possível gravar o arquivo " + platform::DisplayPath(path) + ": " +
                    ErrorMessage(error));
  }
}

std::string PreparePdfPath(const std::string& file, const std::string& default_folder) {
  std::string name(Trim(file));
  if (name.empty()) throw Exception("Erro ao gerar PDF. Arquivo não informado");
  const fs::path path = platform::PathFromUtf8(name);
  // A bare name such as "nota.pdf" only gets the folder put before it; that folder is neither
  // checked nor created here.
  if (!path.has_parent_path()) {
    const std::string folder = default_folder.empty() ? platform::ExecutableFolder() : default_folder;
    return platform::PathToUtf8(platform::PathFromUtf8(folder) / path);
  }
  const std::string folder = platform::PathToUtf8(path.parent_path());
  try {
    platform::CreateDirectories(folder);
  } catch (const std::exception&) {
    // reported below, in the system's own words no more than the Part's
  }
  // What counts is that the folder exists now, even if creating it failed because another process
  // had just made it.
  if (!platform::DirectoryExists(folder)) {
    throw Exception("Erro ao gerar PDF. Diretório: " + folder + " não pode ser criado");
  }
  return name;
}

}  // namespace tarvo::printing
