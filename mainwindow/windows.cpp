/*
 * Builds the windows in a fixed order, lists them and takes them down again. The main window comes
 * first, because its start check decides whether the others are made, and it goes last, because
 * its painters read them. The application's focus signal is tied to it only once all the windows
 * exist, and is cut before the first one is destroyed.
 */
#include "mainwindow/windows.h"

#include <QGuiApplication>
#include <QWindow>

#include "core/text_helpers.h"

// After a failed start check every entry but the first is null, so a caller has to test them.
std::vector<QWidget*> Windows::all() const {
  return {form1.get(),     form6.get(),      fconditions.get(), fabout.get(),    flilambda.get(), fexcel.get(),
          fbest_space.get(), fbest_sol.get(), ftruecell.get(),   fsupple.get(),   fselecte.get(),  fsupercell.get(),
          flepage.get(),   finstru.get(),    Form70.get(),      fbsol_sort.get()};
}

Windows::~Windows() {
  // Destroying windows can move the focus, and the handler would then run with some of them gone.
  // The application object must still exist here.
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
    // A false result stops the start, while an exception is only reported and the remaining
    // windows are still made.
    if (!w.form1->init_crea(start_dir)) return false;
  } catch (const std::exception& e) {
    // An old work file that could not be deleted: shown, and the start goes on.
    io.set_busy(false);
    message_erreur(io, e.what());
  }
  w.form6 = std::make_unique<Tform6>(m, w.form1.get());
  w.form6->init_crea();
  w.fconditions = std::make_unique<Tfconditions>();
  w.fabout = std::make_unique<Tfabout>();
  w.flilambda = std::make_unique<Tflilambda>();
  w.fexcel = std::make_unique<Tfexcel>();
  w.fbest_space = std::make_unique<Tfbest_space>();
  w.fbest_sol = std::make_unique<Tfbest_sol>();
  w.ftruecell = std::make_unique<Tftruecell>();
  w.fsupple = std::make_unique<Tfsupple>();
  w.fselecte = std::make_unique<Tfselecte>();
  w.fsupercell = std::make_unique<Tfsupercell>();
  w.flepage = std::make_unique<Tflepage>();
  w.finstru = std::make_unique<Tfinstru>();
  w.Form70 = std::make_unique<TForm70>();
  w.fbsol_sort = std::make_unique<Tfbsol_sort>();
  Tform1* form1 = w.form1.get();
  // With form1 as context the connection cannot outlive it.
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, form1,
                   [form1](QWindow* focus) { form1->note_focus_window(focus); });
  return true;
}
