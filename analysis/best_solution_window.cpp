/*
 * Runs a space-group scan over the main list's candidates and shows its result lines in a dialog.
 * go_calcul reads the boxes into a settings record, copies the candidates and calls
 * test_meilleure_solution, which reports back through a Suivi observer. The observer stores lines
 * and positions; its stop_requested, at throttled intervals, has montre_avancement move them into
 * the list and the main window, and it also reads the Abort button. run_ points to a LongRun local
 * to go_calcul, so it is valid during a run and null otherwise. init fills boxes that go_calcul
 * parses, so it comes before the first run.
 */
#include "analysis/best_solution_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "analysis/long_run.h"
#include "analysis/result_sort_window.h"
#include "analysis/tolerance_box.h"
#include "app/windows.h"
#include "controls/colors.h"
#include "controls/focus_events.h"
#include "controls/form_controls.h"
#include "controls/radio_group.h"
#include "controls/text_lists.h"
#include "core/best_solution.h"
#include "core/candidate_list.h"
#include "core/cell_geometry.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"

namespace {


QStringList help_lines() {
  return {"Click on the Start button to launch the test.",
          "",
          "The minimum ckecked reflections number is set by default to the number of observed",
          "reflections. If the test finds no solution this means that this value must be decresed.",
          "",
          "The results can be exported by clicking on the Edit/Print button.",
          "",
          "The programs scans all the space groups of the crystal system of each solution. For the ",
          "orthorhombic system, the different settings abc,bca,etc... are tested. For the monoclinic ",
          "system the special settings P21/c, P21/a, P21/n, Pc, Pa are tested.",
          "",
          "The estimated best space group corresponds to the group having the maximum ",
          "checked reflections and the minimum  calculated reflections."};
}

QStringList explanation_lines() {
  return {"      With the present angular tolerance, Zelkwin can index a ",
          "smaller number of reflections than Crysfire. Try increasing the tolerance",
          "or changing your selection criteria to avoid very low quality trial cells"};
}

// The candidates of the main list as the test takes them: each display line
// and what the candidate list's reader makes of it.
std::vector<Candidate> candidats(const Model& m) {
  std::vector<Candidate> out;
  out.reserve(static_cast<std::size_t>(m.nb_solutions));
  for (int32_t k = 1; k <= m.nb_solutions; ++k) {
    Candidate c;
    c.line = ligne_liste(m, k);
    c.values = solution_de_ligne(c.line);
    out.push_back(std::move(c));
  }
  return out;
}

// Stores the label through the reference and returns the box. The label goes 4 pixels lower: y = 8
// puts the box at 8 and the label at 12.
QLineEdit* labelled_edit(QWidget* parent, QLabel*& label, const char* label_name, const char* name,
                         const QString& text, int x, int y, int edit_x) {
  label = make_label(parent, label_name, text, x, y + 4);
  return make_edit(parent, name, edit_x, y, 60);
}

}  // namespace

// The run's reports: lines wait for the next polling point, where the list
// and the main window are brought up to date and "Abort" is read.
class Tfbest_sol::Suivi : public BestSolutionObserver {
 public:
  explicit Suivi(Tfbest_sol& w) : w_(w) {}
  bool stop_requested() override {
    if (w_.run_->due()) {
      w_.montre_avancement();
      w_.run_->let_through();
    }
    // The button is a toggle, so a click leaves it down and its state serves as the stop request
    // until it is read here.
    if (!w_.SpeedButton1->isChecked()) return false;
    w_.io_.beep();
    // On Yes the button stays down and go_calcul releases it after the run. On No it must come up
    // at once, or the next call would ask again.
    if (w_.io_.confirm(" Do you want to stop the process?")) return true;
    w_.SpeedButton1->setChecked(false);
    w_.show();
    w_.raise();
    return false;
  }
  void candidate_accepted(int32_t n, const std::vector<std::string>&) override {
    w_.candidat_ = n;
    w_.groupe_ = 1;
    w_.modifie_ = true;
  }
  void group_under_test(int32_t index, const std::string&) override { w_.groupe_ = index; }
  void result_line(const std::string& line) override { w_.en_attente_.push_back(line); }

 private:
  Tfbest_sol& w_;
};

Tfbest_sol::Tfbest_sol(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfbest_sol", "Best solution test", 880, 612) {
  setFont(QFont("MS Sans Serif", 8));
  setFixedSize(size());
  Edit1 = labelled_edit(this, Label1, "Label1", "Edit1", "I20 Min lmit", 10, 8, 190);
  Edit1->setText("18");
  Edit2 = labelled_edit(this, Label2, "Label2", "Edit2", "I20 Max limit", 10, 36, 190);
  Edit2->setText("20");
  Edit3 = labelled_edit(this, Label3, "Label3", "Edit3", "Min FOM", 10, 64, 190);
  Edit4 = labelled_edit(this, Label4, "Label4", "Edit4", "Angular tolerance (°)", 10, 92, 190);
  Edit5 = labelled_edit(this, Label5, "Label5", "Edit5", "Max cell parameter", 10, 120, 190);
  Edit5->setText("90");
  Edit6 = labelled_edit(this, Label6, "Label6", "Edit6", "Min. checked Reflections Nb.", 10, 148, 190);
  Edit8 = labelled_edit(this, Label8, "Label8", "Edit8", "Oberved reflections Nb.", 272, 8, 452);
  Edit8->setReadOnly(true);
  Label7 = make_label(this, "Label7", "Tolerance on the cell parameters (A)", 272, 40);
  Edit7 = make_edit(this, "Edit7", 452, 58, 60);
  Edit7->setText("0.001");
  RadioGroup1 = new TRadioGroup(this, "Repeat identical cell?", {"Yes", "No"}, 2);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup1->setGeometry(272, 100, 240, 66);
  RadioGroup1->set_item_index(1);
  Label9 = make_label(this, "Label9", "System selection", 532, 8);
  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setObjectName("CheckListBox1");
  CheckListBox1->setGeometry(532, 26, 150, 140);
  // The row order is a contract: go_calcul copies rows 0 to 7 by position into the filter's
  // systems, and row 0 must stay "All" for init, coche_tous and onclick_checklist.
  for (const char* s :
       {"All", "Cubic", "Tetragonal", "Orthorhombic", "Hexagonal", "Rhomboedral", "Monoclinic", "Triclinic"}) {
    auto* item = new QListWidgetItem(s, CheckListBox1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // itemChanged is connected further down, so setting these first states does not call
    // onclick_checklist.
    item->setCheckState(Qt::Unchecked);
  }
  BitBtn2 = make_button(this, "BitBtn2", "Run", 702, 8, 168, 26);
  BitBtn2->setToolTip("Start the test");
  SpeedButton1 = make_button(this, "SpeedButton1", "Abort", 702, 40, 168, 26);
  SpeedButton1->setCheckable(true);
  BitBtn3 = make_button(this, "BitBtn3", "Ed/Print", 702, 72, 168, 26);
  BitBtn8 = make_button(this, "BitBtn8", "Sort", 702, 104, 168, 26);
  BitBtn8->setToolTip("Sort the result lis");
  BitBtn1 = make_button(this, "BitBtn1", "Close", 702, 136, 168, 26);

  ListBox2 = new LineList(this, "ListBox2");
  ListBox2->setGeometry(10, 176, 860, 234);
  ListBox2->setFont(fixed_font(122, 830));
  Memo3 = make_help_memo(this, "Memo3", help_lines(), 10, 418, 860, 186);

  Panel4 = make_panel(this, "Panel4", 180, 210, 520, 152);
  set_background(Panel4, kCyan);
  Label10 = make_label(Panel4, "Label10", "Explanation", 10, 8);
  QFont bold = Label10->font();
  bold.setBold(true);
  Label10->setFont(bold);
  Label10->adjustSize();
  Memo1 = make_help_memo(Panel4, "Memo1", explanation_lines(), 10, 30, 500, 70);
  set_background(Memo1, kCyan);
  BitBtn4 = make_button(Panel4, "BitBtn4", "OK", 222, 114, 75, 28);
  Panel4->hide();

  connect(BitBtn2, &QPushButton::clicked, this, [this] { go_calcul(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { sortie(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { print_edit(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { tri(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    sortie();
    hide();
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { efface_panel4(); });
  // itemChanged is also emitted when code sets a check state. remplit_coches_ is raised around
  // such changes so that the handler answers the user's clicks and not the window's own updates.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!remplit_coches_) onclick_checklist(CheckListBox1->row(item));
  });
  connect(Edit4, &QLineEdit::returnPressed, this, [this] { lit_tolerance(); });
  on_user_focus_out(Edit4, [this] {
    if (Edit4->isModified()) modif_tolerance();
  });
}

Tfbest_sol::~Tfbest_sol() = default;

// Counts the waiting lines too, so the number is right between two polling points.
int32_t Tfbest_sol::nb_lignes_best() const { return ListBox2->count() + static_cast<int32_t>(en_attente_.size()); }

void Tfbest_sol::coche_tous() {
  remplit_coches_ = true;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    CheckListBox1->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
  remplit_coches_ = false;
  CheckListBox1->setCurrentRow(0);
}

void Tfbest_sol::init() {
  // Row 0 alone is set, with the handler held off, so systems ticked earlier keep their ticks;
  // coche_tous clears them.
  remplit_coches_ = true;
  CheckListBox1->item(0)->setCheckState(Qt::Checked);
  remplit_coches_ = false;
  CheckListBox1->setCurrentRow(0);
  if (const std::optional<int32_t> n = limite_i20_imposee(m_.nb_pics)) {
    Edit1->setText(QString::number(*n));
    Edit2->setText(QString::number(*n));
  }
  Edit8->setText(QString::number(m_.nb_pics));
  if (Edit6->text().isEmpty()) Edit6->setText(Edit8->text());
  if (Edit4->text().isEmpty()) w_.form1->affiche_tolerance();
  // A new candidate list brings its own smallest FOM.
  std::vector<std::string> liste = lignes_liste(m_);
  // The list is recognised by comparing all its lines with the copy kept at the last fill, so a
  // FOM typed by the user stays until the list changes or the box is emptied.
  if (Edit3->text().isEmpty() || liste != liste_fom_) {
    const std::vector<Candidate> c = candidats(m_);
    Edit3->setText(QString::fromStdString(format_real(fom_minimum(c), 7, 2)));
    liste_fom_ = std::move(liste);
  }
}

void Tfbest_sol::onclick_checklist(int item) {
  if (item != 0) return;
  // "All" takes every system off; unticked, it lets the systems be chosen one by one.
  remplit_coches_ = true;
  for (int i = 1; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
  remplit_coches_ = false;
}

// val_real returns 0 for a readable number. On anything else the user gets a message, the box gets
// the focus, and value is left untouched.
bool Tfbest_sol::lit_reel(QLineEdit* box, reel& value) {
  double v = 0;
  if (val_real(trim(box->text().toStdString()), v) != 0) {
    message_erreur(io_, "Parameter error");
    box->setFocus();
    return false;
  }
  value = v;
  return true;
}

void Tfbest_sol::go_calcul() {
  // running() is static, so a long run started by another window is refused here too.
  if (LongRun::running()) {
    io_.beep();
    return;
  }
  // Old results go before the boxes are read, so a refused parameter leaves an empty list and a
  // count of 0, not lines from earlier settings.
  ListBox2->clear();
  en_attente_.clear();
  nb_lignes_resultat_ = 0;
  // A button still down would be read as a stop request at the first poll.
  SpeedButton1->setChecked(false);

  BestSolutionSettings s;
  BestSolutionFilters& f = s.filters;
  f.i20_min = text_to_int(trim(Edit1->text().toStdString()));
  f.i20_max = text_to_int(trim(Edit2->text().toStdString()));
  // The || chain stops at the first unreadable box, so the user sees one message and the model's
  // tolerance is not yet changed.
  if (!lit_reel(Edit3, f.fom_min) || !lit_reel(Edit4, s.tolerance) || !lit_reel(Edit5, f.param_max) ||
      !lit_reel(Edit7, f.tol_maille))
    return;
  m_.tolerance_angulaire = s.tolerance;
  Tform1& main = *w_.form1;
  main.affiche_tolerance(Edit4);
  s.min_count = text_to_int(trim(Edit6->text().toStdString()));
  f.repeat_identical = RadioGroup1->item_index() == 0;
  for (int i = 0; i < 8; ++i)
    f.systems[static_cast<std::size_t>(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
  const std::vector<Candidate> list = candidats(m_);

  BestSolutionRun r;
  {
    LongRun run(io_, {SpeedButton1});
    run_ = &run;
    main.choix_bloque = true;
    // Undoes both settings on any way out, the early return and an exception included. Locals die
    // in reverse order, so run_ is null before the LongRun it pointed to is gone.
    struct Reset {
      Tfbest_sol& w;
      ~Reset() {
        w.run_ = nullptr;
        w.w_.form1->choix_bloque = false;
      }
    } reset{*this};
    candidat_ = candidat_montre_ = groupe_ = 0;
    modifie_ = false;
    Suivi suivi(*this);
    r = test_meilleure_solution(m_, io_, list, s, suivi);
    // Lines reported after the last polling point are still waiting here, however the run ended.
    ListBox2->append(en_attente_);
    en_attente_.clear();
    nb_lignes_resultat_ = r.nb_result_lines();
    // This branch returns from inside the block, so the main window is updated while choix_bloque
    // is still true; the Stopped and TooFine branches run after it is released.
    if (r.end == BestSolutionEnd::Completed) {
      show();
      if (r.last_accepted > 0) {
        choisit_candidat(m_, r.last_accepted);
        main.affiche_liste_candidats();
      }
      ListBox2->set_item_index(ListBox2->count() - 1);
      // Zero forces a full redraw. If candidate 5 was on show and is also the last one, 5 == 5
      // would move just the group row and leave the rest as it was.
      candidat_montre_ = 0;
      montre_candidat(groupe_);
      main.selectionne_raies();
      return;
    }
    ListBox2->scrollToBottom();
  }
  if (r.end == BestSolutionEnd::Stopped) {
    SpeedButton1->setChecked(false);
    main.onclicklistbox4();
  } else if (r.end == BestSolutionEnd::TooFine) {
    Panel4->show();
    Panel4->raise();
    io_.beep();
  }
}

void Tfbest_sol::montre_avancement() {
  if (!en_attente_.empty()) {
    ListBox2->append(en_attente_);
    en_attente_.clear();
    ListBox2->scrollToBottom();
  }
  if (modifie_ || candidat_montre_ != candidat_) montre_candidat(groupe_);
  modifie_ = false;
}

void Tfbest_sol::montre_candidat(int32_t group) {
  Tform1& f = *w_.form1;
  // A full redraw is done once per candidate; further calls for the same one move the group row
  // alone. candidat_ is 0 when none was accepted, and then the redraw is done each time.
  if (candidat_montre_ != candidat_ || candidat_ == 0) {
    candidat_montre_ = candidat_;
    f.ListBox1->setCurrentRow(numero_systeme(m_.systeme) - 1);
    f.lit_groupes();
    for (QWidget* p : {static_cast<QWidget*>(f.Panel2), static_cast<QWidget*>(f.Panel3),
                       static_cast<QWidget*>(f.BitBtn6), static_cast<QWidget*>(f.BitBtn5),
                       static_cast<QWidget*>(f.BitBtn4)})
      p->show();
    f.affiche_maille();
    f.efface_grille1();
    f.liste_diagramme();
    f.affiche_raies_calculees();
    f.affiche_initiales();
    if (w_.form6) w_.form6->dessine_diagramme();
  }
  // Set last, after lit_groupes. Group 1 is row 0; group 0, when no group was reported, gives row
  // -1, which in Qt means no current item.
  f.ListBox2->setCurrentRow(group - 1);
}

void Tfbest_sol::print_edit() { ecrit_rapport_lignes(m_, io_, "listbox2.tmp", ListBox2->lines()); }

void Tfbest_sol::tri() {
  // A single line can be no more than the header, so there is nothing to sort. The result count
  // goes along because the list also holds header and end lines.
  if (ListBox2->count() <= 1 || !w_.fbsol_sort) return;
  w_.fbsol_sort->recoit_resultats(ListBox2->lines(), nb_lignes_resultat_);
}

void Tfbest_sol::modif_tolerance() { prend_tolerance(m_, io_, *w_.form1, Edit4); }

void Tfbest_sol::lit_tolerance() { modif_tolerance(); }

void Tfbest_sol::efface_panel4() { Panel4->hide(); }

// Empty because Abort works through its checked state, read by Suivi, and Close hides the window
// in its own handler.
void Tfbest_sol::sortie() {}
