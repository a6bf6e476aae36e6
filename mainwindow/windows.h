#pragma once
// The sixteen windows of the program, each created once and kept for the run.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/model.h"
#include "mainwindow/about_window.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/shell_windows.h"
#include "platform/window_ports.h"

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

  // In the order of creation.
  std::vector<QWidget*> all() const;
  ~Windows();
};

// Creates the windows in order; the main window first checks the start
// directory. False (and only the main window made) when the check fails.
bool create_windows(Windows& w, Model& m, WindowPorts& io, const std::string& start_dir);
