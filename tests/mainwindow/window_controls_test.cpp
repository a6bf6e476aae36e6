// Every control of the main window and of its small windows under its name,
// with the captions, hints and places given for it, and every menu and
// pop-up item with its caption, bound to its command.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "app/windows.h"
#include "core/startup.h"
#include "mainwindow/about_window.h"
#include "mainwindow/conditions_window.h"
#include "mainwindow/excel_window.h"
#include "mainwindow/lambda_window.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"
#include "tests/support/app_environment.h"
#include "tests/support/menu_items.h"
#include "tests/support/scratch_dir.h"

namespace {

// Builds the windows on a scratch directory and scripted ports, then inspects controls by object
// name and triggers menu actions directly, without mouse or focus. The fixture does not show the
// main window, so the tests ask isHidden(), which tells whether a control was itself hidden;
// isVisible() would be false for children of an unshown window as well.
class WindowControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each required start file gets a single character of content, which is enough for the windows
    // to be created. The files must be in place before create_windows runs.
    for (const char* n : kRequiredStartFiles) dir_.write(n, "x");
    ASSERT_TRUE(create_windows(w, m, io, dir_.str()));
    // Requests made through the application object go to the scripted ports, where the tests queue
    // answers and read back messages.
    AppEnvironment::app->set_ports(&io);
  }
  // The application object outlives the test while io belongs to the fixture, so the pointer is
  // taken back before io is destroyed.
  void TearDown() override { AppEnvironment::app->set_ports(nullptr); }
  Tform1& f() { return *w.form1; }

  static void expect_named(QWidget* window, const std::vector<const char*>& names) {
    // The search goes through the whole tree below the window and accepts any widget type, so
    // menus, which are widgets too, are found by the same call. A missing name does not stop the
    // loop, so one run reports each of them.
    for (const char* n : names) EXPECT_NE(window->findChild<QWidget*>(n), nullptr) << n;
  }
  // The item of a menu bar or a pop-up with that path of captions.
  QAction* item(const std::vector<QString>& path) {
    QAction* a = menu_item(f().menuBar(), path);
    // The failure names the last caption of the path, which is usually enough to find the item
    // whose text has changed.
    EXPECT_NE(a, nullptr) << path.back().toStdString();
    return a;
  }
  // Gives the visible texts in menu order. Separators are skipped, and a submenu counts as one
  // entry under its own caption, so each level has to be asked for separately.
  static std::vector<std::string> captions(const QMenu* menu) {
    std::vector<std::string> out;
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) out.push_back(a->text().toStdString());
    return out;
  }

  // Members are destroyed in reverse order: the windows go first, then the ports and the model
  // they were created with, and the directory last. Keep this order when adding members.
  ScratchDir dir_{"zelkwin_controls"};
  Model m;
  ScriptedWindowPorts io;
  Windows w;
};

// Qt compares object names with their case, so "edit7" beside "Edit30" and "panel6" beside
// "Panel5" must stay as written. The check goes one way: a new control that is not in this list
// does not make the test fail.
TEST_F(WindowControls, TheMainWindowHasEveryControlUnderItsName) {
  expect_named(&f(),
               {// frame and information panels
                "MainMenu1", "Panel19", "edit7", "Edit30", "Edit31", "BitBtn12", "Panel20", "Label50", "Label55", "Edit49",
                "Edit50", "Edit38", "Edit39", "Panel21", "Label53", "Label54", "Edit48", "Edit52", "Edit42", "Edit43",
                "Panel1", "PageControl1", "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "Panel10", "RadioGroup2",
                "BitBtn17",
                // "Measured reflections"
                "Color95Button14", "Color95Button1", "Color95Button3", "Color95Button4", "panel6", "Label6",
                "StringGrid2", "radiogroup1", "Memo2", "PopupMenu1", "PopupMenu3",
                // "Cell parameters"
                "Color95Button15", "Color95Button5", "Color95Button23", "Color95Button21", "Color95Button22",
                "Color95Button2", "Color95Button7", "Color95Button6", "Label43", "Edit37", "Panel2", "ListBox1", "edit1",
                "edit2", "edit3", "edit4", "edit5", "edit6", "ListBox2", "Label44", "ListBox3", "BitBtn2", "BitBtn4",
                "BitBtn5", "BitBtn6", "BitBtn7", "BitBtn11", "Panel3", "Label22", "StringGrid1", "Edit27", "Panel12",
                "listbox4", "Label42", "Label56", "BitBtn1", "BitBtn3", "BitBtn8", "BitBtn10", "BitBtn9", "BitBtn13",
                "Panel13", "ProgressBar1", "PopupMenu2",
                // "Refl. Selection"
                "Color95Button9", "Color95Button16", "Color95Button19", "Label8", "Label9", "Edit26", "Panel5", "Label2",
                "StringGrid3", "Panel4", "Label4", "StringGrid4", "Panel7", "Label5", "StringGrid5", "Memo1",
                // "Cell refinement"
                "Color95Button10", "Color95Button11", "Color95Button12", "Color95Button13", "Color95Button17",
                "Color95Button18", "Panel8", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14",
                "Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24",
                "Edit25", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "Edit29",
                "Edit32", "Edit33", "CheckBox7", "Label34", "Edit34", "Edit35", "Edit36", "CheckBox8", "Edit44",
                "Edit45", "Edit46", "Panel11", "StringGrid8", "edit40", "Panel9", "StringGrid6", "edit41"});
}

// Runs from one table, where a row gives only what is to be checked for that control. A null
// caption or hint, or an empty place, means that nothing is compared.
TEST_F(WindowControls, TheMainWindowsCaptionsHintsAndPlaces) {
  struct Given {
    const char* name;
    const char* caption;  // null: none given
    const char* hint;
    // Left and top relative to the parent widget, then width and height. The three buttons of the
    // selection page, for example, are 100 wide and start at 0, 100 and 200, so they touch without
    // overlapping.
    std::optional<QRect> place;
  } given[] = {
      {"BitBtn12", "Change", nullptr, {}},
      {"Label50", "Peak data", nullptr, {}},
      {"Label55", "Sample", nullptr, {}},
      {"Label53", "Profile", nullptr, {}},
      {"Label54", "Sample", nullptr, {}},
      {"Color95Button14", "Keyboard", nullptr, {}},
      {"Color95Button1", "File", nullptr, {}},
      {"Color95Button3", "Erase", nullptr, {}},
      {"Color95Button4", "Save", nullptr, {}},
      {"Color95Button15", "Keyboard", nullptr, {}},
      {"Color95Button5", "File", nullptr, {}},
      {"Color95Button23", "Crysfire file", nullptr, {}},
      {"Color95Button21", "Best Group", nullptr, {}},
      {"Color95Button22", "Best Solution", nullptr, {}},
      {"Color95Button2", "Truecell", nullptr, {}},
      {"Color95Button7", "Lepage", nullptr, {}},
      {"Color95Button6", "Opt. tol.", "Find Optimise the angular tolerance", QRect(560, 8, 80, 30)},
      {"Label43", "Angular tolerance (°)", nullptr, {}},
      {"Edit37", nullptr, nullptr, QRect(772, 10, 59, 27)},
      {"Label44", "Setting (Ortho)", nullptr, {}},
      {"BitBtn2", "Calc.", nullptr, {}},
      {"BitBtn4", "Cond.", nullptr, {}},
      {"BitBtn5", "Erase", nullptr, {}},
      {"BitBtn6", "Save", nullptr, {}},
      {"BitBtn7", "Ed/Print", nullptr, {}},
      {"BitBtn11", "Add to list", nullptr, {}},
      {"Label22", "Calculated diagram", nullptr, {}},
      {"BitBtn1", "ReRead ", nullptr, {}},
      {"BitBtn8", "Sort", nullptr, {}},
      {"BitBtn10", "Cell transf.", nullptr, {}},
      {"BitBtn9", "Save", nullptr, {}},
      {"BitBtn13", "Density", nullptr, {}},
      {"Color95Button9", "Automatic Selection",
       "Select  automaticaly all the possible reflections inside angular tolerance", QRect(0, 0, 100, 30)},
      {"Color95Button16", "Delete Selection", "Delete all the selected reflections", QRect(100, 0, 100, 30)},
      {"Color95Button19", "Edit/Print", "Delete all the selected reflections", QRect(200, 0, 100, 30)},
      {"Label8", "Angular tolerance", nullptr, {}},
      {"Edit26", nullptr, nullptr, QRect(774, 8, 59, 27)},
      {"Panel5", nullptr, nullptr, QRect(5, 34, 247, 327)},
      {"Label2", "Selected reflections", nullptr, {}},
      {"Panel4", nullptr, nullptr, QRect(251, 34, 161, 327)},
      {"Label4", "Measured reflections", nullptr, {}},
      {"Panel7", nullptr, nullptr, QRect(413, 34, 161, 327)},
      {"Label5", "Calculated reflections", nullptr, {}},
      {"Color95Button10", nullptr, "Lauch the refinement process", {}},
      {"Color95Button11", nullptr, "Replace the initial parameters by the refined parameters", {}},
      {"Color95Button12", nullptr, "Restore the initial cell parameters", {}},
      {"Color95Button13", nullptr, "Edit (and print) the refinement report", {}},
      {"Color95Button17", nullptr, "export results to Excel", {}},
      {"Color95Button18", nullptr, "Print screen", {}},
      {"Label34", "Δ2θ", nullptr, {}},
      {"BitBtn17", "OK", nullptr, {}},
  };
  for (const Given& g : given) {
    QWidget* c = f().findChild<QWidget*>(g.name);
    // Fatal, because the pointer is used in the lines below; the remaining rows are then not
    // checked.
    ASSERT_NE(c, nullptr) << g.name;
    if (g.caption) {
      // Only buttons and labels have their text read. A caption given for another kind of control
      // would be compared with an empty string and fail.
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
      if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
      // The text is compared exactly, so the space at the end of "ReRead " counts.
      EXPECT_EQ(text.toStdString(), g.caption) << g.name;
    }
    if (g.hint) EXPECT_EQ(c->toolTip().toStdString(), g.hint) << g.name;
    // The geometry is the one set when the window was built; it can be read although the window is
    // not on screen.
    if (g.place) EXPECT_EQ(c->geometry(), *g.place) << g.name;
  }
  const struct {
    const char* name;
    QSize size;
  } grids[] = {{"StringGrid3", {235, 297}}, {"StringGrid4", {150, 297}}, {"StringGrid5", {149, 297}}};
  // For the grids only the size is given, so they may move inside their panels without failing
  // here.
  for (const auto& g : grids) EXPECT_EQ(f().findChild<QWidget*>(g.name)->size(), g.size) << g.name;
  // Hidden until their commands show them.
  for (const char* n : {"Panel20", "Panel21", "Panel10", "panel6", "Color95Button3", "Color95Button4", "Panel2",
                        "Panel3", "Panel12", "Panel13", "BitBtn4", "Label44", "ListBox3", "Color95Button21",
                        "Color95Button22", "Color95Button2", "Color95Button7", "Color95Button6", "Color95Button13",
                        "Color95Button17", "Color95Button18"})
    EXPECT_TRUE(f().findChild<QWidget*>(n)->isHidden()) << n;
}

// Each menu is compared as a whole vector, so a missing, added or moved item fails as well as a
// changed caption. Ampersands mark the shortcut letter and belong to the text.
TEST_F(WindowControls, TheMenusHoldTheirItemsInOrder) {
  using Items = std::vector<std::string>;
  std::vector<std::string> bar;
  for (const QAction* a : f().menuBar()->actions()) bar.push_back(a->text().toStdString());
  // The inner parentheses are needed: without them the preprocessor would split the braced list at
  // its commas into extra macro arguments.
  EXPECT_EQ(bar, (Items{"&File", "E&rase", "&About", "&Exit"}));
  EXPECT_EQ(captions(item({"&File"})->menu()), (Items{"&Open", "Save", "&Print results", "&Edit", "&Exit"}));
  EXPECT_EQ(captions(item({"&File", "&Open"})->menu()),
            (Items{"Diffraction Data File", "&Peaks File", "&Cell File"}));
  EXPECT_EQ(captions(item({"&File", "&Open", "Diffraction Data File"})->menu()),
            (Items{"&Bruker Format (*.raw)", "&Rietveld format (*.dat)", "&CPI Format (*.cpi)",
                   "&Philips Format (*.rd)"}));
  // Kept in a variable because the first pop-up has the same seven entries except for the last
  // one.
  const Items peaks = {"&Bruker Format (*.dif)",    "&XFIT Format (*.txt)",     "&WINFIT Format (*.dat)",
                       "&Philips Format (*.di)",    "&Column format (*.prn)",   "Cr&ysfire format (*.cdt)",
                       "Other column format  (*.*)"};
  EXPECT_EQ(captions(item({"&File", "&Open", "&Peaks File"})->menu()), peaks);
  EXPECT_EQ(captions(item({"&File", "&Open", "&Cell File"})->menu()),
            (Items{"&MORVIX Format (*.cry)", "&ICSD Format (*.ics)", "Crysfire &Summary file"}));
  EXPECT_EQ(captions(item({"&File", "Save"})->menu()), (Items{"&Peaks", "&Cell", "&Profile"}));
  EXPECT_EQ(captions(item({"&File", "Save", "&Peaks"})->menu()),
            (Items{"&Bruker Format (*.dif)", "&Column Format (*.prn)"}));
  EXPECT_EQ(captions(item({"&File", "Save", "&Profile"})->menu()),
            (Items{"&Bruker Format (*.raw)", "&CPI Format (*.cpi)"}));
  EXPECT_EQ(captions(item({"&File", "&Edit"})->menu()),
            (Items{"&Measured peaks", "&Calculated Peaks", "&Raw diagram ", "Re&sults"}));
  EXPECT_EQ(captions(item({"E&rase"})->menu()), (Items{"&Peak data", "&Cell parameters", "&Profile", "&All"}));

  Items popup1 = peaks;
  // In the pop-up the last entry has another caption than in the menu bar; the six before it must
  // be equal in both menus.
  popup1.back() = "Co&lumn format (*.*)";
  EXPECT_EQ(captions(f().PopupMenu1), popup1);
  // The pop-up offers the two cell formats without the Crysfire summary entry of the File menu.
  EXPECT_EQ(captions(f().PopupMenu2), (Items{"&MORVIX Format (*.cry)", "&ICSD Format (*.ics)"}));
  EXPECT_EQ(captions(f().PopupMenu3), (Items{"&Bruker Format (*.dif)", "&Column Format (*.prn)"}));
}

// Each open item asks for its kind of file (a cancelled dialog changes nothing).
TEST_F(WindowControls, EachOpenItemAsksForItsKindOfFile) {
  // Each filter is a run of description and pattern pairs separated by bars. The index asked for
  // counts pairs from 1, so "*.prn", the fifth pair, is index 5.
  const std::string peaks =
      "Bruker Format (*.dif)|*.dif|XFIT Format (*.txt)|*.txt|WINFIT Format (*.dat)|*.dat|Philips format "
      "(*.di)|*.di|Column format (*.prn)|*.prn|Crysfire format (*.cdt)|*.cdt|Other column format (*.*)|*.*";
  const std::string profiles =
      "Brucker Format (*.raw)|*.raw|Rietveld Format (*.dat)|*.dat|CPI Format (*.cpi)|*.cpi|Philips Format (*.rd)|*.rd";
  const std::string cells = "MorVix Format (*.cry)|*.cry|ICSD Format|*.ics";
  const std::string candidates =
      "CRYSFIRE summary file (*.sum)|*.sum|Divcil file (*.dvm)|*.dvm|Fjzn file (*.fjm)|*.fjm|Ito file "
      "(*.itm)|*.itm|Khol (*.klm)|*.klm|Losh (*.lsm)|*.lsm|Lzon (*.lzm)|*.lzm|Taup (*.tpm)|*.tpm|Treor "
      "(*.trm)|*.trm|Zelkwin (*.zlk)|*.zlk";
  struct Case {
    QAction* action;
    // A pointer to one of the four strings above, which live until the end of the test; a failed
    // comparison prints the text itself.
    const std::string* filter;
    int index;
  };
  std::vector<Case> cases;
  const QList<QAction*> peak_items = item({"&File", "&Open", "&Peaks File"})->menu()->actions();
  const QList<QAction*> popup_items = f().PopupMenu1->actions();
  // The position in the menu gives the filter index: k = 0 is the Bruker entry with index 1, k = 6
  // the free column format with index 7. These lists come straight from actions(), where a
  // separator would count, so adding one before an entry shifts the pairs.
  for (int k = 0; k < 7; ++k) {
    cases.push_back({peak_items[k], &peaks, k + 1});
    // The pop-up must ask with the same filter and index as the File menu, although its last
    // caption differs.
    cases.push_back({popup_items[k], &peaks, k + 1});
  }
  const QList<QAction*> profile_items = item({"&File", "&Open", "Diffraction Data File"})->menu()->actions();
  for (int k = 0; k < 4; ++k) cases.push_back({profile_items[k], &profiles, k + 1});
  const QList<QAction*> cell_items = item({"&File", "&Open", "&Cell File"})->menu()->actions();
  cases.push_back({cell_items[0], &cells, 1});
  cases.push_back({cell_items[1], &cells, 2});
  cases.push_back({f().PopupMenu2->actions()[0], &cells, 1});
  cases.push_back({f().PopupMenu2->actions()[1], &cells, 2});
  // The summary item is the third entry of the cell menu but has a filter string of its own, so
  // its index starts again at 1.
  cases.push_back({cell_items[2], &candidates, 1});
  for (const Case& c : cases) {
    // An empty choice stands for a cancelled dialog. It has to be queued before the trigger,
    // because the command runs inside that call.
    io.script.open_choices.push_back(std::nullopt);
    c.action->trigger();
    ASSERT_FALSE(io.script.open_requests.empty()) << c.action->text().toStdString();
    EXPECT_EQ(io.script.open_requests.back().filter, *c.filter) << c.action->text().toStdString();
    EXPECT_EQ(io.script.open_requests.back().filter_index, c.index) << c.action->text().toStdString();
    // Emptied after each case, so that the check above notices an item that asks for nothing
    // instead of finding the request of the one before.
    io.script.open_requests.clear();
  }
  // After nineteen cancelled dialogs there is no error, and neither peaks nor profile points have
  // appeared in the model.
  EXPECT_TRUE(io.errors().empty());
  EXPECT_EQ(m.nb_pics, 0);
  EXPECT_EQ(m.nb_points_profil, 0);
}

TEST_F(WindowControls, SaveReportAndAboutItemsRunTheirCommands) {
  // Nothing to save, show or report: each item's own refusal.
  const std::vector<std::pair<std::vector<QString>, std::string>> refusals = {
      {{"&File", "Save", "&Peaks", "&Bruker Format (*.dif)"}, "No measured reflection angles!"},
      {{"&File", "Save", "&Peaks", "&Column Format (*.prn)"}, "No measured reflection angles!"},
      {{"&File", "Save", "&Profile", "&Bruker Format (*.raw)"}, "No pattern!"},
      {{"&File", "Save", "&Profile", "&CPI Format (*.cpi)"}, "No pattern!"},
      {{"&File", "Save", "&Cell"}, "No selected space group"},
      {{"&File", "&Print results"}, "No results"},
      {{"&File", "&Edit", "&Measured peaks"}, "No measured peaks!"},
      {{"&File", "&Edit", "&Calculated Peaks"}, "No calculated peaks!"},
      {{"&File", "&Edit", "&Raw diagram "}, "No diagram!"},
      {{"&File", "&Edit", "Re&sults"}, "No results"},
  };
  for (const auto& [path, message] : refusals) {
    item(path)->trigger();
    EXPECT_EQ(io.script.last_message(), message) << path.back().toStdString();
  }
  // The save pop-up is checked by position: entry 0 is the Bruker format and entry 1 the column
  // format, both refused for want of peaks.
  f().PopupMenu3->actions()[0]->trigger();
  EXPECT_EQ(io.script.last_message(), "No measured reflection angles!");
  f().PopupMenu3->actions()[1]->trigger();
  EXPECT_EQ(io.script.last_message(), "No measured reflection angles!");

  // With data, each peak and profile save asks for its filter index.
  m.nb_pics = 1;
  m.pic_2theta[1] = m.pic_2theta_lu[1] = 30;
  m.nb_points_profil = 2;
  const std::pair<std::vector<QString>, int> saves[] = {
      {{"&File", "Save", "&Peaks", "&Bruker Format (*.dif)"}, 1},
      {{"&File", "Save", "&Peaks", "&Column Format (*.prn)"}, 2},
      {{"&File", "Save", "&Profile", "&Bruker Format (*.raw)"}, 3},
      {{"&File", "Save", "&Profile", "&CPI Format (*.cpi)"}, 4}};
  for (const auto& [path, index] : saves) {
    // The save dialog is cancelled each time, so the test looks only at what was asked and needs
    // no output file.
    io.script.save_choices.push_back(std::nullopt);
    item(path)->trigger();
    ASSERT_FALSE(io.script.save_requests.empty()) << path.back().toStdString();
    EXPECT_EQ(io.script.save_requests.back().filter,
              "Bruker Format (*.dif)|*.dif|Column Format (*.prn)|*.prn|Brucker Format (*.raw)|*.raw|CPI Format "
              "(*.cpi)|*.cpi");
    // Peaks and profiles share one filter string of four pairs: peaks use indexes 1 and 2,
    // profiles 3 and 4. A format inserted in the middle would move those after it.
    EXPECT_EQ(io.script.save_requests.back().filter_index, index) << path.back().toStdString();
  }

  item({"&About"})->trigger();
  // The trigger returns with the window open, so the test can go on and hide it itself.
  EXPECT_FALSE(static_cast<QWidget*>(w.fabout.get())->isHidden());
  w.fabout->hide();
}

// Each case fills the three counts, triggers one item and looks at which of them are back at zero.
TEST_F(WindowControls, TheEraseItemsClearTheirData) {
  struct Case {
    const char* caption;
    // True where the item must clear that count, false where it must leave it alone.
    bool peaks, profile, cell;
  } cases[] = {{"&Peak data", true, false, false},
               {"&Profile", false, true, false},
               {"&Cell parameters", false, false, true},
               {"&All", true, true, true}};
  for (const Case& c : cases) {
    // Set again for each case, since the previous one has cleared some of them. Only the counts
    // are given, not the entries behind them.
    m.nb_pics = 3;
    m.nb_points_profil = 10;
    m.nb_raies_calc = 5;
    item({"E&rase", c.caption})->trigger();
    // The comparison works both ways. After "&Profile" the points must be 0 while the 3 peaks and
    // the 5 calculated lines remain; clearing too much fails just as clearing too little does.
    EXPECT_EQ(m.nb_pics == 0, c.peaks) << c.caption;
    EXPECT_EQ(m.nb_points_profil == 0, c.profile) << c.caption;
    EXPECT_EQ(m.nb_raies_calc == 0, c.cell) << c.caption;
  }
  // Erasing is silent: none of the four items puts up a message or a question.
  EXPECT_TRUE(io.script.messages.empty());
}

// The wavelength, conditions and spreadsheet windows are inspected without being shown, so their
// sizes and positions are those set at creation, before a window manager could move them.
TEST_F(WindowControls, TheSmallWindowsHaveTheirControls) {
  expect_named(w.flilambda.get(), {"Panel14", "Label45", "Label66", "ListBox3", "Label61", "Label64", "Label44",
                                   "Edit51", "Edit54", "Edit57", "BitBtn8"});
  Tflilambda& l = *w.flilambda;
  EXPECT_EQ(l.size(), QSize(284, 345));
  EXPECT_EQ(l.pos(), QPoint(200, 108));
  // Compared character by character, with the double space and the one at the end.
  EXPECT_EQ(l.Label45->text(), "The wavelenth was not found  in the file! ");
  EXPECT_EQ(l.Label66->text(), "What kind of Source? :");
  QStringList anodes;
  for (int i = 0; i < l.ListBox3->count(); ++i) anodes << l.ListBox3->item(i)->text();
  // The order of the anodes is checked as well as their names, with "Other" at the end.
  EXPECT_EQ(anodes, QStringList({"Mo", "Cu", "Co", "Fe", "Cr", "Other"}));
  // Of the three boxes only Edit57 accepts typing; the other two are for display.
  EXPECT_TRUE(l.Edit51->isReadOnly());
  EXPECT_TRUE(l.Edit54->isReadOnly());
  EXPECT_FALSE(l.Edit57->isReadOnly());

  expect_named(w.fconditions.get(), {"Panel1", "ListBox1", "BitBtn1"});
  EXPECT_EQ(w.fconditions->size(), QSize(212, 306));
  EXPECT_EQ(w.fconditions->pos(), QPoint(481, 208));
  // The panel starts hidden. The conditions tests expect it to show for an orthorhombic group and
  // to stay hidden for the other systems they try.
  EXPECT_TRUE(w.fconditions->Panel1->isHidden());

  expect_named(w.fexcel.get(), {"RadioGroup1", "Memo2", "Memo1", "BitBtn1", "BitBtn2"});
  EXPECT_EQ(w.fexcel->BitBtn1->text(), "Copy");

  Tfabout& a = *w.fabout;
  EXPECT_EQ(a.windowTitle(), "About MORVIX");
  // Shown first, because a window that was already hidden would pass the last check without the
  // button doing anything.
  a.show();
  a.BitBtn1->click();
  EXPECT_TRUE(a.isHidden());
}

}  // namespace
