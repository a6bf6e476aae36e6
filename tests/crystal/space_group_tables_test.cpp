// The shipped space-group tables, read with the program's reader and checked
// against gemmi's systematic absences for every entry.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/space_groups.h"
#include "core/text.h"
#include "core/text_file.h"
#include "platform/scripted_ports.h"
#include "tests/crystal/condition_reading.h"

#if __has_include(<gemmi/symmetry.hpp>)
#include <gemmi/symmetry.hpp>
#define HAVE_GEMMI 1
#endif

namespace {

const std::string kDataDir = std::string(ZELKWIN_SOURCE_DIR) + "/data";

struct SystemTable {
  const char* system;
  const char* file;
  const char* default_group;
  // The HEXA and RHOM ranges overlap: 146 to 167 lies inside 143 to 194, so a number alone does
  // not tell which table an entry came from. The bounds are inclusive.
  int first_number, last_number;  // ITA numbers the table holds
  bool signed_indices;            // exact over all indices, or over non-negative ones
};

const SystemTable kTables[] = {
    {"CUBI", "cubi.pos", "P23", 195, 230, false}, {"TETR", "tetr.pos", "P4", 75, 142, false},
    {"ORTH", "orth.pos", "P222", 16, 74, true},   {"HEXA", "hexa.pos", "P6", 143, 194, true},
    {"RHOM", "rhom.pos", "R3", 146, 167, true},   {"MONO", "mono.pos", "P2", 3, 15, true},
    {"TRIC", "tric.pos", "P1", 1, 2, true},
};

// Leaves reseau unset. A caller that goes on to test_extinction needs the lattice letter as well,
// which read_group fills in.
Model table_model(const char* system) {
  Model m;
  m.rep_travail = kDataDir;
  m.systeme = system;
  return m;
}

// The ASSERT macros return from this helper only, not from the test that called it, so the caller
// has to look at HasFatalFailure before using the model. The lattice letter is the symbol's first
// character, P for P23, and is set only once the reading has succeeded.
void read_group(Model& m, const std::string& symbol) {
  ScriptedPorts io;
  // Starts at a value that is not success, so a reader that never wrote its result would fail the
  // check below.
  int32_t erreur = -1;
  m.groupe_espace = symbol;
  lit_conditions(m, io, erreur);
  ASSERT_EQ(erreur, 0) << symbol;
  // The streamed text is evaluated only when the assertion fails, so front() is never called on an
  // empty list.
  ASSERT_TRUE(io.messages.empty()) << symbol << ": " << io.messages.front().text;
  ASSERT_LE(m.nb_cond, kMaxCondLignes) << symbol;
  m.reseau = symbol.substr(0, 1);
}

}  // namespace

TEST(SpaceGroupTables, FileLayout) {
  for (const auto& t : kTables) {
    SCOPED_TRACE(t.file);
    const std::string path = kDataDir + "/" + t.file;
    const std::string bytes = read_file_bytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\r\n") << "the file begins with an empty line";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // Each LF must follow a CR and each CR must precede an LF. Both directions are checked,
      // since either one alone would let a lone character of the other kind through.
      if (bytes[i] == '\n') {
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at " << i;
      }
      if (bytes[i] == '\r') {
        ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at " << i;
      }
    }
    // An entry is an empty line, the symbol, the count, then that many condition lines. The index
    // i always stands on the empty line, so an entry with count 0 advances it by 3 and one with
    // count 2 by 5.
    const auto lines = split_text_lines(bytes);
    std::vector<std::string> symbols;
    std::set<std::string> other_lines;
    std::size_t i = 0;
    while (i < lines.size()) {
      ASSERT_EQ(lines[i], "") << "entry separator at line " << i + 1;
      // Covers both the symbol at i + 1 and the count at i + 2, which are read without further
      // bounds checks.
      ASSERT_LT(i + 2, lines.size());
      const std::string symbol = lines[i + 1];
      symbols.push_back(symbol);
      EXPECT_EQ(symbol, to_upper(trim(symbol)));
      EXPECT_EQ(symbol.find(' '), std::string::npos) << symbol;
      int count = -1;
      ASSERT_EQ(val_int(lines[i + 2], count), 0) << symbol;
      EXPECT_GE(count, 0);
      EXPECT_LE(count, kMaxCondLignes) << symbol;
      other_lines.insert(lines[i + 2]);
      for (int n = 0; n < count; ++n) {
        ASSERT_LT(i + 3 + n, lines.size()) << symbol;
        const std::string& line = lines[i + 3 + static_cast<std::size_t>(n)];
        ConditionLine c;
        std::string message;
        EXPECT_TRUE(interprete_condition(line, c, message)) << symbol << ": " << message;
        EXPECT_LE(c.nb_dom, 2) << symbol << ": " << line;
        other_lines.insert(line);
      }
      i += 3 + static_cast<std::size_t>(count);
    }
    ASSERT_FALSE(symbols.empty());
    EXPECT_EQ(symbols.front(), t.default_group);
    EXPECT_EQ(std::set<std::string>(symbols.begin(), symbols.end()).size(), symbols.size()) << "unique symbols";
    // With the two sets disjoint, a line whose text equals a symbol can only be a symbol line.
    for (const auto& s : symbols) EXPECT_EQ(other_lines.count(s), 0u) << s << " equals a count or condition line";

    Model m = table_model(t.system);
    EXPECT_EQ(groupes_du_systeme(m, t.system), symbols) << "the group list shows every symbol in file order";
    EXPECT_EQ(fichier_table(m, t.system), path) << "found without regard to case";
  }
}

// QUAD has no row in kTables; it is a second system name that leads to the same file as TETR.
TEST(SpaceGroupTables, QuadUsesTheTetragonalTable) {
  Model m = table_model("QUAD");
  EXPECT_EQ(fichier_table(m, "QUAD"), kDataDir + "/tetr.pos");
}

// Every group of every table, read from the kept tables in another order and
// with the systems interleaved, reads as a first reading of its file does.
TEST(SpaceGroupTables, KeptTablesReadAsTheFiles) {
  std::vector<std::pair<std::string, std::string>> asked;  // system, group
  for (const auto& t : kTables) {
    Model m = table_model(t.system);
    for (const std::string& g : groupes_du_systeme(m, t.system)) asked.emplace_back(t.system, g);
    // Asked once per system on top of the listed groups, as it is a name the reader accepts
    // although the group list need not show it.
    asked.emplace_back(t.system, "NO EXT.");
  }
  ASSERT_GT(asked.size(), 230u);
  std::vector<ConditionReading> first;
  for (const auto& [system, group] : asked) {
    // Dropping the kept tables before every question makes each stored result come from the file,
    // which gives the second loop something independent to compare with.
    forget_space_group_tables();
    Model m = table_model(system.c_str());
    first.push_back(read_conditions(m, group));
    ASSERT_EQ(first.back().erreur, 0) << system << " " << group;
  }
  // One model serves all the systems here, so anything a reading left behind from the group before
  // would show as a difference.
  Model m;
  m.rep_travail = kDataDir;
  for (std::size_t step = 0; step < asked.size(); ++step) {
    // The first steps visit entries 0, 101 and 202, so neighbours in time are far apart in the
    // list. Because the step shares no factor with the count, every entry is still asked exactly
    // once; a changed table size must keep that true.
    const std::size_t i = (step * 101) % asked.size();  // 101 is prime to the count
    m.systeme = asked[i].first;
    EXPECT_EQ(read_conditions(m, asked[i].second), first[i]) << asked[i].first << " " << asked[i].second;
  }
}

#ifdef HAVE_GEMMI

TEST(SpaceGroupTables, AbsencesAgreeWithGemmi) {
  std::set<int> numbers;
  for (const auto& t : kTables) {
    Model m = table_model(t.system);
    const auto groups = groupes_du_systeme(m, t.system);
    // The signed range gives 17 values per index, 4913 triples in all, and the non-negative one 9
    // values, 729 triples. The origin is then left out of each.
    const int lo = t.signed_indices ? -8 : 0, hi = 8;
    // What the first entry allows, to check it allows what every later entry allows.
    std::map<std::array<int, 3>, bool> first_allows;
    for (const std::string& symbol : groups) {
      SCOPED_TRACE(std::string(t.system) + " " + symbol);
      read_group(m, symbol);
      // Without this return a failed reading would go on to compare absences with conditions that
      // do not belong to the symbol.
      if (HasFatalFailure()) return;
      // gemmi marks the rhombohedral-axes setting with the suffix :R, so R3 of the RHOM table is
      // looked up as R3:R. HEXA symbols go in unchanged.
      const std::string name = std::string(t.system) == "RHOM" ? symbol + ":R" : symbol;
      const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_name(name);
      ASSERT_NE(sg, nullptr);
      EXPECT_GE(sg->number, t.first_number);
      EXPECT_LE(sg->number, t.last_number);
      numbers.insert(sg->number);
      const gemmi::GroupOps ops = sg->operations();
      int mismatches = 0;
      for (int h0 = lo; h0 <= hi; ++h0)
        for (int k0 = lo; k0 <= hi; ++k0)
          for (int l0 = lo; l0 <= hi; ++l0) {
            // test_extinction reports 0 0 0 as absent, while a systematic absence cannot hold
            // there: the phase shift of every operation is zero at the origin.
            if (h0 == 0 && k0 == 0 && l0 == 0) continue;
            // test_extinction may replace the indices by equivalent ones, so it gets copies. gemmi
            // is then asked about the indices as they stand after the call, and the failure text
            // prints both sets.
            int32_t h = h0, k = k0, l = l0, absente = -1;
            test_extinction(m, h, k, l, absente);
            const bool truth = ops.is_systematically_absent({h, k, l});
            // The counter goes up only on a disagreement, because && skips it otherwise. The first
            // five are printed one by one; the total is still complete for the check after the
            // loops.
            if ((absente == 1) != truth && ++mismatches <= 5)
              ADD_FAILURE() << h0 << " " << k0 << " " << l0 << " (tested as " << h << " " << k << " " << l
                            << "): table says " << (absente ? "absent" : "allowed");
            const std::array<int, 3> key{h0, k0, l0};
            // Comparing addresses picks out the first entry. It works only while symbol is a
            // reference into groups; a copy would never match, and the map would stay unfilled.
            if (&symbol == &groups.front()) {
              first_allows[key] = absente == 0;
            } else if (absente == 0) {
              EXPECT_TRUE(first_allows[key]) << h0 << " " << k0 << " " << l0 << " allowed here, not by the first group";
            }
          }
      EXPECT_EQ(mismatches, 0);
    }
  }
  // Checked after all the tables, since no single one covers 1 to 230. Several entries with the
  // same number, such as other settings of a group, count once in the set.
  for (int n = 1; n <= 230; ++n) EXPECT_EQ(numbers.count(n), 1u) << "space group " << n << " has no entry";
}

#else

TEST(SpaceGroupTables, AbsencesAgreeWithGemmi) { GTEST_SKIP() << "gemmi headers (gemmi-dev) not installed"; }

#endif
