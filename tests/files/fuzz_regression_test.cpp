// Inputs that once broke a reader, kept under fixtures/fuzz/<reader>-<id>.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/cell_files.h"
#include "core/peak_files.h"
#include "core/profile_files.h"
#include "core/text_file.h"
#include "fuzz/model_invariants.h"
#include "tests/files/files_support.h"

namespace {

using Reader = bool (*)(Model&, Ports&, const std::string&);

// Keys are the part of a fixture's name before its last dash, so inputs for another reader need an
// entry here first. The pointer type picks the overloads that take bytes.
const std::map<std::string, Reader>& readers() {
  static const std::map<std::string, Reader> table = {
      {"peak_dif", lit_fichier_dif},
      {"peak_xfit", lit_fichier_xfit},
      {"peak_colonne", lit_fichier_colonne},
      {"peak_winfit", lit_fichier_winfit},
      {"peak_philips_di", lit_fichier_philips_di},
      {"peak_crysfire_cdt", lit_fichier_crysfire_cdt},
      {"profil_bruker_raw", lit_profil_bruker_raw},
      {"profil_rietveld", lit_profil_rietveld},
      {"profil_cpi", lit_profil_cpi},
      {"profil_philips_rd", lit_profil_philips_rd},
      {"maille_cry", lit_maille_cry},
      {"maille_icsd", lit_maille_icsd},
  };
  return table;
}

TEST(FuzzRegressions, EveryKeptInputLeavesASoundModel) {
  namespace fs = std::filesystem;
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ZELKWIN_SOURCE_DIR) / "tests/files/fixtures/fuzz")) {
    const std::string name = entry.path().filename().string();
    // For example, peak_dif-12 gives peak_dif. The cut is at the last dash, so an id must not
    // contain one.
    const std::string kind = name.substr(0, name.rfind('-'));
    auto reader = readers().find(kind);
    // This has to stop the test, since the end iterator must not be dereferenced below.
    ASSERT_NE(reader, readers().end()) << name;
    Model m;
    ScriptedPorts io;
    const std::string bytes = read_file_bytes(entry.path().string());
    // The result is dropped on purpose: success, refusal and a run-time error are all acceptable,
    // as long as the model stays consistent.
    runtime_error_of([&] { reader->second(m, io, bytes); });
    EXPECT_TRUE(model_invariants_hold(m)) << name;
    ++seen;
  }
  // Without this count an empty directory would pass.
  EXPECT_GT(seen, 0);
}

// Text intensities are not all floats: the scaled values must still start at 0.
TEST(FuzzRegressions, TextIntensitiesScaleWithinZeroAndHundred) {
  Model m;
  ScriptedPorts io;
  // The range line gives four points, 10 to 10.3. The minimum 10.6 becomes about 10.6000004 as a
  // float, so subtracting that from the double would give a value just below 0.
  ASSERT_TRUE(lit_profil_rietveld(m, io, "\n\n\n\n10 0.1 10.3\n130.02 10.6 186 10.6\n"));
  EXPECT_EQ(m.profil_int[2], 0);
  EXPECT_EQ(m.profil_int[3], 100);
  EXPECT_EQ(m.profil_int[4], 0);
}

}  // namespace
