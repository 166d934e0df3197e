// Windows: the preview is a real window that shows the page and returns once it is closed; the printer is GDI's.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "printing/engine/output.h"
#include "printing/engine/pdf_writer.h"
#include "printing/engine/report.h"
#include "support/tools.h"

namespace tarvo::printing {
namespace {

// The screen's pixels under a window, as a picture.
PicturePtr Screenshot(HWND window) {
  RECT area;
  GetWindowRect(window, &area);
  const int width = area.right - area.left, height = area.bottom - area.top;
  // The device context of the whole screen: the picture holds what is visible there, including
  // whatever covers the window.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // A negative height stores the rows from the top down, so row 0 is the top one, as the copy loop
  // expects.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB};
  void* bits = nullptr;
  // The pixel memory belongs to the bitmap, so it has to be read before DeleteObject.
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  // GDI may queue drawing calls; the flush makes sure the copy is done before the memory is read
  // directly.
  GdiFlush();
  auto picture = std::make_shared<Picture>();
  picture->width = width;
  picture->height = height;
  // Rows are padded to a multiple of 4 bytes: 5 pixels are 15 bytes and take 16.
  const int stride = (width * 3 + 3) / 4 * 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto* pixel = static_cast<const unsigned char*>(bits) + y * stride + x * 3;
      // The bitmap stores blue, green, red; the picture wants red first.
      picture->rgb += {static_cast<char>(pixel[2]), static_cast<char>(pixel[1]), static_cast<char>(pixel[0])};
    }
  }
  // A bitmap cannot be deleted properly while it is selected into a device context.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

TEST(PreviewWindow, ShowsThePageAndReturnsWhenClosed) {
  Report report;
  report.info.title = "Teste da visualização";
  Band& band = report.AddBand(BandType::kHeader, 200);
  band.Add<Frame>(Box{0, 0, report.BandWidth(), 200}, 2);
  band.Add<Label>(Box{10, 20, 600, 60}, "PRÉ-VISUALIZAÇÃO", Font{Typeface::kSans, 36, true});
  band.Add<Barcode128>(Box{10, 100, 400, 60}, "35240112345678000195570010000012341000012345");
  // Asking again on page 2 would add a third page, so the condition also ends the report.
  band.after_print = [](Band&, PrintContext& context) { context.new_page = context.page == 1; };  // two pages
  const PageDocument document = Prepare(report);
  ASSERT_EQ(document.pages.size(), 2u);

  // The picture and the status texts need no atomic: the watcher writes them and they are read
  // only after the join.
  std::atomic<bool> found = false;
  PicturePtr shot;
  std::wstring first_status, second_status;
  // PreviewDocument holds this thread until the window closes, so another one has to find,
  // photograph and close it.
  std::thread watcher([&] {
    HWND window = nullptr;
    // 1500 tries 20 ms apart wait about 30 seconds.
    for (int i = 0; i < 1500 && !window; ++i) {
      window = FindWindowW(nullptr, L"Visualização - Teste da visualização");
      if (!window) Sleep(20);
    }
    if (!window) return;
    found = true;
    Sleep(1500);  // let it paint
    shot = Screenshot(window);
    // Page Down turns the page; the window says which page it shows.
    HWND status = FindWindowExW(window, nullptr, L"STATIC", nullptr);
    wchar_t text[64] = {};
    GetWindowTextW(status, text, 64);
    first_status = text;
    // A posted message returns before the window has handled it, hence the pause before the status
    // is read again.
    PostMessageW(window, WM_KEYDOWN, VK_NEXT, 0);
    Sleep(500);
    GetWindowTextW(status, text, 64);
    second_status = text;
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  PreviewDocument(document, {});
  watcher.join();
  ASSERT_TRUE(found) << "the preview window never appeared";
  ASSERT_TRUE(shot);
  EXPECT_EQ(first_status, L"Página 1 de 2");
  EXPECT_EQ(second_status, L"Página 2 de 2");

  // The page is white with dark text and bars on it, over the grey of the window.
  std::size_t white = 0, dark = 0, grey = 0;
  for (std::size_t i = 0; i + 2 < shot->rgb.size(); i += 3) {
    // A plain char may be signed, and 255 would then read as -1 and count as dark.
    const auto r = static_cast<unsigned char>(shot->rgb[i]), g = static_cast<unsigned char>(shot->rgb[i + 1]),
               b = static_cast<unsigned char>(shot->rgb[i + 2]);
    if (r > 240 && g > 240 && b > 240) ++white;
    if (r < 40 && g < 40 && b < 40) ++dark;
    if (r == g && g == b && r > 100 && r < 160) ++grey;
  }
  const std::size_t pixels = shot->rgb.size() / 3;
  // The shares are loose on purpose of size: a window of 900,000 pixels needs over 300,000 white,
  // 1,800 dark and 18,000 grey ones.
  EXPECT_GT(white, pixels / 3);
  EXPECT_GT(dark, pixels / 500);
  EXPECT_GT(grey, pixels / 50);

  // TARVO_DFE_SAMPLES keeps the screenshot, as a PDF page, for a person to look at.
  if (const char* samples = std::getenv("TARVO_DFE_SAMPLES")) {
    // One unit per pixel and no margins, so the picture fills its page exactly.
    Report picture(shot->width, shot->height);
    picture.margins = {0, 0, 0, 0};
    picture.AddBand(BandType::kHeader, shot->height)
        .Add<Image>(Box{0, 0, 1.0 * shot->width, 1.0 * shot->height})
        .picture = shot;
    SavePdfFile(Prepare(picture), std::string(samples) + "/preview_window.pdf");
  }
}

TEST(WindowsPrinter, AMissingPrinterIsNamedInTheError) {
  Report report;
  report.AddBand(BandType::kHeader, 20).Add<Label>(Box{0, 0, 200, 12}, "Conteúdo");
  platform::PrinterSettings settings;
  settings.printer = "Impressora Que Não Existe";
  try {
    PrintDocument(Prepare(report), settings);
    // Reached only when no exception was thrown; without it the test would pass silently.
    ADD_FAILURE() << "printed on a missing printer";
  } catch (const platform::PrintError& error) {
    EXPECT_STREQ(error.what(), "Impressora não encontrada: Impressora Que Não Existe");
  }
}

}  // namespace
}  // namespace tarvo::printing
