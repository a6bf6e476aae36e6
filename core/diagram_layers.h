#pragma once
// What the Diagram window's redraw draws, layer by layer, computed from the
// shared data and the view: the window's dessine_diagramme is then a loop over
// these lists. Bottom to top: the white framed rectangle (0,0)-(W-1,H-1), the
// axis with its ticks, the dotted forbidden lines, the allowed lines, the
// profile, the peaks, the pair markers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/diagram_view.h"
#include "core/model.h"

// A peak: a grey line from `axe` up to row 1, then a black line from `bas` to `haut`.
struct BatonPic {
  Pixel axe, bas, haut;
};

// Pair `numero`: its number written with the top left corner at
// (obs.x - 4, 15) and a line from `obs` (on the axis) up to row 15; the number
// again at (calc.x - 4, H - 15) and a line from `calc` down to row H - 15.
// Red pen for the chosen refinement row, else blue; yellow text background.
struct MarquePaire {
  int32_t numero = 0;
  Pixel obs, calc;
  bool choisie = false;
};

struct DessinDiagramme {
  bool donnees = false;  // false: only the framed rectangle (no range yet)
  Pixel axe_debut, axe_fin;             // the axis line, black
  std::vector<Graduation> graduations;  // black
  int32_t y_axe = 0;                    // lines run from this row down to H - 1
  std::vector<int32_t> interdites;      // columns of the dotted forbidden lines, green RGB(0,128,0)
  std::vector<int32_t> permises;        // columns of the solid allowed lines, same green
  std::vector<Pixel> profil;            // one black polyline of 1020 points; empty = no profile layer
  std::vector<BatonPic> pics;
  std::vector<MarquePaire> paires;
  // Captions; an empty text leaves the label as it is.
  std::string legende_calculees;  // Label3
  std::string legende_profil;     // Label1 (right-aligned on Panel1)
  std::string legende_pics;       // Label2
};

// The whole redraw's content: the view (calcule_vue), the axis, the flags of
// the calculated list for the current group and setting (marque_raies_interdites,
// which the automatic pairing reads), then every layer. The forbidden lines
// are drawn while `interdites_visibles` ("See forbidden lines" up). Lines
// mirrored at negative angles join their layer when the view reaches below 0.
// false when theta2_max is 0 (frame only, no flags, no captions). A zero-width
// range throws the floating-point division text. `out` keeps its capacity.
bool prepare_dessin(Model& m, VueDiagramme& v, bool interdites_visibles, DessinDiagramme& out);
