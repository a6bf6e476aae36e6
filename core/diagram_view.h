#pragma once
// The Diagram window's view arithmetic: the plotted interval and scales from
// the current range, angle <-> pixel mapping, the axis ticks, the cursor
// readout, and the mouse, scale, shift and reset operations on the view and the
// shared range. The window keeps one VueDiagramme for the whole run and does
// the drawing; everything here is plain data.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"

struct Pixel {
  int32_t x = 0, y = 0;
  bool operator==(const Pixel&) const = default;
};

struct PointDiagramme {
  reel x = 0;  // angle in the displayed unit
  reel y = 0;  // intensity
};

inline constexpr int32_t kMargeGauche = 3;
inline constexpr int32_t kMargeBas = 50;
inline constexpr int32_t kSeuilGlisse = 4;        // a release farther than this (pixels, horizontally) zooms
inline constexpr reel kLimitePixel = 1e6;         // pixel offsets are clamped to +-this before rounding
inline constexpr int32_t kUpDown2Min = 10, kUpDown2Max = 500;
inline constexpr int32_t kUpDown2Depart = 10;
inline constexpr int32_t kUpDown1Depart = 180;
inline constexpr reel kLectureTheta = 57.2957;    // θ in degrees to radians, cursor readout
inline constexpr reel kLecture2Theta = 114.592;   // 2θ in degrees to θ in radians, cursor readout

// The window's view state.
struct VueDiagramme {
  int32_t largeur = 0, hauteur = 0;  // image size: the window sets it before each use
  bool theta = false;                // θ display: every angle shown is half the stored 2θ

  int32_t dg_marge_gauche = kMargeGauche;
  int32_t dg_marge_bas = kMargeBas;
  reel dg_xmin = 0, dg_xmax = 0;     // plotted interval, displayed unit
  reel dg_xscale = 0;                // pixels a degree; 0 until a range is drawn
  reel dg_yscale = 0;                // pixels an intensity unit
  reel dg_zoom_vertical = 1.0;
  int32_t dg_position_decalage = kUpDown1Depart;
  int32_t dg_x0 = 0, dg_y0 = 0;      // where the button was pressed
  bool dg_glisse = false;            // a button is held on the image
};

// A stored 2θ, or a difference of two, in the displayed unit: halved for the θ display.
inline reel angle_montre(reel theta2, bool theta) { return theta ? theta2 / 2 : theta2; }
inline reel angle_affiche(const VueDiagramme& v, reel theta2) { return angle_montre(theta2, v.theta); }
// Row of the axis: image height - 50.
inline int32_t ligne_axe(const VueDiagramme& v) { return v.hauteur - kMargeBas; }

// Sets the margins, then the interval and scales from theta2_min..theta2_max
// widened by 2.5 % each side. false (dg_xscale 0) when theta2_max is 0: only
// the white framed rectangle is drawn. A zero-width range sets dg_xscale to 0
// and throws the floating-point division text.
bool calcule_vue(VueDiagramme& v, const Model& m);

// Data point -> pixel: Round((x - dg_xmin) * dg_xscale) + dg_marge_gauche,
// height - Round(y * dg_yscale) - dg_marge_bas; the products are clamped to
// +-10^6 first, so a far point stays far without overflowing.
Pixel vers_pixel(const VueDiagramme& v, reel x, reel y);
// The same with the row raised to 1 when smaller (the pen of the axis and peaks).
Pixel point_trace(const VueDiagramme& v, reel x, reel y);
// Pixel -> data point, the inverse mapping.
PointDiagramme vers_angle(const VueDiagramme& v, int32_t px, int32_t py);

// Tick step of an axis span.
reel pas_graduation(reel span);

// One tick: a line from `position` down 5 pixels and `texte` with its top left
// corner at (position.x - 10, position.y + 5).
struct Graduation {
  reel valeur = 0;
  Pixel position;
  std::string texte;  // 5:1, or 5:2 at the step 0.01
};
// Ticks of the axis from dg_xmin to dg_xmax at intensity 0, into out (cleared).
void graduations(const VueDiagramme& v, std::vector<Graduation>& out);

// Cursor readout over the image: "2T=" (or "T=") x 8:2 + "  d=" d 7:3.
// Nothing while dg_xscale is 0.
std::optional<std::string> texte_curseur(const VueDiagramme& v, reel lambda, int32_t px, int32_t py);

// Press on the image (any button). The window then copies the picture to the
// clipboard and keeps a copy for the rubber band.
void appui_souris(VueDiagramme& v, int32_t px, int32_t py);
// Corners of the rubber band through the cursor and the press point, closed:
// (X,Y) (x0,Y) (x0,y0) (X,y0) (X,Y). Nothing unless a drag runs on a drawn view.
std::optional<std::array<Pixel, 5>> rectangle_elastique(const VueDiagramme& v, int32_t px, int32_t py);

enum class ActionRelache { Rien, Zoom, Clic };
struct ResultatRelache {
  ActionRelache action = ActionRelache::Rien;
  int32_t position_updown2 = 0;  // for Zoom: UpDown2's new position, within its limits
};
// Release on the image. Ends the drag in every case. Rien above the image
// (py < 0) or while dg_xscale is 0. More than 4 pixels from the press
// horizontally: the range and the vertical zoom follow the rectangle (Zoom);
// the window then refreshes "Current values", sets UpDown2 without its event
// and redraws. Otherwise Clic: the window runs the mouse pairing.
ResultatRelache relache_souris(VueDiagramme& v, Model& m, int32_t px, int32_t py);

// UpDown2 moved to `position`: the vertical zoom becomes position / 10; redraw.
void change_echelle(VueDiagramme& v, int32_t position);
// UpDown1 moved to `position`: the range moves by whole degrees of 2θ; false
// when the position did not change. Redraw on true ("Current values" stay).
bool decale_diagramme(VueDiagramme& v, Model& m, int32_t position);
// Reset: the initial range, zoom 1, no drag. Gives UpDown2's position (10);
// the window refreshes "Current values" and redraws.
int32_t reinitialise_diagramme(VueDiagramme& v, Model& m);

inline constexpr int kPointsProfil = 1020;
// First profile point at or above theta2_min and last at or below
// theta2_max; false when no point lies in the range.
bool bornes_profil(const Model& m, int32_t& i1, int32_t& i2);
// The 1020-point polyline of the profile over the range, into out (cleared);
// empty when no point lies in the range. Points are not raised into the image.
void points_profil(const VueDiagramme& v, const Model& m, std::vector<Pixel>& out);
