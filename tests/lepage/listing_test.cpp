// The listing as the Lepage window reads it (core/lepage_listing) against
// what the search found.
#include <gtest/gtest.h>

#include <cmath>

#include "core/lepage_listing.h"
#include "core/text_helpers.h"
#include "lepage_search.h"
#include "tests/support/line_numbers.h"

using namespace tavrik2;

namespace {

std::size_t occurrences(const std::string& text, const std::string& key) {
  std::size_t n = 0;
  for (std::size_t p = text.find(key); p != std::string::npos; p = text.find(key, p + 1)) ++n;
  return n;
}

std::vector<double> numbers(const std::string& line) { return line_numbers(line); }

// Holds both ends of one round trip: what the search computed, and what the reader recovered from
// the text written for it.
struct Searched {
  SearchInput input;
  SearchResult result;
  std::string text;
  LepageListing listing;
};

// Search, write, read back, in that order. No vector limit is passed to the reader, and the tests
// below count on one listed cell for each search entry, at the same index.
Searched run(const SearchInput& in) {
  Searched r;
  r.input = in;
  r.result = lepage_search(in);
  r.text = write_listing(in, r.result);
  r.listing = lit_listing_lepage(r.text);
  return r;
}

}  // namespace

TEST(LepageListing, HeadGivesTheThreeMemoLines) {
  // With R on hexagonal axes the primitive cell has a third of the input volume, about 92.35
  // against 277.06, so a mix-up of the input and primitive lines would show.
  const Searched r = run({{5.1, 5.1, 12.3, 90, 90, 120}, true, SearchMode::super_cells, 4});
  ASSERT_EQ(r.listing.memo.size(), 3u);
  EXPECT_EQ(r.listing.memo[0].substr(0, 6), "Input ");
  EXPECT_EQ(r.listing.memo[1].substr(0, 6), "Prim. ");
  EXPECT_EQ(r.listing.memo[2].substr(0, 6), "Reduc ");
  const SearchResult& s = r.result;
  const tavrik2::Cell* cells[3] = {&s.input, &s.primitive, &s.reduced};
  const double volumes[3] = {s.input_volume, s.primitive_volume, s.reduced_volume};
  for (int i = 0; i < 3; ++i) {
    // The six-character label is cut off first, which leaves six cell parameters and the volume.
    const auto v = numbers(r.listing.memo[i].substr(6));
    ASSERT_EQ(v.size(), 7u) << r.listing.memo[i];
    const double want[6] = {cells[i]->a, cells[i]->b, cells[i]->c, cells[i]->alpha, cells[i]->beta, cells[i]->gamma};
    // Half a unit of the last printed digit: four decimals for the parameters here, two for the
    // volume below.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(v[k], want[k], 5e-5) << r.listing.memo[i];
    EXPECT_NEAR(v[6], volumes[i], 5e-3) << r.listing.memo[i];
    // head_cells counts its parameters from 1 and v from 0, hence the shift by one. Equality is
    // exact because both come from the same printed digits.
    EXPECT_DOUBLE_EQ(r.listing.head_cells[i][1], v[0]);
    EXPECT_DOUBLE_EQ(r.listing.head_cells[i][6], v[5]);
    EXPECT_DOUBLE_EQ(r.listing.head_volumes[i], v[6]);
    // the three lines are aligned: the volume after one blank in the same columns
    EXPECT_EQ(r.listing.memo[i].size(), r.listing.memo[0].size()) << r.listing.memo[i];
  }
  EXPECT_NEAR(numbers(r.listing.memo[0].substr(6))[2], 12.3, 1e-9);
}

// Very large cells: the memo lines still end with the volume, after a blank.
TEST(LepageListing, HeadVolumesStayInTheLastNineColumns) {
  for (const SearchInput& in : {SearchInput{{480.0, 500.0, 520.0, 90, 90, 90}, false, SearchMode::super_cells, 1},
                                SearchInput{{2500.0, 2600.0, 2700.0, 90, 90, 90}, false, SearchMode::super_cells, 1},
                                SearchInput{{9000.0, 9000.0, 9999.0, 90, 90, 120}, true, SearchMode::super_cells, 1}}) {
    const Searched r = run(in);
    ASSERT_EQ(r.listing.memo.size(), 3u);
    const double volumes[3] = {r.result.input_volume, r.result.primitive_volume, r.result.reduced_volume};
    for (int i = 0; i < 3; ++i) {
      const std::string& m = r.listing.memo[i];
      ASSERT_GT(m.size(), 10u);
      // The volume takes the last nine characters, so the tenth from the end must be the blank
      // that keeps it apart from gamma.
      EXPECT_EQ(m[m.size() - 10], ' ') << m;
      const auto v = numbers(m.substr(6));
      ASSERT_EQ(v.size(), 7u) << m;
      // The tolerance is relative because nine columns cannot hold these volumes with two
      // decimals: 480 x 500 x 520 = 124800000 already fills them, and the next two cells need more
      // digits still.
      EXPECT_NEAR(v[6], volumes[i], 0.005 * volumes[i]) << m;
      // Only the volume may lose digits. The c edge of the input, primitive or reduced cell,
      // chosen by i, keeps its four decimals even in the thousands.
      EXPECT_NEAR(v[2], i == 2 ? r.result.reduced.c : i == 1 ? r.result.primitive.c : in.cell.c, 5e-5) << m;
    }
  }
}

TEST(LepageListing, KeywordsOnlyWhereTheReaderLooks) {
  for (const SearchInput& in :
       {SearchInput{{5.0, 5.0, 5.0, 90, 90, 90}, false, SearchMode::super_cells, 4},
        SearchInput{{5.1, 6.3, 7.7, 71, 83, 97}, false, SearchMode::sub_cells, 4}}) {
    const Searched r = run(in);
    const std::size_t n = r.result.entries.size();
    ASSERT_GT(n, 0u);
    // The reader finds its entries by these words, so one more mention of them, in a heading or a
    // remark, could be taken for another cell. The counts must therefore equal the number of
    // entries.
    EXPECT_EQ(occurrences(r.text, "=== TRANSFORMATION MATRIX"), n);
    EXPECT_EQ(occurrences(r.text, "LAT0"), n);
    EXPECT_EQ(occurrences(r.text, "   INPUT CELL"), 1u);
    EXPECT_EQ(r.listing.cells.size(), n);
  }
}

// Recomputes each cell independently of the listing: with the rows of T as the new axes and G the
// input metric, the new metric is T G T^t, and its edges and angles must be those listed.
TEST(LepageListing, EveryListedCellIsItsMatrixAppliedToTheInputMetric) {
  const SearchInput inputs[] = {
      {{5.1, 6.3, 7.7, 71, 83, 97}, false, SearchMode::super_cells, 4},
      {{5.0, 5.0, 10.0, 90, 90, 120}, true, SearchMode::super_cells, 4},
      {{3.2, 3.2, 5.2, 90, 90, 120}, true, SearchMode::sub_cells, 4},
      {{3.0, 5.196, 4.0, 90, 90, 90}, false, SearchMode::sub_cells, 4},
      {{4.3301, 4.3301, 4.3301, 109.47, 109.47, 109.47}, false, SearchMode::super_cells, 4},
      // volumes from 10^7 and edges from 10^4 fill their fields
      {{120.0, 120.0, 120.0, 90, 90, 90}, false, SearchMode::super_cells, 4},
      {{2500.0, 2600.0, 2700.0, 90, 90, 90}, false, SearchMode::super_cells, 4},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.cell.a);
    const Searched r = run(in);
    ASSERT_EQ(r.listing.cells.size(), r.result.entries.size());
    // The metric is that of the cell as given, not of the primitive or reduced one, since the
    // printed matrices refer to the input axes.
    Mat3d g{};
    ASSERT_TRUE(metric_of_cell(in.cell, g));
    std::size_t exact_count = 0;
    for (std::size_t i = 0; i < r.listing.cells.size(); ++i) {
      const LepageListedCell& lc = r.listing.cells[i];
      const SearchEntry& e = r.result.entries[i];
      ASSERT_TRUE(lc.has_matrix);
      EXPECT_EQ(lc.systeme_trouve, system_code(e.fit.system));
      // the read matrix, rows a, b, c, is the search's within the four columns
      Mat3d t{};
      bool exact = true;
      double largest = 0;
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          // The matrix is stored row by row from index 1, so row b, column c (row 1, col 2) is
          // element 6.
          t[row][col] = lc.matrix[row * 3 + col + 1];
          // Two decimals cost thirds, sixths and twelfths 0.0033 at most: 1/3 is read as 0.33,
          // 1/12 as 0.08. The 1e-12 only absorbs floating-point noise.
          EXPECT_NEAR(t[row][col], e.matrix[row][col].value(), 0.004 + 1e-12);
          // Halves and quarters survive two decimals unchanged. A single rounded element makes the
          // whole matrix inexact.
          if (std::fabs(t[row][col] - e.matrix[row][col].value()) > 1e-12) exact = false;
          largest = std::max(largest, std::fabs(t[row][col]));
        }
      // The reader takes its largest element from the rounded values, so this comparison has to
      // come before t is overwritten with the search's own matrix.
      EXPECT_DOUBLE_EQ(lc.largest, largest);
      // exact entries: the read matrix on the input metric gives the listed cell to
      // its 4 decimals; entries rounded to two decimals (thirds, twelfths): the
      // search's own matrix does
      if (!exact)
        for (int row = 0; row < 3; ++row)
          for (int col = 0; col < 3; ++col) t[row][col] = e.matrix[row][col].value();
      // gt is T G and gn is gt T^t, where t[b][k] reads T transposed. Both start at zero because
      // the loops add into them. A row (2, 0, 0) on a squared edge of 25 gives 100, an edge of 10.
      Mat3d gt{}, gn{};
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
          for (int k = 0; k < 3; ++k) gt[a][b] += t[a][k] * g[k][b];
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
          for (int k = 0; k < 3; ++k) gn[a][b] += gt[a][k] * t[b][k];
      const tavrik2::Cell c = cell_of_metric(gn);
      const double got[6] = {lc.maille[1], lc.maille[2], lc.maille[3], lc.maille[4], lc.maille[5], lc.maille[6]};
      const double want[6] = {c.a, c.b, c.c, c.alpha, c.beta, c.gamma};
      // Half a unit of the fourth decimal, 5e-5, with a little room for the arithmetic.
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], 6e-5) << i << " " << lc.matrix_text;
      exact_count += exact ? 1 : 0;
    }
    // Without at least one exact entry, no cell of this input would have been recomputed from the
    // matrix as read.
    EXPECT_GT(exact_count, 0u);
  }
}

TEST(LepageListing, MaxVectorSkipsLargeMatricesOnly) {
  const Searched r = run({{5.0, 5.0, 5.0, 90, 90, 90}, false, SearchMode::super_cells, 4});
  std::size_t small = 0;
  // Counted on the unfiltered listing. The two assertions that follow make sure the limit has
  // something to keep and something to drop.
  for (const auto& c : r.listing.cells) small += c.largest <= 1 ? 1 : 0;
  ASSERT_GT(small, 0u);
  ASSERT_LT(small, r.listing.cells.size());
  // The limit is inclusive: a matrix whose largest element is exactly 1 stays.
  const LepageListing filtered = lit_listing_lepage(r.text, 1.0);
  ASSERT_EQ(filtered.cells.size(), small);
  for (const auto& c : filtered.cells) EXPECT_LE(c.largest, 1.0);
}

// A hand-made listing for the column rules themselves.
TEST(LepageListing, ColumnRules) {
  const std::string params = "    1.0000    2.0000    3.0000  90.0000  90.0000  90.0000";  // columns 18-74
  const std::string volume = "     6.00";
  // Pads to the 17 columns before the parameters. A label must not be longer, since 17 - s.size()
  // is unsigned and would wrap around.
  auto label = [](std::string s) { return s.append(17 - s.size(), ' '); };
  // The fields are columns 11-14, 16-19 and 21-24, which read 1, 0 and 2 here. The bracket in
  // column 15 lies between two fields and has no effect.
  std::string row2 = "xxxxxxxxx(   1)   0    2";
  // Filling up to 64 characters puts the system code in columns 65-68, and the text behind it must
  // be ignored.
  row2.append(64 - row2.size(), ' ');
  row2 += "HEXA  more text";
  // The sample mixes "\r\n" and "\n" line ends on purpose of the rules below: each cell stands on
  // the fourth line after its LAT0, behind 22 characters that are skipped even though they are
  // digits.
  const std::string text =
      "junk\r\n" + label("   INPUT CELL") + params + volume + "\r\n" +  // 83 characters
      label("   PRIMITIVE") + params + volume + "\r\n" +                 // 83 characters
      "skipped\r\n" + label("   REDUCED") + params + " " + volume + "\r\n" +
      "  LAT0 before any matrix\r\n"
      "1\r\n2\r\n3\r\n"
      "0123456789012345678901 1 2 3 90 90 90\r\n"
      " === TRANSFORMATION MATRIX\r\n"
      "\r\n"
      "xxxxxxxxx(-.25 (  1    0 )\r\n" +
      row2 + "\r\n" +
      "xxxxxxxxx( .50 -1.5 0.33)\r\n"
      "LAT0\n\n\n\n"
      "0123456789012345678901 4.0 4.0 7.0 90.0 90.0 120.0 97.0\n";
  const LepageListing l = lit_listing_lepage(text);
  ASSERT_EQ(l.memo.size(), 3u);
  // The first two lines have 17 + 57 + 9 = 83 characters and gain a blank before the volume. The
  // REDUCED line brings its own, so all three memo lines come to 73 characters.
  EXPECT_EQ(l.memo[0], "Input " + params + " " + volume);
  EXPECT_EQ(l.memo[1], "Prim. " + params + " " + volume);
  EXPECT_EQ(l.memo[2], "Reduc " + params + " " + volume);
  ASSERT_EQ(l.cells.size(), 2u);
  // A LAT0 with no matrix before it still yields a cell, marked as having none.
  EXPECT_FALSE(l.cells[0].has_matrix);
  EXPECT_DOUBLE_EQ(l.cells[0].maille[1], 1.0);
  EXPECT_DOUBLE_EQ(l.cells[0].maille[6], 90.0);
  const LepageListedCell& c = l.cells[1];
  EXPECT_TRUE(c.has_matrix);
  EXPECT_EQ(c.systeme_trouve, "HEXA");
  // Rows are stored a, b, c while the listing prints c first, so the last printed row comes first
  // here. The field "(  1" of row c is read as 1 despite its bracket.
  const double want[9] = {0.5, -1.5, 0.33, 1, 0, 2, -0.25, 1, 0};
  for (int k = 0; k < 9; ++k) EXPECT_DOUBLE_EQ(c.matrix[k + 1], want[k]) << k;
  EXPECT_DOUBLE_EQ(c.largest, 2.0);
  // The text is rounded to one decimal while the matrix keeps what was read: -0.25, an exact tie,
  // shows as -0.2.
  EXPECT_EQ(c.matrix_text, "(  0.5 -1.5  0.3)(  1.0  0.0  2.0)( -0.2  1.0  0.0)");
  EXPECT_DOUBLE_EQ(c.maille[3], 7.0);
  // Gamma is the sixth number. The 97.0 after it is not part of the cell.
  EXPECT_DOUBLE_EQ(c.maille[6], 120.0);
}

// The input line's blank goes before the last nine characters of "Input " and
// the cut, even when the line is too short to hold a cell.
TEST(LepageListing, ShortInputLineTakesItsBlankBeforeTheLastNine) {
  // The text from column 18 on is put after "Input ", then the blank goes in at length minus nine.
  // For 12.25 that is 11 - 9 = 2, which splits the label into "In put". With nothing after the
  // label there are only six characters, so the blank goes to the front.
  const struct {
    const char* line;
    const char* memo;
  } cases[] = {
      {"   INPUT CELL", " Input "},
      {"   INPUT CELL    12.25", "In put 12.25"},
      {"   INPUT CELL    1234567", "Inpu t 1234567"},
      {"   INPUT CELL    123456789", "Input  123456789"},
  };
  for (const auto& c : cases) {
    const LepageListing l = lit_listing_lepage(std::string(c.line) + "\r\n");
    ASSERT_FALSE(l.memo.empty()) << c.line;
    EXPECT_EQ(l.memo[0], c.memo) << c.line;
  }
}

TEST(LepageListing, ListingWithoutHeadOrCells) {
  const LepageListing l = lit_listing_lepage(" *** FILE lepage.inp NOT FOUND\r\n   NO CELL FOUND\r\n");
  EXPECT_TRUE(l.memo.empty());
  EXPECT_TRUE(l.cells.empty());
  // a listing cut short after the input line
  const LepageListing cut = lit_listing_lepage("   INPUT CELL       1.0000    2.0000    3.0000  90.0000  90.0000  90.0000     6.00");
  // The last line is read even without a line end, and memo holds just the head lines that were
  // found, so its size must be checked before the second or third is used.
  ASSERT_EQ(cut.memo.size(), 1u);
}
