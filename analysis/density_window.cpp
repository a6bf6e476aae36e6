/*
 * Computes densities or Z values for a list of cells from a chemical formula and shows them as a
 * table in the same list box. The cells come from the main candidate list or from the TrueCell or
 * Lepage window, as m_.unite_appelante says. The formula is decoded on leaving its box, on import
 * and again by Calc, and `donnees` carries decoded values and bounds from one step to the next.
 * Focusing a range box, changing the mode or changing the atomic volume puts the plain cell list
 * back, so that an old table doesn't stand beside new input.
 */
#include "analysis/density_window.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "analysis/lepage_window.h"
#include "analysis/truecell_window.h"
#include "app/windows.h"
#include "controls/colors.h"
#include "controls/focus_events.h"
#include "controls/form_controls.h"
#include "controls/radio_group.h"
#include "controls/text_lists.h"
#include "core/candidate_list.h"
#include "core/files.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

// Size of the area below the menu bar; the window itself is taller by the height of the menu.
constexpr int kClientWidth = 1014;
constexpr int kClientHeight = 738;
constexpr uint32_t kLightBlue = 16769202;
constexpr const char* kFiltreFormule = "Formula file (*.fml)|*.fml";

QStringList memo1_lines() {
  return {"",
          " The formula must be typed with blank character separators",
          " ( Lower or upper case characters authorized)",
          "",
          "   Example: C12 h19  Cu F12 n2 O6",
          "",
          " It also can be loaded from (or save to) a *.fml file",
          "",
          " Select a range of density and/or Z , select the range mode",
          " then press the Calc button.",
          "",
          "   T.Atom. Vol. = Total Atomic Volume",
          "   Ratio = Total Atomic Volume/Cell Volume"};
}

}  // namespace

// The panels are children of client_, so their coordinates start below the menu bar whatever its
// height on the current style.
TForm70::TForm70(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "TForm70", " Density Calculation", kClientWidth, kClientHeight) {
  setFont(QFont("MS Sans Serif", 8));
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  QMenu* file = MainMenu1->addMenu("&File");
  Inportformula1 = file->addAction("&Inport Formula", this, &TForm70::importation_formule);
  ExportFormula1 = file->addAction("&Export Formula", this, &TForm70::ExportFormula1Click);
  Quit1 = MainMenu1->addAction("&Quit", this, &TForm70::sortie);
  const int menu_height = MainMenu1->sizeHint().height();
  MainMenu1->setGeometry(0, 0, kClientWidth, menu_height);
  // The client area lies under the menu bar.
  client_ = new QWidget(this);
  client_->setGeometry(0, menu_height, kClientWidth, kClientHeight);
  resize(kClientWidth, kClientHeight + menu_height);
  // The window was first placed for the height without the menu. Moving it up by half of what was
  // added keeps its vertical centre: a menu 22 pixels high moves it up by 11.
  move(x(), y() - menu_height / 2);

  build_panel1();
  build_panel2();
  build_panel3();
  fit_captions(this);
}

// Wires the input side. Index -1 leaves the mode unchosen, which mode() reports as
// ModeDensite::aucun, so Calc can tell that the user has made no choice yet.
void TForm70::build_panel1() {
  Panel1 = make_panel(client_, "Panel1", 8, 8, 560, 150);
  make_label(Panel1, " Chemical Formula", 10, 15);
  Edit1 = make_edit(Panel1, "Edit1", 120, 12, 428, false, 24);
  make_label(Panel1, "Density range:", 10, 59);
  make_label(Panel1, "Min.", 104, 59);
  edit4 = make_edit(Panel1, "edit4", 132, 56, 64);
  make_label(Panel1, "Max.", 206, 59);
  edit5 = make_edit(Panel1, "edit5", 236, 56, 64);
  make_label(Panel1, " or Z range:", 10, 99);
  make_label(Panel1, "Min.", 104, 99);
  edit6 = make_edit(Panel1, "edit6", 132, 96, 64);
  make_label(Panel1, "Max.", 206, 99);
  edit7 = make_edit(Panel1, "edit7", 236, 96, 64);
  RadioGroup1 = make_radio(Panel1, "RadioGroup1", "Compute the density according with the",
                           {"Density Range", "Z  Range"}, 2, 318, 56, 230, 62);
  RadioGroup1->set_item_index(-1);

  BitBtn1 = make_button(client_, "BitBtn1", "Calc.", 580, 12, 96, 32);
  BitBtn2 = make_button(client_, "BitBtn2", "Cancel", 580, 54, 96, 32);
  press_on_escape(BitBtn2);
  BitBtn4 = make_button(client_, "BitBtn4", "Edit/Print", 580, 96, 96, 32);
  Memo1 = make_memo(client_, "Memo1", memo1_lines(), 688, 8, 318, 220);
  set_background(Memo1, kYellow);
  fit_lines(Memo1);

  connect(BitBtn1, &QPushButton::clicked, this, &TForm70::calcule_densite);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm70::sortie);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm70::BitBtn4Click);
  connect(RadioGroup1, &TRadioGroup::clicked, this, &TForm70::selection_mode);
  on_user_focus_out(Edit1, [this] { set_formule(); });
  // Entering a range box is enough to bring the cell list back, even if its text is then left as
  // it was.
  for (QLineEdit* e : {edit4, edit5, edit6, edit7}) on_user_focus_in(e, [this] { rase(); });
}

// The volume per atom starts at 18 and is the one editable box here; the silver ones show results.
// The panel stays hidden until a formula has been entered, imported or calculated.
void TForm70::build_panel2() {
  Panel2 = make_panel(client_, "Panel2", 8, 166, 668, 62);
  make_label(Panel2, "Molecular weight:", 10, 9);
  Edit3 = make_edit(Panel2, "Edit3", 180, 6, 90, true);
  make_label(Panel2, "Estimated atomic Volume:", 10, 36);
  Edit2 = make_edit(Panel2, "Edit2", 180, 33, 90);
  Edit2->setText("18");
  make_label(Panel2, "Å^3", 276, 36);
  make_label(Panel2, "Nb of non Hydrogen atoms:", 330, 9);
  Edit8 = make_edit(Panel2, "Edit8", 530, 6, 90, true);
  make_label(Panel2, "Estimated Volume of molecule:", 330, 36);
  Edit9 = make_edit(Panel2, "Edit9", 530, 33, 90, true);
  make_label(Panel2, "Å^3", 626, 36);
  for (QLineEdit* e : {Edit3, Edit8, Edit9}) set_background(e, kSilver);
  Panel2->hide();
  on_user_focus_in(Edit2, [this] { rase(); });
  on_user_focus_out(Edit2, [this] { Edit2Change(); });
}

// The header label takes the list's fixed-width font and starts at the list's left edge plus its
// frame and 3 pixels, so that the column titles stand over the columns. Changing the font or
// position of one without the other breaks that alignment.
void TForm70::build_panel3() {
  Panel3 = make_panel(client_, "Panel3", 8, 236, 998, 494);
  ListBox1 = make_list(Panel3, "ListBox1", 4, 26, 990, 464);
  ListBox1->setFont(fixed_font(108, 980));
  set_background(ListBox1, kLightBlue);
  // The header over the list's text.
  Label14 = make_label(Panel3, "Label14", QString(), ListBox1->x() + ListBox1->frameWidth() + 3, 6, 980);
  Label14->setFont(ListBox1->font());
}

// The cases follow the order of the captions given to RadioGroup1.
ModeDensite TForm70::mode() const {
  switch (RadioGroup1->item_index()) {
    case 0: return ModeDensite::densite;
    case 1: return ModeDensite::z;
    default: return ModeDensite::aucun;
  }
}

TextesBornes TForm70::textes_bornes() const {
  return {edit4->text().toStdString(), edit5->text().toStdString(), edit6->text().toStdString(),
          edit7->text().toStdString()};
}

// Collects the texts as typed; the core functions parse them and name the control at fault through
// their `focus` argument, which focus_sur() turns into a widget.
SaisieDensite TForm70::saisie() const {
  SaisieDensite s;
  s.mode = mode();
  s.formule = Edit1->text().toStdString();
  s.bornes = textes_bornes();
  s.vol_atome = Edit2->text().toStdString();
  return s;
}

void TForm70::focus_sur(ControleDensite controle) {
  switch (controle) {
    case ControleDensite::mode: RadioGroup1->setFocus(); break;
    case ControleDensite::d_min: edit4->setFocus(); break;
    case ControleDensite::d_max: edit5->setFocus(); break;
    case ControleDensite::z_min: edit6->setFocus(); break;
    case ControleDensite::z_max: edit7->setFocus(); break;
    case ControleDensite::aucun: break;
  }
}

// True when the cells are those of the main candidate list. The answer selects the line source,
// the parser and the table header, so these three have to follow the same test.
bool TForm70::candidats() const { return m_.unite_appelante == "unit1"; }

std::vector<std::string> TForm70::lignes_sources() const {
  std::vector<std::string> out;
  if (candidats()) {
    const int32_t n = std::min(m_.nb_maille_densite, m_.nb_solutions);
    for (int32_t k = 1; k <= n; ++k) out.push_back(ligne_liste(m_, k));
    return out;
  }
  // The found-cell windows give their header and cell lines as this window lists them.
  std::vector<std::string> trouvees;
  if (m_.unite_appelante == "truecell" && w_.ftruecell)
    trouvees = w_.ftruecell->lignes_densite();
  else if (m_.unite_appelante == "lepage" && w_.flepage)
    trouvees = w_.flepage->lignes_densite();
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(m_.nb_maille_densite, 0)) + 1, trouvees.size());
  if (n > 1) out.assign(trouvees.begin() + 1, trouvees.begin() + static_cast<std::ptrdiff_t>(n));
  return out;
}

// Parses the source lines anew instead of the list box, which may hold a result table. Calc can
// thus be pressed several times in a row.
std::vector<CelluleDensite> TForm70::cellules() const {
  return candidats() ? cellules_candidats(lignes_sources()) : cellules_trouvees(lignes_sources());
}

// Entry point for the windows that supply cells. Both model fields are set before the list is
// filled, because affiche_mailles_densite() reads them to find its source and its number of lines.
void TForm70::montre_cellules(const std::string& unite, int32_t nb) {
  m_.unite_appelante = unite;
  m_.nb_maille_densite = nb;
  affiche_mailles_densite();
  show();
  raise();
  activateWindow();
}

void TForm70::init_actice() {
  Edit1->setText(qs(m_.formule));
  // Leaving the formula box decodes it: the focus starts on the list.
  ListBox1->setFocus();
}

void TForm70::affiche_mailles_densite() {
  ListBox1->clear();
  Label14->clear();
  const bool trouvees = m_.unite_appelante == "truecell" || m_.unite_appelante == "lepage";
  if (candidats() && liste_existe(m_))
    ListBox1->addItem(qs(ligne_liste(m_, 0)));
  else if (trouvees)
    ListBox1->addItem(kEnteteTrouveesDensite);
  if (candidats() || trouvees)
    for (const std::string& l : lignes_sources()) ListBox1->addItem(qs(l));
}

// The decoded text goes back to both the box and the model, so the two agree with the figures
// shown beside them.
void TForm70::montre_formule(const FormuleLue& f) {
  Edit1->setText(qs(f.texte));
  m_.formule = f.texte;
  Edit3->setText(qs(format_real(f.masse_molaire, 10, 2)));
  Edit3->show();
  Edit8->setText(qs(format_int(f.nb_atome_lourd)));
  Edit9->setText(qs(format_int(f.volume_molecule)));
}

// The leading :: reaches the core function, which this method's own name would otherwise hide. On
// failure the focus moves to the control it named and the earlier figures stay.
bool TForm70::decode_formule() {
  Label14->clear();
  ControleDensite focus = ControleDensite::aucun;
  const auto f = ::decode_formule(io_, saisie(), donnees, focus);
  if (!f) {
    focus_sur(focus);
    return false;
  }
  montre_formule(*f);
  return true;
}

// The cell list is restored first, since a table made with the former formula no longer applies.
// The last line stores the box's text even when decoding failed, so the model keeps what the user
// typed.
void TForm70::set_formule() {
  affiche_mailles_densite();
  decode_formule();
  Panel2->show();
  m_.formule = Edit1->text().toStdString();
}

void TForm70::selection_mode() { affiche_mailles_densite(); }

void TForm70::rase() { affiche_mailles_densite(); }

// A refused volume returns nothing and leaves both the molecule volume and the list as they are.
// An accepted one makes the table out of date, so the cells are listed again.
void TForm70::Edit2Change() {
  const auto volume = change_vol_atome(io_, Edit2->text().toStdString(), donnees);
  if (!volume) return;
  Edit9->setText(qs(format_int(*volume)));
  affiche_mailles_densite();
}

// Reads every input again, so it doesn't depend on an earlier decoding. Without a result nothing
// is written to the list, and the focus goes to the control that was refused.
void TForm70::calcule_densite() {
  Label14->clear();
  ControleDensite focus = ControleDensite::aucun;
  const auto r = ::calcule_densite(io_, saisie(), donnees, cellules(), candidats(), focus);
  if (!r) {
    focus_sur(focus);
    return;
  }
  montre_formule(r->formule);
  Panel2->show();
  Label14->setText(qs(entete_table_densite(candidats())));
  remplit_liste(ListBox1, r->table.lignes);
  // An incomplete table keeps the lines it has on screen, but the row selection and the closing
  // beep are reserved for a complete one.
  if (!r->table.complete) return;
  ListBox1->show();
  ListBox1->setCurrentRow(0);
  io_.beep();
}

void TForm70::sortie() { hide(); }

// The report takes the lines that are on screen, whether plain cells or a result table, with
// Label14 as their header. The file is written in full before it is opened for viewing.
void TForm70::BitBtn4Click() {
  std::vector<std::string> lignes;
  for (int i = 0; i < ListBox1->count(); ++i) lignes.push_back(ListBox1->item(i)->text().toStdString());
  const std::string path = work_path(m_, kFichierRapportDensite);
  ecrit_rapport_densite(path, m_.formule, mode(), donnees.bornes, Label14->text().toStdString(), lignes);
  io_.open_report(path);
}

void TForm70::importation_formule() {
  FileDialogRequest r;
  r.filter = kFiltreFormule;
  r.initial_dir = m_.repertoire_courant;
  if (const auto c = io_.open_file(r)) {
    m_.repertoire_courant = folder_of(c->path);
    const FichierFormule f = lit_fichier_formule(c->path);
    m_.formule = f.formule;
    Edit1->setText(qs(f.formule));
    // The bounds from the file are kept as numbers in `donnees` and also shown as text, densities
    // with 2 decimals and Z as integers. Calc works from the boxes, so they have to be filled too.
    donnees.bornes = f.bornes;
    edit4->setText(qs(format_real(f.bornes.d_min, 6, 2)));
    edit5->setText(qs(format_real(f.bornes.d_max, 6, 2)));
    edit6->setText(qs(format_int(f.bornes.z_min, 3)));
    edit7->setText(qs(format_int(f.bornes.z_max, 3)));
  }
  RadioGroup1->set_item_index(0);
  decode_formule();
  Panel2->show();
}

// The formula in the model comes first and the box serves when that one is empty; with neither,
// the export stops before a file is asked for.
void TForm70::ExportFormula1Click() {
  std::string formule = m_.formule;
  if (formule.empty()) formule = Edit1->text().toStdString();
  if (formule.empty()) {
    message_erreur(io_, kMessageSansFormule);
    return;
  }
  FileDialogRequest r;
  r.filter = kFiltreFormule;
  r.initial_dir = m_.repertoire_courant;
  const auto c = io_.save_file(r);
  // A cancelled dialog and a name made of blanks both end the export silently.
  if (!c || trim(c->path).empty()) return;
  const std::string name = ajoute_extension(c->path, ".fml");
  m_.repertoire_courant = folder_of(name);
  // The bounds are read into a local first. If one is refused, the focus goes to its box,
  // `donnees` keeps its former bounds and no file is written.
  BornesDensite bornes;
  ControleDensite refusee = ControleDensite::aucun;
  if (!::lit_bornes_densite(io_, textes_bornes(), bornes, refusee)) {
    focus_sur(refusee);
    return;
  }
  donnees.bornes = bornes;
  ecrit_fichier_formule(name, formule, bornes);
}
