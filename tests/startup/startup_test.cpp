/*
 * Checks what happens to the start directory and to the model's values before work begins, and
 * what each erase function clears or keeps. The directory tests fill a scratch folder with dummy
 * files, run check_start_directory and look at its messages, the surviving files and the working
 * directory stored in the model. A complete set of required files must be found before work files
 * are deleted, so a failed check leaves the folder as it was. The model tests set recognisable
 * values, make one call and compare fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/erase_data.h"
#include "core/files.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"
#include "tests/support/runtime_error_of.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

class StartDirectory : public ::testing::Test {
 protected:
  std::string dir() const { return dir_.string(); }
  void write(const std::string& name, const std::string& text = "x") { scratch_.write(name, text); }
  void write_all_required() {
    for (const char* n : kRequiredStartFiles) write(n);
  }
  bool exists(const std::string& name) const { return fs::exists(dir_ / name); }

  // Must stay declared before dir_, which refers to this object's path; members are initialised in
  // order of declaration.
  ScratchDir scratch_{"zelkwin_start"};
  const fs::path& dir_ = scratch_.path();
};

// Each pass leaves exactly one required file out, so the message must name that file whatever its
// place in the list.
TEST_F(StartDirectory, EachMissingFileIsReportedInOrder) {
  // With files 1..k-1 present, file k is the one reported.
  for (std::size_t k = 0; k < kRequiredStartFiles.size(); ++k) {
    // This removes the scratch folder itself as well as its contents, so it has to be created
    // again before anything is written.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (std::size_t i = 0; i < k; ++i) write(kRequiredStartFiles[i]);
    // Files after the missing one do not hide it.
    for (std::size_t i = k + 1; i < kRequiredStartFiles.size(); ++i) write(kRequiredStartFiles[i]);
    Model m;
    ScriptedPorts io;
    EXPECT_FALSE(check_start_directory(m, io, dir()));
    ASSERT_EQ(io.errors().size(), 1u);
    EXPECT_EQ(io.errors()[0], std::string("File ") + kRequiredStartFiles[k] + " not found");
  }
}

TEST_F(StartDirectory, LinuxLibraryNamesAndMessages) {
  write_all_required();
  fs::remove(dir_ / "libtavrik2.so");
  // The library under its Windows name does not stand in for the missing one.
  write("tavrik2.dll");
  Model m;
  ScriptedPorts io;
  EXPECT_FALSE(check_start_directory(m, io, dir()));
  EXPECT_EQ(io.last_message(), "File libtavrik2.so not found");
}

TEST_F(StartDirectory, TablesAreFoundWithoutRegardToCase) {
  write_all_required();
  // On a case-sensitive file system the lower-case name is really gone, so success depends on a
  // lookup that ignores case.
  fs::remove(dir_ / "hexa.pos");
  write("HEXA.pos");
  fs::remove(dir_ / "tric.pos");
  write("Tric.POS");
  Model m;
  ScriptedPorts io;
  EXPECT_TRUE(check_start_directory(m, io, dir()));
  EXPECT_TRUE(io.messages.empty());
}

TEST_F(StartDirectory, FailedStartLeavesTheUsersFilesAlone) {
  // Not a start directory: a user's own reports must survive.
  write("raw.out", "my raw report");
  write("indx.out", "my index");
  // One table is present, so the check gets past it and fails on the next. Deleting work files
  // along the way, rather than after the whole check, would already have cost the user raw.out.
  write("cubi.pos");
  Model m;
  ScriptedPorts io;
  EXPECT_FALSE(check_start_directory(m, io, dir()));
  EXPECT_EQ(io.last_message(), "File hexa.pos not found");
  EXPECT_TRUE(exists("raw.out"));
  EXPECT_TRUE(exists("indx.out"));
}

TEST_F(StartDirectory, CompleteStartDeletesWorkFilesEvenReadOnly) {
  write_all_required();
  for (const char* n : kStartWorkFiles) write(n);
  // The replace option sets the mode to owner-read alone, dropping every write bit. The work file
  // must go all the same.
  fs::permissions(dir_ / "raw.out", fs::perms::owner_read, fs::perm_options::replace);
  write("peaks.dif", "user data");
  fs::permissions(dir_ / "peaks.dif", fs::perms::owner_read, fs::perm_options::replace);
  fs::permissions(dir_ / "cubi.pos", fs::perms::owner_read, fs::perm_options::replace);
  Model m;
  ScriptedPorts io;
  EXPECT_TRUE(check_start_directory(m, io, dir()));
  for (const char* n : kStartWorkFiles) EXPECT_FALSE(exists(n)) << n;
  for (const char* n : kRequiredStartFiles) EXPECT_TRUE(exists(n)) << n;
  EXPECT_TRUE(exists("peaks.dif"));
  // A user's file and the tables keep their read-only flag.
  EXPECT_EQ(fs::status(dir_ / "peaks.dif").permissions(), fs::perms::owner_read);
  EXPECT_EQ(fs::status(dir_ / "cubi.pos").permissions(), fs::perms::owner_read);
  // A successful start also makes this folder both the working and the current directory.
  EXPECT_EQ(m.rep_travail, dir());
  EXPECT_EQ(m.repertoire_courant, dir());
}

// A work file that cannot be deleted (here a folder under its name) does not
// keep the later ones: every one is tried, then one error names the failures.
TEST_F(StartDirectory, EveryWorkFileIsTriedAndTheFailuresNamedOnce) {
  struct Case {
    std::vector<std::string> stuck;
    const char* text;
  };
  // Several failures are joined by a line break into a single error text, without one after the
  // last.
  const Case cases[] = {
      {{"memo1.tmp"}, "Cannot delete memo1.tmp: File access denied"},
      {{"zelkwin.txt", "listbox2.tmp"},
       "Cannot delete zelkwin.txt: File access denied\nCannot delete listbox2.tmp: File access denied"},
  };
  for (const Case& c : cases) {
    write_all_required();
    for (const char* n : kStartWorkFiles) write(n);
    for (const std::string& n : c.stuck) {
      fs::remove(dir_ / n);
      fs::create_directories(dir_ / n);
      // The folder needs content, since std::filesystem::remove would delete an empty one.
      write(n + "/inside");
    }
    fs::permissions(dir_ / "truecell.tmp", fs::perms::owner_read, fs::perm_options::replace);
    Model m;
    ScriptedPorts io;
    bool result = false;
    // The failure arrives as an exception carrying the text, not as a message through the ports,
    // which is why the message list stays empty below.
    EXPECT_EQ(runtime_error_of([&] { result = check_start_directory(m, io, dir()); }), c.text);
    EXPECT_TRUE(io.messages.empty());
    // The working directory is recorded even though the call ends in an exception.
    EXPECT_EQ(m.rep_travail, dir());
    for (const char* n : kStartWorkFiles) {
      // Comparing a std::string with a C string compares the text, so find works across the two
      // types.
      const bool kept = std::find(c.stuck.begin(), c.stuck.end(), n) != c.stuck.end();
      EXPECT_EQ(exists(n), kept) << n;
    }
    for (const std::string& n : c.stuck) EXPECT_TRUE(exists(n + "/inside")) << "a folder is left whole";
    for (const char* n : kRequiredStartFiles) EXPECT_TRUE(exists(n)) << n;
    // The next case writes every work file again, and a folder left under one of those names would
    // block that write.
    for (const std::string& n : c.stuck) fs::remove_all(dir_ / n);
  }
}

TEST(StartValues, AFreshModelInOneLine) {
  // Nothing is called on the model, so these values come from its construction alone.
  const Model m;
  EXPECT_DOUBLE_EQ(m.tol_param, 0.005);
  EXPECT_DOUBLE_EQ(m.tol_angle, 0.1);
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.15);
  EXPECT_EQ(m.mode_decalage, 1);
  // Unselected lines are -1.
  EXPECT_EQ(m.ligne_pic_choisie, -1);
  EXPECT_EQ(m.ligne_calc_choisie, -1);
  EXPECT_EQ(m.ligne_affinement_choisie, -1);
  EXPECT_EQ(m.nb_pics, 0);
  // The six orthorhombic settings, "abc" to "-cba".
  EXPECT_EQ(m.matrices_setting[1](1, 1), 1);
  EXPECT_EQ(m.matrices_setting[2](2, 1), 1);
  // In "-cba" the first new axis is minus the third old one, which puts -1 in row 1, column 3.
  EXPECT_EQ(m.matrices_setting[6](1, 3), -1);
}

TEST(StartValues, SetByTheStart) {
  // The fields are first moved away from their start values, so a reset that skipped one would be
  // noticed. The matrices are not touched and must still be right afterwards.
  Model m;
  m.tol_param = 7;
  m.formule = "NaCl";
  m.ligne_affinement_choisie = 3;
  // An entry far into the array shows that the reset is not limited to its first elements.
  m.ind_obs_corr[500] = 1;
  set_start_values(m);
  EXPECT_EQ(m.formule, "");
  EXPECT_DOUBLE_EQ(m.tol_param, 0.005);
  EXPECT_DOUBLE_EQ(m.tol_angle, 0.1);
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.15);
  EXPECT_EQ(m.mode_decalage, 1);
  EXPECT_EQ(m.zero_applique, 0);
  EXPECT_EQ(m.ligne_affinement_choisie, -1);
  EXPECT_EQ(m.ligne_pic_choisie, -1);
  EXPECT_EQ(m.ligne_calc_choisie, -1);
  EXPECT_EQ(m.ind_obs_corr[500], 0);
  EXPECT_EQ(m.matrices_setting[6](1, 3), -1);
  EXPECT_EQ(m.matrices_setting[2](2, 1), 1);
}

TEST(EraseGroups, CellKeepsTheCellAndEmptiesLinesAndPairs) {
  Model m;
  m.maille[1] = 5.43;
  m.nb_raies_calc = 12;
  m.nb_raies_diagramme = 14;
  m.nb_raies_interdites = 2;
  m.nb_indexees = 4;
  m.nb_pics = 9;
  m.fichier_maille = "/x/cell.cry";
  // The cell and the peaks stay, but the calculated lines go, and the indexed count goes with them
  // because it pairs peaks with those lines. The file name is emptied although the cell's values
  // remain.
  efface_donnees_maille(m);
  EXPECT_EQ(m.maille[1], 5.43);
  EXPECT_EQ(m.nb_pics, 9);
  EXPECT_EQ(m.nb_raies_calc, 0);
  EXPECT_EQ(m.nb_raies_diagramme, 0);
  EXPECT_EQ(m.nb_raies_interdites, 0);
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(m.fichier_maille, "");
}

TEST(EraseGroups, PeaksAndProfileClearOnlyTheirOwnGroup) {
  // Builds a fully loaded model on each call, so the second erasure starts from fresh data and not
  // from what the first one left.
  auto loaded = [] {
    Model m;
    m.lambda = 1.54;
    m.theta2_min = 10;
    m.nb_pics = 9;
    m.pics_lambda = m.pics_lambda1 = 1.54;
    m.pics_ratio = 0.5;
    m.pics_anode = "Cu";
    m.fichier_pics = "/x/p.dif";
    m.nb_indexees = 4;
    m.nb_points_profil = 100;
    m.profil_lambda = m.profil_lambda2 = 1.54;
    m.profil_ratio = 0.5;
    m.profil_anode = "Co";
    m.fichier_profil = "/x/p.raw";
    m.nb_raies_calc = 7;
    return m;
  };
  Model peaks = loaded();
  efface_donnees_pics(peaks);
  EXPECT_EQ(peaks.nb_pics, 0);
  EXPECT_EQ(peaks.pics_lambda1, 0);
  EXPECT_EQ(peaks.pics_ratio, 0);
  EXPECT_EQ(std::string(peaks.pics_anode), "");
  EXPECT_EQ(peaks.fichier_pics, "");
  // Pairs cannot outlive their peaks, so the count drops to 0 here, whereas erasing the profile
  // below keeps it at 4.
  EXPECT_EQ(peaks.nb_indexees, 0);
  // The wavelength in use and the angular limit belong to neither group and survive, although the
  // peaks' own wavelengths are cleared.
  EXPECT_EQ(peaks.lambda, 1.54);
  EXPECT_EQ(peaks.theta2_min, 10);
  EXPECT_EQ(peaks.nb_points_profil, 100);
  EXPECT_EQ(peaks.nb_raies_calc, 7);

  Model profile = loaded();
  efface_donnees_profil(profile);
  EXPECT_EQ(profile.nb_points_profil, 0);
  EXPECT_EQ(profile.profil_lambda, 0);
  EXPECT_EQ(profile.profil_lambda2, 0);
  EXPECT_EQ(profile.profil_ratio, 0);
  EXPECT_EQ(std::string(profile.profil_anode), "");
  EXPECT_EQ(profile.fichier_profil, "");
  EXPECT_EQ(profile.nb_pics, 9);
  EXPECT_EQ(profile.nb_indexees, 4);
  EXPECT_EQ(profile.lambda, 1.54);
}

TEST(EraseGroups, AllKeepsRatiosSamplesAndCandidates) {
  Model m;
  m.lambda = 1.54;
  m.theta2_min_initial = 5;
  m.pics_ratio = 0.5;
  m.profil_ratio = 0.5;
  m.echantillon_pics = "quartz";
  m.nb_solutions = 3;
  m.nb_points_profil = 100;
  m.pics_anode = "Cu";
  // This is not the same as running the group functions in turn: those set the peak and profile
  // ratios to 0, while here both stay at 0.5. It also clears the wavelength and the initial
  // angular limit, which they leave alone.
  efface_toutes_donnees(m);
  EXPECT_EQ(m.lambda, 0);
  EXPECT_EQ(m.theta2_min_initial, 0);
  EXPECT_EQ(m.nb_points_profil, 0);
  EXPECT_EQ(std::string(m.pics_anode), "");
  EXPECT_EQ(m.pics_ratio, 0.5);
  EXPECT_EQ(m.profil_ratio, 0.5);
  EXPECT_EQ(m.echantillon_pics, "quartz");
  EXPECT_EQ(m.nb_solutions, 3);
}

}  // namespace
