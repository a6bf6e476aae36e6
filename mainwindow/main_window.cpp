/*
 * Runs the main window's life (creation, activation, fitting to the frame, closing), its θ/2θ
 * display, the painting of its tables and its erase commands. The model keeps angles as 2θ; they
 * are halved only when turned into text, so switching the display means writing the texts again,
 * not changing data. The erase commands clear the model first, then the tables and panels that
 * showed it, and redraw the diagram last, since these read the model. The other windows are
 * reached through shared pointers that may be null and are tested before use.
 */
#include "mainwindow/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "analysis/best_solution_window.h"
#include "analysis/best_space_group_window.h"
#include "analysis/cell_transformation_window.h"
#include "analysis/found_cells_window.h"
#include "app/windows.h"
#include "controls/cell_canvas.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/text_lists.h"
#include "core/erase_data.h"
#include "core/refinement_tab.h"
#include "core/startup.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/about_window.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/shell_window.h"

namespace {

}  // namespace

bool Tform1::init_crea(const std::string& start_dir) {
  set_start_values(m_);
  move(0, 0);
  // Fixes the width that the centring of Panel10 below relies on. No frame exists before the first
  // show, so the margins are normally zero here and event() fits the size again later.
  fit_frame();
  PageControl1->setCurrentIndex(0);
  entete_grille_saisie();
  Panel10->move((width() - Panel10->width()) / 2, 240);
  set_background(radiogroup1, kSilver);
  Color95Button9->setColor(kLightRed);
  Color95Button16->setColor(kLightRed);
  for (TColor95Button* b :
       {Color95Button10, Color95Button11, Color95Button12, Color95Button13, Color95Button17, Color95Button18})
    b->setColor(kLightCyan);
  appariement.appariement_en_cours = false;
  // Last: a work file that cannot be deleted throws, with the window ready.
  return check_start_directory(m_, io_, start_dir);
}

void Tform1::init() {
  if (w_.fsupercell) w_.fsupercell->BitBtn2->show();
  ecrit_matrices_setting(m_);
  move(0, 0);
  change_onglet();
  if (w_.form6) {
    // Must follow the move to (0, 0), because the Diagram window takes its place from this one.
    w_.form6->place_under(this);
    w_.form6->show();
  }
  set_background(Memo2, kSilver);
  // No table row has the number -1, so neither refinement table shows a highlighted row.
  m_.ligne_affinement_choisie = -1;
  // A pairing half done, with a measured line picked but no calculated one, does not survive a
  // change of window.
  appariement.appariement_en_cours = false;
}

void Tform1::note_active_window(QWidget* window) {
  QWidget* previous = last_active_;
  // Stored before init runs, so that a nested call made while init shows the Diagram window
  // already finds this window as the last active one. A null window is stored too, and coming back
  // from it counts as a fresh activation.
  last_active_ = window;
  if (window == this && previous != this) init();
  if (w_.form6 && window == w_.form6.get() && previous != window) w_.form6->init_active();
}

QMargins Tform1::frame_margins() const {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  // QRect's right and bottom lie one pixel inside the true edge, but on both rectangles, so the
  // differences are exact. A frame from 0 to 1019 around a client area from 8 to 1011 gives 8 on
  // each side.
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

void Tform1::fit_frame() {
  // Kept for event() to compare with: setFixedSize can itself cause a Resize event, and equal
  // margins then stop a further fit. With side margins of 8, a top of 30 and a bottom of 8, the
  // client area becomes 1004 by 417.
  fitted_margins_ = frame_margins();
  setFixedSize(kWidth - fitted_margins_.left() - fitted_margins_.right(),
               kHeight - fitted_margins_.top() - fitted_margins_.bottom());
}

bool Tform1::event(QEvent* event) {
  // The base class handles the event first, so that the geometry compared below is up to date.
  const bool done = QMainWindow::event(event);
  const QEvent::Type t = event->type();
  // The window manager has framed the window (once, at its first show): the
  // size is fitted again and the Diagram window goes under the real frame.
  if ((t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize) && isVisible() &&
      frame_margins() != fitted_margins_) {
    fit_frame();
    if (w_.form6 && w_.form6->isVisible()) w_.form6->place_under(this);
  }
  return done;
}

bool Tform1::eventFilter(QObject* watched, QEvent* event) {
  // The resize is only observed; the event goes on to the base class and is not swallowed.
  if (watched == centralWidget() && event->type() == QEvent::Resize) fit_tab_area();
  return QMainWindow::eventFilter(watched, event);
}

void Tform1::closeEvent(QCloseEvent* event) {
  event->accept();
  // The Diagram window stays visible otherwise; the program ends with this window.
  QCoreApplication::quit();
}

// Closing passes through closeEvent, which also ends the program.
void Tform1::sortie() { close(); }

void Tform1::Apropos1Click() { ouvre_fenetre(w_.fabout.get()); }

void Tform1::change_onglet() {
  QWidget* page = PageControl1->currentWidget();
  if (page == TabSheet1) {
    set_background(Panel1, kSilver);
    set_background(Memo2, kSilver);
  } else if (page == TabSheet3) {
    set_background(Memo1, kPink);
    set_background(Label8, kPink);
    set_background(Label9, kPink);
  }
}

bool Tform1::theta_display() const { return radiogroup1->item_index() == 0; }

QString Tform1::angle_text(reel theta2, int width, int decimals) const {
  // Halved before rounding: a stored 2θ of 40.00 reads 20.00 on θ.
  return qs(format_real(theta_display() ? theta2 / 2 : theta2, width, decimals));
}

void Tform1::affiche_valeurs_courantes() {
  edit7->setText(qs(format_real(m_.lambda, 8, 5)));
  Edit30->setText(angle_text(m_.theta2_min, 8, 2));
  Edit31->setText(angle_text(m_.theta2_max, 8, 2));
}

void Tform1::affiche_donnees_pics() {
  // The panel is only ever shown here, not hidden; a caller that has erased the peaks must hide it
  // itself, as erase_peak and raze_tout do.
  if (m_.pics_lambda > 0) Panel20->show();
  Label50->setText("File: " + qs(std::filesystem::path(m_.fichier_pics).filename().string()));
  Edit50->setText(qs(format_real(m_.pics_lambda, 8, 5)));
  Edit49->setText(qs(m_.pics_anode));
  Label55->setText("Sample: " + qs(m_.echantillon_pics));
  Edit38->setText(angle_text(m_.pics_2theta_debut, 8, 2));
  Edit39->setText(angle_text(m_.pics_2theta_fin, 8, 2));
}

void Tform1::affiche_donnees_profil() {
  if (m_.profil_lambda > 0) Panel21->show();
  Label53->setText("File: " + qs(std::filesystem::path(m_.fichier_profil).filename().string()));
  Label54->setText("Sample: " + qs(m_.echantillon_profil));
  Edit48->setText(qs(m_.profil_anode));
  Edit52->setText(qs(format_real(m_.profil_lambda, 8, 5)));
  Edit42->setText(angle_text(m_.profil_2theta_debut, 8, 2));
  Edit43->setText(angle_text(m_.profil_2theta_fin, 8, 2));
}

void Tform1::affiche_tolerance(const QLineEdit* source) {
  // The source box is skipped so that the text being typed is not reformatted under the user. A
  // tolerance of 0.1 on θ shows as half, 0.0500, in Edit26 and as 0.100 in the other boxes.
  if (source != Edit26) Edit26->setText(qs(texte_tolerance(m_.tolerance_angulaire, theta_display())));
  // The other boxes, the analysis windows' included, show 2θ.
  const QString text = qs(texte_tolerance(m_.tolerance_angulaire, false));
  if (source != Edit37) Edit37->setText(text);
  if (w_.fbest_space && source != w_.fbest_space->Edit3) w_.fbest_space->Edit3->setText(text);
  if (w_.fbest_sol && source != w_.fbest_sol->Edit4) w_.fbest_sol->Edit4->setText(text);
  if (w_.fsupple && source != w_.fsupple->Edit4) w_.fsupple->Edit4->setText(text);
}

void Tform1::change_angles() { set_angle_switch(radiogroup1->item_index()); }

void Tform1::set_angle_switch(int index) {
  // Set before anything else, since theta_display and through it each angle text below read this
  // switch.
  radiogroup1->set_item_index(index);
  if (w_.form6) w_.form6->RadioGroup1->set_item_index(index);
  bool theta = theta_display();
  Label6->setText(theta ? "Measured reflections (Theta)" : "Measured reflections (2Theta)");
  label_q1_courant->setText(theta ? "θ1 =" : "2θ1 =");
  label_q2_courant->setText(theta ? "θ2 =" : "2θ2 =");
  for (QLabel* l : {label_q1_pics, label_q1_profil}) l->setText(theta ? "θ1" : "2θ1");
  for (QLabel* l : {label_q2_pics, label_q2_profil}) l->setText(theta ? "θ2" : "2θ2");
  Label9->setText(theta ? "°θ" : "2θ");
  if (m_.mode_decalage == 1) Label34->setText(theta ? "Δθ" : "2Δθ");
  affiche_donnees_pics();
  affiche_donnees_profil();
  affiche_valeurs_courantes();
  // With peaks the grid is rebuilt from the list. Without any, only the title is exchanged, and
  // only if it is one of the two angle titles, so that another heading stays.
  if (m_.nb_pics > 0)
    trie_et_affiche_pics();  // the entry grid's angles
  else if (StringGrid2->cells(0, 0) == "Theta" || StringGrid2->cells(0, 0) == "2Theta")
    StringGrid2->set_cells(0, 0, theta ? "Theta" : "2Theta");
  affiche_tolerance();
  reaffiche_angles();
  // Without a valid run there are no refined values to write again.
  if (affinement_valide(m_)) {
    grille_affinement();
    affiche_resultats();
  }
  for (TStringGrid* g : {StringGrid1, StringGrid2, StringGrid3, StringGrid4, StringGrid5, StringGrid6, StringGrid8})
    g->viewport()->update();
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::entete_grille_saisie() {
  const int widths[4] = {52, 52, 43, 20};
  for (int c = 0; c < 4; ++c) StringGrid2->set_col_width(c, widths[c]);
  // Empties the title row too, so the titles are written afterwards.
  StringGrid2->clear_cells();
  StringGrid2->set_cells(0, 0, theta_display() ? "Theta" : "2Theta");
  StringGrid2->set_cells(1, 0, "Dhkl");
  StringGrid2->set_cells(2, 0, "Area");
  StringGrid2->set_cells(3, 0, "Nb.");
  // A caller that wants the wavelength shown must call affiche_valeurs_courantes after this.
  edit7->clear();
}

void Tform1::peint_cellule1(int col, int row, const QRect& rect, CellCanvas& canvas) {
  uint32_t fill = StringGrid1->cell_color(row);
  bool shown = w_.form6 && w_.form6->forbidden_lines_shown();
  // Lines are numbered from 1, with row 0 as the title. The count is capped at kMaxRaiesDiagramme
  // so that rows beyond it keep their own colour instead of reading past the stored lines.
  int listed = std::min(m_.nb_raies_diagramme, kMaxRaiesDiagramme);
  if (shown && row >= 1 && row <= listed && m_.raies_diagramme[row].interdite == 1) fill = kCyan;
  draw_centred(canvas, rect, StringGrid1->cells(col, row), fill, kBlack);
}

void Tform1::peint_cellule2(int col, int row, const QRect& rect, CellCanvas& canvas) {
  draw_centred(canvas, rect, StringGrid2->cells(col, row), StringGrid2->cell_color(row), kBlack);
}

void Tform1::peint_cellule3(int col, int row, const QRect& rect, CellCanvas& canvas) {
  draw_centred(canvas, rect, StringGrid3->cells(col, row), StringGrid3->cell_color(row), kBlack);
}

void Tform1::peint_cellule4(int col, int row, const QRect& rect, CellCanvas& canvas) {
  // This table and the calculated one use a fixed silver for ordinary rows, where the others ask
  // the grid for the row's colour.
  if (row == m_.ligne_pic_choisie)
    draw_highlighted(canvas, rect, StringGrid4->cells(col, row), kCyan, kBlack);
  else
    draw_centred(canvas, rect, StringGrid4->cells(col, row), kSilver, kBlack);
}

void Tform1::Peint_cellule5(int col, int row, const QRect& rect, CellCanvas& canvas) {
  if (row == m_.ligne_calc_choisie)
    draw_highlighted(canvas, rect, StringGrid5->cells(col, row), kRed, kWhite);
  else
    draw_centred(canvas, rect, StringGrid5->cells(col, row), kSilver, kBlack);
}

namespace {

// A refinement table: the highlighted row lilac.
void paint_refinement_cell(const TStringGrid* grid, int highlighted, int col, int row, const QRect& rect,
                           CellCanvas& canvas) {
  if (row == highlighted)
    draw_highlighted(canvas, rect, grid->cells(col, row), kLilac, kBlack);
  else
    draw_centred(canvas, rect, grid->cells(col, row), grid->cell_color(row), kBlack);
}

}  // namespace

void Tform1::peint_cellule6(int col, int row, const QRect& rect, CellCanvas& canvas) {
  // Both refinement tables follow the same row number, so a pick highlights the same row in each.
  paint_refinement_cell(StringGrid6, m_.ligne_affinement_choisie, col, row, rect, canvas);
}

void Tform1::peint_cellule8(int col, int row, const QRect& rect, CellCanvas& canvas) {
  paint_refinement_cell(StringGrid8, m_.ligne_affinement_choisie, col, row, rect, canvas);
}

void Tform1::erase_peak() {
  efface_donnees_pics(m_);
  entete_grille_saisie();
  affiche_valeurs_courantes();  // the grid header empties the wavelength box
  // The measured lines, the pairs and the refinement depend on the peaks and go with them; the
  // calculated tables StringGrid1 and StringGrid5 rest on the cell and stay.
  StringGrid4->clear_cells();
  StringGrid3->clear_rows();
  empty_refinement_tables();
  Panel20->hide();
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::erase_profil() {
  // No table is emptied with the profile, only its panel and its trace in the diagram.
  efface_donnees_profil(m_);
  Panel21->hide();
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::erase_indx() {
  efface_donnees_maille(m_);
  StringGrid1->clear_cells();
  // The pairs go with the cell, though the measured lines in StringGrid4 and the entry grid stay.
  StringGrid3->clear_rows();
  StringGrid5->clear_cells();
  empty_refinement_tables();
  // Switched off before the redraw, so that the diagram is not drawn with the option still on for
  // an erased cell.
  if (w_.form6) w_.form6->set_forbidden_lines_shown(false);
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::raze_tout() {
  efface_toutes_donnees(m_);
  // Comes before the current values are shown, because preparing the entry grid empties the
  // wavelength box.
  empty_all_tables();
  if (w_.form6) w_.form6->set_forbidden_lines_shown(false);
  affiche_valeurs_courantes();
  affiche_donnees_pics();
  affiche_donnees_profil();
  // Hidden last, since the two display calls above refresh the panels' texts and could show them.
  Panel20->hide();
  Panel21->hide();
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::empty_all_tables() {
  entete_grille_saisie();
  for (TStringGrid* g : {StringGrid1, StringGrid4, StringGrid5}) g->clear_cells();
  StringGrid3->clear_rows();  // the pair table keeps its header
  empty_refinement_tables();
}

void Tform1::empty_refinement_tables() {
  efface_grille8();
  efface_grille6();
}

void Tform1::imprime() { Impression_resultats(); }

// grab renders the window's own contents, without the window manager's frame or other windows
// lying over it.
void Tform1::print_screen() { io_.print_image(grab().toImage()); }
