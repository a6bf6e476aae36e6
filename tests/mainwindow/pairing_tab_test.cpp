/*
 * Tests the pairing of measured peaks with calculated lines, mostly by clicking and typing in the
 * windows as a user would. A typical test loads peaks, types a cell, which lists the lines and
 * pairs at once, then changes the pairs and compares the model with the tables. Peaks are placed
 * at known distances from computed Bragg angles, so the number of pairs at a given tolerance is
 * known beforehand. Model lists and table rows both count from 1, so row i of the pair table shows
 * pair i.
 */
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "controls/color95_button.h"
#include "controls/radio_group.h"
#include "core/diagram_view.h"
#include "core/pairing_texts.h"
#include "core/peak_files.h"
#include "core/text.h"
#include "tests/mainwindow/tab_fixture.h"

namespace {

using Cells = std::array<QString, 6>;
// Fills the five cell boxes that a cubic cell leaves to its single edge length.
const QString kNone;

// The boxes receive the same values as the texts "5.64" and "1.5406". Change both together, or the
// peaks computed from these constants will no longer lie on the listed lines.
constexpr double kA = 5.64, kLambda = 1.5406;

class PairingTabTest : public TabTest {
 protected:
  // A cubic F cell listed over 20-80° and peaks near 111, 200, 220 (and one far from any line).
  void cell_and_peaks() {
    // The distances 0.05, 0.08 and 0.12 are all inside the starting tolerance of 0.15, giving
    // three pairs; at 0.1 the third drops out. The peak at 40° lies between the 200 line near
    // 31.7° and the 220 line near 45.5°, so it never pairs by itself.
    peaks({bragg_cubique(kA, kLambda, 1, 1, 1) + 0.05, bragg_cubique(kA, kLambda, 2, 0, 0) - 0.08,
           bragg_cubique(kA, kLambda, 2, 2, 0) + 0.12, 40.0});
    // Typed after the peaks are in place, because choosing the group already runs the pairing.
    type_cell("Cubic", "FM-3M", {"5.64", kNone, kNone, kNone, kNone, kNone}, "1.5406", "20", "80");
    f().affiche_raies_mesurees();  // as the loader leaves it
    f().PageControl1->setCurrentWidget(f().TabSheet3);
  }
  // A cubic reflection's indices up to the symmetry: their absolute values, largest first.
  static std::string forme(int h, int k, int l) {
    // Sorting through reverse iterators puts the largest first, and each index takes three
    // characters: (-1, 3, 1) gives "  3  1  1". Tests can then compare reflections without
    // depending on which equivalent the line list holds.
    std::array<int, 3> v = {std::abs(h), std::abs(k), std::abs(l)};
    std::sort(v.rbegin(), v.rend());
    return format_int(v[0], 3) + format_int(v[1], 3) + format_int(v[2], 3);
  }
  std::string pair_hkl(int i) { return forme(m.ind_h[i], m.ind_k[i], m.ind_l[i]); }
  // The list's line of that form, or a failure.
  int line_of(int h, int k, int l) {
    for (int j = 1; j <= m.nb_raies_calc; ++j)
      if (forme(m.raies_calc[j].h, m.raies_calc[j].k, m.raies_calc[j].l) == forme(h, k, l)) return j;
    // ADD_FAILURE does not stop the test, so a usable index is still returned and the caller can
    // carry on without reading outside the list.
    ADD_FAILURE() << "no line " << h << k << l;
    return 1;
  }
  // The line's indices as the tables show them.
  std::string shown(int j) { return texte_hkl(m.raies_calc[j].h, m.raies_calc[j].k, m.raies_calc[j].l); }
  // Single blanks and no padding, as a user would write the indices. The pair table keeps this
  // text as typed, while StringGrid8 shows the padded form from shown().
  QString typed(int j) {
    return QString("%1 %2 %3").arg(m.raies_calc[j].h).arg(m.raies_calc[j].k).arg(m.raies_calc[j].l);
  }
  void theta_display(bool on) {
    QTest::mouseClick(f().radiogroup1->item(on ? 0 : 1), Qt::LeftButton);
    ASSERT_EQ(f().theta_display(), on);
  }
  // Edits column 1 of a pair row and leaves it with Tab.
  void retype(int row, const QString& text) {
    // F2 opens the cell's editor, which then holds the focus and is found that way. Its type is
    // checked before use, because a click that opened nothing would leave the focus on some other
    // widget.
    click_cell(f().StringGrid3, 1, row);
    QTest::keyClick(f().StringGrid3->viewport(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    // Selecting everything makes the new text replace the old. An empty text needs the Delete key,
    // as typing no characters would leave the old indices in place.
    qobject_cast<QLineEdit*>(editor)->selectAll();
    if (text.isEmpty())
      QTest::keyClick(editor, Qt::Key_Delete);
    else
      QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
  }
};

// The pairs made when the group was chosen are emptied first, so the three found afterwards come
// from the button. Peaks and lines are matched in order of angle, giving 111, 200 and 220.
TEST_F(PairingTabTest, AutomaticSelectionPairsEachPeakWithinTheToleranceAndFillsTheTables) {
  cell_and_peaks();
  ASSERT_EQ(m.nb_indexees, 3);  // already paired by the choice of the group
  f().vide_paires();
  click_button("Color95Button9");
  ASSERT_EQ(m.nb_indexees, 3);
  EXPECT_EQ(pair_hkl(1), "  1  1  1");
  EXPECT_EQ(pair_hkl(2), "  2  0  0");
  EXPECT_EQ(pair_hkl(3), "  2  2  0");
  EXPECT_EQ(m.nb_indexees_i20, 3);
  // The pair lists hold single precision values, so the expected angles are converted to float
  // before comparing.
  EXPECT_FLOAT_EQ(m.ind_obs[1], float(m.pic_2theta[1]));
  EXPECT_FLOAT_EQ(m.ind_calc[2], float(bragg_cubique(kA, kLambda, 2, 0, 0)));
  TStringGrid* g3 = f().StringGrid3;
  // One header row, three pairs and one empty row below them.
  EXPECT_EQ(g3->row_count(), 5);
  EXPECT_EQ(g3->cells(0, 0), "Nb.");
  EXPECT_EQ(g3->cells(2, 0), "2T Obs");
  EXPECT_EQ(g3->cells(0, 1), " 1");
  EXPECT_EQ(g3->cells(1, 2).toStdString(), texte_hkl(m.ind_h[2], m.ind_k[2], m.ind_l[2]));
  // The last column is observed minus calculated, here about -0.08 for the 200 peak placed below
  // its line.
  EXPECT_EQ(g3->cells(4, 2).toStdString(), format_real(double(m.ind_obs[2]) - m.ind_calc[2], 8, 3));
  EXPECT_EQ(f().StringGrid8->cells(1, 3).toStdString(), texte_hkl(m.ind_h[3], m.ind_k[3], m.ind_l[3]));
  EXPECT_FALSE(f().edit40->text().isEmpty());
  EXPECT_EQ(m.ind_obs_corr[1], m.ind_obs[1]);
  // With a narrower tolerance the peak 0.12 away is left out.
  type(f().Edit26, "0.1");
  EXPECT_EQ(m.nb_indexees, 2);
}

// Lines past 100° and below 1 Å give the widest numbers; each one, drawn
// centred on its cell, stays inside its column.
TEST_F(PairingTabTest, EveryNumberOfTheMeasuredAndCalculatedTablesFitsItsColumn) {
  // The 620 line lies near 119.5° and the 531 line near 107.8°, both with spacings under 1 Å,
  // hence the list is typed up to 150°.
  peaks({bragg_cubique(kA, kLambda, 1, 1, 1) + 0.05, bragg_cubique(kA, kLambda, 6, 2, 0) + 0.02,
         bragg_cubique(kA, kLambda, 5, 3, 1) - 0.03});
  type_cell("Cubic", "FM-3M", {"5.64", kNone, kNone, kNone, kNone, kNone}, "1.5406", "20", "150");
  // The message is built when the assertion fails, and then the error list has at least one entry,
  // so index 0 exists.
  ASSERT_TRUE(io.errors().empty()) << io.errors()[0];
  f().affiche_raies_mesurees();  // as the loader leaves it
  f().PageControl1->setCurrentWidget(f().TabSheet3);
  click_button("Color95Button9");
  ASSERT_EQ(m.nb_indexees, 3);
  QCoreApplication::processEvents();
  // Makes sure that the list really reaches three-digit angles; with narrower numbers the width
  // checks would pass without testing the hard case.
  ASSERT_GT(m.raies_calc[m.nb_raies_calc].theta2, 100);
  for (TStringGrid* g : {f().StringGrid4, f().StringGrid5}) {
    const std::string name = g->objectName().toStdString();
    const QFontMetrics metrics(g->font());
    int widths = 0;
    for (int c = 0; c < g->col_count(); ++c) {
      const int w = g->columnWidth(c);
      widths += w;
      for (int r = 0; r < g->row_count(); ++r) {
        const QString text = g->cells(c, r);
        if (text.trimmed().isEmpty()) continue;
        // Repeats the painter's centring, which takes 2 pixels off the cell. Numbers are padded
        // with leading blanks, and those may run over the left edge, but the digits may not. In a
        // 50 pixel column, a 52 pixel text with 8 pixels of blanks starts at -2, so its digits
        // cover 6 to 50 and just fit.
        const int x = (w - 2 - metrics.horizontalAdvance(text)) / 2;
        const int blanks = int(text.size() - QString(text).remove(QRegularExpression("^ +")).size());
        const int lead = metrics.horizontalAdvance(text.left(blanks));
        EXPECT_GE(x + lead, 0) << name << " " << c << "," << r << " \"" << text.toStdString() << "\"";
        EXPECT_LE(x + metrics.horizontalAdvance(text), w) << name << " " << c << "," << r << " \"" << text.toStdString() << "\"";
      }
    }
    // The columns together must also fit the visible width, or the last one would be out of view.
    EXPECT_LE(widths, g->viewport()->width()) << name;
  }
}

TEST_F(PairingTabTest, AutomaticSelectionNeedsPeaksAndAReadableTolerance) {
  type_cell("Cubic", "FM-3M", {"5.64", kNone, kNone, kNone, kNone, kNone}, "1.5406", "20", "80");
  f().PageControl1->setCurrentWidget(f().TabSheet3);
  click_button("Color95Button9");
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Error: No measured Bragg angle"});
  peaks({27.40});
  f().Edit26->setText("0.1x");
  // A marker set by hand: an unreadable tolerance has to be refused before the old pairs are
  // cleared, so the 1 must survive, as must the stored tolerance of 0.15.
  m.nb_indexees = 1;
  click_button("Color95Button9");
  EXPECT_EQ(io.errors().back(), "Error (angular tolerance)");
  EXPECT_EQ(m.nb_indexees, 1);
  EXPECT_EQ(m.tolerance_angulaire, 0.15);
}

// Pairing by hand takes two clicks: one in the peak table sets appariement_en_cours, and one in
// the line table completes the pair and clears it. No tolerance applies here, so 40° can be joined
// to 311 near 53.9°.
TEST_F(PairingTabTest, APeakClickedThenALineClickedInTheTablesMakeAPair) {
  cell_and_peaks();
  f().vide_paires();
  click_cell(f().StringGrid4, 1, 4);  // the peak at 40°, near no line
  EXPECT_TRUE(f().appariement.appariement_en_cours);
  EXPECT_EQ(m.ligne_pic_choisie, 4);
  const int j = line_of(3, 1, 1);
  click_cell(f().StringGrid5, 0, j);
  ASSERT_EQ(m.nb_indexees, 1);
  EXPECT_EQ(pair_hkl(1), "  3  1  1");
  EXPECT_FLOAT_EQ(m.ind_obs[1], 40.0f);
  EXPECT_EQ(m.ligne_calc_choisie, j);
  EXPECT_FALSE(f().appariement.appariement_en_cours);
  EXPECT_EQ(f().StringGrid3->cells(1, 1).toStdString(), shown(j));
  EXPECT_EQ(f().StringGrid8->cells(1, 1).toStdString(), shown(j));
  // The same peak again only beeps; rows past the peaks or the lines do nothing.
  const int beeps = io.script.beeps;
  click_cell(f().StringGrid4, 1, 4);
  EXPECT_EQ(io.script.beeps, beeps + 1);
  EXPECT_FALSE(f().appariement.appariement_en_cours);
  click_cell(f().StringGrid4, 1, 20);
  EXPECT_FALSE(f().appariement.appariement_en_cours);
  // Peak 1 starts a new pairing, but row 24 is past the end of the line list. That click makes no
  // pair and does not cancel either, so the pairing still waits for a line.
  click_cell(f().StringGrid4, 1, 1);
  click_cell(f().StringGrid5, 0, 24);
  EXPECT_TRUE(f().appariement.appariement_en_cours);
  EXPECT_EQ(m.nb_indexees, 1);
  // Activating the main window ends a waiting pairing.
  f().init();
  EXPECT_FALSE(f().appariement.appariement_en_cours);
}

TEST_F(PairingTabTest, RetypedIndicesChangeRemoveOrAreRefused) {
  cell_and_peaks();
  ASSERT_EQ(m.nb_indexees, 3);
  const int j = line_of(3, 1, 1);
  // Retyping replaces the calculated half of the pair: indices and angle become those of the 311
  // line, while the observed angle stays.
  retype(3, typed(j));
  EXPECT_EQ(pair_hkl(3), "  3  1  1");
  EXPECT_FLOAT_EQ(m.ind_calc[3], float(m.raies_calc[j].theta2));
  EXPECT_EQ(f().StringGrid3->cells(3, 3).toStdString(), format_real(m.ind_calc[3], 8, 3));
  EXPECT_EQ(f().StringGrid3->cells(1, 3), typed(j));  // as typed
  EXPECT_EQ(f().StringGrid8->cells(1, 3).toStdString(), shown(j));
  const single obs3 = m.ind_obs[3];
  // The first text cannot be read as three numbers. The second can, but 100 mixes odd and even
  // indices, which an F lattice forbids, so it is not in the list.
  for (const char* bad : {"1 a 1", "1 0 0"}) {
    // Clearing on each pass leaves one message per text, so the errors()[0] read after the loop
    // belongs to "1 0 0".
    io.script.messages.clear();
    retype(3, bad);
    EXPECT_EQ(pair_hkl(3), "  3  1  1") << bad;
    EXPECT_EQ(io.errors().size(), 1u) << bad;
  }
  EXPECT_EQ(io.errors()[0], "Not possible: The reflection is out of range or is forbiden!");
  // Three zeros remove the pair and the later ones move up, so the old pair 3 is now pair 2 and
  // its observed angle is found there. An empty text removes a pair in the same way.
  retype(1, "0 0 0");
  ASSERT_EQ(m.nb_indexees, 2);
  EXPECT_EQ(m.ind_obs[2], obs3);
  EXPECT_EQ(f().StringGrid3->row_count(), 4);
  retype(1, "");
  EXPECT_EQ(m.nb_indexees, 1);
  // The empty row below the last pair belongs to no pair.
  retype(2, "2 0 0");
  EXPECT_EQ(m.nb_indexees, 1);
}

TEST_F(PairingTabTest, DeleteSelectionAndTheDiagramsResetRemoveEveryPair) {
  cell_and_peaks();
  ASSERT_GT(m.nb_indexees, 0);
  click_button("Color95Button16");
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(f().StringGrid3->cells(1, 1), "");
  EXPECT_EQ(f().StringGrid3->cells(0, 0), "Nb.");
  EXPECT_EQ(f().StringGrid8->cells(1, 1), "");
  click_button("Color95Button9");
  ASSERT_GT(m.nb_indexees, 0);
  // The diagram's own reset must empty the tables of the main window too. The pairing was run
  // again above so that there is something to remove.
  d().raze_selection();
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(f().StringGrid3->cells(1, 1), "");
}

TEST_F(PairingTabTest, ClicksOnTheDiagramPairAndRemove) {
  cell_and_peaks();
  f().vide_paires();
  // The view is given a fixed size before calcule_vue works out its scale, because the pixel
  // positions below come from that scale. Without it the clicks would depend on the real size of
  // the window.
  d().vue.largeur = 1000;
  d().vue.hauteur = 200;
  d().vue.theta = false;
  ASSERT_TRUE(calcule_vue(d().vue, m));
  auto x_of = [&](double t2) { return vers_pixel(d().vue, t2, 0).x; };
  // The axis divides the diagram for clicks: above it a click looks for a measured peak, below it
  // for a calculated line.
  const int axis = ligne_axe(d().vue);
  // A click above the axis on the 200 peak pairs it.
  d().paire_souris(Qt::LeftButton, x_of(m.pic_2theta[2]), axis - 20);
  ASSERT_EQ(m.nb_indexees, 1);
  EXPECT_EQ(pair_hkl(1), "  2  0  0");
  EXPECT_EQ(m.ligne_pic_choisie, 2);
  EXPECT_EQ(f().StringGrid3->cells(1, 1).toStdString(), texte_hkl(m.ind_h[1], m.ind_k[1], m.ind_l[1]));
  EXPECT_EQ(f().StringGrid4->cells(2, 0), "2Theta");
  // Below the axis on the 111 line.
  d().paire_souris(Qt::LeftButton, x_of(m.raies_calc[line_of(1, 1, 1)].theta2), axis + 20);
  ASSERT_EQ(m.nb_indexees, 2);
  // Pairs are kept in order of angle, not of creation, so 111 goes in front of the earlier 200
  // pair, which becomes number 2. The right click that follows therefore aims at ind_obs[2].
  EXPECT_EQ(pair_hkl(1), "  1  1  1");
  // The right button removes the pair under the click.
  d().paire_souris(Qt::RightButton, x_of(m.ind_obs[2]), axis - 20);
  ASSERT_EQ(m.nb_indexees, 1);
  EXPECT_EQ(pair_hkl(1), "  1  1  1");
  EXPECT_EQ(f().StringGrid3->cells(1, 2), "");
  // Not on the selection tab: nothing.
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  d().paire_souris(Qt::LeftButton, x_of(m.pic_2theta[2]), axis - 20);
  EXPECT_EQ(m.nb_indexees, 1);
}

// Both boxes show one stored tolerance. Leaving either with a new value stores it, rewrites the
// other and pairs again: 0.2 keeps three pairs, 0.1 loses the peak 0.12 away, and 0.2 brings it
// back.
TEST_F(PairingTabTest, LeavingATolerancBoxStoresItCopiesItAndPairsAgain) {
  cell_and_peaks();
  type(f().Edit26, "0.2");
  EXPECT_EQ(m.tolerance_angulaire, 0.2);
  EXPECT_EQ(f().Edit37->text(), " 0.200");
  EXPECT_EQ(m.nb_indexees, 3);
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  type(f().Edit37, "0.1");
  EXPECT_EQ(m.tolerance_angulaire, 0.1);
  EXPECT_EQ(f().Edit26->text(), " 0.100");
  EXPECT_EQ(m.nb_indexees, 2);
  EXPECT_TRUE(f().BitBtn2->hasFocus());
  // A bad text: its message, and nothing else changes.
  type(f().Edit37, "0.3z");
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Read error on tolerance"});
  EXPECT_EQ(m.tolerance_angulaire, 0.1);
  EXPECT_EQ(f().Edit26->text(), " 0.100");
  EXPECT_EQ(m.nb_indexees, 2);
  // Enter in a box does what leaving it does.
  f().Edit37->setText("0.2");
  QTest::mouseClick(f().Edit37, Qt::LeftButton);
  QTest::keyClick(f().Edit37, Qt::Key_Return);
  EXPECT_EQ(m.tolerance_angulaire, 0.2);
  EXPECT_EQ(m.nb_indexees, 3);
  EXPECT_TRUE(f().BitBtn2->hasFocus());
}

TEST_F(PairingTabTest, LeavingATolerancBoxUnchangedKeepsTheHandMadePairs) {
  cell_and_peaks();
  f().vide_paires();
  f().affiche_raies_mesurees();
  // This pair joins the 40° peak to 311, which the automatic pairing would not make. Had the
  // pairing run again, there would be three pairs instead of one.
  click_cell(f().StringGrid4, 1, 4);
  click_cell(f().StringGrid5, 0, line_of(3, 1, 1));
  ASSERT_EQ(m.nb_indexees, 1);
  // Into the box and out again, untouched; then the same value typed anew.
  QTest::mouseClick(f().Edit26, Qt::LeftButton);
  click_cell(f().StringGrid4, 1, 1);
  EXPECT_EQ(m.nb_indexees, 1);
  type(f().Edit26, "0.15");
  EXPECT_EQ(m.nb_indexees, 1);
  // A box left by a window switch or a focus given by code is not left by the user.
  f().Edit26->setText("0.3");
  // setText() clears the box's modified flag, so it is set again to look like typing. What must
  // then prevent the storing is the way the focus left, by code and not by the user.
  f().Edit26->setModified(true);
  f().Edit26->setFocus();
  f().BitBtn2->setFocus();
  EXPECT_EQ(m.tolerance_angulaire, 0.15);
}

TEST_F(PairingTabTest, InTheThetaDisplayTheSelectionBoxHoldsHalfTheTolerance) {
  cell_and_peaks();
  theta_display(true);
  // Half of 0.15 needs a fourth decimal, so this box changes format in the θ display; Edit37 goes
  // on showing the full 2θ tolerance.
  EXPECT_EQ(f().Edit26->text(), "0.0750");
  EXPECT_EQ(f().Edit37->text(), " 0.150");
  EXPECT_EQ(f().StringGrid3->cells(2, 0), "T Obs");
  EXPECT_EQ(f().StringGrid3->cells(2, 1).toStdString(), format_real(m.ind_obs[1] / 2.0, 8, 3));
  EXPECT_EQ(f().StringGrid4->cells(2, 0), "Theta");
  EXPECT_EQ(f().StringGrid5->cells(2, 0), "Theta");
  EXPECT_EQ(f().StringGrid1->cells(2, 0), "Theta");
  // Read as θ, so 0.1 is stored doubled, as 0.2.
  type(f().Edit26, "0.1");
  EXPECT_EQ(m.tolerance_angulaire, 0.2);
  EXPECT_EQ(f().Edit37->text(), " 0.200");
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  // The fourth decimal matters here: half of 0.155 is written as 0.0775 and doubles back to 0.155.
  // Three decimals would round it and the stored value would drift.
  type(f().Edit37, "0.155");
  EXPECT_EQ(f().Edit26->text(), "0.0775");
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.155);  // the pairing read Edit26 back
  theta_display(false);
  EXPECT_EQ(f().Edit26->text(), " 0.155");
  EXPECT_EQ(f().StringGrid3->cells(2, 0), "2T Obs");
}

TEST_F(PairingTabTest, OptTolOffersTheEstimateAndPutsTheForbiddenLinesDown) {
  cell_and_peaks();
  const int pairs = m.nb_indexees;
  d().set_forbidden_lines_shown(true);
  f().liste_diagramme();
  // The answer is queued before the call, because best_ang_tol() asks its question while it runs.
  io.script.answer(Answer::No);
  f().best_ang_tol();
  EXPECT_FALSE(d().forbidden_lines_shown());
  EXPECT_EQ(f().Label22->text(), "Calulated diagram");
  ASSERT_EQ(io.script.messages.size(), 1u);
  const std::string question = io.script.messages[0].text;
  EXPECT_EQ(question.substr(0, 39), "The best estimated angular tolerance is");
  EXPECT_NE(question.find(". Do you want to replace the old value?"), std::string::npos);
  EXPECT_EQ(io.script.beeps, 2);
  EXPECT_EQ(m.tolerance_angulaire, 0.15);
  EXPECT_EQ(m.groupe_espace, "FM-3M");  // the group and list stay
  EXPECT_EQ(m.nb_raies_calc, f().Edit27->text().toInt());
  // The sentence takes 39 characters and a blank follows, so the number starts at 40. It is six
  // wide with its own leading blank, as in the boxes, so it compares directly with their texts.
  const std::string estimate = question.substr(40, 6);
  io.script.answer(Answer::Yes);
  f().best_ang_tol();
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, std::stod(estimate));
  EXPECT_EQ(f().Edit37->text().toStdString(), estimate);
  EXPECT_EQ(f().Edit26->text().toStdString(), estimate);
  EXPECT_EQ(m.nb_indexees, pairs);  // no pairing redone
  EXPECT_EQ(io.script.beeps, 5);
}

// The first line this F cell allows is 111 near 27.4°, over six degrees from the peak at 21°, so
// there is nothing to estimate from.
TEST_F(PairingTabTest, OptTolWithoutAnyPeakNearALineKeepsTheTolerance) {
  peaks({21.0});
  type_cell("Cubic", "FM-3M", {"5.64", kNone, kNone, kNone, kNone, kNone}, "1.5406", "20", "80");
  f().best_ang_tol();
  EXPECT_EQ(io.errors(),
            std::vector<std::string>{"No estimate of the tolerance: no peak lies near a calculated line"});
  EXPECT_EQ(m.tolerance_angulaire, 0.15);
}

TEST_F(PairingTabTest, EditPrintWritesTheIndexedReflectionsAndOpensThem) {
  cell_and_peaks();
  click_button("Color95Button19");
  ASSERT_EQ(io.script.reports.size(), 1u);
  EXPECT_EQ(io.script.reports[0], dir_.file("zelkwin.txt"));
  const std::string text = dir_.read("zelkwin.txt");
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Zelkwin: Results for peaks.prn");
  // The report counts the three paired peaks; the one at 40° has no line and is not included.
  EXPECT_NE(text.find("Nb of indexed lines   :    3\r\n"), std::string::npos);
}

TEST_F(PairingTabTest, APeakFileAndATypedCellGiveTheIndexedReflections) {
  // A column file of the peaks of a cubic I cell, a = 3.1652 Å (tungsten-like).
  const double a = 3.1652;
  const int hkl[6][3] = {{1, 1, 0}, {2, 0, 0}, {2, 1, 1}, {2, 2, 0}, {3, 1, 0}, {2, 2, 2}};
  std::string column;
  std::vector<double> observed;
  for (int i = 0; i < 6; ++i) {
    // Shifts of -0.02 and +0.03 in turn imitate measured positions and stay well inside the
    // tolerance.
    const double t2 = bragg_cubique(a, kLambda, hkl[i][0], hkl[i][1], hkl[i][2]) + (i % 2 ? 0.03 : -0.02);
    observed.push_back(t2);
    column += format_real(t2, 8, 3) + "\r\n";
  }
  m.fichier_pics = dir_.write("w.prn", column);
  ASSERT_TRUE(lit_fichier_colonne(m, io));
  ASSERT_EQ(m.nb_pics, 6);
  f().affiche_raies_mesurees();
  type_cell("Cubic", "IM-3M", {"3.1652", kNone, kNone, kNone, kNone, kNone}, "1.5406", "30", "120");
  f().PageControl1->setCurrentWidget(f().TabSheet3);
  // Typing the cell has already paired the peaks. Emptying the list first makes the six pairs the
  // work of the button.
  click_button("Color95Button16");
  click_button("Color95Button9");
  ASSERT_EQ(m.nb_indexees, 6);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(pair_hkl(i), format_int(hkl[i - 1][0], 3) + format_int(hkl[i - 1][1], 3) + format_int(hkl[i - 1][2], 3))
        << i;
    // The file holds three decimals, so the peak read back is the rounded angle; the expected
    // value goes through the same rounding.
    EXPECT_FLOAT_EQ(m.ind_obs[i], float(std::stod(format_real(observed[i - 1], 8, 3))));
    EXPECT_NEAR(m.ind_calc[i], bragg_cubique(a, kLambda, hkl[i - 1][0], hkl[i - 1][1], hkl[i - 1][2]), 1e-3);
  }
  EXPECT_EQ(f().StringGrid3->cells(1, 6).toStdString(), texte_hkl(m.ind_h[6], m.ind_k[6], m.ind_l[6]));
  EXPECT_EQ(f().StringGrid4->cells(0, 6), "6");
  EXPECT_EQ(f().StringGrid4->cells(2, 1).toStdString(), format_real(std::stod(format_real(observed[0], 8, 3)), 8, 3));
  EXPECT_EQ(f().StringGrid5->cells(0, 1).toStdString(), shown(1));
  EXPECT_EQ(forme(m.raies_calc[1].h, m.raies_calc[1].k, m.raies_calc[1].l), "  1  1  0");
  click_button("Color95Button19");
  const std::string text = dir_.read("zelkwin.txt");
  EXPECT_NE(text.find("Zelkwin: Results for w.prn\r\n"), std::string::npos);
  EXPECT_NE(text.find("Space group:IM-3M\r\n"), std::string::npos);
  EXPECT_NE(text.find("Nb of observed lines  :    6\r\n"), std::string::npos);
  EXPECT_NE(text.find("Nb of indexed lines   :    6\r\n"), std::string::npos);
  EXPECT_NE(text.find("   6" + format_int(m.ind_h[6], 4) + format_int(m.ind_k[6], 4) + format_int(m.ind_l[6], 4)),
            std::string::npos);
}

}  // namespace
