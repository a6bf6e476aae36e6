/*
 * Turns the cell held in m_.maille into another one through a 3x3 matrix and puts the result into
 * the main candidate list. Activation runs init(), which fills the boxes from the model and loads
 * the first built-in matrix; the user may then edit the cell and type or pick a matrix.
 * go_tranforme() hands the texts of the boxes and the grid to the core function, and the result
 * lives in etat_.transformee until efface_transformee() drops it. Replace and Add both go through
 * candidat(), which makes the record and its list line, then refresh the main window's list.
 */
#include "analysis/cell_transformation_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cmath>

#include "app/windows.h"
#include "controls/cell_canvas.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/focus_events.h"
#include "controls/form_controls.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "core/candidate_list.h"
#include "core/cell_geometry.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/main_window.h"

namespace {

// Rows of a cell group start at y = 30 and lie 38 pixels apart, so row 6 (V0 or V1) is at 30 + 38
// * 6 = 258. The system names use row 8, at 334 plus 3 for the label offset.
constexpr int kRowStep = 38;
constexpr int kFirstRow = 30;
constexpr const char* kMessagePasDeCandidat = "No selected cell in the summary list";
constexpr const char* kListeModifiee = "List modified by Cell Transf.";

QString q(const std::string& s) { return QString::fromStdString(s); }

// A number for a box; an impossible value shows nothing.
QString nombre(reel v, int width, int decimals) {
  // NaN and infinity both fail isfinite, so a volume or ratio that can't be computed leaves its
  // box empty instead of showing a text that could be read back as a number.
  return std::isfinite(v) ? q(format_real(v, width, decimals)) : QString();
}

// The group is a child of `parent`, and Qt deletes it with that parent; the callers keep plain
// pointers and must not delete them.
QGroupBox* make_group(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h) {
  auto* g = new QGroupBox(caption, parent);
  g->setObjectName(name);
  g->setGeometry(x, y, w, h);
  return g;
}

// Label and box of one row of a cell group.
QLineEdit* cell_row(QWidget* group, const char* name, const QString& label, int row, bool read_only) {
  // The label sits 3 pixels lower than its box so that the two texts line up.
  const int y = kFirstRow + kRowStep * row;
  make_label(group, label, 10, y + 3, 40);
  QLineEdit* e = make_edit(group, name, 50, y, 88, read_only);
  if (read_only) set_background(e, kSilver);
  return e;
}

// The six rows of a cell group, kept in `rows` and in the named members.
void cell_rows(QWidget* group, const std::array<const char*, 6>& names, const std::array<const char*, 6>& labels,
               bool read_only, QLineEdit* (&rows)[6], const std::array<QLineEdit**, 6>& members) {
  // Each box is stored twice, in `rows` for the loops and in its named member; both pointers must
  // go on naming the same widget. The order a, b, c, α, β, γ matters, since rows[i] is later
  // matched with maille[i + 1].
  for (std::size_t i = 0; i < 6; ++i) *members[i] = rows[i] = cell_row(group, names[i], labels[i], int(i), read_only);
}

}  // namespace

// The three builders run before anything uses their widgets, and the boxes stay without values
// until init() fills them on activation.
Tfsupercell::Tfsupercell(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfsupercell", "Cell transformation", 771, 450) {
  setFont(QFont("MS Sans Serif", 8));
  build_initial_cell();
  build_matrix();
  build_transformed_cell();

  BitBtn2 = make_button(this, "BitBtn2", "Replace", 490, 412, 85, 28);
  BitBtn2->setToolTip("Replace the initial cell by the tranformed one in the summary list");
  BitBtn4 = make_button(this, "BitBtn4", "Add", 585, 412, 85, 28);
  BitBtn4->setToolTip("Add to the summary list");
  BitBtn3 = make_button(this, "BitBtn3", "Cancel", 680, 412, 85, 28);
  press_on_escape(BitBtn3);
  connect(BitBtn2, &QPushButton::clicked, this, &Tfsupercell::ok_replace);
  connect(BitBtn4, &QPushButton::clicked, this, &Tfsupercell::ok_add);
  connect(BitBtn3, &QPushButton::clicked, this, &Tfsupercell::sortie);
  fit_captions(this);
}

// Leaving the γ box, the last of the six, is what reads the whole cell back; leaving one of the
// other five does nothing by itself. go_tranforme() passes the texts again, so an edit that ends
// in another box still counts there.
void Tfsupercell::build_initial_cell() {
  GroupBox1 = make_group(this, "GroupBox1", "Initial cell", 8, 8, 150, 392);
  cell_rows(GroupBox1, {"Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15"}, {"a", "b", "c", "α", "β", "γ"},
            false, initiales_, {&Edit10, &Edit11, &Edit12, &Edit13, &Edit14, &Edit15});
  Edit1 = cell_row(GroupBox1, "Edit1", "V0", 6, true);
  Label16 = make_label(GroupBox1, "Label16", QString(), 10, kFirstRow + kRowStep * 8 + 3, 130);
  Label16->setStyleSheet("color: blue; font-weight: bold");
  on_user_focus_out(Edit15, [this] { sortie_gamma(); });
}

// The captions of the radio groups are in the order of the built-in matrices: choisit_matrice()
// uses the item's index plus 1 as the matrix number. Moving, adding or removing a caption
// therefore changes which matrix is loaded.
void Tfsupercell::build_matrix() {
  GroupBox2 = make_group(this, "GroupBox2", "Transformation matrix", 166, 8, 439, 392);
  StringGrid1 = new TStringGrid(GroupBox2, 3, 3, 0);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->setDefaultSectionSize(50);
  StringGrid1->set_default_row_height(24);
  // Three columns of 50 and three rows of 24 plus the frame on both sides: the grid shows its nine
  // cells exactly, which is why both scroll bars can be switched off.
  StringGrid1->setGeometry(40, 28, 3 * 50 + 2 * StringGrid1->frameWidth(), 3 * 24 + 2 * StringGrid1->frameWidth());
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  StringGrid1->setTabKeyNavigation(true);
  // The grid is a descendant of this window and is destroyed with it, so the captured `this` stays
  // valid as long as the grid can paint.
  StringGrid1->on_draw_cell = [this](int c, int r, const QRect& rc, CellCanvas& cv) { peint_stringgrid1(c, r, rc, cv); };

  Color95Button1 = make_gradient(GroupBox2, "Color95Button1", "Transform", 262, 44, 130, 36);
  Color95Button1->setColor(kRed);
  QFont bold = Color95Button1->font();
  bold.setBold(true);
  Color95Button1->setFont(bold);
  connect(Color95Button1, &QAbstractButton::clicked, this, &Tfsupercell::go_tranforme);

  RadioGroup1 = make_radio(GroupBox2, "RadioGroup1", QString(), {"abc", "cab", "bca", "a-cb", "ba-c", "-cba"}, 3, 10,
                           112, 419, 56);
  RadioGroup2 = make_radio(GroupBox2, "RadioGroup2", QString(),
                           {"P->A (Primitive to A centred)", "P->B (Primitive to B centred)",
                            "P->C (Primitive to C centred)", "P->I (Primitive to I centred)",
                            "P->F (Primitive to F centred)"},
                           1, 10, 174, 207, 130);
  RadioGroup3 = make_radio(GroupBox2, "RadioGroup3", QString(),
                           {"A->P (A centred to Primitive)", "B->P (B centred to Primitive)",
                            "C->P (C centred to Primitive)", "I->P (I centred to Primitive)",
                            "F->P (F centred to Primitive)"},
                           1, 222, 174, 207, 130);
  RadioGroup4 = make_radio(GroupBox2, "RadioGroup4", QString(), {"H->R (Hex. to Rhomb.)", "R->H (Rhomb. to Hex.) "}, 1,
                           10, 310, 207, 70);
  RadioGroup5 = make_radio(GroupBox2, "RadioGroup5", QString(),
                           {"O->R (Observe to Reverse)", "R->O (Reverse to observe) "}, 1, 222, 310, 207, 70);
  connect(RadioGroup1, &TRadioGroup::clicked, this, &Tfsupercell::click_setting1);
  connect(RadioGroup2, &TRadioGroup::clicked, this, &Tfsupercell::supercell_setting2);
  connect(RadioGroup3, &TRadioGroup::clicked, this, &Tfsupercell::spercell_setting3);
  connect(RadioGroup4, &TRadioGroup::clicked, this, &Tfsupercell::supercell_setting4);
  connect(RadioGroup5, &TRadioGroup::clicked, this, &Tfsupercell::supercell_setting5);
}

// These boxes are read-only because they show etat_.transformee; text typed here would not reach
// the record. Label17 stays hidden until a transformation succeeds.
void Tfsupercell::build_transformed_cell() {
  GroupBox3 = make_group(this, "GroupBox3", "Transformed cell", 613, 8, 150, 392);
  cell_rows(GroupBox3, {"Edit16", "Edit17", "Edit18", "Edit19", "Edit20", "Edit21"}, {"a′", "b′", "c′", "α′", "β′", "γ′"},
            true, transformees_, {&Edit16, &Edit17, &Edit18, &Edit19, &Edit20, &Edit21});
  Edit2 = cell_row(GroupBox3, "Edit2", "V1", 6, true);
  Edit3 = cell_row(GroupBox3, "Edit3", "V1/V0", 7, true);
  Label17 = make_label(GroupBox3, "Label17", QString(), 10, kFirstRow + kRowStep * 8 + 3, 130);
  Label17->setStyleSheet("color: red; font-weight: bold");
  Label17->hide();
}

// Gives the raw texts, unchecked; reading them as numbers is left to the core functions that
// receive them.
TextesMaille Tfsupercell::textes_initiaux() const {
  TextesMaille t;
  for (int i = 0; i < 6; ++i) t[static_cast<std::size_t>(i)] = initiales_[i]->text().toStdString();
  return t;
}

// The grid is addressed column first and the matrix row first: t[0][2], the end of the first row,
// comes from cells(2, 0). montre_matrice() makes the same swap the other way, and the two must
// agree or a matrix would come back transposed.
TextesMatrice Tfsupercell::textes_grille() const {
  TextesMatrice t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = StringGrid1->cells(c, r).toStdString();
  return t;
}

void Tfsupercell::montre_matrice(const MatriceNommee& matrice) {
  const TextesMatrice t = textes_matrice(matrice);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) StringGrid1->set_cells(c, r, q(t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
}

// Empties the widgets and the kept result together. Clearing just the boxes would let Replace or
// Add use a cell that is no longer shown.
void Tfsupercell::efface_transformee() {
  for (QLineEdit* e : transformees_) e->clear();
  Edit2->clear();
  Edit3->clear();
  Label17->clear();
  Label17->hide();
  etat_.transformee.reset();
}

// Needs a transformed cell in etat_; dereferencing an empty optional is undefined. maille counts
// from 1 and the boxes from 0: i = 1 to 3 are lengths with 4 decimals, i = 4 to 6 angles with 2,
// so maille[4] goes to transformees_[3].
void Tfsupercell::affiche_transformee() {
  const CelluleTransformee& t = *etat_.transformee;
  for (int i = 1; i <= 6; ++i) transformees_[i - 1]->setText(nombre(t.maille[i], 8, i <= 3 ? 4 : 2));
  Edit2->setText(nombre(t.volume, 10, 2));
  Edit3->setText(nombre(t.rapport_volumes, 8, 2));
  Label17->setText(q(nom_systeme_transforme(t.systeme)));
  Label17->show();
}

// The volume comes from etat_, not from the model, so callers set volume_initial before calling
// this.
void Tfsupercell::affiche_initiale() {
  Edit1->setText(nombre(etat_.volume_initial, 10, 2));
  Label16->setText(q(nom_systeme(numero_systeme(m_.systeme))));
}

// Each activation starts afresh: the earlier result, a typed matrix and unread box edits are
// replaced by the model's cell and matrix 1 of the settings. Item 0 of RadioGroup1 is that same
// matrix, and -1 leaves the other four groups without a choice.
void Tfsupercell::init() {
  efface_transformee();
  montre_matrice(matrice_nommee(m_, GroupeMatrices::settings, 1));
  for (int i = 1; i <= 6; ++i) initiales_[i - 1]->setText(nombre(m_.maille[i], 8, i <= 3 ? 4 : 2));
  etat_.volume_initial = volume_initial(m_.maille);
  affiche_initiale();
  RadioGroup1->set_item_index(0);
  for (TRadioGroup* g : {RadioGroup2, RadioGroup3, RadioGroup4, RadioGroup5}) g->set_item_index(-1);
}

// A group without a choice has index -1, giving k = 0, and nothing changes. Otherwise "cab", index
// 1, loads matrix 2 of its group. The old result goes first because it came from another matrix,
// and the other groups lose their mark so that a single choice stands for the grid.
void Tfsupercell::choisit_matrice(TRadioGroup* group, GroupeMatrices groupe) {
  const int k = group->item_index() + 1;
  if (k < 1) return;
  efface_transformee();
  for (TRadioGroup* g : {RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4, RadioGroup5})
    if (g != group) g->set_item_index(-1);
  montre_matrice(matrice_nommee(m_, groupe, k));
}

void Tfsupercell::click_setting1() { choisit_matrice(RadioGroup1, GroupeMatrices::settings); }
void Tfsupercell::supercell_setting2() { choisit_matrice(RadioGroup2, GroupeMatrices::p_vers_centre); }
void Tfsupercell::spercell_setting3() { choisit_matrice(RadioGroup3, GroupeMatrices::centre_vers_p); }
void Tfsupercell::supercell_setting4() { choisit_matrice(RadioGroup4, GroupeMatrices::hexa_rhombo); }
void Tfsupercell::supercell_setting5() { choisit_matrice(RadioGroup5, GroupeMatrices::obverse_reverse); }

// The copy is taken before the read because the read works on the model itself, and it is the only
// way to tell afterwards whether the cell changed. A refused read returns no volume: V0 and the
// system name stay as they were, but the result is dropped. An unchanged cell keeps its result.
void Tfsupercell::sortie_gamma() {
  const Cell avant = m_.maille;
  const auto v0 = lit_maille_initiale(m_, io_, textes_initiaux());
  if (v0) {
    etat_.volume_initial = *v0;
    affiche_initiale();
  }
  // The transformed cell shown must come from the cell shown.
  if (!v0 || !(m_.maille == avant)) efface_transformee();
}

void Tfsupercell::go_tranforme() {
  // A grid cell still being typed counts with what it shows.
  const QWidget* focus = QApplication::focusWidget();
  // The in-place editor is a child of the grid other than its viewport. Moving the focus to the
  // grid makes the editor lose it and commit its text, which must happen before textes_grille()
  // reads the cells.
  if (focus && StringGrid1->isAncestorOf(focus) && focus != StringGrid1->viewport()) StringGrid1->setFocus();
  // On success the new cell is shown. On failure the boxes are emptied if no result is left in
  // etat_; if one is still kept, they are left alone and go on matching it.
  const bool ok = go_transforme(m_, io_, textes_initiaux(), textes_grille(), etat_);
  affiche_initiale();
  if (ok)
    affiche_transformee();
  else if (!etat_.transformee)
    efface_transformee();
}

std::optional<CandidatTransforme> Tfsupercell::candidat(bool ajout) {
  const int32_t k = m_.ligne_candidat_choisie;
  const bool choisi = k >= 1 && k <= m_.nb_solutions;
  if (etat_.transformee && !choisi) {
    io_.beep();
    message_erreur(io_, kMessagePasDeCandidat);
    return std::nullopt;
  }
  // A full list refuses an addition before anything changes.
  if (etat_.transformee && ajout && m_.nb_solutions >= kMaxSolutions) throw_range_error();
  // Without a selected line the source is a default record and an empty text; this is reached when
  // there is no transformed cell either, and candidat_transforme() then decides what to return.
  const solution source = choisi ? m_.solutions[k] : solution{};
  const std::string ligne = choisi ? ligne_liste(m_, k) : std::string();
  ValeursCandidat lu;
  // The value read from the list line is preferred; the one in the record is the fallback when the
  // line can't be read.
  const reel v_v1 = lit_ligne_candidat(ligne, lu) ? lu.v_v1 : source.v_v1;
  return candidat_transforme(m_, io_, etat_, source, ligne, v_v1, ajout);
}

// An empty result means the request was turned down, and the list is untouched. The model is
// changed before the main window redraws from it, and this window stays open, unlike after Add.
void Tfsupercell::ok_replace() {
  const auto c = candidat(false);
  if (!c) return;
  remplace_candidat(m_, m_.ligne_candidat_choisie, c->record, c->ligne);
  w_.form1->affiche_liste_candidats();
  w_.form1->onclicklistbox4();
  w_.form1->Label56->setText(kListeModifiee);
}

// The record goes in at position 1, so the choice is moved there before onclicklistbox4() runs.
void Tfsupercell::ok_add() {
  const auto c = candidat(true);
  if (!c) return;
  insere_candidat(m_, 1, c->record, c->ligne);
  // The user sees the cell just added.
  choisit_candidat(m_, 1);
  w_.form1->affiche_liste_candidats();
  w_.form1->onclicklistbox4();
  w_.form1->Label56->setText(kListeModifiee);
  hide();
}

void Tfsupercell::sortie() { hide(); }

// Paints the text the grid holds at that moment, so a matrix loaded by montre_matrice() and one
// typed by hand look the same.
void Tfsupercell::peint_stringgrid1(int col, int row, const QRect& rect, CellCanvas& canvas) {
  draw_centred(canvas, rect, StringGrid1->cells(col, row), kWhite, kBlack);
}
