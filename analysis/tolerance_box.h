#pragma once
// The read of a tolerance box of the analysis windows.
class QLineEdit;
class Tform1;
class Ports;
struct Model;

// A tolerance box read: its trimmed text becomes tolerance_angulaire and
// every other tolerance box shows it. "Read error on tolerance" and false,
// with nothing changed, when the text is not a number.
bool prend_tolerance(Model& m, Ports& io, Tform1& main_window, QLineEdit* box);
