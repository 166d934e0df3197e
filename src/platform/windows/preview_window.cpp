// Windows: the preview, a modal window on the caller's thread with its pages, zoom, print and save as PDF.
// Keys: Page Down and Page Up turn pages, + and - zoom, Escape closes.
#include <windows.h>

#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/code_page.h"
#include "platform/printing.h"
#include "platform/windows/gdi_canvas.h"

namespace tarvo::platform {
namespace {

constexpr wchar_t kClass[] = L"TarvoDFePreview";
constexpr int kToolbarHeight = 36;
constexpr int kGap = 12;

enum Command : int { kPrevious = 100, kNext, kZoomOut, kZoomIn, kFitWidth, kPrint, kSave, kClose };

struct Button {
  Command command;
  const wchar_t* text;
  int width;
};
constexpr Button kButtons[] = {
    {kPrevious, L"< Anterior", 90}, {kNext, L"Próxima >", 90}, {kZoomOut, L"Zoom -", 70},  {kZoomIn, L"Zoom +", 70},
    {kFitWidth, L"Ajustar", 70},    {kPrint, L"Imprimir", 80}, {kSave, L"Salvar PDF", 90}, {kClose, L"Fechar", 70},
};

struct Preview {
  const PrintablePages& pages;
  PrinterSettings settings;
  int page = 0;
  double zoom = 1;  // 1: the page at its real size on the screen
  bool fit_width = true;
  int scroll = 0;  // pixels of the page scrolled off the top
  HWND window = nullptr;
  HWND status = nullptr;
  HFONT font = nullptr;
};

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

void ShowError(HWND window, const std::string& message) {
  MessageBoxW(window, Wide(message).c_str(), L"Visualização", MB_OK | MB_ICONERROR);
}

double ScreenScale(HWND window) {
  HDC dc = GetDC(window);
  const double dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(window, dc);
  return dpi / 96.0;
}

// Device pixels per report unit at the current zoom.
double Scale(Preview& preview) {
  RECT client;
  GetClientRect(preview.window, &client);
  if (preview.fit_width && preview.pages.PageCount() > 0) {
    const double room = std::max<LONG>(100, client.right - 2 * kGap);
    return room / preview.pages.PageWidth(preview.page);
  }
  return preview.zoom * ScreenScale(preview.window);
}

void UpdateView(Preview& preview) {
  RECT client;
  GetClientRect(preview.window, &client);
  const int view = std::max<LONG>(1, client.bottom - kToolbarHeight);
  const int height =
      preview.pages.PageCount() > 0 ? static_cast<int>(preview.pages.PageHeight(preview.page) * Scale(preview)) : 0;
  const int total = height + 2 * kGap;
  preview.scroll = std::clamp(preview.scroll, 0, std::max(0, total - view));
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, total, static_cast<UINT>(view), preview.scroll, 0};
  SetScrollInfo(preview.window, SB_VERT, &info, TRUE);
  const std::wstring text =
      L"Página " + std::to_wstring(preview.page + 1) + L" de " + std::to_wstring(preview.pages.PageCount());
  SetWindowTextW(preview.status, text.c_str());
  InvalidateRect(preview.window, nullptr, FALSE);
}

void Paint(Preview& preview) {
  PAINTSTRUCT paint;
  HDC target = BeginPaint(preview.window, &paint);
  RECT client;
  GetClientRect(preview.window, &client);
  const int width = std::max<LONG>(1, client.right), height = std::max<LONG>(1, client.bottom - kToolbarHeight);
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT area{0, 0, width, height};
  FillRect(dc, &area, reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  if (preview.pages.PageCount() > 0) {
    const double scale = Scale(preview);
    const int page_width = static_cast<int>(preview.pages.PageWidth(preview.page) * scale);
    const int page_height = static_cast<int>(preview.pages.PageHeight(preview.page) * scale);
    const int left = std::max(kGap, (width - page_width) / 2);
    const int top = kGap - preview.scroll;
    RECT sheet{left, top, left + page_width, top + page_height};
    FillRect(dc, &sheet, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    try {
      GdiCanvas canvas(dc, scale, left, top);
      preview.pages.DrawPage(preview.page, canvas);
    } catch (...) {
      // A page that cannot be drawn stays blank; the print and the PDF report the failure themselves.
    }
  }
  BitBlt(target, 0, kToolbarHeight, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EndPaint(preview.window, &paint);
}

void SavePdf(Preview& preview) {
  wchar_t file[MAX_PATH] = L"documento.pdf";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = preview.window;
  dialog.lpstrFilter = L"Documento PDF (*.pdf)\0*.pdf\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = L"pdf";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return;
  const std::filesystem::path target(file);
  std::filesystem::path temporary = target;
  temporary += L".tmp";
  const std::string bytes = preview.pages.Pdf();
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  std::error_code error;
  if (out) std::filesystem::rename(temporary, target, error);
  if (!out || error) {
    std::filesystem::remove(temporary, error);
    throw PrintError("Não foi possível gravar o arquivo PDF");
  }
}

void Run(Preview& preview, int command) {
  switch (command) {
    case kPrevious:
      preview.page = std::max(0, preview.page - 1), preview.scroll = 0;
      break;
    case kNext:
      preview.page = std::min(preview.pages.PageCount() - 1, preview.page + 1), preview.scroll = 0;
      break;
    case kZoomOut:
    case kZoomIn:
      preview.zoom =
          std::clamp(Scale(preview) / ScreenScale(preview.window) * (command == kZoomIn ? 1.25 : 0.8), 0.25, 5.0);
      preview.fit_width = false;
      break;
    case kFitWidth:
      preview.fit_width = true;
      break;
    case kPrint: {
      PrinterSettings settings = preview.settings;
      settings.show_dialog = true;
      PrintPages(preview.pages, settings);
      break;
    }
    case kSave:
      SavePdf(preview);
      break;
    case kClose:
      DestroyWindow(preview.window);
      return;
  }
  UpdateView(preview);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* preview = reinterpret_cast<Preview*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    preview = static_cast<Preview*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    preview->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(preview));
  }
  if (!preview) return DefWindowProcW(window, message, wparam, lparam);
  // Nothing may leave a window procedure by an exception.
  try {
    switch (message) {
      case WM_CREATE: {
        int x = 6;
        for (const Button& button : kButtons) {
          HWND child = CreateWindowW(L"BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 5, button.width,
                                     26, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.command)),
                                     ThisModule(), nullptr);
          SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(preview->font), TRUE);
          x += button.width + 4;
        }
        preview->status = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, x + 8, 11, 160, 20, window,
                                        nullptr, ThisModule(), nullptr);
        SendMessageW(preview->status, WM_SETFONT, reinterpret_cast<WPARAM>(preview->font), TRUE);
        return 0;
      }
      case WM_SIZE:
        UpdateView(*preview);
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint(*preview);
        return 0;
      case WM_COMMAND:
        Run(*preview, LOWORD(wparam));
        return 0;
      case WM_MOUSEWHEEL:
        preview->scroll -= GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA * 60;
        UpdateView(*preview);
        return 0;
      case WM_VSCROLL: {
        SCROLLINFO info{sizeof(info), SIF_ALL};
        GetScrollInfo(window, SB_VERT, &info);
        switch (LOWORD(wparam)) {
          case SB_LINEUP:
            preview->scroll -= 30;
            break;
          case SB_LINEDOWN:
            preview->scroll += 30;
            break;
          case SB_PAGEUP:
            preview->scroll -= static_cast<int>(info.nPage);
            break;
          case SB_PAGEDOWN:
            preview->scroll += static_cast<int>(info.nPage);
            break;
          case SB_THUMBTRACK:
            preview->scroll = info.nTrackPos;
            break;
          default:
            break;
        }
        UpdateView(*preview);
        return 0;
      }
      case WM_CLOSE:
        DestroyWindow(window);
        return 0;
      case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    ShowError(window, error.what());
    return 0;
  } catch (...) {
    ShowError(window, "Falha inesperada na visualização");
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Keys reach the focused button, not the window: they are read from the loop.
bool HandleKey(Preview& preview, const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
  if (message.hwnd != preview.window && GetParent(message.hwnd) != preview.window) return false;
  int command = 0;
  if (message.message == WM_KEYDOWN) {
    if (message.wParam == VK_ESCAPE) command = kClose;
    if (message.wParam == VK_NEXT) command = kNext;
    if (message.wParam == VK_PRIOR) command = kPrevious;
  } else if (message.wParam == L'+') {
    command = kZoomIn;
  } else if (message.wParam == L'-') {
    command = kZoomOut;
  }
  if (command == 0) return false;
  SendMessageW(preview.window, WM_COMMAND, command, 0);
  return true;
}

}  // namespace

void PreviewPages(const PrintablePages& pages, const PrinterSettings& settings) {
  HINSTANCE module = ThisModule();
  WNDCLASSEXW type{};
  if (!GetClassInfoExW(module, kClass, &type)) {
    type = WNDCLASSEXW{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = Procedure;
    type.hInstance = module;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kClass;
    if (!RegisterClassExW(&type)) throw PrintError("Não foi possível abrir a janela de visualização");
  }
  Preview preview{pages, settings};
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  preview.font = CreateFontIndirectW(&metrics.lfMessageFont);

  HWND owner = GetActiveWindow();
  RECT work{0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int height = work.bottom - work.top;
  const int width = std::min<int>(work.right - work.left, height * 3 / 4 + 40);
  const std::wstring caption = L"Visualização - " + Wide(pages.Title().empty() ? "Documento" : pages.Title());
  HWND window = CreateWindowExW(0, kClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_CLIPCHILDREN,
                                work.left + (work.right - work.left - width) / 2, work.top, width, height, owner,
                                nullptr, module, &preview);
  if (!window) {
    DeleteObject(preview.font);
    throw PrintError("Não foi possível abrir a janela de visualização");
  }
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  SetForegroundWindow(window);

  MSG message{};
  bool quit = false;
  while (IsWindow(window)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      quit = true;
      break;
    }
    if (got == -1) break;
    if (HandleKey(preview, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (IsWindow(window)) DestroyWindow(window);
  if (owner) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  DeleteObject(preview.font);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));  // the host's own loop must see it
}

}  // namespace tarvo::platform
