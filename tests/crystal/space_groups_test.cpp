/*
 * Exercises the condition reader, the extinction test and the equivalence test on small
 * hand-written tables in a scratch directory. A reading fills the model with coded conditions, and
 * the extinction test then judges indices by those conditions and by the lattice letter, so the
 * order is read first, then test. A refused or failed reading must leave the earlier group in
 * force. The reader keeps tables between calls, and the last tests compare kept tables with fresh
 * readings and change or remove the file underneath them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "core/space_groups.h"
#include "platform/scripted_ports.h"
#include "tests/crystal/condition_reading.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A start directory holding one table, written with CR LF line ends.
class TableDir {
 public:
  TableDir(const std::string& file_name, const std::vector<std::string>& lines) : name_(file_name) { write(lines); }
  std::string path() const { return dir_.str(); }
  std::string table() const { return dir_.file(name_); }
  // Writes under the same name, so the path a reader has already seen now leads to other contents.
  void rewrite(const std::vector<std::string>& lines) const { write(lines); }

 private:
  void write(const std::vector<std::string>& lines) const {
    std::string bytes;
    // The last line is ended too. The lines "", "P1" and "0" become 2 + 4 + 3 = 9 bytes; the
    // rewriting test depends on such sizes.
    for (const auto& l : lines) bytes += l + "\r\n";
    dir_.write(name_, bytes);
  }
  std::string name_;
  ScratchDir dir_{"zelkwin_sg"};
};

// Entries follow the layout of the shipped tables: empty line, symbol, count, conditions. The BAD
// entries fail in interpretation, SEVEN has too many lines and SIXDOM too many domains on one
// line. The last entry has spaces around its symbol and words after its count, and must still be
// readable.
const std::vector<std::string> kTestTable = {
    "", "P1", "0",
    "", "G1", "1", "HKLN2",
    "", "G2", "1", "H=0 K=0 LN2",
    "", "G3", "1", "H<0 HKLN2",
    "", "G4", "1", "L<0 HKLN2",
    "", "G6", "1", "H=0 K=0 LN6",
    "", "BAD1", "1", "H=0 LN2 KN2",
    "", "BAD2", "1", "H=X LN2",
    "", "SEVEN", "7", "LN2", "LN2", "LN2", "LN2", "LN2", "LN2", "LN2",
    "", "SIXDOM", "1", "H=0 K=0 L=0 H=K K=L L=H LN2",
    "", "  SPACED  ", "2 lines follow", "  H=0 KN2  ", "L=0 HN2",
};

// The directory is a member declared before the model, so the table is on disk before the
// constructor body points the model at it, and it lasts as long as the fixture. Lattice P forbids
// nothing by itself, which leaves the outcome to the conditions read.
struct Fixture {
  TableDir dir{"tric.pos", kTestTable};
  Model m;
  ScriptedPorts io;
  Fixture() {
    m.rep_travail = dir.path();
    m.systeme = "TRIC";
    m.reseau = "P";
  }
  // Returns the reader's code: 0 for success, 1 for a refusal. A range error or a missing file
  // arrives as an exception instead and passes straight through.
  int32_t read(const std::string& group) {
    int32_t erreur = -1;
    m.groupe_espace = group;
    lit_conditions(m, io, erreur);
    return erreur;
  }
  // Takes the indices by value, so any replacement made by test_extinction is lost to the caller.
  // Tests that check the replaced indices call it directly.
  int32_t absent(int32_t h, int32_t k, int32_t l) {
    int32_t a = -1;
    test_extinction(m, h, k, l, a);
    return a;
  }
};

}  // namespace

TEST(LitConditions, ReadsEntriesAndFindsTheTableWithoutRegardToCase) {
  Fixture f;
  EXPECT_EQ(f.read("P1"), 0);
  EXPECT_EQ(f.m.nb_cond, 0);
  EXPECT_EQ(f.absent(1, 2, 3), 0);
  // The origin counts as absent even with no conditions and a P lattice.
  EXPECT_EQ(f.absent(0, 0, 0), 1);

  // The name asked for has only trailing spaces while the table line has them on both sides; the
  // two match, and the model ends up with the trimmed name.
  EXPECT_EQ(f.read("SPACED  "), 0);
  EXPECT_EQ(f.m.groupe_espace, "SPACED");
  ASSERT_EQ(f.m.nb_cond, 2);
  // The condition text is kept with its spaces, and numbering starts at 1. In cond_dom the first
  // index is the condition line and the second the domain within it.
  EXPECT_EQ(f.m.cond_texte[1], "  H=0 KN2  ");
  EXPECT_EQ(f.m.nb_dom[1], 1);
  EXPECT_EQ(f.m.cond_dom(1, 1), 1);
  EXPECT_EQ(f.m.cond_type[1], 8);
  EXPECT_EQ(f.m.cond_dom(2, 1), 9);
  EXPECT_EQ(f.m.cond_type[2], 1);
  EXPECT_TRUE(f.io.messages.empty());

  // This name is read as P1, and the model's group name is replaced to match.
  EXPECT_EQ(f.read("NO EXT."), 0);
  EXPECT_EQ(f.m.groupe_espace, "P1");
  EXPECT_EQ(f.m.nb_cond, 0);
}

TEST(LitConditions, FailuresLeaveThePreviousGroupWhole) {
  struct Case { const char* group; const char* message; };
  // The texts show how far interpretation got. For BAD1 the domain H=0 was accepted, and what
  // remains, LN2 KN2, is not a single known condition. For BAD2 the domain itself is unknown.
  const Case cases[] = {
      {"NOPE", "Space group not found!"},
      {"sg1", "Space group not found!"},  // exact comparison
      {"BAD1", "Unknown condition: LN2 KN2"},
      {"BAD2", "Unknown condition:H=X"},
  };
  for (const auto& c : cases) {
    Fixture f;
    // Loads a good group first, so that there is something a failing reading could damage.
    ASSERT_EQ(f.read("G2"), 0);
    const Model before = f.m;
    EXPECT_EQ(f.read(c.group), 1) << c.group;
    ASSERT_EQ(f.io.messages.size(), 1u);
    EXPECT_EQ(f.io.messages[0].kind, ScriptedPorts::Kind::Error);
    EXPECT_EQ(f.io.messages[0].text, c.message);
    EXPECT_EQ(f.m.nb_cond, 1);
    EXPECT_EQ(f.m.cond_texte[1], before.cond_texte[1]);
    EXPECT_EQ(f.m.cond_type[1], before.cond_type[1]);
    // In a P lattice only G2's condition can make 0 0 1 absent: h and k are 0 and l is odd.
    EXPECT_EQ(f.absent(0, 0, 1), 1) << "G2 still in force";
  }
}

// Exceeding a limit throws rather than giving a message and code 1. The exception must come before
// the model is changed, so the count from G2 is still 1 afterwards.
TEST(LitConditions, TooManyLinesOrDomainsIsARangeError) {
  for (const char* g : {"SEVEN", "SIXDOM"}) {
    Fixture f;
    ASSERT_EQ(f.read("G2"), 0);
    try {
      f.read(g);
      ADD_FAILURE() << g;
    } catch (const RuntimeError& e) {
      EXPECT_STREQ(e.what(), kRangeCheckError);
    }
    EXPECT_EQ(f.m.nb_cond, 1) << g;
  }
}

TEST(LitConditions, MissingTableIsFileNotFound) {
  Fixture f;
  // The directory holds a table for TRIC only, so no file matches this system.
  f.m.systeme = "CUBI";
  try {
    f.read("P23");
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), kFileNotFound);
  }
}

TEST(TestExtinction, KeywordCases) {
  struct Case { const char* group; int h, k, l; int absent; };
  // A condition forbids a reflection when its domains hold and the divisibility fails. G3 on 1 1 1
  // has the odd sum 3 but h is positive, so it is allowed; -1 1 1 has sum 1 and h below 0, so it
  // is absent. G6 tests divisibility by 6 for negative l too: -6 passes, -4 does not.
  const Case cases[] = {
      {"G1", 1, 0, 0, 1}, {"G1", 1, 1, 0, 0},
      {"G2", 0, 0, 1, 1}, {"G2", 1, 0, 1, 0}, {"G2", 0, 0, 2, 0},
      {"G3", 0, 1, 0, 1},  // H<0 holds for h = 0
      {"G3", 1, 1, 1, 0}, {"G3", -1, 1, 1, 1},
      {"G4", 1, 0, 0, 0},  // L<0 does not hold for l = 0
      {"G4", 1, 0, -2, 1},
      {"G6", 0, 0, 3, 1}, {"G6", 0, 0, 6, 0}, {"G6", 0, 0, -6, 0}, {"G6", 0, 0, -4, 1},
  };
  Fixture f;
  for (const auto& c : cases) {
    ASSERT_EQ(f.read(c.group), 0);
    EXPECT_EQ(f.absent(c.h, c.k, c.l), c.absent) << c.group << " " << c.h << c.k << c.l;
  }
}

TEST(TestExtinction, LatticeLetters) {
  struct Case { const char* reseau; int h, k, l; int absent; };
  const Case cases[] = {
      {"I", 1, 0, 0, 1}, {"I", 1, 1, 0, 0}, {"F", 1, 1, 1, 0}, {"F", 2, 0, 0, 0}, {"F", 1, 1, 0, 1},
      {"A", 0, 1, 1, 0}, {"A", 1, 1, 0, 1}, {"B", 1, 0, 1, 0}, {"B", 1, 1, 0, 1}, {"C", 1, 1, 0, 0},
      {"C", 1, 0, 1, 1}, {"N", 1, 0, 0, 0}, {"X", 1, 0, 0, 1}, {"P", -1, 0, 0, 0}, {"R", 1, 0, 0, 1},  // R outside HEXA and RHOM
  };
  Fixture f;
  // P1 has no condition lines, so the lattice letter alone decides every case.
  ASSERT_EQ(f.read("P1"), 0);
  for (const auto& c : cases) {
    f.m.reseau = c.reseau;
    EXPECT_EQ(f.absent(c.h, c.k, c.l), c.absent) << c.reseau << " " << c.h << c.k << c.l;
  }
}

TEST(TestExtinction, RGroupInHexagonalAxes) {
  Model m;
  m.systeme = "HEXA";
  m.groupe_espace = "R3";
  m.reseau = "R";
  struct Case { int h, k, l; int absent; int h_out, k_out; };
  // The rule is that -h + k + l is a multiple of 3. For 1 0 1 it gives 0. For 0 1 1 it gives 2,
  // but the swapped 1 0 1 passes, so the reflection is allowed and comes back with h and k
  // exchanged. 0 0 1 gives 1 either way and is absent.
  const Case cases[] = {{1, 0, 1, 0, 1, 0}, {0, 1, 1, 0, 1, 0}, {0, 0, 1, 1, 0, 0}, {0, 0, 3, 0, 0, 0}};
  for (const auto& c : cases) {
    int32_t h = c.h, k = c.k, l = c.l, a = -1;
    test_extinction(m, h, k, l, a);
    EXPECT_EQ(a, c.absent) << c.h << c.k << c.l;
    EXPECT_EQ(h, c.h_out);
    EXPECT_EQ(k, c.k_out);
  }
}

TEST(TestExtinction, HexagonalConditionsCoverEquivalentPositions) {
  Model m;
  m.systeme = "HEXA";
  m.groupe_espace = "P63CM";
  m.reseau = "P";
  // The condition is entered by hand in its coded form, without a table. Taken literally, H=0 does
  // not cover 1 0 1, so the absence can only come from an equivalent index triple.
  m.nb_cond = 1;
  m.nb_dom[1] = 1;
  m.cond_dom(1, 1) = 1;  // H=0
  m.cond_type[1] = 15;   // LN2
  int32_t h = 1, k = 0, l = 1, a = -1;
  test_extinction(m, h, k, l, a);
  EXPECT_EQ(a, 1);  // through 0 -1 1
  // All three are set again because the call before may have replaced them.
  h = 1, k = 0, l = 2;
  test_extinction(m, h, k, l, a);
  EXPECT_EQ(a, 0);
}

TEST(TestEquivalence, Cases) {
  struct Case { const char* sys; int a[3]; int b[3]; int eq; };
  // The hexagonal cases are easiest to follow with a third index i = -(h + k). Then 1 2 becomes 1
  // 2 -3 and 3 -1 becomes 3 -1 -2, the same three values reordered with all signs turned, hence
  // equivalent. 1 1 -2 and 0 1 -1 cannot be matched that way. MONO may turn the sign of k, or of h
  // and l together, but not of h alone.
  const Case cases[] = {
      {"CUBI", {1, 0, 0}, {0, 0, 1}, 1}, {"CUBI", {1, 1, 0}, {1, -1, 0}, 1}, {"CUBI", {1, 1, 0}, {1, 0, 0}, 0},
      {"CUBI", {1, 2, 3}, {-3, 2, 1}, 1},
      {"TETR", {1, 0, 0}, {0, 1, 0}, 1}, {"TETR", {1, 0, 0}, {0, 0, 1}, 0}, {"QUAD", {1, 2, 3}, {2, 1, 3}, 1},
      {"HEXA", {1, 0, 0}, {0, 1, 0}, 1}, {"HEXA", {1, 0, 0}, {1, -1, 0}, 1}, {"HEXA", {1, 0, 1}, {-1, 1, 1}, 1},
      {"HEXA", {1, 0, 1}, {1, 0, -1}, 1}, {"HEXA", {1, 1, 0}, {0, 1, 0}, 0}, {"HEXA", {1, 2, 0}, {3, -1, 0}, 1},
      {"HEXA", {1, 2, 0}, {-3, 1, 0}, 1}, {"HEXA", {1, 2, 0}, {1, -3, 0}, 1}, {"HEXA", {2, 3, 1}, {3, 2, -1}, 1},
      {"RHOM", {1, 2, 3}, {3, 1, 2}, 1}, {"RHOM", {1, 2, 3}, {-1, 2, 3}, 0},
      {"ORTH", {1, 2, 3}, {1, -2, -3}, 1}, {"ORTH", {1, 2, 3}, {2, 1, 3}, 0}, {"ORTH", {1, 2, 3}, {-1, 2, 3}, 1},
      {"MONO", {1, 2, 3}, {-1, 2, -3}, 1}, {"MONO", {1, 2, 3}, {1, -2, 3}, 1}, {"MONO", {1, 2, 3}, {-1, 2, 3}, 0},
      {"TRIC", {1, 1, 0}, {-1, -1, 0}, 1}, {"TRIC", {1, 0, 0}, {0, 1, 0}, 0},
  };
  for (const auto& c : cases) {
    Model m;
    m.systeme = c.sys;
    int32_t eq = -1;
    test_equivalence(m, c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2], eq);
    EXPECT_EQ(eq, c.eq) << c.sys << " " << c.a[0] << c.a[1] << c.a[2] << " / " << c.b[0] << c.b[1] << c.b[2];
  }
}

TEST(LitConditions, ReadOnlyTableIsReadAndStaysReadOnly) {
  // The directory is the fixture's own, so changing the permissions affects no other test.
  Fixture f;
  const fs::path table = fs::path(f.dir.path()) / "tric.pos";
  const fs::perms ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(table, ro, fs::perm_options::replace);
  EXPECT_EQ(f.read("G2"), 0);
  EXPECT_EQ(groupes_du_systeme(f.m, "TRIC").front(), "P1");
  // Neither reading the conditions nor listing the groups may change the permissions in order to
  // open the file.
  EXPECT_EQ(fs::status(table).permissions(), ro);
}

// Every name, asked again and again in any order, gives what a first reading
// of the file gives: results, refusals with their message, and errors.
TEST(LitConditions, AKeptTableReadsAsTheFileDoes) {
  Fixture f;
  // HKLN2, 0 and 1 occur in the table only as condition or count lines, never as symbols. The
  // numbered checks below rely on the order here: position 6 is BAD1 and position 8 is SEVEN.
  const std::vector<std::string> names = {"P1",    "G1",   "G2",     "G3",      "G4",       "G6", "BAD1",
                                          "BAD2",  "SEVEN", "SIXDOM", "SPACED  ", "NOPE",     "",   "NO EXT.",
                                          "HKLN2", "0",    "1"};
  std::vector<ConditionReading> first;
  for (const auto& name : names) {
    forget_space_group_tables();
    first.push_back(read_conditions(f.m, name));
  }
  EXPECT_EQ(first[8].thrown, kRangeCheckError);
  EXPECT_EQ(first[6].messages, std::vector<std::string>{"Unknown condition: LN2 KN2"});
  // Entries first kept by the line reader, then interpreted.
  for (const auto& name : names) {
    LignesConditions texte;
    int32_t nb = 0;
    f.m.groupe_espace = name;
    // The outcome is ignored, and a thrown error is caught so that the loop reaches the remaining
    // names. What matters is the state this call leaves for the readings that follow.
    runtime_error_of([&] { lit_lignes_conditions(f.m, f.io, texte, nb); });
  }
  // Runs through the names backwards twice, so the second pass meets whatever the first one left
  // behind. The test i-- > 0 lets the unsigned index reach 0 without wrapping inside the body.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = names.size(); i-- > 0;) EXPECT_EQ(read_conditions(f.m, names[i]), first[i]) << names[i];
}

TEST(LitConditions, ATableRewrittenOnDiskIsReadAgain) {
  Fixture f;
  ASSERT_EQ(f.read("G2"), 0);
  ASSERT_EQ(f.m.cond_type[1], 15);  // LN2

  // Another size.
  f.dir.rewrite({"", "P1", "0", "", "G2", "2", "H=0 K=0 LN4", "HKLN2"});
  // The line reader is asked before the interpreting one, so each of the two entry points is seen
  // to give the new contents.
  LignesConditions texte;
  int32_t nb = 0;
  f.m.groupe_espace = "G2";
  ASSERT_TRUE(lit_lignes_conditions(f.m, f.io, texte, nb));
  ASSERT_EQ(nb, 2);
  EXPECT_EQ(texte[1], "H=0 K=0 LN4");
  EXPECT_EQ(f.read("G2"), 0);
  ASSERT_EQ(f.m.nb_cond, 2);
  EXPECT_EQ(f.m.cond_type[1], 16);  // LN4
  EXPECT_EQ(groupes_du_systeme(f.m, "TRIC"), (std::vector<std::string>{"P1", "G2"}));

  // The same size, another modification time.
  const auto when = fs::last_write_time(f.dir.table());
  // LN4 and LN6 have the same length, so the file size does not change and only the modification
  // time can reveal the new text.
  f.dir.rewrite({"", "P1", "0", "", "G2", "2", "H=0 K=0 LN6", "HKLN2"});
  // The time is moved on explicitly, since two writes in quick succession may carry the same time
  // stamp.
  fs::last_write_time(f.dir.table(), when + std::chrono::seconds(10));
  EXPECT_EQ(f.read("G2"), 0);
  EXPECT_EQ(f.m.cond_type[1], 29);  // LN6

  // G2 is now gone from the file. Finding it all the same would mean that an old kept entry had
  // been used.
  f.dir.rewrite({"", "Q1", "0"});
  EXPECT_EQ(f.read("G2"), 1);
  EXPECT_EQ(f.io.last_message(), "Space group not found!");
  EXPECT_EQ(groupes_du_systeme(f.m, "TRIC"), std::vector<std::string>{"Q1"});
}

// Named as the fallback name, so that the kept table and the missing file
// have one path.
TEST(LitConditions, ATableRemovedAfterReadingIsFileNotFound) {
  Fixture f;
  const TableDir upper("TRIC.pos", kTestTable);
  f.m.rep_travail = upper.path();
  ASSERT_EQ(f.read("G2"), 0);
  fs::remove(upper.table());
  // Asked twice, so that a first failure is also shown not to bring the kept table back for the
  // next call.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(runtime_error_of([&] { f.read("G2"); }), kFileNotFound);
    EXPECT_EQ(runtime_error_of([&] { groupes_du_systeme(f.m, "TRIC"); }), kFileNotFound);
  }
  EXPECT_EQ(f.m.nb_cond, 1) << "G2 still in force";
}
