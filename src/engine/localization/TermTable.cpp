// Term file parsing (format in platform/localization.h) and lookup with the English fallback.
#include "engine/localization/TermTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vel {

namespace {
// Turns tab-separated text into one map from term to cells and answers lookups from it. AddFolder
// passes the files in sorted order to AddFile, which cuts rows with SplitTabs, maps header columns
// to language indices and stores each cell through Unescape, where a backslash followed by n
// becomes a newline and other backslashes stay. The files share terms_, so their order decides
// which definition of a term wins. Bad rows become lines in problems and do not stop the load.
std::string Unescape(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += cell[i];
    }
  }
  return out;
}

// The cells are views into the line, so they last only as long as its text. Empty cells are kept,
// so a row with two tabs in a row still lines up with its columns, and an empty line gives one
// empty cell, so cells[0] always exists.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return cells;
}

// An empty line counts as blank too, and so does a row of nothing but tabs, which is therefore
// passed over without a problem line.
bool Blank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}
}  // namespace

// The position of a name is its language index, and Find falls back to index 0, so English has to
// stay first. Header cells must match these spellings exactly, case included.
const std::array<std::string, TermTable::kLanguageCount>& TermTable::LanguageNames() {
  static const std::array<std::string, kLanguageCount> names = {"English",
                                                                "Chinese(Simplified)",
                                                                "Chinese(Traditional)",
                                                                "Russian",
                                                                "French",
                                                                "German",
                                                                "Spanish",
                                                                "Arabic",
                                                                "Japanese",
                                                                "Korean",
                                                                "Portuguese"};
  return names;
}

void TermTable::AddFile(std::string_view text, const std::string& source,
                        std::vector<std::string>& problems) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte order mark
  auto problem = [&](int line, const std::string& what) {
    problems.push_back(source + ":" + std::to_string(line) + ": " + what);
  };
  std::vector<int> columns;  // language index of each cell after the term, -1 to ignore
  bool haveHeader = false;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    // After the last line pos moves past text.size() to end the loop. For "A\nB" (size 3) it goes
    // 0, 2, 4. A file ending in a newline gives one more empty line, which Blank drops.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // With Windows line ends the last cell would otherwise carry a carriage return, and the last
    // language name in the header would not match.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Blank(line)) continue;
    std::vector<std::string_view> cells = SplitTabs(line);

    if (!haveHeader) {
      haveHeader = true;
      if (cells[0] != "Term") {
        problem(lineNo,
                "the first row must start with \"Term\" and name the language columns; "
                "the file is skipped");
        return;
      }
      for (size_t i = 1; i < cells.size(); ++i) {
        const auto& names = LanguageNames();
        auto it = std::find(names.begin(), names.end(), cells[i]);
        int index = it == names.end() ? -1 : static_cast<int>(it - names.begin());
        if (index < 0) {
          problem(lineNo, "unknown language column '" + std::string(cells[i]) +
                              "'; its cells are ignored (columns are named like \"English\", "
                              "\"Chinese(Simplified)\")");
        } else if (std::find(columns.begin(), columns.end(), index) != columns.end()) {
          problem(lineNo, "language '" + names[static_cast<size_t>(index)] +
                              "' has two columns; the second is ignored");
          index = -1;
        }
        // Ignored columns are stored as well, so that columns[i - 1] still belongs to cells[i] in
        // the rows below.
        columns.push_back(index);
      }
      continue;
    }

    std::string term(cells[0]);
    if (term.empty()) {
      problem(lineNo, "a row without a term is skipped");
      continue;
    }
    // This bound keeps columns[i - 1] in range further down. A shorter row is accepted: with two
    // languages in the header a row may have one to three cells, and the absent ones stay empty
    // and fall back to English.
    if (cells.size() > columns.size() + 1) {
      problem(lineNo, "term '" + term + "' has " + std::to_string(cells.size() - 1) +
                          " text cells but the header names " + std::to_string(columns.size()) +
                          " languages (a stray tab?); the row is skipped");
      continue;
    }
    // The earlier definition may come from another file, which is why each entry keeps its source
    // and line.
    if (auto it = terms_.find(term); it != terms_.end()) {
      problem(lineNo, "term '" + term + "' is already defined at " + it->second.source + ":" +
                          std::to_string(it->second.line) + "; this row is ignored");
      continue;
    }
    Entry e;
    e.source = source;
    e.line = lineNo;
    for (size_t i = 1; i < cells.size(); ++i)
      if (int lang = columns[i - 1]; lang >= 0)
        e.cells[static_cast<size_t>(lang)] = Unescape(cells[i]);
    terms_.emplace(std::move(term), std::move(e));
  }
  // Reached without a header only when every line was blank.
  if (!haveHeader) problem(1, "the file is empty; a term table starts with a \"Term\" header row");
}

void TermTable::AddFolder(const std::string& folder, const std::string& label,
                          std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  // The error_code overloads make a folder that cannot be opened yield no files instead of
  // throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".tsv") files.push_back(it->path());
  // Directory order is unspecified; sorting makes the winner among duplicate terms the same on
  // every run.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::string source = label + "/" + f.filename().string();
    if (!in) {
      problems.push_back(source + ": cannot be read; its terms are missing");
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    AddFile(text.str(), source, problems);
  }
}

// A language outside the range gets the English cell too. The pointer leads into terms_: adding
// more files leaves it valid, Clear does not.
const std::string* TermTable::Find(std::string_view term, int language) const {
  auto it = terms_.find(term);
  if (it == terms_.end()) return nullptr;
  const auto& cells = it->second.cells;
  if (language >= 0 && language < kLanguageCount && !cells[static_cast<size_t>(language)].empty())
    return &cells[static_cast<size_t>(language)];
  if (!cells[0].empty()) return &cells[0];
  return nullptr;
}

}  // namespace vel
