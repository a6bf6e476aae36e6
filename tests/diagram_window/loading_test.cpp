// Loading peaks and profiles through the menus, the pop-ups and "Lambda missing".
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/image_control.h"
#include "controls/string_grid.h"
#include "core/errors.h"
#include "core/loading.h"
#include "core/text.h"
#include "mainwindow/lambda_window.h"
#include "tests/diagram_window/window_fixture.h"

namespace {

// Plays a user loading peak and profile files: a test writes a small file, queues it as the next
// answer of the scripted file dialog, then triggers a menu or pop-up item and checks both the
// model `m` and the texts the windows show. A file that carries its wavelength is loaded at once.
// One without it opens the wavelength window, and the model keeps its old data until OK is
// accepted there. The file choice must be queued before the item is triggered. The refusal tests
// take a snapshot of the model and compare it after each failed or cancelled load.
class Loading : public WindowTest {
 protected:
  Tflilambda& lw() { return *w.flilambda; }
  QAction* peaks_item(const char* caption) { return menu_item({"&File", "&Open", "&Peaks File", caption}); }
  QAction* profile_item(const char* caption) {
    return menu_item({"&File", "&Open", "Diffraction Data File", caption});
  }
  // Rows count from 0: 1 is Cu, 2 is Co and 5 is "Other". The click goes to the viewport because a
  // Qt item view takes its mouse events there, and visualItemRect gives coordinates relative to
  // it.
  void click_anode(int row) {
    QListWidget* list = lw().ListBox3;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  // Clears first, because choosing an anode may already have filled the box and typed keys would
  // be added to that text.
  void type_lambda(const QString& text) {
    lw().Edit57->clear();
    QTest::keyClicks(lw().Edit57, text);
  }
  void ok() { QTest::mouseClick(lw().BitBtn8, Qt::LeftButton); }
  // Three Cu peaks from a DIF2 file, as the Bruker item loads them.
  void load_cu_peaks() {
    // The records are deliberately out of order (40, 30, 50), so sorting by angle and the range
    // taken in file order give different results that the tests can tell apart.
    io.script.choose_open(dir.write("cu.dif", dif2_file(0, {{40, 50}, {30, 100}, {50, 20}}, "corundum", "Cu",
                                                        1.54056f, 1.54439f, 0.5f)));
    peaks_item("&Bruker Format (*.dif)")->trigger();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(m.nb_pics, 3);
  }
  // What a refused or cancelled peak load must leave as it was.
  struct PeakState {
    // Holds copies, so a snapshot stays as it was while the model changes. `grid` is the first
    // data cell of the peak table, which shows whether the screen was redrawn with other data.
    int32_t nb_pics, nb_indexees, format;
    std::string file, title, anode, grid;
    double lambda, pics_lambda, first;
  };
  // The values are matched to the fields by position. Reordering either list among fields of the
  // same type still compiles but compares the wrong things.
  PeakState peak_state() {
    return {m.nb_pics, m.nb_indexees, m.format_pics, m.fichier_pics, m.titre_maille, m.pics_anode.str(),
            f1().StringGrid2->cells(0, 1).toStdString(), m.lambda, m.pics_lambda, m.pic_2theta[1]};
  }
  // Uses EXPECT throughout, so one run reports every field that a refused load has changed.
  void expect_same(const PeakState& a, const PeakState& b) {
    EXPECT_EQ(a.nb_pics, b.nb_pics);
    EXPECT_EQ(a.nb_indexees, b.nb_indexees);
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.file, b.file);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.anode, b.anode);
    EXPECT_EQ(a.grid, b.grid);
    EXPECT_EQ(a.lambda, b.lambda);
    EXPECT_EQ(a.pics_lambda, b.pics_lambda);
    EXPECT_EQ(a.first, b.first);
  }
};

// The weighted mean (2 · 1.54056 + 1.54439) / 3 is about 1.54184; this is the rounded value the
// window offers for Cu. Typing " 1.54180" converts to the same double, so exact comparison works.
const double kCuMean = 1.5418;

}  // namespace

TEST_F(Loading, PeakFileAndProfileThroughTheMenusEndToEnd) {
  load_cu_peaks();
  const FileDialogRequest& r = io.script.open_requests.back();
  EXPECT_EQ(r.filter,
            "Bruker Format (*.dif)|*.dif|XFIT Format (*.txt)|*.txt|WINFIT Format (*.dat)|*.dat|Philips format "
            "(*.di)|*.di|Column format (*.prn)|*.prn|Crysfire format (*.cdt)|*.cdt|Other column format (*.*)|*.*");
  EXPECT_EQ(r.filter_index, 1);
  EXPECT_EQ(m.repertoire_courant, dir.str());
  // Sorted by 2θ with their intensities; the wavelength is λ1, named Cu.
  EXPECT_DOUBLE_EQ(m.pic_2theta[1], 30);
  EXPECT_DOUBLE_EQ(m.pic_aire[1], 100);
  EXPECT_DOUBLE_EQ(m.pic_2theta[3], 50);
  // The file stores λ1 as a 4-byte float. The expected value takes the same rounding, since the
  // double 1.54056 differs from it by more than EXPECT_DOUBLE_EQ allows.
  EXPECT_DOUBLE_EQ(m.pics_lambda, static_cast<float>(1.54056));
  EXPECT_EQ(m.lambda, m.pics_lambda);
  EXPECT_EQ(m.pics_anode, "Cu");
  EXPECT_EQ(m.format_pics, 1);
  EXPECT_EQ(m.fichier_pics, dir.file("cu.dif"));
  // The file's window: from the first peak read - 0.1 to the last + 0.1.
  EXPECT_DOUBLE_EQ(m.theta2_min, 39.9);
  EXPECT_DOUBLE_EQ(m.theta2_max, 50.1);
  EXPECT_DOUBLE_EQ(m.theta2_min_initial, 39.9);
  EXPECT_EQ(f1().edit7->text(), " 1.54056");
  EXPECT_EQ(f1().Edit30->text(), "   39.90");
  EXPECT_EQ(f1().Edit31->text(), "   50.10");
  // isVisibleTo asks whether the panel would appear once the main window does, so the check does
  // not depend on that window being on the screen.
  EXPECT_TRUE(f1().Panel20->isVisibleTo(&f1()));
  EXPECT_EQ(f1().Edit49->text(), "Cu");
  EXPECT_EQ(f1().Label50->text(), "File: cu.dif");
  EXPECT_EQ(f1().Label55->text(), "Sample: corundum");
  EXPECT_EQ(f1().Label6->text(), "Observed reflections (cu.dif)");
  EXPECT_EQ(f1().StringGrid2->row_count(), 20);
  // Cells are addressed as (column, row), with the peaks from row 1: column 0 is 2θ, 1 the spacing
  // d, 2 the intensity and 3 the peak's number. Cell (2, 2) is thus the intensity 50 of the second
  // peak, at 40°.
  EXPECT_EQ(f1().StringGrid2->cells(0, 1), " 30.000");
  // Bragg's law, d = λ / (2 sin θ). Dividing 2θ in degrees by 114.5916 = 360/π gives θ in radians:
  // 30 becomes 15°, and d is about 2.976. The tolerance allows for the rounding of the displayed
  // text.
  const double d = 1.54056 / (2 * std::sin(30 / 114.5916));
  EXPECT_NEAR(f1().StringGrid2->cells(1, 1).toDouble(), d, 5e-5);
  EXPECT_EQ(f1().StringGrid2->cells(2, 2), "      50");
  EXPECT_EQ(f1().StringGrid2->cells(3, 3), "3");
  // The sticks: 40 lies in the view, 30 to its left.
  const QImage& img = f6().Image1->picture;
  // The pixel is read three rows above the axis, so the axis line itself cannot pass for a stick.
  const int axis = img.height() - 50, x40 = vers_pixel(f6().vue, 40, 0).x;
  EXPECT_EQ(from_qrgb(img.pixel(x40, axis - 3)), kBlack);
  EXPECT_EQ(f6().Label2->text(), "Measured reflections: cu.dif");

  // The profile from the Diagram window's button: its wavelength agrees.
  std::vector<int> counts(201, 100);
  // Point 100 lies at 35 + 100 · 0.1 = 45°, the middle of the 201 points. It stands 1000 counts
  // above the flat background of 100.
  counts[100] = 1100;
  io.script.choose_open(dir.write("scan.dat", rietveld_scan(35, 0.1, counts)));
  QTest::mouseClick(f6().BitBtn3, Qt::LeftButton);
  ASSERT_TRUE(f6().PopupMenu2->isVisible());
  popup_item(f6().PopupMenu2, "&Rietveld Format (*.dat)")->trigger();
  // Triggering an action from code does not close its menu as a click would, so the test hides it.
  f6().PopupMenu2->hide();
  EXPECT_EQ(io.script.open_requests.back().filter,
            "Brucker Format (*.raw)|*.raw|Rietveld Format (*.dat)|*.dat|CPI Format (*.cpi)|*.cpi|Philips Format "
            "(*.rd)|*.rd");
  EXPECT_EQ(io.script.open_requests.back().filter_index, 2);
  EXPECT_EQ(m.nb_points_profil, 201);
  EXPECT_EQ(m.lambda, m.pics_lambda);  // the peaks' wavelength stays the working one
  // The scan starts at 35°, yet the range set by the peaks is kept.
  EXPECT_DOUBLE_EQ(m.theta2_min, 39.9);
  EXPECT_TRUE(f1().Panel21->isVisibleTo(&f1()));
  EXPECT_EQ(f1().Label53->text(), "File: scan.dat");
  EXPECT_EQ(f6().Label1->text(), "Observed profile: scan.dat");
  // The profile's peak at 45°, scaled to 100: the polyline reaches the top of the plot.
  const QImage& both = f6().Image1->picture;
  const int x45 = vers_pixel(f6().vue, 45, 0).x, top = vers_pixel(f6().vue, 45, 100).y;
  int black = 0;
  // Looks at three neighbouring columns, because rounding to pixels may put the tip of the line
  // one column aside.
  for (int dx = -1; dx <= 1; ++dx) black += from_qrgb(both.pixel(x45 + dx, top)) == kBlack;
  EXPECT_GT(black, 0);
  EXPECT_TRUE(io.errors().empty());
}

TEST_F(Loading, TheTabsFileButtonShowsTheEntryPanelAndPopsUpThePeakKinds) {
  f1().show();
  QTest::mouseClick(f1().Color95Button1, Qt::LeftButton);
  EXPECT_TRUE(f1().panel6->isVisibleTo(&f1()));
  EXPECT_TRUE(f1().Color95Button3->isVisibleTo(&f1()));
  EXPECT_TRUE(f1().Color95Button4->isVisibleTo(&f1()));
  ASSERT_TRUE(f1().PopupMenu1->isVisible());
  const char* captions[] = {"&Bruker Format (*.dif)", "&XFIT Format (*.txt)", "&WINFIT Format (*.dat)",
                            "&Philips Format (*.di)", "&Column format (*.prn)", "Cr&ysfire format (*.cdt)",
                            "Co&lumn format (*.*)"};
  ASSERT_EQ(f1().PopupMenu1->actions().size(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f1().PopupMenu1->actions()[i]->text(), captions[i]);
  // The seventh field of the fourth line is the wavelength, 1.7902; the peaks follow, with 2θ in
  // their last column.
  io.script.choose_open(dir.write("p.cdt", "x\r\nx\r\nx\r\nX,2,0,0,0,0,1.7902,1\r\n 100 0 0 0 20.5\r\n 50 0 0 0 30.5\r\n"));
  // The actions count from 0 and the dialog's filters from 1, so action 5 must ask for filter 6.
  f1().PopupMenu1->actions()[5]->trigger();
  f1().PopupMenu1->hide();
  EXPECT_EQ(io.script.open_requests.back().filter_index, 6);
  EXPECT_EQ(m.nb_pics, 2);
  // The file names no anode. "Co" goes with the wavelength 1.7902, whereas 1.6 in the Crysfire
  // test below gives "?".
  EXPECT_EQ(m.pics_anode, "Co");
}

TEST_F(Loading, TheKindFollowsTheFilesOwnExtension) {
  // Three hints disagree here: the folder ends in .txt, the menu item asks for .di and the file
  // ends in .dif. The file's own ending must decide.
  std::filesystem::create_directory(dir.path() / "run.txt");
  io.script.choose_open(dir.write("run.txt/scan.dif", dif2_file(0, {{30, 100}}, "", "Cu", 1.54056f, 0, 0)));
  peaks_item("&Philips Format (*.di)")->trigger();
  // The dialog still opens on the filter of the item that was chosen; the extension counts only
  // once a file is picked.
  EXPECT_EQ(io.script.open_requests.back().filter_index, 4);
  EXPECT_EQ(m.format_pics, 1);  // read as a DIF file, with its wavelength
  EXPECT_EQ(m.nb_pics, 1);
  EXPECT_FALSE(lw().isVisible());
  EXPECT_EQ(m.repertoire_courant, (dir.path() / "run.txt").string());
  io.script.choose_open(dir.write("next.dif", dif2_file(0, {{31, 100}}, "", "Cu", 1.54056f, 0, 0)));
  peaks_item("&Bruker Format (*.dif)")->trigger();
  // The second dialog starts in the folder of the first file. The request is recorded with the
  // folder current at that time, before the new choice can change it.
  EXPECT_EQ(io.script.open_requests.back().initial_dir, (dir.path() / "run.txt").string());
}

// The Cu load first leaves a ratio of 0.5 and an anode in the model, so values left over from it
// would show up in the checks on the second file.
TEST_F(Loading, CrysfireFilesDropThePreviousRatioAndAnode) {
  load_cu_peaks();
  ASSERT_EQ(m.pics_ratio, 0.5);
  io.script.choose_open(dir.write("p.cdt", "x\r\nx\r\nx\r\nX,1,0,0,0,0,1.6,1\r\n 100 0 0 0 20.5\r\n"));
  peaks_item("Cr&ysfire format (*.cdt)")->trigger();
  EXPECT_EQ(m.pics_lambda, 1.6);
  EXPECT_EQ(m.pics_ratio, 0);
  EXPECT_EQ(m.pics_anode, "?");
}

TEST_F(Loading, LambdaMissingForAPeakFileCompletesItFromTheChosenAnode) {
  io.script.choose_open(dir.write("p.prn", column_peaks({25, 15, 35})));
  peaks_item("&Column format (*.prn)")->trigger();
  ASSERT_TRUE(lw().isVisible());
  EXPECT_EQ(lw().mode_lambda, 1);
  EXPECT_EQ(lw().size(), QSize(284, 345));
  EXPECT_EQ(lw().pos(), QPoint(200, 108));
  EXPECT_EQ(lw().ListBox3->count(), 6);
  EXPECT_EQ(lw().ListBox3->item(5)->text(), "Other");
  EXPECT_TRUE(lw().ListBox3->selectedItems().isEmpty());
  // The element type is spelled out because labels and edit boxes are different pointer types,
  // from which no common list type can be deduced.
  for (QWidget* hidden : std::initializer_list<QWidget*>{lw().Label61, lw().Label64, lw().Label44, lw().Edit51,
                                                        lw().Edit54, lw().Edit57})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  EXPECT_EQ(lw().Edit51->text(), "0");
  EXPECT_EQ(m.nb_pics, 0);  // nothing is read before OK
  EXPECT_TRUE(m.fichier_pics.empty());

  click_anode(1);
  EXPECT_TRUE(lw().Edit51->isVisible());
  EXPECT_TRUE(lw().Edit57->isVisible());
  EXPECT_EQ(lw().Edit51->text(), " 1.54056");
  EXPECT_EQ(lw().Edit54->text(), " 1.54439");
  EXPECT_EQ(lw().Edit57->text(), " 1.54180");
  // Away and back, and the return from its own error box, keep the choice.
  f1().show();
  // The focus changes are reported by hand. The main window must be shown first, since
  // windowHandle is null for a widget that has no native window yet.
  w.note_focus_window(f1().windowHandle());
  w.note_focus_window(lw().windowHandle());
  EXPECT_EQ(lw().ListBox3->currentRow(), 1);
  // One stray character after the number refuses the whole text. The pending file stays waiting,
  // so correcting the box and pressing OK again completes the same load.
  type_lambda("1.5418x");
  ok();
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Lambda error!"});
  EXPECT_TRUE(lw().isVisible());
  EXPECT_EQ(lw().ListBox3->currentRow(), 1);
  EXPECT_TRUE(lw().Edit51->isVisible());
  EXPECT_EQ(m.nb_pics, 0);

  type_lambda(" 1.54180");
  ok();
  EXPECT_FALSE(lw().isVisible());
  ASSERT_EQ(m.nb_pics, 3);
  EXPECT_EQ(m.pic_2theta[1], 15);
  // A non-zero value in the box becomes the working wavelength as typed, while λ1, λ2 and the
  // ratio come from the chosen anode.
  EXPECT_EQ(m.pics_lambda, kCuMean);
  EXPECT_EQ(m.pics_lambda1, 1.54056);
  EXPECT_EQ(m.pics_lambda2, 1.54439);
  EXPECT_EQ(m.pics_ratio, 0.5);
  EXPECT_EQ(m.pics_anode, "Cu");
  EXPECT_EQ(m.lambda, kCuMean);
  EXPECT_EQ(m.format_pics, 5);
  EXPECT_EQ(f1().edit7->text(), " 1.54180");
}

TEST_F(Loading, LambdaMissingWithOtherOrNoAnode) {
  // The extension .xy belongs to none of the named kinds, so the file is read as the seventh, the
  // other column format.
  io.script.choose_open(dir.write("p.xy", column_peaks({25})));
  peaks_item("Other column format  (*.*)")->trigger();
  ok();  // the hidden λ box is empty
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Lambda error!"});
  click_anode(5);
  EXPECT_FALSE(lw().Edit51->isVisible());
  EXPECT_TRUE(lw().Edit57->isVisible());
  type_lambda("1.6");
  ok();
  EXPECT_EQ(m.format_pics, 7);
  EXPECT_EQ(m.pics_lambda, 1.6);
  EXPECT_EQ(m.pics_lambda1, 0);
  EXPECT_EQ(m.pics_anode, "Xx");
  EXPECT_EQ(m.pics_ratio, 0.5);

  io.script.choose_open(dir.write("q.prn", column_peaks({26})));
  peaks_item("&Column format (*.prn)")->trigger();
  ASSERT_TRUE(lw().ListBox3->selectedItems().isEmpty());  // opened afresh; the λ box keeps "1.6"
  ok();
  EXPECT_EQ(m.pic_2theta[1], 26);
  EXPECT_EQ(m.pics_lambda, 1.6);
  // No selected row differs from choosing "Other": here the anode is "?" and the ratio 1.0, there
  // they were "Xx" and 0.5.
  EXPECT_EQ(m.pics_anode, "?");
  EXPECT_EQ(m.pics_ratio, 1.0);
}

TEST_F(Loading, LambdaMissingForAProfile) {
  m.lambda = 2.0;  // stays until the profile is complete
  io.script.choose_open(dir.write("scan.dat", rietveld_scan(10, 0.5, std::vector<int>(41, 10), "no wavelength")));
  profile_item("&Rietveld format (*.dat)")->trigger();
  ASSERT_TRUE(lw().isVisible());
  EXPECT_EQ(lw().mode_lambda, 2);
  EXPECT_EQ(m.nb_points_profil, 0);
  EXPECT_TRUE(m.fichier_profil.empty());
  EXPECT_EQ(m.lambda, 2.0);
  click_anode(1);
  // A zero asks for the mean of the anode's lines instead of being an error. With λ2 weighted by
  // the ratio 0.5 it is (1.54056 + 0.772195) / 1.5, about 1.54184.
  type_lambda("0");
  ok();
  EXPECT_FALSE(lw().isVisible());
  EXPECT_EQ(m.nb_points_profil, 41);
  EXPECT_DOUBLE_EQ(m.profil_lambda, (1.54056 + 0.5 * 1.54439) / 1.5);
  EXPECT_EQ(m.lambda, m.profil_lambda);
  EXPECT_EQ(m.profil_anode, "Cu");
  EXPECT_DOUBLE_EQ(m.theta2_min, 10);
  // The 41 points at steps of 0.5 end at 10 + 40 · 0.5 = 30. With no peaks loaded, the profile
  // sets the range.
  EXPECT_DOUBLE_EQ(m.theta2_max_initial, 30);
  EXPECT_TRUE(f1().Panel21->isVisibleTo(&f1()));
  // Width 8 with 5 decimals, hence a leading blank as in " 1.54184".
  EXPECT_EQ(f1().edit7->text().toStdString(), format_real(m.profil_lambda, 8, 5));
}

TEST_F(Loading, AProfileThatDisagreesWithThePeaksKeepsTheWindowOpen) {
  load_cu_peaks();
  io.script.choose_open(dir.write("scan.dat", rietveld_scan(10, 0.5, std::vector<int>(41, 10), "no wavelength")));
  profile_item("&Rietveld format (*.dat)")->trigger();
  click_anode(2);  // Co
  ok();
  // The Co wavelength clashes with that of the loaded Cu peaks. The refusal comes before anything
  // of the profile is stored, and a second choice in the same window can still complete the load.
  EXPECT_EQ(io.errors(), std::vector<std::string>{kWavelengthsDiffer});
  EXPECT_TRUE(lw().isVisible());
  EXPECT_EQ(m.nb_points_profil, 0);
  EXPECT_EQ(m.profil_lambda, 0);
  click_anode(1);
  ok();
  EXPECT_FALSE(lw().isVisible());
  EXPECT_EQ(m.nb_points_profil, 41);
  EXPECT_DOUBLE_EQ(m.theta2_min, 39.9);  // the peaks' range stays
}

TEST_F(Loading, RefusedOrCancelledPeakLoadsLeaveTheDataAsTheyWere) {
  load_cu_peaks();
  // The Cu profile is there so that a later peak file has a wavelength to clash with.
  io.script.choose_open(dir.write("cu.raw", raw2_file(0, 10, 1, std::vector<float>(50, 10.f))));
  profile_item("&Bruker Format (*.raw)")->trigger();
  ASSERT_EQ(m.nb_points_profil, 50);
  // Set by hand to values that differ from a cleared model, so a reset of the cell title or of the
  // indexed count by a failed load is noticed.
  m.nb_indexees = 2;
  m.titre_maille = "kept";
  const PeakState before = peak_state();

  io.script.open_choices.push_back(std::nullopt);  // Cancel
  peaks_item("&Bruker Format (*.dif)")->trigger();
  expect_same(peak_state(), before);

  io.script.choose_open(dir.write("bad.dif", "XXXXgarbage"));  // refused by the reader
  peaks_item("&Bruker Format (*.dif)")->trigger();
  EXPECT_EQ(io.errors().back(), "Unknown file type!");
  expect_same(peak_state(), before);

  // Another wavelength than the profile's.
  io.script.choose_open(dir.write("co.di", philips_di_file(1, 1.78897, 1.79285, 0.5, 0, "", {{4000, 300}})));
  // The file itself is readable: one peak at 4000 · 0.005 = 20°, with λ1 = 1.78897. It is refused
  // only when compared with the Cu profile.
  peaks_item("&Philips Format (*.di)")->trigger();
  EXPECT_EQ(io.errors().back(), kWavelengthsDiffer);
  expect_same(peak_state(), before);

  // "Lambda missing" closed without OK.
  io.script.choose_open(dir.write("p.prn", column_peaks({25})));
  peaks_item("&Column format (*.prn)")->trigger();
  ASSERT_TRUE(lw().isVisible());
  lw().close();
  expect_same(peak_state(), before);

  // A file gone: the standard text, and nothing changed.
  io.script.choose_open(dir.file("gone.dif"));
  try {
    // Called directly and not through the menu item, because an exception thrown from a slot must
    // not pass through Qt's signal delivery. Here it reaches the catch below.
    f1().ouvre_fichier_pics(1);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), kFileNotFound);
  }
  expect_same(peak_state(), before);
}

TEST_F(Loading, RefusedOrCancelledProfileLoadsLeaveTheProfile) {
  io.script.choose_open(dir.write("a.raw", raw2_file(0, 10, 1, std::vector<float>(50, 10.f), "first")));
  profile_item("&Bruker Format (*.raw)")->trigger();
  ASSERT_EQ(m.nb_points_profil, 50);
  const double lambda = m.profil_lambda, working = m.lambda, start = m.theta2_min;
  const std::string sample = m.echantillon_profil;
  // Checks the wavelength of the profile and the working one separately, since a load could
  // replace either without the other.
  auto expect_kept = [&] {
    EXPECT_EQ(m.nb_points_profil, 50);
    EXPECT_EQ(m.fichier_profil, dir.file("a.raw"));
    EXPECT_EQ(m.echantillon_profil, sample);
    EXPECT_EQ(m.profil_lambda, lambda);
    EXPECT_EQ(m.lambda, working);
    EXPECT_EQ(m.theta2_min, start);
  };
  io.script.open_choices.push_back(std::nullopt);
  profile_item("&Bruker Format (*.raw)")->trigger();
  expect_kept();
  // The extension selects the raw reader, but the opening bytes name no layout it accepts, so the
  // refusal comes from the content.
  io.script.choose_open(dir.write("bad.raw", "RAW9 nothing"));
  profile_item("&Bruker Format (*.raw)")->trigger();
  EXPECT_FALSE(io.errors().empty());
  expect_kept();
  // Nine points from 5°, unlike the 50 from 10° already loaded, so a scan stored before OK would
  // change the count and the range.
  io.script.choose_open(dir.write("b.dat", rietveld_scan(5, 1, std::vector<int>(9, 3), "no wavelength")));
  profile_item("&Rietveld format (*.dat)")->trigger();
  lw().close();
  expect_kept();
}
