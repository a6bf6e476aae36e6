/*
 * Sorts the result lines of the best solution test by three keys and writes them to a report. The
 * steps share one ResultSort and run in order: remplit_tri copies the lines, lit_table_tri parses
 * them into table_tri, trie_resultats sorts that table and writes the text back, and
 * ecrit_sort_tmp saves it. lines[0] is the header, so line i belongs to table_tri[i - 1].
 */
#include "core/result_sort.h"

#include <utility>

#include "core/files.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

constexpr std::size_t kBlankColumns = 77;
constexpr std::size_t kStandardRepeat = 89;

struct Token {
  std::size_t start;
  std::string text;
};

// Splits at blanks and keeps each field's offset, which repeated_part needs to find where the
// setting name begins.
std::vector<Token> tokens_of(const std::string& line) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    out.push_back({start, line.substr(start, i - start)});
  }
  return out;
}

// Characters before the setting name (the fourth field from the end).
std::size_t repeated_part(const std::string& line) {
  const auto t = tokens_of(line);
  // For "P222 abc 0.01234 18 25" the fourth field from the end is "abc", so the result is 5. The
  // standard width is the fallback for a line with fewer than four fields.
  return t.size() >= 4 ? t[t.size() - 4].start : kStandardRepeat;
}

bool later_setting(const std::string& line) {
  if (line.size() < kBlankColumns) return false;
  for (std::size_t i = 0; i < kBlankColumns; ++i)
    if (line[i] != ' ') return false;
  return true;
}

}  // namespace

std::optional<CleTri> cle_de_texte(const std::string& text) {
  if (text == "Sigma") return CleTri::Sigma;
  if (text == "Checked") return CleTri::Checked;
  if (text == "Calc.") return CleTri::Calc;
  return std::nullopt;
}

bool remplit_tri(Ports& io, ResultSort& sort, const std::vector<std::string>& result_list, int32_t nb_result_lines) {
  if (result_list.size() <= 1 || nb_result_lines <= 0) return false;
  // The added 1 stands for the header, so 9997 result lines are the most accepted.
  if (nb_result_lines + 1 > 9998) {
    message_erreur(io, "Too many solutions!");
    return false;
  }
  sort.lines.assign(1, result_list.front());
  sort.nb_lignes_tri = 0;
  for (std::size_t i = 1; i < result_list.size() && static_cast<int32_t>(i) <= nb_result_lines; ++i) {
    // A blank line ends the results even if nb_result_lines is larger; nb_lignes_tri then holds
    // the number really copied.
    if (trim(result_list[i]).empty()) break;
    sort.lines.push_back(result_list[i]);
    ++sort.nb_lignes_tri;
  }
  return true;
}

bool lit_table_tri(Ports& io, ResultSort& sort) {
  // The table grows but is not shrunk, so rows past nb_lignes_tri may be left from an earlier
  // list. Loops must stop at nb_lignes_tri, not at the table's size.
  if (sort.table_tri.size() < static_cast<std::size_t>(sort.nb_lignes_tri))
    sort.table_tri.resize(static_cast<std::size_t>(sort.nb_lignes_tri));
  for (int32_t i = 1; i <= sort.nb_lignes_tri; ++i) {
    const std::string& line = sort.lines.at(static_cast<std::size_t>(i));
    const auto t = tokens_of(line);
    LigneTri& r = sort.table_tri[static_cast<std::size_t>(i - 1)];
    double sigma = 0;
    int32_t checked = 0, calc = 0;
    if (t.size() < 3 || val_real(t[t.size() - 3].text, sigma) != 0) {
      message_erreur(io, "error in sigma");
      return false;
    }
    if (val_int(t[t.size() - 2].text, checked) != 0) {
      message_erreur(io, "error in check");
      return false;
    }
    if (val_int(t.back().text, calc) != 0) {
      message_erreur(io, "error in calc");
      return false;
    }
    r.sigma = sigma;
    r.checked = checked;
    r.calc = calc;
    r.text = line;
    if (i > 1 && later_setting(line)) {
      const std::size_t w = repeated_part(line);
      // Takes the table's text, not the raw line above, because that text has already been filled
      // in. A third setting thus gets its prefix through the second, which requires parsing from
      // top to bottom.
      const std::string& above = sort.table_tri[static_cast<std::size_t>(i - 2)].text;
      r.text = above.substr(0, w) + line.substr(std::min(w, line.size()));
    }
  }
  return true;
}

namespace {

// Gives -1, 0 or 1 in ascending order; the caller reverses the sense for a descending key.
int compare(const LigneTri& a, const LigneTri& b, CleTri key) {
  auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (key) {
    case CleTri::Sigma: return cmp(a.sigma, b.sigma);
    case CleTri::Checked: return cmp(a.checked, b.checked);
    case CleTri::Calc: return cmp(a.calc, b.calc);
  }
  return 0;
}

}  // namespace

bool trie_resultats(Ports& io, ResultSort& sort, const std::array<std::string, 3>& keys,
                    const std::array<bool, 3>& descending, const std::function<void(int32_t)>& progress) {
  std::array<CleTri, 3> k{};
  for (std::size_t s = 0; s < 3; ++s) {
    const auto key = cle_de_texte(keys[s]);
    if (!key) {
      message_erreur(io, "Mode selection error");
      return false;
    }
    k[s] = *key;
  }
  // The keys must be three different ones; this is checked before the table or the lines are
  // touched.
  if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) {
    message_erreur(io, "Mode selection error");
    return false;
  }
  io.set_busy(true);
  const std::size_t n = static_cast<std::size_t>(sort.nb_lignes_tri);
  std::vector<LigneTri>& t = sort.table_tri;
  long long step = 0;
  const long long steps = 3 * static_cast<long long>(n) - 1;
  for (std::size_t stage = 0; stage < 3; ++stage) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      for (std::size_t j = i + 1; j < n; ++j) {
        bool same_before = true;
        // A later stage exchanges two rows only if they agree on all earlier keys, so the order
        // already reached is kept. With Checked descending, then Calc ascending, the rows (20,
        // 30), (20, 25), (18, 10) stay put in stage 0; stage 1 swaps the first two and leaves the
        // third. Rows equal on all three keys may change their relative order.
        for (std::size_t e = 0; e < stage && same_before; ++e) same_before = compare(t[i], t[j], k[e]) == 0;
        if (!same_before) continue;
        const int c = compare(t[i], t[j], k[stage]);
        if (descending[stage] ? c < 0 : c > 0) std::swap(t[i], t[j]);
      }
      ++step;
      if (progress && steps > 0) progress(round_half_even(100.0 * static_cast<double>(step) / static_cast<double>(steps)));
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::string line = t[i].text;
    if (i > 0 && line.find("ORTH") != std::string::npos) {
      const std::size_t w = repeated_part(line);
      // Compares with the full text in the table, not with the line just written, which may be
      // blanked. Several settings in a row are therefore all blanked under the first. The table
      // keeps its full text, so it can be sorted again by other keys.
      if (line.size() >= w && line.compare(0, w, t[i - 1].text, 0, w) == 0)
        line = std::string(w, ' ') + line.substr(w);
    }
    sort.lines.at(i + 1) = line;
  }
  io.set_busy(false);
  return true;
}

void ecrit_sort_tmp(const Model& m, Ports& io, const ResultSort& sort) {
  const std::string path = work_path(m, "sort.tmp");
  delete_file(path);
  TextWriter out(path);
  // Starts at 0 to include the header.
  for (int32_t i = 0; i <= sort.nb_lignes_tri && static_cast<std::size_t>(i) < sort.lines.size(); ++i)
    out.write_line(sort.lines[static_cast<std::size_t>(i)]);
  out.close();
  io.open_report(path);
}
