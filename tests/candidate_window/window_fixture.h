#pragma once
// The windows on a start directory with the real space-group tables (the tab
// tests' fixture), the peaks of a known cell in the model, candidate files,
// and the list gestures the candidate and refinement tests make.
#include <QListWidget>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/peak_files.h"
#include "tests/mainwindow/entry_fixture.h"
#include "tests/refine/bragg_oracle.h"

namespace window_test {

inline constexpr double kLambda = 1.54056;
// An orthorhombic cell; its first group (P222) allows every reflection.
inline const oracle::Cell kTrueCell{5.1, 6.2, 7.3, 90, 90, 90};

// A summary line (I/I20 in columns 1-2, FOM in 4-10, V/V1 from 24, the cell from 68).
inline std::string summary_line(int i20, double fom, double v_v1, const oracle::Cell& c) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%2d %7.2f%13s%-5.2f%39s %8.4f %8.4f %8.4f %7.3f %7.3f %7.3f", i20, fom, "ITO    12",
                v_v1, "", c.a, c.b, c.c, c.alpha, c.beta, c.gamma);
  return buf;
}

class WindowsOnTables : public EntryFixture {
 protected:
  // Peaks of the true cell with a zero term, 10-60° 2θ, each at least 0.4°
  // from every other line of the cell so that the pairing cannot mistake it,
  // in the model as a loader leaves them.
  void load_peaks(double zero, bool displacement = false, std::size_t count = 24) {
    peaks(peak_angles(zero, displacement, count));
    m.lambda = m.pics_lambda = kLambda;
    m.theta2_min = m.theta2_min_initial = 10;
    m.theta2_max = m.theta2_max_initial = 60;
    f().affiche_valeurs_courantes();
  }

  // The same peaks in a Bruker DIF file.
  std::string write_peak_file(const std::string& name, double zero) {
    Model p;
    const std::vector<double> t2 = peak_angles(zero, false, 24);
    p.nb_pics = static_cast<int32_t>(t2.size());
    for (int32_t i = 1; i <= p.nb_pics; ++i) {
      p.pic_2theta[i] = p.pic_2theta_lu[i] = t2[static_cast<std::size_t>(i - 1)];
      p.pic_aire[i] = 100;
    }
    p.lambda = p.pics_lambda = p.pics_lambda1 = kLambda;
    p.pics_2theta_debut = 10;
    p.pics_2theta_fin = 60;
    p.theta2_min = p.theta2_min_initial = 10;
    p.theta2_max = p.theta2_max_initial = 60;
    const std::string path = data.file(name);
    EXPECT_TRUE(ecrit_fichier_dif(p, io, path));
    return path;
  }

  static std::vector<double> peak_angles(double zero, bool displacement, std::size_t count) {
    std::vector<double> all;
    for (const oracle::Hkl& r : oracle::reflections(kTrueCell, kLambda, 6, 9, 61))
      if (r.h >= 0 && r.k >= 0 && r.l >= 0)  // one of each set of equivalents
        all.push_back(oracle::two_theta(kTrueCell, r, kLambda));
    std::sort(all.begin(), all.end());
    std::vector<double> lone;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const bool before = i == 0 || all[i] - all[i - 1] > 0.4;
      const bool after = i + 1 == all.size() || all[i + 1] - all[i] > 0.4;
      if (before && after && all[i] > 10 && all[i] < 60) lone.push_back(oracle::observed(all[i], zero, displacement));
    }
    lone.resize(std::min(lone.size(), count));
    return lone;
  }

  std::string write_summary(const std::string& name, const std::vector<std::string>& lines) {
    std::string text = "CRYSFIRE summary\r\n\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    return data.write(name, text);
  }

  // "Crysfire file" and the scripted open dialog.
  void open_candidates(const std::string& path) {
    io.script.choose_open(path);
    f().PageControl1->setCurrentWidget(f().TabSheet2);
    click_button("Color95Button23");
  }

  void click_row(QListWidget* list, int row) {
    ASSERT_LT(row, list->count());
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }

  static double number(const QString& text) { return text.trimmed().toDouble(); }

  ScratchDir data{"zelkwin_cw_data"};
};

}  // namespace window_test
