// What a printed form shows under its captions, as pdftotext places the words of a page.
#pragma once

#include <string>
#include <vector>

namespace tarvo::test {

// What a form prints under a caption, as pdftotext places the words of a page: the words in a type larger than the
// caption's whose line starts within a caption's height below the caption's, from the caption's left edge to the next
// word on its line, joined by blanks. Throws when the caption is not on the page; a cell left empty gives "".
std::string ValueUnder(const std::string& pdf, const std::string& caption, int page = 1);
// The same under every such caption of the page, in the order pdftotext reads them.
std::vector<std::string> ValuesUnder(const std::string& pdf, const std::string& caption, int page = 1);

}  // namespace tarvo::test
