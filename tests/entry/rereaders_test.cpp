// The reader that "Change" uses to read a file again, by its extension in any case.
#include <gtest/gtest.h>

#include "core/peak_files.h"
#include "core/profile_files.h"
#include "core/range_change.h"

namespace {

TEST(Rereaders, OneReaderByTheExtensionInAnyCase) {
  using Reader = bool (*)(Model&, Ports&);
  const struct {
    const char* name;
    Reader profil;
    Reader pics;
  } cases[] = {
      {"/d/scan.raw", lit_profil_bruker_raw, nullptr},
      {"/d/SCAN.RAW", lit_profil_bruker_raw, nullptr},
      {"/d/x.dat.raw", lit_profil_bruker_raw, nullptr},  // one reader, by the last extension
      {"/d/run.Dat", lit_profil_rietveld, lit_fichier_winfit},
      {"/d/run.CPI", lit_profil_cpi, nullptr},
      {"/d/run.rd", lit_profil_philips_rd, nullptr},
      {"/d/Run.Dif", nullptr, lit_fichier_dif},
      {"/d/peaks.TXT", nullptr, lit_fichier_xfit},
      {"/d/peaks.di", nullptr, lit_fichier_philips_di},
      {"/d/peaks.prn", nullptr, nullptr},  // column and Crysfire files are clipped in memory
      {"/d/peaks.cdt", nullptr, nullptr},
      {"/raw.d/peaks", nullptr, nullptr},  // the folder never counts
      {"", nullptr, nullptr},              // typed peaks
  };
  for (const auto& c : cases) {
    EXPECT_EQ(relecteur_profil(c.name), c.profil) << c.name;
    EXPECT_EQ(relecteur_pics(c.name), c.pics) << c.name;
  }
}

}  // namespace
