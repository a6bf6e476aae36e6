// The listing "lepage.lis" and the matrix entries it shows.
#include "lepage_search.h"

#include <charconv>
#include <cmath>

namespace tavrik2 {

namespace {

// Fixed-point text, locale-free; a wide value widens its field.
std::string fixed(double v, int width, int decimals) {
  char buf[64];
  // A value that is not finite is printed as 0, and the limit of 1e15 below keeps the text well
  // inside the buffer.
  if (!std::isfinite(v)) v = 0;
  if (std::fabs(v) >= 1e15) v = std::copysign(1e15, v);
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  // A value that rounds to zero loses its minus: -0.001 with two decimals gives "0.00", not
  // "-0.00".
  if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// A volume in 9 columns with at least one leading blank where it can; from
// 10^9 in exponent form, which still fits them.
std::string volume_field(double v) {
  // Decimals are given up one at a time until a blank is left in front: 123456.78 would fill all
  // nine columns, so it becomes " 123456.8".
  for (int d = 2; d >= 0; --d) {
    const std::string s = fixed(v, 9, d);
    if (s.size() == 9 && s[0] == ' ') return s;
  }
  // Nine digits without decimals still fit, but with no blank before them.
  const std::string s = fixed(v, 9, 0);
  if (s.size() <= 9) return s;
  char buf[64];
  // From ten digits on: 12345678901 becomes "1.23e+10", eight characters, and one blank fills the
  // field.
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 2);
  const std::string e(buf, res.ptr);
  return e.size() < 9 ? std::string(9 - e.size(), ' ') + e : e;
}

// Fills up on the right and never cuts, so a text longer than the width pushes the following
// columns along.
std::string pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// A number in its field, widened so that a blank always comes before it.
std::string spaced(double v, int width, int decimals) {
  std::string s = fixed(v, width, decimals);
  // A number that fills its field gets one more column: 12345.6789 in width 10 comes out as 11
  // characters.
  if (s.empty() || s[0] != ' ') s.insert(0, " ");
  return s;
}

// The six parameters in columns 18-74.
std::string cell_fields(const Cell& c) {
  return spaced(c.a, 10, 4) + spaced(c.b, 10, 4) + spaced(c.c, 10, 4) + spaced(c.alpha, 9, 4) +
         spaced(c.beta, 9, 4) + spaced(c.gamma, 9, 4);
}

// A cell line's numbers after its 22-character label.
std::string cell_line(const Cell& c) {
  return spaced(c.a, 10, 4) + spaced(c.b, 10, 4) + spaced(c.c, 10, 4) + spaced(c.alpha, 10, 4) +
         spaced(c.beta, 10, 4) + spaced(c.gamma, 10, 4);
}

const char* const kMatrixKeyword = "=== TRANSFORMATION MATRIX";
const char* const kLatticeKeyword = "LAT0";

}  // namespace

bool matrix_entry_text(const Rational& q, std::string& text) {
  const double v = q.value();
  std::string best;
  bool exact = false;
  // Tries 0 to 3 decimals and stops at the first exact text; otherwise the last text that fits and
  // is close enough stays. 1/2 gives "0" (too far off), then "0.5", exact. 1/3 fails as "0" and
  // "0.3", passes as "0.33", and "0.333" is too long.
  for (int decimals = 0; decimals <= 3 && !exact; ++decimals) {
    std::string s = fixed(v, 0, decimals);
    // "-0.25" fits as "-.25"; a text never starts with a point, since the
    // reader's repair would turn the blank before it into a digit
    if (s.rfind("-0.", 0) == 0 && s.size() > 4) s.erase(1, 1);
    if (s.size() > 4) continue;
    double back = 0;
    std::string t = s;
    if (t.rfind("-.", 0) == 0) t.insert(1, "0");
    const auto res = std::from_chars(t.data(), t.data() + t.size(), back);
    if (res.ec != std::errc()) continue;
    // The limit lets thirds and sixths through at two decimals, where they are off by 0.0033. 1/8
    // is refused: "0.12" is off by 0.005 and "0.125" needs five columns.
    if (std::fabs(back - v) <= 0.004 + 1e-12) {
      best = s;
      exact = std::fabs(back - v) < 1e-12;
    }
  }
  if (best.empty()) return false;
  // Right-aligned in exactly four characters, which the column positions of the matrix rows depend
  // on.
  text = std::string(4 - best.size(), ' ') + best;
  return true;
}

std::string write_listing(const SearchInput& in, const SearchResult& r) {
  std::vector<std::string> out;
  const std::string rule(79, '-');
  out.push_back(" TAVRIK2   LE PAGE LATTICE SYMMETRY SEARCH");
  out.push_back(" (Y. Le Page, J. Appl. Cryst. 15 (1982) 255-259)");
  out.push_back("");
  // A default-made result, neither ok nor carrying a reason, ends up here.
  if (!r.ok && r.error.empty()) {
    out.push_back(" *** NO INPUT");
  }
  if (r.ok || !r.error.empty()) {
    if (r.ok) {
      out.push_back(std::string(" MODE: ") + (in.mode == SearchMode::super_cells ? "SUPER " : "SUB ") +
                    std::to_string(in.index) +
                    (in.mode == SearchMode::super_cells ? "   (SUPERCELLS, DERIVED SUBLATTICES OF INDEX 1 TO "
                                                        : "   (SUBCELLS, DERIVED SUPERLATTICES OF INDEX 1 TO ") +
                    std::to_string(in.index) + ")");
      out.push_back(std::string(" LATTICE OF THE INPUT AXES: ") +
                    (in.rhombohedral ? "R (OBVERSE, HEXAGONAL AXES)" : "P"));
      out.push_back(" MAXIMUM DELTA FOR A TWOFOLD AXIS: " + fixed(kDeltaMax, 0, 2) + " DEG");
      out.push_back("");
      out.push_back(pad("", 17) + "         a         b         c    alpha     beta    gamma   volume");
      out.push_back(pad("   INPUT CELL", 17) + cell_fields(r.input) + volume_field(r.input_volume));
      out.push_back(pad("   PRIMITIVE", 17) + cell_fields(r.primitive) + volume_field(r.primitive_volume));
      out.push_back("   (REDUCED: THE THREE SHORTEST AXES, NIGGLI SIGNS)");
      out.push_back(pad("   REDUCED", 17) + cell_fields(r.reduced) + " " + volume_field(r.reduced_volume));
      out.push_back("");
      out.push_back(" DERIVED LATTICES SEARCHED: " + std::to_string(r.derived_lattices));
    } else {
      out.push_back(" *** " + r.error);
      // The cell is repeated for errors about the cell itself; lepage_search stores it in the
      // result before its first check.
      if (r.error == "IMPOSSIBLE CELL" || r.error == "CELL OUT OF RANGE") out.push_back(pad("   CELL READ", 17) + cell_fields(r.input));
    }
  }
  int listed = 0;
  for (const auto& e : r.entries) {
    ++listed;
    out.push_back(rule);
    out.push_back(" ENTRY " + fixed(listed, 3, 0) + "   " + pad(system_name(e.fit.system), 12) + " " +
                  e.fit.bravais + "   INDEX " + std::to_string(e.index) + "   LATTICE " +
                  fixed(e.lattice, 2, 0) + "   TWOFOLD AXES " + std::to_string(e.fit.axes) +
                  "   MAX DELTA " + fixed(e.fit.max_delta, 0, 3));
    out.push_back(std::string(" ") + kMatrixKeyword + "   (ROWS C, B, A: NEW AXES ON THE INPUT AXES)");
    out.push_back("");
    const char* labels[3] = {"C", "B", "A"};
    for (int row = 0; row < 3; ++row) {
      // Rows are printed in reverse, so the first printed row is matrix[2], the new c axis.
      const auto& m = e.matrix[2 - row];
      // Nine characters and the bracket put the first entry in column 11. Each entry takes four
      // columns and one blank, so the next two start in columns 16 and 21.
      std::string line = pad(std::string("    ") + labels[row] + " =", 9) + "(";
      for (int j = 0; j < 3; ++j) {
        std::string text;
        // The result can be ignored because lepage_search keeps only entries whose matrix can be
        // written. An entry that failed would leave the text empty and shift the columns.
        matrix_entry_text(m[j], text);
        line += text + (j < 2 ? " " : " )");
      }
      // Row 1 is the B row. 56 columns and the eight characters of "SYSTEM  " put the code in
      // columns 65-68.
      if (row == 1) line = pad(line, 56) + "SYSTEM  " + system_code(e.fit.system);
      out.push_back(line);
    }
    out.push_back("");
    // Dropping the first letter of the Bravais symbol leaves the centring, "F" from "cF". The
    // symbol must not be empty, since substr(1) would throw. The ratio is taken to the input cell,
    // not to the primitive one.
    out.push_back(std::string("  ") + kLatticeKeyword + "   " + system_name(e.fit.system) + " " +
                  e.fit.bravais.substr(1) + "   VOLUME RATIO " + fixed(e.volume / r.input_volume, 0, 3));
    out.push_back(pad("  DERIVED REDUCED", 22) + cell_line(e.derived_reduced));
    // This line is written even when it is empty. The conventional cell has to stand four lines
    // below the LAT0 line, so no line between them may be added or dropped.
    out.push_back(std::string(e.fit.system == LatticeSystem::hexagonal ||
                                      e.fit.system == LatticeSystem::rhombohedral
                                  ? "  (HEXAGONAL AXES)"
                                  : ""));
    out.push_back(pad("", 22) + "         a         b         c     alpha      beta     gamma      volume");
    out.push_back(pad("  CONVENTIONAL CELL", 22) + cell_line(e.cell) + spaced(e.volume, 12, 3));
  }
  out.push_back(rule);
  // A failed search has no entries, so its listing shows the reason above and this line too.
  if (listed == 0) out.push_back("   NO CELL FOUND");
  else out.push_back(" CELLS LISTED: " + std::to_string(listed));
  out.push_back(" END OF LISTING");
  std::string text;
  for (const auto& l : out) text += l + "\r\n";
  return text;
}

}  // namespace tavrik2
