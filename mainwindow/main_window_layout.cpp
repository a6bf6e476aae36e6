// The controls of the main window: its panels, tab pages and menus.
#include "mainwindow/main_window.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <array>

#include "controls/cell_canvas.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/focus_events.h"
#include "controls/form_controls.h"
#include "controls/radio_group.h"
#include "controls/refinement_glyphs.h"
#include "controls/string_grid.h"

namespace {

// Both memos use these 76 hyphens as a ruled line. The string is built during static
// initialisation, so the two functions below must not be called before main() starts.
const QString kHyphens(76, '-');

// Returns the help text for Memo2 on the first tab. Line breaks are placed by hand, so rewording
// means splitting the lines again by eye. fit_lines gets the finished memo at the end of
// construction.
QStringList memo2_lines() {
  return {"First step: Enter the Bragg angles of the measured ",
          "reflections. Three ways are possible:",
          kHyphens,
          "- by keyboard: type the wavelength in the \"Current",
          "values\" panel, click on the \"Keyboard\" button and",
          "enter the angles (and the areas) in the grid;",
          "- from a file: click on the \"File\" button and choose",
          "the format of the peak file (Diffrac-At, XFIT,",
          "WINFIT or an other one);",
          "- by measuring on the diagram: load the raw diagram",
          "(File/Open/Diffraction Data File) and read the peak",
          "positions with the mouse in the Diagram window.",
          ""};
}

// Returns the help text for Memo1 on the third tab, again broken by hand, with empty strings as
// blank lines. It quotes captions such as "Measured reflections", so a change to a caption has to
// be repeated here.
QStringList memo1_lines() {
  return {"Third step: Selection of  the reflections to be fitted",
          kHyphens,
          "To select automaticaly all the possible reflections,",
          "click on the button \"Automatic selection\"",
          "",
          "To select the reflections one by one:",
          "-either click on the bars of the diagram corresponding",
          "to the choosed reflections (observed or calculated) ",
          "with the left button of the mouse,",
          "-or click first on a reflection of the \"Measured reflec-",
          "tions\" grid then on the corresponding reflection of the ",
          "\"Calculated reflections\" grid.",
          "",
          "To delete one selected reflection click on  the",
          "bar with  the right button or delete the Miller",
          "indices in the table \"Selected reflections\" (+",
          "Tab key)",
          "",
          "To delete all the selected reflections click on the",
          "last rigth button of the diagram toolbar",
          "",
          "",
          ""};
}

}  // namespace

// Builds the whole window in one pass. The order matters because the steps pass widgets to each
// other through member pointers: build_panels creates the tab pages, the build_tab methods fill
// them, and the bind steps and fit_texts then work on controls that must already exist. The model,
// ports and window table are passed in by reference and kept for the slots.
Tform1::Tform1(Model& m, WindowPorts& io, Windows& windows) : QMainWindow(nullptr), m_(m), io_(io), w_(windows) {
  setObjectName("Tform1");
  setWindowTitle("Zelkwin  (15/05/03)");
  setFont(QFont("MS Sans Serif", 8));
  // The client widget has to be installed as central widget before build_panels and fit_tab_area
  // run, since both fetch it back through centralWidget().
  auto* client = new QWidget(this);
  set_background(client, kSilver);
  setCentralWidget(client);
  // With the filter in place, the window's eventFilter sees the client's events, such as resizes,
  // before the client handles them.
  client->installEventFilter(this);
  build_panels();
  // Each build_tab method parents its controls to a TabSheet pointer that build_panels has set.
  // Run earlier, it would use a pointer with no page behind it.
  build_tab1();
  build_tab2();
  build_tab3();
  build_tab4();
  bind_cell_tab();
  // Needs controls from two pages: Edit37 comes from build_tab2, while Edit26, Label8, Label9,
  // StringGrid3 and StringGrid5 come from build_tab3.
  bind_pairing_tab();
  build_menus();
  build_popup_menu1();
  fit_texts();
  // Connected only after the pages are filled. QTabWidget emits currentChanged when the first page
  // is added, and an earlier connection would run change_onglet on a half-built window.
  connect(PageControl1, &QTabWidget::currentChanged, this, &Tform1::change_onglet);
  // tabBarClicked also fires for the tab that is already in front, where currentChanged stays
  // silent. The lambda drops the tab index, so change_onglet has to find the page by itself.
  connect(PageControl1, &QTabWidget::tabBarClicked, this, [this](int) { change_onglet(); });

  bind_candidate_list();
  bind_refinement_tab();
}

// Lays out the frame around the tab contents: a left column 170 pixels wide with three stacked
// panels, then Panel1 from x = 172 with the tab widget. Panel10 is a sibling of these and is made
// last.
void Tform1::build_panels() {
  QWidget* c = centralWidget();

  // The column is placed by fixed offsets: Panel19 ends at y = 125, Panel20 runs from 128 to 260
  // and Panel21 starts at 262. Making one taller means moving those below it.
  Panel19 = make_panel(c, "Panel19", 0, 0, 170, 125);
  label_valeurs_courantes = make_label(Panel19, "Current values", 5, 3);
  label_valeurs_courantes->setStyleSheet("color: red");
  label_lambda_courant = make_label(Panel19, "λ =", 8, 27, 50);
  label_q1_courant = make_label(Panel19, "2θ1 =", 8, 51, 50);
  label_q2_courant = make_label(Panel19, "2θ2 =", 8, 75, 50);
  edit7 = make_edit(Panel19, "edit7", 60, 24, 100);
  Edit30 = make_edit(Panel19, "Edit30", 60, 48, 100);
  Edit31 = make_edit(Panel19, "Edit31", 60, 72, 100);
  BitBtn12 = make_button(Panel19, "BitBtn12", "Change", 60, 97, 100);
  connect(BitBtn12, &QPushButton::clicked, this, &Tform1::relit_theta_range);
  // Entering edit7 as a user starts entree_lambda, whereas Edit30 and Edit31 are read by
  // relit_theta_range when the "Change" button is clicked.
  on_user_focus_in(edit7, [this] { entree_lambda(); });

  // Builds one file information panel. The widget parameters are references to pointers, so the
  // lambda fills the window's own members, and a single body serves both Panel20 and Panel21.
  // Their captions and object names are passed as arguments.
  auto info_panel = [this, c](const char* name, int y, QLabel*& file, QLabel*& sample, QLineEdit*& anode,
                              QLineEdit*& lambda, QLineEdit*& from, QLineEdit*& to, QLabel*& q1, QLabel*& q2,
                              const char* file_text, std::array<const char*, 2> labels,
                              std::array<const char*, 4> edits) {
    TPanel* p = make_panel(c, name, 0, y, 170, 132);
    file = make_label(p, file_text, 5, 3, 160);
    // make_label takes no object name, unlike make_edit, so labels that need one get it in a
    // separate call.
    file->setObjectName(labels[0]);
    sample = make_label(p, "Sample", 5, 19, 160);
    sample->setObjectName(labels[1]);
    make_label(p, "Anode:", 8, 39);
    // The final true makes the box read-only. All four boxes here display values of a loaded file
    // and are not for typing.
    anode = make_edit(p, edits[0], 60, 36, 40, true);
    make_label(p, "λ", 8, 62, 50);
    lambda = make_edit(p, edits[1], 60, 59, 100, true);
    q1 = make_label(p, "2θ1", 8, 85, 50);
    from = make_edit(p, edits[2], 60, 82, 100, true);
    q2 = make_label(p, "2θ2", 8, 108, 50);
    to = make_edit(p, edits[3], 60, 105, 100, true);
    // Both information panels start hidden, so nothing is shown for peaks or a profile until other
    // code reveals the panel.
    p->hide();
    return p;
  };
  Panel20 = info_panel("Panel20", 128, Label50, Label55, Edit49, Edit50, Edit38, Edit39, label_q1_pics, label_q2_pics,
                       "Peak data", {"Label50", "Label55"}, {"Edit49", "Edit50", "Edit38", "Edit39"});
  Panel21 = info_panel("Panel21", 262, Label53, Label54, Edit48, Edit52, Edit42, Edit43, label_q1_profil,
                       label_q2_profil, "Profile", {"Label53", "Label54"}, {"Edit48", "Edit52", "Edit42", "Edit43"});

  // kWidth and kHeight give only the starting size. fit_tab_area later works out the geometry of
  // Panel1 from the client widget.
  Panel1 = make_panel(c, "Panel1", 172, 0, kWidth - 172, kHeight);
  // The tab widget gets no geometry here. Its place inside Panel1 is set by fit_tab_area.
  PageControl1 = new QTabWidget(Panel1);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setFocusPolicy(Qt::NoFocus);
  const char* names[4] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
  const char* captions[4] = {"Measured reflections", "Cell parameters", "Refl. Selection", "Cell refinement"};
  // The table holds the addresses of the four page members, so the loop can assign them. The three
  // arrays are parallel: an entry added or moved in one has to be matched in the other two.
  QWidget** sheets[4] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4};
  // The pages are added in array order, which fixes their tab indexes: 0 for measured reflections,
  // 1 for the cell, 2 for the selection and 3 for the refinement.
  for (int i = 0; i < 4; ++i) {
    *sheets[i] = new QWidget;
    (*sheets[i])->setObjectName(names[i]);
    set_background(*sheets[i], kSilver);
    PageControl1->addTab(*sheets[i], captions[i]);
  }

  // A small question box laid over the window. It is created after Panel21 and Panel1, so it is
  // stacked above them where they overlap: it spans x = 0 to 300 and y = 240 to 370, across the
  // edge of Panel1 at x = 172.
  Panel10 = make_panel(c, "Panel10", 0, 240, 300, 130);
  make_label(Panel10, "Angular Shift refinement mode", 10, 5);
  RadioGroup2 = new TRadioGroup(Panel10, QString(), {"As constant zero shift", "As sample exentricity"});
  RadioGroup2->setObjectName("RadioGroup2");
  RadioGroup2->setGeometry(10, 25, 280, 60);
  // Index -1 leaves both choices unmarked, so code that reads the group must expect that no mode
  // has been picked yet.
  RadioGroup2->set_item_index(-1);
  BitBtn17 = make_button(Panel10, "BitBtn17", "OK", 115, 95);
  connect(BitBtn17, &QPushButton::clicked, this, &Tform1::BitBtn17Click);
  Panel10->hide();
}

// Fills the first page: a button row at the top, the entry grid in panel6 on the left and the help
// memo on the right. Panel6 and the "Erase" and "Save" buttons start hidden, and load_fichier_raie
// shows all three together.
void Tform1::build_tab1() {
  QWidget* t = TabSheet1;
  Color95Button14 = make_gradient(t, "Color95Button14", "Keyboard", 0, 0);
  Color95Button1 = make_gradient(t, "Color95Button1", "File", 80, 0);
  Color95Button3 = make_gradient(t, "Color95Button3", "Erase", 160, 0);
  Color95Button4 = make_gradient(t, "Color95Button4", "Save", 240, 0);
  Color95Button3->hide();
  Color95Button4->hide();
  connect(Color95Button14, &QAbstractButton::clicked, this, &Tform1::enter_refl_keyb);
  connect(Color95Button1, &QAbstractButton::clicked, this, &Tform1::load_fichier_raie);
  connect(Color95Button3, &QAbstractButton::clicked, this, &Tform1::rase_dif);
  connect(Color95Button4, &QAbstractButton::clicked, this, &Tform1::enregistrer_dif);

  panel6 = make_panel(t, "panel6", 0, 34, 210, 330);
  Label6 = make_label(panel6, "Measured reflections (2Theta)", 5, 3, 200);
  Label6->setObjectName("Label6");
  // The grid opens with 4 columns and 100 rows. charge_fichier_pics later resizes the rows to suit
  // the loaded list, so no code should count on there being 100.
  StringGrid2 = make_grid(panel6, "StringGrid2", 4, 100, 5, 20, 200, 305);
  StringGrid2->set_color(kWhite);
  // The grid hands each cell to peint_cellule2 for drawing. As this runs during painting, the
  // handler should draw and leave the cell contents alone.
  StringGrid2->on_draw_cell = [this](int c, int r, const QRect& rc, CellCanvas& cv) { peint_cellule2(c, r, rc, cv); };
  // Typing, a double click, the edit key or a second click on the selected cell opens the editor,
  // so angles can be entered straight from the keyboard.
  StringGrid2->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid2->horizontalHeader()->setStretchLastSection(true);  // no grey strip beside "Nb."
  // A permanent scroll bar keeps the visible width constant. The stretched last column would
  // otherwise change size when the rows outgrow the panel.
  StringGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(StringGrid2, &TStringGrid::cell_selected, this, &Tform1::theta_to_dhkl);
  // The list is read once an edit is done, also when no other cell is
  // selected after it.
  connect(StringGrid2, &TStringGrid::cell_edited, this, [this] {
    // Marks the grid as edited before the reading is queued, so the flag is already set when
    // theta_to_dhkl runs.
    grille_modifiee_ = true;
    // The queued call waits until control is back in the event loop. theta_to_dhkl therefore runs
    // after the cell_edited signal has been fully delivered, and not in the middle of the grid's
    // own edit handling.
    QMetaObject::invokeMethod(this, &Tform1::theta_to_dhkl, Qt::QueuedConnection);
  });
  panel6->hide();

  // Offers the same two save slots as the File/Save/Peaks menu made in build_menus. A new peak
  // format has to be added in both places.
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName("PopupMenu3");
  PopupMenu3->addAction("&Bruker Format (*.dif)", this, &Tform1::save_bruker_dif);
  PopupMenu3->addAction("&Column Format (*.prn)", this, &Tform1::save_column_dif);

  radiogroup1 = new TRadioGroup(t, QString(), {"θ", "2θ"}, 2);
  radiogroup1->setObjectName("radiogroup1");
  radiogroup1->setGeometry(340, 0, 120, 32);
  radiogroup1->setStyleSheet("QRadioButton { color: red; }");
  // Index 1 is the second item, so the window starts with angles shown as 2θ. The selection is set
  // before the signal is connected, so change_angles does not run during construction.
  radiogroup1->set_item_index(1);
  connect(radiogroup1, &TRadioGroup::clicked, this, &Tform1::change_angles);

  Memo2 = make_memo(t, "Memo2", memo2_lines(), 230, 40, 400, 320);
}

// Fills the second page. Below the buttons stand three panels side by side, at x = 0, 302 and 544,
// for the cell, the calculated diagram and the candidate list. All three start hidden, as does the
// progress panel that lies across them.
void Tform1::build_tab2() {
  QWidget* t = TabSheet2;
  Color95Button15 = make_gradient(t, "Color95Button15", "Keyboard", 0, 8);
  Color95Button5 = make_gradient(t, "Color95Button5", "File", 80, 8);
  Color95Button23 = make_gradient(t, "Color95Button23", "Crysfire file", 160, 8, 90);
  Color95Button21 = make_gradient(t, "Color95Button21", "Best Group", 250, 8);
  Color95Button22 = make_gradient(t, "Color95Button22", "Best Solution", 330, 8, 85);
  Color95Button2 = make_gradient(t, "Color95Button2", "Truecell", 415, 8, 70);
  Color95Button7 = make_gradient(t, "Color95Button7", "Lepage", 485, 8, 75);
  Color95Button6 = make_gradient(t, "Color95Button6", "Opt. tol.", 560, 8);
  Color95Button6->setToolTip("Find Optimise the angular tolerance");
  // These five buttons wait for data. charge_fichier_pics shows the same set when a peak list is
  // loaded while Panel12 is visible, so the two lists must stay in step.
  for (TColor95Button* b : {Color95Button21, Color95Button22, Color95Button2, Color95Button7, Color95Button6})
    b->hide();
  connect(Color95Button15, &QAbstractButton::clicked, this, &Tform1::enter_keyb_param);
  connect(Color95Button5, &QAbstractButton::clicked, this, &Tform1::parametres_cry);
  connect(Color95Button23, &QAbstractButton::clicked, this, &Tform1::open_crysfire);
  connect(Color95Button21, &QAbstractButton::clicked, this, &Tform1::go_analyse);
  connect(Color95Button22, &QAbstractButton::clicked, this, &Tform1::calc_best_solution);
  connect(Color95Button2, &QAbstractButton::clicked, this, &Tform1::go_truecell);
  connect(Color95Button7, &QAbstractButton::clicked, this, &Tform1::go_lepage);
  connect(Color95Button6, &QAbstractButton::clicked, this, &Tform1::best_ang_tol);
  Label43 = make_label(t, "Angular tolerance (°)", 645, 16);
  // A second box for the same tolerance as Edit26 on the third page. bind_pairing_tab connects
  // both, and both store into m_.tolerance_angulaire.
  Edit37 = make_edit(t, "Edit37", 772, 10, 59, false, 27);

  Panel2 = make_panel(t, "Panel2", 0, 42, 300, 322);
  ListBox1 = make_list(Panel2, "ListBox1", 5, 5, 90, 125);
  ListBox1->addItems({"Cubic", "Tetra.", "Ortho.", "Hexa.", "Rhombo.", "Monoc.", "Tricl."});
  const char* cell_names[6] = {"edit1", "edit2", "edit3", "edit4", "edit5", "edit6"};
  const char* cell_labels[6] = {"a", "b", "c", "α", "β", "γ"};
  QLineEdit** cell_edits[6] = {&edit1, &edit2, &edit3, &edit4, &edit5, &edit6};
  // Each row is 24 pixels high and its label sits 3 pixels below the top of its box. For i = 3 (α)
  // the label is at y = 80 and the box at y = 77.
  for (int i = 0; i < 6; ++i) {
    make_label(Panel2, cell_labels[i], 102, 8 + 24 * i);
    *cell_edits[i] = make_edit(Panel2, cell_names[i], 115, 5 + 24 * i, 75);
  }
  ListBox2 = make_list(Panel2, "ListBox2", 195, 5, 100, 250);
  Label44 = make_label(Panel2, "Setting (Ortho)", 5, 137);
  ListBox3 = make_list(Panel2, "ListBox3", 5, 153, 90, 100);
  ListBox3->addItems({"abc", "cab", "bca", "a-cb", "ba-c", "-cba"});
  // The setting list and its label start hidden together. The list concerns the orthorhombic case
  // only, as its caption says.
  Label44->hide();
  ListBox3->hide();
  BitBtn2 = make_button(Panel2, "BitBtn2", "Calc.", 5, 262);
  BitBtn2->setStyleSheet("color: red; font-weight: bold");
  BitBtn4 = make_button(Panel2, "BitBtn4", "Cond.", 80, 262);
  BitBtn4->hide();
  BitBtn5 = make_button(Panel2, "BitBtn5", "Erase", 155, 262);
  BitBtn6 = make_button(Panel2, "BitBtn6", "Save", 5, 290);
  BitBtn7 = make_button(Panel2, "BitBtn7", "Ed/Print", 80, 290);
  BitBtn11 = make_button(Panel2, "BitBtn11", "Add to list", 155, 290, 90);
  connect(ListBox1, &QListWidget::itemClicked, this, &Tform1::set_systeme);
  // Choosing a space group, choosing a setting and pressing "Calc." all lead to
  // click_groupe_espace. That slot gets no hint of which one was used and has to read the lists
  // itself.
  connect(ListBox2, &QListWidget::itemClicked, this, &Tform1::click_groupe_espace);
  connect(ListBox3, &QListWidget::itemClicked, this, &Tform1::click_groupe_espace);
  connect(BitBtn2, &QPushButton::clicked, this, &Tform1::click_groupe_espace);
  connect(BitBtn4, &QPushButton::clicked, this, &Tform1::Voir_conditions);
  connect(BitBtn5, &QPushButton::clicked, this, &Tform1::rase_raies_indx);
  connect(BitBtn6, &QPushButton::clicked, this, &Tform1::sauve_maille);
  connect(BitBtn7, &QPushButton::clicked, this, &Tform1::print_result);
  connect(BitBtn11, &QPushButton::clicked, this, &Tform1::add_to_list);
  Panel2->hide();

  Panel3 = make_panel(t, "Panel3", 302, 42, 240, 322);
  Label22 = make_label(Panel3, "Calculated diagram", 5, 3, 230);
  StringGrid1 = make_grid(Panel3, "StringGrid1", 3, 2, 5, 20, 230, 270);
  StringGrid1->set_color(kSilver);
  // A click selects the whole line, so the three cells of one calculated reflection are
  // highlighted as a unit.
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->on_draw_cell = [this](int c, int r, const QRect& rc, CellCanvas& cv) { peint_cellule1(c, r, rc, cv); };
  make_label(Panel3, "Nb of calc. refl.", 5, 298);
  Edit27 = make_edit(Panel3, "Edit27", 120, 295, 60, true);
  Panel3->hide();

  Panel12 = make_panel(t, "Panel12", 544, 42, 290, 322);
  Label42 = make_label(Panel12, "No file", 5, 3, 280);
  Label56 = make_label(Panel12, "", 5, 19, 280);
  Label56->hide();
  listbox4 = make_list(Panel12, "listbox4", 5, 36, 280, 220);
  connect(listbox4, &QListWidget::itemClicked, this, &Tform1::onclicklistbox4);
  // Each entry pairs the address of a button member with its name, caption and slot. The loop
  // below then creates and connects the button in one place, and no button can be left without its
  // slot.
  struct B {
    QPushButton** b;
    const char* name;
    const char* text;
    void (Tform1::*slot)();
  } bs[] = {{&BitBtn1, "BitBtn1", "ReRead ", &Tform1::reread},
            {&BitBtn3, "BitBtn3", "Cancel", &Tform1::sortie_crysfire},
            {&BitBtn8, "BitBtn8", "Sort", &Tform1::sort},
            {&BitBtn10, "BitBtn10", "Cell transf.", &Tform1::calcule_supercell},
            {&BitBtn9, "BitBtn9", "Save", &Tform1::BitBtn9Click},
            {&BitBtn13, "BitBtn13", "Density", &Tform1::go_densite}};
  // Column i % 3 and row i / 3 give the place. For i = 4 that is column 1, row 1, so x = 5 + 94 =
  // 99 and y = 262 + 28 = 290. The third column ends at 5 + 188 + 92 = 285, just inside the
  // panel's 290.
  for (int i = 0; i < 6; ++i) {
    // Two rows of three, wide enough for "Cell transf.".
    *bs[i].b = make_button(Panel12, bs[i].name, bs[i].text, 5 + 94 * (i % 3), 262 + 28 * (i / 3), 92);
    connect(*bs[i].b, &QPushButton::clicked, this, bs[i].slot);
  }
  Panel12->hide();

  // Created after Panel2, Panel3 and Panel12, so it is stacked above them and covers part of the
  // calculated diagram while something is being read.
  Panel13 = make_panel(t, "Panel13", 300, 180, 240, 50);
  make_label(Panel13, "Reading...", 5, 3);
  ProgressBar1 = new QProgressBar(Panel13);
  ProgressBar1->setObjectName("ProgressBar1");
  // With this range, the values given to the bar are percentages.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setGeometry(5, 22, 230, 20);
  Panel13->hide();
}

// Fills the third page, where observed and calculated lines are paired. The pairs are in the left
// grid, and the two source lists stand beside it. Selecting a cell in a source list stores its
// row, and clicking it goes on to the pairing step.
void Tform1::build_tab3() {
  QWidget* t = TabSheet3;
  Color95Button9 = make_gradient(t, "Color95Button9", "Automatic Selection", 0, 0, 100);
  Color95Button16 = make_gradient(t, "Color95Button16", "Delete Selection", 100, 0, 100);
  Color95Button19 = make_gradient(t, "Color95Button19", "Edit/Print", 200, 0, 100);
  Color95Button9->setToolTip("Select  automaticaly all the possible reflections inside angular tolerance");
  Color95Button16->setToolTip("Delete all the selected reflections");
  Color95Button19->setToolTip("Delete all the selected reflections");
  connect(Color95Button9, &QAbstractButton::clicked, this, &Tform1::selection_automatique);
  connect(Color95Button16, &QAbstractButton::clicked, this, &Tform1::efface_selection);
  connect(Color95Button19, &QAbstractButton::clicked, this, &Tform1::print_raies_select);
  Label8 = make_label(t, "Angular tolerance", 613, 10);
  Label9 = make_label(t, "°2θ", 740, 10);
  // This box follows the angle display. change_tolerance_de reads its text as θ or 2θ according to
  // the current choice, which it does not do for Edit37.
  Edit26 = make_edit(t, "Edit26", 774, 8, 59, false, 27);

  Panel5 = make_panel(t, "Panel5", 5, 34, 247, 327);
  Label2 = make_label(Panel5, "Selected reflections", 5, 5);
  Label2->setObjectName("Label2");
  StringGrid3 = make_grid(Panel5, "StringGrid3", 5, 2, 5, 25, 235, 297);
  StringGrid3->on_draw_cell = [this](int c, int r, const QRect& rc, CellCanvas& cv) { peint_cellule3(c, r, rc, cv); };
  // The indices are read back when another cell is selected, not while they are typed.
  // modifie_indices acts on the arrival in column 2, just right of the indices.
  connect(StringGrid3, &TStringGrid::cell_selected, this, &Tform1::modifie_indices);

  Panel4 = make_panel(t, "Panel4", 251, 34, 161, 327);
  Label4 = make_label(Panel4, "Measured reflections", 5, 5);
  Label4->setObjectName("Label4");
  StringGrid4 = make_grid(Panel4, "StringGrid4", 3, 2, 5, 25, 150, 297);
  StringGrid4->set_color(kSilver);
  StringGrid4->on_draw_cell = [this](int c, int r, const QRect& rc, CellCanvas& cv) { peint_cellule4(c, r, rc, cv); };
  // Two signals share the work: cell_selected stores the row through onselect_grid4, and
  // click_meas_refl then passes that stored row on. The click slot takes no row argument, so it
  // depends on the first signal having come before it.
  connect(StringGrid4, &TStringGrid::cell_selected, this, &Tform1::onselect_grid4);
  connect(StringGrid4, &TStringGrid::cell_clicked, this, &Tform1::click_meas_refl);

  Panel7 = make_panel(t, "Panel7", 413, 34, 161, 327);
  Label5 = make_label(Panel7, "Calculated reflections", 5, 5);
  Label5->setObjectName("Label5");
  StringGrid5 = make_grid(Panel7, "StringGrid5", 3, 2, 5, 25, 149, 297);
  StringGrid5->set_color(kSilver);
  StringGrid5->on_draw_cell = [this](int c, int r, const QRect& rc, CellCanvas& cv) { Peint_cellule5(c, r, rc, cv); };
  // Same division as for the measured list: the row is stored on selection and used on the click,
  // which completes the pair.
  connect(StringGrid5, &TStringGrid::cell_selected, this, &Tform1::onselect_grid5);
  connect(StringGrid5, &TStringGrid::cell_clicked, this, &Tform1::click_calc_refl);

  Memo1 = make_memo(t, "Memo1", memo1_lines(), 576, 35, 259, 325);
}

// Fills the fourth page: six icon buttons, a table with initial, refined and sigma values per
// parameter, and on the right two grids for the state before and after the refinement.
void Tform1::build_tab4() {
  QWidget* t = TabSheet4;
  // The glyph is kept as a function and called in the loop, so each pixmap is drawn only when its
  // button is made.
  struct G {
    TColor95Button** b;
    const char* name;
    const char* hint;
    void (Tform1::*slot)();
    QPixmap (*glyph)();
  } gs[] = {{&Color95Button10, "Color95Button10", "Lauch the refinement process", &Tform1::go_affinement, glyph_run},
            {&Color95Button11, "Color95Button11", "Replace the initial parameters by the refined parameters",
             &Tform1::change_param, glyph_replace},
            {&Color95Button12, "Color95Button12", "Restore the initial cell parameters", &Tform1::resto_param,
             glyph_restore},
            {&Color95Button13, "Color95Button13", "Edit (and print) the refinement report",
             &Tform1::Impression_resultats, glyph_report},
            {&Color95Button17, "Color95Button17", "export results to Excel", &Tform1::transfert_excel,
             glyph_spreadsheet},
            {&Color95Button18, "Color95Button18", "Print screen", &Tform1::print_screen, glyph_print_screen}};
  // Buttons are 36 pixels wide and placed every 40, which leaves a gap of 4.
  for (int i = 0; i < 6; ++i) {
    *gs[i].b = make_gradient(t, gs[i].name, QString(), 40 * i, 0, 36, 36);
    (*gs[i].b)->setToolTip(gs[i].hint);
    (*gs[i].b)->setGlyph(gs[i].glyph(), 2);
    connect(*gs[i].b, &QAbstractButton::clicked, this, gs[i].slot);
    // Entries 3, 4 and 5 (report, spreadsheet and print screen) start hidden. The test goes by
    // position, so reordering the table changes which buttons are hidden.
    if (i >= 3) (*gs[i].b)->hide();
  }

  Panel8 = make_panel(t, "Panel8", 0, 40, 420, 324);
  make_label(Panel8, "Parameters", 5, 3);
  make_label(Panel8, "Initial", 60, 20);
  make_label(Panel8, "Refined", 155, 20);
  make_label(Panel8, "Sigmas", 250, 20);
  make_label(Panel8, "To refine", 340, 20);
  // Describes one parameter line: addresses of the three boxes and of the check box, and the
  // object names in the same order. A null check means that the line has no check box.
  struct Row {
    const char* title;
    QLineEdit** initial;
    QLineEdit** refined;
    QLineEdit** sigma;
    QCheckBox** check;
    const char* names[4];
  } rows[] = {{"a", &Edit8, &Edit14, &Edit20, &CheckBox1, {"Edit8", "Edit14", "Edit20", "CheckBox1"}},
              {"b", &Edit9, &Edit15, &Edit21, &CheckBox2, {"Edit9", "Edit15", "Edit21", "CheckBox2"}},
              {"c", &Edit10, &Edit16, &Edit22, &CheckBox3, {"Edit10", "Edit16", "Edit22", "CheckBox3"}},
              {"α", &Edit11, &Edit17, &Edit23, &CheckBox4, {"Edit11", "Edit17", "Edit23", "CheckBox4"}},
              {"β", &Edit12, &Edit18, &Edit24, &CheckBox5, {"Edit12", "Edit18", "Edit24", "CheckBox5"}},
              {"γ", &Edit13, &Edit19, &Edit25, &CheckBox6, {"Edit13", "Edit19", "Edit25", "CheckBox6"}},
              {"", &Edit29, &Edit32, &Edit33, &CheckBox7, {"Edit29", "Edit32", "Edit33", "CheckBox7"}},
              {"λ", &Edit34, &Edit35, &Edit36, &CheckBox8, {"Edit34", "Edit35", "Edit36", "CheckBox8"}},
              {"Vol", &Edit44, &Edit45, &Edit46, nullptr, {"Edit44", "Edit45", "Edit46", ""}}};
  // Nine rows, 32 pixels apart. The last one, i = 8, starts at y = 40 + 256 = 296 and still fits
  // in the panel's height of 324. The bound is written out, so a new row needs a new count.
  for (int i = 0; i < 9; ++i) {
    int y = 40 + 32 * i;
    QLabel* title = make_label(Panel8, rows[i].title, 8, y + 3, 45);
    // Row 6 has an empty title in the table. Its label is kept in Label34 so that the text can be
    // set separately, as is done after the loop.
    if (i == 6) Label34 = title;
    // The six cell parameters and the volume cannot be typed as initial values here, but the shift
    // (row 6) and the wavelength (row 7) can. In the refined column only the volume is locked, and
    // all the sigmas are.
    bool initial_read_only = i < 6 || i == 8;
    *rows[i].initial = make_edit(Panel8, rows[i].names[0], 55, y, 90, initial_read_only);
    *rows[i].refined = make_edit(Panel8, rows[i].names[1], 150, y, 90, i == 8);
    *rows[i].sigma = make_edit(Panel8, rows[i].names[2], 245, y, 90, true);
    // "Vol" has a null entry here, so without this test the loop would write through a null
    // pointer.
    if (rows[i].check) {
      *rows[i].check = new QCheckBox(Panel8);
      (*rows[i].check)->setObjectName(rows[i].names[3]);
      (*rows[i].check)->move(360, y + 2);
    }
  }
  Label34->setText("Δ2θ");
  // QCheckBox::clicked is not emitted by setChecked, so shift_selection answers the user's click
  // and not a tick set by code.
  connect(CheckBox7, &QCheckBox::clicked, this, &Tform1::shift_selection);

  // Panel11 and Panel9 are held in local variables only. Their Qt parent owns them, and the
  // members keep just the grids and the result boxes inside.
  TPanel* p11 = make_panel(t, "Panel11", 425, 40, 410, 162);
  make_label(p11, "Before refinement", 5, 3);
  StringGrid8 = make_grid(p11, "StringGrid8", 6, 100, 5, 20, 400, 110);
  StringGrid8->on_draw_cell = [this](int c, int r, const QRect& rc, CellCanvas& cv) { peint_cellule8(c, r, rc, cv); };
  make_label(p11, "Mean square deviation", 5, 138);
  edit40 = make_edit(p11, "edit40", 160, 135, 90, true);
  TPanel* p9 = make_panel(t, "Panel9", 425, 204, 410, 162);
  make_label(p9, "After refinement", 5, 3);
  StringGrid6 = make_grid(p9, "StringGrid6", 5, 25, 5, 20, 400, 110);
  StringGrid6->on_draw_cell = [this](int c, int r, const QRect& rc, CellCanvas& cv) { peint_cellule6(c, r, rc, cv); };
  make_label(p9, "Mean square deviation", 5, 138);
  edit41 = make_edit(p9, "edit41", 160, 135, 90, true);
  // Both grids share one pair of slots, although they differ in size: 6 columns for "before" and 5
  // for "after". The slots must therefore not rely on the sixth column.
  for (TStringGrid* g : {StringGrid8, StringGrid6}) {
    connect(g, &TStringGrid::cell_clicked, this, &Tform1::click_stringgrid8);
    connect(g, &TStringGrid::cell_selected, this, &Tform1::select_peak);
  }
}

// Builds the menu bar and ties each entry to a slot without arguments. Several slots are reached
// from buttons or popup menus too, so a change in one of them shows up in more than one place.
void Tform1::build_menus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  menu_file = bar->addMenu("&File");
  QMenu* open = menu_file->addMenu("&Open");
  QMenu* data = open->addMenu("Diffraction Data File");
  data->addAction("&Bruker Format (*.raw)", this, &Tform1::charger_profil_bruker);
  data->addAction("&Rietveld format (*.dat)", this, &Tform1::charger_profil_rietveld);
  data->addAction("&CPI Format (*.cpi)", this, &Tform1::charger_profil_cpi);
  data->addAction("&Philips Format (*.rd)", this, &Tform1::charger_profil_philips);
  QMenu* peaks = open->addMenu("&Peaks File");
  peaks->addAction("&Bruker Format (*.dif)", this, &Tform1::Charger_mesures_brucker);
  peaks->addAction("&XFIT Format (*.txt)", this, &Tform1::charger_mesures_xfit);
  peaks->addAction("&WINFIT Format (*.dat)", this, &Tform1::charger_mesures_winfit);
  peaks->addAction("&Philips Format (*.di)", this, &Tform1::Charger_mesures_philips);
  peaks->addAction("&Column format (*.prn)", this, &Tform1::Charger_mesure_colonne1);
  // The mnemonic is on "y" because "C" already belongs to the column format in this menu. Two
  // entries with the same letter would make the key ambiguous.
  peaks->addAction("Cr&ysfire format (*.cdt)", this, &Tform1::charger_mesures_crysfirecdt);
  peaks->addAction("Other column format  (*.*)", this, &Tform1::charger_mesures_colonne2);
  QMenu* cell = open->addMenu("&Cell File");
  cell->addAction("&MORVIX Format (*.cry)", this, &Tform1::import_cell_morvix);
  cell->addAction("&ICSD Format (*.ics)", this, &Tform1::import_cel_icsd);
  cell->addAction("Crysfire &Summary file", this, &Tform1::open_crysfire);
  QMenu* save = menu_file->addMenu("Save");
  QMenu* save_peaks = save->addMenu("&Peaks");
  save_peaks->addAction("&Bruker Format (*.dif)", this, &Tform1::save_bruker_dif);
  save_peaks->addAction("&Column Format (*.prn)", this, &Tform1::save_column_dif);
  save->addAction("&Cell", this, &Tform1::sauve_maille);
  QMenu* save_profile = save->addMenu("&Profile");
  save_profile->addAction("&Bruker Format (*.raw)", this, &Tform1::save_brukker_raw);
  save_profile->addAction("&CPI Format (*.cpi)", this, &Tform1::save_cpi_raw);
  menu_file->addSeparator();
  menu_file->addAction("&Print results", this, &Tform1::imprime);
  menu_file->addSeparator();
  QMenu* edit = menu_file->addMenu("&Edit");
  edit->addAction("&Measured peaks", this, &Tform1::edit_fichier_dif);
  edit->addAction("&Calculated Peaks", this, &Tform1::edit_raies_calculees);
  edit->addAction("&Raw diagram ", this, &Tform1::edit_raw);
  edit->addAction("Re&sults", this, &Tform1::Impression_resultats);
  menu_file->addSeparator();
  menu_file->addAction("&Exit", this, &Tform1::sortie);

  // "r" is the mnemonic because "E" is taken by "Exit" on the same bar.
  menu_erase = bar->addMenu("E&rase");
  menu_erase->addAction("&Peak data", this, &Tform1::erase_peak);
  menu_erase->addAction("&Cell parameters", this, &Tform1::erase_indx);
  menu_erase->addAction("&Profile", this, &Tform1::erase_profil);
  menu_erase->addAction("&All", this, &Tform1::raze_tout);

  // An action added directly to the bar runs at once when clicked, with no drop-down. "Exit"
  // beside it works the same way and calls the same slot as File/Exit.
  Apropos1 = bar->addAction("&About", this, &Tform1::Apropos1Click);
  menu_exit = bar->addAction("&Exit", this, &Tform1::sortie);
}

// Fits the tab area to the client widget. Panel1 takes everything right of x = 172, and the tab
// widget keeps a margin of 2 pixels on each side. A client of 1000 by 600 gives a panel of 828 by
// 600 and tabs of 824 by 596. The panel has to be sized first because the tabs are measured from
// it.
void Tform1::fit_tab_area() {
  QWidget* c = centralWidget();
  Panel1->setGeometry(172, 0, c->width() - 172, c->height());
  PageControl1->setGeometry(2, 2, Panel1->width() - 4, Panel1->height() - 4);
}

// Has to run after the build steps, since it goes over the finished window and both memos.
void Tform1::fit_texts() {
  fit_captions(this);
  fit_lines(Memo1);
  fit_lines(Memo2);
}
