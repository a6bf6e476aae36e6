/*
 * Drives the best solution window through real clicks and typing, with scripted answers in place
 * of dialogs. A test imports candidate cells, opens the window, fills its boxes and presses Run,
 * then reads the list: a header, the result lines, a blank, a title and the best lines. The
 * at_events hook acts in the middle of a run, when the window processes events, which is how
 * aborting and blocked input are tested. The result list, the model and the main window's
 * choix_bloque flag show what a run leaves behind.
 */
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "analysis/best_solution_window.h"
#include "analysis/best_space_group_window.h"
#include "controls/text_lists.h"
#include "core/result_lines.h"
#include "core/text.h"
#include "tests/scan_windows/scan_windows_support.h"

namespace {

// Compared as a whole with the recorded question, so the leading blank counts.
const char* const kStopQuestion = " Do you want to stop the process?";

class BestSolutionWindow : public ScanWindowsTest {
 protected:
  Tfbest_sol& s() { return *w.fbest_sol; }

  // The known cell, a twin within 0.001 Å, one too long, a cubic and a
  // triclinic candidate (the last two with I/I20 0).
  void five_candidates() {
    // The tests name these candidates 1 to 5 in this order. Their figures of merit fall from 30 to
    // 10, and the lowest becomes the default minimum in Edit3.
    pattern();
    import({summary(12, 30, cell_of(5.4321, 7.1234, 9.8765)), summary(12, 25, cell_of(5.4325, 7.1230, 9.8769)),
            summary(12, 20, cell_of(95, 7.1234, 9.8765)), summary(0, 15, cell_of(6, 6, 6)),
            summary(0, 10, cell_of(5.43, 7.12, 9.87, 88, 93, 97))});
  }

  // Opening comes first because it fills boxes with defaults, which would otherwise overwrite
  // typed values.
  void open_with(const QString& tolerance, const QString& min_checked) {
    open(&s());
    type_into(s().Edit4, tolerance);
    type_into(s().Edit6, min_checked);
  }

  // Clicks the check box of a system item.
  void click_check(int row) {
    // A click on the item's text need not toggle its box, so the style is asked where the
    // indicator lies. The HasCheckIndicator feature is needed for that, and the rectangle is in
    // viewport coordinates, hence the click on the viewport.
    QListWidget* list = s().CheckListBox1;
    QStyleOptionViewItem o;
    o.initFrom(list);
    o.rect = list->visualItemRect(list->item(row));
    o.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
  }

  std::vector<std::string> lines() const { return w.fbest_sol->ListBox2->lines(); }

  // Candidate numbers of the result lines that open a group, in order, without repeats.
  std::vector<int> tested() const {
    // Columns 1-4 hold the candidate number and are blank on a later setting. A candidate opens
    // many groups in a row, so comparing with the last number kept is enough to drop repeats: 1,
    // 1, blank, 3 gives 1, 3.
    std::vector<int> out;
    const auto l = lines();
    for (int i = 1; i <= w.fbest_sol->nb_lignes_resultat(); ++i) {
      const std::string head = trim(copy_chars(l[static_cast<std::size_t>(i)], 1, 4));
      if (head.empty()) continue;
      const int n = std::stoi(head);
      if (out.empty() || out.back() != n) out.push_back(n);
    }
    return out;
  }

  // The click returns once the run is over, so the tests can read the results straight after it.
  void run() { QTest::mouseClick(s().BitBtn2, Qt::LeftButton); }
};

TEST_F(BestSolutionWindow, FiltersThroughTheBoxesAndTheSystemList) {
  five_candidates();
  open_with("0.05", "10");
  EXPECT_EQ(s().Edit1->text(), "12");  // fewer than 20 peaks: both limits are the peak count
  EXPECT_EQ(s().Edit2->text(), "12");
  EXPECT_EQ(s().Edit8->text(), "12");
  EXPECT_EQ(s().Edit3->text(), "  10.00");
  EXPECT_EQ(s().CheckListBox1->item(0)->checkState(), Qt::Checked);

  run();
  // Candidate 2 is dropped as a repeat of 1, 3 for its length of 95, and 4 and 5 because their
  // I/I20 of 0 is below the lower limit of 12.
  EXPECT_EQ(tested(), std::vector<int>{1}) << "twin, too long, I/I20 out of range";

  choose(s().RadioGroup1, 0);  // repeat identical cells
  run();
  EXPECT_EQ(tested(), (std::vector<int>{1, 2}));

  choose(s().RadioGroup1, 1);
  type_into(s().Edit5, "95");  // a length equal to the maximum passes
  run();
  EXPECT_EQ(tested(), (std::vector<int>{1, 3}));

  // The lower I/I20 limit and the minimum checked count go to 0 so that the cubic and triclinic
  // candidates can pass, and the length limit goes back below 95 to shut out candidate 3.
  type_into(s().Edit5, "90");
  type_into(s().Edit1, "0");
  type_into(s().Edit6, "0");
  click_check(0);  // "All" off
  click_check(1);  // "Cubic"
  // Confirms that the clicks hit the boxes before the run relies on them.
  ASSERT_EQ(s().CheckListBox1->item(0)->checkState(), Qt::Unchecked);
  ASSERT_EQ(s().CheckListBox1->item(1)->checkState(), Qt::Checked);
  run();
  EXPECT_EQ(tested(), std::vector<int>{4});

  pick(1);  // the last cubic group left no list in the range
  click_check(1);
  click_check(7);  // "Triclinic"
  run();
  EXPECT_EQ(tested(), std::vector<int>{5});
  // The group field starts at column 80, after 72 columns of candidate and 7 of system. P1 must
  // not appear in it, as this window leaves that group out for triclinic cells.
  for (int i = 1; i <= s().nb_lignes_resultat(); ++i)
    EXPECT_NE(trim(copy_chars(lines()[static_cast<std::size_t>(i)], 80, 9)), "P1");

  click_check(0);  // "All" again takes every other item off
  for (int i = 1; i < 8; ++i) EXPECT_EQ(s().CheckListBox1->item(i)->checkState(), Qt::Unchecked) << i;
  EXPECT_EQ(io.errors(), std::vector<std::string>{});
}

TEST_F(BestSolutionWindow, ResultLinesSummaryAndReport) {
  five_candidates();
  open_with("0.05", "10");
  // Repeats are allowed so that candidate 2 is tested after 1, which the checks on the main list
  // at the end depend on.
  choose(s().RadioGroup1, 0);
  run();
  const auto l = lines();
  const int n = s().nb_lignes_resultat();
  ASSERT_GT(n, 6);
  EXPECT_EQ(l[0], kEnteteResultats);
  EXPECT_EQ(s().nb_lignes_best(), static_cast<int32_t>(l.size()));
  // An opening line: the candidate's line, a blank, the system, two blanks, the group field.
  EXPECT_EQ(copy_chars(l[1], 1, 72), ligne_liste(m, 1));
  EXPECT_EQ(copy_chars(l[1], 73, 7), " ORTH  ");
  bool continuation = false;
  for (int i = 2; i <= n; ++i)
    if (trim(copy_chars(l[static_cast<std::size_t>(i)], 1, 88)).empty()) continuation = true;
  EXPECT_TRUE(continuation) << "the later settings of a group are blank in columns 1-88";
  ASSERT_GE(l.size(), static_cast<std::size_t>(n) + 3);
  // Results end at line n; a blank, the title and at least one best line follow, which is why the
  // size must be n + 3 or more.
  EXPECT_EQ(l[static_cast<std::size_t>(n) + 1], " ");
  EXPECT_EQ(l[static_cast<std::size_t>(n) + 2], kBestSolutions);
  for (std::size_t k = static_cast<std::size_t>(n) + 3; k < l.size(); ++k)
    EXPECT_FALSE(trim(copy_chars(l[k], 1, 72)).empty()) << "a best line shows its candidate";
  EXPECT_EQ(s().ListBox2->item_index(), s().ListBox2->count() - 1);
  // The main list stands on the last accepted candidate, which is the current cell.
  EXPECT_EQ(m.ligne_candidat_choisie, 2);
  ValeursCandidat second;
  ASSERT_TRUE(lit_ligne_candidat(ligne_liste(m, 2), second));
  // The starting cell is compared with the values read back from the list line, since the text may
  // hold fewer digits than the imported cell.
  EXPECT_EQ(m.maille_depart, second.maille);
  EXPECT_FALSE(io.script.busy);

  QTest::mouseClick(s().BitBtn3, Qt::LeftButton);
  ASSERT_EQ(io.script.reports.size(), 1u);
  EXPECT_EQ(io.script.reports[0], dir.file("listbox2.tmp"));
  // The report starts with the name of the imported file, followed by the list exactly as shown,
  // with CR LF line ends.
  std::string want = "trial.sum\r\n";
  for (const auto& line : l) want += line + "\r\n";
  EXPECT_EQ(dir.read("listbox2.tmp"), want);
}

TEST_F(BestSolutionWindow, AbortAnsweredNoGoesOnAndYesStops) {
  pattern();
  import({summary(12, 30, cell_of(5.4321, 7.1234, 9.8765))});
  open_with("0.05", "10");
  // Presses the abort button at the first round of events, while the scan is running; the answer
  // queued below is used when the question comes up.
  io.at_events = [&](int n) {
    if (n == 1) QTest::mouseClick(s().SpeedButton1, Qt::LeftButton);
  };
  io.script.answer(Answer::No);
  run();
  EXPECT_EQ(io.script.texts(ScriptedPorts::Kind::Question), std::vector<std::string>{kStopQuestion});
  EXPECT_FALSE(s().SpeedButton1->isChecked());
  const std::vector<std::string> complete = lines();
  EXPECT_EQ(complete[static_cast<std::size_t>(s().nb_lignes_resultat()) + 2], kBestSolutions);

  // The counter must restart, because the hook fires at the first event only and the earlier run
  // has already passed it.
  io.events = 0;
  io.script.answer(Answer::Yes);
  run();
  EXPECT_EQ(io.script.texts(ScriptedPorts::Kind::Question).size(), 2u);
  EXPECT_EQ(lines().back(), kStoppedByUser);
  // A stopped run ends with the stop line in place of the best solutions, so it is shorter than
  // the complete one, and the abort button and the main window are released again.
  EXPECT_LT(lines().size(), complete.size());
  for (const auto& line : lines()) EXPECT_NE(line, kBestSolutions);
  EXPECT_FALSE(s().SpeedButton1->isChecked());
  EXPECT_FALSE(io.script.busy);
  EXPECT_FALSE(f().choix_bloque);
}

TEST_F(BestSolutionWindow, OneRunAtATimeAndNoOtherInputWhileItRuns) {
  pattern();
  import({summary(12, 30, cell_of(5.4321, 7.1234, 9.8765))});
  open_with("0.05", "10");
  bool blocked = false;
  int beeps = 0;
  std::size_t listed = 0;
  // Runs inside the calculation: the clicks on Close and Run must have no effect, while a direct
  // call of go_calcul is refused with one beep.
  io.at_events = [&](int n) {
    if (n != 1) return;
    blocked = f().choix_bloque;
    listed = s().ListBox2->lines().size();
    QTest::mouseClick(s().BitBtn1, Qt::LeftButton);  // "Close"
    QTest::mouseClick(s().BitBtn2, Qt::LeftButton);  // "Run"
    beeps = io.script.beeps;
    s().go_calcul();
    // Takes the difference, so that beeps sounded before the direct call do not count.
    beeps = io.script.beeps - beeps;
    EXPECT_EQ(s().ListBox2->lines().size(), listed);
  };
  run();
  EXPECT_TRUE(blocked);
  EXPECT_EQ(beeps, 1);
  // The header is already listed when the first events are processed.
  EXPECT_GE(listed, 1u);
  EXPECT_TRUE(s().isVisible());
  EXPECT_EQ(lines()[static_cast<std::size_t>(s().nb_lignes_resultat()) + 2], kBestSolutions);
  // Once the run is over the buttons answer again.
  QTest::mouseClick(s().BitBtn1, Qt::LeftButton);
  EXPECT_FALSE(s().isVisible());
}

// The cell's a of 5.46 is off the 5.4321 used elsewhere, and at a tolerance of 0.01 too few of the
// 12 peaks find a line. The run ends with one line in the list, and a panel explains why until its
// button closes it.
TEST_F(BestSolutionWindow, TooFineShowsTheExplanation) {
  pattern();
  import({summary(12, 30, cell_of(5.46, 7.1234, 9.8765))});
  open_with("0.01", "1");
  run();
  ASSERT_FALSE(io.errors().empty());
  const std::string e = io.errors().back();
  EXPECT_EQ(e.rfind("The angular tolerance has been set too fine (", 0), 0u) << e;
  EXPECT_EQ(e.substr(e.size() - 4), "/12)");
  EXPECT_TRUE(s().Panel4->isVisible());
  EXPECT_EQ(s().nb_lignes_best(), 1);
  QTest::mouseClick(s().BitBtn4, Qt::LeftButton);
  EXPECT_FALSE(s().Panel4->isVisible());
}

// The default minimum is the lowest figure of merit in the list, here 25 and later 55. It is set
// again when a different list has been imported, not each time the window is shown.
TEST_F(BestSolutionWindow, MinFomFollowsANewCandidateList) {
  pattern();
  import({summary(12, 30, cell_of(5.4321, 7.1234, 9.8765)), summary(12, 25, cell_of(5.5, 7.2, 9.9))});
  open(&s());
  EXPECT_EQ(s().Edit3->text(), "  25.00");
  type_into(s().Edit3, "27");
  open(&f());
  open(&s());
  EXPECT_EQ(s().Edit3->text(), "27") << "the same list keeps the typed minimum";
  open(&f());
  import({summary(12, 60, cell_of(5.4321, 7.1234, 9.8765)), summary(12, 55, cell_of(5.5, 7.2, 9.9))}, "other.sum");
  open(&s());
  EXPECT_EQ(s().Edit3->text(), "  55.00");
}

TEST_F(BestSolutionWindow, LeavingTheToleranceBoxStoresIt) {
  open(&s());
  // The box stores its value on losing focus, and focus changes need an active window, so the test
  // waits for that before typing and pressing Tab.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s()));
  QTest::mouseClick(s().Edit4, Qt::LeftButton);
  type_into(s().Edit4, "0.12");
  QTest::keyClick(s().Edit4, Qt::Key_Tab);
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.12);
  // The main window and the other scan window show the stored value reformatted to three decimals,
  // while the box that was typed in is left alone.
  EXPECT_EQ(f().Edit37->text(), " 0.120");
  EXPECT_EQ(w.fbest_space->Edit3->text(), " 0.120");
  EXPECT_EQ(s().Edit4->text(), "0.12") << "the box keeps its text";
}

TEST_F(BestSolutionWindow, ABoxThatDoesNotReadEndsTheRunBeforeAnyCandidate) {
  pattern();
  import({summary(12, 30, cell_of(5.4321, 7.1234, 9.8765))});
  open_with("0.05", "10");
  // The decimal comma makes the number unreadable. The boxes are read before the list is started,
  // so one message appears and not even the header is written.
  type_into(s().Edit7, "0,001");
  run();
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Parameter error"});
  EXPECT_EQ(s().nb_lignes_best(), 0);
}

}  // namespace
