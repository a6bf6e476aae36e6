// The "Measured reflections" tab driven through its controls: peaks typed in
// the grid, its buttons, the four saves and "Change" of "Current values".
#include <QFrame>
#include <QRadioButton>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "controls/color95_button.h"
#include "controls/radio_group.h"
#include "core/peak_files.h"
#include "core/profile_files.h"
#include "core/saves.h"
#include "tests/files/binary_fixtures.h"
#include "tests/mainwindow/entry_fixture.h"

namespace {

using Peaks = std::vector<std::pair<double, double>>;  // 2θ, intensity

// The tests act on the widgets reached through f() and then check the model m and what the program
// reported through the scripted ports io, so each one covers the whole way from a key or click to
// the stored data.
class EntryTab : public EntryFixture {
 protected:
  void SetUp() override {
    EntryFixture::SetUp();
    // The entry grid and its buttons come with this click, so each test derived from here starts
    // with keyboard entry already chosen.
    QTest::mouseClick(f().Color95Button14, Qt::LeftButton);  // "Keyboard"
  }
  // Row 0 holds the captions, so the first peak is in row 1. Column 0 takes the angle and column 2
  // the intensity.
  TStringGrid* grid() { return f().StringGrid2; }

  // The list as a set: the order is the sort's business.
  Peaks peaks() const {
    Peaks p;
    // The peak arrays count from 1 and nb_pics is the last valid index. The check in the loop
    // makes each test that calls peaks() also verify that the angle as read and the working angle
    // agree after an edit.
    for (int i = 1; i <= m.nb_pics; ++i) {
      EXPECT_EQ(m.pic_2theta_lu[i], m.pic_2theta[i]) << i;
      p.push_back({m.pic_2theta[i], m.pic_aire[i]});
    }
    std::sort(p.begin(), p.end());
    return p;
  }
};

TEST_F(EntryTab, KeyboardShowsTheGridItsButtonsAndTheAnalysisButtons) {
  // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
  // the check doesn't depend on the window being on screen.
  for (QWidget* c : std::initializer_list<QWidget*>{f().panel6, f().Color95Button3, f().Color95Button4, f().Panel12,
                                                    f().Color95Button21, f().Color95Button22, f().Color95Button2,
                                                    f().Color95Button7, f().Color95Button6})
    EXPECT_FALSE(c->isHidden()) << c->objectName().toStdString();
  EXPECT_EQ(grid()->row_count(), 100);
  EXPECT_EQ(grid()->cells(0, 0), "2Theta");
}

TEST_F(EntryTab, TypedPeaksBecomeTheListDetachedFromItsFile) {
  m.fichier_pics = dir_.file("old.dif");
  // Leftovers of an earlier list: a file name and a count of indexed peaks. Both are set to values
  // other than the empty ones, or the checks at the end couldn't show that typing clears them.
  m.nb_indexees = 2;
  type(f().edit7, "1.5406");
  type_in_cell(grid(), 0, 1, "10");  // no intensity: 100
  type_in_cell(grid(), 0, 2, "30");
  type_in_cell(grid(), 2, 2, "50");
  type_in_cell(grid(), 0, 3, "20.25");
  // Each edit rebuilds and sorts the list: 20.25 now stands in row 2.
  EXPECT_EQ(grid()->cells(0, 2).trimmed(), "20.250");
  // Row 2 is 20.25 by now, so the 70 belongs to that peak. The 50 typed in row 2 before the sort
  // has moved to row 3 with its angle of 30.
  type_in_cell(grid(), 2, 2, "70");
  // The message after << is evaluated only when the check fails, so errors()[0] isn't reached with
  // an empty list.
  EXPECT_TRUE(io.errors().empty()) << io.errors()[0];
  EXPECT_EQ(peaks(), (Peaks{{10, 100}, {20.25, 70}, {30, 50}}));
  EXPECT_EQ(m.lambda, 1.5406);
  EXPECT_EQ(m.fichier_pics, "");
  EXPECT_EQ(m.nb_indexees, 0);
  // The range, extremes ± 2°, shown at once.
  EXPECT_EQ(f().Edit30->text(), "    8.00");
  // Both boxes show eight characters with two decimals: 10 - 2 gives 8.00 and 30 + 2 gives 32.00.
  EXPECT_EQ(f().Edit31->text(), "   32.00");
}

TEST_F(EntryTab, ThetaModeStoresTheTypedAngleDoubled) {
  // Item 0 switches the display to theta. The model keeps 2θ all the same, so the 10 typed below
  // is stored as 20, with the default intensity of 100.
  QTest::mouseClick(f().radiogroup1->item(0), Qt::LeftButton);
  ASSERT_TRUE(f().theta_display());
  type(f().edit7, "1.5406");
  type_in_cell(grid(), 0, 1, "10");
  EXPECT_EQ(peaks(), (Peaks{{20, 100}}));
}

TEST_F(EntryTab, BadNumbersAndTheZeroAngleAreRefusedWithTheirRow) {
  // A wavelength has to stand in its box before any peak is typed, since a reading of the grid
  // without one is refused, as the end of this test shows.
  type(f().edit7, "1.5406");
  type_in_cell(grid(), 0, 1, "12");
  ASSERT_EQ(peaks(), (Peaks{{12, 100}}));
  struct Case {
    int col, row;
    const char* text;
    const char* error;
  } cases[] = {
      {0, 2, "abc", "Error at  row,2"},
      {0, 2, "0", "Error at  row,2"},
      {0, 2, "14", ""},
      {0, 3, "16", ""},
      {2, 3, "x", "Error at  row,3"},
  };
  // The cases build on each other: row 2 is refused twice and then takes 14, row 3 takes 16, and
  // only its intensity is bad in the last case. Clearing the messages first makes an accepted edit
  // show up as an empty last message.
  for (const Case& c : cases) {
    io.script.messages.clear();
    type_in_cell(grid(), c.col, c.row, c.text);
    EXPECT_EQ(io.script.last_message(), c.error) << c.text;
  }
  EXPECT_EQ(peaks(), (Peaks{{12, 100}, {14, 100}, {16, 100}}));  // each refusal left the list

  // An empty wavelength and a zero one are refused with different texts. The intensities 5 and 6
  // differ so that the second round types something new into the cell.
  for (auto [lambda, area, error] : {std::tuple{"", "5", "Error on Lambda"}, std::tuple{"0", "6", "Type first the wavelength"}}) {
    type(f().edit7, lambda);
    // Cleared after the wavelength is typed, so that only the message caused by the grid edit is
    // compared.
    io.script.messages.clear();
    type_in_cell(grid(), 2, 3, area);
    EXPECT_EQ(io.script.last_message(), error);
  }
}

TEST_F(EntryTab, AClickWithoutAnEditLeavesALoadedList) {
  m.nb_pics = 2;
  m.pic_2theta[1] = m.pic_2theta_lu[1] = 10.12345;
  m.pic_2theta[2] = m.pic_2theta_lu[2] = 20.5;
  m.pic_aire[1] = 33.3;
  m.pic_aire[2] = 100;
  m.pics_imax = 3000;
  m.theta2_min = 5;
  m.theta2_max = 60;
  m.fichier_pics = dir_.file("run.dif");
  // The grid shows three decimals while the model holds 10.12345, and the intensity cells stay
  // empty. If a mere click caused the grid to be read again, the angle would become 10.123 and the
  // intensity 100 in place of 33.3, which the checks below would catch.
  grid()->set_cells(0, 1, "10.123");
  grid()->set_cells(0, 2, "20.500");
  f().edit7->setText(" 1.54060");
  click_cell(grid(), 0, 2);
  click_cell(grid(), 2, 1);
  QTest::keyClick(grid(), Qt::Key_Down);
  // An editor opened and left without a change, on a filled and an empty cell.
  for (int row : {1, 4}) {
    click_cell(grid(), 0, row);
    // F2 opens the editor without typing a character, unlike type_in_cell(), whose first key
    // already changes the text.
    QTest::keyClick(grid(), Qt::Key_F2);
    ASSERT_NE(QApplication::focusWidget(), grid()) << "no editor";
    click_cell(grid(), 2, 3);
  }
  // Lets work that was queued by the clicks run before the model is checked, so that a late
  // reading of the grid can't go unnoticed.
  QCoreApplication::processEvents();
  EXPECT_EQ(m.pic_2theta[1], 10.12345);
  EXPECT_EQ(m.pic_aire[1], 33.3);
  EXPECT_EQ(m.pics_imax, 3000);
  EXPECT_EQ(m.theta2_max, 60);
  EXPECT_EQ(m.fichier_pics, dir_.file("run.dif"));
}

TEST_F(EntryTab, EraseEmptiesTheListItsPairsAndTheWavelengthBox) {
  type(f().edit7, "1.5406");
  type_in_cell(grid(), 0, 1, "30");
  // Set after the typing, because an edit itself clears the file name and the indexed count. Set
  // earlier, they would be empty before the button is pressed and the test would prove nothing
  // about it.
  m.fichier_pics = dir_.file("run.dif");
  m.nb_indexees = 1;
  // Shown by hand so that finding it hidden afterwards is the work of the button.
  f().Panel20->show();
  QTest::mouseClick(f().Color95Button3, Qt::LeftButton);
  EXPECT_EQ(m.nb_pics, 0);
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(m.fichier_pics, "");
  EXPECT_EQ(f().edit7->text(), "");
  EXPECT_EQ(grid()->cells(0, 1), "");
  EXPECT_EQ(grid()->cells(0, 0), "2Theta");
  EXPECT_TRUE(f().Panel20->isHidden());
  for (QWidget* b : std::initializer_list<QWidget*>{f().Color95Button21, f().Color95Button22, f().Color95Button2,
                                                    f().Color95Button7, f().Color95Button6})
    EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
  // The empty wavelength box is the next reading's first refusal.
  type_in_cell(grid(), 0, 1, "31");
  EXPECT_EQ(io.script.last_message(), "Error on Lambda");
}

TEST_F(EntryTab, EnteringTheWavelengthBoxDropsTheCalculatedReflections) {
  m.nb_raies_calc = 12;
  // Entering another box must leave the count alone; only the wavelength box drops it.
  QTest::mouseClick(f().Edit30, Qt::LeftButton);
  EXPECT_EQ(m.nb_raies_calc, 12);
  QTest::mouseClick(f().edit7, Qt::LeftButton);
  EXPECT_EQ(m.nb_raies_calc, 0);
  // Back from a box of ours is no entry.
  m.nb_raies_calc = 12;
  // Qt gives this reason when a box regains the focus because its window became active again.
  // Sending the event directly tests that path without a second window, and the count of 12 has to
  // survive it.
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(f().edit7, &back);
  EXPECT_EQ(m.nb_raies_calc, 12);
}

TEST_F(EntryTab, SaveOpensItsPopUpBesideTheWindow) {
  QTest::mouseClick(f().Color95Button4, Qt::LeftButton);
  // The click returns with the menu still open, so the test can inspect it. A menu run in a
  // blocking loop would hold the test up here.
  ASSERT_TRUE(f().PopupMenu3->isVisible());
  EXPECT_EQ(f().PopupMenu3->pos(), f().pos() + QPoint(170, 110));
  QStringList items;
  for (QAction* a : f().PopupMenu3->actions()) items << a->text();
  EXPECT_EQ(items, (QStringList{"&Bruker Format (*.dif)", "&Column Format (*.prn)"}));
  // An open pop-up takes the mouse and keyboard input, so it is closed before the test ends.
  f().PopupMenu3->hide();
}

// The four saves, each read back by our own reader.
class Saves : public EntryTab {
 protected:
  // Puts three peaks and a five-point profile straight into the model, without the grid or a file,
  // so that all four formats have something to write.
  void SetUp() override {
    EntryTab::SetUp();
    m.lambda = 1.54184;
    m.nb_pics = 3;
    const double p[3][2] = {{12.5, 100}, {20.125, 40}, {33.75, 7}};
    for (int i = 1; i <= 3; ++i) {
      m.pic_2theta[i] = m.pic_2theta_lu[i] = p[i - 1][0];
      m.pic_aire[i] = p[i - 1][1];
    }
    m.pics_imax = 100;
    m.theta2_min = 10;
    // Only a name: no such file is written. It lets the tests tell whether a save has replaced the
    // list's file name or left it.
    m.fichier_pics = dir_.file("typed.dif");
    m.nb_points_profil = 5;
    m.profil_lambda = m.lambda;
    m.profil_lambda1 = 1.5406;
    m.profil_lambda2 = 1.54439;
    m.profil_imin = 0;
    m.profil_imax = 5000;
    // Intensities are stored as percentages of the span from profil_imin to profil_imax: 20 stands
    // for 1000 here and 100 for 5000. The angles run from 10.00 to 10.08.
    for (int i = 1; i <= 5; ++i) {
      m.profil_2theta[i] = static_cast<float>(10 + 0.02 * (i - 1));
      m.profil_int[i] = static_cast<float>(20 * i);
    }
  }

  // The captions lead menu_action() to the item. The filter number counts from 1 in the order of
  // the save dialog's filter list and also selects the reader in read_back().
  struct Format {
    const char* menu[4];
    const char* extension;
    int filter;
    bool peaks;
  };
  static constexpr Format kFormats[4] = {
      {{"&File", "Save", "&Peaks", "&Bruker Format (*.dif)"}, ".dif", 1, true},
      {{"&File", "Save", "&Peaks", "&Column Format (*.prn)"}, ".prn", 2, true},
      {{"&File", "Save", "&Profile", "&Bruker Format (*.raw)"}, ".raw", 3, false},
      {{"&File", "Save", "&Profile", "&CPI Format (*.cpi)"}, ".cpi", 4, false},
  };
  // The file name, and the answer where a question is expected, have to be scripted before this
  // call, because trigger() runs the save at once.
  void save(const Format& fmt) {
    QAction* a = menu_action({fmt.menu[0], fmt.menu[1], fmt.menu[2], fmt.menu[3]});
    ASSERT_NE(a, nullptr);
    a->trigger();
  }
  // The file read back into a fresh model by the reader of its kind.
  Model read_back(const Format& fmt, const std::string& path) {
    // A fresh model and separate ports keep the reading apart from m and io, so that nothing left
    // in m can pass for file content and the messages under test stay as they were.
    Model back;
    back.repertoire_courant = dir_.str();
    ScriptedPorts quiet;
    bool ok = false;
    if (fmt.peaks) {
      back.fichier_pics = path;
      ok = fmt.filter == 1 ? lit_fichier_dif(back, quiet) : lit_fichier_colonne(back, quiet);
    } else {
      back.fichier_profil = path;
      ok = fmt.filter == 3 ? lit_profil_bruker_raw(back, quiet) : lit_profil_cpi(back, quiet);
    }
    // An EXPECT and not an ASSERT, since a fatal check can't be used in a function that returns a
    // value.
    EXPECT_TRUE(ok) << path;
    return back;
  }
};

TEST_F(Saves, EachFormatWritesTheNameWithItsExtensionAndReadsBack) {
  for (const Format& fmt : kFormats) {
    SCOPED_TRACE(fmt.extension);
    // The chosen name has no extension, so the one found on disk below must have been added by the
    // save.
    io.script.choose_save(dir_.file("run"), fmt.filter);
    save(fmt);
    // The four items share one filter list but each asks with its own index.
    ASSERT_EQ(io.script.save_requests.back().filter_index, fmt.filter);
    EXPECT_EQ(io.script.save_requests.back().filter,
              "Bruker Format (*.dif)|*.dif|Column Format (*.prn)|*.prn|Brucker Format (*.raw)|*.raw|CPI Format "
              "(*.cpi)|*.cpi");
    const std::string path = dir_.file(std::string("run") + fmt.extension);
    ASSERT_TRUE(std::filesystem::exists(path));
    // Peak saves and profile saves record their path in different fields.
    EXPECT_EQ(fmt.peaks ? m.fichier_pics : m.fichier_profil_sauve, path);
    const Model back = read_back(fmt, path);
    if (fmt.peaks) {
      ASSERT_EQ(back.nb_pics, 3);
      for (int i = 1; i <= 3; ++i) EXPECT_NEAR(back.pic_2theta[i], m.pic_2theta[i], 1e-3) << i;
      if (fmt.filter == 1) EXPECT_NEAR(back.pics_lambda1, 1.54184, 1e-5);
    } else {
      ASSERT_EQ(back.nb_points_profil, 5);
      for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(back.profil_2theta[i], m.profil_2theta[i]) << i;
      EXPECT_NEAR(back.profil_lambda, 1.54184, 1e-5);
    }
  }
  EXPECT_TRUE(f().Panel2->isHidden());  // the CPI save hides the cell panel
  EXPECT_EQ(m.fichier_profil, "");      // a profile save leaves the loaded profile's name
}

TEST_F(Saves, AnExistingFileIsReplacedOnlyAfterYes) {
  const Format& dif = kFormats[0];
  const std::string path = dir_.write("old.dif", "kept");
  const std::string before = m.fichier_pics;
  // No and Cancel must have the same effect: one beep, the question, and both the file and the
  // list's file name untouched.
  for (Answer a : {Answer::No, Answer::Cancel}) {
    io.script.choose_save(path);
    io.script.answer(a);
    const int beeps = io.script.beeps;
    save(dif);
    EXPECT_EQ(io.script.beeps, beeps + 1);
    EXPECT_EQ(io.script.last_message(), kFileExists);
    EXPECT_EQ(dir_.read("old.dif"), "kept");
    EXPECT_EQ(m.fichier_pics, before);  // a later "Change" reads the list's own file
  }
  io.script.choose_save(path);
  io.script.answer(Answer::Yes);
  save(dif);
  EXPECT_EQ(m.fichier_pics, path);
  // Three peaks read back prove that the old text was really replaced and not just the name taken
  // over.
  EXPECT_EQ(read_back(dif, path).nb_pics, 3);

  // A name holding the extension anywhere gets none added; Cancel writes nothing.
  io.script.choose_save(dir_.file("a.dif.bak"));
  save(dif);
  EXPECT_TRUE(std::filesystem::exists(dir_.file("a.dif.bak")));
  // An empty choice stands for a cancelled dialog. The name checked below is therefore still that
  // of the save before it.
  io.script.save_choices.push_back(std::nullopt);
  save(kFormats[1]);
  EXPECT_EQ(m.fichier_pics, dir_.file("a.dif.bak"));
}

TEST_F(Saves, NothingToSaveIsRefusedBeforeTheDialog) {
  m.nb_pics = 0;
  // A single point is still too few for a profile, which gets another message than the empty
  // profile tried further down.
  m.nb_points_profil = 1;
  const char* refusals[4] = {"No measured reflection angles!", "No measured reflection angles!",
                             "Not enough points to save the profile", "Not enough points to save the profile"};
  for (int i = 0; i < 4; ++i) {
    save(kFormats[i]);
    EXPECT_EQ(io.script.last_message(), refusals[i]);
  }
  m.nb_points_profil = 0;
  save(kFormats[2]);
  EXPECT_EQ(io.script.last_message(), "No pattern!");
  EXPECT_TRUE(io.script.save_requests.empty());
}

// "Change" with a profile and an unsorted peak file read again.
class Change : public EntryTab {
 protected:
  void SetUp() override {
    EntryTab::SetUp();
    std::string cpi = "SIETRONICS XRD SCAN\r\n10\r\n20\r\n1\r\nCu\r\n1.5406\r\ndate\r\n1\r\nSampleIdent s\r\nSCANDATA\r\n";
    // Eleven points from 10 to 20 in steps of 1, with a count of 100 times the angle: 1000 at 10,
    // 1900 at 19. The expected values of the tests follow from this.
    for (int i = 0; i <= 10; ++i) cpi += std::to_string(1000 + 100 * i) + "\r\n";
    m.fichier_profil = dir_.write("scan.cpi", cpi);
    ASSERT_TRUE(lit_profil_cpi(m, io));
    // The peaks are out of order on purpose, so that clipping can't rely on a sorted file.
    m.fichier_pics = dir_.write("Run.Dif", dif2_file(96, {{15, 10}, {11, 20}, {19, 30}, {12, 40}, {17.5, 50}}));
    ASSERT_TRUE(lit_fichier_dif(m, io));
    m.lambda = 1.5406;
    m.theta2_min = 10;
    m.theta2_max = 20;
    f().affiche_valeurs_courantes();
  }
  void press_change(const QString& lo, const QString& hi, Answer a = Answer::Yes) {
    type(f().Edit30, lo);
    type(f().Edit31, hi);
    // Queued before the click, because the question is asked while the click is being handled.
    io.script.answer(a);
    QTest::mouseClick(f().BitBtn12, Qt::LeftButton);
  }
  // Sorted in a copy, so that the tests compare which peaks are left and not their order.
  std::vector<double> angles() const {
    std::vector<double> v;
    for (int i = 1; i <= m.nb_pics; ++i) v.push_back(m.pic_2theta[i]);
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(Change, TheFilesAreReadAgainAndClippedToTheNewRange) {
  press_change("13", "16");
  EXPECT_EQ(io.script.messages.front().text, "The initial angle range will be lost. Do you want to continue?");
  // The points 13, 14, 15 and 16 remain, both limits included. Of the peaks only 15 lies inside.
  EXPECT_EQ(m.nb_points_profil, 4);
  EXPECT_EQ(angles(), (std::vector<double>{15}));
  EXPECT_EQ(f().Edit34->text(), " 1.54060");
  // The second range reaches beyond the first: both files come back, clipped again.
  m.nb_indexees = 3;
  // The points at 12 and from 17 to 19 were dropped by the first change, so they can only come
  // back from the files. The count of indexed peaks is set just before to show that this change
  // clears it.
  press_change("11.5", "19");
  EXPECT_TRUE(io.errors().empty()) << io.errors()[0];
  EXPECT_EQ(m.theta2_min, 11.5);
  EXPECT_EQ(m.theta2_max_initial, 19);
  ASSERT_EQ(m.nb_points_profil, 8);  // 12 .. 19
  EXPECT_EQ(m.profil_2theta[1], 12);
  // The percentages are scaled anew to the clipped part: the count at 19 is now the highest and
  // stands at 100. The next check turns it back into the count of 1900.
  EXPECT_FLOAT_EQ(m.profil_int[8], 100);
  EXPECT_NEAR(m.profil_imin + (m.profil_imax - m.profil_imin) * 0.01 * m.profil_int[8], 1900, 1e-2);
  // 11 falls below 11.5 and is left out, while 19 lies on the upper limit and is kept.
  EXPECT_EQ(angles(), (std::vector<double>{12, 15, 17.5, 19}));
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(f().Edit30->text(), "   11.50");
}

TEST_F(Change, NoOrARangeErrorChangesNothing) {
  press_change("13", "16", Answer::No);
  EXPECT_EQ(m.nb_points_profil, 11);
  EXPECT_EQ(m.theta2_min, 10);
  press_change("16", "13");
  EXPECT_EQ(io.script.last_message(), "Theta range error");
  // In order this time, but wholly outside the data, which end at 20.
  press_change("30", "40");
  EXPECT_EQ(io.script.last_message(), "Theta range error");
  EXPECT_EQ(m.nb_points_profil, 11);
  EXPECT_EQ(m.nb_pics, 5);
  EXPECT_EQ(m.theta2_max, 20);
  type(f().edit7, "0");
  press_change("12", "14");
  // The zero wavelength does reach the model, but the range doesn't: clipping to 12 .. 14 would
  // have left 3 points, not 11.
  EXPECT_EQ(m.lambda, 0);
  EXPECT_EQ(m.nb_points_profil, 11);
}

}  // namespace
