/*
 * Makes the program's windows, passes focus changes on to them and takes them down in a fixed
 * order. create_windows fills the set one window at a time and connects the focus signal last, so
 * the signal finds all of them in place. The destructor cuts that connection first and then
 * destroys the windows, form1 last.
 */
#include "app/windows.h"

#include <QGuiApplication>
#include <QWindow>

#include "analysis/best_solution_window.h"
#include "analysis/best_space_group_window.h"
#include "analysis/candidate_sort_window.h"
#include "analysis/cell_transformation_window.h"
#include "analysis/density_window.h"
#include "analysis/found_cells_window.h"
#include "analysis/lepage_instructions_window.h"
#include "analysis/lepage_window.h"
#include "analysis/result_sort_window.h"
#include "analysis/truecell_window.h"
#include "core/text_helpers.h"
#include "mainwindow/about_window.h"
#include "mainwindow/conditions_window.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/excel_window.h"
#include "mainwindow/lambda_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/shell_window.h"

Windows::Windows() = default;

// The set keeps ownership of the pointers. A window not created yet is null here, so callers test
// each entry.
std::vector<QWidget*> Windows::all() const {
  return {form1.get(),     form6.get(),      fconditions.get(), fabout.get(),    flilambda.get(), fexcel.get(),
          fbest_space.get(), fbest_sol.get(), ftruecell.get(),   fsupple.get(),   fselecte.get(),  fsupercell.get(),
          flepage.get(),   finstru.get(),    Form70.get(),      fbsol_sort.get()};
}

void Windows::note_focus_window(QWindow* focus) {
  // Qt reports a null focus window when the focus leaves the program.
  if (!focus || !form1) return;
  QWidget* active = nullptr;
  for (QWidget* w : all())
    if (w && w->windowHandle() == focus) active = w;
  if (!active) return;  // a message box or a dialog
  form1->note_active_window(active);
  // dynamic_cast gives null for a null entry and for a window that is not a ShellWindow, so both
  // are passed over.
  for (QWidget* w : all())
    if (auto* s = dynamic_cast<ShellWindow*>(w)) s->note_active_window(active);
}

Windows::~Windows() {
  // Destroying windows can move the focus, and the handler would then walk a set that is partly
  // gone.
  if (form1) QObject::disconnect(qGuiApp, nullptr, form1.get(), nullptr);
  // The other windows go first: the main window's painters read them.
  fbsol_sort.reset();
  Form70.reset();
  finstru.reset();
  flepage.reset();
  fsupercell.reset();
  fselecte.reset();
  fsupple.reset();
  ftruecell.reset();
  fbest_sol.reset();
  fbest_space.reset();
  fexcel.reset();
  flilambda.reset();
  fabout.reset();
  fconditions.reset();
  form6.reset();
  form1.reset();
}

bool create_windows(Windows& w, Model& m, WindowPorts& io, const std::string& start_dir) {
  w.form1 = std::make_unique<Tform1>(m, io, w);
  try {
    if (!w.form1->init_crea(start_dir)) return false;
  } catch (const std::exception& e) {
    // An old work file that could not be deleted: shown, and the start goes on.
    io.set_busy(false);
    message_erreur(io, e.what());
  }
  w.form6 = std::make_unique<Tform6>(m, io, w);
  w.form6->init_crea();
  w.fconditions = std::make_unique<Tfconditions>(m, io, w);
  w.fabout = std::make_unique<Tfabout>(m, io, w);
  w.flilambda = std::make_unique<Tflilambda>(m, io, w);
  w.fexcel = std::make_unique<Tfexcel>(m, io, w);
  w.fbest_space = std::make_unique<Tfbest_space>(m, io, w);
  w.fbest_sol = std::make_unique<Tfbest_sol>(m, io, w);
  w.ftruecell = std::make_unique<Tftruecell>(m, io, w);
  w.fsupple = std::make_unique<Tfsupple>(m, io, w);
  w.fselecte = std::make_unique<Tfselecte>(m, io, w);
  w.fsupercell = std::make_unique<Tfsupercell>(m, io, w);
  w.flepage = std::make_unique<Tflepage>(m, io, w);
  w.finstru = std::make_unique<Tfinstru>(m, io, w);
  w.Form70 = std::make_unique<TForm70>(m, io, w);
  w.fbsol_sort = std::make_unique<Tfbsol_sort>(m, io, w);
  // form1 is the context object, so its destruction also drops the connection, and the destructor
  // can disconnect by naming it. The lambda keeps a reference to w, which must therefore stay at
  // the same address while connected.
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, w.form1.get(),
                   [&w](QWindow* focus) { w.note_focus_window(focus); });
  return true;
}
