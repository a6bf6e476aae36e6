#pragma once
// "Lambda missing": completes the wavelength of a peak file or a profile that
// carries none, and then finishes that load. Not modal.
#include "core/data_loads.h"
#include "mainwindow/shell_window.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Tflilambda : public ShellWindow {
  Q_OBJECT
 public:
  Tflilambda(Model& m, WindowPorts& io, Windows& windows);

  // A load needs a wavelength: 1 the peak file's, 2 the profile's. The window
  // starts afresh and shows.
  void ouvre(int mode);

  // No anode chosen; the λ1 and λ2 boxes and every label and box of the
  // wavelengths hidden; λ1 and λ2 "0". The λ box keeps its text.
  void initialise();
  // Item i (0 to 5) of the anode list chosen.
  void clicklistbox(int item);
  // OK: the boxes read into the header, then the load goes on.
  void lit_lambda();

  // Whose wavelength is completed: 1 peaks, 2 profile, 0 none yet.
  int mode_lambda = 0;
  // The header being completed, applied with the file.
  EnteteOnde entete;

  QFrame* Panel14;
  QLabel* Label45;
  QLabel* Label66;
  QListWidget* ListBox3;
  QLabel* Label61;
  QLabel* Label64;
  QLabel* Label44;
  QLineEdit* Edit51;
  QLineEdit* Edit54;
  QLineEdit* Edit57;
  QPushButton* BitBtn8;
};
