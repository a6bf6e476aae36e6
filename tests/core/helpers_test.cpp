/*
 * Exercises the text and file helpers: repairing and splitting typed numbers, laying out
 * fixed-column lines, formatting and rounding, bounded tables and strings, and line-end handling.
 * Most tests run a table of inputs against exact results, since column positions and error texts
 * are part of what callers see. Output arguments are often preset to values the function should
 * not return, so one left unwritten is noticed. The file tests work in a scratch directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "core/model.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

// A blank next to the point is replaced by the zero instead of being kept beside it: "  .5"
// becomes " 0.5" and "2. " becomes "2.0". Text with no point to complete is left as it is.
TEST(CorrigeNombre, RepairsTypedNumbers) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"", "0"},         {" .25", "0.25"}, {"2. ", "2.0"},   {"-.5", "-0.5"},
      {"12.5", "12.5"},  {"  .5", " 0.5"}, {"-. ", "-0.0"},  {"abc", "abc"},
  };
  for (const auto& c : cases) {
    std::string t = c.in;
    corrige_nombre(t);
    EXPECT_EQ(t, c.out) << '"' << c.in << '"';
  }
}

// The repair does not validate, so the conversion still has to reject bad text.
TEST(CorrigeNombre, RepairedTextStillFailsWhenNotANumber) {
  std::string t = "1.2x";
  corrige_nombre(t);
  EXPECT_THROW(text_to_real(t), RuntimeError);
}

// The count includes bad tokens and stops at 11. The code describes the last token alone: "x 2"
// ends with code 0 although its first token is bad, so only the first-bad index reveals such an
// error.
TEST(DecoupeLigne, CountsValuesAndLastCode) {
  struct Case {
    const char* line;
    int count;
    bool code_zero;
    std::vector<double> values;  // checked for the valid leading tokens
    int first_bad;               // 1-based index of the first token that is no number
  };
  const Case cases[] = {
      {"1,2  3", 3, true, {1, 2, 3}, 0},
      {"x 2", 2, true, {}, 1},
      {"2 x", 2, false, {2}, 2},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13", 11, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
      {"", 0, true, {}, 0},
      {"   ", 0, true, {}, 0},
      {",1", 2, true, {}, 1},       // the leading comma is an empty first token
      {"1\t2", 1, false, {}, 1},    // a tab does not separate numbers
      {"  -1.5e2 , 0.25  ", 2, true, {-150, 0.25}, 0},
      {"1 x 3 y", 4, false, {1}, 2},
  };
  for (const auto& c : cases) {
    ValeursLigne v;
    int32_t count = -1, code = -1;
    int32_t first_bad = -1;
    decoupe_ligne(c.line, v, count, code, &first_bad);
    EXPECT_EQ(count, c.count) << c.line;
    EXPECT_EQ(first_bad, c.first_bad) << c.line;
    EXPECT_EQ(code == 0, c.code_zero) << c.line;
    // The values are indexed from 1, hence the shift.
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_DOUBLE_EQ(v[static_cast<int>(i) + 1], c.values[i]) << c.line;
  }
}

// A missing or unreadable number becomes 0 and does not stop the ones after it: "1 x 3" gives 1,
// 0, 3. Starting from 9 shows that each output is written.
TEST(LitTroisEntiers, ReadsThreeIntegers) {
  struct Case { const char* text; int h, k, l; };
  const Case cases[] = {
      {"1 2 3", 1, 2, 3}, {"  -1  0  2", -1, 0, 2}, {"", 0, 0, 0}, {"4", 4, 0, 0}, {"1 x 3", 1, 0, 3},
  };
  for (const auto& c : cases) {
    int32_t h = 9, k = 9, l = 9;
    lit_trois_entiers(c.text, h, k, l);
    EXPECT_EQ(h, c.h) << c.text;
    EXPECT_EQ(k, c.k) << c.text;
    EXPECT_EQ(l, c.l) << c.text;
  }
}

TEST(ChaineVersChamp, PadsTo128) {
  std::string field;
  // The last argument limits how many characters are taken, and the field is then filled to 128
  // with blanks; a limit above 128 is cut to it.
  chaine_vers_champ("SAMPLE", field, 3);
  ASSERT_EQ(field.size(), 128u);
  EXPECT_EQ(field.substr(0, 4), "SAM ");
  chaine_vers_champ(std::string(200, 'x'), field, 200);
  EXPECT_EQ(field, std::string(128, 'x'));
}

TEST(LigneSolution, WritesTheSavedListLayout) {
  // The leading 3 is dropped and the final 236.1 moves forward to offset 10. The widths add up to
  // 2 + 8 + 11 + 6 + 39 + 3 x 9 + 3 x 8 = 117.
  std::string line = "3 18 25.6 1.00 5.432 6.1 7.25 90 101.5 90 236.1";
  ligne_solution(line);
  ASSERT_EQ(line.size(), 117u);
  EXPECT_EQ(line.substr(0, 2), "18");
  EXPECT_EQ(line.substr(2, 8), "   25.60");
  EXPECT_EQ(line.substr(10, 11), "    236.100");
  EXPECT_EQ(line.substr(21, 6), "  1.00");
  EXPECT_EQ(line.substr(27, 39), std::string(39, ' '));
  EXPECT_EQ(line.substr(66, 9), "   5.4320");
  EXPECT_EQ(line.substr(75, 9), "   6.1000");
  EXPECT_EQ(line.substr(84, 9), "   7.2500");
  EXPECT_EQ(line.substr(93, 8), "  90.000");
  EXPECT_EQ(line.substr(101, 8), " 101.500");
  EXPECT_EQ(line.substr(109, 8), "  90.000");
}

// V/V1 stays within the columns 24-27 the importer reads.
TEST(LigneSolution, VOverV1KeepsToTheImportersColumns) {
  struct Case { const char* v_v1; const char* field; };
  // Decimals are given up as the number grows, so it never exceeds four characters here. The
  // rounded value decides: 9.996 with two decimals would be 10.00, five characters, so it is
  // written 10.0.
  const Case cases[] = {{"1.00", "  1.00"}, {"9.99", "  9.99"}, {"9.996", "  10.0"}, {"10.79", "  10.8"},
                        {"99.96", "   100"}, {"123.4", "   123"}};
  for (const Case& c : cases) {
    std::string line = std::string("1 18 25.6 ") + c.v_v1 + " 5.432 6.1 7.25 90 101.5 90 236.1";
    ligne_solution(line);
    EXPECT_EQ(line.substr(21, 6), c.field) << c.v_v1;
    EXPECT_EQ(line.size(), 117u);
  }
}

TEST(LigneSolution, WideValueShiftsLaterColumns) {
  // 123456.50 needs nine characters in a field of eight. It is kept whole, and the line grows from
  // 117 to 118.
  std::string line = "1 5 123456.5 1.00 5 5 5 90 90 90 125";
  ligne_solution(line);
  EXPECT_EQ(line.substr(0, 2), " 5");
  EXPECT_EQ(line.substr(2, 9), "123456.50");
  EXPECT_EQ(line.size(), 118u);
}

// The width is a minimum, filled with blanks on the left, and 0 means no filling. 0.375 is an
// exact tie as well; its even neighbour is 0.38.
TEST(FormatReal, WidthDecimalsAndTies) {
  struct Case { double v; int w, d; const char* out; };
  const Case cases[] = {
      {3.14159, 8, 3, "   3.142"},
      {-0.001, 6, 2, "  0.00"},     // no negative zero
      {0.125, 0, 2, "0.12"},        // exact binary tie: to even
      {0.375, 0, 2, "0.38"},
      {2.5, 0, 0, "2"},
      {1234567.891, 4, 1, "1234567.9"},  // never truncated
      {-12.5, 7, 1, "  -12.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_real(c.v, c.w, c.d), c.out) << c.v;
}

TEST(RoundHalfEven, HalvesGoToEven) {
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (auto [v, r] : cases) EXPECT_EQ(round_half_even(v), r) << v;
  // NaN and values beyond the 32-bit integer range, such as 3e9, have no result and must throw.
  EXPECT_THROW(round_half_even(std::nan("")), RuntimeError);
  EXPECT_THROW(round_half_even(3e9), RuntimeError);
}

// Valid indices run from 1 to kMaxPics; both neighbours throw, whether the element is written or
// read.
TEST(Table, OutOfCapacityIsARangeError) {
  Model m;
  try {
    m.pic_2theta[kMaxPics + 1] = 1;
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
  EXPECT_THROW(m.pic_2theta[0], RuntimeError);
  m.pic_2theta[kMaxPics] = 2;
  EXPECT_EQ(m.pic_2theta[kMaxPics], 2);
}

// Text that is too long is cut to four characters without an error.
TEST(BoundedText, KeepsTheFirstCharacters) {
  solution s;
  s.systeme = std::string("ORTHO");
  EXPECT_EQ(std::string(s.systeme), "ORTH");
}

// Even one trailing blank makes the real conversion fail. The integer message quotes the text it
// was given.
TEST(TextConversion, ThrowsTheStandardTexts) {
  try {
    text_to_real("1.5 ");
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "Invalid numeric input");
  }
  try {
    text_to_int("12a");
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
  }
}

// Points the model's current directory at the scratch directory, so the normalised work copy is
// written there and each test starts with a fresh model.
class NormaliseFichier : public ::testing::Test {
 protected:
  void SetUp() override { m_.repertoire_courant = dir_.str(); }
  std::string write(const std::string& name, const std::string& bytes) { return dir_.write(name, bytes); }
  std::string normalised(const std::string& source_bytes) {
    std::string src = write("in.txt", source_bytes);
    int32_t ouvert = -1;
    normalise_fichier(m_, src, ouvert);
    EXPECT_EQ(ouvert, 1);
    return read_file_bytes(fichier_normalise(m_));
  }
  ScratchDir dir_{"zelkwin_norm"};
  Model m_;
};

TEST_F(NormaliseFichier, LineEndsBecomeCrLf) {
  struct Case { std::string in, out; };
  // A last line without an end gets one, but an empty file stays empty. The 0x1A character is
  // copied like any other. The cases share one work copy, so each run must also replace the
  // previous contents.
  const Case cases[] = {
      {"a\nb", "a\r\nb\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"", ""},
      {"a\rb\r", "ab\r\n"},  // bare CRs are dropped: one line
      {std::string("x\x1Ay\n"), std::string("x\x1Ay\r\n")},
  };
  for (const auto& c : cases) EXPECT_EQ(normalised(c.in), c.out);
  EXPECT_EQ(fichier_normalise(m_), dir_.file("dummy.tmp"));
}

TEST_F(NormaliseFichier, LeavesTheSourcePermissionsAlone) {
  std::string src = write("ro.txt", "1\n2\n");
  fs::permissions(src, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
  // A read-only work copy from an earlier run is overwritten.
  std::string dummy = write("dummy.tmp", "old");
  fs::permissions(dummy, fs::perms::owner_read, fs::perm_options::replace);
  int32_t ouvert = 0;
  normalise_fichier(m_, src, ouvert);
  EXPECT_EQ(read_file_bytes(dummy), "1\r\n2\r\n");
  EXPECT_EQ(fs::status(src).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(NormaliseFichier, MissingSourceIsFileNotFound) {
  // The flag must become 0 even though the call ends in an exception.
  int32_t ouvert = -1;
  try {
    normalise_fichier(m_, dir_.file("absent.txt"), ouvert);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  EXPECT_EQ(ouvert, 0);
}

// Just the owner's write bit is added and the other bits stay as they were; a missing file is
// silently accepted.
TEST(OteLectureSeule, AddsOwnerWriteAndIgnoresMissingFiles) {
  ScratchDir dir("zelkwin_ro");
  fs::path p = dir.write("ro.txt", "x");
  fs::permissions(p, fs::perms::owner_read | fs::perms::others_read, fs::perm_options::replace);
  ote_lecture_seule(p.string());
  EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::remove(p);
  EXPECT_NO_THROW(ote_lecture_seule(p.string()));
}

// Here a bare CR does end a line, whereas the normalised copy drops it.
TEST(TextFile, SplitsAnyLineEnd) {
  EXPECT_EQ(split_text_lines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // Reading stops at 0x1A, keeping the "b" before it and losing the rest. The literal is split
  // because the hex escape would otherwise take in the "c".
  EXPECT_EQ(split_text_lines("a\nb\x1A" "c\n"), (std::vector<std::string>{"a", "b"}));
}
