// Existence conditions in words: the decoder, the centring lines and the
// existence-conditions window's lines, read afresh from a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/condition_words.h"
#include "platform/scripted_ports.h"
#include "tests/support/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

// Each keyword is decoded twice, once after the domain H=0 and once alone, so a row checks both
// the joining and the keyword itself. The words aren't just lower case: HKLN2 gains its plus signs
// as "h+k+l=2n" and AH>AK drops the letter A to give "h>k".
TEST(DecodeConditionTexte, EveryConditionKeywordAfterADomain) {
  struct Case {
    const char* code;
    const char* words;
  };
  // The rows stand in an order that agrees with the cond_type codes checked further down: H+KN4 is
  // row 23 and K+LN4 row 24, the same numbers those tests expect. Keep the order when editing, so
  // that the table still serves as a key to the codes.
  const Case cases[] = {
      {"HN2", "h=2n"},         {"HN4", "h=4n"},       {"HN3", "h=3n"},       {"AH>AK", "h>k"},
      {"AH>AL", "h>l"},        {"H+KN2", "h+k=2n"},   {"-HKLN3", "-h+k+l=3n"}, {"KN2", "k=2n"},
      {"KN4", "k=4n"},         {"KN3", "k=3n"},       {"AK>AL", "k>l"},      {"AK>AH", "k>h"},
      {"K+LN2", "k+l=2n"},     {"H-KLN3", "h-k+l=3n"}, {"LN2", "l=2n"},      {"LN4", "l=4n"},
      {"LN3", "l=3n"},         {"AL>AH", "l>h"},      {"AL>AK", "l>k"},      {"L+HN2", "l+h=2n"},
      {"HK-LN3", "h+k-l=3n"},  {"HKLN2", "h+k+l=2n"}, {"H+KN4", "h+k=4n"},   {"K+LN4", "k+l=4n"},
      {"L+HN4", "l+h=4n"},     {"2H+LN4", "2h+l=4n"}, {"2K+HN4", "2k+h=4n"}, {"2L+KN4", "2l+k=4n"},
      {"LN6", "l=6n"},
  };
  for (const Case& c : cases) {
    // A domain and what follows it are joined by a comma and two blanks, so "H=0 HN2" must come
    // out as "h=0,  h=2n" with both blanks.
    EXPECT_EQ(decode_condition_texte(std::string("H=0 ") + c.code), std::string("h=0,  ") + c.words) << c.code;
    // A line without a domain keyword is decoded too.
    EXPECT_EQ(decode_condition_texte(c.code), c.words) << c.code;
  }
}

TEST(DecodeConditionTexte, DomainsPassAndSeparatorsReplaceBlanks) {
  EXPECT_EQ(decode_condition_texte("H=0 K=0 LN2"), "h=0,  k=0,  l=2n");
  EXPECT_EQ(decode_condition_texte("K=0 HN2"), "k=0,  h=2n");
  // A line may hold several domains before its condition, and a domain may relate two indices, as
  // L=-H does. Each blank between the parts becomes the same comma and two blanks.
  EXPECT_EQ(decode_condition_texte("K=0 L=-H H+KN2"), "k=0,  l=-h,  h+k=2n");
  EXPECT_EQ(decode_condition_texte("H=K 2H+LN4"), "h=k,  2h+l=4n");
  EXPECT_EQ(decode_condition_texte("H=0 XN2"), "h=0,  xn2");  // not a keyword: lower-cased only
}

// Two steps are chained here: the group name and the crystal system give a centring letter, and
// the letter gives the condition lines. The system matters because R-3 yields -h+k+l=3n in HEXA
// but no line in RHOM. "NO EXT." is no real group name and must yield none either.
TEST(ConditionsReseau, LatticeLetters) {
  struct Case {
    const char* groupe;
    const char* systeme;
    Lines lines;
  };
  const Case cases[] = {
      {"P23", "CUBI", {}},
      {"IM-3M", "CUBI", {"h+k+l=2n"}},
      {"FM-3M", "CUBI", {"h+k=2n", "k+l=2n", "l+h=2n"}},
      {"AMM2", "ORTH", {"k+l=2n"}},
      {"B2", "MONO", {"l+h=2n"}},
      {"C2/C", "MONO", {"h+k=2n"}},
      {"R-3", "HEXA", {"-h+k+l=3n"}},
      {"R-3", "RHOM", {}},
      {"NO EXT.", "CUBI", {}},
  };
  // The system is printed after the group on failure because R-3 occurs in two rows and the name
  // alone would not tell which one broke.
  for (const Case& c : cases)
    EXPECT_EQ(conditions_reseau(lettre_centrage(c.groupe, c.systeme), c.systeme), c.lines) << c.groupe << c.systeme;
  // With rhombohedral axes the letter R is turned into P, which is why that setting adds no
  // centring condition.
  EXPECT_EQ(lettre_centrage("R3", "RHOM"), 'P');
  EXPECT_EQ(lettre_centrage("R3", "HEXA"), 'R');
}

// A start directory with small tables, CR LF line ends.
struct Tables {
  ScratchDir dir{"zelkwin_cond"};
  Model m;
  ScriptedPorts io;
  Tables() {
    m.rep_travail = dir.str();
    // An entry is a blank line, the group name, the number of its condition lines and then those
    // lines, so FD-3M is followed by 3 and three lines. PBAD has an unknown keyword in its second
    // line and PX an unknown domain. They are there to make reading fail at different places. A
    // count must be kept in step with the lines under it.
    write("cubi.pos", {"", "P23", "0", "", "FD-3M", "3", "L=0 H+KN4", "K=0 L+HN4", "H=0 K+LN4", "", "PN-3", "1",
                       "H=0 K+LN2", "", "PBAD", "3", "H=0 KN2", "H=0 QN2", "L=0 HN2", "", "PX", "1", "H>0 KN2"});
    write("orth.pos", {"", "P222", "0", "", "AMA2", "1", "K=0 HN2"});
    write("rhom.pos", {"", "R3", "0", "", "R3C", "1", "H=K LN2"});
    // R3 is listed in both rhom.pos and hexa.pos, so the same name can be looked up under either
    // system.
    write("hexa.pos", {"", "P6", "0", "", "R3", "0"});
  }
  // Every element gets its own line end, so an empty string in the list becomes the blank line in
  // front of an entry.
  void write(const std::string& name, const Lines& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    dir.write(name, bytes);
  }
  // The model is kept between calls, so a later call starts from whatever the previous group left
  // in the tables. The error code starts at -1, a value no caller expects, so a call that never
  // sets it fails the check.
  Lines show(const char* systeme, const char* groupe, int32_t expected_erreur = 0) {
    m.systeme = systeme;
    m.groupe_espace = groupe;
    int32_t erreur = -1;
    Lines out = affiche_conditions(m, io, erreur);
    EXPECT_EQ(erreur, expected_erreur) << groupe;
    return out;
  }
};

TEST(AfficheConditions, ListsTheGroupReadAfresh) {
  Tables t;
  // A P lattice gets no "Bravais lattice:" heading at all, so a group without conditions gives
  // this single line.
  EXPECT_EQ(t.show("CUBI", "P23"), (Lines{"No condition"}));
  EXPECT_EQ(t.m.nb_cond, 0);

  t.m.cond_texte[1] = "stale";  // the window does not trust the tables it finds
  // The line of two blanks separates the centring conditions from what follows. It appears only if
  // there was at least one centring line, as the RHOM cases below show.
  EXPECT_EQ(t.show("CUBI", "FD-3M"),
            (Lines{"Bravais lattice:", "h+k=2n", "k+l=2n", "l+h=2n", "  ", "General position:", "l=0,  h+k=4n",
                   "k=0,  l+h=4n", "h=0,  k+l=4n"}));
  EXPECT_EQ(t.m.reseau, "F");
  ASSERT_EQ(t.m.nb_cond, 3);
  EXPECT_EQ(t.m.cond_texte[1], "L=0 H+KN4");
  EXPECT_EQ(t.m.nb_dom[3], 1);
  EXPECT_EQ(t.m.cond_dom(3, 1), 1);   // H=0
  EXPECT_EQ(t.m.cond_type[3], 24);    // K+LN4

  EXPECT_EQ(t.show("ORTH", "AMA2"), (Lines{"Bravais lattice:", "k+l=2n", "  ", "General position:", "k=0,  h=2n"}));
  // R3C begins with R, so the heading is printed, but the letter becomes P in this system. The
  // heading then stands without lines and without the blank separator.
  EXPECT_EQ(t.show("RHOM", "R3C"), (Lines{"Bravais lattice:", "General position:", "h=k,  l=2n"}));
  EXPECT_EQ(t.show("RHOM", "R3"), (Lines{"Bravais lattice:", "No condition"}));
  EXPECT_EQ(t.show("HEXA", "R3"), (Lines{"Bravais lattice:", "-h+k+l=3n", "  ", "No condition"}));
  // "NO EXT." is replaced in the model by P23, which has no conditions in cubi.pos, and the window
  // then shows the result for that group.
  EXPECT_EQ(t.show("CUBI", "NO EXT."), (Lines{"No condition"}));
  EXPECT_EQ(t.m.groupe_espace, "P23");
  EXPECT_TRUE(t.io.messages.empty());
}

TEST(AfficheConditions, AGroupThatCannotBeReadLeavesTheTables) {
  struct Case {
    const char* groupe;
    Lines lines;
    const char* message;
  };
  const Case cases[] = {
      {"PBAD", {"General position:", "h=0,  k=2n", "h=0,  qn2"}, "Condition d'extinction QN2 non décodée"},
      {"PX", {"General position:", "h>0,  k=2n"}, "Condition d'extinction H>0 non décodée"},
      {"PNONE", {}, "Space group not found!"},
  };
  // Each case first loads PN-3, which has one valid condition, and takes a copy of the model. The
  // failing group must then leave those tables as they were. PX also has a count of 1, so only the
  // comparison of the texts can show that its line was not stored.
  for (const Case& c : cases) {
    Tables t;
    t.show("CUBI", "PN-3");
    const Model before = t.m;
    // The output still includes the line that failed, in lower case, and stops there: the third
    // line of PBAD, L=0 HN2, is not listed. A group that is not found gives no line at all.
    EXPECT_EQ(t.show("CUBI", c.groupe, 1), c.lines) << c.groupe;
    EXPECT_EQ(t.io.errors(), (Lines{c.message})) << c.groupe;
    EXPECT_EQ(t.m.nb_cond, 1);
    EXPECT_EQ(t.m.cond_texte[1], before.cond_texte[1]);
    EXPECT_EQ(t.m.nb_dom[1], before.nb_dom[1]);
    EXPECT_EQ(t.m.cond_dom(1, 1), before.cond_dom(1, 1));
    EXPECT_EQ(t.m.cond_type[1], before.cond_type[1]);
  }
}

TEST(EcritConditionsExistence, DecodesTheTablesItHolds) {
  Tables t;
  // This call only fills the tables. The function under test then works from the texts held in the
  // model, which is why changing cond_texte below changes its output.
  t.show("CUBI", "FD-3M");
  t.m.cond_type[1] = 0;  // derived again from the text
  EXPECT_EQ(ecrit_conditions_existence(t.m, t.io),
            (Lines{"Existence conditions:", "h+k=2n", "k+l=2n", "l+h=2n", "l=0,  h+k=4n", "k=0,  l+h=4n",
                   "h=0,  k+l=4n"}));
  EXPECT_EQ(t.m.cond_type[1], 23);  // H+KN4

  // Lines that cannot be decoded: one message, the block ends after the line, the codes stay.
  t.m.cond_texte[2] = "K=0 ZZ";
  t.m.cond_type[1] = 0;
  EXPECT_EQ(ecrit_conditions_existence(t.m, t.io),
            (Lines{"Existence conditions:", "h+k=2n", "k+l=2n", "l+h=2n", "l=0,  h+k=4n", "k=0,  zz"}));
  EXPECT_EQ(t.io.errors(), (Lines{"Condition d'extinction ZZ non décodée"}));
  // The first line decodes well, yet its code remains 0. Codes are stored only when the whole set
  // can be decoded, so one bad line keeps the others from being updated.
  EXPECT_EQ(t.m.cond_type[1], 0);
}

}  // namespace
