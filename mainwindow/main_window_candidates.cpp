// The candidate-cell list and the launchers of the analysis windows.
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>

#include "analysis/best_solution_window.h"
#include "analysis/best_space_group_window.h"
#include "analysis/candidate_sort_window.h"
#include "analysis/cell_transformation_window.h"
#include "analysis/density_window.h"
#include "analysis/lepage_window.h"
#include "analysis/truecell_window.h"
#include "app/windows.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/form_controls.h"
#include "core/candidate_list.h"
#include "core/cell_geometry.h"
#include "core/file_dialogs.h"
#include "core/pairing.h"
#include "core/saves.h"
#include "core/summary_import.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/shell_window.h"

namespace {

constexpr const char* kCandidateFilter =
    "CRYSFIRE summary file (*.sum)|*.sum|Divcil file (*.dvm)|*.dvm|Fjzn file (*.fjm)|*.fjm|Ito file (*.itm)|*.itm|"
    "Khol (*.klm)|*.klm|Losh (*.lsm)|*.lsm|Lzon (*.lzm)|*.lzm|Taup (*.tpm)|*.tpm|Treor (*.trm)|*.trm|"
    "Zelkwin (*.zlk)|*.zlk";
constexpr const char* kSavedListFilter = "Crysfire format (*.zlk)|*.zlk";
constexpr const char* kAddQuestion = "Do you want to add this cell to the summary list?";
constexpr const char* kTriclinic = "The selected solution has a triclinic symmetry!";
constexpr const char* kReadErrorTolerance = "Read error on tolerance";
// The tab area's colour while a list read from a file is shown (blue FF, green E0, red B2).
constexpr uint32_t kListColour = 0xFFE0B2;
// The reading panel's progress bar is painted at most this often (ms).
constexpr qint64 kProgressPaintMs = 30;

// The strings passed here are in cp1252 while fromStdString expects UTF-8; without the conversion
// an é, byte E9, would reach the screen as a replacement character.
QString q(const std::string& s) { return QString::fromStdString(cp1252_to_utf8(s)); }

std::string nom_court(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A control of another window, by its name; null while that window has none.
template <class T>
T* control(QWidget* window, const char* name) {
  // findChild searches all levels of children by objectName and by type, so a control whose name
  // was not set, or whose class is not T, gives null as well.
  return window ? window->findChild<T*>(name) : nullptr;
}

// A list or a memo of another window emptied.
void empty_control(QWidget* window, const char* name) {
  QWidget* c = control<QWidget>(window, name);
  if (auto* l = qobject_cast<QListWidget*>(c)) l->clear();
  if (auto* p = qobject_cast<QPlainTextEdit*>(c)) p->clear();
  if (auto* t = qobject_cast<QTextEdit*>(c)) t->clear();
}

// A caption ending in a file name that would be cut: the name is shortened in its middle.
void set_caption(QLabel* label, const std::string& text, const std::string& file, int width) {
  const QFontMetrics metrics(label->font());
  const QString head = q(text);
  // The file name gets the pixels that the fixed text leaves: with a width of 300 and a head 120
  // wide, it is elided to 180. The metrics come from the label's own font, so a later change of
  // font needs a new call.
  label->setText(head + metrics.elidedText(q(file), Qt::ElideMiddle, width - metrics.horizontalAdvance(head)));
  label->resize(width, label->sizeHint().height());
}

// Hides the reading panel however the import ends.
class ReadingPanel {
 public:
  explicit ReadingPanel(QWidget* panel) : panel_(panel) {}
  ~ReadingPanel() { panel_->hide(); }
  // A copy would hide the panel when it was destroyed, while the import was still running.
  ReadingPanel(const ReadingPanel&) = delete;
  ReadingPanel& operator=(const ReadingPanel&) = delete;

 private:
  QWidget* panel_;
};

}  // namespace

void Tform1::bind_candidate_list() {
  Label42->setObjectName("Label42");
  Label56->setObjectName("Label56");
  // The candidate lines are columns of numbers.
  listbox4->setFont(fixed_font());
  listbox4->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  listbox4->setUniformItemSizes(true);
}

// Rebuilds the box from the model, one row per line of lignes_liste. Row 0 is the header, so
// candidate k stands on row k and ligne_candidat_choisie serves as a row number without any shift.
void Tform1::affiche_liste_candidats() {
  QStringList lines;
  for (const std::string& line : lignes_liste(m_)) lines << q(line);
  listbox4->clear();
  listbox4->addItems(lines);
  const int32_t row = m_.ligne_candidat_choisie;
  listbox4->setCurrentRow(row >= 0 && row < listbox4->count() ? row : -1);
}

void Tform1::lit_fichier_candidats(const std::string& name) {
  if (QLabel* caption = Panel13->findChild<QLabel*>())
    set_caption(caption, "Reading ", nom_court(name), Panel13->width() - 2 * caption->x());
  ProgressBar1->setValue(0);
  Panel13->show();
  Panel13->raise();
  // lit_sommaire runs before control returns to the event loop, so the panel is painted now rather
  // than by a queued paint event.
  Panel13->repaint();
  ReadingPanel panel(Panel13);
  QElapsedTimer painted;
  painted.start();
  lit_sommaire(m_, io_, name, [this, &painted](int32_t percent) {
    // A report is dropped when the percentage is unchanged or the last paint is under 30 ms old:
    // after a paint at 40, a 41 arriving 10 ms later is skipped and a 44 at 35 ms is shown. The
    // last percentages may therefore not appear.
    if (percent == ProgressBar1->value() || painted.elapsed() < kProgressPaintMs) return;
    ProgressBar1->setValue(percent);
    ProgressBar1->repaint();
    painted.restart();
  });
}

void Tform1::open_crysfire() {
  if (choix_bloque) return;
  const std::optional<std::string> chosen = choisit_fichier_a_ouvrir(m_, io_, kCandidateFilter, 1);
  if (!chosen) return;
  const std::string path = *chosen;
  // A file that cannot be read throws here and leaves the list as it was.
  lit_fichier_candidats(path);
  set_background(Panel1, kListColour);
  Panel12->show();
  for (TColor95Button* b : {Color95Button21, Color95Button22, Color95Button2, Color95Button7, Color95Button6})
    b->show();
  set_caption(Label42, "CRYSFIRE output file: ", nom_court(path), Panel12->width() - 2 * Label42->x());
  affiche_liste_candidats();
  Label56->setText(q("Nb of solutions: " + format_int(m_.nb_solutions)));
  Label56->show();
  BitBtn1->show();
  // The click handler reads the current row of listbox4, so the list must have been refilled, with
  // its selection, before this call.
  if (m_.ligne_candidat_choisie >= 1) onclicklistbox4();
}

void Tform1::reread() {
  if (choix_bloque || m_.fichier_sommaire.empty()) return;
  // Kept before the import, which fills the list anew, and handed back to choisit_candidat
  // afterwards so that the user stays on the same line number.
  const int32_t remembered = m_.ligne_candidat_choisie;
  lit_fichier_candidats(m_.fichier_sommaire);
  choisit_candidat(m_, remembered);
  affiche_liste_candidats();
  if (m_.ligne_candidat_choisie >= 1) onclicklistbox4();
}

void Tform1::sortie_crysfire() {
  if (choix_bloque) return;
  vide_liste(m_);
  affiche_liste_candidats();
}

void Tform1::onclicklistbox4() {
  const int index = listbox4->currentRow();
  // The block flag is tested first, so prend_candidat is not called and the model keeps its cell
  // while choices are blocked.
  if (choix_bloque || !prend_candidat(m_, index)) {
    // The header, no selection, or a search running: the selected line stays.
    const int row = m_.ligne_candidat_choisie;
    listbox4->setCurrentRow(row >= 0 && row < listbox4->count() ? row : -1);
    return;
  }
  // numero_systeme counts from 1 and the rows from 0.
  ListBox1->setCurrentRow(numero_systeme(m_.systeme) - 1);
  lit_groupes();
  if (ListBox2->count() > 0) {
    ListBox2->setCurrentRow(0);
    // lance_diagramme refills ListBox2 and then looks the group up by the name in the model, so
    // the first group must be stored there and not only highlighted.
    m_.groupe_espace = trim(ListBox2->item(0)->text().toStdString());
  }
  for (QWidget* w : {static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Panel3), static_cast<QWidget*>(BitBtn6),
                     static_cast<QWidget*>(BitBtn5), static_cast<QWidget*>(BitBtn4)})
    w->show();
  lance_diagramme();
  if (w_.fbest_space) w_.fbest_space->Memo1->clear();
  // Comes after lance_diagramme, which empties the pairs and recalculates the lines.
  selectionne_raies();
}

void Tform1::add_to_list() {
  if (choix_bloque) return;
  if (!lit_parametres()) return;
  if (!io_.confirm(kAddQuestion)) return;
  // Worked out before the addition, since afterwards the list would no longer be empty.
  const bool nouvelle = m_.fichier_sommaire.empty() && m_.nb_solutions == 0;
  // Refuses a full list (range error) or a cell of no volume, changing nothing.
  if (!ajoute_maille_liste(m_, io_)) return;
  for (TColor95Button* b : {Color95Button21, Color95Button22, Color95Button2, Color95Button7, Color95Button6})
    b->show();
  if (nouvelle) {
    Panel12->show();
    BitBtn1->hide();
    Label42->setText("No file");
  }
  affiche_liste_candidats();
  io_.beep();
}

void Tform1::BitBtn9Click() {
  FileDialogRequest r;
  r.filter = kSavedListFilter;
  r.filter_index = 1;
  r.initial_dir = m_.repertoire_courant;
  r.default_extension = "zlk";
  // The name with ".zlk" when it lacks it; an existing file only after Yes.
  if (const std::optional<std::string> name = fichier_a_ecrire(m_, io_, r, ".zlk")) ecrit_liste_zlk(m_, *name);
}

bool Tform1::lit_tolerance_analyse() {
  // The model takes the tolerance only once the text has been converted; a bad entry leaves the
  // former value, and the false result stops the caller.
  const std::optional<reel> t = valeur_tolerance(Edit37->text().toStdString(), false);
  if (!t) {
    message_erreur(io_, kReadErrorTolerance);
    return false;
  }
  m_.tolerance_angulaire = *t;
  affiche_tolerance();
  return true;
}

void Tform1::cache_raies_interdites() {
  if (!w_.form6 || !w_.form6->forbidden_lines_shown()) return;
  // The flag goes down first because liste_diagramme reads it to choose between the merged list
  // and the calculated one.
  w_.form6->set_forbidden_lines_shown(false);
  m_.nb_raies_interdites = 0;
  liste_diagramme();
  w_.form6->dessine_diagramme();
}

void Tform1::go_analyse() {
  if (!lit_tolerance_analyse()) return;
  if (!lit_parametres()) return;
  // Tested after lit_parametres, which sets the system from ListBox1; the typed cell is therefore
  // already in the model even when the analysis is refused.
  if (m_.systeme == "TRIC") {
    for (int i = 0; i < 3; ++i) io_.beep();
    io_.show_information(kTriclinic);
    return;
  }
  cache_raies_interdites();
  ouvre_fenetre(w_.fbest_space.get());
}

void Tform1::calc_best_solution() {
  if (!lit_tolerance_analyse()) return;
  if (w_.fbest_sol) w_.fbest_sol->coche_tous();
  cache_raies_interdites();
  ouvre_fenetre(w_.fbest_sol.get());
}

void Tform1::go_truecell() {
  if (QWidget* best = control<QWidget>(w_.ftruecell.get(), "Color95Button1")) best->hide();
  empty_control(w_.ftruecell.get(), "ListBox4");
  cache_raies_interdites();
  ouvre_fenetre(w_.ftruecell.get());
}

void Tform1::go_lepage() {
  cache_raies_interdites();
  ouvre_fenetre(w_.flepage.get());
  empty_control(w_.flepage.get(), "ListBox2");
  empty_control(w_.flepage.get(), "Memo3");
}

void Tform1::sort() { ouvre_fenetre(w_.fselecte.get()); }

void Tform1::calcule_supercell() {
  // Without a selected candidate the window takes the current cell as it is.
  ValeursCandidat c;
  const int32_t k = m_.ligne_candidat_choisie;
  // k runs from 1 to nb_solutions, and the line is parsed into `c` first, so a line that cannot be
  // read leaves the model's cell untouched. cherche_systeme comes after the copy so that it works
  // on the new cell.
  if (k >= 1 && k <= m_.nb_solutions && lit_ligne_candidat(ligne_liste(m_, k), c)) {
    m_.maille = c.maille;
    cherche_systeme(m_);
  }
  ouvre_fenetre(w_.fsupercell.get());
}

void Tform1::go_densite() {
  if (w_.Form70) w_.Form70->montre_cellules("unit1", m_.nb_solutions);
}
