/*
 * Exercises the .cry and ICSD cell readers on text held in memory, and the .cry writer through a
 * file in the scratch directory. Refusal tests seed the model first, then check that title,
 * system, group and both cells kept their old values. A refusal shows either as false with an
 * error box or as a run-time error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/cell_files.h"
#include "core/text.h"
#include "tests/files/files_support.h"

namespace {

using CellFiles = FilesTest;

// Cells are indexed from 1: lengths in 1 to 3, angles in 4 to 6. The expected list must follow
// that order.
void expect_cell(const Cell& c, std::initializer_list<double> values) {
  int i = 1;
  for (double v : values) EXPECT_DOUBLE_EQ(c[i++], v) << "parameter " << i - 1;
}

void seed_cell(Model& m) {
  m.titre_maille = "old title";
  m.systeme = "MONO";
  m.groupe_espace = "P21/C";
  // Six different values make a swapped or partly replaced cell visible.
  for (int i = 1; i <= 6; ++i) m.maille[i] = m.maille_depart[i] = i;
}

void expect_cell_seeded(const Model& m) {
  EXPECT_EQ(m.titre_maille, "old title");
  EXPECT_EQ(m.systeme, "MONO");
  EXPECT_EQ(m.groupe_espace, "P21/C");
  expect_cell(m.maille, {1, 2, 3, 4, 5, 6});
  expect_cell(m.maille_depart, {1, 2, 3, 4, 5, 6});
}

TEST_F(CellFiles, CryReadsTheFourLines) {
  struct Case {
    const char* system_line;
    const char* systeme;
  };
  // QUAD is stored as TETR, while case and surrounding blanks in the system name do not matter.
  for (Case c : {Case{"CUBI", "CUBI"}, Case{"QUAD", "TETR"}, Case{"cubi ", "CUBI"}, Case{" hexa", "HEXA"}}) {
    Model fresh;
    // The six numbers run over two lines and a word follows the last, so the reader must count
    // values rather than lines and ignore what comes after the sixth.
    std::string file = std::string(" Silicon standard\r\n") + c.system_line + "\r\n  F d -3 m \r\n" +
                       "    5.4307    5.4307\r\n    5.4307   90.0000   90.0000   90.0000 rest\r\n";
    ASSERT_TRUE(lit_maille_cry(fresh, io, file)) << c.system_line;
    EXPECT_EQ(fresh.titre_maille, " Silicon standard");
    EXPECT_EQ(fresh.systeme, c.systeme);
    EXPECT_EQ(fresh.groupe_espace, "F d -3 m");
    expect_cell(fresh.maille, {5.4307, 5.4307, 5.4307, 90, 90, 90});
    expect_cell(fresh.maille_depart, {5.4307, 5.4307, 5.4307, 90, 90, 90});
  }
}

TEST_F(CellFiles, CryRefusals) {
  seed_cell(m);
  // CUBIC has one letter too many, so matching just the first four letters would wrongly accept
  // it.
  EXPECT_FALSE(lit_maille_cry(m, io, "t\nCUBIC\nP1\n1 1 1 90 90 90\n"));
  EXPECT_THAT(io.errors(), testing::ElementsAre("Unknown crystal system in the cell file!"));
  expect_cell_seeded(m);
  // Title, system and group are already valid when the third number fails. They must not reach the
  // model before all six numbers have been parsed.
  EXPECT_EQ(runtime_error_of([&] { lit_maille_cry(m, io, "t\nCUBI\nP1\n1 1 x 90 90 90\n"); }),
            "Invalid numeric input");
  expect_cell_seeded(m);
  EXPECT_EQ(runtime_error_of([&] { lit_maille_cry(m, io, "t\nCUBI\nP1\n1 1 1 90 90\n"); }),
            "Read beyond end of file");
  expect_cell_seeded(m);
}

TEST_F(CellFiles, CryWrittenLayoutAndRoundTrip) {
  m.titre_maille = "Si";
  m.systeme = "CUBI";
  m.groupe_espace = "FD-3M";
  for (int i = 1; i <= 3; ++i) {
    m.maille[i] = 5.4307;
    m.maille[i + 3] = 90;
  }
  const std::string file = path("si.cry");
  ecrit_maille_cry(m, file);
  // Each number takes ten columns with four decimals, so 5.4307 is preceded by four blanks.
  EXPECT_EQ(read_file_bytes(file), "Si\r\nCUBI\r\nFD-3M\r\n    5.4307    5.4307    5.4307   90.0000   90.0000   90.0000\r\n");
  // The test filled just maille, so these values show that writing also copies the cell into
  // maille_depart.
  expect_cell(m.maille_depart, {5.4307, 5.4307, 5.4307, 90, 90, 90});

  Model back;
  back.fichier_maille = file;
  ASSERT_TRUE(lit_maille_cry(back, io));
  EXPECT_EQ(back.titre_maille, "Si");
  EXPECT_EQ(back.systeme, "CUBI");
  EXPECT_EQ(back.groupe_espace, "FD-3M");
  expect_cell(back.maille, {5.4307, 5.4307, 5.4307, 90, 90, 90});
}

TEST_F(CellFiles, IcsdReadsTitleCellAndGroup) {
  // "α" as Windows-1252 bytes of its UTF-8 form, as such files often hold it.
  const std::string alpha = "\xCE\xB1", beta = "\xCE\xB2", gamma = "\xCE\xB3";
  // The bracketed uncertainties are dropped, so 4.9134(2) gives 4.9134, and V and Z after the
  // sixth value are ignored. The second CELL line, full of ones, must not replace the first.
  const std::string file = "TITL Quartz\r\n"
                           "AUT  someone\r\n"
                           "CELL a=4.9134(2) b=4.9134(2) c=5.4052(3) " + alpha + "=90. " + beta + "=90. " + gamma +
                           "=120. V=113.0(1) Z=3\r\n"
                           "SGR  P 63/m m c (194) - hexagonal\r\n"
                           "CELL a=1 b=1 c=1 alpha=90 beta=90 gamma=90\r\n";
  ASSERT_TRUE(lit_maille_icsd(m, io, file));
  EXPECT_EQ(m.titre_maille, " Quartz");
  EXPECT_EQ(char_count(m.titre_maille), 7u);
  expect_cell(m.maille, {4.9134, 4.9134, 5.4052, 90, 90, 120});
  expect_cell(m.maille_depart, {4.9134, 4.9134, 5.4052, 90, 90, 120});
  EXPECT_EQ(m.systeme, "HEXA");
  EXPECT_EQ(m.groupe_espace, "P63/MMC");
}

TEST_F(CellFiles, IcsdGroupSymbols) {
  struct Case {
    const char* value;
    const char* group;
  };
  // Blanks and the bracketed number go, and letters become capitals. The final H of the R group is
  // dropped too, but the final S of the F group stays, so last letters cannot be stripped blindly.
  for (Case c : {Case{"R -3 m H (166)", "R-3M"}, Case{"P 1 21/c 1", "P121/C1"}, Case{"F d -3 m S (227)", "FD-3MS"}}) {
    Model fresh;
    ASSERT_TRUE(lit_maille_icsd(fresh, io, std::string("SGR  ") + c.value + "\n"));
    EXPECT_EQ(fresh.groupe_espace, c.group) << c.value;
  }
}

TEST_F(CellFiles, IcsdRefusesACellOfFewerThanSixNumbers) {
  // The cases give five numbers, an unclosed bracket, a letter for a number and an empty CELL
  // line. Three or more start with a good title, which must not be stored once the cell fails.
  const std::string cases[] = {
      "TITL new\nCELL a=4.9 b=4.9 c=5.4 alpha=90. beta=90.\nSGR P 1 (1)\n",
      "TITL new\nCELL a=4.9 b=4.9 c=5.4(3 alpha=90. beta=90. gamma=120.\n",
      "TITL new\nCELL a=4.9 b=x c=5.4 alpha=90. beta=90. gamma=120.\n",
      "TITL new\nCELL\n",
  };
  for (const std::string& c : cases) {
    seed_cell(m);
    io.messages.clear();
    EXPECT_FALSE(lit_maille_icsd(m, io, c)) << c;
    EXPECT_THAT(io.errors(), testing::ElementsAre("Cell parameters not found!"));
    expect_cell_seeded(m);
  }
}

TEST_F(CellFiles, IcsdWithoutCellOrGroupKeepsThem) {
  seed_cell(m);
  // A file with no CELL line is accepted, unlike one whose CELL line is incomplete. The title
  // keeps both blanks after its keyword.
  ASSERT_TRUE(lit_maille_icsd(m, io, "TITL  x\nREM nothing\n"));
  EXPECT_EQ(m.titre_maille, "  x");
  EXPECT_EQ(m.groupe_espace, "P21/C");
  expect_cell(m.maille, {1, 2, 3, 4, 5, 6});
}

}  // namespace
