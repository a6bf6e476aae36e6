/*
 * Drives the cell tab as a user would, by typing, choosing and clicking, and then compares the
 * model, the tables and the recorded dialogs with what the crystal geometry demands. Values go
 * from the edit boxes into the model, the calculation fills m.raies_calc from them, and the result
 * is listed in StringGrid1 and again in StringGrid5 for the pairing tab. File dialogs and answers
 * are queued in io.script before the action that asks for them, and messages gather there until
 * cleared. Many tests first plant a value that differs from the expected one, so that a field left
 * untouched can be told from one that was set.
 */
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <set>

#include "controls/cell_canvas.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "core/forbidden_lines.h"
#include "core/pairing_texts.h"
#include "core/text.h"
#include "tests/mainwindow/tab_fixture.h"

namespace {

using Cells = std::array<QString, 6>;
// Passed for the boxes a test leaves to the tab: in nacl() b and c get their 5.64 from a, and the
// angles are the 90 of the cubic system.
const QString kNone;

class CellTabTest : public TabTest {
 protected:
  // A cubic F cell, a = 5.64 Å, Cu Kα1, 20-80° 2θ.
  void nacl() { type_cell("Cubic", "FM-3M", {"5.64", kNone, kNone, kNone, kNone, kNone}, "1.5406", "20", "80"); }
  // Column first, then row; row 0 holds the headings, so line j of the list stands in row j.
  std::string cell_text(int col, int row) { return f().StringGrid1->cells(col, row).toStdString(); }
};

// A canvas that draws nothing and keeps the colour of the last fill, so that a test can ask a
// cell-painting routine which background it chose.
class FillRecorder : public CellCanvas {
 public:
  uint32_t fill = 0;
  void fill_rect(const QRect&, uint32_t c) override { fill = c; }
  void set_font_color(uint32_t) override {}
  int text_width(const QString&) override { return 0; }
  void text_out(int, int, const QString&) override {}
};

TEST_F(CellTabTest, KeyboardShowsTheCellPanelsAndTheCellButtons) {
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  // Shown on purpose, so that finding it hidden afterwards is the work of the click.
  f().Color95Button6->show();
  click_button("Color95Button15");
  for (const char* name : {"Panel2", "Panel3", "BitBtn6", "BitBtn5", "BitBtn4", "Color95Button21"})
    EXPECT_TRUE(named<QWidget>(name)->isVisible()) << name;
  EXPECT_FALSE(f().Color95Button6->isVisible());
}

// Each row gives what choosing a system must leave behind. In the digit strings the places stand
// for a, b, c, alpha, beta, gamma: cubic "011011" greys b, c, beta and gamma but leaves alpha
// white, although it too is set to 90.
TEST_F(CellTabTest, EachSystemListsItsGroupsWithItsDefaultsGreyBoxesAndRefinementFlags) {
  struct Case {
    const char* item;
    const char* code;
    int groups;
    const char* first;
    const char* grey;    // a b c α β γ, 1 = grey
    const char* texts;   // what α, β, γ hold afterwards
    const char* flags;   // a .. γ refined by default
  } cases[] = {
      {"Cubic", "CUBI", 36, "P23", "011011", "90 90 90", "100000"},
      {"Tetra.", "TETR", 68, "P4", "010111", "90 90 90", "101000"},
      {"Ortho.", "ORTH", 59, "P222", "000111", "90 90 90", "111000"},
      {"Hexa.", "HEXA", 52, "P6", "010111", "90 90 120", "101000"},
      {"Rhombo.", "RHOM", 7, "R3", "011011", "77 77 77", "100100"},
      {"Monoc.", "MONO", 29, "P2", "000101", "90 95 90", "111010"},
      {"Tricl.", "TRIC", 2, "P1", "000000", "77 95 66", "111111"},
  };
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  click_button("Color95Button15");
  QLineEdit* boxes[6] = {f().edit1, f().edit2, f().edit3, f().edit4, f().edit5, f().edit6};
  QCheckBox* flags[6] = {f().CheckBox1, f().CheckBox2, f().CheckBox3, f().CheckBox4, f().CheckBox5, f().CheckBox6};
  for (const Case& c : cases) {
    // Three different angles show which ones a system overwrites. From 77, 95, 66 the monoclinic
    // choice keeps beta and sets the others to 90, the rhombohedral one copies alpha to all three,
    // and the triclinic one changes nothing.
    const char* start[6] = {"5", "6", "7", "77", "95", "66"};
    for (int i = 0; i < 6; ++i) boxes[i]->setText(start[i]);
    // Checked beforehand so that the choice of a system can be seen to clear it.
    f().CheckBox7->setChecked(true);
    choose(f().ListBox1, c.item);
    EXPECT_EQ(m.systeme, c.code);
    EXPECT_EQ(m.nb_groupes, c.groups) << c.code;
    EXPECT_EQ(f().ListBox2->item(0)->text().toStdString(), c.first) << c.code;
    EXPECT_EQ(f().ListBox2->currentRow(), -1) << c.code;
    std::string texts;
    for (int i = 3; i < 6; ++i) texts += (i > 3 ? " " : "") + boxes[i]->text().toStdString();
    EXPECT_EQ(texts, c.texts) << c.code;
    for (int i = 0; i < 6; ++i) {
      const uint32_t base = from_qcolor(boxes[i]->palette().color(QPalette::Base));
      EXPECT_EQ(base, c.grey[i] == '1' ? kSilver : kWhite) << c.code << " box " << i;
      EXPECT_EQ(flags[i]->isChecked(), c.flags[i] == '1') << c.code << " flag " << i;
      // A parameter fixed by the symmetry must be both unchecked and disabled, so that the user
      // cannot refine it.
      EXPECT_EQ(flags[i]->isEnabled(), c.flags[i] == '1') << c.code << " flag " << i;
    }
    EXPECT_FALSE(f().CheckBox7->isChecked());
    EXPECT_TRUE(f().CheckBox7->isEnabled() && f().CheckBox8->isEnabled());
    const bool ortho = std::string(c.code) == "ORTH";
    EXPECT_EQ(f().ListBox3->isVisible(), ortho) << c.code;
    EXPECT_EQ(f().Label44->isVisible(), ortho) << c.code;
  }
}

TEST_F(CellTabTest, CubicAndRhombohedralBoxesCopyTheirSourceWhenLeft) {
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  click_button("Color95Button15");
  choose(f().ListBox1, "Cubic");
  type(f().edit1, "5.431");
  EXPECT_EQ(f().edit2->text(), "5.431");
  EXPECT_EQ(f().edit3->text(), "5.431");
  // m.maille counts from 1: 1 to 3 are the lengths, 4 to 6 the angles.
  EXPECT_EQ(m.maille[1], 5.431);
  EXPECT_EQ(f().edit4->text(), "90");  // white, but holding 90
  choose(f().ListBox1, "Rhombo.");
  type(f().edit4, "80");
  EXPECT_EQ(f().edit5->text(), "80");
  EXPECT_EQ(f().edit6->text(), "80");
  EXPECT_EQ(m.maille[4], 80);
  EXPECT_EQ(m.maille[6], 80);
}

TEST_F(CellTabTest, ABadNumberLeftInTheABoxIsRefusedAndTheFocusGoesBack) {
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  click_button("Color95Button15");
  choose(f().ListBox1, "Cubic");
  m.maille[1] = 4;
  // A decimal comma does not make a number here. The 4 planted in the model must survive, and b
  // stays empty because nothing is copied from a refused box.
  type(f().edit1, "5,43");
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Type error!"});
  EXPECT_TRUE(f().edit1->hasFocus());
  EXPECT_EQ(m.maille[1], 4);
  EXPECT_EQ(f().edit2->text(), "");
}

// Clicking into the a box announces a new cell, so whatever belonged to the old one goes: both
// tables, the file name and the title that stands above the list. The file name and Edit14 are
// filled first to make their clearing visible.
TEST_F(CellTabTest, EnteringTheABoxBlanksTheListsAndForgetsTheCellFile) {
  nacl();
  ASSERT_GT(m.nb_raies_calc, 0);
  m.fichier_maille = "nacl.cry";
  f().Edit14->setText("5.6");
  QTest::mouseClick(f().edit1, Qt::LeftButton);
  EXPECT_EQ(f().StringGrid1->cells(0, 1), "");
  EXPECT_EQ(f().StringGrid5->cells(0, 1), "");
  EXPECT_EQ(f().Edit14->text(), "");
  EXPECT_EQ(f().Edit29->text(), "0");
  EXPECT_EQ(m.fichier_maille, "");
  EXPECT_EQ(f().numero_champ, 1);
  EXPECT_EQ(f().Label22->text(), "Calculated diagram");
  EXPECT_EQ(f().Label22->x(), 35);
  EXPECT_EQ(d().Label3->text(), "Calculated diagram");
  EXPECT_FALSE(d().Label3->isHidden());
}

// Switching the tab page hides the focused box; the focus Qt then moves on is
// not the user's, so the wavelength box's entry handler must not drop the list.
TEST_F(CellTabTest, ATabSwitchAwayFromAFocusedBoxKeepsTheCalculatedList) {
  nacl();
  const int16_t listed = m.nb_raies_calc;
  ASSERT_GT(listed, 0);
  // The box gets its own text back, so no value changes and only the place of the focus matters.
  type(f().Edit37, f().Edit37->text(), false);
  f().PageControl1->setCurrentWidget(f().TabSheet3);
  EXPECT_EQ(m.nb_raies_calc, listed);
  QTest::mouseClick(f().edit7, Qt::LeftButton);  // the user's own entry still drops it
  EXPECT_EQ(m.nb_raies_calc, 0);
}

TEST_F(CellTabTest, CalcListsTheAllowedReflectionsAsBraggsLawGivesThem) {
  // Switched on first, to show that a calculation switches it off.
  d().set_forbidden_lines_shown(true);
  nacl();
  EXPECT_TRUE(io.errors().empty()) << io.script.last_message();
  EXPECT_FALSE(d().forbidden_lines_shown());
  EXPECT_EQ(f().PageControl1->currentWidget(), f().TabSheet2);
  EXPECT_TRUE(f().BitBtn4->isVisible());
  // Face-centred: h, k, l all odd or all even; one line a d in 20..80 degrees.
  std::vector<std::array<int, 3>> expected;
  // Taking h ≥ k ≥ l gives one member of each cubic family. At 80 degrees d is 1.5406 / (2 sin
  // 40°) = 1.198, so h² + k² + l² cannot exceed (5.64 / 1.198)² ≈ 22 and no index passes 4; the
  // bound of 6 leaves room.
  for (int h = 0; h <= 6; ++h)
    for (int k = 0; k <= h; ++k)
      for (int l = 0; l <= k; ++l) {
        if (h + k + l == 0 || !((h % 2 == k % 2) && (k % 2 == l % 2))) continue;
        const double t2 = bragg_cubique(5.64, 1.5406, h, k, l);
        if (t2 >= 20 && t2 <= 80) expected.push_back({h, k, l});
      }
  std::set<double> angles;
  // Rounding to a thousandth of a degree lets reflections with the same h² + k² + l² fall together
  // in the set, in spite of noise in the last digits.
  for (auto& e : expected) angles.insert(std::round(bragg_cubique(5.64, 1.5406, e[0], e[1], e[2]) * 1000) / 1000);
  ASSERT_EQ(m.nb_raies_calc, int(angles.size()));  // 333 and 511 share one line
  EXPECT_EQ(f().Edit27->text().toStdString(), std::to_string(angles.size()));
  EXPECT_EQ(cell_text(0, 0), "  h   k   l");
  EXPECT_EQ(cell_text(1, 0), "   Dhkl");
  EXPECT_EQ(cell_text(2, 0), "2Theta");
  EXPECT_EQ(f().Label22->text(), "Calulated diagram");
  // The eight lines and the heading need only 9 rows, so the minimum applies.
  EXPECT_EQ(f().StringGrid1->row_count(), 15);  // at least 15 rows
  std::vector<double> listed;
  for (int r = 1; r <= m.nb_raies_calc; ++r) listed.push_back(f().StringGrid1->cells(2, r).toDouble());
  std::sort(listed.begin(), listed.end());
  std::vector<double> truth(angles.begin(), angles.end());
  // Both sides are rounded to a thousandth of a degree, so they may differ by one such step; the
  // tolerance is just above it.
  for (std::size_t i = 0; i < truth.size(); ++i) EXPECT_NEAR(listed[i], truth[i], 0.0011) << i;
  // Row 1 holds the largest d, 111.
  EXPECT_EQ(cell_text(0, 1), texte_hkl(m.raies_calc[1].h, m.raies_calc[1].k, m.raies_calc[1].l));
  // The product is ±1 only when each index is 1 or -1, so any sign choice for 111 is accepted. Its
  // spacing is 5.64 / √3 = 3.2563.
  EXPECT_EQ(std::abs(m.raies_calc[1].h * m.raies_calc[1].k * m.raies_calc[1].l), 1);
  EXPECT_NEAR(f().StringGrid1->cells(1, 1).toDouble(), 5.64 / std::sqrt(3.0), 0.00011);
  EXPECT_EQ(m.maille_depart[1], 5.64);
  EXPECT_EQ(m.maille[2], 5.64);
  EXPECT_EQ(m.groupe_espace, "FM-3M");
  EXPECT_EQ(m.theta2_min, 20);
  EXPECT_EQ(m.theta2_max_initial, 80);
  EXPECT_EQ(f().StringGrid5->cells(0, 1), f().StringGrid1->cells(0, 1));  // the pairing tab's calculated table
  EXPECT_EQ(f().Edit8->text(), "   5.6400");             // the refinement tab's initial cell
}

TEST_F(CellTabTest, WhileForbiddenLinesAreShownTheListMergesAndMarksThem) {
  nacl();
  const int allowed = m.nb_raies_calc;
  d().set_forbidden_lines_shown(true);
  // Showing the forbidden lines takes three steps here: the switch, the calculation into the
  // model, and a new listing that merges them with the allowed ones.
  ASSERT_TRUE(calcule_raies_interdites(m, io));
  ASSERT_GT(m.nb_raies_interdites, 0);
  f().liste_diagramme();
  const int n = allowed + m.nb_raies_interdites;
  EXPECT_EQ(f().Label22->text(), "Calc. diagram (+ forbidden lines)");
  EXPECT_EQ(f().Edit27->text().toStdString(), std::to_string(n));
  // One row more than the lines, for the heading, but not fewer than 15.
  EXPECT_EQ(f().StringGrid1->row_count(), std::max(n + 1, 15));
  int cyan = 0;
  double previous = 0;
  for (int r = 1; r <= n; ++r) {
    // The mark exists only as a background colour, so the row is painted into a recorder and the
    // colour read back.
    FillRecorder c;
    f().peint_cellule1(0, r, QRect(0, 0, 40, 18), c);
    if (c.fill == kCyan) ++cyan;
    const double t2 = f().StringGrid1->cells(2, r).toDouble();
    EXPECT_GE(t2, previous) << r;  // ascending 2θ
    previous = t2;
  }
  EXPECT_EQ(cyan, m.nb_raies_interdites);
  // Cyan exactly where F forbids: h, k, l of mixed parity.
  for (int r = 1; r <= n; ++r) {
    FillRecorder c;
    f().peint_cellule1(0, r, QRect(0, 0, 40, 18), c);
    const raie_calc& x = m.raies_diagramme[r];
    EXPECT_EQ(cell_text(0, r), texte_hkl(x.h, x.k, x.l));
    // The absolute values are needed because in C++ -1 % 2 is -1, which would make -1 and 1 look
    // like different parities.
    const bool mixed = !((std::abs(x.h) % 2 == std::abs(x.k) % 2) && (std::abs(x.k) % 2 == std::abs(x.l) % 2));
    EXPECT_EQ(c.fill, mixed ? kCyan : kSilver) << cell_text(0, r);
  }
  // A new calculation puts the forbidden lines down and lists the allowed ones only.
  click(f().BitBtn2);
  EXPECT_FALSE(d().forbidden_lines_shown());
  EXPECT_EQ(f().Edit27->text().toStdString(), std::to_string(allowed));
}

// The cases start from a good calculation, spoil one input, press Calc and compare the model with
// a copy taken just before. The checks must therefore all come before the first value is stored,
// and before the old list and the pairs are dropped.
TEST_F(CellTabTest, EveryRefusedCalculationLeavesTheModelAsItWas) {
  struct Case {
    const char* name;
    int box;  // 0..5 cell, 6 λ, 7 from, 8 to; -1 for the group
    const char* text;
    const char* message;  // "" for a silent stop
  } cases[] = {
      {"letter in b", 1, "5.6x", ""},
      {"gamma empty", 5, "", ""},
      {"wavelength zero", 6, "0", "The wavelength =0"},
      {"wavelength negative", 6, "-1.54", "The wavelength =0"},
      {"length zero", 2, "0", "Cell parameters error!"},
      {"length negative", 0, "-5.64", "Cell parameters error!"},
      {"angle 180", 4, "180", "Cell parameters error!"},
      {"no volume", -2, "120", "Cell parameters error!"},
      {"range reversed", 8, "10", "Theta range error"},
      {"range empty", 8, "20", "Theta range error"},
      {"no group", -1, "", "No space group!"},
  };
  nacl();
  m.nb_indexees = 1;  // a pair that must survive
  m.ind_obs[1] = 27.4f;
  QLineEdit* boxes[9] = {f().edit1, f().edit2, f().edit3, f().edit4, f().edit5,
                         f().edit6, f().edit7, f().Edit30, f().Edit31};
  for (const Case& c : cases) {
    io.script.messages.clear();
    const Model before = m;
    // The texts are kept as they stood, so that each case spoils one thing and the next starts
    // from a good tab.
    std::vector<QString> texts;
    for (QLineEdit* b : boxes) texts.push_back(b->text());
    if (c.box >= 0) boxes[c.box]->setText(c.text);
    if (c.box == -2)
      for (int i = 3; i < 6; ++i) boxes[i]->setText(c.text);
    if (c.box == -1) f().ListBox2->setCurrentRow(-1);
    click(f().BitBtn2);
    const std::vector<std::string> errors = io.errors();
    if (*c.message)
      EXPECT_EQ(errors, std::vector<std::string>{c.message}) << c.name;
    else
      EXPECT_TRUE(errors.empty()) << c.name;
    EXPECT_EQ(m.nb_raies_calc, before.nb_raies_calc) << c.name;
    EXPECT_EQ(m.nb_indexees, 1) << c.name;
    EXPECT_TRUE(m.maille == before.maille) << c.name;
    EXPECT_TRUE(m.maille_depart == before.maille_depart) << c.name;
    EXPECT_EQ(m.lambda, before.lambda) << c.name;
    EXPECT_EQ(m.theta2_min, before.theta2_min) << c.name;
    EXPECT_EQ(m.theta2_max, before.theta2_max) << c.name;
    EXPECT_EQ(m.theta2_max_initial, before.theta2_max_initial) << c.name;
    for (int i = 0; i < 9; ++i) boxes[i]->setText(texts[i]);
    if (c.box == -1) choose(f().ListBox2, "FM-3M");
    // Planted anew, so that the next case starts with one pair whatever the restoring of the group
    // did to it.
    m.nb_indexees = 1;
  }
}

TEST_F(CellTabTest, ReadingABadBoxNamesItAndStoresNothing) {
  nacl();
  const Cell before = m.maille;
  // The letter O in place of a zero. The boxes before beta are good, and even their values must
  // not reach the model.
  f().edit5->setText("9O");
  EXPECT_FALSE(f().lit_parametres());
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Error on beta"});
  EXPECT_TRUE(m.maille == before);
  f().edit5->setText("90");
  f().Edit31->setText("");
  EXPECT_FALSE(f().lit_parametres());
  // Still the one message about beta: the errors add up, and the empty box has added none.
  EXPECT_EQ(io.errors().size(), 1u);  // an empty box stops silently
}

TEST_F(CellTabTest, InTheThetaDisplayTypedLimitsAreDoubledAndNeverNarrowTheInitialRange) {
  // Index 0 is the theta display: the typed 10 and 40 are stored as 20 and 80 in 2θ. The initial
  // range of 5 to 100 already contains them and stays as it is.
  f().radiogroup1->set_item_index(0);
  f().change_angles();
  m.theta2_min_initial = 5;
  m.theta2_max_initial = 100;
  type_cell("Cubic", "FM-3M", {"5.64", kNone, kNone, kNone, kNone, kNone}, "1.5406", "10", "40");
  EXPECT_EQ(m.theta2_min, 20);
  EXPECT_EQ(m.theta2_max, 80);
  EXPECT_EQ(m.theta2_min_initial, 5);
  EXPECT_EQ(m.theta2_max_initial, 100);
  EXPECT_EQ(f().StringGrid1->cells(2, 0), "Theta");
  EXPECT_NEAR(f().StringGrid1->cells(2, 1).toDouble(), bragg_cubique(5.64, 1.5406, 1, 1, 1) / 2, 0.0006);
  // A range that cannot be read whole stores neither limit.
  f().Edit30->setText("12");
  f().Edit31->setText("4O");
  EXPECT_FALSE(f().lit_parametres());
  EXPECT_EQ(m.theta2_min, 20);
  EXPECT_EQ(io.errors().back(), "Error on theta_max");
}

TEST_F(CellTabTest, AnOrthorhombicSettingChangesWhichAxisKeepsItsScrewAbsences) {
  // The range starts at 10 so that the first line of each axis can appear: 001 would lie at 14.8
  // degrees, 010 at 17.7 and 100 at 22.2. The screw axis along c forbids 00l with l odd, hence the
  // missing third entry below.
  type_cell("Ortho.", "P2221", {"4", "5", "6", kNone, kNone, kNone}, "1.5406", "10", "70");
  ASSERT_TRUE(f().ListBox3->isVisible());
  EXPECT_EQ(f().ListBox3->currentRow(), 0);
  EXPECT_EQ(m.setting_ortho, 1);
  // Which axial odd reflections h00, 0k0, 00l (1 and 3) the list holds.
  auto axes_with_odd_lines = [&] {
    std::array<bool, 3> present{};
    for (int j = 1; j <= m.nb_raies_calc; ++j) {
      const raie_calc& r = m.raies_calc[j];
      const int idx[3] = {r.h, r.k, r.l};
      for (int a = 0; a < 3; ++a)
        if (idx[a] % 2 != 0 && idx[(a + 1) % 3] == 0 && idx[(a + 2) % 3] == 0) present[a] = true;
    }
    return present;
  };
  EXPECT_EQ(axes_with_odd_lines(), (std::array<bool, 3>{true, true, false}));
  std::set<std::array<bool, 3>> seen{axes_with_odd_lines()};
  for (const char* setting : {"cab", "bca"}) {
    choose(f().ListBox3, setting);
    EXPECT_EQ(m.setting_ortho, f().ListBox3->currentRow() + 1);
    const std::array<bool, 3> present = axes_with_odd_lines();
    EXPECT_EQ(std::count(present.begin(), present.end(), false), 1) << setting;
    seen.insert(present);
  }
  // One axis lacking odd lines in each setting would also hold if it were the same axis every
  // time; three different patterns prove that it moves.
  EXPECT_EQ(seen.size(), 3u);  // each setting puts the screw axis on another axis
}

TEST_F(CellTabTest, LoadingACellFileSetsTheTabUpAndComputes) {
  const std::string cry = dir_.write("nacl.cry", "Halite\r\nCUBI\r\nFM-3M\r\n    5.6400    5.6400    5.6400   "
                                                 " 90.0000   90.0000   90.0000\r\n");
  // The cell file holds no wavelength and no angle range, so the model must have them before the
  // load, or nothing is computed.
  m.lambda = 1.5406;
  m.theta2_min = m.theta2_min_initial = 20;
  m.theta2_max = m.theta2_max_initial = 80;
  peaks({27.37, 31.71});
  // A stale count: the load must pair the two peaks afresh, with 111 at 27.37 and 200 at 31.71
  // degrees.
  m.nb_indexees = 1;
  io.script.choose_open(cry, 1);
  f().import_cell_morvix();
  ASSERT_EQ(io.script.open_requests.size(), 1u);
  EXPECT_EQ(io.script.open_requests[0].filter, "MorVix Format (*.cry)|*.cry|ICSD Format|*.ics");
  EXPECT_EQ(io.script.open_requests[0].filter_index, 1);
  EXPECT_EQ(m.fichier_maille, cry);
  EXPECT_EQ(m.titre_maille, "Halite");
  EXPECT_EQ(f().ListBox1->currentItem()->text(), "Cubic");
  EXPECT_EQ(f().ListBox2->currentItem()->text(), "FM-3M");
  // The boxes are filled with texts eight characters wide, with fewer decimals for angles than for
  // lengths.
  EXPECT_EQ(f().edit1->text(), "  5.6400");
  EXPECT_EQ(f().edit4->text(), "  90.000");
  EXPECT_EQ(f().edit7->text(), " 1.54060");
  EXPECT_EQ(f().Edit30->text(), "   20.00");
  EXPECT_GT(m.nb_raies_calc, 0);
  EXPECT_EQ(f().StringGrid1->cells(1, 1), f().StringGrid5->cells(1, 1));
  EXPECT_EQ(m.nb_indexees, 2);  // the two peaks paired again
  EXPECT_EQ(io.script.beeps, 1);
}

TEST_F(CellTabTest, AnIcsdExportAndANoConditionGroup) {
  const std::string ics = dir_.write("quartz.ics", "TITL Quartz\nCELL a=4.913 b=4.913 c=5.405 alpha=90 beta=90 "
                                                   "gamma=120\nSGR P 32 2 1\n");
  m.lambda = 1.5406;
  m.theta2_min = m.theta2_min_initial = 20;
  m.theta2_max = m.theta2_max_initial = 60;
  io.script.choose_open(ics, 2);
  f().import_cel_icsd();
  ASSERT_EQ(io.script.open_requests.size(), 1u);
  EXPECT_EQ(io.script.open_requests[0].filter_index, 2);
  EXPECT_EQ(m.fichier_maille, ics);
  // P 32 2 1 is trigonal, but its cell has hexagonal axes, so it goes under the hexagonal system.
  EXPECT_EQ(m.systeme, "HEXA");
  EXPECT_EQ(f().ListBox1->currentItem()->text(), "Hexa.");
  EXPECT_EQ(f().edit3->text(), "  5.4050");
  EXPECT_GT(m.nb_raies_calc, 0);
  EXPECT_EQ(io.script.beeps, 0);
  // The next dialog starts from the last name chosen.
  io.script.open_choices.push_back(std::nullopt);
  f().import_cel_icsd();
  EXPECT_EQ(io.script.open_requests[1].default_name, ics);

  // NO EXT. is no group of the list. It is replaced by P222, the first orthorhombic one, which
  // sets no conditions.
  const std::string cry = dir_.write("free.cry", "Free\r\nORTH\r\nNO EXT.\r\n 4 5 6 90 90 90\r\n");
  io.script.choose_open(cry, 1);
  f().import_cell_morvix();
  EXPECT_EQ(m.groupe_espace, "P222");
  EXPECT_EQ(m.nb_cond, 0);
  EXPECT_EQ(f().ListBox2->currentRow(), 0);
}

TEST_F(CellTabTest, ACancelledOrRefusedCellFileChangesNothing) {
  nacl();
  peaks({27.37, 31.71});
  // Pairs the two peaks with the calculated lines, so that there are pairs to lose.
  click_button("Color95Button9");
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  ASSERT_EQ(m.nb_indexees, 2);
  const Cell cell = m.maille;
  const int lines = m.nb_raies_calc;
  const QString pair_row = f().StringGrid3->cells(1, 1);
  const std::string bad = dir_.write("bad.cry", "Bad\r\nXXXX\r\nP1\r\n 1 2 3 90 90 90\r\n");
  // Three ways to get no cell: a cancelled dialog, an empty file name, and a file whose system
  // XXXX is unknown. Only the last gives a message.
  io.script.open_choices.push_back(std::nullopt);
  f().import_cell_morvix();
  io.script.open_choices.push_back(FileChoice{"", 1});
  f().import_cell_morvix();
  io.script.choose_open(bad);
  f().import_cell_morvix();
  EXPECT_EQ(io.errors().size(), 1u);  // the reader's refusal
  EXPECT_EQ(m.nb_indexees, 2);
  EXPECT_TRUE(m.maille == cell);
  EXPECT_EQ(m.nb_raies_calc, lines);
  EXPECT_EQ(m.fichier_maille, "");
  EXPECT_EQ(f().StringGrid3->cells(1, 1), pair_row);
  EXPECT_EQ(io.script.beeps, 0);
}

TEST_F(CellTabTest, FilePopsUpTheCellFileMenu) {
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  click_button("Color95Button5");
  QMenu* menu = f().PopupMenu2;
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), "&MORVIX Format (*.cry)");
  EXPECT_EQ(menu->actions()[1]->text(), "&ICSD Format (*.ics)");
  EXPECT_TRUE(f().Panel2->isVisible());
  // The menu opens without blocking, which is why the test could inspect it; it must also be
  // closed by hand.
  menu->hide();
}

TEST_F(CellTabTest, SavingTheCellAsksBeforeOverwritingAndNamesTheFileOnlyOnceWritten) {
  nacl();
  m.titre_maille = "Halite";
  const std::string name = dir_.file("cell");
  io.script.choose_save(name);
  click(f().BitBtn6);
  ASSERT_EQ(io.script.save_requests.size(), 1u);
  EXPECT_EQ(io.script.save_requests[0].filter, "MORVIX Format (*.cry)|*.cry");
  EXPECT_EQ(dir_.read("cell.cry"), "Halite\r\nCUBI\r\nFM-3M\r\n    5.6400    5.6400    5.6400   90.0000   90.0000   "
                                   "90.0000\r\n");
  // The name was given without an extension, and the model takes the name that was really written.
  EXPECT_EQ(m.fichier_maille, name + ".cry");
  EXPECT_EQ(f().Label22->text(), "Calculated pattern (cell.cry)");
  EXPECT_EQ(f().Label22->x(), 10);

  // Over an existing file: No and Cancel leave the file and the names alone.
  m.fichier_maille = "other.cry";
  f().edit1->setText("5.7");
  for (Answer a : {Answer::No, Answer::Cancel}) {
    io.script.choose_save(name + ".cry");
    io.script.answer(a);
    click(f().BitBtn6);
    EXPECT_EQ(m.fichier_maille, "other.cry");
    EXPECT_EQ(m.maille_depart[1], 5.64);
    EXPECT_NE(dir_.read("cell.cry").find("5.6400"), std::string::npos);
  }
  EXPECT_EQ(io.script.messages.back().text, "This file already exists. Do you want to continue?");
  io.script.choose_save(name + ".cry");
  io.script.answer(Answer::Yes);
  click(f().BitBtn6);
  EXPECT_NE(dir_.read("cell.cry").find("5.7000"), std::string::npos);
  EXPECT_EQ(m.fichier_maille, name + ".cry");
  EXPECT_EQ(m.maille_depart[1], 5.7);
  // A cancelled dialog writes nothing; a write that fails keeps the names.
  io.script.save_choices.push_back(std::nullopt);
  click(f().BitBtn6);
  m.fichier_maille = "other.cry";
  io.script.choose_save(dir_.file("no/such/folder/x.cry"));
  // Called directly and not through the button, because an exception must not pass through Qt's
  // event handling. The folder does not exist, so the write fails, and the name may change only
  // after a write that succeeded.
  EXPECT_ANY_THROW(f().sauve_maille());
  EXPECT_EQ(m.fichier_maille, "other.cry");
}

TEST_F(CellTabTest, SavingNeedsAGroupAndACell) {
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  click_button("Color95Button15");
  click(f().BitBtn6);
  choose(f().ListBox1, "Cubic");
  // The first click had no group to save. Now there is one, so the second click gets as far as the
  // cell, whose lengths are zero. Neither may open the save dialog.
  f().ListBox2->setCurrentRow(0);
  for (QLineEdit* e : {f().edit1, f().edit2, f().edit3, f().edit7, f().Edit30, f().Edit31}) e->setText("0");
  click(f().BitBtn6);
  EXPECT_EQ(io.errors(), (std::vector<std::string>{"No selected space group", "No cell parameters!"}));
  EXPECT_TRUE(io.script.save_requests.empty());
}

TEST_F(CellTabTest, EraseEmptiesBothCalculatedTablesAndPutsTheForbiddenLinesDown) {
  nacl();
  d().set_forbidden_lines_shown(true);
  click(f().BitBtn5);
  EXPECT_EQ(m.nb_raies_calc, 0);
  EXPECT_EQ(f().StringGrid1->cells(0, 1), "");
  EXPECT_EQ(f().StringGrid5->cells(0, 1), "");
  // The heading row of the pairing tab's table is emptied too.
  EXPECT_EQ(f().StringGrid5->cells(0, 0), "");
  EXPECT_FALSE(d().forbidden_lines_shown());
}

TEST_F(CellTabTest, EdPrintWritesTheTabsReportAndOpensIt) {
  nacl();
  click(f().BitBtn7);
  ASSERT_EQ(io.script.reports.size(), 1u);
  EXPECT_EQ(io.script.reports[0], dir_.file("indx.out"));
  const std::string text = dir_.read("indx.out");
  // The first 18 characters are the label and the wavelength with five decimals.
  EXPECT_EQ(text.substr(0, 18), "Lambda:    1.54060");
  EXPECT_NE(text.find("Group : FM-3M\r\n"), std::string::npos);
}

// A cell file can be loaded into a fresh model, but without a wavelength and a range its lines
// cannot be placed. The user is told so once, and the list stays empty.
TEST_F(CellTabTest, LambdaOrRangeMissingAfterALoadIsSaidAndNothingComputed) {
  const std::string cry = dir_.write("nacl.cry", "Halite\r\nCUBI\r\nFM-3M\r\n 5.64 5.64 5.64 90 90 90\r\n");
  io.script.choose_open(cry);
  f().import_cell_morvix();
  EXPECT_EQ(io.errors(),
            std::vector<std::string>{"Lambda or Angle limits not defined. Type the values and press Calc. button"});
  EXPECT_EQ(m.nb_raies_calc, 0);
}

}  // namespace
