// "lepage.inp" and the run that reads it and writes "lepage.lis".
#include "lepage_search.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tavrik2 {

namespace {

// Turns the text of an input file into search settings, runs the search and stores the listing.
// The text is cut into lines ended by CR, LF or CR LF, each line into words, and the first word,
// compared in upper case, decides what the others set. A problem with the input travels as an
// error text in the result, so a listing is written for a failed run too.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += ch;
    }
  }
  // A last line without a line end still counts.
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> t;
  std::istringstream s(line);
  std::string w;
  while (s >> w) t.push_back(w);
  return t;
}

std::string upper(std::string s) {
  for (auto& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

bool to_number(const std::string& s, double& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  // std::from_chars takes no leading plus, so it is stepped over here.
  if (b != e && *b == '+') ++b;
  const auto res = std::from_chars(b, e, v);
  // The whole word must be a number, so "90x" fails; "inf" and "nan" do parse and are turned down
  // by isfinite.
  return res.ec == std::errc() && res.ptr == e && std::isfinite(v);
}

}  // namespace

bool parse_input(const std::string& text, SearchInput& input, std::string& error) {
  bool have_cell = false;
  input = SearchInput{};
  // Without a SUPER or SUB line only index 1 is searched, not the 4 that SearchInput starts with.
  input.index = 1;
  for (const auto& line : split_lines(text)) {
    const auto t = tokens(line);
    if (t.empty()) continue;
    const std::string key = upper(t[0]);
    if (key == "CELL") {
      double v[6];
      if (t.size() < 7) {
        error = "CELL NEEDS SIX PARAMETERS";
        return false;
      }
      for (int i = 0; i < 6; ++i)
        if (!to_number(t[i + 1], v[i])) {
          error = "BAD NUMBER IN CELL";
          return false;
        }
      input.cell = Cell{v[0], v[1], v[2], v[3], v[4], v[5]};
      input.rhombohedral = t.size() > 7 && upper(t[7]) == "R";
      have_cell = true;
    } else if (key == "SUPER" || key == "SUB") {
      input.mode = key == "SUPER" ? SearchMode::super_cells : SearchMode::sub_cells;
      // SUPER or SUB without a number means 4. A later SUPER or SUB line replaces an earlier one.
      input.index = 4;
      if (t.size() > 1) {
        double k = 0;
        // The index is read as a double, so "4.0" passes while "2.5" and "7" do not.
        if (!to_number(t[1], k) || k != std::floor(k) || k < 1 || k > 6) {
          error = "BAD INDEX";
          return false;
        }
        input.index = static_cast<int>(k);
      }
    } else if (key == "QUIT") {
      // Lines after QUIT are not read. Words that match no branch, CALC among them, are skipped
      // without an error.
      break;
    }
  }
  if (!have_cell) {
    error = "NO CELL GIVEN";
    return false;
  }
  return true;
}

void run_in_directory(const std::string& directory) {
  const auto path = [&](const char* name) { return directory.empty() ? std::string(name) : directory + "/" + name; };
  std::string listing;
  try {
    SearchInput input;
    SearchResult result;
    std::ifstream f(path("lepage.inp"), std::ios::binary);
    std::string text;
    if (!f) {
      result.error = "FILE lepage.inp NOT FOUND";
    } else {
      text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
      if (f.bad()) result.error = "FILE lepage.inp UNREADABLE";
    }
    std::string error;
    if (result.error.empty()) {
      if (!parse_input(text, input, error)) result.error = "lepage.inp: " + error;
      else result = lepage_search(input);
    }
    listing = write_listing(input, result);
  } catch (...) {
    // Building this listing can throw as well, for instance when memory runs out, hence the second
    // try and the fixed text behind it.
    try {
      SearchResult failed;
      failed.error = "SEARCH FAILED";
      listing = write_listing(SearchInput{}, failed);
    } catch (...) {
      listing = " *** SEARCH FAILED\r\n   NO CELL FOUND\r\n";
    }
  }
  try {
    // Binary mode keeps the CR LF ends of the listing as they are on platforms that translate line
    // ends.
    std::ofstream o(path("lepage.lis"), std::ios::binary | std::ios::trunc);
    o << listing;
  } catch (...) {
  }
}

}  // namespace tavrik2
