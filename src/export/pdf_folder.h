// The PDF exports take a folder, kept for later calls, or a file name for the one PDF of the call.
#pragma once

#include <string>
#include <string_view>

#include "framework/report/dfe_report.h"

namespace tarvo::exports {

// Held for the call of a PDF export given `path`: when it names a file, the printer's folder set before is put back
// at the end, so that the next call with an empty path writes there again.
class PdfFolderOfOneCall {
 public:
  PdfFolderOfOneCall(TZarqDFeReport& printer, std::string_view path)
      : printer_(printer), saved_(printer.PathPDFSetting()), names_file_(TZarqDFeReport::NamesFile(path)) {}
  PdfFolderOfOneCall(const PdfFolderOfOneCall&) = delete;
  PdfFolderOfOneCall& operator=(const PdfFolderOfOneCall&) = delete;
  ~PdfFolderOfOneCall() {
    if (names_file_) printer_.RestorePathPDF(saved_);
  }

 private:
  TZarqDFeReport& printer_;
  std::string saved_;
  bool names_file_;
};

}  // namespace tarvo::exports
