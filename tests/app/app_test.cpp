/*
 * Checks how the program starts, survives an error and ends, with scripted ports collecting the
 * error messages that the tests then read back. The start test calls create_windows directly,
 * while the program tests go through run_windows and its message loop to an exit status. Both
 * program tests build a LoopGuard first, so a loop that fails to end gives a wrong status instead
 * of hanging. The error test lends its ports to the shared application object and must take them
 * back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "app/windows.h"
#include "app/zelkwin_application.h"
#include "core/errors.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"
#include "platform/scripted_window_ports.h"
#include "tests/support/app_environment.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(StartWindows, MissingTableStopsBeforeOtherWindows) {
  ScratchDir scratch("zelkwin_mw_missing");
  const fs::path& dir = scratch.path();
  scratch.write("raw.out", "user report");
  Model m;
  ScriptedWindowPorts io;
  Windows w;
  EXPECT_FALSE(create_windows(w, m, io, dir.string()));
  EXPECT_EQ(io.errors(), std::vector<std::string>{"File cubi.pos not found"});
  EXPECT_EQ(w.form6, nullptr);
  EXPECT_TRUE(fs::exists(dir / "raw.out"));
}

TEST(CatchPoint, ShowsTheErrorAndGoesOn) {
  ScriptedPorts io;
  AppEnvironment::app->set_ports(&io);
  io.set_busy(true);
  QPushButton button("Go");
  button.resize(40, 20);
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    ++clicks;
    // Two exception types, one per click, must both end as a message. The second click also shows
    // that the button still works after the first throw.
    if (clicks == 1) throw RuntimeError(kRangeCheckError);
    throw std::runtime_error("Floating point division by zero");
  });
  auto click = [&] {
    QPointF p(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, p, button.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, p, button.mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&button, &press);
    QCoreApplication::sendEvent(&button, &release);
  };
  click();
  EXPECT_FALSE(io.busy);
  click();
  // The application outlives this test and io is a local, so the pointer is withdrawn before io
  // goes away.
  AppEnvironment::app->set_ports(nullptr);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(io.errors(), (std::vector<std::string>{"Range check error", "Floating point division by zero"}));
}

// Ends, with status 7, a message loop that still runs after five seconds.
class LoopGuard {
 public:
  LoopGuard() {
    timer_.setSingleShot(true);
    // 7 differs from the 0 and 1 the tests expect, so a timeout cannot pass for a normal end.
    QObject::connect(&timer_, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    timer_.start(5000);
  }

 private:
  QTimer timer_;
};

TEST(Program, FailedStartExitsWithOneWithoutWaiting) {
  ScratchDir dir("zelkwin_app_no_tables");
  dir.write("libmorvix.so", "x");
  ScriptedWindowPorts io;
  LoopGuard guard;
  EXPECT_EQ(run_windows(*AppEnvironment::app, io, dir.str()), 1);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"File cubi.pos not found"});
}

TEST(Program, ClosingTheMainWindowExitsWithZero) {
  ScratchDir dir("zelkwin_app_start");
  for (const char* n : kRequiredStartFiles) dir.write(n, "x");
  ScriptedWindowPorts io;
  bool diagram_shown = false;
  // Queued before the loop exists, this runs once run_windows processes events. The windows are
  // found by object name because run_windows does not hand them out.
  QTimer::singleShot(0, qApp, [&] {
    QWidget* main_window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "Tform6") diagram_shown = w->isVisible();
      if (w->objectName() == "Tform1") main_window = w;
    }
    if (main_window) main_window->close();
  });
  LoopGuard guard;
  EXPECT_EQ(run_windows(*AppEnvironment::app, io, dir.str()), 0);
  EXPECT_TRUE(diagram_shown);
  EXPECT_TRUE(io.errors().empty());
}

}  // namespace
