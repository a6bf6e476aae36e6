// Our profile readers against xylib, an independent reader of the same
// instrument formats, on the same fixtures. Compared: the points (position and
// raw intensity), the start and step, the wavelengths and the sample text.
// Where the two differ on purpose the fixture keeps to the common ground:
//  - Bruker "RAW " and RAW1: xylib applies no half-step shift (mode 0 here).
//  - RAW1 without a header count: we read up to the end of the file, xylib
//    reads no point (not compared).
//  - Philips .rd: xylib squares the word in integers ((w * w) / 100 truncated),
//    we take (0.1 w)^2; its anode table differs after "Mo" (codes 0 and 1 only);
//    xylib ends the scan at the end angle, we at the end of the file (the
//    fixtures agree), and it has no half-step (0 here).
//  - Our intensities are scaled to 0..100: the raw values are rebuilt from
//    profil_imin and profil_imax.
#include <gtest/gtest.h>
#include <xylib/xylib.h>

#include <clocale>
#include <cstdlib>
#include <memory>

#include "core/profile_files.h"
#include "core/text.h"
#include "tests/files/binary_fixtures.h"
#include "tests/files/files_support.h"

namespace {

using Reader = bool (*)(Model&, Ports&, const std::string&);

struct Oracle {
  std::unique_ptr<xylib::DataSet> ds;
  const xylib::Block* block() const { return ds->get_block(0); }
  int count() const { return block()->get_point_count(); }
  double x(int i) const { return block()->get_column(1).get_value(i); }
  double y(int i) const { return block()->get_column(2).get_value(i); }
  double meta(const std::string& key) const {
    const xylib::MetaData& mt = ds->meta.has_key(key) ? ds->meta : block()->meta;
    EXPECT_TRUE(mt.has_key(key)) << key;
    return mt.has_key(key) ? std::strtod(mt.get(key).c_str(), nullptr) : 0.0;
  }
  std::string text(const std::string& key) const {
    const xylib::MetaData& mt = ds->meta.has_key(key) ? ds->meta : block()->meta;
    if (!mt.has_key(key)) return "?";
    std::string s = mt.get(key);
    std::size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    return trim(s);
  }
};

Oracle xylib_read(const std::string& bytes, const char* format) {
  std::setlocale(LC_NUMERIC, "C");
  return Oracle{std::unique_ptr<xylib::DataSet>(xylib::load_string(bytes, format))};
}

// Compares the points; intensity_tolerance is absolute on the raw counts.
void expect_same_points(const Model& m, const Oracle& o, double intensity_tolerance) {
  ASSERT_EQ(m.nb_points_profil, o.count());
  ASSERT_GT(o.count(), 1);
  EXPECT_NEAR(m.profil_2theta[1], o.x(0), 1e-5);
  EXPECT_NEAR(static_cast<double>(m.profil_2theta[2]) - m.profil_2theta[1], o.x(1) - o.x(0), 1e-5);
  const double range = m.profil_imax - m.profil_imin;
  for (int i = 1; i <= m.nb_points_profil; ++i) {
    EXPECT_NEAR(m.profil_2theta[i], o.x(i - 1), 1e-4) << "point " << i;
    const double raw = m.profil_int[i] * range / 100 + m.profil_imin;
    EXPECT_NEAR(raw, o.y(i - 1), intensity_tolerance + 1e-5 * std::abs(o.y(i - 1))) << "point " << i;
  }
}

std::vector<float> counts_of(int n) {
  std::vector<float> c;
  for (int i = 0; i < n; ++i) c.push_back(static_cast<float>(200 + (i * 53) % 417) + 0.25f);
  return c;
}

class XylibOracle : public FilesTest {
 protected:
  Model read(Reader reader, const std::string& bytes) {
    Model ours;
    EXPECT_TRUE(reader(ours, io, bytes));
    return ours;
  }
};

TEST_F(XylibOracle, BrukerRawVersion1) {
  const std::string f = raw_v1_file(12.5f, 0.02f, 0, counts_of(50), "corundum v1", 1.54056f, 1.54439f);
  const Model ours = read(lit_profil_bruker_raw, f);
  const Oracle o = xylib_read(f, "bruker_raw");
  expect_same_points(ours, o, 0);
  EXPECT_NEAR(ours.profil_lambda1, o.meta("K_ALPHA1"), 1e-5);
  EXPECT_NEAR(ours.profil_lambda2, o.meta("K_ALPHA2"), 1e-5);
  EXPECT_EQ(ours.echantillon_profil, o.text("SAMPLE_NAME") + " (RAW)");
}

TEST_F(XylibOracle, BrukerRaw2) {
  for (int16_t h : {60, 100}) {
    const std::string f = raw2_file(h, 8.0f, 0.015f, counts_of(40), "quartz raw2", "Cu", 1.5406f, 1.54439f, 0.5f);
    const Model ours = read(lit_profil_bruker_raw, f);
    const Oracle o = xylib_read(f, "bruker_raw");
    expect_same_points(ours, o, 0);
    EXPECT_NEAR(ours.profil_lambda1, o.meta("LAMDA1"), 1e-5);
    EXPECT_NEAR(ours.profil_lambda2, o.meta("LAMDA2"), 1e-5);
    EXPECT_NEAR(ours.profil_ratio, o.meta("INTENSITY_RATIO"), 1e-5);
  }
}

TEST_F(XylibOracle, BrukerRaw1) {
  for (int32_t e : {0, 32}) {
    const std::string f =
        raw1_file(45, e, 5.0, 0.01, 0, counts_of(45), "a sample id longer than thirty-two bytes", "Cu", 1.54184,
                  1.54056, 1.54439);
    const Model ours = read(lit_profil_bruker_raw, f);
    const Oracle o = xylib_read(f, "bruker_raw");
    expect_same_points(ours, o, 0);
    EXPECT_NEAR(ours.profil_lambda, o.meta("ALPHA_AVERAGE"), 1e-5);
    EXPECT_NEAR(ours.profil_lambda1, o.meta("ALPHA1"), 1e-5);
    EXPECT_NEAR(ours.profil_lambda2, o.meta("ALPHA2"), 1e-5);
    EXPECT_EQ(ours.echantillon_profil, o.text("SAMPLE_ID") + " (RAW1)");
  }
}

TEST_F(XylibOracle, PhilipsRd) {
  std::vector<int16_t> words;
  for (int i = 0; i < 41; ++i) words.push_back(static_cast<int16_t>(150 + (i * 71) % 900));
  for (const char* version : {"V3", "V5"}) {
    for (uint8_t anode : {0, 1}) {
      const std::string f = philips_rd_file(version, 10.0, 0.02, 10.8, 0, words, anode, 1.54056, 1.54439, 0.5,
                                            "rd sample");
      const Model ours = read(lit_profil_philips_rd, f);
      const Oracle o = xylib_read(f, "philips_rd");
      expect_same_points(ours, o, 1.0);
      EXPECT_EQ(ours.profil_anode, o.text("tube anode material"));
      EXPECT_EQ(ours.echantillon_profil, o.text("sample identification"));
    }
  }
}

TEST_F(XylibOracle, SietronicsCpi) {
  m.nb_points_profil = 30;
  for (int i = 1; i <= 30; ++i) {
    m.profil_2theta[i] = static_cast<float>(20.0 + (i - 1) * 0.05);
    m.profil_int[i] = static_cast<float>((i * 7) % 31) * 3.125f;
  }
  m.profil_anode = "Cu";
  m.profil_lambda = 1.54056;
  m.titre_maille = "written by us";
  m.fichier_profil_sauve = path("scan.cpi");
  ASSERT_TRUE(ecrit_profil_cpi(m, io, m.fichier_profil_sauve));
  const std::string f = read_file_bytes(m.fichier_profil_sauve);
  const Model ours = read(lit_profil_cpi, f);
  const Oracle o = xylib_read(f, "cpi");
  expect_same_points(ours, o, 0);
}

TEST_F(XylibOracle, RietveldStepScan) {
  std::string f = "SampleIdent corundum DataFileName c.raw\nrem\nAlpha1=1.54056 Alpha2=1.54439 Ratio=0.5\nrem\n"
                  "15.00 0.05 16.95\n";
  const std::vector<float> c = counts_of(40);
  for (std::size_t i = 0; i < c.size(); ++i) f += format_real(c[i], 9, 2) + (i % 8 == 7 ? "\n" : "");
  const Model ours = read(lit_profil_rietveld, f);
  const Oracle o = xylib_read(f, "riet7");
  expect_same_points(ours, o, 1e-4);
  EXPECT_DOUBLE_EQ(ours.profil_2theta_fin, o.x(o.count() - 1));
}

}  // namespace
