/*
 * Cuts the head lines and the listed cells out of a listing by fixed columns, in two passes over
 * the same lines with one shared cursor. The first pass stops after the first input-cell block and
 * turns each memo line into numbers. The second starts again at the top and remembers the latest
 * matrix in `current`, which a following "LAT0" block copies and completes with its cell.
 */
#include "core/lepage_listing.h"

#include <cmath>

#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

// A blank before the last nine characters (at the front of a shorter text).
std::string blank_before_last_nine(std::string s) {
  // With twelve characters the blank goes in at offset 3, so "abcdefghijkl" becomes "abc
  // defghijkl" and the last field stands apart from the one before it.
  s.insert(s.size() > 9 ? s.size() - 9 : 0, " ");
  return s;
}

}  // namespace

std::string texte_matrice_lepage(const Array<reel, 9>& m) {
  std::string t = "(";
  for (int i = 1; i <= 9; ++i) {
    t += format_real(m[i], 5, 1);
    if (i == 3 || i == 6) t += ")(";
  }
  return t + ")";
}

LepageListing lit_listing_lepage(const std::string& bytes, reel max_vector) {
  LepageListing out;
  const std::vector<std::string> lines = split_text_lines(bytes);
  std::size_t i = 0;
  // At the end of the lines this returns false and leaves its argument as it was, so callers that
  // must not reuse the previous text clear it themselves.
  auto next = [&](std::string& line) {
    if (i >= lines.size()) return false;
    line = lines[i++];
    return true;
  };

  // Head: the input line, the primitive line, one line skipped, the reduced line.
  std::string line;
  while (next(line)) {
    if (!contient(line, "   INPUT CELL")) continue;
    out.memo.push_back(blank_before_last_nine("Input " + copy_chars(line, 18, 67)));
    if (next(line)) {
      // Here the blank goes in before the columns are cut, so it is placed from the end of the
      // whole line; the input line above is cut first.
      out.memo.push_back("Prim. " + copy_chars(blank_before_last_nine(line), 18, 67));
      // The first call passes over the unused line, the second fetches the reduced one.
      if (next(line) && next(line)) out.memo.push_back("Reduc " + copy_chars(line, 18, 67));
    }
    break;
  }
  for (const auto& m : out.memo) {
    ValeursLigne v;
    int32_t count = 0, code = 0;
    // The three prefixes are six characters long each, so offset 6 is where the numbers start.
    decoupe_ligne(m.substr(6), v, count, code);
    Cell c;
    for (int k = 1; k <= 6; ++k) c[k] = v[k];
    out.head_cells.push_back(c);
    out.head_volumes.push_back(v[7]);
  }

  // Body, read again from the start.
  i = 0;
  // This outlives each cell: one matrix serves the "LAT0" lines after it until another is read.
  // Before the first matrix, largest is 0 and has_matrix false.
  LepageListedCell current;
  while (next(line)) {
    if (contient(line, "=== TRANSFORMATION MATRIX")) {
      std::string rows[3];
      next(line);
      for (auto& r : rows)
        if (!next(r)) r.clear();
      std::string joined;
      // The rows are joined last to first, with blanks between the four-character fields so that
      // neighbouring numbers cannot run together.
      for (int r = 2; r >= 0; --r) {
        if (r < 2) joined += ' ';
        joined += copy_chars(rows[r], 11, 4) + ' ' + copy_chars(rows[r], 16, 4) + ' ' + copy_chars(rows[r], 21, 4);
      }
      for (char& ch : joined)
        if (ch == '(' || ch == ')') ch = ' ';
      corrige_nombre(joined);
      ValeursLigne v;
      int32_t count = 0, code = 0;
      decoupe_ligne(joined, v, count, code);
      current.has_matrix = true;
      current.largest = 0;
      for (int k = 1; k <= 9; ++k) {
        current.matrix[k] = v[k];
        current.largest = std::max(current.largest, std::fabs(v[k]));
      }
      current.matrix_text = texte_matrice_lepage(current.matrix);
      current.systeme_trouve = copy_chars(rows[1], 65, 4);
    } else if (contient(line, "LAT0") && current.largest <= max_vector) {
      std::string cell_line;
      // The cell stands on the fourth line after "LAT0"; the lines passed on the way are not
      // searched for keywords.
      for (int k = 0; k < 4; ++k)
        if (!next(cell_line)) cell_line.clear();
      ValeursLigne v;
      int32_t count = 0, code = 0;
      decoupe_ligne(copy_chars(cell_line, 23, std::string::npos), v, count, code);
      LepageListedCell cell = current;
      for (int k = 1; k <= 6; ++k) cell.maille[k] = v[k];
      out.cells.push_back(cell);
    }
  }
  return out;
}
