// The shared library through its C entry point, in a scratch current directory.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/lepage_listing.h"
#include "tavrik2.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a scratch folder as the current directory, because tavrik2_lepage takes no
// arguments: it reads "lepage.inp" and leaves "lepage.lis" under those relative names. A test
// writes the input, calls the library, then reads the listing back as raw text or through
// lit_listing_lepage.
class InDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  // GoogleTest calls this even after a failed ASSERT, and before the members are destroyed, so the
  // process has left the folder by the time dir_ goes.
  void TearDown() override { fs::current_path(old_); }
  void write(const std::string& name, const std::string& text) const { dir_.write(name, text); }
  std::string read(const std::string& name) const { return dir_.read(name); }
  fs::path old_;
  ScratchDir dir_{"tavrik2_test"};
};

}  // namespace

TEST_F(InDirectory, ReadsTheProgramsInputAndWritesTheListing) {
  write("lepage.inp", "CELL     5.0000    5.0000   10.0000   90.0000   90.0000  120.0000 R\r\nSUPER 4\r\nCALC\r\nQUIT\r\n");
  tavrik2_lepage();
  ASSERT_TRUE(fs::exists("lepage.lis"));
  const LepageListing l = lit_listing_lepage(read("lepage.lis"));
  ASSERT_EQ(l.memo.size(), 3u);
  ASSERT_FALSE(l.cells.empty());
  // the input lattice itself first: rhombohedral, in hexagonal axes, matrix identity
  EXPECT_EQ(l.cells[0].systeme_trouve, "RHOM");
  EXPECT_EQ(l.cells[0].matrix_text, "(  1.0  0.0  0.0)(  0.0  1.0  0.0)(  0.0  0.0  1.0)");
  EXPECT_NEAR(l.cells[0].maille[1], 5.0, 1e-4);
  EXPECT_NEAR(l.cells[0].maille[3], 10.0, 1e-4);
  EXPECT_NEAR(l.cells[0].maille[6], 120.0, 1e-4);
}

TEST_F(InDirectory, SubcellsOfTheOrthohexagonalCellAreHexagonal) {
  // 3 times the square root of 3 is 5.1962, so this rectangle is a centred hexagonal net. Half of
  // each edge gives a vector of length sqrt(1.5^2 + 2.598^2) = 3.000, at 120 degrees to a when a
  // is reversed.
  write("lepage.inp", "CELL     3.0000    5.1960    4.0000   90.0000   90.0000   90.0000 P\r\nSUB 4\r\nCALC\r\nQUIT\r\n");
  tavrik2_lepage();
  const LepageListing l = lit_listing_lepage(read("lepage.lis"));
  bool hexagonal = false;
  for (const auto& c : l.cells)
    if (c.systeme_trouve == "HEXA" && std::fabs(c.maille[1] - 3.0) < 1e-3 && std::fabs(c.maille[3] - 4.0) < 1e-3) {
      hexagonal = true;
      EXPECT_NEAR(c.maille[6], 120.0, 0.01);
      EXPECT_LE(c.largest, 1.0);
    }
  EXPECT_TRUE(hexagonal);
}

TEST_F(InDirectory, NoUsableInputStillLeavesAListing) {
  // nullptr stands for no input file at all, "" for an empty one.
  const char* inputs[] = {nullptr, "", "garbage\r\n", "CELL 5 5 5 60 60 150 P\r\nSUPER 4\r\nCALC\r\nQUIT\r\n",
                          "CELL 5 5 -5 90 90 90 P\r\nSUB 4\r\nCALC\r\nQUIT\r\n", "CELL 5 5 5 90 90 90 P\r\nSUPER 99\r\n",
                          "CELL 5 5 LAT0 90 90 90 P\r\nSUPER 4\r\n", "CELL 1e9 5 5 90 90 90 P\r\nSUPER 4\r\n"};
  for (const char* in : inputs) {
    fs::remove("lepage.inp");
    // The planted text makes a run that leaves the old listing in place fail the search for "NO
    // CELL FOUND".
    write("lepage.lis", "stale");
    if (in) write("lepage.inp", in);
    tavrik2_lepage();
    const std::string text = read("lepage.lis");
    EXPECT_NE(text.find("NO CELL FOUND"), std::string::npos) << (in ? in : "(no file)");
    // One input has LAT0 where c belongs. Echoed into the listing, it would look to the reader
    // like the start of a cell.
    EXPECT_EQ(text.find("LAT0"), std::string::npos);
    const LepageListing l = lit_listing_lepage(text);
    EXPECT_TRUE(l.cells.empty());
    EXPECT_TRUE(l.memo.empty());
  }
}

TEST_F(InDirectory, UnreadableInputIsNoCrash) {
  fs::create_directory("lepage.inp");  // a directory in place of the file
  tavrik2_lepage();
  EXPECT_NE(read("lepage.lis").find("NO CELL FOUND"), std::string::npos);
}

TEST(Tavrik2Library, ExportsTheEntryPointAlone) {
  void* lib = dlopen(ZELKWIN_APP_DIR "/libtavrik2.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  EXPECT_NE(dlsym(lib, "tavrik2_lepage"), nullptr);
  // Mangled names include the parameter types, so these two strings have to follow any change in
  // the signatures of lepage_search and run_in_directory for a null result to mean "not exported".
  EXPECT_EQ(dlsym(lib, "_ZN7tavrik213lepage_searchERKNS_11SearchInputEd"), nullptr);
  EXPECT_EQ(dlsym(lib, "_ZN7tavrik216run_in_directoryERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"), nullptr);
  dlclose(lib);
}
