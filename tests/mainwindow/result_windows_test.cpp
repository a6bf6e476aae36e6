// The Edit-menu reports, "Transfert to Excel" after a refinement, and the
// existence-conditions window, driven through their controls.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <cmath>
#include <vector>

#include "controls/color95_button.h"
#include "controls/radio_group.h"
#include "core/refinement_tab.h"
#include "core/text_file.h"
#include "mainwindow/conditions_window.h"
#include "mainwindow/excel_window.h"
#include "tests/mainwindow/entry_fixture.h"
#include "tests/refine/bragg_oracle.h"

namespace {

using Lines = std::vector<std::string>;

// Reads the file again at each call, so a test that calls it after a click compares with what is
// on disk at that moment and not with an earlier read.
Lines lines_of(const std::string& path) { return TextReader(path).lines(); }

class ResultWindows : public EntryFixture {};

// One small model feeds the three reports. Each is found by its path in the start directory and by
// one line whose content follows from the values set here.
TEST_F(ResultWindows, TheThreeEditReportsOpenFromTheStartDirectory) {
  // Work elsewhere: the reports still go to the start directory.
  ScratchDir elsewhere{"zelkwin_cwd"};
  // The current directory is a second scratch directory, while the expected paths come from dir_.
  // A report written to the current directory would fail the path check and could not be read
  // back.
  m.repertoire_courant = elsewhere.str();
  m.nb_points_profil = 2;
  m.profil_2theta[1] = 10;
  m.profil_2theta[2] = 10.5f;
  m.nb_pics = 1;
  m.pic_2theta[1] = 21.25;
  // The peak report scales this value by pics_imax: 50 percent of 3000 gives the 1500 expected in
  // its line.
  m.pic_aire[1] = 50;
  m.pics_imax = 3000;
  m.groupe_espace = "IM-3M";
  m.systeme = "CUBI";
  m.lambda = 1.5406;
  m.nb_raies_calc = 1;
  m.raies_calc[1] = raie_calc{1, 1, 0, 0, 2.0, 45.3};
  const struct {
    const char* item;
    const char* name;
    const char* line;  // a line of the report
  } reports[] = {{"&Raw diagram ", "raw.out", "Nb of points :       2"},
                 {"&Measured peaks", "dif.out", "  1  21.250    1500"},
                 {"&Calculated Peaks", "indx.out", "h+k+l=2n"}};
  for (const auto& r : reports) {
    menu_action({"&File", "&Edit", r.item})->trigger();
    const std::string path = dir_.file(r.name);
    ASSERT_FALSE(io.script.reports.empty()) << r.name;
    EXPECT_EQ(io.script.reports.back(), path);
    // The comparison is with whole lines, so padding and column widths count, while the place of
    // the line in the report does not.
    const Lines l = lines_of(path);
    EXPECT_NE(std::find(l.begin(), l.end(), r.line), l.end()) << r.name;
  }
  EXPECT_TRUE(io.errors().empty());
}

// A cubic cell refined by the engine from exact Bragg angles, with one
// measured peak left unpaired.
class Excel : public EntryFixture {
 protected:
  static constexpr double kA = 5.4309;
  static constexpr double kLambda = 1.5406;
  const oracle::Hkl hkl[5] = {{1, 1, 1}, {2, 2, 0}, {3, 1, 1}, {4, 0, 0}, {3, 3, 1}};

  // Prepares a kept run for the tests. The angles come from an edge of 5.4309 while the cell
  // starts at 5.43, so the engine has a small difference to find.
  void refine() {
    const oracle::Cell truth{kA, kA, kA, 90, 90, 90};
    m.systeme = "CUBI";
    // The cell arrays count from 1: entries 1 to 3 are the edges, 4 to 6 the angles. The current
    // and the starting cell must both be filled.
    for (int i = 1; i <= 3; ++i) m.maille[i] = m.maille_depart[i] = 5.43;
    for (int i = 4; i <= 6; ++i) m.maille[i] = m.maille_depart[i] = 90;
    m.lambda = kLambda;
    // Six peaks against five pairs: the extra peak makes the long list one row longer than the
    // short one.
    m.nb_pics = 6;
    m.nb_indexees = 5;
    for (int i = 1; i <= 5; ++i) {
      // Rounded to float before it is stored, so that the peak list and the pair list receive the
      // same value.
      const double obs = static_cast<float>(oracle::two_theta(truth, hkl[i - 1], kLambda));
      m.pic_2theta[i] = m.pic_2theta_lu[i] = obs;
      m.ind_h[i] = static_cast<int16_t>(hkl[i - 1].h);
      m.ind_k[i] = static_cast<int16_t>(hkl[i - 1].k);
      m.ind_l[i] = static_cast<int16_t>(hkl[i - 1].l);
      m.ind_obs[i] = static_cast<single>(obs);
      m.ind_calc[i] = static_cast<single>(obs);
    }
    m.pic_2theta[6] = m.pic_2theta_lu[6] = 80.5;
    DemandeAffinement d;
    d.texte_lambda = "1.5406";
    d.texte_zero = "0";
    d.maille = {true, false, false, false, false, false};
    // A failed ASSERT leaves only this helper, not the test that called it; the last message is
    // printed to explain a refused run.
    ASSERT_EQ(lance_affinement(m, io, d), ResultatLancement::reussie) << io.script.last_message();
  }

  Tfexcel& x() { return *w.fexcel; }
  // Opened by the refinement tab's spreadsheet button; refreshed once active.
  void open() {
    // The button works only with a kept run, so refine() comes before open() in the tests that
    // expect the window.
    f().Color95Button17->click();
    ASSERT_TRUE(x().isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&x()));
    // Lets a refresh still queued after the activation run, so that callers can read the file and
    // the memo at once.
    QCoreApplication::processEvents();
  }
  Lines memo_lines() { return to_lines(x().Memo1->toPlainText()); }
  static Lines to_lines(const QString& text) {
    Lines l;
    // Splitting keeps empty pieces: an empty memo gives one empty line, not none.
    for (const QString& s : text.split('\n')) l.push_back(s.toStdString());
    return l;
  }
  std::string excel_txt() const { return dir_.file("Excel.txt"); }
};

TEST_F(Excel, WithoutAKeptRunThereIsNoWindow) {
  f().Color95Button17->click();
  EXPECT_EQ(io.script.last_message(), "No results");
  EXPECT_FALSE(x().isVisible());
}

TEST_F(Excel, ShortAndLongListsRewriteTheFileAndTheMemo) {
  refine();
  open();
  EXPECT_EQ(x().RadioGroup1->item_index(), 0);
  Lines file = lines_of(excel_txt());
  EXPECT_EQ(memo_lines(), file);
  // Indexes follow from this count: rows 0 to 14 are the header block and row 15 is the first
  // pair, 1 1 1.
  ASSERT_EQ(file.size(), 15u + 5u);  // the header block, then one row per pair
  EXPECT_EQ(file[8].substr(0, 10), "\t2delta(T)");
  EXPECT_EQ(file[9].substr(0, 8), "Initial\t");
  // Each pair: h k l, then the observed angle; d of the calculated angle last.
  const double d111 = kA / std::sqrt(3.0);
  EXPECT_EQ(file[15].substr(0, 15), "   1\t   1\t   1\t");
  // The search starts one character before the end so that a closing tab is not taken as the
  // separator. In "a\tb\t" it finds the first tab and gives "b\t", and std::stod ignores the tab
  // left over.
  const std::string last = file[15].substr(file[15].rfind('\t', file[15].size() - 2) + 1);
  // d111 is 5.4309/√3 = 3.13553, whereas the starting edge 5.43 would give 3.13501. The tolerance
  // of 0.0002 is narrow enough to tell the refined cell from the starting one.
  EXPECT_NEAR(std::stod(last), d111, 2e-4);

  QTest::mouseClick(x().RadioGroup1->item(1), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(x().liste(), ListeExcel::longue);
  file = lines_of(excel_txt());
  ASSERT_EQ(file.size(), 15u + 6u);  // one row per measured peak
  // Row 20 is 15 + 5, the sixth peak. It has no pair, so its h, k and l columns are empty and only
  // the tabs remain.
  EXPECT_EQ(file[20], "\t\t\t  80.500\t");
  EXPECT_EQ(memo_lines(), file);

  // Each activation from another of our windows writes the file again; the
  // return from a box does not.
  std::filesystem::remove(excel_txt());
  // A plain widget that is none of the program's windows plays the box. As the file was removed
  // first, its presence alone proves that it was written again.
  QWidget box;
  box.show();
  w.note_focus_window(box.windowHandle());
  w.note_focus_window(x().windowHandle());
  // Pending events run before the check, so a write that was merely queued would also be noticed.
  QCoreApplication::processEvents();
  EXPECT_FALSE(std::filesystem::exists(excel_txt()));
  w.note_focus_window(f().windowHandle());
  w.note_focus_window(x().windowHandle());
  QCoreApplication::processEvents();
  EXPECT_TRUE(std::filesystem::exists(excel_txt()));
}

TEST_F(Excel, CopyPutsTheSelectedTextOnTheClipboardAndCancelHides) {
  refine();
  open();
  QTextCursor c = x().Memo1->textCursor();
  c.movePosition(QTextCursor::Start);
  // The anchor goes to the start of row 9 and the selection runs to the start of row 11, so rows 9
  // and 10 are taken with both line ends. Down moves by displayed lines, so the count fits the
  // file only while rows are not wrapped.
  c.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 9);
  c.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
  x().Memo1->setTextCursor(c);
  QTest::mouseClick(x().BitBtn1, Qt::LeftButton);
  ASSERT_EQ(io.script.clipboard.size(), 1u);
  const Lines file = lines_of(excel_txt());
  // A Qt cursor's selected text separates paragraphs with U+2029; the clipboard is expected to
  // hold plain newlines.
  EXPECT_EQ(io.script.clipboard[0], file[9] + "\n" + file[10] + "\n");
  QTest::mouseClick(x().BitBtn2, Qt::LeftButton);
  EXPECT_FALSE(x().isVisible());
}

TEST_F(Excel, AReportWithoutItsValuesIsShownByTheCatchPoint) {
  refine();
  // Replaced after the run and before the window opens: the run is still kept, but the report has
  // lost the values the refresh looks for.
  dir_.write("morvix.out", "MORVIX Version 3.\r\n");
  open();
  ASSERT_EQ(io.errors().size(), 1u);
  EXPECT_FALSE(io.errors()[0].empty());
  // The window still opens, since open() checks that, but with an empty memo.
  EXPECT_TRUE(x().Memo1->toPlainText().isEmpty());
}

TEST_F(Excel, ARunThatNoLongerAppliesIsNoResult) {
  refine();
  // The run was made with five pairs. Changing the count is enough for it to be refused with the
  // same message as when there was no run.
  m.nb_indexees = 4;  // a pair removed since
  f().transfert_excel();
  EXPECT_EQ(io.script.last_message(), "No results");
  EXPECT_FALSE(x().isVisible());
}

class Conditions : public EntryFixture {
 protected:
  Tfconditions& c() { return *w.fconditions; }
  // Opened by the cell panel's "Cond." or brought to the front by the user;
  // refreshed once active.
  Lines show(const char* systeme, const char* groupe) {
    // The model is set before the window is activated, because the refresh reads the system and
    // the group at that moment.
    m.systeme = systeme;
    m.groupe_espace = groupe;
    c().show();
    c().activateWindow();
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&c()));
    QCoreApplication::processEvents();
    Lines l;
    for (int i = 0; i < c().ListBox1->count(); ++i) l.push_back(c().ListBox1->item(i)->text().toStdString());
    return l;
  }
};

// R-3C stands twice because the answer depends on the system too: the hexagonal axes give
// -h+k+l=3n, while the rhombohedral ones leave the lattice heading without a condition under it.
TEST_F(Conditions, EachGroupInWordsReadFromItsTable) {
  const struct Case {
    const char* systeme;
    const char* groupe;
    Lines lines;
    bool setting;
  } cases[] = {
      {"CUBI", "P23", {"No condition"}, false},
      {"CUBI",
       "FD-3M",
       {"Bravais lattice:", "h+k=2n", "k+l=2n", "l+h=2n", "  ", "General position:", "l=0,  h+k=4n", "k=0,  l+h=4n",
        "h=0,  k+l=4n"},
       false},
      {"HEXA", "R-3C", {"Bravais lattice:", "-h+k+l=3n", "  ", "General position:", "h=0,  l=2n"}, false},
      {"RHOM", "R-3C", {"Bravais lattice:", "General position:", "h=k,  l=2n", "l=h,  k=2n", "k=l,  h=2n"}, false},
      {"ORTH", "PNMA", {"General position:", "l=0,  h=2n", "h=0,  k+l=2n"}, true},
      {"MONO", "P21/C", {"General position:", "k=0,  l=2n", "h=0,  l=0,  k=2n"}, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(show(k.systeme, k.groupe), k.lines) << k.groupe;
    EXPECT_EQ(c().Panel1->isVisible(), k.setting) << k.groupe;
    // The lattice letter is the first character of the group, for instance F for FD-3M.
    EXPECT_EQ(m.reseau.str(), std::string(1, k.groupe[0]));
    activate(&f());  // the next show activates the window again
  }
  EXPECT_TRUE(io.errors().empty());
  // The decoded tables are the group's: P21/c has two condition lines.
  EXPECT_EQ(m.nb_cond, 2);
  QTest::mouseClick(c().BitBtn1, Qt::LeftButton);
  EXPECT_FALSE(c().isVisible());
}

// "Cond." brings the window to the front when it is already open behind the
// main window, and it shows the current group.
TEST_F(Conditions, CondBringsTheOpenWindowForwardWithTheCurrentGroup) {
  EXPECT_EQ(show("CUBI", "P23"), Lines{"No condition"});
  activate(&f());
  ASSERT_TRUE(c().isVisible());
  // Only the model changes here. The window still lists P23 until the button activates it again.
  m.groupe_espace = "FD-3M";
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  // The panel and the button start hidden, and a simulated click needs them shown.
  f().Panel2->show();
  f().BitBtn4->show();
  QTest::mouseClick(f().BitBtn4, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&c()));
  QCoreApplication::processEvents();
  ASSERT_GT(c().ListBox1->count(), 0);
  EXPECT_EQ(c().ListBox1->item(0)->text(), "Bravais lattice:");
}

TEST_F(Conditions, AGroupMissingFromItsTableShowsTheMessageOnceAndKeepsTheTables) {
  show("CUBI", "FD-3M");
  // Taken after FD-3M has been read, so the check at the end shows that the failed lookup left the
  // earlier count in place.
  const int nb_cond = m.nb_cond;
  activate(&f());
  // The list is emptied even though the tables are kept, so the conditions of FD-3M do not stay on
  // screen under the unknown group.
  EXPECT_TRUE(show("CUBI", "P99").empty());
  EXPECT_EQ(io.errors().size(), 1u);
  EXPECT_EQ(m.nb_cond, nb_cond);
}

}  // namespace
