#pragma once
// The sixteen windows of the program, each created once and kept for the run.
// Every window is built with (Model&, WindowPorts&, Windows&) and reaches the
// others through this set; its .cpp includes the headers of the windows it touches.
#include <memory>
#include <string>
#include <vector>

struct Model;
class WindowPorts;
class QWidget;
class QWindow;

class Tform1;
class Tform6;
class Tfconditions;
class Tfabout;
class Tflilambda;
class Tfexcel;
class Tfbest_space;
class Tfbest_sol;
class Tftruecell;
class Tfsupple;
class Tfselecte;
class Tfsupercell;
class Tflepage;
class Tfinstru;
class TForm70;
class Tfbsol_sort;

struct Windows {
  std::unique_ptr<Tform1> form1;
  std::unique_ptr<Tform6> form6;
  std::unique_ptr<Tfconditions> fconditions;
  std::unique_ptr<Tfabout> fabout;
  std::unique_ptr<Tflilambda> flilambda;
  std::unique_ptr<Tfexcel> fexcel;
  std::unique_ptr<Tfbest_space> fbest_space;
  std::unique_ptr<Tfbest_sol> fbest_sol;
  std::unique_ptr<Tftruecell> ftruecell;
  std::unique_ptr<Tfsupple> fsupple;
  std::unique_ptr<Tfselecte> fselecte;
  std::unique_ptr<Tfsupercell> fsupercell;
  std::unique_ptr<Tflepage> flepage;
  std::unique_ptr<Tfinstru> finstru;
  std::unique_ptr<TForm70> Form70;
  std::unique_ptr<Tfbsol_sort> fbsol_sort;

  Windows();
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  // In the order of creation.
  std::vector<QWidget*> all() const;
  // A focus change: the main window and every small window hear which of our
  // windows became active (a message box or dialog is none of them). A window
  // that refreshes itself when it becomes active does so when the focus comes
  // to it from another of ours, not back from a box (ShellWindow::activation).
  void note_focus_window(QWindow* focus);
};

// Creates the windows in order; the main window first checks the start
// directory. False (and only the main window made) when the check fails.
bool create_windows(Windows& w, Model& m, WindowPorts& io, const std::string& start_dir);
