/*
 * Checks the texts built from scan records, column by column, and the choice of the best records.
 * A result line is made in two halves, a prefix for the candidate or found cell and a suffix for
 * the figures, and ligne_resultat joins them, blanking the prefix for later settings of a group.
 * The space-group memo has its own header, lines and ending. The last test writes a report into a
 * scratch directory and reads it back.
 */
#include <gtest/gtest.h>

#include "core/result_lines.h"
#include "core/startup.h"
#include "core/text.h"
#include "core/text_file.h"
#include "platform/scripted_ports.h"
#include "tests/support/scratch_dir.h"

namespace {

// The pass-1 count and the opener keep their defaults here, so these records suit the line texts
// and the ranking by checked pairs, not the ranking by count.
ScanRecord record(const std::string& entry, int setting, double sigma, int checked, int calc) {
  ScanRecord r;
  r.entry = entry;
  r.setting = setting;
  r.sigma = sigma;
  r.checked = checked;
  r.calc = calc;
  return r;
}

// Columns count from 1.
std::string cols(const std::string& line, std::size_t from, std::size_t to) { return copy_chars(line, from, to - from + 1); }

// A 72-character display line.
const std::string kCandidate = "   3  18   25.60  1.00  5.4320   6.1000   7.2500  90.000 101.500  90.000";

TEST(ResultLines, BestSolutionLineColumnForColumn) {
  const ScanRecord r = record("P2221", 2, 0.01234, 17, 123);
  // The prefix takes 72 + 1 + 4 + 2 + 9 = 88 columns and the suffix 9 + 8 + 2 + 5 + 2 + 5 = 31,
  // which gives the 119 checked below.
  const std::string prefix = prefixe_resultat(kCandidate, "ORTH", r.entry);
  const std::string line = ligne_resultat(prefix, suite_resultat("ORTH", r), true);
  ASSERT_EQ(line.size(), 119u);
  EXPECT_EQ(cols(line, 1, 72), kCandidate);
  EXPECT_EQ(cols(line, 73, 73), " ");
  EXPECT_EQ(cols(line, 74, 77), "ORTH");
  EXPECT_EQ(cols(line, 78, 79), "  ");
  EXPECT_EQ(cols(line, 80, 88), "P2221    ");
  EXPECT_EQ(cols(line, 89, 97), " cab     ");
  EXPECT_EQ(cols(line, 98, 105), " 0.01234");
  EXPECT_EQ(cols(line, 106, 107), "  ");
  EXPECT_EQ(cols(line, 108, 112), "   17");
  EXPECT_EQ(cols(line, 113, 114), "  ");
  EXPECT_EQ(cols(line, 115, 119), "  123");
  // A later setting of the group: the prefix as blanks.
  const std::string later = ligne_resultat(prefix, suite_resultat("ORTH", r), false);
  // The blanks are as many as the prefix is long, so the figures of every setting stay under those
  // of the first line.
  EXPECT_EQ(cols(later, 1, 88), std::string(88, ' '));
  EXPECT_EQ(later.substr(88), line.substr(88));
  // Not orthorhombic: a blank setting field of 9.
  EXPECT_EQ(cols(ligne_resultat(prefixe_resultat(kCandidate, "MONO", "P21/C"), suite_resultat("MONO", r), true), 80, 105),
            "P21/C     " + std::string(8, ' ') + " 0.01234");
}

TEST(ResultLines, LongSymbolsAndLongCandidateLinesShiftWhatFollows) {
  const ScanRecord r = record("I41/AMDX", 1, 1.5, 3, 4);
  // Eight characters come back without padding, while P4 is filled up to nine. A long symbol
  // therefore makes the whole line one column shorter.
  EXPECT_EQ(champ_groupe("I41/AMDX"), "I41/AMDX");
  EXPECT_EQ(champ_groupe("P4"), "P4       ");
  ASSERT_EQ(kCandidate.size(), 72u);
  const std::string line = ligne_resultat(prefixe_resultat(kCandidate, "TETR", r.entry), suite_resultat("TETR", r), true);
  // The blank in column 88 is already the first character of the setting field, not padding of the
  // symbol; the total falls from 119 to 118.
  EXPECT_EQ(cols(line, 80, 88), "I41/AMDX ");
  EXPECT_EQ(line.size(), 118u);
  // A candidate line ten characters longer: the blanked prefix follows its real length.
  const std::string longer = kCandidate + "   20   31";
  const std::string prefix = prefixe_resultat(longer, "ORTH", "PNMA");
  const std::string later = ligne_resultat(prefix, suite_resultat("ORTH", record("PNMA", 3, 0, 1, 2)), false);
  EXPECT_EQ(later.find_first_not_of(' '), 99u);  // 98 blanks of prefix, the setting field's blank, then "bca"
  // find_first_not_of counts from 0 and cols from 1, so position 99 above is column 100 here.
  EXPECT_EQ(cols(later, 100, 102), "bca");
}

TEST(ResultLines, BestSpaceGroupMemo) {
  // Only the orthorhombic header has a setting column, in step with the memo lines, where the
  // setting name is added for ORTH alone.
  EXPECT_EQ(entete_memo_groupes("ORTH"), "Sp. Group    Sigma       Indexed  Calculat.  Setting ");
  EXPECT_EQ(entete_memo_groupes("CUBI"), "Sp. Group    Sigma       Indexed  Calculated ");
  const std::string b8(8, ' ');
  // Sigma starts in the same column for symbols of different length: 3 + 8 + 1 characters stand
  // before its first digit for P23, and 4 + 8 for PNMA.
  EXPECT_EQ(ligne_memo_groupe("CUBI", record("P23", 1, 0.00125, 12, 40)),
            "P23" + b8 + " 0.00125" + b8 + "12" + b8 + "40");
  EXPECT_EQ(ligne_memo_groupe("ORTH", record("PNMA", 6, 0, 5, 7)),
            "PNMA" + b8 + "0.00000" + b8 + " 5" + b8 + " 7" + b8 + "-cba");
  EXPECT_EQ(ligne_memo_groupe("TETR", record("I41/AMDX", 1, 0, 5, 7)).substr(0, 10), "I41/AMDX  ");
  // Without records the ending is the single message, with no title for best groups.
  EXPECT_EQ(fin_memo_groupes("CUBI", {}), std::vector<std::string>{kNoSolution});
  // Ranked by Checked, then Calc.
  const auto end = fin_memo_groupes("CUBI", {record("P23", 1, 0, 10, 40), record("I23", 1, 0, 10, 20), record("F23", 1, 0, 9, 5)});
  EXPECT_EQ(end, (std::vector<std::string>{kBestGroups, ligne_memo_groupe("CUBI", record("I23", 1, 0, 10, 20))}));
}

TEST(ResultLines, RankingByPassOneCountOrByChecked) {
  auto rec = [](int count, int checked, int calc) {
    ScanRecord r;
    r.count = count, r.checked = checked, r.calc = calc;
    return r;
  };
  const std::vector<ScanRecord> r = {rec(3, 2, 5), rec(2, 2, 3), rec(3, 1, 5), rec(3, 3, 9)};
  // The largest count, 3, leaves indices 0, 2 and 3; the fewest calculated lines, 5, then leave 0
  // and 2. Ties are all kept, in record order.
  EXPECT_EQ(meilleurs_resultats(r, ScanRanking::CountThenCalc), (std::vector<std::size_t>{0, 2}));
  // Ranked by checked pairs, index 3 stands alone with 3, so its 9 calculated lines do not matter.
  EXPECT_EQ(meilleurs_resultats(r, ScanRanking::CheckedThenCalc), std::vector<std::size_t>{3});
  EXPECT_TRUE(meilleurs_resultats({}, ScanRanking::CountThenCalc).empty());
}

TEST(ResultLines, FoundCellLine) {
  const std::string found = std::string(80, '7');
  const ScanRecord r = record("P222", 1, 0.5, 9, 30);
  // The 80 characters are cut to 73 and two blanks are added, so the group starts in column 76.
  // The cell number, 12, is written at the end by the suffix and survives when the prefix is
  // blanked.
  const std::string prefix = prefixe_resultat_trouvee(found);
  const std::string line = ligne_resultat(prefix, suite_resultat_trouvee("ORTH", r, 12), true);
  EXPECT_EQ(cols(line, 1, 73), std::string(73, '7'));
  EXPECT_EQ(cols(line, 74, 75), "  ");
  EXPECT_EQ(cols(line, 76, 84), "P222     ");
  EXPECT_EQ(cols(line, 85, 93), " abc     ");
  EXPECT_EQ(line.substr(line.size() - 4), "  12");
  EXPECT_EQ(cols(ligne_resultat(prefix, suite_resultat_trouvee("ORTH", r, 12), false), 1, 75), std::string(75, ' '));
  EXPECT_EQ(std::string(kEnteteResultatsTrouvees).substr(72), "Sp.Group Setting    Sigma    Checked  Calc.  Truecell Nb");
}

TEST(ResultLines, ReportStartsWithTheCandidateFileName) {
  ScratchDir dir;
  Model m;
  m.repertoire_courant = dir.str();
  m.fichier_sommaire = "/somewhere/else/cells.sum";
  ScriptedPorts io;
  ecrit_rapport_lignes(m, io, "memo1.tmp", {"Sp. Group", "P23"});
  EXPECT_EQ(dir.read("memo1.tmp"), "cells.sum\r\nSp. Group\r\nP23\r\n");
  EXPECT_EQ(io.reports, std::vector<std::string>{dir.file("memo1.tmp")});
  // With no candidate file name the first line is still written, empty, so the contents start on
  // the second line in either case.
  m.fichier_sommaire.clear();
  ecrit_rapport_lignes(m, io, "listbox2.tmp", {"x"});
  EXPECT_EQ(dir.read("listbox2.tmp"), "\r\nx\r\n");
}

}  // namespace
