#pragma once
// The application object. Its notify() is the one catch point of every user
// command: a failed check shows its text in the error box, the normal cursor
// comes back, and the program goes on.
#include <QApplication>
#include <string>

#include "platform/ports.h"

class WindowPorts;

class ZelkwinApplication : public QApplication {
 public:
  ZelkwinApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Where the error box is shown.
  void set_ports(Ports* ports) { ports_ = ports; }
  // Shows an error caught outside the event loop the same way.
  void report(const char* text);

 private:
  Ports* ports_ = nullptr;
};

// Creates the windows for the start directory, shows the main window and the
// Diagram window and runs the message loop until the main window closes. The
// result is the exit status: 1 when the start directory lacks a required file.
int run_windows(ZelkwinApplication& app, WindowPorts& io, const std::string& start_dir);

// Runs the program from the current directory, its start directory.
int run_zelkwin(int argc, char** argv);
