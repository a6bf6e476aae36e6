// Summary line -> display line -> values, and the other candidate line layouts.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/candidate_lines.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "tests/candidates/candidate_test_support.h"

namespace {

using candidate_test::exact_volume;
using candidate_test::Six;
using candidate_test::summary_line;

// Checks the text forms of one candidate cell in both directions. A summary line built by
// summary_line goes through lit_ligne_sommaire, which fills a CandidatSommaire with a record and a
// display line, and lit_ligne_candidat then reads display lines back into ValeursCandidat.
// Expected volumes come from exact_volume, worked out apart from the code under test, and nine
// pads them to the nine columns that end an imported line. Other tests give hand-typed lines,
// rejected input and the output of ligne_ajout_main to the same readers.
std::string nine(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%9.*f", decimals, v);
  return buf;
}

TEST(SummaryLine, MonoclinicWithCUniqueAxisTurnedBUnique) {
  const Six given{10.1234, 12.3456, 8.9012, 90, 90, 105.12};
  CandidatSommaire c;
  ASSERT_EQ(lit_ligne_sommaire(summary_line("20", "123.45", "1.00", given), 1, c), LectureSommaire::candidat);
  // The angle of 105.12 degrees starts as gamma, so b and c change places and the angle moves to
  // beta. The axes have to move with the angle, or the result would describe a different cell.
  const Six turned{10.1234, 8.9012, 12.3456, 90, 105.12, 90};
  EXPECT_EQ(c.ligne, "   1 20  123.45 1.00  10.123  8.901 12.346  90.00 105.12  90.00" +
                         nine(exact_volume(turned), 1));
  EXPECT_EQ(c.record.systeme, "MONO");
  EXPECT_EQ(c.record.i20, 20);
  EXPECT_DOUBLE_EQ(c.record.fom, 123.45);
  // maille counts from 1 and Six from 0, hence the shift. The record keeps the four decimals that
  // the display line rounds to three.
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(c.record.maille[i], turned[i - 1]) << i;
  EXPECT_EQ(c.record.ligne.str(), c.ligne.substr(0, 73));
}

TEST(SummaryLine, BlankIOverI20IsWrittenAsOne) {
  CandidatSommaire c;
  ASSERT_EQ(lit_ligne_sommaire(summary_line("", "45.60", "1.00", {5.4321, 5.4321, 5.4321, 90, 90, 90}), 7, c),
            LectureSommaire::candidat);
  EXPECT_EQ(c.ligne.substr(0, 16), "   7  1   45.60 ");
  EXPECT_EQ(c.record.i20, 1);
  ValeursCandidat v;
  ASSERT_TRUE(lit_ligne_candidat(c.ligne, v));  // eleven numbers: picking it takes the right cell
  EXPECT_EQ(v.i20, 1);
  // 5.4321 was rounded to three decimals in the display line, so a cell picked from that line has
  // 5.432.
  EXPECT_DOUBLE_EQ(v.maille[1], 5.432);
  EXPECT_DOUBLE_EQ(v.maille[6], 90);
}

// Each crystal system through the import: the system, the cell stored, and the
// display line reading back to the same values at its own precision.
TEST(SummaryLine, EachSystemAndItsDisplayLine) {
  // given is the cell as the summary line has it, stored the cell after its axes are put in order.
  // They differ in two rows: tetragonal a = c, where 6.25 moves from b to c, and monoclinic c
  // unique.
  struct Case {
    const char* name;
    Six given;
    const char* v_v1;
    const char* systeme;
    int32_t num;
    Six stored;
  };
  const Case cases[] = {
      {"cubic", {5.4321, 5.4321, 5.4321, 90, 90, 90}, "1.00", "CUBI", 1, {5.4321, 5.4321, 5.4321, 90, 90, 90}},
      {"tetragonal a = c", {4.1, 6.25, 4.1, 90, 90, 90}, "2.00", "TETR", 2, {4.1, 4.1, 6.25, 90, 90, 90}},
      {"orthorhombic, large", {30.123, 33.456, 35.789, 90, 90, 90}, "123", "ORTH", 3,
       {30.123, 33.456, 35.789, 90, 90, 90}},
      {"hexagonal not turned", {3.2, 3.2, 5.1, 90, 90, 120}, "10.79", "HEXA", 4, {3.2, 3.2, 5.1, 90, 90, 120}},
      {"rhombohedral", {7.1, 7.1, 7.1, 80.5, 80.5, 80.5}, "1.00", "RHOM", 5, {7.1, 7.1, 7.1, 80.5, 80.5, 80.5}},
      {"monoclinic b unique", {5, 6, 7, 90, 95.5, 90}, "1.00", "MONO", 6, {5, 6, 7, 90, 95.5, 90}},
      {"monoclinic c unique", {5, 6, 7, 90, 90, 95.5}, "1.00", "MONO", 6, {5, 7, 6, 90, 95.5, 90}},
      {"triclinic", {5.5, 6.6, 7.7, 91.1, 101.2, 89.3}, "0.50", "TRIC", 7, {5.5, 6.6, 7.7, 91.1, 101.2, 89.3}},
      {"long axis widens its field", {100.5, 6, 7, 90, 90, 90}, "1.00", "ORTH", 3, {100.5, 6, 7, 90, 90, 90}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CandidatSommaire c;
    ASSERT_EQ(lit_ligne_sommaire(summary_line("18", "21.00", k.v_v1, k.given), 12, c), LectureSommaire::candidat);
    EXPECT_EQ(c.record.systeme, k.systeme);
    EXPECT_EQ(c.record.num_systeme, k.num);
    EXPECT_EQ(c.record.nb, 12);
    EXPECT_EQ(c.record.num_trouvee, 0);
    for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(c.record.maille[i], k.stored[i - 1]);
    const double v = exact_volume(k.stored);
    // The tolerance is relative because the volumes here run from about 45 to about 36068.
    EXPECT_NEAR(c.record.volume, v, v * 2e-6);
    ValeursCandidat back;
    ASSERT_TRUE(lit_ligne_candidat(c.ligne, back)) << c.ligne;
    EXPECT_EQ(back.nb, 12);
    EXPECT_EQ(back.i20, 18);
    EXPECT_DOUBLE_EQ(back.fom, 21.0);
    EXPECT_DOUBLE_EQ(back.v_v1, text_to_real(k.v_v1));
    EXPECT_DOUBLE_EQ(c.record.v_v1, text_to_real(k.v_v1));
    // Half a unit of the last written decimal: 0.0005 for axes with three decimals, 0.005 for
    // angles with two.
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(back.maille[i], k.stored[i - 1], i <= 3 ? 5e-4 : 5e-3);
    // One decimal loses up to 0.05 and none up to 0.5; the rest of the margin is for the small
    // difference in the computed volume. The large orthorhombic cell is the row that takes the
    // second value.
    EXPECT_NEAR(back.volume, v, v < 10000 ? 0.06 : 0.6);
    EXPECT_EQ(c.ligne.substr(c.ligne.size() - 9), nine(c.record.volume, v < 10000 ? 1 : 0));
  }
}

TEST(SummaryLine, LinesThatGiveNoCandidate) {
  struct Case {
    const char* name;
    std::string line;
    LectureSommaire expected;
  };
  const Six cell{5, 6, 7, 90, 95.5, 90};
  const std::string good = summary_line("15", "7.77", "1.00", cell);
  // The first 67 characters of good are the columns before the cell, so text added to them changes
  // the tail alone. A line without a usable cell gives pas_de_maille, while a good cell with a bad
  // figure before it gives an error value. Three angles of 130 degrees add up to 390, more than a
  // full turn, so they enclose no volume.
  const Case cases[] = {
      {"title", "CRYSFIRE 2002 summary file", LectureSommaire::pas_de_maille},
      {"shorter than 68", good.substr(0, 67), LectureSommaire::pas_de_maille},
      {"words in the tail", good.substr(0, 67) + " alpha beta gamma delta epsilon zeta", LectureSommaire::pas_de_maille},
      {"five numbers", good.substr(0, 67) + " 5 6 7 90 95", LectureSommaire::pas_de_maille},
      {"a word among the six", good.substr(0, 67) + " 5 6 x 90 95 90", LectureSommaire::pas_de_maille},
      {"no volume", summary_line("15", "7.77", "1.00", {5, 5, 5, 130, 130, 130}), LectureSommaire::pas_de_maille},
      {"letter in FOM", summary_line("15", "7.7x", "1.00", cell), LectureSommaire::erreur_lecture},
      {"blank FOM", summary_line("15", "", "1.00", cell), LectureSommaire::erreur_lecture},
      {"blank V/V1", summary_line("15", "7.77", "", cell), LectureSommaire::erreur_lecture},
      {"I/I20 not an integer", summary_line("1x", "7.77", "1.00", cell), LectureSommaire::erreur_entier},
  };
  for (const Case& k : cases) {
    CandidatSommaire c;
    EXPECT_EQ(lit_ligne_sommaire(k.line, 1, c), k.expected) << k.name;
  }
  // The I/I20 text is kept as read when it is not an integer, so that a caller can quote it in a
  // message.
  CandidatSommaire c;
  lit_ligne_sommaire(summary_line("1x", "7.77", "1.00", cell), 1, c);
  EXPECT_EQ(c.texte_i20, "1x");
}

TEST(CandidateLine, ReadsEveryWritersLayout) {
  struct Case {
    const char* name;
    std::string line;
    int32_t nb, i20;
    double fom, v_v1, a, gamma, volume;
  };
  // The sorted row has thirteen numbers: the two after the volume must not disturb the eleven
  // values before them. The row with commas has no columns at all, so the numbers there are told
  // apart by their separators.
  const Case cases[] = {
      {"imported", "  12 18   21.00 1.00    4.100  4.100  6.250  90.00  90.00  90.00    105.1", 12, 18, 21, 1, 4.1, 90,
       105.1},
      {"hand-added", "   3 12  999.00 12.50  123.40  6.100  7.250  90.00 101.50  90.00  82000.0", 3, 12, 999, 12.5,
       123.4, 90, 82000},
      {"sorted, with count and Calc", "   2 20  123.45 1.00   10.123  8.901 12.346  90.00 105.12  90.00   1073.9   18  240",
       2, 20, 123.45, 1, 10.123, 90, 1073.9},
      {"blank I/I20 counts as 1", "   4     45.60 1.00    5.432  5.432  5.432  90.00  90.00  90.00    160.3", 4, 1, 45.6,
       1, 5.432, 90, 160.3},
      {"commas", "5,7,8.5,1.0,3,4,5,90,90,90,60", 5, 7, 8.5, 1, 3, 90, 60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ValeursCandidat v;
    ASSERT_TRUE(lit_ligne_candidat(k.line, v));
    EXPECT_EQ(v.nb, k.nb);
    EXPECT_EQ(v.i20, k.i20);
    EXPECT_DOUBLE_EQ(v.fom, k.fom);
    EXPECT_DOUBLE_EQ(v.v_v1, k.v_v1);
    EXPECT_DOUBLE_EQ(v.maille[1], k.a);
    EXPECT_DOUBLE_EQ(v.maille[6], k.gamma);
    EXPECT_DOUBLE_EQ(v.volume, k.volume);
  }
  ValeursCandidat v;
  // Ten numbers, like the accepted row with a blank I/I20, but here it is the volume that is
  // absent. A count alone cannot tell the two apart, and accepting this line would put figures in
  // the wrong fields.
  EXPECT_FALSE(lit_ligne_candidat("  12 18   21.00 1.00    4.100  4.100  6.250  90.00  90.00  90.00", v));
  EXPECT_FALSE(lit_ligne_candidat("  12 18   21.00 1.00    4.100  4.1x0  6.250  90.00  90.00  90.00  105.1", v));
  EXPECT_FALSE(lit_ligne_candidat(kEnteteCandidats, v));
}

TEST(HandAddedLine, LayoutAndASeparatedVOverV1) {
  const Six c{5.432, 6.1, 7.25, 90, 101.5, 90};
  Cell cell;
  for (int i = 1; i <= 6; ++i) cell[i] = c[i - 1];
  const double v = exact_volume(c);
  // ligne_ajout_main is given no FOM and writes 999.00 in its place.
  EXPECT_EQ(ligne_ajout_main(1, 12, 1.0, cell, v),
            "   1 12  999.00 1.00   5.432  6.100  7.250  90.00 101.50  90.00" + nine(v, 1));
  // V/V1 of 10 or more and long axes keep a blank before them.
  cell[1] = 123.4;
  // The volume is written as passed, not worked out from the cell: 5000 is read back although
  // these parameters give about 5348.
  const std::string wide = ligne_ajout_main(2, 9, 10.5, cell, 5000);
  EXPECT_NE(wide.find("  999.00 10.50  123.40"), std::string::npos) << wide;
  ValeursCandidat back;
  ASSERT_TRUE(lit_ligne_candidat(wide, back));
  EXPECT_DOUBLE_EQ(back.fom, 999);
  EXPECT_DOUBLE_EQ(back.v_v1, 10.5);
  EXPECT_DOUBLE_EQ(back.maille[1], 123.4);
  EXPECT_DOUBLE_EQ(back.volume, 5000);
}

}  // namespace
