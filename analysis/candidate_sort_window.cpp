/*
 * Sorts the candidate list by a chosen criterion and lets the user keep or save the first lines of
 * the result. go_sort checks the inputs, locks the controls and calls trie, which sorts by a key
 * or, for the ZELKWIN criterion, by computing counts for the candidates one by one. The outcome
 * lives in resultat_ and nb_tries; the selection panel shows once they are filled, and selecte_nb
 * and sauve_sorted_sol read from them. A change of criterion or system goes through recharge,
 * which empties both, so a sort has to come before a selection.
 */
#include "analysis/candidate_sort_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "analysis/long_run.h"
#include "app/windows.h"
#include "controls/check_list_box.h"
#include "controls/colors.h"
#include "controls/focus_events.h"
#include "controls/form_controls.h"
#include "controls/radio_group.h"
#include "controls/text_lists.h"
#include "core/candidate_list.h"
#include "core/current_selection.h"
#include "core/files.h"
#include "core/saves.h"
#include "core/space_group_scan.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"

namespace {

constexpr const char* kQuestionArret = " Do you want to stop the process?";

QStringList memo1_lines() {
  return {"  The solutions given by CRYSFIRE can be",
          "  sorted by descending I/I20, FOM or in",
          "  accordance with a ZELKWIN criterion:",
          "    Nb of checked reflections with calculated ones",
          "    ( without extinction) in descending order and",
          "    Nb of calculated reflections in ascending order",
          "  After sorting you can select all the sorted ",
          "  solutions or the N first solutions"};
}

}  // namespace

Tfselecte::Tfselecte(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfselecte", "Sort of the Crysfire solutions", 920, 620) {
  setFont(QFont("MS Sans Serif", 8));
  build_lists();
  build_panel2();
  build_panel1();
  fit_captions(this);
}

void Tfselecte::build_lists() {
  Label1 = make_label(this, "Label1", "Crysfire Solutions. Nb: 0", 8, 8, 400);
  ListBox4 = make_list(this, "ListBox4", 8, 28, 624, 290);
  ListBox1 = make_list(this, "ListBox1", 8, 326, 624, 286);
  for (QListWidget* l : {ListBox4, ListBox1}) {
    l->setFont(fixed_font(84, 600));
    set_background(l, kWhite);
  }
  Memo1 = make_memo(this, "Memo1", memo1_lines(), 640, 8, 272, 150);
  fit_lines(Memo1);
}

void Tfselecte::build_panel2() {
  Panel2 = make_panel(this, "Panel2", 640, 164, 272, 270);
  // critere maps these positions 0 to 3 to the criteria, so a change of order here needs one
  // there.
  RadioGroup3 = make_radio(Panel2, "RadioGroup3", "Criterion", {" No (Crysfire)", " FOM", " I/I20", "ZELKWIN"}, 1, 8,
                           6, 118, 150);
  RadioGroup3->set_item_index(0);
  CheckListBox1 = make_check_list(Panel2, "CheckListBox1",
                                  {"All", "Cubic", "Tetragonal", "Orthorhombic", "Hexagonal", "Rhomboedral",
                                   "Monoclinic", "Triclinic"},
                                  134, 12, 130, 144);
  make_label(Panel2, "Sort  the first", 8, 173);
  Edit2 = make_edit(Panel2, "Edit2", 96, 170, 56);
  make_label(Panel2, "solutions/", 158, 173);
  Edit3 = make_edit(Panel2, "Edit3", 214, 170, 50, true);
  set_background(Edit3, kSilver);
  BitBtn6 = make_button(Panel2, "BitBtn6", "Run", 8, 204, 80, 28);
  BitBtn6->setToolTip("Run the sorting operation");
  SpeedButton1 = make_button(Panel2, "SpeedButton1", "Abort", 96, 204, 80, 28);
  SpeedButton1->setToolTip("Stop the sorting operation");
  SpeedButton1->setCheckable(true);
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  SpeedButton1->hide();
  BitBtn4 = make_button(Panel2, "BitBtn4", "Return", 184, 204, 80, 28);
  ProgressBar1 = make_progress(Panel2, "ProgressBar1", 8, 240, 256, 20);

  connect(RadioGroup3, &TRadioGroup::clicked, this, &Tfselecte::onclickradio3);
  connect(CheckListBox1, &TCheckListBox::click_check, this, &Tfselecte::selecte_syst);
  connect(BitBtn6, &QPushButton::clicked, this, &Tfselecte::go_sort);
  connect(BitBtn4, &QPushButton::clicked, this, &Tfselecte::sortie);
}

void Tfselecte::build_panel1() {
  Panel1 = make_panel(this, "Panel1", 640, 442, 272, 170);
  make_label(Panel1, "Solutions to be selected", 8, 10);
  make_label(Panel1, "N :", 8, 63);
  Edit1 = make_edit(Panel1, "Edit1", 36, 60, 70);
  BitBtn2 = make_button(Panel1, "BitBtn2", "All", 120, 58, 80, 26);
  BitBtn2->setToolTip("Select all the sorted solutions");
  BitBtn3 = make_button(Panel1, "BitBtn3", "Save", 8, 124, 80, 28);
  BitBtn3->setToolTip("Save the selected sorted solutions");
  BitBtn1 = make_button(Panel1, "BitBtn1", "OK", 96, 124, 80, 28);
  BitBtn1->setToolTip("Selecte and transfer the sorted solutions");
  BitBtn7 = make_button(Panel1, "BitBtn7", "Return", 184, 124, 80, 28);
  Panel1->hide();

  connect(BitBtn2, &QPushButton::clicked, this, &Tfselecte::select_all);
  connect(BitBtn3, &QPushButton::clicked, this, &Tfselecte::sauve_sorted_sol);
  connect(BitBtn1, &QPushButton::clicked, this, &Tfselecte::selecte_nb);
  connect(BitBtn7, &QPushButton::clicked, this, &Tfselecte::sortie);
  on_user_focus_out(Edit1, [this] { on_change_edit(); });
}

// With no button chosen the index matches no case, and go_sort refuses the resulting aucun with a
// message.
CritereTri Tfselecte::critere() const {
  switch (RadioGroup3->item_index()) {
    case 0: return CritereTri::crysfire;
    case 1: return CritereTri::fom;
    case 2: return CritereTri::i20;
    case 3: return CritereTri::zelkwin;
    default: return CritereTri::aucun;
  }
}

// Slot i holds row i of the check list; "All" goes into its own flag and slot 0 of coches is not
// written.
FiltreSystemes Tfselecte::filtre() const {
  FiltreSystemes f;
  f.tous = CheckListBox1->checked(0);
  for (int i = 1; i <= 7; ++i) f.coches[static_cast<std::size_t>(i)] = CheckListBox1->checked(i);
  return f;
}

void Tfselecte::recharge() {
  ListBox1->clear();
  remplit_liste(ListBox4, lignes_liste(m_));
  // A sorted result belongs to the list it was made from.
  resultat_ = ResultatTri{};
  // With nb_tries at 0 and the panel hidden, the dropped result can no longer be selected or
  // saved.
  nb_tries = 0;
  Panel1->hide();
}

void Tfselecte::init_active() {
  CheckListBox1->set_checked(0, true);
  for (int i = 1; i <= 7; ++i) CheckListBox1->set_checked(i, false);
  RadioGroup3->set_item_index(0);
  Label1->setText(qs("Crysfire Solutions. Nb: " + std::to_string(m_.nb_solutions)));
  recharge();
  Edit2->setText(QString::number(m_.nb_solutions));
  Edit3->setText(QString::number(m_.nb_solutions));
}

// The shared reset for a change of criterion or system; the BitBtn4 button itself is connected to
// sortie.
void Tfselecte::BitBtn4Click() {
  show();
  recharge();
}

void Tfselecte::onclickradio3() { BitBtn4Click(); }

// "All" and the single systems exclude each other. Clicking "All" ticks it again even if the click
// took the tick off; clicking a system takes "All" off.
void Tfselecte::selecte_syst(int item) {
  if (item == 0) {
    for (int i = 1; i <= 7; ++i) CheckListBox1->set_checked(i, false);
    CheckListBox1->set_checked(0, true);
  } else if (item > 0) {
    CheckListBox1->set_checked(0, false);
  }
  BitBtn4Click();
}

ResultatTri Tfselecte::trie_par_comptage(LongRun& run, int32_t n, const std::vector<bool>& garde) {
  // Each message of the run ("Too many calculated reflections") is shown once.
  MessagesOncePorts once(io_);
  // The callback scores one candidate per call. An empty return abandons the sort, which trie sees
  // as r.abandonne.
  return trie_par_appariement(m_, n, garde, [&](int32_t i) -> std::optional<CompteAppariement> {
    if (run.due()) {
      run.let_through();
      if (SpeedButton1->isChecked()) {
        io_.beep();
        const bool stop = io_.confirm(kQuestionArret);
        // Released whatever the answer: after No the next poll would otherwise ask again.
        SpeedButton1->setChecked(false);
        if (stop) return std::nullopt;
      }
    }
    // Percentage done, with halves rounded to even: i = 25 of n = 200 gives 12.5, shown as 12.
    ProgressBar1->setValue(round_half_even(100.0 * i / n));
    const CompteAppariement c = critere_zelkwin(m_, once, m_.solutions[i], m_.tolerance_angulaire);
    io_.set_busy(true);  // a refused list puts the normal cursor back
    return c;
  });
}

bool Tfselecte::trie(LongRun& run, CritereTri c, int32_t n) {
  const std::vector<bool> garde = drapeaux_systemes(m_, n, filtre());
  // The other criteria sort on keys without scoring each candidate, so there is no polling and the
  // bar goes straight to 100.
  if (c != CritereTri::zelkwin) {
    resultat_ = trie_par_cle(c, lignes_liste(m_), n, cles_des_candidats(m_, c, n), garde);
    ProgressBar1->setValue(100);
    return true;
  }
  // Taken before the scoring, which works on the model candidate by candidate and would otherwise
  // leave another one current.
  const SelectionCourante courante(m_);
  ResultatTri r = trie_par_comptage(run, n, garde);
  // The current candidate comes back as it was, without re-reading its file.
  courante.restaure(m_);
  ProgressBar1->setValue(0);
  // Every list computed puts the forbidden lines away.
  if (w_.form6) w_.form6->set_forbidden_lines_shown(false);
  // r is still local here, so an abandoned sort leaves the earlier resultat_ as it was.
  if (r.abandonne) {
    if (w_.form6) w_.form6->dessine_diagramme();
    return false;
  }
  resultat_ = std::move(r);
  ListBox4->setCurrentRow(1);
  w_.form1->onclicklistbox4();
  return true;
}

void Tfselecte::go_sort() {
  if (LongRun::running()) return;
  const CritereTri c = critere();
  if (c == CritereTri::aucun) {
    message_erreur(io_, kMessageSansCritere);
    return;
  }
  const auto n = premiers_n(Edit2->text().toStdString(), m_.nb_solutions);
  if (!n) {
    io_.beep();
    return;
  }
  // Counting needs data that the key sorts do without, so the other criteria are not held back by
  // this test.
  if (c == CritereTri::zelkwin && !comptage_possible(m_)) {
    message_erreur(io_, kMessageSansPicsOuLambda);
    return;
  }
  bool fini = false;
  {
    // While it runs only "Abort" takes input; the controls come back however it ends.
    struct Inactifs {
      std::vector<QWidget*> controles;
      ~Inactifs() {
        for (QWidget* x : controles) x->setEnabled(true);
      }
    } inactifs;
    // A disabled Qt widget disables its children too. Panel2 is the parent of the Abort button, so
    // its other children are disabled one by one instead of the panel.
    for (QWidget* x : Panel2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (x != SpeedButton1) inactifs.controles.push_back(x);
    inactifs.controles.insert(inactifs.controles.end(), {Panel1, ListBox4, ListBox1});
    for (QWidget* x : inactifs.controles) x->setEnabled(false);
    SpeedButton1->setChecked(false);
    SpeedButton1->show();
    struct Cache {
      QPushButton* abort;
      ~Cache() {
        abort->setChecked(false);
        abort->hide();
      }
    } cache{SpeedButton1};
    // Declared last, so it ends first: then the Abort button is hidden, and the controls come back
    // at the end.
    LongRun run(io_, {SpeedButton1});
    fini = trie(run, c, *n);
  }
  if (!fini) {
    Panel1->hide();
    return;
  }
  remplit_liste(ListBox1, resultat_.lignes);
  nb_tries = resultat_.nb_tries();
  io_.beep();
  Panel1->show();
}

// Brings a number that is too high down to the count: 40 with 25 sorted becomes 25. An empty box
// is left alone, and other values are judged by n_choisi.
void Tfselecte::on_change_edit() {
  const std::string t = trim(Edit1->text().toStdString());
  if (t.empty()) return;
  if (text_to_int(t) > nb_tries) Edit1->setText(QString::number(nb_tries));
}

void Tfselecte::select_all() { Edit1->setText(QString::number(nb_tries)); }

// The limit respects both the list and the sorted lines: 100 solutions with 30 sorted give a limit
// of 30. The callers take the first n lines of resultat_, so they do nothing when no number comes
// back.
std::optional<int32_t> Tfselecte::n_choisi() const {
  return premiers_n(Edit1->text().toStdString(), std::min(m_.nb_solutions, nb_tries));
}

void Tfselecte::selecte_nb() {
  const auto n = n_choisi();
  if (!n) return;
  // Built while the model still holds the old list, since remplace_lignes then overwrites it.
  const ListeTransferee t = liste_transferee(m_, resultat_, *n);
  remplace_lignes(m_, t.lignes[0], t.candidats, std::vector<std::string>(t.lignes.begin() + 1, t.lignes.end()));
  Panel1->hide();
  w_.form1->affiche_liste_candidats();
  w_.form1->onclicklistbox4();
  w_.form1->Label56->setText(qs("Nb of solutions after sorting: " + std::to_string(*n)));
  hide();
}

void Tfselecte::sauve_sorted_sol() {
  const auto n = n_choisi();
  if (!n) return;
  FileDialogRequest r;
  r.filter = "Crysfire format (*.zlk)|*.zlk";
  r.initial_dir = m_.repertoire_courant;
  r.default_extension = "zlk";
  // The name with ".zlk" when it lacks it; an existing file only after Yes.
  const std::optional<std::string> chosen = fichier_a_ecrire(m_, io_, r, ".zlk");
  if (!chosen) return;
  const std::string& name = *chosen;
  ecrit_lignes_zlk(name, std::vector<std::string>(resultat_.lignes.begin() + 1, resultat_.lignes.begin() + 1 + *n));
}

// Both Return buttons come here. The window is hidden and keeps its lists until recharge runs.
void Tfselecte::sortie() { hide(); }
