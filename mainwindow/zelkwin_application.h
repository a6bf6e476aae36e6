#pragma once
// The application object. Its notify() is the one catch point of every user
// command: a failed check shows its text in the error box, the normal cursor
// comes back, and the program goes on.
#include <QApplication>

#include "platform/ports.h"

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

// Runs the program from the start directory; the result is the exit status.
int run_zelkwin(int argc, char** argv);
