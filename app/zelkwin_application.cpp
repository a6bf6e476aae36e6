/*
 * Sets up the application, the ports, the model and the windows, then runs the event loop.
 * Exceptions derived from std::exception that leave an event handler end in notify(), which passes
 * their text to report().
 */
#include "app/zelkwin_application.h"

#include <QMessageBox>
#include <clocale>

#include "app/windows.h"
#include "core/files.h"
#include "core/model.h"
#include "core/text_helpers.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"
#include "platform/qt_ports.h"

ZelkwinApplication::ZelkwinApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Zelkwin");
  // Closing the last window does not end exec() by itself; the loop has to be ended explicitly.
  setQuitOnLastWindowClosed(false);
  // Numbers are read and written with "." whatever the locale.
  std::setlocale(LC_NUMERIC, "C");
}

void ZelkwinApplication::report(const char* text) {
  // Without ports, as before run_windows sets them, a plain message box is used.
  if (ports_) {
    ports_->set_busy(false);
    message_erreur(*ports_, text);
  } else {
    QMessageBox::critical(nullptr, applicationName(), QString::fromUtf8(text));
  }
}

bool ZelkwinApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {  // RuntimeError and the library's own
    report(e.what());
  }
  return false;
}

int run_windows(ZelkwinApplication& app, WindowPorts& io, const std::string& start_dir) {
  // w is declared after m, so the windows are destroyed before the model they refer to.
  Model m;
  app.set_ports(&io);
  Windows w;
  int status = 1;
  if (create_windows(w, m, io, start_dir)) {
    w.form1->show();
    // Visible from the start; each activation of the main window places it again.
    w.form6->place_under(w.form1.get());
    w.form6->show();
    status = app.exec();
  }
  app.set_ports(nullptr);
  return status;
}

int run_zelkwin(int argc, char** argv) {
  ZelkwinApplication app(argc, argv);
  QtPorts io;
  return run_windows(app, io, current_process_directory());
}
