#pragma once
// The main window: the "Current values" and file panels, the four tab pages,
// the menus, the painting of its tables, the θ/2θ switch and the tolerance boxes.
// main_window_layout.cpp builds the controls; main_window.cpp holds creation,
// activation, the frame and the window's own commands; each tab's handlers
// have a file of their own.
#include <QMainWindow>
#include <QMargins>
#include <optional>
#include <string>

#include "core/data_loads.h"
#include "core/model.h"
#include "core/pairing.h"
#include "platform/window_ports.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QCheckBox;
class QTabWidget;
class QFrame;
class TColor95Button;
class TRadioGroup;
class TStringGrid;
class CellCanvas;
struct Windows;

using TPanel = QFrame;

class Tform1 : public QMainWindow {
  Q_OBJECT
 public:
  Tform1(Model& m, WindowPorts& io, Windows& windows);

  // Creation: starting values, window placement, the start-directory check
  // (false when a required file is missing) and the first colours.
  bool init_crea(const std::string& start_dir);
  // Every activation: the setting matrices, the place, the tab colours, the Diagram window.
  void init();
  // One of our windows became active; init runs when it is this one, coming from another.
  void note_active_window(QWidget* window);

  void affiche_valeurs_courantes();
  void affiche_donnees_pics();
  void affiche_donnees_profil();

  // The pairing tolerance `tolerance_angulaire` in every tolerance box but
  // `source` (the box it was typed in): 6:3, and in the θ display half of it
  // 6:4 in Edit26. The one writer of those boxes.
  void affiche_tolerance(const QLineEdit* source = nullptr);
  // The θ/2θ switch of this window and of the Diagram window (0 θ, 1 2θ), then
  // every angle shown again and the diagram redrawn. The one writer of both switches.
  void set_angle_switch(int index);

  // Angles are shown halved on θ (switch index 0).
  bool theta_display() const;
  // Stored 2θ value as displayed, width:decimals.
  QString angle_text(reel theta2, int width, int decimals) const;
  // Every table that shows angles, filled again for the θ/2θ display.
  void reaffiche_angles();

  // The table painters.
  void peint_cellule1(int col, int row, const QRect& rect, CellCanvas& canvas);
  void peint_cellule2(int col, int row, const QRect& rect, CellCanvas& canvas);
  void peint_cellule3(int col, int row, const QRect& rect, CellCanvas& canvas);
  void peint_cellule4(int col, int row, const QRect& rect, CellCanvas& canvas);
  void Peint_cellule5(int col, int row, const QRect& rect, CellCanvas& canvas);
  void peint_cellule6(int col, int row, const QRect& rect, CellCanvas& canvas);
  void peint_cellule8(int col, int row, const QRect& rect, CellCanvas& canvas);

  // Prepares the entry grid.
  void entete_grille_saisie();

  // Routines the other windows call, by the file that holds them.
  // main_window_loading.cpp: peak and profile loading.
  // Asks for a peak file of kind `code` (1..7) and loads it, directly or
  // through "Lambda missing".
  void ouvre_fichier_pics(int code);
  // Loads the peak file chosen last, of kind `code`; `entete` gives the
  // wavelength of a kind whose file has none.
  void charge_fichier_pics(int code, const EnteteOnde& entete = {});
  // Asks for a profile of kind `code` (1..4) and loads it.
  void charge_profil(int code);
  // "Lambda missing" confirmed with these values: the peak file or the
  // profile waiting for its wavelength is loaded. complete_profil is false
  // when the profile's wavelength disagrees with the peaks' (the window then
  // stays open).
  void complete_pics(const EnteteOnde& entete);
  bool complete_profil(const EnteteOnde& entete);
  // main_window_entry.cpp: the entry grid.
  void trie_et_affiche_pics();
  // main_window_cell.cpp: cell input, space-group list and calculated list.
  void lit_groupes();
  // False when a box could not be read (after its message, or silently for an empty box).
  bool lit_parametres();
  // False when the inputs were refused or no list was computed.
  bool verifie_calcul();
  void liste_diagramme();
  void lance_diagramme();
  void efface_grille1();
  void affiche_maille();
  void choix_systeme();
  // Selects the system and the group of the model in their lists.
  void selectionne_systeme();
  // main_window_pairing.cpp: pairing and its three tables.
  // Reads Edit26, pairs every peak automatically, fills the pair table and
  // redraws; nothing changes after "Error (angular tolerance)".
  void selectionne_raies();
  // No pair: the model's pairs, the pair table and both refinement tables emptied.
  void vide_paires();
  void affiche_selection();
  void affiche_raies_mesurees();
  void affiche_raies_calculees();
  void efface_grille_selection();
  void efface_grille_mesurees();
  void efface_grille_calculees();
  // main_window_candidates.cpp: the candidate list. The list box is a view of
  // the candidate list's lines: this refills it and selects the chosen line.
  // A window that changed the list or its selection (core/candidate_list.h)
  // calls it, then onclicklistbox4() when the selected line is to become the
  // current cell.
  void affiche_liste_candidats();
  // main_window_refinement.cpp: the refinement tab.
  void grille_reflexions();
  void efface_grille6();
  void efface_grille8();
  void efface_resultats();
  void affiche_initiales();
  // The "After refinement" table and its rms box from the kept run.
  void grille_affinement();
  // The refined values, their esds, the volumes and both rms boxes.
  void affiche_resultats();

  // The pairing from the measured table, then the calculated one.
  AppariementTables appariement;
  // The cell box (1 a .. 6 γ) that had the focus when editing began; 0 before any.
  int numero_champ = 0;
  // A long run over the candidate list is going (the best solution test): a
  // pick of the list (onclicklistbox4), opening or re-reading a file, Cancel
  // and "Add to list" do nothing, and the list box keeps showing the selected
  // line. The run clears it before it calls onclicklistbox4 itself.
  bool choix_bloque = false;

 public slots:
  void sortie();
  void Apropos1Click();
  void change_onglet();
  // The switch was clicked: set_angle_switch with its index.
  void change_angles();
  void edit_fichier_dif();
  void edit_raies_calculees();
  void edit_raw();
  void erase_peak();
  void erase_indx();
  void erase_profil();
  void raze_tout();
  void imprime();
  void print_screen();

  // Peak and profile loading.
  void Charger_mesures_brucker() { ouvre_fichier_pics(1); }
  void charger_mesures_xfit() { ouvre_fichier_pics(2); }
  void charger_mesures_winfit() { ouvre_fichier_pics(3); }
  void Charger_mesures_philips() { ouvre_fichier_pics(4); }
  void Charger_mesure_colonne1() { ouvre_fichier_pics(5); }
  void charger_mesures_crysfirecdt() { ouvre_fichier_pics(6); }
  void charger_mesures_colonne2() { ouvre_fichier_pics(7); }
  void charger_profil_bruker() { charge_profil(1); }
  void charger_profil_rietveld() { charge_profil(2); }
  void charger_profil_cpi() { charge_profil(3); }
  void charger_profil_philips() { charge_profil(4); }
  void load_fichier_raie();
  // Peak entry, saves and range change.
  void enter_refl_keyb();
  // A cell of the entry grid was selected: the list is rebuilt from the grid
  // when the grid was edited since it was last read.
  void theta_to_dhkl();
  void rase_dif();
  void enregistrer_dif();
  void entree_lambda();
  void relit_theta_range();
  void save_bruker_dif();
  void save_column_dif();
  void save_brukker_raw();
  void save_cpi_raw();
  // Cell input.
  void sauve_maille();
  void import_cell_morvix();
  void import_cel_icsd();
  void parametres_cry();
  void enter_keyb_param();
  void set_numero();
  void verification();
  void set_systeme();
  void click_groupe_espace();
  void Voir_conditions();
  void rase_raies_indx();
  void print_result();
  // Candidate list and analysis tools.
  void open_crysfire();
  void onclicklistbox4();
  void reread();
  void sortie_crysfire();
  void sort();
  void BitBtn9Click();
  void calcule_supercell();
  void go_densite();
  void add_to_list();
  void go_analyse();
  void calc_best_solution();
  void go_truecell();
  void go_lepage();
  // Pairing and the tolerance boxes.
  void change_tolerance();
  void change_tolerance2();
  // Enter in Edit26 / Edit37.
  void lit_tolerance();
  void lit_tolerance2();
  void best_ang_tol();
  void selection_automatique();
  void efface_selection();
  void print_raies_select();
  void modifie_indices(int col, int row);
  void onselect_grid4(int col, int row);
  void onselect_grid5(int col, int row);
  void click_meas_refl();
  void click_calc_refl();
  // Refinement.
  void go_affinement();
  void change_param();
  void resto_param();
  void Impression_resultats();
  void change_lambda_affi();
  void select_peak(int col, int row);
  void click_stringgrid8();
  void shift_selection();
  void BitBtn17Click();
  void transfert_excel();

 public:
  // "Current values", "Measured peaks" and "Raw diagram" panels.
  TPanel* Panel19;
  QLabel* label_valeurs_courantes;
  QLabel* label_lambda_courant;
  QLabel* label_q1_courant;
  QLabel* label_q2_courant;
  QLineEdit* edit7;
  QLineEdit* Edit30;
  QLineEdit* Edit31;
  QPushButton* BitBtn12;
  TPanel* Panel20;
  QLabel* Label50;
  QLabel* Label55;
  QLineEdit* Edit49;
  QLineEdit* Edit50;
  QLineEdit* Edit38;
  QLineEdit* Edit39;
  QLabel* label_q1_pics;
  QLabel* label_q2_pics;
  TPanel* Panel21;
  QLabel* Label53;
  QLabel* Label54;
  QLineEdit* Edit48;
  QLineEdit* Edit52;
  QLineEdit* Edit42;
  QLineEdit* Edit43;
  QLabel* label_q1_profil;
  QLabel* label_q2_profil;

  // Tab area.
  TPanel* Panel1;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QWidget* TabSheet4;

  // "Measured reflections".
  TColor95Button* Color95Button14;
  TColor95Button* Color95Button1;
  TColor95Button* Color95Button3;
  TColor95Button* Color95Button4;
  TPanel* panel6;
  QLabel* Label6;
  TStringGrid* StringGrid2;
  TRadioGroup* radiogroup1;
  QPlainTextEdit* Memo2;
  QMenu* PopupMenu3;

  // "Cell parameters".
  TColor95Button* Color95Button15;
  TColor95Button* Color95Button5;
  TColor95Button* Color95Button23;
  TColor95Button* Color95Button21;
  TColor95Button* Color95Button22;
  TColor95Button* Color95Button2;
  TColor95Button* Color95Button7;
  TColor95Button* Color95Button6;
  QLabel* Label43;
  QLineEdit* Edit37;
  TPanel* Panel2;
  QListWidget* ListBox1;
  QLineEdit* edit1;
  QLineEdit* edit2;
  QLineEdit* edit3;
  QLineEdit* edit4;
  QLineEdit* edit5;
  QLineEdit* edit6;
  QListWidget* ListBox2;
  QLabel* Label44;
  QListWidget* ListBox3;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QPushButton* BitBtn6;
  QPushButton* BitBtn7;
  QPushButton* BitBtn11;
  TPanel* Panel3;
  QLabel* Label22;
  TStringGrid* StringGrid1;
  QLineEdit* Edit27;
  TPanel* Panel12;
  QListWidget* listbox4;
  QLabel* Label42;
  QLabel* Label56;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn8;
  QPushButton* BitBtn10;
  QPushButton* BitBtn9;
  QPushButton* BitBtn13;
  TPanel* Panel13;
  QProgressBar* ProgressBar1;
  // "&MORVIX Format (*.cry)", "&ICSD Format (*.ics)" under the "File" button.
  QMenu* PopupMenu2;

  // "Refl. Selection".
  TColor95Button* Color95Button9;
  TColor95Button* Color95Button16;
  TColor95Button* Color95Button19;
  QLabel* Label8;
  QLabel* Label9;
  QLineEdit* Edit26;
  TPanel* Panel5;
  TPanel* Panel4;
  TPanel* Panel7;
  QLabel* Label2;
  QLabel* Label4;
  QLabel* Label5;
  TStringGrid* StringGrid3;
  TStringGrid* StringGrid4;
  TStringGrid* StringGrid5;
  QPlainTextEdit* Memo1;

  // "Cell refinement".
  TColor95Button* Color95Button10;
  TColor95Button* Color95Button11;
  TColor95Button* Color95Button12;
  TColor95Button* Color95Button13;
  TColor95Button* Color95Button17;
  TColor95Button* Color95Button18;
  TPanel* Panel8;
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QLineEdit* Edit10;
  QLineEdit* Edit11;
  QLineEdit* Edit12;
  QLineEdit* Edit13;
  QLineEdit* Edit14;
  QLineEdit* Edit15;
  QLineEdit* Edit16;
  QLineEdit* Edit17;
  QLineEdit* Edit18;
  QLineEdit* Edit19;
  QLineEdit* Edit20;
  QLineEdit* Edit21;
  QLineEdit* Edit22;
  QLineEdit* Edit23;
  QLineEdit* Edit24;
  QLineEdit* Edit25;
  QLineEdit* Edit29;
  QLineEdit* Edit32;
  QLineEdit* Edit33;
  QLineEdit* Edit34;
  QLineEdit* Edit35;
  QLineEdit* Edit36;
  QLineEdit* Edit44;
  QLineEdit* Edit45;
  QLineEdit* Edit46;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox8;
  QLabel* Label34;
  TStringGrid* StringGrid8;
  QLineEdit* edit40;
  TStringGrid* StringGrid6;
  QLineEdit* edit41;

  // Zero-shift mode panel.
  TPanel* Panel10;
  TRadioGroup* RadioGroup2;
  QPushButton* BitBtn17;

  // The "File" button's pop-up of the seven peak kinds.
  QMenu* PopupMenu1;

  // Menu items.
  QMenu* menu_file;
  QMenu* menu_erase;
  QAction* Apropos1;
  QAction* menu_exit;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // main_window_layout.cpp
  void build_panels();
  void build_tab1();
  void build_tab2();
  void build_tab3();
  void build_tab4();
  void build_menus();
  // main_window_loading.cpp
  void build_popup_menu1();
  // Shrinks the fonts of captions and help texts that their fixed boxes would cut.
  void fit_texts();
  // The tab area fills the client area's height.
  void fit_tab_area();

  // The window manager's frame around the window (none yet before it framed it).
  QMargins frame_margins() const;
  // The outer frame, menu bar included, gets the given size.
  void fit_frame();
  // main_window_cell.cpp / main_window_pairing.cpp
  void bind_cell_tab();
  void bind_pairing_tab();
  void change_systeme();
  void note_champ();
  void controle_champ();
  // Opens a cell file through OpenDialog2 with the filter given; true when one was read.
  bool ouvre_fichier_maille(int filter_index, const std::string& default_name);
  // A tolerance box left (or Enter, `force`): stores a changed value, copies it
  // into the other boxes and pairs again. True when it did.
  bool change_tolerance_de(QLineEdit* box, bool force);
  // main_window_candidates.cpp / main_window_refinement.cpp
  void bind_candidate_list();
  void bind_refinement_tab();
  // The import of a candidate file with the reading panel shown around it.
  void lit_fichier_candidats(const std::string& name);
  // Edit37 read as tolerance_angulaire; false after "Read error on tolerance".
  bool lit_tolerance_analyse();
  // The Diagram window's forbidden lines off, as the analysis launchers want them.
  void cache_raies_interdites();
  // After "Replace" or "Restore": the cell shown and recomputed, the tables
  // refreshed, the diagram redrawn, the refinement tab shown.
  void rafraichit_affinement();
  // Full name of the last run's "morvix.out" (the current directory before any run).
  std::string rapport_affinement() const;
  void empty_all_tables();
  // Both refinement tables and their mean-square-deviation boxes.
  void empty_refinement_tables();

  // The given outer size.
  static constexpr int kWidth = 1020;
  static constexpr int kHeight = 455;

  Model& m_;
  WindowPorts& io_;
  Windows& w_;
  // Loads waiting for "Lambda missing": the peak file chosen and the profile as read.
  std::string pics_en_attente_;
  int genre_en_attente_ = 0;
  std::optional<EtatProfil> profil_en_attente_;
  // Makes a profile read apart the loaded one and shows it; false when refused.
  bool acheve_profil(const EtatProfil& lu, bool depuis_fenetre);
  QWidget* last_active_ = nullptr;
  std::string fichier_dialogue2_;  // OpenDialog2's last file name
  QMargins fitted_margins_;
  // The entry grid was edited since the list was last read from it.
  bool grille_modifiee_ = false;
};
