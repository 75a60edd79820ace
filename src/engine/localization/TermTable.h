// The merged term tables: parses tab-separated term files and answers a term's text per
// language. Pure data; LocalizationManager owns one per running game.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

class TermTable {
 public:
  static constexpr int kLanguageCount = 11;
  // Column names of the header row, in the order of the languages.
  static const std::array<std::string, kLanguageCount>& LanguageNames();

  // Adds the rows of one file; `source` names it in problem lines ("Localization/common.tsv").
  // Every problem (bad header, bad row, duplicate term) is appended as one line naming the
  // source and line; bad rows are skipped, the first definition of a term wins.
  void AddFile(std::string_view text, const std::string& source,
               std::vector<std::string>& problems);
  // Reads every *.tsv file of a folder, in name order.
  void AddFolder(const std::string& folder, const std::string& label,
                 std::vector<std::string>& problems);
  void Clear() { terms_.clear(); }

  // The cell of a term in a language (index into LanguageNames), with the fallbacks: the English
  // cell when empty, then null when the term is unknown or has no text at all.
  const std::string* Find(std::string_view term, int language) const;
  bool Has(std::string_view term) const { return terms_.find(term) != terms_.end(); }
  size_t Size() const { return terms_.size(); }

 private:
  struct Entry {
    std::array<std::string, kLanguageCount> cells;
    std::string source;
    int line = 0;
  };
  std::map<std::string, Entry, std::less<>> terms_;
};

}  // namespace vel
