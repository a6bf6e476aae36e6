// Every control of the analysis windows under its name, with its caption,
// default text, hint and the states it starts in; the labels of the boxes.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>

#include "analysis/best_solution_window.h"
#include "analysis/best_space_group_window.h"
#include "analysis/candidate_sort_window.h"
#include "analysis/cell_transformation_window.h"
#include "analysis/density_window.h"
#include "analysis/found_cells_window.h"
#include "analysis/lepage_instructions_window.h"
#include "analysis/lepage_window.h"
#include "analysis/result_sort_window.h"
#include "analysis/truecell_window.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "tests/analysis_windows/window_fixture.h"

namespace aw {
namespace {

// Builds the analysis windows through the shared fixture and compares their controls with tables
// of expected names, texts and hints. Each test takes one window, passes its table to check() and
// then looks up single controls with in() to test what a table can't hold: list items, fonts,
// colours, nesting and hidden states. text_of() and items_of() turn different widget kinds into
// plain strings, so one comparison serves them all. Start states are read before the window is
// shown, and the tests that show and close a window do so at their end.
struct Control {
  // The Qt object name, compared exactly: "combobox1" and "ComboBox2" stand side by side in one
  // window, so the case of the letters matters.
  const char* name;
  // Null means the text isn't compared, while an empty string would demand an empty text. A table
  // entry such as {"Edit3"} therefore only proves that the control exists.
  const char* text = nullptr;  // caption, default text or (memos) first line
  // Null means the tool tip isn't compared.
  const char* hint = nullptr;
};

// The casts are tried in turn and the first kind that fits gives the text. A widget of another
// kind gives an empty string, so a table entry that sets a text for such a widget fails instead of
// passing unnoticed.
QString text_of(const QWidget* c) {
  if (auto* b = qobject_cast<const QAbstractButton*>(c)) return b->text();
  if (auto* e = qobject_cast<const QLineEdit*>(c)) return e->text();
  if (auto* l = qobject_cast<const QLabel*>(c)) return l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(c)) return g->title();
  if (auto* x = qobject_cast<const QComboBox*>(c)) return x->currentText();
  // Memos can be long, so just the part before the first line break is returned. Tests that care
  // about the rest count the line breaks or look for single lines.
  if (auto* m = qobject_cast<const QPlainTextEdit*>(c)) return m->toPlainText().section('\n', 0, 0);
  return {};
}

// Gives the entries in display order for a list, a combo box or a radio group. Any other widget
// gives an empty list, so comparing it with expected items fails.
QStringList items_of(const QWidget* c) {
  QStringList out;
  if (auto* l = qobject_cast<const QListWidget*>(c))
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  if (auto* x = qobject_cast<const QComboBox*>(c))
    for (int i = 0; i < x->count(); ++i) out << x->itemText(i);
  if (auto* g = qobject_cast<const TRadioGroup*>(c))
    for (int i = 0; i < g->item_count(); ++i) out << g->item(i)->text();
  return out;
}

// Adds the table check and the lookup helpers to the fixture that owns the windows as `w`. The
// helpers are static and work on whatever window they are given.
class ControlNames : public SearchWindows {
 protected:
  // Each control is found under its name (once) and shows what it should.
  static void check(QWidget* window, const char* caption, const std::vector<Control>& controls,
                    const QStringList& labels) {
    EXPECT_EQ(window->windowTitle(), caption);
    for (const Control& c : controls) {
      SCOPED_TRACE(c.name);
      // The search goes through all levels below the window, so controls inside panels and group
      // boxes are found too, hidden or not.
      const QList<QWidget*> found = window->findChildren<QWidget*>(c.name);
      // A missing or doubled name ends check() at once, because found.front() needs an entry. The
      // assertion leaves this helper only: the labels and later table entries go unchecked, but
      // the calling test carries on.
      ASSERT_EQ(found.size(), 1);
      if (c.text) {
        // The table's bytes are read as UTF-8. The comparison is exact, so leading and trailing
        // spaces in a caption count.
        EXPECT_EQ(text_of(found.front()), QString::fromUtf8(c.text));
      }
      if (c.hint) {
        EXPECT_EQ(found.front()->toolTip(), c.hint);
      }
    }
    // Labels are matched by text and not by name. Each expected text must occur at least once;
    // further labels in the window don't cause a failure.
    QStringList shown;
    for (const QLabel* l : window->findChildren<QLabel*>()) shown << l->text();
    for (const QString& l : labels) EXPECT_TRUE(shown.contains(l)) << l.toStdString();
  }
  // The window shown and active, the focus in `box`: Escape presses its Cancel button.
  static void escape_from(QWidget* window, QWidget* box) {
    window->show();
    window->activateWindow();
    // The key press needs a window that really is active, since setFocus() gives the box the
    // keyboard focus only then. Activation arrives later from the window system, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    box->setFocus();
    // The key goes to the box and not to the window, so this also shows that the edit box lets
    // Escape through.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
  }
  // Returns the first descendant with this name that is also a T, or null if there is none. The
  // type asked for must match the control, because the callers use the result directly.
  template <typename T = QWidget>
  static T* in(QWidget* window, const char* name) {
    return window->findChild<T*>(name);
  }
};

// Seven entries, without "Triclinic". Windows whose box offers that system too append it to a
// copy.
const QStringList kSystems = {"All",       "Cubic",       "Tetragonal", "Orthorhombic",
                              "Hexagonal", "Rhomboedral", "Monoclinic"};

TEST_F(ControlNames, BestSpaceGroup) {
  QWidget* x = w.fbest_space.get();
  check(x, "Best Space Group test",
        {{"BitBtn2", "Run", "Start the test"},
         {"BitBtn3", "Ed/print"},
         {"BitBtn1", "Return"},
         {"Edit3"},
         {"Edit2"},
         {"Edit1"},
         {"Label4"},
         {"Memo1"},
         {"Memo2", "Click on the Start button to launch the test."}},
        {"Angular tolerance", "Oberved reflections Nb.", "Minimum checked Reflections Nb."});
  EXPECT_TRUE(in<QLineEdit>(x, "Edit2")->isReadOnly());
  // Label4 has no text in the table above, so its bold font is the property tested here.
  EXPECT_TRUE(in<QLabel>(x, "Label4")->font().bold());
  auto* memo = in<QPlainTextEdit>(x, "Memo1");
  EXPECT_TRUE(memo->isReadOnly());
  // QFontInfo describes the font that is really in use, whereas QFont only holds the one
  // requested. Columns line up only if the resolved font has a fixed pitch.
  EXPECT_TRUE(QFontInfo(memo->font()).fixedPitch());
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // 18 line breaks make 19 lines. The table compares just the first of them, so the count guards
  // the length of the rest.
  EXPECT_EQ(in<QPlainTextEdit>(x, "Memo2")->toPlainText().count('\n'), 18);
}

TEST_F(ControlNames, BestSolution) {
  QWidget* x = w.fbest_sol.get();
  check(x, "Best solution test",
        {{"Edit1", "18"},
         {"Edit2", "20"},
         {"Edit3"},
         {"Edit4"},
         {"Edit5", "90"},
         {"Edit6"},
         {"Edit7", "0.001"},
         {"Edit8"},
         {"RadioGroup1", "Repeat identical cell?"},
         {"CheckListBox1"},
         {"BitBtn2", "Run", "Start the test"},
         {"SpeedButton1", "Abort"},
         {"BitBtn3", "Ed/Print"},
         {"BitBtn8", "Sort", "Sort the result lis"},
         {"BitBtn1", "Close"},
         {"ListBox2"},
         {"Memo3", "Click on the Start button to launch the test."},
         {"Panel4"},
         {"BitBtn4", "OK"}},
        {"I20 Min lmit", "I20 Max limit", "Min FOM", "Angular tolerance (°)", "Max cell parameter",
         "Tolerance on the cell parameters (A)", "Min. checked Reflections Nb.", "Oberved reflections Nb.",
         "System selection", "Explanation"});
  EXPECT_TRUE(in<QLineEdit>(x, "Edit8")->isReadOnly());
  EXPECT_EQ(items_of(in(x, "RadioGroup1")), (QStringList{"Yes", "No"}));
  // Index 1 is "No", so identical cells aren't repeated unless the user asks for it.
  EXPECT_EQ(in<TRadioGroup>(x, "RadioGroup1")->item_index(), 1);
  // The explicit QStringList makes a copy, since << changes its left operand and kSystems is
  // shared by several tests.
  EXPECT_EQ(items_of(in(x, "CheckListBox1")), QStringList(kSystems) << "Triclinic");
  EXPECT_TRUE(in<QAbstractButton>(x, "SpeedButton1")->isCheckable());
  // isHidden() is the right question for a window not yet shown: isVisible() would be false for
  // every child, while isHidden() is true here only for a child that was hidden itself.
  EXPECT_TRUE(in<QWidget>(x, "Panel4")->isHidden());
  EXPECT_TRUE(QFontInfo(in<QWidget>(x, "ListBox2")->font()).fixedPitch());
  // The button's parent is the panel, so it appears and disappears together with it.
  EXPECT_EQ(in<QWidget>(x, "BitBtn4")->parentWidget(), in<QWidget>(x, "Panel4"));
  // The memo is looked up inside Panel4 and not from the window, which proves its place as well.
  // Only the start of its text is compared.
  EXPECT_TRUE(in<QPlainTextEdit>(in(x, "Panel4"), "Memo1")->toPlainText().startsWith(
      "      With the present angular tolerance, Zelkwin can index a "));
}

TEST_F(ControlNames, ResultSort) {
  QWidget* x = w.fbsol_sort.get();
  check(x, "best Solution Sort",
        {{"ListBox2"},
         {"combobox1", "Checked"},
         {"ComboBox2", "Calc."},
         {"ComboBox3", "Sigma"},
         {"RadioGroup1"},
         {"RadioGroup2"},
         {"RadioGroup3"},
         {"BitBtn1", "Sort", "Sort Start"},
         {"BitBtn2", "Cancel", "Quit the sort"},
         {"BitBtn3", "Edit/print", "Edit/Print the sorted list"},
         {"ProgressBar1"}},
        {"Sort by", "Then by"});
  // The three boxes offer shrinking lists at the start: the second lacks "Checked", the first
  // box's choice, and the third lacks "Calc." too. Each box shows the first entry of its own list,
  // as the table above states.
  EXPECT_EQ(items_of(in(x, "combobox1")), (QStringList{"Checked", "Calc.", "Sigma"}));
  EXPECT_EQ(items_of(in(x, "ComboBox2")), (QStringList{"Calc.", "Sigma"}));
  EXPECT_EQ(items_of(in(x, "ComboBox3")), (QStringList{"Sigma"}));
  // Start index of RadioGroup1 to RadioGroup3: 1 is "Descending", 0 is "Ascending". For i = 1 the
  // loop reads directions[0], so the first key sorts downwards and the other two upwards.
  const int directions[] = {1, 0, 0};
  for (int i = 1; i <= 3; ++i) {
    // Kept in a variable because in() takes a C string, and because the same name labels a failure
    // in the loop.
    const std::string name = "RadioGroup" + std::to_string(i);
    auto* g = in<TRadioGroup>(x, name.c_str());
    EXPECT_EQ(items_of(g), (QStringList{"Ascending", "Descending"})) << name;
    EXPECT_EQ(g->item_index(), directions[i - 1]) << name;
  }
  EXPECT_TRUE(QFontInfo(in<QWidget>(x, "ListBox2")->font()).fixedPitch());
  auto* bar = in<QProgressBar>(x, "ProgressBar1");
  // The bar starts out of sight; its range is set already.
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
}

TEST_F(ControlNames, TrueCell) {
  QWidget* x = w.ftruecell.get();
  check(x, "Truecell. Search for a multiple more symetric cell",
        {{"Edit1", "0.005"},
         {"Edit2", "0.3"},
         {"Edit9", "3"},
         {"Edit11", "10"},
         {"CheckListBox1"},
         {"RadioGroup1", "Repeat identical cell?"},
         {"Edit3", "0.01"},
         {"Edit4", "0.5"},
         {"Color95Button2", "Run"},
         {"SpeedButton1", "Abort"},
         {"Color95Button4", "Edit/Print"},
         {"Color95Button1", "Best"},
         {"ListBox1"},
         {"Edit10", "Select a line in the Crysfile list, then click on the Run button "},
         {"BitBtn10", "Cell transf."},
         {"ListBox2"},
         {"ProgressBar1"},
         {"ListBox6"},
         {"ListBox4"},
         {"BitBtn1", "Cell transf."},
         {"BitBtn13", "Density"},
         {"BitBtn7", "Close"}},
        {"Parameter tolerance", "Angle tolerance", "Max vector", "Max V/Vo", "System",
         "Crysfire comparison conditions", "Initial cell", "Found cell(s)"});
  // Compared without "Triclinic", unlike the lists of the best solution and candidate sort
  // windows.
  EXPECT_EQ(items_of(in(x, "CheckListBox1")), kSystems);
  EXPECT_EQ(items_of(in(x, "RadioGroup1")), (QStringList{"Yes", "No"}));
  EXPECT_EQ(in<TRadioGroup>(x, "RadioGroup1")->item_index(), 1);
  EXPECT_TRUE(in<QAbstractButton>(x, "SpeedButton1")->isCheckable());
  // The table finds this button although it is hidden, as the search by name ignores visibility.
  // The end-to-end test sees it appear after a search has run.
  EXPECT_TRUE(in<QWidget>(x, "Color95Button1")->isHidden());
  EXPECT_TRUE(in<QWidget>(x, "Color95Button1")->font().bold());
  EXPECT_TRUE(in<QLineEdit>(x, "Edit10")->isReadOnly());
  // These lists show text in columns, which line up only with a fixed pitch font. The streamed
  // name tells which list failed.
  for (const char* list : {"ListBox1", "ListBox2", "ListBox6", "ListBox4"})
    EXPECT_TRUE(QFontInfo(in<QWidget>(x, list)->font()).fixedPitch()) << list;
  EXPECT_EQ(in<QProgressBar>(x, "ProgressBar1")->maximum(), 100);
}

TEST_F(ControlNames, FoundCells) {
  QWidget* x = w.fsupple.get();
  check(x, "Best solution for Truecell",
        {{"ListBox6"},
         {"ListBox4"},
         {"Label2", "Cells found by Truecell  (The first line = starting cell)"},
         {"ListBox3"},
         {"ListBox2"},
         {"ListBox1"},
         {"Edit8"},
         {"Edit4"},
         {"Edit6"},
         {"Color95Button2", "Run"},
         {"SpeedButton1", "Abort"},
         {"Color95Button4", "Edit/Print"},
         {"Color95Button6", "Opt. Tol."},
         {"Panel2"},
         {"Memo1", "To add a cell onto the top of the summary Crysfire list, "},
         {"SpeedButton2", "Add to summary list"},
         {"BitBtn1", "Close"}},
        {"Best group/solution(s)", "Oberved reflections Nb.", "Angular tolerance (°)",
         "Min. checked Reflections Nb."});
  // Found by the table but hidden at the start, unlike the four lists in the font loop below.
  EXPECT_TRUE(in<QWidget>(x, "ListBox1")->isHidden());
  EXPECT_TRUE(in<QWidget>(x, "Panel2")->isHidden());
  EXPECT_TRUE(in<QLineEdit>(x, "Edit8")->isReadOnly());
  EXPECT_TRUE(in<QAbstractButton>(x, "SpeedButton1")->isCheckable());
  auto* add = in<QAbstractButton>(x, "SpeedButton2");
  // A Qt button can be checked only if it is checkable, so this covers both properties.
  EXPECT_TRUE(add->isChecked());
  // The text colour is read from the palette, so it must be set there for the test to see it.
  EXPECT_EQ(add->palette().color(QPalette::ButtonText), QColor(128, 128, 128));
  // The button lies in the hidden Panel2, so it can't be seen until that panel is shown.
  EXPECT_EQ(add->parentWidget(), in<QWidget>(x, "Panel2"));
  for (const char* list : {"ListBox6", "ListBox4", "ListBox3", "ListBox2"})
    EXPECT_TRUE(QFontInfo(in<QWidget>(x, list)->font()).fixedPitch()) << list;
}

TEST_F(ControlNames, Lepage) {
  QWidget* x = w.flepage.get();
  check(x, "Lepage Program. Supercells or subcells search",
        {{"RadioGroup2"},
         {"Edit2", "0.005"},
         {"Edit1", "0.3"},
         {"Edit9", "3"},
         {"Edit11", "10"},
         {"CheckListBox1"},
         {"RadioGroup1", "Repeat identical cell?"},
         {"BitBtn1", "Run", "Launch the Lepage program"},
         {"BitBtn4", "Edit/Print"},
         {"Color95Button1", "Best"},
         {"Edit4", "0.01"},
         {"Edit5", "0.5"},
         {"ListBox1"},
         {"Edit3", "Select a line in the Crysfile list, then click on the Run button "},
         {"BitBtn5", "Cell transf."},
         {"Memo3"},
         {"ListBox6"},
         {"ListBox2"},
         {"BitBtn2", "Cell transf."},
         {"BitBtn13", "Density"},
         {"BitBtn3"}},
        {"Parameter tolerance", "Angle tolerance", "Max vector", "Max V/Vo", "Crystal System",
         "Crysfire comparison conditions", "Input and reduced cell", "Found cell(s)"});
  EXPECT_EQ(items_of(in(x, "RadioGroup2")), (QStringList{"Super_cells", "Sub_cells"}));
  // Index 0 is "Super_cells".
  EXPECT_EQ(in<TRadioGroup>(x, "RadioGroup2")->item_index(), 0);
  EXPECT_EQ(items_of(in(x, "CheckListBox1")), kSystems);
  EXPECT_EQ(items_of(in(x, "RadioGroup1")), (QStringList{"Yes", "No"}));
  EXPECT_EQ(in<TRadioGroup>(x, "RadioGroup1")->item_index(), 1);
  EXPECT_TRUE(in<QWidget>(x, "Color95Button1")->isHidden());
  EXPECT_TRUE(in<QLineEdit>(x, "Edit3")->isReadOnly());
  // Memo3 is a text box among lists. Fetching each one as a plain QWidget lets one loop test all
  // their fonts.
  for (const char* list : {"ListBox1", "Memo3", "ListBox6", "ListBox2"})
    EXPECT_TRUE(QFontInfo(in<QWidget>(x, list)->font()).fixedPitch()) << list;
}

TEST_F(ControlNames, LepageInstructions) {
  QWidget* x = w.finstru.get();
  // The empty last argument means that no label text is demanded.
  check(x, "Lepage instructions", {{"Memo1"}, {"BitBtn1", "Cancel"}}, {});
  auto* memo = in<QPlainTextEdit>(x, "Memo1");
  EXPECT_TRUE(QFontInfo(memo->font()).fixedPitch());
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // Only the presence of the text is tested, not its wording.
  EXPECT_FALSE(memo->toPlainText().isEmpty());
  // The window must be visible before the click, otherwise the last expectation would hold without
  // the button doing anything.
  x->show();
  QTest::mouseClick(in<QAbstractButton>(x, "BitBtn1"), Qt::LeftButton);
  EXPECT_FALSE(x->isVisible());
}

TEST_F(ControlNames, CellTransformation) {
  QWidget* x = w.fsupercell.get();
  check(x, "Cell transformation",
        {{"Edit10"},
         {"Edit11"},
         {"Edit12"},
         {"Edit13"},
         {"Edit14"},
         {"Edit15"},
         {"Edit1"},
         {"Label16"},
         {"StringGrid1"},
         {"RadioGroup1"},
         {"RadioGroup2"},
         {"RadioGroup3"},
         {"RadioGroup4"},
         {"RadioGroup5"},
         {"Color95Button1", "Transform"},
         {"Edit16"},
         {"Edit17"},
         {"Edit18"},
         {"Edit19"},
         {"Edit20"},
         {"Edit21"},
         {"Edit2"},
         {"Edit3"},
         {"Label17"},
         {"BitBtn2", "Replace", "Replace the initial cell by the tranformed one in the summary list"},
         {"BitBtn4", "Add", "Add to the summary list"},
         {"BitBtn3", "Cancel"}},
        {"V0", "V1", "V1/V0"});
  // These boxes are found by title and not by name. Only direct children of the window count, so a
  // group box nested in another one wouldn't satisfy the loop.
  QStringList groups;
  for (const QGroupBox* g : x->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) groups << g->title();
  for (const char* title : {"Initial cell", "Transformation matrix", "Transformed cell"})
    EXPECT_TRUE(groups.contains(title)) << title;
  // The order matters as well as the wording, because a radio group reports its choice as an
  // index.
  EXPECT_EQ(items_of(in(x, "RadioGroup1")), (QStringList{"abc", "cab", "bca", "a-cb", "ba-c", "-cba"}));
  EXPECT_EQ(items_of(in(x, "RadioGroup2")),
            (QStringList{"P->A (Primitive to A centred)", "P->B (Primitive to B centred)",
                         "P->C (Primitive to C centred)", "P->I (Primitive to I centred)",
                         "P->F (Primitive to F centred)"}));
  EXPECT_EQ(items_of(in(x, "RadioGroup3")),
            (QStringList{"A->P (A centred to Primitive)", "B->P (B centred to Primitive)",
                         "C->P (C centred to Primitive)", "I->P (I centred to Primitive)",
                         "F->P (F centred to Primitive)"}));
  // The second entry ends with a space and the comparison is exact. The same holds for
  // RadioGroup5.
  EXPECT_EQ(items_of(in(x, "RadioGroup4")), (QStringList{"H->R (Hex. to Rhomb.)", "R->H (Rhomb. to Hex.) "}));
  EXPECT_EQ(items_of(in(x, "RadioGroup5")), (QStringList{"O->R (Observe to Reverse)", "R->O (Reverse to observe) "}));
  auto* grid = in<TStringGrid>(x, "StringGrid1");
  EXPECT_EQ(grid->col_count(), 3);
  EXPECT_EQ(grid->row_count(), 3);
  // With no fixed rows, all three rows belong to the matrix and none is a heading.
  EXPECT_EQ(grid->fixed_rows(), 0);
  // Only the first column's width is measured.
  EXPECT_EQ(grid->columnWidth(0), 50);
  EXPECT_TRUE(grid->tabKeyNavigation());
  auto* transform = in<TColor95Button>(x, "Color95Button1");
  EXPECT_EQ(transform->color(), kRed);
  EXPECT_TRUE(transform->font().bold());
  // These eight boxes can't be typed into, and their silver background shows it.
  for (const char* name : {"Edit16", "Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit2", "Edit3"}) {
    EXPECT_TRUE(in<QLineEdit>(x, name)->isReadOnly()) << name;
    EXPECT_EQ(background_of(in(x, name)), kSilver) << name;
  }
  // The six input boxes must stay editable. Edit1 is in neither loop, so its read-only state isn't
  // tested.
  for (const char* name : {"Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15"})
    EXPECT_FALSE(in<QLineEdit>(x, name)->isReadOnly()) << name;
  EXPECT_TRUE(in(x, "Label17")->isHidden());
  // Measured before show(), as the window system may change the size of a window once it is on
  // screen.
  EXPECT_EQ(x->size(), QSize(771, 450));
  x->show();
  click(in<QAbstractButton>(x, "BitBtn3"));
  EXPECT_FALSE(x->isVisible());
  // Cancel has just closed the window. escape_from() shows it again, so the Escape key is tested
  // from a visible window.
  escape_from(x, in(x, "Edit10"));
}

TEST_F(ControlNames, Density) {
  QWidget* x = w.Form70.get();
  check(x, " Density Calculation",
        {{"Panel1"},
         {"Edit1"},
         {"edit4"},
         {"edit5"},
         {"edit6"},
         {"edit7"},
         {"RadioGroup1", "Compute the density according with the"},
         {"BitBtn1", "Calc."},
         {"BitBtn2", "Cancel"},
         {"BitBtn4", "Edit/Print"},
         {"Memo1"},
         {"Panel2"},
         {"Edit3"},
         {"Edit2", "18"},
         {"Edit8"},
         {"Edit9"},
         {"Panel3"},
         {"Label14"},
         {"ListBox1"}},
        {" Chemical Formula", "Density range:", "Min.", "Max.", " or Z range:", "Molecular weight:",
         "Estimated atomic Volume:", "Å^3", "Nb of non Hydrogen atoms:", "Estimated Volume of molecule:"});
  EXPECT_EQ(items_of(in(x, "RadioGroup1")), (QStringList{"Density Range", "Z  Range"}));
  // -1 means that neither mode is chosen, so the user has to pick one before a calculation.
  EXPECT_EQ(in<TRadioGroup>(x, "RadioGroup1")->item_index(), -1);
  auto* memo = in<QPlainTextEdit>(x, "Memo1");
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(background_of(memo), kYellow);
  // Each line must occur somewhere in the memo. Their order and any further text aren't tested.
  for (const char* line : {"The formula must be typed with blank character separators",
                           "( Lower or upper case characters authorized)", "Example: C12 h19  Cu F12 n2 O6",
                           "It also can be loaded from (or save to) a *.fml file",
                           "Select a range of density and/or Z , select the range mode", "then press the Calc button.",
                           "T.Atom. Vol. = Total Atomic Volume", "Ratio = Total Atomic Volume/Cell Volume"})
    EXPECT_TRUE(memo->toPlainText().contains(line)) << line;
  EXPECT_TRUE(in(x, "Panel2")->isHidden());
  for (const char* name : {"Edit3", "Edit8", "Edit9"}) EXPECT_TRUE(in<QLineEdit>(x, name)->isReadOnly()) << name;
  EXPECT_FALSE(in<QLineEdit>(x, "Edit2")->isReadOnly());
  auto* list = in<QListWidget>(x, "ListBox1");
  EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
  EXPECT_TRUE(QFontInfo(in(x, "Label14")->font()).fixedPitch());
  EXPECT_EQ(background_of(list), 16769202u);
  EXPECT_EQ(in(x, "Panel3")->width(), 998);
  // The menu: "&File" with its two items, and "&Quit".
  auto* bar = x->findChild<QMenuBar*>();
  // Stops the test here if there is no menu bar, since the lines below use the pointer.
  ASSERT_NE(bar, nullptr);
  QStringList menus;
  for (QAction* a : bar->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Quit"}));
  // "&File" must open a menu, whereas "&Quit" is an action in the bar itself and is triggered
  // directly further down.
  ASSERT_NE(bar->actions().front()->menu(), nullptr);
  QStringList file;
  for (QAction* a : bar->actions().front()->menu()->actions()) file << a->text();
  EXPECT_EQ(file, (QStringList{"&Inport Formula", "&Export Formula"}));
  // Three ways out are tried: the Quit action, the Cancel button and Escape. The window is shown
  // again before each, because a window still hidden from the last one would pass without being
  // closed.
  x->show();
  bar->actions().back()->trigger();
  EXPECT_FALSE(x->isVisible());
  x->show();
  click(in<QAbstractButton>(x, "BitBtn2"));
  EXPECT_FALSE(x->isVisible());
  escape_from(x, in(x, "edit4"));
}

TEST_F(ControlNames, CandidateSort) {
  QWidget* x = w.fselecte.get();
  // The count in Label1 is 0, as no candidates have been loaded at this point.
  check(x, "Sort of the Crysfire solutions",
        {{"Label1", "Crysfire Solutions. Nb: 0"},
         {"ListBox4"},
         {"ListBox1"},
         {"Memo1", "  The solutions given by CRYSFIRE can be"},
         {"Panel2"},
         {"RadioGroup3", "Criterion"},
         {"CheckListBox1"},
         {"Edit2"},
         {"Edit3"},
         {"BitBtn6", "Run", "Run the sorting operation"},
         {"SpeedButton1", "Abort", "Stop the sorting operation"},
         {"BitBtn4", "Return"},
         {"ProgressBar1"},
         {"Panel1"},
         {"Edit1"},
         {"BitBtn2", "All", "Select all the sorted solutions"},
         {"BitBtn3", "Save", "Save the selected sorted solutions"},
         {"BitBtn1", "OK", "Selecte and transfer the sorted solutions"},
         {"BitBtn7", "Return"}},
        {"Sort  the first", "solutions/", "Solutions to be selected", "N :"});
  // The leading spaces belong to the captions and are compared.
  EXPECT_EQ(items_of(in(x, "RadioGroup3")), (QStringList{" No (Crysfire)", " FOM", " I/I20", "ZELKWIN"}));
  EXPECT_EQ(in<TRadioGroup>(x, "RadioGroup3")->item_index(), 0);
  EXPECT_EQ(items_of(in(x, "CheckListBox1")), QStringList(kSystems) << "Triclinic");
  // Seven line breaks make eight lines; the table compares only the first.
  EXPECT_EQ(in<QPlainTextEdit>(x, "Memo1")->toPlainText().count('\n'), 7);
  EXPECT_TRUE(in<QLineEdit>(x, "Edit3")->isReadOnly());
  auto* abort = in<QAbstractButton>(x, "SpeedButton1");
  EXPECT_TRUE(abort->isCheckable());
  // Out of sight at the start, while the Run button has no such expectation.
  EXPECT_TRUE(abort->isHidden());
  auto* bar = in<QProgressBar>(x, "ProgressBar1");
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_TRUE(in(x, "Panel1")->isHidden());
  // Being children of Panel1, these four controls stay out of sight as long as the panel is
  // hidden.
  for (const char* name : {"Edit1", "BitBtn2", "BitBtn3", "BitBtn1"})
    EXPECT_EQ(in(x, name)->parentWidget(), in(x, "Panel1")) << name;
  for (const char* list : {"ListBox4", "ListBox1"})
    EXPECT_TRUE(QFontInfo(in<QWidget>(x, list)->font()).fixedPitch()) << list;
  // Both "Return" buttons close the window.
  for (const char* name : {"BitBtn4", "BitBtn7"}) {
    x->show();
    // Panel1 starts hidden and would hide any button inside it. Showing it makes sure that both
    // buttons can be clicked, wherever they lie.
    in(x, "Panel1")->show();
    click(in<QAbstractButton>(x, name));
    EXPECT_FALSE(x->isVisible()) << name;
  }
}

}  // namespace
}  // namespace aw
