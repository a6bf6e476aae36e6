/*
 * Shows the diffraction diagram and turns mouse and tool-bar actions into changes of the view or
 * the shared model. Most actions change vue or m_ first, then call dessine_diagramme, which clears
 * the picture, has prepare_dessin fill dessin_ and draws its layers in order. During a drag the
 * picture is instead restored from the copy taken at the press, without a full redraw. Work that
 * also concerns the main window goes through w_.form1, which is tested before use because it may
 * be null.
 */
#include "mainwindow/diagram_window.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "app/windows.h"
#include "controls/colors.h"
#include "controls/diagram_canvas.h"
#include "controls/image_control.h"
#include "controls/radio_group.h"
#include "controls/text_lists.h"
#include "controls/up_down.h"
#include "core/forbidden_lines.h"
#include "mainwindow/main_window.h"

namespace {

// In these values the low byte is red and the high one blue: 0xF4FFE1 is blue 244, green 255, red
// 225.
constexpr uint32_t kGreen = 0x008000;      // RGB(0, 128, 0)
constexpr uint32_t kGrey = 0x808080;       // RGB(128, 128, 128)
constexpr uint32_t kBlue = 0xFF0000;       // RGB(0, 0, 255)
constexpr uint32_t kToolBar = 0xF4FFE1;    // RGB(225, 255, 244)
constexpr uint32_t kTeal = 0x808000;       // RGB(0, 128, 128)
constexpr int kPanelHeight = 32;
constexpr int kButton = 30;
constexpr int kPairRow = 15;  // pair numbers and their lines end 15 pixels from the edges

// A tool-bar picture drawn on a transparent 24 x 24 square.
QIcon glyph(const std::function<void(QPainter&)>& draw) {
  QPixmap pm(24, 24);
  // A new pixmap holds undefined pixels, so it is cleared before drawing.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return QIcon(pm);
}

// A 30 x 30 button of the tool bar at (x, 0) with its hint and picture.
template <typename Button>
Button* tool_button(QWidget* parent, const char* name, int x, const QString& hint, const QIcon& icon) {
  auto* b = new Button(parent);
  b->setObjectName(name);
  b->setGeometry(x, 0, kButton, kButton);
  b->setToolTip(hint);
  b->setIcon(icon);
  b->setIconSize(QSize(22, 22));
  // Without focus, a click on the tool bar leaves the keyboard where it was.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// A caption label with its own background and text colours, shown only while it has a text.
QLabel* caption(QWidget* parent, const char* name, uint32_t background, uint32_t text) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  // A label paints no background by itself, so the Window colour would not show without this.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, to_qcolor(background));
  p.setColor(QPalette::WindowText, to_qcolor(text));
  l->setPalette(p);
  l->hide();
  return l;
}

}  // namespace

void Tform6::set_caption(QLabel* l, const QString& text) {
  // An unchanged text returns early, so a redraw with the same captions neither resizes nor shows
  // anything again. A new label is empty and hidden already, which agrees with this shortcut.
  if (l->text() == text) return;
  l->setText(text);
  l->adjustSize();
  l->setVisible(!text.isEmpty());
}

Tform6::Tform6(Model& m, WindowPorts& io, Windows& windows) : QWidget(nullptr), m_(m), io_(io), w_(windows) {
  setObjectName("Tform6");
  setWindowTitle("Diagram");
  setFont(QFont("MS Sans Serif", 8));
  set_background(this, kSilver);
  // Showing the diagram must not take the activation from the window the user is working in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Delivers move events with no button held, which mouseMoveEvent needs to empty the readout.
  setMouseTracking(true);
  resize(1020, 280);
  move(0, 456);

  Image1 = new TImage(this);
  Image1->setObjectName("Image1");
  connect(Image1, &TImage::mouse_down, this, &Tform6::souris_onmouseDown);
  connect(Image1, &TImage::mouse_move, this, &Tform6::affiche_theta);
  connect(Image1, &TImage::mouse_up, this, &Tform6::MouseUp_image1);
  connect(Image1, &TImage::resized, this, &Tform6::dessine_diagramme);
  // Needs Image1, whose picture is the drawing surface, so it comes after it.
  canvas_ = std::make_unique<DiagramCanvas>(Image1->picture, font());

  Label2 = caption(this, "Label2", kWhite, kBlack);
  Label2->move(0, 0);
  Label1 = caption(this, "Label1", kWhite, kRed);
  Label3 = caption(this, "Label3", kWhite, kTeal);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Panel1->setLineWidth(1);
  QFont panel_font = font();
  panel_font.setPixelSize(13);
  Panel1->setFont(panel_font);
  // The tool bar comes before lay_out: resizing Image1 can lead to a redraw, and a redraw reads
  // RadioGroup1 and SpeedButton2.
  build_tool_bar();
  lay_out();
}

// Defined here, where DiagramCanvas is a complete type, as the unique_ptr needs to delete it.
Tform6::~Tform6() = default;

void Tform6::build_tool_bar() {
  QWidget* p = Panel1;
  RadioGroup1 = new TRadioGroup(p, QString(), {"θ", "2θ"}, 2);
  RadioGroup1->setObjectName("RadioGroup1");
  QFont greek = font();
  greek.setPixelSize(16);
  greek.setBold(true);
  RadioGroup1->setFont(greek);
  RadioGroup1->layout()->setContentsMargins(4, 15, 4, 0);
  // The group starts 15 pixels above the panel, which clips its top. The top margin of 15 keeps
  // the two choices inside the visible 30 rows.
  RadioGroup1->setGeometry(1, -15, 100, 45);
  // Set before the connection, so the starting choice of 2θ does not reach change_theta_2theta.
  RadioGroup1->set_item_index(1);
  connect(RadioGroup1, &TRadioGroup::clicked, this, &Tform6::change_theta_2theta);

  Edit4 = new QLineEdit(p);
  Edit4->setObjectName("Edit4");
  Edit4->setReadOnly(true);
  Edit4->setGeometry(100, 3, 141, 24);
  Edit4->setFocusPolicy(Qt::NoFocus);
  Edit4->setStyleSheet("QLineEdit { background: rgb(192, 192, 192); }");

  BitBtn3 = tool_button<QPushButton>(p, "BitBtn3", 242, "Load an observed diagram (RAW file)", glyph([](QPainter& g) {
                          g.setPen(QPen(QColor(120, 90, 0), 1.5));
                          g.setBrush(QColor(240, 200, 80));
                          g.drawRect(QRectF(2, 7, 20, 14));
                          g.drawRect(QRectF(2, 4, 8, 3));
                          g.setPen(QPen(Qt::black, 1.5));
                          g.drawPolyline(QPolygonF({{4, 18}, {8, 11}, {11, 15}, {14, 9}, {20, 18}}));
                        }));
  connect(BitBtn3, &QPushButton::clicked, this, &Tform6::charge_spectre);
  BitBtn5 = tool_button<QPushButton>(p, "BitBtn5", 272, "Delete the RAW diagram", glyph([](QPainter& g) {
                          g.setPen(QPen(Qt::black, 1.5));
                          g.drawPolyline(QPolygonF({{2, 18}, {6, 10}, {10, 15}, {14, 6}, {22, 18}}));
                          g.setPen(QPen(QColor(200, 0, 0), 3));
                          g.drawLine(QPointF(5, 5), QPointF(19, 19));
                          g.drawLine(QPointF(19, 5), QPointF(5, 19));
                        }));
  connect(BitBtn5, &QPushButton::clicked, this, &Tform6::efface_diagramme_raw);

  UpDown1 = new TUpDown(p, Qt::Horizontal, 0, 360, -1, kUpDown1Depart);
  UpDown1->setObjectName("UpDown1");
  UpDown1->setGeometry(302, 0, kButton, kButton);
  UpDown1->setToolTip("Move the diagram");
  connect(UpDown1, &TUpDown::clicked, this, &Tform6::shifte_diagramme);
  UpDown2 = new TUpDown(p, Qt::Vertical, kUpDown2Min, kUpDown2Max, 5, kUpDown2Depart);
  UpDown2->setObjectName("UpDown2");
  UpDown2->setGeometry(332, 0, kButton, kButton);
  UpDown2->setToolTip("Modify the diagram scale");
  connect(UpDown2, &TUpDown::clicked, this, &Tform6::echelle_modi);

  BitBtn4 = tool_button<QPushButton>(p, "BitBtn4", 362, "Reset the diagram", glyph([](QPainter& g) {
                          QFont f("Arial");
                          f.setPixelSize(14);
                          f.setBold(true);
                          g.setFont(f);
                          g.setPen(QColor(0, 0, 160));
                          g.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, "Z-");
                        }));
  connect(BitBtn4, &QPushButton::clicked, this, &Tform6::reset_dessin);

  SpeedButton1 = tool_button<QToolButton>(p, "SpeedButton1", 394, "Print screen", glyph([](QPainter& g) {
                                g.setPen(QPen(Qt::black, 1.2));
                                g.setBrush(Qt::white);
                                g.drawRect(QRectF(7, 2, 10, 8));
                                g.setBrush(QColor(160, 160, 160));
                                g.drawRect(QRectF(2, 10, 20, 8));
                                g.setBrush(Qt::white);
                                g.drawRect(QRectF(6, 15, 12, 7));
                              }));
  connect(SpeedButton1, &QToolButton::clicked, this, &Tform6::imprime_ecran);
  SpeedButton2 = tool_button<QToolButton>(p, "SpeedButton2", 424, "See forbidden lines", glyph([](QPainter& g) {
                                g.setPen(QPen(QColor(0, 128, 0), 2, Qt::DotLine));
                                for (int x : {6, 12, 18}) g.drawLine(QPointF(x, 3), QPointF(x, 21));
                              }));
  SpeedButton2->setCheckable(true);
  // Down means forbidden lines hidden, the starting state. It is set before the connection, so
  // change_extinc does not run here.
  SpeedButton2->setChecked(true);
  connect(SpeedButton2, &QToolButton::clicked, this, &Tform6::change_extinc);
  BitBtn2 = tool_button<QPushButton>(p, "BitBtn2", 455, "Reset the selected reflections", glyph([](QPainter& g) {
                          g.setPen(QPen(QColor(0, 0, 255), 2));
                          for (int x : {6, 12, 18}) g.drawLine(QPointF(x, 3), QPointF(x, 21));
                          g.setPen(QPen(QColor(200, 0, 0), 2.5));
                          g.drawLine(QPointF(3, 12), QPointF(21, 12));
                        }));
  connect(BitBtn2, &QPushButton::clicked, this, &Tform6::raze_selection);

  Label4 = new QLabel(p);
  Label4->setObjectName("Label4");
  QFont serif("MS Serif");
  serif.setPixelSize(13);
  Label4->setText("Click and drag a rectangle to \"Zoom\" and  on the \"Z- \" button to \"Unzoom\"");
  // The hint stays whole in its box, whatever font stands for the given one.
  while (serif.pixelSize() > 8 && QFontMetrics(serif).horizontalAdvance(Label4->text()) > 400)
    serif.setPixelSize(serif.pixelSize() - 1);
  // The loop above starts at 13 pixels and stops at 8, or sooner once the text fits the 400-pixel
  // width set below.
  Label4->setFont(serif);
  Label4->setGeometry(584, 8, 400, 16);

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  // The four entries end in charge_profil with the numbers 1 to 4, in this order.
  PopupMenu2->addAction("&BrukerFormat (*.raw)", this, &Tform6::lit_fichier_brucker);
  PopupMenu2->addAction("&Rietveld Format (*.dat)", this, &Tform6::lit_fichier_rietfeld);
  PopupMenu2->addAction("&CPI Format (*.cpi)", this, &Tform6::lit_fichier_cpi);
  PopupMenu2->addAction("&Philips Format (*.rd)", this, &Tform6::lit_fichier_philips);
}

void Tform6::lay_out() {
  // The image keeps 15 rows free above and below for the captions. At a height of 280 it gets 218
  // rows, from 15 to 232, and the panel starts at 248. The floor of 1 keeps a very low window from
  // giving a zero or negative height.
  const int image_height = std::max(1, height() - kPanelHeight - 30);
  Image1->setGeometry(0, 15, width(), image_height);
  Panel1->setGeometry(0, image_height + 30, width(), kPanelHeight);
  // Only the row changes: the caption sits in the strip just above the panel.
  Label3->move(Label3->x(), Panel1->y() - 15);
}

void Tform6::resizeEvent(QResizeEvent*) { lay_out(); }

// Puts window, view and model into the starting state before the first redraw, which reads them
// all.
void Tform6::init_crea() {
  for (QLabel* l : {Label2, Label3, Label1}) set_caption(l, QString());
  move(0, 456);
  resize(1020, 280);
  set_background(Panel1, kToolBar);
  lay_out();
  vue.dg_zoom_vertical = 1.0;
  // -1 marks no chosen line, as 0 could be an index.
  m_.ligne_pic_choisie = -1;
  m_.ligne_calc_choisie = -1;
  m_.tolerance_angulaire = 0.15;
  // The button and the view must hold the same shift, so both take the same constant.
  UpDown1->set_position(kUpDown1Depart);
  vue.dg_position_decalage = kUpDown1Depart;
  // Comes after the tolerance is set, since it shows the value.
  if (w_.form1) w_.form1->affiche_tolerance();
  dessine_diagramme();
}

void Tform6::init_active() { vue.dg_glisse = false; }

void Tform6::place_under(const QWidget* main_window) {
  // QRect::bottom() is the last row inside the frame, so one is added: a frame from row 0 with
  // height 456 has bottom 455 and puts this window at 456.
  QRect frame = main_window->frameGeometry();
  move(frame.left(), frame.bottom() + 1);
}

// The sense is inverted: a button that is up shows the lines. The setter below inverts in the same
// way.
bool Tform6::forbidden_lines_shown() const { return !SpeedButton2->isChecked(); }

void Tform6::set_forbidden_lines_shown(bool shown) { SpeedButton2->setChecked(!shown); }

void Tform6::dessine_diagramme() {
  QImage& picture = Image1->picture;
  // The picture follows the size of the control. A new QImage is not initialised, but the white
  // lines and the filled rectangle below cover it before any layer is drawn.
  if (picture.size() != Image1->size()) picture = QImage(Image1->size(), QImage::Format_RGB32);
  // The view takes its size and angle choice from the controls here, before prepare_dessin works
  // with it.
  vue.largeur = picture.width();
  vue.hauteur = picture.height();
  vue.theta = RadioGroup1->item_index() == 0;
  // Erased data take their captions with them.
  if (m_.fichier_profil.empty()) set_caption(Label1, QString());
  if (m_.nb_pics <= 0) set_caption(Label2, QString());

  // The frame leaves the last column and row: they are white too.
  canvas_->set_pen(kWhite);
  // These two lines clear the last column and row, and the rectangle then wipes the rest. Without
  // them, traces of an earlier drawing would stay at the right and bottom edges.
  canvas_->move_to(vue.largeur - 1, 0);
  canvas_->line_to(vue.largeur - 1, vue.hauteur);
  canvas_->move_to(0, vue.hauteur - 1);
  canvas_->line_to(vue.largeur, vue.hauteur - 1);
  canvas_->set_pen(kBlack);
  canvas_->set_brush(kWhite);
  canvas_->rectangle(0, 0, vue.largeur - 1, vue.hauteur - 1);
  // This only schedules a repaint, so layers drawn later in this call still appear.
  Image1->update();
  // With nothing to prepare, the picture stays an empty white frame.
  if (!prepare_dessin(m_, vue, forbidden_lines_shown(), dessin_)) return;

  set_caption(Label3, qs(dessin_.legende_calculees));
  Label3->move(Label3->x(), Panel1->y() - 15);
  if (!dessin_.legende_profil.empty()) {
    set_caption(Label1, qs(dessin_.legende_profil));
    // Right-aligned 2 pixels from the edge: in a panel 1020 wide, a text of 200 pixels starts at
    // 818. The position depends on the text, so it is worked out after set_caption.
    Label1->move(Panel1->width() - 2 - Label1->fontMetrics().horizontalAdvance(Label1->text()), Label2->y());
  }
  if (!dessin_.legende_pics.empty()) {
    set_caption(Label2, qs(dessin_.legende_pics));
    Label2->move(Label2->x(), 0);
  }
  draw_layers();
}

namespace {

// Vertical lines from row `top` to row `bottom` (left out), one a column: a
// column drawn just before is the same pixels again.
void draw_columns(DiagramCanvas& c, const std::vector<int32_t>& columns, int top, int bottom) {
  // The starting value stands for no column yet, so the first real column is drawn.
  int32_t last = INT32_MIN;
  for (int32_t x : columns) {
    // Compares with the previous column alone: 5, 5, 7, 5 draws 5, 7, 5. A repeat further on costs
    // time but changes no pixel.
    if (x == last) continue;
    last = x;
    c.move_to(x, top);
    c.line_to(x, bottom);
  }
}

}  // namespace

// The order of the layers matters, since a later one covers an earlier one where they cross: axis,
// forbidden lines, permitted lines, profile, peaks, then pairs on top.
void Tform6::draw_layers() {
  DiagramCanvas& c = *canvas_;
  const DessinDiagramme& d = dessin_;
  const int h = vue.hauteur;

  c.set_pen(kBlack);
  c.move_to(d.axe_debut.x, d.axe_debut.y);
  c.line_to(d.axe_fin.x, d.axe_fin.y);
  for (const Graduation& g : d.graduations) {
    c.move_to(g.position.x, g.position.y);
    // The tick goes 5 pixels down from the axis and its label starts where it ends, 10 pixels to
    // the left as a rough centring.
    c.line_to(g.position.x, g.position.y + 5);
    c.text_out(g.position.x - 10, g.position.y + 5, qs(g.texte));
  }

  c.set_pen(kGreen, true);
  // The bottom row h - 1 is left out of the lines.
  draw_columns(c, d.interdites, d.y_axe, h - 1);
  c.set_pen(kGreen);
  // Drawn after the forbidden lines, so a permitted line covers a forbidden one in the same
  // column.
  draw_columns(c, d.permises, d.y_axe, h - 1);

  // The test protects front(). A profile of one point passes it but draws no segment.
  if (!d.profil.empty()) {
    c.set_pen(kBlack);
    c.move_to(d.profil.front().x, d.profil.front().y);
    for (std::size_t i = 1; i < d.profil.size(); ++i) c.line_to(d.profil[i].x, d.profil[i].y);
  }

  for (const BatonPic& b : d.pics) {
    c.set_pen(kGrey);
    c.move_to(b.axe.x, b.axe.y);
    // A grey guide rises from the axis to row 1, just under the top of the frame; the black bar of
    // the peak is then drawn over it.
    c.line_to(b.axe.x, 1);
    c.set_pen(kBlack);
    c.move_to(b.bas.x, b.bas.y);
    c.line_to(b.haut.x, b.haut.y);
  }

  if (!d.paires.empty()) {
    c.set_brush(kYellow);
    for (const MarquePaire& p : d.paires) {
      const QString number = QString::number(p.numero);
      c.text_out(p.obs.x - 4, kPairRow, number);
      // This pen serves both lines of the pair, the one up to the observed peak's number and the
      // one down to the calculated line's number.
      c.set_pen(p.choisie ? kRed : kBlue);
      c.move_to(p.obs.x, p.obs.y);
      c.line_to(p.obs.x, kPairRow);
      // With a picture 218 rows high, the lower number starts at row 203.
      c.text_out(p.calc.x - 4, h - kPairRow, number);
      c.move_to(p.calc.x, p.calc.y);
      c.line_to(p.calc.x, h - kPairRow);
    }
    // Later drawing starts from a black pen again. The brush stays yellow until dessine_diagramme
    // sets it to white.
    c.set_pen(kBlack);
  }
}

void Tform6::souris_onmouseDown(Qt::MouseButton, int x, int y) {
  appui_souris(vue, x, y);
  // QImage shares its pixels until one copy is written to, so this snapshot is cheap, and later
  // drawing on the picture does not alter it.
  image_appui = Image1->picture;
  io_.copy_image(image_appui);
}

// Called for each move over the image. It fills the readout, then draws the zoom rectangle if
// rectangle_elastique returns one.
void Tform6::affiche_theta(int x, int y) {
  const std::optional<std::string> text = texte_curseur(vue, m_.lambda, x, y);
  // No text means nothing to show here, and the readout keeps its last value.
  if (!text) return;
  Edit4->setText(qs(*text));
  const std::optional<std::array<Pixel, 5>> band = rectangle_elastique(vue, x, y);
  // A resize since the press makes the snapshot useless, so no rectangle is drawn on a picture of
  // another size.
  if (!band || image_appui.size() != Image1->picture.size()) return;
  // Putting the snapshot back erases the rectangle of the previous move.
  Image1->picture = image_appui;
  canvas_->set_pen(kGrey);
  canvas_->move_to((*band)[0].x, (*band)[0].y);
  // Five points give the four sides.
  for (std::size_t i = 1; i < band->size(); ++i) canvas_->line_to((*band)[i].x, (*band)[i].y);
  canvas_->set_pen(kBlack);
  Image1->update();
}

void Tform6::MouseUp_image1(Qt::MouseButton button, int x, int y) {
  // Read before relache_souris, which receives the view and may end the drag there.
  const bool dragging = vue.dg_glisse;
  const ResultatRelache r = relache_souris(vue, m_, x, y);
  // The rubber band goes.
  if (dragging && image_appui.size() == Image1->picture.size()) {
    // Needed even when no action follows, as no redraw would then remove the rectangle.
    Image1->picture = image_appui;
    Image1->update();
  }
  switch (r.action) {
    case ActionRelache::Rien:
      break;
    case ActionRelache::Zoom:
      if (w_.form1) w_.form1->affiche_valeurs_courantes();
      // The scale button takes the position that goes with the zoomed view, so its next step
      // starts from there.
      UpDown2->set_position(r.position_updown2);
      dessine_diagramme();
      break;
    case ActionRelache::Clic:
      // A release that counts as a click is a pairing request, and the button decides between
      // adding and removing.
      paire_souris(button, x, y);
      break;
  }
}

void Tform6::undisplay_edit8() { Edit4->clear(); }

void Tform6::mouseMoveEvent(QMouseEvent*) { undisplay_edit8(); }

void Tform6::echelle_modi(int position) {
  change_echelle(vue, position);
  dessine_diagramme();
}

void Tform6::shifte_diagramme(int position) {
  // A false result means there is nothing to redraw.
  if (decale_diagramme(vue, m_, position)) dessine_diagramme();
}

void Tform6::reset_dessin() {
  // The view is reset first; the main window's boxes, the scale button and the picture then follow
  // it.
  const int32_t position = reinitialise_diagramme(vue, m_);
  if (w_.form1) w_.form1->affiche_valeurs_courantes();
  UpDown2->set_position(position);
  dessine_diagramme();
}

// grab() renders the whole window, tool bar and captions included, rather than the picture alone.
void Tform6::imprime_ecran() { io_.print_image(grab().toImage()); }

void Tform6::change_theta_2theta() {
  // The main window's switch takes the choice; nothing is redrawn directly here.
  if (w_.form1) w_.form1->set_angle_switch(RadioGroup1->item_index());
}

void Tform6::change_extinc() {
  if (m_.nb_raies_calc == 0) {
    // The click has already toggled the button, so with no calculated lines it is put back down.
    // setChecked does not emit clicked, so this slot is not entered again.
    SpeedButton2->setChecked(true);
    return;
  }
  if (forbidden_lines_shown())
    calcule_raies_interdites(m_, io_);
  else
    m_.nb_raies_interdites = 0;
  // The table is filled after the forbidden lines are computed or their count is set to 0, so it
  // agrees with the button.
  if (w_.form1) w_.form1->liste_diagramme();
  dessine_diagramme();
}

// The menu opens relative to the window's place on the screen, and popup() returns at once; the
// chosen entry then starts the loading.
void Tform6::charge_spectre() { PopupMenu2->popup(pos() + QPoint(150, 200)); }

void Tform6::efface_diagramme_raw() {
  if (w_.form1) w_.form1->erase_profil();
}

void Tform6::lit_fichier_brucker() {
  if (w_.form1) w_.form1->charge_profil(1);
}
void Tform6::lit_fichier_rietfeld() {
  if (w_.form1) w_.form1->charge_profil(2);
}
void Tform6::lit_fichier_cpi() {
  if (w_.form1) w_.form1->charge_profil(3);
}
void Tform6::lit_fichier_philips() {
  if (w_.form1) w_.form1->charge_profil(4);
}
