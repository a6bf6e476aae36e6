// "Excel.txt" from a real refinement report: a cubic cell refined from exact
// Bragg angles, so that the refined values are known beforehand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/excel_transfer.h"
#include "core/refinement.h"
#include "core/startup.h"
#include "core/text_file.h"
#include "platform/scripted_ports.h"
#include "tests/refine/bragg_oracle.h"
#include "tests/support/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

std::string f(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

constexpr double kTrueA = 5.4309;
constexpr double kTrueLambda = 1.5406;
// The list is indexed from 0 here, while the engine's input arrays start at 1. Its length must
// stay equal to kPairs, which bounds the loops over it and also fixes where lines are looked up in
// the report.
const oracle::Hkl kHkl[] = {{1, 1, 1}, {2, 2, 0}, {3, 1, 1}, {4, 0, 0}, {3, 3, 1}};
constexpr int kPairs = 5;

// One run of the engine in its own folder (not the current directory), the
// pairs as the refinement tab keeps them afterwards.
struct Run : ::testing::Test {
  ScratchDir current{"zelkwin_excel"};
  ScratchDir run_dir{"zelkwin_run"};
  Model m;
  ScriptedPorts io;
  AffinementPourExcel a;
  double obs[kPairs] = {};

  // The engine gets a model of its own whose current directory is run_dir, while m points to
  // another folder. Excel.txt must therefore be built from the path in a.rapport and written to
  // the directory of m. The start values and the two flags decide what is refined, and the
  // observed angles always come from the true cell.
  void refine(double start_a, double start_lambda, bool refine_a, bool refine_lambda) {
    m.repertoire_courant = current.str();
    Model engine;
    engine.repertoire_courant = run_dir.str();
    const oracle::Cell truth{kTrueA, kTrueA, kTrueA, 90, 90, 90};
    EntreeAffinement e;
    e.nom_pics = "si.dif";
    e.systeme = "CUBI";
    for (int p = 1; p <= 3; ++p) e.maille[p] = start_a;
    for (int p = 4; p <= 6; ++p) e.maille[p] = 90;
    // Only the first cell flag is set, because in a cubic cell b and c follow a. The expected rows
    // accordingly show all three lengths moved to 5.4309.
    e.drapeaux_maille[1] = refine_a ? 1 : 0;
    e.lambda = start_lambda;
    e.drapeau_lambda = refine_lambda ? 1 : 0;
    e.nb_reflexions = kPairs;
    for (int i = 1; i <= kPairs; ++i) {
      e.h[i] = kHkl[i - 1].h;
      e.k[i] = kHkl[i - 1].k;
      e.l[i] = kHkl[i - 1].l;
      // The angle is rounded to single precision and kept in that form, so the value given to the
      // engine, the one in the pair and the peak positions built from obs are the same number.
      obs[i - 1] = static_cast<float>(oracle::two_theta(truth, kHkl[i - 1], kTrueLambda));
      e.theta2_obs[i] = obs[i - 1];
    }
    // The engine reads its input from this file, so it has to be written before the call, and in
    // the same directory that the engine's model names.
    ecrit_entree_affinement(work_path(engine, "morvix.inp"), e);
        int32_t err = -1;
    affinement(engine, io, a.volume_depart, a.volume, a.sigma_volume, err);
    ASSERT_EQ(err, 0);
    a.rapport = work_path(engine, "morvix.out");
    for (int i = 0; i < kPairs; ++i) {
      PaireAffinee p;
      p.h = kHkl[i].h;
      p.k = kHkl[i].k;
      p.l = kHkl[i].l;
      p.obs = p.obs_corr = static_cast<float>(obs[i]);
      // The pair stores theta, not 2Theta, hence the division by 2. It is computed from the true
      // cell instead of being read from the engine, so the expected rows do not depend on the
      // engine's rounding.
      p.theta_calc = static_cast<float>(oracle::two_theta(truth, kHkl[i], kTrueLambda) / 2);
      a.paires.push_back(p);
    }
  }

  Lines report() const { return TextReader(a.rapport).lines(); }

  // A pair's row with the four angles in width w, d from the wavelength given.
  std::string pair_row(int i, double lambda, int w) const {
    // The row is built from the stored floats, as rounding from the doubles in obs and the oracle
    // could change a last digit. The width w is 9 in the short list and 8 in the long one.
    const PaireAffinee& p = a.paires[static_cast<std::size_t>(i)];
    const std::string af = "%" + std::to_string(w) + ".3f";
    std::string s = f("%4.0f", double(p.h)) + "\t" + f("%4.0f", double(p.k)) + "\t" + f("%4.0f", double(p.l)) + "\t";
    s += f(af.c_str(), p.obs) + "\t" + f(af.c_str(), p.obs_corr) + "\t" + f(af.c_str(), 2.0 * p.theta_calc) + "\t" +
         f(af.c_str(), p.obs_corr - 2.0 * p.theta_calc) + "\t";
    // The corrected angle is a 2Theta, so its factor halves it while turning degrees into radians.
    // The next row uses theta_calc, which is already half the angle, and so has a factor twice as
    // large. For 111 both give d of about 3.1355.
    s += f("%9.4f", lambda / (2 * std::sin(p.obs_corr * 0.008726643139636761))) + "\t";
    s += f("%9.4f", lambda / (2 * std::sin(p.theta_calc * 0.017453316741046884))) + "\t";
    return s;
  }

  // The top of the file: title, peak file, the rms lines before and after
  // (report lines by the engine's layout), the header and the three value rows.
  Lines top(const std::string& zero_header, const std::string& initial, const std::string& final,
            const std::string& sigmas) const {
    const Lines r = report();
    // The report has one line per pair ahead of the rms lines, so their index moves with the
    // number of pairs: 14 + 5 = 19 here.
    const std::size_t rms = 14 + kPairs;
    // These are 15 lines, and the tests below cut the result at that number to separate the head
    // from the rows. The second rms line is copied without a closing tab while its neighbours get
    // one. The two lines for the final rms are taken from the end of the report, since their index
    // depends on what stands before them.
    return {r[0] + "\t",
            r[3] + "\t",
            r[rms] + "\t",
            r[rms + 1],
            "",
            r[r.size() - 2] + "\t",
            r[r.size() - 1] + "\t",
            "",
            "\t" + zero_header + "\tLambda\ta\tb\tc\talpha\tbeta\tgamma\tVol\t",
            "Initial\t" + initial + f("%15.2f", a.volume_depart),
            "Final\t" + final + f("%15.2f", a.volume),
            "Sigmas\t" + sigmas + f("%15.4f", a.sigma_volume),
            "",
            "    H\t    K\t    L\t  2T(Obs)\t  2T-Zero\t  2Th(Cal)\t   Dif\t  DoCor.\t  DCalc\t",
            ""};
  }

  // The bytes are read unchanged, so that line ends and the encoding of the file can be checked.
  std::string file() const { return read_file_bytes(work_path(m, "Excel.txt")); }
};

std::string crlf(const Lines& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

const std::string kCubicAngles = "  90.000\t  90.000\t  90.000\t";

TEST_F(Run, ShortListHasARowPerRefinedPair) {
  refine(5.43, kTrueLambda, true, false);
  m.lambda = kTrueLambda;
  const std::string a0 = "  5.4300\t  5.4300\t  5.4300\t", a1 = "  5.4309\t  5.4309\t  5.4309\t";
  // The sigmas are zero to the printed digits because the observed angles were computed from the
  // true cell and carry no error beyond rounding. The wavelength is not refined, so it is the same
  // in the initial and final rows.
  Lines expected = top("2delta(T)", " 0.00000\t 1.54060\t" + a0 + kCubicAngles,
                       " 0.00000\t 1.54060\t" + a1 + kCubicAngles,
                       " 0.00000\t 0.00000\t  0.0000\t  0.0000\t  0.0000\t   0.000\t   0.000\t   0.000\t");
  for (int i = 0; i < kPairs; ++i) expected.push_back(pair_row(i, kTrueLambda, 9));
  EXPECT_EQ(fichier_excel(m, a, ListeExcel::courte), expected);
  // The function returns its lines without line ends, and the file must hold the same lines, each
  // closed by CR LF.
  EXPECT_EQ(file(), crlf(expected));
  EXPECT_NEAR(a.volume, kTrueA * kTrueA * kTrueA, 1e-4);
  EXPECT_NEAR(a.volume_depart, 5.43 * 5.43 * 5.43, 1e-6);
}

TEST_F(Run, LongListHasARowPerPeak) {
  refine(5.43, kTrueLambda, true, false);
  m.lambda = kTrueLambda;
  // The mode of the shift only changes the header of the first value column: it reads "e/R(°)"
  // here and "2delta(T)" in the tests that leave the mode alone.
  m.mode_decalage = 2;
  // Two peaks near the second pair, one without a pair, the others on their pairs.
  const double peaks[] = {obs[0], obs[1] - 0.00005, obs[1] + 0.00009, 40.0, obs[2], obs[3], obs[4]};
  m.nb_pics = 7;
  for (int i = 1; i <= 7; ++i) m.pic_2theta[i] = peaks[i - 1];
  const Lines rows = fichier_excel(m, a, ListeExcel::longue);
  const Lines head(rows.begin(), rows.begin() + 15);
  EXPECT_EQ(head[8], "\te/R(°)\tLambda\ta\tb\tc\talpha\tbeta\tgamma\tVol\t");
  // A peak close to a pair gets the row of that pair, not its own angle, so the second and third
  // peaks give the same row twice. Both lie within 0.0001 degrees of it. The peak at 40 has no
  // partner and shows only its position, after three empty columns for h, k and l.
  const Lines expected_rows = {pair_row(0, kTrueLambda, 8), pair_row(1, kTrueLambda, 8), pair_row(1, kTrueLambda, 8),
                               "\t\t\t  40.000\t",          pair_row(2, kTrueLambda, 8), pair_row(3, kTrueLambda, 8),
                               pair_row(4, kTrueLambda, 8)};
  EXPECT_EQ(Lines(rows.begin() + 15, rows.end()), expected_rows);
  // The degree sign is one Windows-1252 byte in the file.
  EXPECT_NE(file().find("\te/R(\xB0)\t"), std::string::npos);
}

TEST_F(Run, ARefinedWavelengthGivesTheDistances) {
  // The cell starts at its true value and stays fixed, so the wavelength alone has to move from
  // 1.54 to 1.5406 to fit the angles.
  refine(kTrueA, 1.54, false, true);
  m.lambda = 1.54;  // the working wavelength the run started from
  const Lines r = report();
  ASSERT_NE(std::find(r.begin(), r.end(), "Warning"), r.end());  // the final part moves down
  const std::string a1 = "  5.4309\t  5.4309\t  5.4309\t";
  const Lines rows = fichier_excel(m, a, ListeExcel::courte);
  const Lines head(rows.begin(), rows.begin() + 15);
  const Lines expected = top("2delta(T)", " 0.00000\t 1.54000\t" + a1 + kCubicAngles,
                             " 0.00000\t 1.54060\t" + a1 + kCubicAngles,
                             " 0.00000\t 0.00000\t  0.0000\t  0.0000\t  0.0000\t   0.000\t   0.000\t   0.000\t");
  EXPECT_EQ(head, expected);
  EXPECT_EQ(rows[15], pair_row(0, kTrueLambda, 9));
  // This proves that the check above can tell the wavelengths apart. The distance for 111 is
  // 3.1355 with the refined value and 3.1343 with the old one, so taking m.lambda for the rows
  // would be noticed.
  EXPECT_NE(rows[15], pair_row(0, 1.54, 9));
}

TEST_F(Run, AReportWithoutFinalValuesWritesNothing) {
  m.repertoire_courant = current.str();
  // The text stops within the initial values, so the report can be opened but has nothing to fill
  // the final rows with.
  a.rapport = run_dir.write("morvix.out", "MORVIX Version 3.\r\nInitial values\r\n  Zero    Lambda\r\n");
  try {
    fichier_excel(m, a, ListeExcel::courte);
    ADD_FAILURE();
  } catch (const RuntimeError&) {
  }
  // The error must come before the output file is created, otherwise an incomplete Excel.txt would
  // be left behind.
  EXPECT_FALSE(std::filesystem::exists(current.file("Excel.txt")));
  a.rapport = run_dir.file("missing.out");
  try {
    fichier_excel(m, a, ListeExcel::courte);
    // Reaching this line means that no error was thrown. A report that does not exist must raise
    // the same type of error as an incomplete one, and here its text is checked as well.
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), kFileNotFound);
  }
}

}  // namespace
