// Windows: the pages are drawn with GDI on the printer's device context, one page at a time.
#include "platform/printing.h"

#include <windows.h>

#include <commdlg.h>
#include <winspool.h>

#include <memory>
#include <vector>

#include "platform/code_page.h"
#include "platform/windows/gdi_canvas.h"

namespace tarvo::platform {
namespace {

std::wstring DefaultPrinter() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  name.resize(size > 0 ? size - 1 : 0);
  return name;
}

// The printer's device context with the copies and the duplex mode of the settings.
HDC OpenPrinterDc(const PrinterSettings& settings) {
  std::wstring name = settings.printer.empty() ? DefaultPrinter() : Wide(settings.printer);
  if (name.empty()) throw PrintError("Nenhuma impressora instalada: não há impressora padrão no Windows");
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) {
    throw PrintError("Impressora não encontrada: " + Utf16ToUtf8(std::u16string(name.begin(), name.end())));
  }
  std::vector<char> buffer;
  const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
  DEVMODEW* mode = nullptr;
  if (size > 0) {
    buffer.resize(size);
    mode = reinterpret_cast<DEVMODEW*>(buffer.data());
    if (DocumentPropertiesW(nullptr, printer, name.data(), mode, nullptr, DM_OUT_BUFFER) != IDOK) {
      mode = nullptr;
    } else {
      if (settings.copies > 0 && (mode->dmFields & DM_COPIES)) mode->dmCopies = static_cast<short>(settings.copies);
      if (settings.simplex && (mode->dmFields & DM_DUPLEX)) mode->dmDuplex = DMDUP_SIMPLEX;
      DocumentPropertiesW(nullptr, printer, name.data(), mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
    }
  }
  ClosePrinter(printer);
  HDC dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, mode);
  if (!dc)
    throw PrintError("A impressora não está disponível: " + Utf16ToUtf8(std::u16string(name.begin(), name.end())));
  return dc;
}

// Null when the user cancelled the dialog.
HDC AskPrinterDc(const PrinterSettings& settings) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = GetActiveWindow();
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nCopies = static_cast<WORD>(settings.copies > 0 ? settings.copies : 1);
  if (!PrintDlgW(&dialog)) {
    if (CommDlgExtendedError() == 0) return nullptr;
    throw PrintError("Nenhuma impressora disponível para imprimir");
  }
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  return dialog.hDC;
}

}  // namespace

void PrintPages(const PrintablePages& pages, const PrinterSettings& settings) {
  HDC dc = settings.show_dialog ? AskPrinterDc(settings) : OpenPrinterDc(settings);
  if (!dc) return;
  std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)> owner(dc, DeleteDC);
  const std::wstring title = Wide(pages.Title().empty() ? "Documento" : pages.Title());
  DOCINFOW document{};
  document.cbSize = sizeof(document);
  document.lpszDocName = title.c_str();
  if (StartDocW(dc, &document) <= 0) throw PrintError("A impressora recusou o trabalho de impressão");
  // Page coordinates start at the sheet's corner; the device's start where it can print.
  const double scale = GetDeviceCaps(dc, LOGPIXELSX) / 96.0;
  const double offset_x = -GetDeviceCaps(dc, PHYSICALOFFSETX);
  const double offset_y = -GetDeviceCaps(dc, PHYSICALOFFSETY);
  for (int index = 0; index < pages.PageCount(); ++index) {
    if (StartPage(dc) <= 0) {
      AbortDoc(dc);
      throw PrintError("A impressão falhou na página " + std::to_string(index + 1));
    }
    {
      GdiCanvas canvas(dc, scale, offset_x, offset_y);
      pages.DrawPage(index, canvas);
    }
    if (EndPage(dc) <= 0) {
      AbortDoc(dc);
      throw PrintError("A impressão falhou na página " + std::to_string(index + 1));
    }
  }
  if (EndDoc(dc) <= 0) throw PrintError("A impressora recusou o trabalho de impressão");
}

}  // namespace tarvo::platform
