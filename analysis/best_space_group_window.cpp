/*
 * Tests the groups of the main window's group list against the observed peaks and writes the
 * outcome into a memo. init_fbest_space settles the number of reflections to start from, taken
 * from the chosen candidate or from the peak count. ecrit then takes the tolerance, copies the
 * group list and calls test_meilleur_groupe, whose Suivi observer fills the memo and has the main
 * window's grids refreshed. run_ is set for the length of ecrit, and Suivi can poll during that
 * time alone.
 */
#include "analysis/best_space_group_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "analysis/long_run.h"
#include "analysis/tolerance_box.h"
#include "app/windows.h"
#include "controls/focus_events.h"
#include "controls/form_controls.h"
#include "core/best_space_group.h"
#include "core/candidate_list.h"
#include "core/cell_geometry.h"
#include "core/result_lines.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/main_window.h"

namespace {

QStringList help_lines() {
  return {"Click on the Start button to launch the test.",
          "",
          "The minimum ckecked reflections number is set by ",
          "default to the number of observed reflections. If the",
          "test finds no solution this means that this value must",
          "be decresed.",
          "",
          "The results can be exported by clicking on the ",
          "Edit/Print button, or by using Copy and Paste keys",
          "",
          "The programs scans all the space groups of the",
          "crystal system. For the orthorhombic system, the",
          "different settings abc,bca,etc... are tested. For the",
          "monoclinic system the special settings P21/c, P21/a,",
          "P21/n, Pc, Pa are tested.",
          "",
          "The estimated best space group corresponds to the",
          "group having the maximum checked reflections and ",
          "the minimum calculated reflections."};
}

// "Cubic system" ... "Triclinic system"; the hexagonal system shows as trigonal.
QString system_caption(const std::string& systeme) {
  const int32_t n = numero_systeme(systeme);
  // A number below 1 stands for no system, and the caption is left blank.
  if (n < 1) return QString();
  return QString::fromStdString((n == 4 ? std::string("Trigonal") : nom_systeme(n)) + " system");
}

std::vector<std::string> memo_lines(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  // An empty Qt document still has one block, so without this test an empty memo would give one
  // blank line.
  if (memo->document()->isEmpty()) return lines;
  for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) lines.push_back(b.text().toStdString());
  return lines;
}

}  // namespace

// What the run reports: the group list follows the group under test, each
// line goes into the memo, and the main window's grids are refreshed at the
// throttled polling points after a kept result.
class Tfbest_space::Suivi : public ResultListObserver {
 public:
  explicit Suivi(Tfbest_space& w) : w_(w) {}
  bool stop_requested() override {
    if (w_.run_->due()) {
      // The grids are redrawn at a due moment if a result was kept since the last one, so many
      // kept results in between cost one redraw.
      if (kept_) w_.rafraichit_grilles();
      kept_ = false;
      w_.run_->let_through();
    }
    // This window has no stop button, so the run goes on until the test itself ends it.
    return false;
  }
  void group_under_test(int32_t index, const std::string&) override {
    w_.w_.form1->ListBox2->setCurrentRow(index - 1);
  }
  void result_kept(const ScanRecord&, int32_t) override { kept_ = true; }
  void result_line(const std::string& line) override { w_.Memo1->appendPlainText(QString::fromStdString(line)); }

 private:
  Tfbest_space& w_;
  bool kept_ = false;
};

Tfbest_space::Tfbest_space(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfbest_space", "Best Space Group test", 760, 470) {
  setFont(QFont("MS Sans Serif", 8));
  setFixedSize(size());
  Label1 = make_label(this, "Label1", "Angular tolerance", 10, 14);
  Edit3 = make_edit(this, "Edit3", 230, 10, 70);
  Label2 = make_label(this, "Label2", "Oberved reflections Nb.", 10, 44);
  Edit2 = make_edit(this, "Edit2", 230, 40, 70, true);
  Label3 = make_label(this, "Label3", "Minimum checked Reflections Nb.", 10, 74);
  Edit1 = make_edit(this, "Edit1", 230, 70, 70);
  Label4 = make_label(this, "Label4", QString(), 10, 104);
  QFont bold = font();
  bold.setBold(true);
  Label4->setFont(bold);
  Label4->resize(290, 20);
  BitBtn2 = make_button(this, "BitBtn2", "Run", 10, 134, 90, 28);
  BitBtn2->setToolTip("Start the test");
  BitBtn3 = make_button(this, "BitBtn3", "Ed/print", 110, 134, 90, 28);
  BitBtn1 = make_button(this, "BitBtn1", "Return", 210, 134, 90, 28);
  Memo2 = make_help_memo(this, "Memo2", help_lines(), 10, 174, 300, 286);
  Memo1 = make_memo(this, "Memo1", {}, 320, 10, 430, 450);
  Memo1->setFont(fixed_font(58, 400));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  connect(BitBtn2, &QPushButton::clicked, this, [this] { ecrit(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { print_edit(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { sortie(); });
  connect(Edit3, &QLineEdit::returnPressed, this, [this] { lit_tolerance(); });
  // setText clears the modified flag, so a tolerance written by the program is not taken for an
  // edit when the focus leaves.
  on_user_focus_out(Edit3, [this] {
    if (Edit3->isModified()) modif_tolerance();
  });
}

Tfbest_space::~Tfbest_space() = default;

void Tfbest_space::init_fbest_space() {
  if (w_.form1) w_.form1->affiche_tolerance();
  i20_du_candidat_ = false;
  if (liste_existe(m_)) {
    ValeursCandidat v;
    const int32_t k = m_.ligne_candidat_choisie;
    // The range test comes first so that ligne_liste is not asked for a line outside the list. A
    // line that cannot be read falls back to the peak count, as a missing selection does.
    if (k >= 1 && k <= m_.nb_solutions && lit_ligne_candidat(ligne_liste(m_, k), v)) {
      nb_refl_test = v.i20;
      i20_du_candidat_ = true;
    } else {
      nb_refl_test = m_.nb_pics;
    }
    // The test cannot ask for more reflections than were observed: an I20 of 20 with 15 peaks
    // warns and goes down to 15, and i20_du_candidat_ stays true.
    if (m_.nb_pics < nb_refl_test) {
      io_.beep();
      io_.beep();
      io_.show_information("Warning: The number of observed reflections is lower than the I/I20 given by Crysfire");
      nb_refl_test = m_.nb_pics;
    }
  }
  Edit2->setText(QString::number(nb_refl_test));
  Edit1->setText(Edit2->text());
  Label4->setText(system_caption(m_.systeme));
}

void Tfbest_space::ecrit() {
  if (LongRun::running()) {
    io_.beep();
    return;
  }
  Memo1->clear();
  Tform1& f = *w_.form1;
  // Puts the tolerance of Edit3 into the model, where the next line reads it; on refusal nothing
  // is run.
  if (!prend_tolerance(m_, io_, f, Edit3)) return;
  const reel t = m_.tolerance_angulaire;
  const int32_t min_count = text_to_int(trim(Edit1->text().toStdString()));
  nb_refl_test = text_to_int(trim(Edit2->text().toStdString()));
  std::vector<std::string> groups;
  // The names are copied and trimmed up front, so the test works from its own list and not from
  // the widget.
  for (int i = 0; i < f.ListBox2->count(); ++i) groups.push_back(trim(f.ListBox2->item(i)->text().toStdString()));

  LongRun run(io_);
  run_ = &run;
  struct Reset {
    LongRun*& r;
    ~Reset() { r = nullptr; }
  } reset{run_};
  Suivi suivi(*this);
  // The first group must index the candidate's I/I20, when the number came from it.
  const BestGroupRun r =
      test_meilleur_groupe(m_, io_, groups, t, min_count, i20_du_candidat_ ? nb_refl_test : 0, suivi);
  if (r.end != BestGroupEnd::Completed) return;
  // Results kept after the last polling point have not been drawn yet, so the grids are refreshed
  // once more. A run that ended otherwise keeps its memo lines and skips this.
  rafraichit_grilles();
  f.selectionne_raies();
}

void Tfbest_space::rafraichit_grilles() {
  Tform1& f = *w_.form1;
  f.efface_grille1();
  f.liste_diagramme();
  f.affiche_raies_calculees();
  f.affiche_initiales();
}

void Tfbest_space::print_edit() { ecrit_rapport_lignes(m_, io_, "memo1.tmp", memo_lines(Memo1)); }

void Tfbest_space::modif_tolerance() { prend_tolerance(m_, io_, *w_.form1, Edit3); }

void Tfbest_space::lit_tolerance() { modif_tolerance(); }

void Tfbest_space::sortie() { hide(); }
