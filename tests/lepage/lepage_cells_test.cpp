// The Lepage window's data side: "lepage.inp", the call of the library in
// the current directory, the stale-listing rule, the filter of the listing,
// the lines, the hand-over and the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/cell_geometry.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/lepage_cells.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/truecell.h"
#include "tavrik2.h"
#include "tests/support/scratch_dir.h"
#include "tests/truecell/truecell_support.h"

namespace fs = std::filesystem;
using tc::make_cell;

namespace {

// One listed cell in the listing's layout: the matrix rows C, B, A (entries
// in columns 11-14, 16-19, 21-24, the code in columns 65-68 of row B), then
// the cell four lines after "LAT0", after a 22-character label.
std::string entry(const double rows[3][3], const std::string& code, const Cell& cell) {
  auto row = [&](const char* label, const double* r, bool with_code) {
    std::string s = pad_right(label, 9) + "(" + format_real(r[0], 4, 1) + " " + format_real(r[1], 4, 1) + " " +
                    format_real(r[2], 4, 1) + ")";
    if (with_code) s = pad_right(s, 64) + code + "  lattice";
    return s + "\r\n";
  };
  std::string s = " ENTRY\r\n === TRANSFORMATION MATRIX\r\n\r\n";
  s += row("   C", rows[2], false) + row("   B", rows[1], true) + row("   A", rows[0], false);
  s += "\r\n LAT0\r\n\r\n\r\n\r\n" + pad_right(" CELL", 22);
  for (int i = 1; i <= 6; ++i) s += format_real(cell[i], 10, 4);
  return s + "\r\n";
}

const double kIdentity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

LepageListing listing_of(const std::string& body, reel max_vector = 3) {
  const std::string head =
      "   INPUT CELL       5.0000    5.0000   10.0000  90.0000  90.0000 120.0000   216.51\r\n"
      "   PRIMITIVE        4.4096    4.4096    4.4096  69.0752  69.0752  69.0752    72.17\r\n"
      " comment\r\n"
      "   REDUCED          4.4096    4.4096    4.4096  69.0752  69.0752  69.0752     72.17\r\n";
  return lit_listing_lepage(head + body, max_vector);
}

LepageOptions keep_all() {
  LepageOptions o;
  o.repeat_identical = true;
  return o;
}

// The library through the whole chain, in a scratch folder.
struct Chain {
  ScratchDir dir{"lepage_cells"};
  LepageOrigin origin;
  LepageResult run(Model& m, const solution& depart, const LepageOptions& o, const std::vector<solution>& candidats,
                   int32_t depart_position) {
    const LepageStart start = lepage_depart(m, depart, o);
    EXPECT_EQ(start.refusal + start.erreur, "");
    const std::string bytes = listing_lepage(dir.str(), start.entree, &tavrik2_lepage, origin);
    return filtre_lepage(m, lit_listing_lepage(bytes, o.max_vector), start, depart, depart_position, candidats, o);
  }
};

}  // namespace

TEST(LepageInput, FourLines) {
  EXPECT_EQ(texte_entree_lepage(make_cell(5.1, 5.1, 12.3, 90, 90, 120), "HEXA", true),
            "CELL     5.1000    5.1000   12.3000   90.0000   90.0000  120.0000 R\r\nSUPER 4\r\nCALC\r\nQUIT\r\n");
  EXPECT_EQ(texte_entree_lepage(make_cell(5, 6, 7, 90, 100, 90), "MONO", false),
            "CELL     5.0000    6.0000    7.0000   90.0000  100.0000   90.0000 P\r\nSUB 4\r\nCALC\r\nQUIT\r\n");
  Model m = tc::search_model();
  const LepageStart s = lepage_depart(m, tc::candidate(1, make_cell(5.1, 5.1, 12.3, 90, 90, 120)), LepageOptions{});
  EXPECT_EQ(s.systeme, "HEXA");
  EXPECT_EQ(s.entree.substr(0, 67), "CELL     5.1000    5.1000   12.3000   90.0000   90.0000  120.0000 R");
  // the starting volume from the cell, not from its one-decimal field
  EXPECT_NEAR(s.volume_depart, 5.1 * 5.1 * 12.3 * std::sqrt(3.0) / 2, 1e-3);
}

TEST(LepageStartChecks, Refusals) {
  struct Case {
    Cell cell;
    std::vector<int> items;
    std::string refusal;
  };
  const Case cases[] = {
      {make_cell(5, 6, 7, 90, 100, 90), {6}, "No sense. Monoclinic cell cannot search for a Monoclinic cell"},
      {make_cell(5, 6, 7, 90, 90, 90), {4, 5}, ""},
      {make_cell(5, 6, 7, 90, 90, 90), {1, 2}, ""},  // higher systems are not checked
      {make_cell(5, 6, 7, 90, 90, 90), {3, 4}, "No sense. Orthorhombic cell cannot search for a Orthorhombic cell"},
      {make_cell(5, 6, 7, 90, 90, 90), {6, 4}, "No sense. Orthorhombic cell cannot search for a Monoclinic cell"},
      {make_cell(5, 5, 7, 90, 90, 120), {5}, ""},
      {make_cell(5, 5, 7, 90, 90, 120), {5, 6}, "No sense. Hexagonal cell cannot search for a Monoclinic cell"},
      {make_cell(5, 5, 5, 90, 90, 90), {3}, "No sense. Cubic cell cannot search for a Orthorhombic cell"},
      {make_cell(5, 6, 7, 71, 83, 97), {1, 6}, ""},  // triclinic: no check
  };
  for (const Case& c : cases) {
    LepageOptions o;
    o.systems.all = false;
    for (int i : c.items) o.systems.items[i] = true;
    Model m = tc::search_model();
    EXPECT_EQ(lepage_depart(m, tc::candidate(1, c.cell), o).refusal, c.refusal) << c.cell[1] << " " << c.items[0];
  }
  Model m = tc::search_model();
  EXPECT_EQ(lepage_depart(m, tc::candidate(1, make_cell(5, 5, 5, 120, 120, 120)), LepageOptions{}).erreur,
            "Cell parameters error!");
}

TEST(LepageMetric, RulesAndExactAngles) {
  struct Case {
    Cell in;
    int32_t code;
    Cell out;
  };
  const Case cases[] = {
      {make_cell(5, 5, 5, 90.2, 89.9, 90.1), 1, make_cell(5, 5, 5, 90, 90, 90)},
      {make_cell(5, 5, 7, 90.2, 89.9, 90.1), 2, make_cell(5, 5, 7, 90, 90, 90)},
      {make_cell(4, 5, 6, 90.2, 89.9, 90.1), 3, make_cell(4, 5, 6, 90, 90, 90)},
      {make_cell(3, 3, 5, 90.1, 89.9, 119.8), 4, make_cell(3, 3, 5, 90, 90, 120)},
      {make_cell(4.41, 4.41, 4.41, 69.08, 69.1, 69.0), 5, make_cell(4.41, 4.41, 4.41, 69.08, 69.08, 69.08)},
      {make_cell(4, 5, 6, 89.9, 100, 90.2), 6, make_cell(4, 5, 6, 90, 100, 90)},
      // a monoclinic cell with three equal edges is not rhombohedral
      {make_cell(5, 5, 5, 90, 100, 90), 6, make_cell(5, 5, 5, 90, 100, 90)},
      {make_cell(5, 5, 5, 80, 80, 81), 7, make_cell(5, 5, 5, 80, 80, 81)},
  };
  for (const Case& c : cases) {
    Cell x = c.in;
    chaine s;
    EXPECT_EQ(systeme_metrique(x, 0.005, 0.3, s), c.code) << c.in[1] << " " << c.in[5];
    EXPECT_EQ(numero_systeme(s), c.code == 7 ? 0 : c.code);
    for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(x[i], c.out[i]) << i;
  }
}

// A hand-made listing: the rhombohedral cell in hexagonal axes shown on
// rhombohedral axes with its own volume and V/V0; a matrix larger than
// "Max vector" leaves its cell out; the lines column for column.
TEST(LepageFilter, RhombohedralCellAndLines) {
  Model m = tc::search_model();
  const Cell hex = make_cell(5, 5, 10, 90, 90, 90);  // the listing's gamma is made 120 for HEXA only
  const double big[3][3] = {{4, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double half[3][3] = {{0.5, 0.5, 0}, {-1, 1, 0}, {0, 0, 1}};
  const std::string body = entry(kIdentity, "RHOM", make_cell(5, 5, 10, 90, 90, 120)) +
                           entry(big, "CUBI", make_cell(20, 20, 20, 90, 90, 90)) +
                           entry(half, "HEXA", hex);
  // the rhombohedral cell itself starts the search
  const reel ar = std::sqrt(3 * 25.0 + 100) / 3, alpha = metric::deg(std::acos((200 - 75) / (200 + 150.0)));
  const solution depart = tc::candidate(3, make_cell(ar, ar, ar, alpha, alpha, alpha), 17, 12.5, 1.0);
  const LepageStart start = lepage_depart(m, depart, keep_all());
  ASSERT_EQ(start.systeme, "RHOM");
  const LepageResult r = filtre_lepage(m, listing_of(body), start, depart, 0, {}, keep_all());
  EXPECT_EQ(r.memo.size(), 3u);
  ASSERT_EQ(r.trouvees.size(), 2u);

  const LepageFound& rh = r.trouvees[0];
  EXPECT_EQ(rh.systeme, "RHOM");
  EXPECT_NEAR(rh.maille[1], ar, 1e-4);
  EXPECT_NEAR(rh.maille[4], alpha, 2e-3);
  EXPECT_EQ(rh.maille[5], rh.maille[4]);
  EXPECT_NEAR(rh.volume, 5 * 5 * 10 * std::sqrt(3.0) / 2 / 3, 1e-3);
  EXPECT_NEAR(rh.v_v0, 1.0, 1e-4);  // the rhombohedral volume over the rhombohedral start
  EXPECT_EQ(rh.ligne, "RHOM  4.410  4.410  4.410  69.08  69.08  69.08    72.2  1.00 (  1.0  0.0  0.0)(  0.0  1.0  0.0)(  0.0  0.0  1.0)");
  EXPECT_EQ(rh.ligne_remise, "   0 17   12.50 1.00   4.410  4.410  4.410  69.08  69.08  69.08     72.2");
  EXPECT_EQ(rh.ligne_remise.size(), 72u);

  const LepageFound& hx = r.trouvees[1];
  EXPECT_EQ(hx.systeme, "HEXA");
  EXPECT_EQ(hx.maille[6], 120);
  EXPECT_NEAR(hx.v_v0, 3.0, 1e-3);
  EXPECT_EQ(hx.ligne.substr(0, 60), "HEXA  5.000  5.000 10.000  90.00  90.00 120.00   216.5  3.00");
  EXPECT_EQ(hx.ligne.substr(60), " (  0.5  0.5  0.0)( -1.0  1.0  0.0)(  0.0  0.0  1.0)");
}

// A candidate within the comparison tolerances lends its number, I/I20, FOM
// and V/V1 (a V/V1 of 10 or more keeps a blank in front); the starting
// candidate itself found again is left out; with "No", repeats go.
TEST(LepageFilter, CandidatesAndRepeats) {
  Model m = tc::search_model();
  const Cell a = make_cell(4, 5, 6, 90, 90, 90), b = make_cell(8, 5, 6, 90, 90, 90), c = make_cell(8, 10, 6, 90, 90, 90);
  const std::string body = entry(kIdentity, "ORTH", a) + entry(kIdentity, "ORTH", b) +
                           entry(kIdentity, "ORTH", make_cell(8.002, 5, 6, 90, 90, 90)) + entry(kIdentity, "ORTH", c);
  const solution depart = tc::candidate(2, make_cell(4.001, 5, 6, 90, 90, 90), 15, 20, 1);
  const std::vector<solution> candidats{tc::candidate(1, make_cell(9, 9, 9, 90, 90, 90)), depart,
                                        tc::candidate(1234, make_cell(8.005, 5, 6.004, 90, 90, 90), 19, 45.5, 12.5)};
  const LepageStart start = lepage_depart(m, depart, LepageOptions{});
  LepageOptions o;
  const LepageResult r = filtre_lepage(m, listing_of(body), start, depart, 2, candidats, o);
  // a: the starting candidate again; b: candidate 1234; 8.002: a repeat of b; c: new
  ASSERT_EQ(r.trouvees.size(), 2u);
  EXPECT_EQ(r.trouvees[0].candidat, 3);
  EXPECT_EQ(r.trouvees[0].ligne.substr(r.trouvees[0].ligne.size() - 4), "1234");
  EXPECT_EQ(r.trouvees[0].ligne_remise.substr(0, 29), "1234 19   45.50 12.50   8.000");
  EXPECT_EQ(r.trouvees[0].remise.nb, 1234);
  EXPECT_EQ(r.trouvees[0].remise.v_v1, 12.5);
  EXPECT_EQ(r.trouvees[1].candidat, 0);
  EXPECT_EQ(r.trouvees[1].ligne_remise.substr(0, 21), "   0 15   20.00 1.00 ");
  EXPECT_EQ(r.trouvees[1].ligne.back(), ')');
  // "Yes" keeps the repeat; the starting candidate stays out
  o.repeat_identical = true;
  EXPECT_EQ(filtre_lepage(m, listing_of(body), start, depart, 2, candidats, o).trouvees.size(), 3u);
  // Volume ratio and systems
  o.max_v_vo = 3.9;
  EXPECT_EQ(filtre_lepage(m, listing_of(body), start, depart, 2, candidats, o).trouvees.size(), 2u);
  o.max_v_vo = 10;
  o.systems.all = false;
  o.systems.items[2] = true;
  const LepageResult none = filtre_lepage(m, listing_of(body), start, depart, 2, candidats, o);
  EXPECT_TRUE(none.trouvees.empty());
  EXPECT_EQ(none.lignes, std::vector<std::string>{"No cell"});
}

TEST(LepageHandOver, LinesRecordsAndTheTableLimit) {
  Model m = tc::search_model();
  m.maille = make_cell(1, 2, 3, 90, 90, 90);
  m.systeme = "ORTH";
  const solution depart = tc::candidate(2, make_cell(4, 5, 6, 90, 90, 90), 15, 20, 1);
  LepageResult r;
  LepageFound f;
  f.remise.nb = 0;
  f.remise.i20 = 15;
  f.remise.fom = 20;
  f.remise.v_v1 = 2;
  f.remise.maille = make_cell(8, 5, 6, 90, 90, 90);
  f.remise.volume = 240;
  f.ligne_remise = "   0 15   20.00 2.00   8.000  5.000  6.000  90.00  90.00  90.00    240.0";
  for (int i = 0; i < 1200; ++i) r.trouvees.push_back(f);
  const std::vector<std::string> lines = lepage_remise(m, r, depart);
  EXPECT_EQ(m.nb_cellules, 1000);
  EXPECT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines[0], depart.ligne.str());
  EXPECT_EQ(m.cellules_trouvees[1].nb, 2);
  EXPECT_EQ(m.cellules_trouvees[1].systeme, "ORTH");
  EXPECT_EQ(m.cellules_trouvees[1000].num_trouvee, 1000);
  EXPECT_EQ(m.cellules_trouvees[1000].ligne, f.ligne_remise);
  EXPECT_EQ(m.cellules_trouvees[1000].num_systeme, 3);
  EXPECT_EQ(m.i20_depart, 15);
  EXPECT_EQ(m.fom_depart, 20);
  // the current cell stays
  EXPECT_EQ(m.maille, make_cell(1, 2, 3, 90, 90, 90));
  // nothing listed: record 1 is the starting candidate, alone
  m.cellules_trouvees[1] = solution{};
  EXPECT_EQ(lepage_remise(m, LepageResult{}, depart).size(), 1u);
  EXPECT_EQ(m.nb_cellules, 1);
  EXPECT_EQ(m.cellules_trouvees[1].nb, 2);
}

TEST(LepageReport, StartAndFoundCells) {
  ScratchDir dir("lepage_report");
  Model m = tc::search_model();
  m.repertoire_courant = dir.str();
  const Cell ar = make_cell(4.4096, 4.4096, 4.4096, 69.0752, 69.0752, 69.0752);
  const solution depart = tc::candidate(3, ar);
  const LepageStart start = lepage_depart(m, depart, keep_all());
  const LepageResult r = filtre_lepage(m, listing_of(entry(kIdentity, "RHOM", make_cell(5, 5, 10, 90, 90, 120))),
                                       start, depart, 0, {}, keep_all());
  ASSERT_EQ(r.trouvees.size(), 1u);
  ecrit_rapport_lepage(m, r);
  const std::vector<std::string> want{"Initial cell", r.memo[0], r.memo[2], "", "Found cell(s)", kEnteteCellulesTrouvees,
                                      r.trouvees[0].ligne};
  EXPECT_EQ(split_text_lines(read_file_bytes(dir.file("lepage.tmp"))), want);
}

// The library is called in the given folder, which is the current directory
// only during the call; a listing is used again only for the same input in
// the same folder, when it is still what that call left.
namespace {
int calls = 0;
std::string folder_seen;
void fake_library() {
  ++calls;
  folder_seen = fs::current_path().string();
  std::ifstream in("lepage.inp", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::ofstream("lepage.lis", std::ios::binary) << "listing for " << s.str();
}
void throwing_library() { throw RuntimeError("library failed"); }
void silent_library() {}
}  // namespace

TEST(LepageCall, StaleListingsAreNeverUsed) {
  ScratchDir one("lepage_one"), two("lepage_two");
  const fs::path before = fs::current_path();
  LepageOrigin origin;
  calls = 0;
  const std::string a = "CELL a\r\n", b = "CELL b\r\n";
  EXPECT_TRUE(lepage_appel_necessaire(origin, a, one.str()));
  EXPECT_EQ(listing_lepage(one.str(), a, &fake_library, origin), "listing for " + a);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(folder_seen, fs::canonical(one.path()).string());
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(one.read("lepage.inp"), a);
  EXPECT_FALSE(lepage_appel_necessaire(origin, a, one.str()));
  EXPECT_EQ(listing_lepage(one.str(), a, &fake_library, origin), "listing for " + a);
  EXPECT_EQ(calls, 1);
  // another cell, another folder, a listing changed or gone on disk: a new call
  EXPECT_EQ(listing_lepage(one.str(), b, &fake_library, origin), "listing for " + b);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(listing_lepage(two.str(), b, &fake_library, origin), "listing for " + b);
  EXPECT_EQ(calls, 3);
  two.write("lepage.lis", "edited");
  EXPECT_TRUE(lepage_appel_necessaire(origin, b, two.str()));
  EXPECT_EQ(listing_lepage(two.str(), b, &fake_library, origin), "listing for " + b);
  EXPECT_EQ(calls, 4);
  fs::remove(two.file("lepage.lis"));
  EXPECT_EQ(listing_lepage(two.str(), b, &fake_library, origin), "listing for " + b);
  EXPECT_EQ(calls, 5);
  // a library that leaves nothing: the old listing is gone, "File not found"
  try {
    listing_lepage(two.str(), a, &silent_library, origin);
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), kFileNotFound);
  }
  EXPECT_FALSE(fs::exists(two.file("lepage.lis")));
  EXPECT_TRUE(lepage_appel_necessaire(origin, b, two.str()));
  // the current directory comes back after a failure too
  EXPECT_THROW(appelle_dans_dossier(one.str(), &throwing_library), RuntimeError);
  EXPECT_EQ(fs::current_path(), before);
}

namespace {

struct ReferenceCase {
  Cell cell;
  bool rhombohedral_input = false;
  std::vector<std::pair<std::string, Cell>> exact;  // Bravais symbol and cell of the exact fits
};

std::map<std::string, ReferenceCase> reference_cases() {
  std::ifstream f(ZELKWIN_SOURCE_DIR "/tests/lepage/reference_cells.txt");
  std::map<std::string, ReferenceCase> out;
  std::string line, name;
  while (std::getline(f, line)) {
    std::istringstream s(line);
    std::string key;
    s >> key;
    double v[6];
    if (key == "CASE") {
      s >> name;
    } else if (key == "INPUT") {
      std::string letter;
      s >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5] >> letter;
      out[name].cell = make_cell(v[0], v[1], v[2], v[3], v[4], v[5]);
      out[name].rhombohedral_input = letter == "R";
    } else if (key == "GROUP") {
      std::string bravais;
      double delta = 0;
      s >> bravais >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5] >> delta;
      if (delta < 0.01 && bravais != "aP") out[name].exact.push_back({bravais, make_cell(v[0], v[1], v[2], v[3], v[4], v[5])});
    }
  }
  return out;
}

}  // namespace

// Through the library: the best exact lattice symmetry that cctbx finds for
// a few lattices (index 1) is among the found cells, with its volume ratio
// (rhombohedral cells on rhombohedral axes).
TEST(LepageChain, FindsTheKnownSymmetries) {
  const auto cases = reference_cases();
  for (const char* name : {"cF_as_rhombohedron", "cI_given_primitive", "oC_primitive", "oI_primitive",
                           "hR_hexagonal_axes", "hR_rhombohedral_axes", "mC_primitive", "mP_metrically_oC"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(cases.count(name), 1u);
    const ReferenceCase& c = cases.at(name);
    ASSERT_FALSE(c.exact.empty());
    Model m = tc::search_model();
    const solution depart = tc::candidate(1, c.cell);
    Chain chain;
    const LepageStart start = lepage_depart(m, depart, keep_all());
    EXPECT_EQ(start.systeme == "HEXA", c.rhombohedral_input);
    const LepageResult r = chain.run(m, depart, keep_all(), {}, 0);
    const double v0 = metric::volume(tc::to_metric(c.cell));
    {
      const auto& [bravais, cell] = c.exact.front();
      Cell want = cell;
      double ratio = metric::volume(tc::to_metric(cell)) / v0;
      if (bravais == "hR") {
        const double a = cell[1], cc = cell[3];
        const double ar = std::sqrt(3 * a * a + cc * cc) / 3;
        const double alpha = metric::deg(std::acos((2 * cc * cc - 3 * a * a) / (2 * cc * cc + 6 * a * a)));
        want = make_cell(ar, ar, ar, alpha, alpha, alpha);
        ratio /= 3;
      }
      // the same cell up to the order of its axes
      auto sorted = [](const Cell& x, int from) {
        std::array<double, 3> v{x[from], x[from + 1], x[from + 2]};
        std::sort(v.begin(), v.end());
        return v;
      };
      // an oblique monoclinic cell up to the choice of its a and c: the unique axis
      const bool oblique = bravais[0] == 'm' && std::fabs(want[5] - 90) > 0.3;
      bool found = false;
      for (const LepageFound& f : r.trouvees) {
        if (std::fabs(f.v_v0 - ratio) > 2e-3 * ratio) continue;
        const auto fl = sorted(f.maille, 1), wl = sorted(want, 1), fa = sorted(f.maille, 4), wa = sorted(want, 4);
        bool same = bravais != "hR" || f.code == 5;
        if (oblique) {
          same = f.code == 6 && std::fabs(f.maille[2] - want[2]) < 2e-3 * want[2];
        } else {
          for (int i = 0; i < 3; ++i)
            same = same && std::fabs(fl[i] - wl[i]) < 2e-3 * wl[i] && std::fabs(fa[i] - wa[i]) < 0.05;
        }
        found = found || same;
      }
      EXPECT_TRUE(found) << bravais << " " << want[1] << " " << want[2] << " " << want[3] << " " << want[5]
                         << " ratio " << ratio;
    }
    for (const LepageFound& f : r.trouvees) {
      Cell x = f.maille;
      EXPECT_EQ(systeme_maille(x, 0.005, 0.3).code, f.code) << f.ligne;
    }
  }
}

// Another cell in the same folder: the listing is the new cell's, never the old one.
TEST(LepageChain, NewCellNewListing) {
  Model m = tc::search_model();
  Chain chain;
  const LepageResult cubic = chain.run(m, tc::candidate(1, make_cell(5, 5, 5, 90, 90, 90)), keep_all(), {}, 0);
  const LepageResult ortho = chain.run(m, tc::candidate(1, make_cell(4, 5, 6, 90, 90, 90)), keep_all(), {}, 0);
  ASSERT_FALSE(ortho.memo.empty());
  EXPECT_NE(ortho.memo[0].find("6.0000"), std::string::npos) << ortho.memo[0];
  for (const LepageFound& f : ortho.trouvees) EXPECT_NE(f.code, 1) << f.ligne;
  EXPECT_TRUE(std::any_of(cubic.trouvees.begin(), cubic.trouvees.end(), [](const LepageFound& f) { return f.code == 1; }));
}

// A near-cubic cell distorted by about a degree, wide tolerances: more than
// 99 cells listed, all handed over.
TEST(LepageChain, MoreThanNinetyNineCells) {
  Model m = tc::search_model();
  m.tol_angle = 3;
  m.tol_param = 0.2;
  LepageOptions o = keep_all();
  o.max_vector = 10;
  const solution depart = tc::candidate(1, make_cell(5, 5, 5, 91.5, 91, 90.5));
  Chain chain;
  const LepageResult r = chain.run(m, depart, o, {depart}, 1);
  EXPECT_GT(r.trouvees.size(), 99u);
  EXPECT_EQ(r.lignes.size(), r.trouvees.size());
  const std::vector<std::string> lines = lepage_remise(m, r, depart);
  EXPECT_EQ(lines.size(), r.trouvees.size() + 1);
  EXPECT_EQ(m.nb_cellules, static_cast<int32_t>(lines.size()));
  EXPECT_EQ(m.cellules_trouvees[m.nb_cellules].ligne, r.trouvees.back().ligne_remise);
  // without repeats, from the listing on disk
  o.repeat_identical = false;
  const LepageResult fewer = chain.run(m, depart, o, {depart}, 1);
  EXPECT_GT(fewer.trouvees.size(), 0u);
  EXPECT_LT(fewer.trouvees.size(), r.trouvees.size());
}
