/*
 * Follows a density calculation from the typed formula to the printed report. decode_formule turns
 * the boxes of a SaisieDensite into the bounds and molecular weight of a DonneesDensite, and
 * table_densite uses these with a list of cells and volumes to print one row per fitting Z;
 * calcule_densite does both in turn. Bounds, weight and atom count persist in DonneesDensite
 * between calls, so tests that call the table directly fill it by hand. The rest covers the
 * element table, the formula file and the report.
 */
#include "core/density.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "platform/scripted_ports.h"
#include "tests/support/scratch_dir.h"

namespace {

SaisieDensite saisie(const std::string& formule, ModeDensite mode = ModeDensite::densite,
                     TextesBornes bornes = {"1", "2", "", ""}) {
  SaisieDensite s;
  s.mode = mode;
  s.formule = formule;
  s.bornes = bornes;
  s.vol_atome = "18";
  return s;
}

std::string run_python(const std::string& code) {
  // The code goes to the shell inside single quotes, so it must contain none itself.
  std::FILE* p = popen(("/usr/bin/python3 -c '" + code + "' 2>/dev/null").c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  // A failing script, for example when gemmi cannot be imported, gives an empty text even if it
  // printed something; the caller then skips its test.
  if (pclose(p) != 0) return {};
  return out;
}

}  // namespace

// The table follows atomic numbers 1-57, 72-89, 58-71, 90-103, with the
// weights gemmi gives (elements without a stable isotope carry a mass number).
TEST(ElementTable, AgreesWithGemmi) {
  const std::string out = run_python(
      "import gemmi\n"
      "for z in range(1, 104):\n"
      "    e = gemmi.Element(z)\n"
      "    print(e.name, e.weight)");
  if (out.empty()) GTEST_SKIP() << "gemmi not available";
  std::istringstream in(out);
  std::string symbol[104];
  double weight[104];
  for (int z = 1; z <= 103; ++z) in >> symbol[z] >> weight[z];
  const auto& table = table_elements();
  int z = 0;
  // Index 0-56 gives Z 1-57, 57-74 gives 72-89, 75-88 gives 58-71 and 89-102 gives 90-103. Index
  // 57, for instance, is 57 + 15 = 72, hafnium.
  auto next_z = [&](int i) { return i < 57 ? i + 1 : i < 75 ? i + 15 : i < 89 ? i - 17 : i + 1; };
  for (int i = 0; i < kNbElements; ++i) {
    z = next_z(i);
    SCOPED_TRACE(table[static_cast<std::size_t>(i)].symbole);
    EXPECT_EQ(table[static_cast<std::size_t>(i)].symbole, symbol[z]) << "position " << i + 1;
    // These have no stable isotope, so the tabulated mass depends on the isotope chosen; they get
    // 1 percent instead of 0.05 percent.
    const bool radioactive = z == 43 || z == 61 || z >= 84;
    EXPECT_NEAR(table[static_cast<std::size_t>(i)].masse, weight[z], (radioactive ? 1e-2 : 5e-4) * weight[z]);
  }
  EXPECT_EQ(cherche_element("Lr"), 103);
  // The result counts from 1: cerium, Z = 58, sits at index 75 and is therefore 76.
  EXPECT_EQ(cherche_element("Ce"), 76);
  EXPECT_EQ(cherche_element("Hf"), 58);
}

TEST(ChemicalFormula, DecodingTable) {
  struct Case {
    const char* typed;
    const char* rewritten;  // "" for a refusal
    // Atoms other than hydrogen: 12 + 1 + 12 + 2 + 6 = 33 in the first case.
    int32_t heavy;
    const char* message;
  };
  // Upper and lower case are repaired and a missing count becomes 1. In "c 1 2" the last number
  // wins; "C007" keeps its zeros in the text but counts 7. A number may be joined to the front of
  // a symbol, as in "2O", but not stand apart before it as in "12 C", and a count of four digits
  // is refused.
  const Case cases[] = {
      {"C12 h19  Cu F12 n2 O6", "C12 H19 Cu1 F12 N2 O6 ", 33, ""},
      {"C 12 H 19", "C12 H19 ", 12, ""},
      {"2O", "O2 ", 2, ""},
      {"O2", "O2 ", 2, ""},
      {"cu CU cU", "Cu1 Cu1 Cu1 ", 3, ""},
      {"c 1 2", "C2 ", 2, ""},
      {"  fe2 o3  ", "Fe2 O3 ", 5, ""},
      {"C007", "C007 ", 7, ""},
      {"C999", "C999 ", 999, ""},
      {"C1234", "", 0, kMessageErreurFormule},
      {"12 C", "", 0, kMessageErreurFormule},
      {"Xyz", "", 0, kMessageErreurFormule},
      {"CU2A", "", 0, kMessageErreurFormule},
      {"Q", "", 0, kMessageErreurFormule},
      {"C1.5", "", 0, kMessageErreurFormule},
      {"   ", "", 0, kMessageSansFormule},
      {"", "", 0, kMessageSansFormule},
  };
  for (const Case& c : cases) {
    std::string message;
    const auto f = decode_formule_chimique(c.typed, message);
    if (*c.rewritten) {
      ASSERT_TRUE(f) << c.typed << ": " << message;
      EXPECT_EQ(f->texte, c.rewritten) << c.typed;
      EXPECT_EQ(f->nb_atome_lourd, c.heavy) << c.typed;
    } else {
      EXPECT_FALSE(f) << c.typed;
      EXPECT_EQ(message, c.message) << c.typed;
    }
  }
}

TEST(ChemicalFormula, TwentyGroupsAtMost) {
  std::string twenty, message;
  for (int i = 0; i < 20; ++i) twenty += "C ";
  EXPECT_TRUE(decode_formule_chimique(twenty, message));
  EXPECT_FALSE(decode_formule_chimique(twenty + "H", message));
  EXPECT_EQ(message, kMessageErreurFormule);
}

TEST(ChemicalFormula, MolecularWeightIsTheSumOfTheTableWeights) {
  std::string message;
  const auto f = decode_formule_chimique("C12 h19  Cu F12 n2 O6", message);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->masse_molaire, 12 * 12.011 + 19 * 1.00794 + 63.546 + 12 * 18.9984 + 2 * 14.00674 + 6 * 15.9994, 1e-9);
  const auto w = decode_formule_chimique("Ce2 Hf Lr", message);
  ASSERT_TRUE(w);
  EXPECT_NEAR(w->masse_molaire, 2 * 140.115 + 178.49 + 260, 1e-9);
}

// d = 10 M Z / (6.02 V) is Z M / (N_A V) with Avogadro's number cut to 6.02e23.
TEST(Density, AgreesWithThePhysicalFormula) {
  const double na = 6.02214076e23, m = 487.7, v = 1234.5;
  // With 6.02 in place of 6.02214 the result is high by about 0.036 percent, inside the 0.05
  // percent allowed. The factor 1e-24 converts Å3 to cm3.
  for (int z : {1, 2, 4, 8}) EXPECT_NEAR(densite(m, z, v), z * m / (na * v * 1e-24), 5e-4 * densite(m, z, v));
}

TEST(Density, DensityModeWidensTheZBoundsAndKeepsTheRange) {
  ScriptedPorts io;
  DonneesDensite d;
  d.bornes = {1, 2, 0, 0};
  d.masse_molaire = 100;
  d.nb_atome_lourd = 10;
  d.vol_atome = 18;
  // Z from Round(3.01) - 1 = 2 to Round(6.02) + 1 = 7; d = 0.3322 Z.
  const TableDensite t = table_densite(io, ModeDensite::densite, d, {{"cell", 500.0}}, true);
  ASSERT_TRUE(t.complete);
  const std::string blanks(74, ' ');
  // The widened range is then filtered by density: Z = 3 gives 0.997 and Z = 7 gives 2.33, both
  // outside 1 to 2. For Z = 4 the atoms fill 4 x 10 x 18 = 720, which is 1.44 times the cell
  // volume of 500.
  const std::vector<std::string> want = {"cell", blanks + " 4  1.33      720.00      1.44",
                                         blanks + " 5  1.66      900.00      1.80",
                                         blanks + " 6  1.99     1080.00      2.16"};
  EXPECT_EQ(t.lignes, want);
  EXPECT_TRUE(io.messages.empty());
}

TEST(Density, ZModeAndTheZCap) {
  ScriptedPorts io;
  DonneesDensite d;
  d.masse_molaire = 100;
  d.nb_atome_lourd = 1;
  d.bornes = {1, 2, 0, 0};
  // A Z range of 0 to 0 gives Z = 1; found cells are indented by 60.
  TableDensite t = table_densite(io, ModeDensite::z, d, {{"found", 500.0}}, false);
  ASSERT_EQ(t.lignes.size(), 2u);
  EXPECT_EQ(t.lignes[1].substr(0, 62), std::string(60, ' ') + " 1");

  ControleDensite refusee;
  ASSERT_TRUE(lit_bornes_densite(io, {"", "", "990", "5000"}, d.bornes, refusee));
  EXPECT_EQ(d.bornes.z_max, 999);
  t = table_densite(io, ModeDensite::z, d, {{"found", 500.0}}, false);
  EXPECT_EQ(t.lignes.size(), 11u);

  // A tiny weight: the density bounds stop at 999 instead of overflowing.
  d.masse_molaire = 1e-12;
  d.bornes = {1, 2, 0, 0};
  // A density of 1 would need Z = 6.02 x 500 / (10 x 1e-12), about 3e14, far beyond a 32-bit
  // integer.
  const BornesZ z = bornes_z(ModeDensite::densite, d, 500);
  EXPECT_EQ(z.min, 998);
  EXPECT_EQ(z.max, 999);
}

TEST(Density, CellWithoutVolumeEndsTheTable) {
  const std::vector<std::string> lines = {"   1 20  12.00  1.00  5.000  5.000  5.000  90.00  90.00  90.00    125.0   31  200",
                                          "   2 20  12.00  1.00  5.000  5.000  5.000  90.00  90.00  90.00"};
  const auto cells = cellules_candidats(lines);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].volume, 125.0);  // the 11th number, not the last
  EXPECT_FALSE(cells[1].volume);

  ScriptedPorts io;
  DonneesDensite d;
  d.masse_molaire = 100;
  d.bornes = {0, 0, 1, 1};
  const TableDensite t = table_densite(io, ModeDensite::z, d, cells, true);
  EXPECT_FALSE(t.complete);
  // The first cell gives its line and one row for Z = 1. The second adds its own line and ends the
  // table.
  ASSERT_EQ(t.lignes.size(), 3u);
  EXPECT_EQ(t.lignes[2], trim(lines[1]));
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Volume error at 2 cell: "});
  EXPECT_EQ(io.beeps, 1);

  io.messages.clear();
  // A volume can be present and still be refused: 1e-6 counts as an error as well.
  EXPECT_FALSE(table_densite(io, ModeDensite::z, d, {{"tiny", 1e-6}}, true).complete);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Volume error at 1 cell: "});
}

TEST(Density, FoundCellsTakeTheLastWordOfTheirFirst54Characters) {
  const std::string line = "ORTH   5.000  6.000  7.000  90.00  90.00  90.00   210.0 extra words";
  const auto cells = cellules_trouvees({line, "ORTH   5.000  6.000  7.000  90.00  90.00  90.00   abc"});
  // The cut at 54 falls inside the number and leaves "210.", which still reads as 210; the words
  // behind it are gone before the last word is taken.
  EXPECT_EQ(cells[0].ligne, line.substr(0, 54));
  EXPECT_EQ(cells[0].volume, 210.0);
  EXPECT_FALSE(cells[1].volume);
}

TEST(Density, DecodingRefusalsInOrder) {
  struct Case {
    SaisieDensite in;
    const char* message;
    ControleDensite focus;
  };
  // An unreadable box or a missing mode names the control to return to; refusals that concern the
  // formula or the range as a whole leave the focus at none.
  const Case cases[] = {
      {saisie("C6 H6", ModeDensite::aucun), "Select the range mode", ControleDensite::mode},
      {saisie("  ", ModeDensite::densite), kMessageSansFormule, ControleDensite::aucun},
      {saisie("C6 H6", ModeDensite::densite, {"1", "2x", "", ""}), "Read error (Max d)", ControleDensite::d_max},
      {saisie("C6 H6", ModeDensite::z, {"", "", "1.5", ""}), "Read error  (Min Z)", ControleDensite::z_min},
      {saisie("C6 H6", ModeDensite::densite, {"", "", "", "0"}), "no range selected", ControleDensite::aucun},
      {saisie("C6 H6", ModeDensite::densite, {"3", "2", "", ""}), "Range error in density", ControleDensite::aucun},
      {saisie("C6 H6", ModeDensite::z, {"", "", "4", "2"}), "Range error in Z", ControleDensite::aucun},
      {saisie("C6 Hx6"), kMessageErreurFormule, ControleDensite::aucun},
  };
  for (const Case& c : cases) {
    ScriptedPorts io;
    DonneesDensite d;
    // Recognisable values, so that a store before a refusal would show up.
    d.bornes = {7, 8, 9, 10};
    d.masse_molaire = 55;
    ControleDensite focus = ControleDensite::aucun;
    EXPECT_FALSE(decode_formule(io, c.in, d, focus)) << c.message;
    EXPECT_EQ(io.last_message(), c.message);
    EXPECT_EQ(focus, c.focus) << c.message;
    EXPECT_EQ(d.masse_molaire, 55) << c.message;
  }
  // A refused range box stores none of the four.
  ScriptedPorts io;
  DonneesDensite d;
  d.bornes = {7, 8, 9, 10};
  ControleDensite focus;
  // The density bounds 1 and 2 are readable, but the bad Z box keeps them from being stored.
  decode_formule(io, saisie("C6 H6", ModeDensite::densite, {"1", "2", "x", ""}), d, focus);
  EXPECT_EQ(d.bornes.d_min, 7);
}

TEST(Density, CalcDecodesAndTabulates) {
  ScriptedPorts io;
  DonneesDensite d;
  ControleDensite focus;
  const auto c = calcule_densite(io, saisie("C12 h19  Cu F12 n2 O6"), d, {{"cell", 1000.0}}, true, focus);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->formule.texte, "C12 H19 Cu1 F12 N2 O6 ");
  EXPECT_EQ(c->formule.nb_atome_lourd, 33);
  EXPECT_EQ(c->formule.volume_molecule, 594);
  EXPECT_NEAR(d.masse_molaire, 578.8195, 1e-3);
  EXPECT_TRUE(c->table.complete);
  EXPECT_GE(c->table.lignes.size(), 2u);

  // Every count 0: no weight to divide by.
  EXPECT_FALSE(calcule_densite(io, saisie("C0 H0"), d, {{"cell", 1000.0}}, true, focus));
  EXPECT_EQ(io.last_message(), "Molecular weight error");
}

TEST(Density, AtomicVolumeBox) {
  ScriptedPorts io;
  DonneesDensite d;
  EXPECT_FALSE(change_vol_atome(io, "x", d));  // no formula decoded yet: nothing
  EXPECT_TRUE(io.messages.empty());
  // A count of 0 means that no formula is decoded; setting it is enough to enable the box.
  d.nb_atome_lourd = 33;
  EXPECT_FALSE(change_vol_atome(io, "x", d));
  EXPECT_EQ(io.last_message(), "Estimated atom. vol. error");
  EXPECT_EQ(d.vol_atome, 18);
  // 33 x 20.5 = 676.5, which comes back as 676. The blanks around the number do no harm.
  EXPECT_EQ(change_vol_atome(io, " 20.5 ", d), 676);
  EXPECT_EQ(d.vol_atome, 20.5);
}

TEST(FormulaFile, RoundTripAndLayout) {
  ScratchDir dir;
  // The search for the extension is case-sensitive and looks beyond the end of the name: .FML does
  // not count, while .fml in the middle of x.fml.old does.
  const std::string path = dir.file(ajoute_extension("ab.FML", ".fml"));
  EXPECT_EQ(path, dir.file("ab.FML.fml"));
  EXPECT_EQ(ajoute_extension("x.fml.old", ".fml"), "x.fml.old");
  ecrit_fichier_formule(path, "C12 H19 ", {1, 2.5, 1, 8});
  EXPECT_EQ(dir.read("ab.FML.fml"), "C12 H19 \r\nD range:   1.00  2.50\r\nZ range:   1  8\r\n");
  const FichierFormule f = lit_fichier_formule(path);
  EXPECT_EQ(f.formule, "C12 H19 ");
  EXPECT_EQ(f.bornes.d_min, 1);
  EXPECT_EQ(f.bornes.d_max, 2.5);
  EXPECT_EQ(f.bornes.z_min, 1);
  EXPECT_EQ(f.bornes.z_max, 8);
  // Writing replaces the file.
  ecrit_fichier_formule(path, "O2 ", {0, 0, 0, 0});
  EXPECT_EQ(lit_fichier_formule(path).formule, "O2 ");
}

TEST(FormulaFile, ShortOrBadLinesAreErrors) {
  ScratchDir dir;
  dir.write("two.fml", "C6\r\nD range:   1.00  2.00\r\n");
  // Three lines are required, with two numbers on each range line and whole numbers for Z, so 1.5
  // fails.
  EXPECT_THROW(lit_fichier_formule(dir.file("two.fml")), RuntimeError);
  dir.write("one.fml", "C6\r\nD range:   1.00\r\nZ range:   1  8\r\n");
  EXPECT_THROW(lit_fichier_formule(dir.file("one.fml")), RuntimeError);
  dir.write("bad.fml", "C6\r\nD range:   1.00  2.00\r\nZ range:   1.5  8\r\n");
  EXPECT_THROW(lit_fichier_formule(dir.file("bad.fml")), RuntimeError);
}

TEST(DensityReport, Lines) {
  ScratchDir dir;
  const std::string path = dir.file(kFichierRapportDensite);
  ecrit_rapport_densite(path, "O2 ", ModeDensite::z, {0, 0, 1, 12}, entete_table_densite(false), {"a", "b"});
  const std::string text = dir.read(kFichierRapportDensite);
  // The start and the end of the report are compared; the part between them is left open.
  const std::string tail = "\r\nDensity results for O2 \r\nMin. Z= 1      Max. Z=12\r\n\r\n" +
                           entete_table_densite(false) + "\r\na\r\nb\r\n";
  EXPECT_EQ(text.substr(0, 9), "ZELKWIN  ");
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  // The mode decides which pair of bounds is printed, here d instead of Z.
  ecrit_rapport_densite(path, "O2 ", ModeDensite::densite, {1, 2.5, 0, 0}, "", {});
  EXPECT_NE(dir.read(kFichierRapportDensite).find("\r\nMin. d=  1.00  Max. d=  2.50\r\n"), std::string::npos);
}
