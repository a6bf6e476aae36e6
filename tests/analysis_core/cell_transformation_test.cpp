/*
 * Runs unit cells through 3 x 3 matrices and compares the result with plain geometry, with a
 * second route through the metric, or with the state before a refusal. Numbers travel as text, as
 * if typed: boxes and grid format them, go_transforme reads them back, stores the initial cell in
 * the model and leaves the transformed cell and the volumes in an EtatTransformation.
 * candidat_transforme then builds a candidate from that state, so it needs a successful
 * transformation first. Error messages and beeps are collected by ScriptedPorts.
 */
#include "core/cell_transformation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/cell_geometry.h"
#include "core/startup.h"
#include "core/text.h"
#include "platform/scripted_ports.h"

namespace {

const double kPi = std::acos(-1.0);
double deg(double rad) { return rad * 180 / kPi; }

Cell make_cell(reel a, reel b, reel c, reel al, reel be, reel ga) {
  Cell x;
  // Cell is indexed from 1: the three lengths, then alpha, beta and gamma in degrees.
  x[1] = a; x[2] = b; x[3] = c; x[4] = al; x[5] = be; x[6] = ga;
  return x;
}

TextesMaille boxes(const Cell& c) {
  TextesMaille t;
  // The texts are 0-based. Eight decimals keep inputs such as 6.1 exact as typed and round others,
  // such as 3 times the root of 3, by at most 5e-9.
  for (int i = 1; i <= 6; ++i) t[static_cast<std::size_t>(i - 1)] = format_real(c[i], 14, 8);
  return t;
}

TextesMatrice grid(const reel (&rows)[3][3]) {
  TextesMatrice t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = format_real(rows[i][j], 0, 6);
  return t;
}

// The window's state after one "Transform" of `cell` by the grid texts.
struct Transform {
  Model m;
  ScriptedPorts io;
  EtatTransformation etat;
  bool ok = false;
  Transform(const Cell& cell, const TextesMatrice& g) {
    m.maille = cell;
    ok = go_transforme(m, io, boxes(cell), g, etat);
  }
};

void expect_cell(const Cell& got, const Cell& want, double tol_length, double tol_angle) {
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(got[i], want[i], tol_length) << "length " << i;
  for (int i = 4; i <= 6; ++i) EXPECT_NEAR(got[i], want[i], tol_angle) << "angle " << i;
}

}  // namespace

// Each built-in matrix on a cell whose transformed cell follows from plain geometry.
// The two decimal angle factors do not quite undo each other: a right angle
// works as 90.000125 degrees, so an axis turned over reads 89.99975.
TEST(CellTransformation, NamedMatricesGiveTheGeometricCell) {
  // The edge is sqrt(3a² + c²) / 3 = sqrt(219) / 3, about 4.933. The cosine of the angle is (2c² -
  // 3a²) / (2(c² + 3a²)) = 213 / 438, which gives about 60.9 degrees.
  const double ar = std::sqrt(3 * 25.0 + 144) / 3;        // hexagonal a = 5, c = 12 in rhombohedral axes
  const double alr = deg(std::acos(213.0 / 438.0));
  // Edge of the primitive cell of a face-centred cube with a = 4: half a face diagonal, about
  // 2.828, with angles of 60 degrees.
  const double s2 = 2 * std::sqrt(2.0);
  struct Case {
    const char* name;
    Cell cell;
    GroupeMatrices groupe;
    int item;
    Cell want;
    double ratio;
    const char* initial_system;
    int32_t transformed_system;
    // The angle tolerance of 5e-4 leaves room for the 0.00025 degree offset of a turned axis. The
    // hexagonal-rhombohedral pair gets wider ones; its thirds pass through the grid with five
    // decimals.
    double tol_length, tol_angle;
  };
  const Case cases[] = {
      {"cab orth", make_cell(5, 6, 7, 90, 90, 90), GroupeMatrices::settings, 2, make_cell(7, 5, 6, 90, 90, 90), 1,
       "ORTH", 3, 3e-5, 5e-4},
      {"cab tric", make_cell(5, 6, 7, 80, 95, 105), GroupeMatrices::settings, 2, make_cell(7, 5, 6, 105, 80, 95), 1,
       "TRIC", 7, 3e-5, 5e-4},
      {"-cba orth", make_cell(5, 6, 7, 90, 90, 90), GroupeMatrices::settings, 6, make_cell(7, 6, 5, 90, 90, 90), 1,
       "ORTH", 3, 3e-5, 5e-4},
      {"P->C hexa", make_cell(3, 3, 5, 90, 90, 120), GroupeMatrices::p_vers_centre, 3,
       make_cell(3, 3 * std::sqrt(3.0), 5, 90, 90, 90), 2, "HEXA", 3, 3e-5, 5e-4},
      {"C->P orthohexagonal", make_cell(3, 3 * std::sqrt(3.0), 5, 90, 90, 90), GroupeMatrices::centre_vers_p, 3,
       make_cell(3, 3, 5, 90, 90, 120), 0.5, "ORTH", 4, 3e-5, 5e-4},
      {"F->P cube", make_cell(4, 4, 4, 90, 90, 90), GroupeMatrices::centre_vers_p, 5, make_cell(s2, s2, s2, 60, 60, 60),
       0.25, "CUBI", 5, 3e-5, 5e-4},
      {"P->F rhombohedral", make_cell(s2, s2, s2, 60, 60, 60), GroupeMatrices::p_vers_centre, 5,
       make_cell(4, 4, 4, 90, 90, 90), 4, "RHOM", 1, 3e-5, 5e-4},
      {"H->R", make_cell(5, 5, 12, 90, 90, 120), GroupeMatrices::hexa_rhombo, 1, make_cell(ar, ar, ar, alr, alr, alr),
       1.0 / 3, "HEXA", 5, 2e-4, 2e-3},
      {"R->H", make_cell(ar, ar, ar, alr, alr, alr), GroupeMatrices::hexa_rhombo, 2, make_cell(5, 5, 12, 90, 90, 120),
       3, "RHOM", 4, 1e-4, 1e-3},
      {"O->R", make_cell(5, 5, 12, 90, 90, 120), GroupeMatrices::obverse_reverse, 1, make_cell(5, 5, 12, 90, 90, 120),
       1, "HEXA", 4, 3e-5, 5e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model start;
    // The grid shows the matrix as the window writes it and the transformation reads it back.
    Transform r(c.cell, textes_matrice(matrice_nommee(start, c.groupe, c.item)));
    ASSERT_TRUE(r.ok) << r.io.last_message();
    ASSERT_TRUE(r.etat.transformee);
    const CelluleTransformee& t = *r.etat.transformee;
    expect_cell(t.maille, c.want, c.tol_length, c.tol_angle);
    EXPECT_NEAR(t.rapport_volumes, c.ratio, 1e-4);
    EXPECT_NEAR(t.volume, volume_initial(c.cell) * c.ratio, 1e-3 * t.volume);
    EXPECT_EQ(r.m.systeme, c.initial_system);
    EXPECT_EQ(t.systeme, c.transformed_system);
    EXPECT_TRUE(r.io.messages.empty());
  }
}

TEST(CellTransformation, CentringAndBackRestoreTheCell) {
  const Model start;
  const Cell mono = make_cell(5, 6, 7, 90, 100, 90);
  // P->A then A->P gives the cell back.
  Transform pa(mono, textes_matrice(matrice_nommee(start, GroupeMatrices::p_vers_centre, 1)));
  ASSERT_TRUE(pa.ok);
  Transform ap(pa.etat.transformee->maille, textes_matrice(matrice_nommee(start, GroupeMatrices::centre_vers_p, 1)));
  ASSERT_TRUE(ap.ok);
  expect_cell(ap.etat.transformee->maille, mono, 3e-5, 5e-4);

  // P->C then C->P: C->P x P->C is diag(1, 1, -1), so alpha and beta become 180 - alpha and 180 - beta.
  Transform pc(mono, textes_matrice(matrice_nommee(start, GroupeMatrices::p_vers_centre, 3)));
  ASSERT_TRUE(pc.ok);
  const Cell& c = pc.etat.transformee->maille;
  EXPECT_NEAR(c[1], std::sqrt(61.0), 3e-5);  // |a + b| with a normal to b
  EXPECT_NEAR(c[2], std::sqrt(61.0), 3e-5);
  // The new axes are a + b and a - b, whose product is 25 - 36 = -11; divided by 61 this gives
  // about 100.4 degrees.
  EXPECT_NEAR(c[6], deg(std::acos(-11.0 / 61)), 5e-4);
  Transform cp(c, textes_matrice(matrice_nommee(start, GroupeMatrices::centre_vers_p, 3)));
  ASSERT_TRUE(cp.ok);
  expect_cell(cp.etat.transformee->maille, make_cell(5, 6, 7, 90, 80, 90), 3e-5, 5e-4);
  EXPECT_EQ(cp.etat.transformee->systeme, 6);
}

// A typed matrix: the direct path and the metric path agree, and V1/V0 is |det M|.
TEST(CellTransformation, TypedMatrixAgreesWithTheMetricAndTheDeterminant) {
  const Cell cell = make_cell(6.1, 7.3, 8.2, 95.3, 101.7, 88.4);
  // The determinant is 1(0 - 1) - 2(-1.5 - 0.5) = 3, so the volume must triple. The cell has no
  // right angle that could hide a wrong sign.
  const reel rows[3][3] = {{1, 2, 0}, {-1, 0, 1}, {0.5, 1, 1.5}};
  Transform r(cell, grid(rows));
  ASSERT_TRUE(r.ok);
  Matrix3 mat;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) mat(i, j) = rows[i - 1][j - 1];
  // maille_par_metrique gets the numbers directly rather than as text, which gives a second result
  // to hold against the first.
  const auto metric = maille_par_metrique(cell, mat);
  ASSERT_TRUE(metric);
  expect_cell(r.etat.transformee->maille, *metric, 1e-9, 1e-7);
  EXPECT_NEAR(r.etat.transformee->rapport_volumes, std::fabs(determinant(mat)), 1e-6);
  EXPECT_NEAR(r.etat.volume_initial, volume_initial(cell), 1e-9);
}

TEST(CellTransformation, CoplanarRowsAreRefusedAndNothingChanges) {
  const reel identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The third row is the sum of the first two, so the determinant is 0, as it is with a zero row.
  const reel coplanar[3][3] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  const reel zero_row[3][3] = {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}};
  const Cell cell = make_cell(5, 6, 7, 90, 100, 90);
  for (const auto* rows : {&coplanar, &zero_row}) {
    // A good transformation comes first so that there is a transformed cell which the refusal has
    // to leave alone.
    Transform r(cell, grid(identity));
    ASSERT_TRUE(r.ok);
    const CelluleTransformee before = *r.etat.transformee;
    EXPECT_FALSE(go_transforme(r.m, r.io, boxes(cell), grid(*rows), r.etat));
    EXPECT_EQ(r.io.errors(), std::vector<std::string>{kMessageCoplanaire});
    ASSERT_TRUE(r.etat.transformee);
    EXPECT_EQ(r.etat.transformee->maille, before.maille);
    EXPECT_EQ(r.etat.transformee->volume, before.volume);
    EXPECT_EQ(r.m.maille, cell);
  }
}

// 120 degrees gives a volume of about 0, 130 degrees no volume at all: the cell is not taken.
TEST(CellTransformation, ImpossibleInitialCellIsRefusedBeforeItIsStored) {
  const reel identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (double angle : {120.0, 130.0}) {
    Transform r(make_cell(5, 6, 7, 90, 100, 90), grid(identity));
    ASSERT_TRUE(r.ok);
    const Model before = r.m;
    // With three equal angles the squared volume factor is 1 - 3cos² + 2cos³. At 120 degrees this
    // is 1 - 0.75 - 0.25 = 0; at 130 degrees it is about -0.77, which has no real root.
    const Cell flat = make_cell(5, 5, 5, angle, angle, angle);
    EXPECT_FALSE(go_transforme(r.m, r.io, boxes(flat), grid(identity), r.etat));
    EXPECT_EQ(r.io.errors(), std::vector<std::string>{kMessageCoplanaire});
    EXPECT_EQ(r.m.maille, before.maille);
    EXPECT_EQ(r.m.matrice_bg, before.matrice_bg);
    EXPECT_EQ(r.m.systeme, before.systeme);
    EXPECT_EQ(r.etat.volume_initial, volume_initial(before.maille));
  }
}

// An angle the reciprocal cell refuses raises the standard error and leaves the current cell.
TEST(CellTransformation, CellTheReciprocalRefusesLeavesTheCurrentCell) {
  Model m;
  ScriptedPorts io;
  m.maille = make_cell(5, 6, 7, 90, 100, 90);
  calcul_reciproque(m);
  const Model before = m;
  // The cosine of 270 degrees is 0, so the volume factor is still 1 and would not reveal the bad
  // angle. The refusal arrives as an exception instead of a message.
  EXPECT_THROW(lit_maille_initiale(m, io, boxes(make_cell(5, 5, 5, 90, 90, 270))), RuntimeError);
  EXPECT_EQ(m.maille, before.maille);
  EXPECT_EQ(m.matrice_bg, before.matrice_bg);
}

TEST(CellTransformation, ReadErrorsNameTheBoxAndStoreNothing) {
  Model m;
  ScriptedPorts io;
  // Differs from the typed cell in the three lengths and in beta, so a store of the boxes that
  // were good would show up.
  m.maille = make_cell(1, 2, 3, 90, 90, 90);
  TextesMaille t = boxes(make_cell(5, 6, 7, 90, 100, 90));
  t[4] = "1O0";
  EXPECT_FALSE(lit_maille_initiale(m, io, t));
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Error on beta"});
  EXPECT_EQ(m.maille, make_cell(1, 2, 3, 90, 90, 90));

  // Typed numbers are repaired first: "90. " reads as 90.
  t = boxes(make_cell(5, 6, 7, 90, 100, 90));
  t[0] = "5.";
  t[3] = "90. ";
  EXPECT_TRUE(lit_maille_initiale(m, io, t));
  EXPECT_EQ(m.maille, make_cell(5, 6, 7, 90, 100, 90));
  EXPECT_EQ(m.systeme, "MONO");

  TextesMatrice g = grid({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  // The message counts rows and columns from 1, so [1][2] is reported as 2,3.
  g[1][2] = "";
  io.messages.clear();
  EXPECT_FALSE(lit_matrice(io, g));
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Read Error in 2,3"});
}

// A changed initial cell that then fails drops the transformed cell it no longer matches.
TEST(CellTransformation, RefusalAfterAChangedCellDropsTheTransformedCell) {
  Transform r(make_cell(5, 6, 7, 90, 100, 90), grid({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  ASSERT_TRUE(r.ok);
  TextesMatrice bad = grid({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  bad[0][0] = "x";
  // The cell is read before the matrix, so c = 8 is already stored when the x fails. The earlier
  // result belongs to c = 7 and has to go, while the coplanar case above keeps it because its cell
  // is unchanged.
  EXPECT_FALSE(go_transforme(r.m, r.io, boxes(make_cell(5, 6, 8, 90, 100, 90)), bad, r.etat));
  EXPECT_FALSE(r.etat.transformee);
  EXPECT_NEAR(r.etat.volume_initial, volume_initial(make_cell(5, 6, 8, 90, 100, 90)), 1e-9);
}

TEST(CellTransformation, BuiltInMatricesAreShownInTheirFormats) {
  const Model m;
  // The format follows the group: four decimals for settings, whole numbers from P to centred, one
  // decimal on the way back, five for the hexagonal-rhombohedral pair.
  EXPECT_EQ(textes_matrice(matrice_nommee(m, GroupeMatrices::settings, 2))[0][2], "  1.0000");
  EXPECT_EQ(textes_matrice(matrice_nommee(m, GroupeMatrices::settings, 4))[1][2], " -1.0000");
  EXPECT_EQ(textes_matrice(matrice_nommee(m, GroupeMatrices::p_vers_centre, 3))[1][1], "-1");
  EXPECT_EQ(textes_matrice(matrice_nommee(m, GroupeMatrices::centre_vers_p, 3))[0][0], " 0.5");
  const TextesMatrice hr = textes_matrice(matrice_nommee(m, GroupeMatrices::hexa_rhombo, 1));
  EXPECT_EQ(hr[0][0], " 0.66667");
  EXPECT_EQ(hr[2][0], "-0.33333");
  EXPECT_EQ(hr[2][1], "-0.66666");
  EXPECT_EQ(matrice_nommee(m, GroupeMatrices::obverse_reverse, 1).valeurs,
            matrice_nommee(m, GroupeMatrices::obverse_reverse, 2).valeurs);
  EXPECT_THROW(matrice_nommee(m, GroupeMatrices::hexa_rhombo, 3), RuntimeError);
}

TEST(CellTransformation, TransformedSystemUsesFixedTolerances) {
  struct Case {
    Cell cell;
    int32_t want;
  };
  // The near misses mark the limits: 4 and 4.004 count as equal and 119.98 passes for 120, but
  // 119.9 does not. An angle of 90.02 is still right, while 90.05 makes the cell monoclinic.
  const Case cases[] = {
      {make_cell(4, 4.004, 4, 90.02, 89.98, 90), 1},
      {make_cell(4, 4, 6, 90, 90, 90), 2},
      {make_cell(4, 5, 6, 90, 90, 90), 3},
      {make_cell(5, 6, 6, 90, 90, 90), 7},  // a different, b = c
      {make_cell(3, 3, 5, 90, 90, 119.98), 4},
      {make_cell(3, 3, 5, 90, 90, 119.9), 7},
      {make_cell(5, 5, 5, 80, 80.02, 80), 5},
      {make_cell(5, 6, 7, 90, 90.05, 90), 6},
  };
  for (const Case& c : cases) EXPECT_EQ(systeme_transforme(c.cell), c.want) << c.cell[1] << " " << c.cell[5];
  EXPECT_EQ(nom_systeme_transforme(5), "Trigonal");
  EXPECT_EQ(nom_systeme(5), "Rhomboedral");
}

TEST(CellTransformation, ReplaceAndAddBuildTheCandidate) {
  const Cell cell = make_cell(50, 60, 70, 90, 90, 90);
  // Doubling b takes the volume from 50 x 60 x 70 = 210000 to 420000 and the V/V1 of 1.5 to 3.0.
  Transform r(cell, grid({{1, 0, 0}, {0, 2, 0}, {0, 0, 1}}));
  ASSERT_TRUE(r.ok);
  solution source;
  source.nb = 7;
  source.i20 = 18;
  source.fom = 25.6;
  source.num_systeme = 0;  // a cell moved from the found cells
  source.num_trouvee = 3;
  source.ligne = "   7 18   25.60  1.50  50.000 60.000 70.000  90.00  90.00  90.00 210000.0";

  // With false as the last argument the candidate is replaced: number, I/I20 and FOM come from the
  // source, whereas cell, volume, V/V1 and system are renewed. The system number 0 becomes 3,
  // orthorhombic.
  const auto replaced = candidat_transforme(r.m, r.io, r.etat, source, source.ligne.str(), 1.5, false);
  ASSERT_TRUE(replaced);
  // b' = 120 takes two decimals, a volume from 100000 none.
  EXPECT_EQ(replaced->ligne, "   7 18   25.60 3.00  50.000 120.00 70.000  90.00  90.00  90.00   420000");
  EXPECT_EQ(replaced->record.nb, 7);
  expect_cell(replaced->record.maille, make_cell(50, 120, 70, 90, 90, 90), 1e-9, 1e-5);
  EXPECT_EQ(r.m.maille, replaced->record.maille);
  EXPECT_EQ(r.m.systeme, "ORTH");
  EXPECT_EQ(replaced->record.systeme, "ORTH");
  EXPECT_EQ(replaced->record.num_systeme, 3);
  EXPECT_NEAR(replaced->record.v_v1, 3.0, 1e-9);
  EXPECT_NEAR(replaced->record.volume, 420000, 1e-3);
  EXPECT_EQ(replaced->record.num_trouvee, 3);

  // The model now holds the doubled cell, yet b is not doubled again: the values come from r.etat.
  // Adding resets the candidate number to 0.
  const auto added = candidat_transforme(r.m, r.io, r.etat, source, source.ligne.str(), 1.5, true);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->ligne, "   0 18   25.60 3.00  50.000 120.00 70.000  90.00  90.00  90.00   420000");
  EXPECT_EQ(added->record.nb, 0);
  EXPECT_EQ(added->record.i20, 18);
  EXPECT_EQ(added->record.fom, 25.6);
}

TEST(CellTransformation, CandidateLineLengthsSwitchToTwoDecimalsWhenTheyReach100) {
  CelluleTransformee t;
  // At three decimals 99.9996 would round to 100.000, so it switches to two; 99.9994 rounds to
  // 99.999 and keeps three. The volume stays below 100000 and keeps one decimal.
  t.maille = make_cell(99.9996, 99.9994, 5, 90, 90, 120);
  t.volume = 99999.94;
  const std::string l = ligne_candidat_transforme("   1 20  123.45 ", 1, t, false);
  EXPECT_EQ(l, "   1 20  123.45 1.00  100.00 99.999  5.000  90.00  90.00 120.00  99999.9");
}

TEST(CellTransformation, ReplaceWithoutTransformedCellIsRefused) {
  Model m;
  ScriptedPorts io;
  m.maille = make_cell(5, 6, 7, 90, 90, 90);
  EtatTransformation etat;
  EXPECT_FALSE(candidat_transforme(m, io, etat, solution{}, "", 1, false));
  EXPECT_EQ(io.errors(), std::vector<std::string>{kMessagePasDeTransformee});
  EXPECT_EQ(io.beeps, 1);
  EXPECT_EQ(m.maille, make_cell(5, 6, 7, 90, 90, 90));
}
