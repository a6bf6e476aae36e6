/*
 * Starts the program, runs its event loop and turns exceptions from event handlers into an error
 * box. report() ends the busy state first, so a command that threw halfway does not leave the busy
 * cursor on.
 */
#include "mainwindow/zelkwin_application.h"

#include <QMessageBox>
#include <clocale>

#include "core/errors.h"
#include "core/files.h"
#include "core/text_helpers.h"
#include "mainwindow/windows.h"
#include "platform/qt_ports.h"

ZelkwinApplication::ZelkwinApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Zelkwin");
  // Closing the last visible window does not end the event loop; something has to ask for the
  // exit.
  setQuitOnLastWindowClosed(false);
  // Numbers are read and written with "." whatever the locale.
  std::setlocale(LC_NUMERIC, "C");
}

void ZelkwinApplication::report(const char* text) {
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
  } catch (const RuntimeError& e) {
    report(e.what());
  } catch (const std::exception& e) {
    report(e.what());
  }
  return false;
}

int run_zelkwin(int argc, char** argv) {
  ZelkwinApplication app(argc, argv);
  Model m;
  QtPorts io;
  app.set_ports(&io);
  // Declared last, so the windows are destroyed before the ports, the model and the application
  // they use.
  Windows w;
  if (!create_windows(w, m, io, current_process_directory())) return 1;
  io.on_forbidden_lines_off = [&w] {
    if (w.form6) w.form6->set_forbidden_lines_shown(false);
  };
  w.form1->show();
  // Visible from the start; each activation of the main window places it again.
  w.form6->place_under(w.form1.get());
  w.form6->show();
  int status = app.exec();
  // The ports are destroyed before the application, which must not keep a pointer to them.
  app.set_ports(nullptr);
  return status;
}
