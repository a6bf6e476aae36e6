// The readers on small files laid out like the instruments' own.
#include <gtest/gtest.h>

#include "core/cell_files.h"
#include "core/peak_files.h"
#include "core/profile_files.h"
#include "tests/files/files_support.h"

namespace {

using FixtureFiles = FilesTest;

// Fixtures are found from the source directory macro, not from the scratch directory that the
// model uses as its current one.
std::string fixture(const std::string& name) {
  return std::string(ZELKWIN_SOURCE_DIR) + "/tests/files/fixtures/" + name;
}

TEST_F(FixtureFiles, PeakFiles) {
  struct Case {
    const char* file;
    // This pointer type selects the overload that opens the file named in the model, rather than
    // the one that takes the bytes as a string.
    bool (*reader)(Model&, Ports&);
    int count;
    double last, imax;
  };
  // The maximum of 100 for xfit_positions.txt and columns.prn is not a measured one: those layouts
  // yield positions alone, and the readers then give the peaks an intensity of 100.
  const Case cases[] = {
      {"xfit_positions.txt", lit_fichier_xfit, 5, 50.14, 100},
      {"xfit_intensities.txt", lit_fichier_xfit, 3, 39.47, 1000},
      {"winfit.dat", lit_fichier_winfit, 3, 50.14, 1523},
      {"crysfire.cdt", lit_fichier_crysfire_cdt, 4, 39.47, 1000},
      {"columns.prn", lit_fichier_colonne, 3, 36.54, 100},
  };
  for (const Case& c : cases) {
    Model fresh;
    // The tolerance must be set before reading, because it widens the window: 20.86 less 0.1 gives
    // the expected start of 20.76.
    fresh.tol_angle = 0.1;
    fresh.fichier_pics = fixture(c.file);
    ASSERT_TRUE(c.reader(fresh, io)) << c.file;
    EXPECT_EQ(fresh.nb_pics, c.count) << c.file;
    EXPECT_DOUBLE_EQ(fresh.pic_2theta[1], 20.86) << c.file;
    EXPECT_DOUBLE_EQ(fresh.pic_2theta[fresh.nb_pics], c.last) << c.file;
    EXPECT_DOUBLE_EQ(fresh.pics_imax, c.imax) << c.file;
    EXPECT_DOUBLE_EQ(fresh.pics_2theta_debut, 20.76) << c.file;
  }
  EXPECT_TRUE(io.messages.empty());
}

TEST_F(FixtureFiles, ProfileFiles) {
  struct Case {
    const char* file;
    bool (*reader)(Model&, Ports&);
  };
  // One set of expected values serves both formats, so the two readers must agree on count, range
  // and intensities.
  for (Case c : {Case{"rietveld.dat", lit_profil_rietveld}, Case{"scan.cpi", lit_profil_cpi}}) {
    Model fresh;
    fresh.fichier_profil = fixture(c.file);
    ASSERT_TRUE(c.reader(fresh, io)) << c.file;
    EXPECT_EQ(fresh.nb_points_profil, 31) << c.file;
    // The 31st and last point must fall on the end angle, 10.6, within float rounding.
    EXPECT_FLOAT_EQ(fresh.profil_2theta[31], 10.6f) << c.file;
    EXPECT_EQ(fresh.echantillon_profil, "quartz test") << c.file;
    EXPECT_DOUBLE_EQ(fresh.profil_lambda1, 1.54056) << c.file;
    EXPECT_EQ(fresh.profil_2theta_fin, 10.6) << c.file;
    EXPECT_EQ(fresh.profil_imax, 189) << c.file;
    EXPECT_EQ(fresh.profil_imin, 100) << c.file;
  }
}

TEST_F(FixtureFiles, CellFiles) {
  m.fichier_maille = fixture("silicon.cry");
  ASSERT_TRUE(lit_maille_cry(m, io));
  EXPECT_EQ(m.titre_maille, "Silicon NIST 640");
  EXPECT_EQ(m.maille[1], 5.4307);
  // The same model is read into twice, so the second file must replace the title and cell left by
  // the first.
  m.fichier_maille = fixture("quartz.ics");
  ASSERT_TRUE(lit_maille_icsd(m, io));
  EXPECT_EQ(m.titre_maille, " Quartz low");
  EXPECT_EQ(m.systeme, "HEXA");
  EXPECT_EQ(m.groupe_espace, "P3221");
  EXPECT_EQ(m.maille[6], 120);
}

}  // namespace
