// The candidate sort through its controls: the four criteria with ties, the
// system filter and N, "Abort" answered both ways, a reload before "OK", the
// transfer into the main list and the ".zlk" save.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "analysis/candidate_sort_window.h"
#include "analysis/density_window.h"
#include "controls/check_list_box.h"
#include "core/reflections.h"
#include "core/text_file.h"
#include "core/text_helpers.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"
#include "tests/analysis_windows/window_test_support.h"

namespace aw {
namespace {

constexpr int kPeaks = 10;

class Sort : public AnalysisWindows {
 protected:
  void SetUp() override {
    AnalysisWindows::SetUp();
    // Ten peaks of the cubic cell a = 6 (the lines its P23 allows).
    ScriptedPorts quiet;
    m.maille = cell(6, 6, 6);
    m.systeme = "CUBI";
    m.groupe_espace = "P23";
    ASSERT_TRUE(calcul_reflexions(m, quiet));
    ASSERT_GE(m.nb_raies_calc, kPeaks);
    for (int j = 1; j <= kPeaks; ++j) m.pic_2theta[j] = m.raies_calc[j].theta2 + 0.01;
    m.nb_pics = kPeaks;
    tolerance(0.05);
    // FOM ties 4-6 and 1-2, I/I20 ties 2-3; 1 and 2 the same cell.
    candidates({with_system(candidate(1, cell(6, 6, 6), 5, 10)), with_system(candidate(2, cell(6, 6, 6), 7, 10)),
                with_system(candidate(3, cell(7.1, 7.1, 7.1), 7, 30)), with_system(candidate(4, cell(6, 6, 8), 3, 20)),
                with_system(candidate(5, cell(6, 7, 8), 9, 5)), with_system(candidate(6, cell(6, 6, 8, 90, 90, 120), 1, 20))});
    current = m.maille = cell(6, 6, 6);
  }
  Tfselecte& s() { return *w.fselecte; }
  void open() {
    bring_up(other_window());
    bring_up(&s());
  }
  // Clicks the check box of item k of the system list.
  void check(int k) {
    const QRect r = s().CheckListBox1->visualItemRect(s().CheckListBox1->item(k));
    QTest::mouseClick(s().CheckListBox1->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
  }
  void run(int criterion) {
    pick(s().RadioGroup3, criterion);
    click(s().BitBtn6);
  }
  // Record numbers of the sorted lines (their first number).
  std::vector<int> sorted() {
    std::vector<int> out;
    const std::vector<std::string> lines = lines_of(s().ListBox1);
    for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(std::stoi(lines[i].substr(0, 4)));
    return out;
  }
  Cell current;
};

TEST_F(Sort, ActivationCopiesTheMainList) {
  open();
  EXPECT_EQ(s().Label1->text(), "Crysfire Solutions. Nb: 6");
  EXPECT_EQ(lines_of(s().ListBox4), lignes_liste(m));
  EXPECT_EQ(s().ListBox1->count(), 0);
  EXPECT_EQ(s().Edit2->text(), "6");
  EXPECT_EQ(s().Edit3->text(), "6");
  EXPECT_EQ(s().RadioGroup3->item_index(), 0);
  EXPECT_EQ(s().CheckListBox1->checked(0), true);
  EXPECT_FALSE(s().Panel1->isVisible());
  EXPECT_FALSE(s().SpeedButton1->isVisible());
}

TEST_F(Sort, KeysWithTiesInListOrder) {
  open();
  run(0);
  EXPECT_EQ(sorted(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(lines_of(s().ListBox1)[0], kEnteteCandidats);
  EXPECT_TRUE(s().Panel1->isVisible());
  EXPECT_EQ(s().nb_tries, 6);
  run(1);
  EXPECT_EQ(sorted(), (std::vector<int>{3, 4, 6, 1, 2, 5}));
  run(2);
  EXPECT_EQ(sorted(), (std::vector<int>{5, 2, 3, 1, 4, 6}));
  EXPECT_TRUE(io.errors().empty());
}

// Descending count, then ascending Calc; each line ends with both, 5 wide.
TEST_F(Sort, PairingCount) {
  open();
  run(3);
  const std::vector<std::string> lines = lines_of(s().ListBox1);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], kEnteteTriAppariement);
  EXPECT_EQ(sorted()[0], 1);  // the cell of the peaks, twice, in list order
  EXPECT_EQ(sorted()[1], 2);
  int last_count = 1000, last_calc = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t k = static_cast<std::size_t>(std::stoi(lines[i].substr(0, 4)));
    EXPECT_EQ(lines[i].substr(0, lines[i].size() - 10), m.solutions[static_cast<int>(k)].ligne.str());
    const int count = std::stoi(lines[i].substr(lines[i].size() - 10, 5));
    const int calc = std::stoi(lines[i].substr(lines[i].size() - 5));
    EXPECT_TRUE(count < last_count || (count == last_count && calc >= last_calc)) << lines[i];
    last_count = count;
    last_calc = calc;
  }
  EXPECT_EQ(std::stoi(lines[1].substr(lines[1].size() - 10, 5)), kPeaks);
  // The current cell is put back; the bar is reset.
  EXPECT_EQ(m.maille, current);
  EXPECT_EQ(s().ProgressBar1->value(), 0);
  EXPECT_FALSE(io.script.busy);
}

TEST_F(Sort, SystemFilterAndFirstN) {
  open();
  check(1);  // Cubic: "All" goes
  EXPECT_EQ(s().CheckListBox1->checked(0), false);
  check(2);  // and Tetragonal
  run(1);
  EXPECT_EQ(sorted(), (std::vector<int>{3, 4, 1, 2}));
  type(s().Edit2, "3");
  run(3);
  EXPECT_EQ(sorted().size(), 3u);
  EXPECT_EQ(sorted()[0], 1);
  check(0);  // "All" alone again
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(s().CheckListBox1->checked(k));
  type(s().Edit2, "4");
  run(0);
  EXPECT_EQ(sorted(), (std::vector<int>{1, 2, 3, 4}));
}

// A reload hides the result: "OK" cannot build the main list from an empty box.
TEST_F(Sort, ReloadThenOk) {
  open();
  run(1);
  ASSERT_TRUE(s().Panel1->isVisible());
  pick(s().RadioGroup3, 2);
  EXPECT_FALSE(s().Panel1->isVisible());
  EXPECT_EQ(s().nb_tries, 0);
  EXPECT_EQ(s().ListBox1->count(), 0);
  type(s().Edit1, "3");
  s().selecte_nb();
  EXPECT_EQ(m.nb_solutions, 6);
  EXPECT_EQ(lignes_liste(m), lines_of(s().ListBox4));
}

TEST_F(Sort, TransferMovesTheFirstSortedCandidates) {
  open();
  run(1);
  type(s().Edit1, "99");
  leave(s().Edit1);
  EXPECT_EQ(s().Edit1->text(), "6");
  type(s().Edit1, "3");
  const std::vector<std::string> shown = lines_of(s().ListBox1);
  click(s().BitBtn1);
  ASSERT_EQ(m.nb_solutions, 3);
  EXPECT_EQ(lignes_liste(m), std::vector<std::string>(shown.begin(), shown.begin() + 4));
  EXPECT_EQ(m.solutions[1].fom, 30);  // records move with their lines
  EXPECT_EQ(m.solutions[2].nb, 4);
  EXPECT_EQ(m.solutions[3].nb, 6);
  EXPECT_EQ(m.ligne_candidat_choisie, 1);
  EXPECT_EQ(w.form1->Label56->text(), "Nb of solutions after sorting: 3");
  EXPECT_FALSE(s().isVisible());
  EXPECT_EQ(lines_of(w.form1->listbox4), lignes_liste(m));
  EXPECT_EQ(w.form1->listbox4->currentRow(), 1);
  EXPECT_EQ(m.maille, cell(7.1, 7.1, 7.1));  // line 1 is the current cell
}

TEST_F(Sort, SaveWritesTheFirstSortedLines) {
  open();
  run(3);
  click(s().BitBtn2);  // "All"
  EXPECT_EQ(s().Edit1->text(), "6");
  type(s().Edit1, "2");
  io.script.choose_save(dir.file("sorted"));
  click(s().BitBtn3);
  const std::vector<std::string> lines = lines_of(s().ListBox1);
  std::string want;
  for (int k = 1; k <= 2; ++k) {
    std::string l = lines[static_cast<std::size_t>(k)];
    ligne_solution(l);
    want += l + "\r\n";
  }
  EXPECT_EQ(dir.read("sorted.zlk"), want);

  // An existing file: only Yes overwrites.
  dir.write("sorted.zlk", "kept");
  io.script.choose_save(dir.file("sorted.zlk"));
  io.script.answer(Answer::No);
  const int beeps = io.script.beeps;
  click(s().BitBtn3);
  EXPECT_EQ(io.script.last_message(), "This file already exists. Do you want to continue?");
  EXPECT_EQ(io.script.beeps, beeps + 1);
  EXPECT_EQ(dir.read("sorted.zlk"), "kept");
  EXPECT_EQ(m.nb_solutions, 6);
}

TEST_F(Sort, PairingCountNeedsPeaksAndWavelength) {
  open();
  m.nb_pics = 0;
  run(3);
  EXPECT_EQ(io.script.last_message(), "No measured peaks or wavelength");
  EXPECT_FALSE(s().Panel1->isVisible());
}

// A cell whose list is too long counts 0; the message comes once a run.
TEST_F(Sort, TooManyReflectionsOncePerRun) {
  candidates({with_system(candidate(1, cell(30, 31, 32, 80, 85, 95), 5, 10)), with_system(candidate(2, cell(6, 6, 6), 5, 10)),
              with_system(candidate(3, cell(31, 30, 32, 80, 85, 95), 5, 10))});
  choisit_candidat(m, 2);  // the current candidate
  w.form1->affiche_liste_candidats();
  open();
  run(3);
  EXPECT_EQ(io.errors(), std::vector<std::string>{kTooManyReflections});
  EXPECT_EQ(sorted(), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(lines_of(s().ListBox1)[2].substr(lines_of(s().ListBox1)[2].size() - 10), "    0    0");
}

class SortAbort : public Sort {
 protected:
  void SetUp() override {
    Sort::SetUp();
    // A hand-made line the file does not hold.
    solution r = m.solutions[5];
    r.fom = 77;
    remplace_candidat(m, 5, r, ligne_liste(m, 5) + " ");
    open();
    run(3);
    before = lines_of(s().ListBox1);
    io.polls = 0;
  }
  // "Abort" pressed while the first candidate lets the events through, the answer given.
  void abort_with(Answer a) {
    io.at_poll = [this, a](int n) {
      if (n != 1) return;
      EXPECT_TRUE(io.script.busy);
      EXPECT_FALSE(s().BitBtn6->isEnabled());
      EXPECT_FALSE(s().RadioGroup3->isEnabled());
      EXPECT_FALSE(s().BitBtn4->isEnabled());
      ASSERT_TRUE(s().SpeedButton1->isVisible());
      // Other windows take no input while it runs.
      click(w.Form70->BitBtn2);
      EXPECT_TRUE(w.Form70->isVisible());
      io.script.answer(a);
      click(s().SpeedButton1);
    };
    w.Form70->show();
    click(s().BitBtn6);  // the criterion stays: the result shown stays until the run ends
    io.at_poll = nullptr;
  }
  std::vector<std::string> before;
};

TEST_F(SortAbort, NoGoesOn) {
  abort_with(Answer::No);
  EXPECT_EQ(io.script.texts(ScriptedPorts::Kind::Question), std::vector<std::string>{" Do you want to stop the process?"});
  EXPECT_EQ(lines_of(s().ListBox1), before);  // the same sort again
  EXPECT_TRUE(s().Panel1->isVisible());
  EXPECT_FALSE(s().SpeedButton1->isVisible());
  EXPECT_TRUE(s().BitBtn6->isEnabled());
}

// Yes: the result stays as it was, the current cell comes back, and the list
// is not read again (the hand-made line stays).
TEST_F(SortAbort, YesStops) {
  const std::vector<std::string> main_list = lignes_liste(m);
  w.form6->set_forbidden_lines_shown(true);
  s().ListBox1->item(1)->setText("shown before");
  before = lines_of(s().ListBox1);
  abort_with(Answer::Yes);
  EXPECT_EQ(io.polls, 1);
  EXPECT_EQ(lines_of(s().ListBox1), before);
  EXPECT_FALSE(s().Panel1->isVisible());
  EXPECT_FALSE(s().SpeedButton1->isVisible());
  EXPECT_FALSE(s().SpeedButton1->isChecked());
  EXPECT_EQ(s().ProgressBar1->value(), 0);
  EXPECT_EQ(m.maille, current);
  EXPECT_EQ(lignes_liste(m), main_list);
  EXPECT_EQ(m.solutions[5].fom, 77);
  EXPECT_FALSE(w.form6->forbidden_lines_shown());  // the lists computed put them away
  EXPECT_TRUE(s().BitBtn6->isEnabled());
  EXPECT_FALSE(io.script.busy);
}

}  // namespace
}  // namespace aw
