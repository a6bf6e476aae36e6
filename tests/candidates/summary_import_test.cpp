// Importing candidate files into the main list, saving it and reading it back.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/candidate_list.h"
#include "core/errors.h"
#include "core/startup.h"
#include "core/summary_import.h"
#include "core/text_file.h"
#include "platform/scripted_ports.h"
#include "tests/candidates/candidate_test_support.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using candidate_test::summary_line;

// Runs lit_sommaire on files written to a scratch directory and checks what it leaves behind: the
// list in the Model, the working copy sumfil.tmp, the messages in ScriptedPorts and the source
// file itself. The fixture ends in a read error after seven candidates, and several tests import
// it first to have a known list. The remaining tests vary the input, from other line ends to a
// missing file or too many lines, and the last one sends a list through ecrit_liste_zlk and back.
std::string fixture_bytes() { return read_file_bytes(ZELKWIN_SOURCE_DIR "/tests/candidates/fixtures/faults.sum"); }

std::string with_line_ends(const std::string& crlf, const std::string& end) {
  std::string out;
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    // The comparison covers two characters, or one at the end of the text, so a lone last CR is
    // copied unchanged. The extra step in this branch passes over the LF of the pair.
    if (crlf.compare(i, 2, "\r\n") == 0) {
      out += end;
      ++i;
    } else {
      out += crlf[i];
    }
  }
  return out;
}

class Import : public ::testing::Test {
 protected:
  // Both directories are the scratch one, so that the sumfil.tmp an import writes is the one
  // sumfil reads.
  Import() {
    m.rep_travail = dir.str();
    m.repertoire_courant = dir.str();
  }
  int32_t import(const std::string& name, const std::string& bytes) { return lit_sommaire(m, io, dir.write(name, bytes)); }
  std::vector<std::string> sumfil() const { return split_text_lines(dir.read("sumfil.tmp")); }

  ScratchDir dir{"zelkwin_import"};
  Model m;
  ScriptedPorts io;
  };

TEST_F(Import, FixtureStopsAtItsReadErrorKeepingWhatCameBefore) {
  const std::string path = dir.write("faults.sum", fixture_bytes());
  // A read-only source shows that the import does not need to write to it; the permission is
  // checked again at the end.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
  std::vector<int32_t> progress;
  EXPECT_EQ(lit_sommaire(m, io, path, [&](int32_t p) { progress.push_back(p); }), 7);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Read error"});
  EXPECT_FALSE(io.busy);

  const char* systems[] = {"MONO", "CUBI", "TETR", "HEXA", "RHOM", "TRIC", "ORTH"};
  const int32_t i20[] = {20, 1, 19, 18, 17, 16, 15};
  ASSERT_EQ(nb_lignes_liste(m), 8);
  EXPECT_EQ(ligne_liste(m, 0), kEnteteCandidats);
  for (int32_t k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(m.solutions[k].nb, k);
    EXPECT_EQ(m.solutions[k].systeme, systems[k - 1]);
    EXPECT_EQ(m.solutions[k].i20, i20[k - 1]);
    EXPECT_EQ(m.solutions[k].ligne.str(), ligne_liste(m, k).substr(0, 73));
    ValeursCandidat v;
    ASSERT_TRUE(lit_ligne_candidat(ligne_liste(m, k), v));
    EXPECT_EQ(v.nb, k);
  }
  EXPECT_DOUBLE_EQ(m.solutions[4].v_v1, 10.8);
  // The working file repeats the list line for line, header included, with CR LF line ends.
  EXPECT_EQ(sumfil(), lignes_liste(m));
  EXPECT_NE(dir.read("sumfil.tmp").find("\r\n"), std::string::npos);
  EXPECT_EQ(m.fichier_sommaire, path);
  EXPECT_EQ(m.ligne_candidat_choisie, 1);
  EXPECT_EQ(m.tol_angle, 0.3);
  EXPECT_EQ(m.tol_param, 0.002);
  // These two are the highest values among the imported candidates; I/I20 runs from 1 to 20 here.
  EXPECT_DOUBLE_EQ(m.fom_max_sommaire, 123.45);
  EXPECT_EQ(m.i20_max_sommaire, 20);
  // The user's file is left as it was.
  EXPECT_EQ((fs::status(path).permissions() & fs::perms::owner_write), fs::perms::none);
  // Reading stops at the error, so the last progress value stays below 100.
  ASSERT_FALSE(progress.empty());
  EXPECT_LT(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(Import, EveryLineEndAndEverySolutionFileReadAlike) {
  import("faults.sum", fixture_bytes());
  const std::vector<std::string> expected = lignes_liste(m);
  const char* kinds[] = {"dvm", "fjm", "itm", "klm", "lsm", "lzm", "tpm", "trm"};
  const char* ends[] = {"\n", "\r", "\r\n"};
  for (int i = 0; i < 8; ++i) {
    // The line ends take turns: LF for entries 0, 3 and 6, CR for 1, 4 and 7, CR LF for 2 and 5.
    const std::string bytes = with_line_ends(fixture_bytes(), ends[i % 3]);
    import(std::string("solutions.") + kinds[i], bytes);
    EXPECT_EQ(lignes_liste(m), expected) << kinds[i];
  }
}

TEST_F(Import, AFileThatCannotBeReadChangesNothing) {
  import("faults.sum", fixture_bytes());
  const std::vector<std::string> before = lignes_liste(m);
  const std::string source = m.fichier_sommaire;
  // The import above set 0.3, so 0.1 would be overwritten if the failed call got as far as setting
  // the tolerances.
  m.tol_angle = 0.1;
  // EXPECT_THROW would check the type alone; the message matters here too.
  try {
    lit_sommaire(m, io, dir.file("missing.sum"));
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  EXPECT_EQ(lignes_liste(m), before);
  EXPECT_EQ(m.fichier_sommaire, source);
  EXPECT_EQ(m.tol_angle, 0.1);
}

TEST_F(Import, FileWithoutCandidateSaysSo) {
  import("faults.sum", fixture_bytes());
  // The fixture import has left its own read error, which would otherwise stand before the message
  // expected here.
  io.messages.clear();
  // Unlike a file that cannot be read, one without candidates does replace the list: the seven
  // earlier ones go and the header stays, in memory and in sumfil.tmp.
  EXPECT_EQ(import("titles.sum", "CRYSFIRE summary\r\n\r\nno solution was found\r\n"), 0);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"No solution in this file"});
  EXPECT_EQ(lignes_liste(m), std::vector<std::string>{kEnteteCandidats});
  EXPECT_EQ(m.ligne_candidat_choisie, -1);
  EXPECT_EQ(sumfil(), std::vector<std::string>{kEnteteCandidats});
}

TEST_F(Import, IOverI20ThatIsNotAnIntegerEndsTheRead) {
  const std::string text = summary_line("20", "12.00", "1.00", {5, 6, 7, 90, 95, 90}) + "\r\n" +
                           summary_line("2x", "11.00", "1.00", {5, 6, 7, 90, 96, 90}) + "\r\n" +
                           summary_line("18", "10.00", "1.00", {5, 6, 7, 90, 97, 90}) + "\r\n";
  // The first line is kept and 2x ends the read, so the valid third line is not reached and the
  // count is 1, not 2.
  EXPECT_EQ(import("int.sum", text), 1);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"'2x' is not a valid integer value"});
}

TEST_F(Import, PastSixThousandTheFirstSixThousandAreKept) {
  std::string text;
  // Three lines more than fit. The axis a grows by 0.0001, the last decimal that summary_line
  // writes, so it tells which line a record came from: number 6000 has 5 + 5999 * 0.0001 = 5.5999.
  for (int i = 0; i < kMaxSolutions + 3; ++i)
    text += summary_line("20", "10.00", "1.00", {5 + i * 1e-4, 6, 7, 90, 95, 90}) + "\r\n";
  // An old read-only working file stands in the way, and the import must still replace it; the
  // line count below would show the old text.
  const std::string travail = dir.write("sumfil.tmp", "old");
  fs::permissions(travail, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(import("big.sum", text), kMaxSolutions);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Too many solutions in the file: the first 6000 are kept"});
  EXPECT_EQ(m.solutions[kMaxSolutions].nb, kMaxSolutions);
  EXPECT_NEAR(m.solutions[kMaxSolutions].maille[1], 5 + (kMaxSolutions - 1) * 1e-4, 1e-9);
  EXPECT_EQ(sumfil().size(), static_cast<std::size_t>(kMaxSolutions) + 1);
}

// A list saved as .zlk and imported again gives the same candidates, numbered from 1.
TEST_F(Import, SavedListReadsBackTheSameCandidates) {
  import("faults.sum", fixture_bytes());
  m.maille[1] = 22.0;
  m.maille[2] = 24.0;
  m.maille[3] = 25.0;
  m.maille[4] = 90;
  m.maille[5] = 90;
  m.maille[6] = 90;
  m.systeme = "ORTH";
  m.nb_indexees_i20 = 11;
  ASSERT_TRUE(ajoute_maille_liste(m, io));  // V/V1 above 10
  retire_candidat(m, 1);                  // the saved numbers need not follow one another
  // These values come from the display lines and are already rounded, so the axes, angles and FOM
  // can be compared for equality after the second reading.
  std::vector<ValeursCandidat> before;
  for (int32_t k = 1; k <= m.nb_solutions; ++k) {
    before.emplace_back();
    ASSERT_TRUE(lit_ligne_candidat(ligne_liste(m, k), before.back()));
  }
  ASSERT_GT(before.back().v_v1, 10);
  const std::string zlk = dir.file("saved.zlk");
  ecrit_liste_zlk(m, zlk);
  // There are as many lines as candidates, so the saved list has no header line.
  EXPECT_EQ(split_text_lines(dir.read("saved.zlk")).size(), before.size());

  io.messages.clear();
  ASSERT_EQ(lit_sommaire(m, io, zlk), static_cast<int32_t>(before.size()));
  EXPECT_TRUE(io.messages.empty());
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    ValeursCandidat after;
    ASSERT_TRUE(lit_ligne_candidat(ligne_liste(m, static_cast<int32_t>(i) + 1), after));
    EXPECT_EQ(after.nb, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(after.i20, before[i].i20);
    EXPECT_DOUBLE_EQ(after.fom, before[i].fom);
    // From 10 upwards V/V1 may come back with one decimal, a loss of up to 0.05: 12.34 would
    // return as 12.3.
    EXPECT_NEAR(after.v_v1, before[i].v_v1, before[i].v_v1 < 10 ? 1e-9 : 0.051);
    for (int p = 1; p <= 6; ++p) EXPECT_DOUBLE_EQ(after.maille[p], before[i].maille[p]);
  }
}

}  // namespace
