#pragma once
// The sixteen windows on a fresh start directory that holds the real
// space-group tables, scripted ports behind the catch point, and the helpers
// that drive the controls as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <string>

#include "app/windows.h"
#include "controls/string_grid.h"
#include "core/startup.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"
#include "tests/support/app_environment.h"
#include "tests/support/scratch_dir.h"

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : kRequiredStartFiles) {
      const std::filesystem::path table = std::filesystem::path(ZELKWIN_SOURCE_DIR) / "data" / n;
      if (std::filesystem::exists(table))
        std::filesystem::copy_file(table, dir_.file(n));
      else
        dir_.write(n, "x");
    }
    AppEnvironment::app->set_ports(&io);
    ASSERT_TRUE(create_windows(w, m, io, dir_.str()));
  }
  void TearDown() override {
    for (QWidget* window : w.all())
      if (window) window->hide();
    QCoreApplication::processEvents();
    AppEnvironment::app->set_ports(nullptr);
  }

  Tform1& f() { return *w.form1; }

  template <typename T>
  T* find(QWidget* root, const char* name) {
    T* c = root->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  // Shows a window and waits until it has the focus (the main window's
  // activation shows the Diagram window, which may take the focus at once).
  void activate(QWidget* window) {
    window->show();
    for (int i = 0; i < 5 && !window->isActiveWindow(); ++i) {
      window->activateWindow();
      QTest::qWaitForWindowActive(window, 200);
      QCoreApplication::processEvents();
    }
    ASSERT_TRUE(window->isActiveWindow())
        << window->objectName().toStdString() << " active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
  }

  // The text typed into a box: a click into it, its text selected and replaced, Tab out.
  void type_box(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(box, text);
  }

  // Clicks a cell of a grid (grid rows, header 0) and types into it; `end`
  // finishes the edit (Tab moves to the next cell).
  void type_cell(TStringGrid* g, int col, int row, const QString& text, Qt::Key end = Qt::Key_Tab) {
    click_cell(g, col, row);
    QTest::keyClicks(g, text.left(1));  // the first key opens the cell's editor
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, g) << "no editor";
    if (text.size() > 1) QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, end);
    QCoreApplication::processEvents();
  }
  void click_cell(TStringGrid* g, int col, int row) {
    const QRect r = g->visualRect(g->model()->index(row - g->fixed_rows(), col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
  }

  // The action of a menu of the menu bar, by the captions of its path.
  QAction* menu_action(std::initializer_list<const char*> path) {
    QList<QAction*> actions = f().menuBar()->actions();
    QAction* found = nullptr;
    for (const char* caption : path) {
      found = nullptr;
      for (QAction* a : actions)
        if (a->text() == caption) found = a;
      if (!found) {
        ADD_FAILURE() << "no menu item " << caption;
        return nullptr;
      }
      if (found->menu()) actions = found->menu()->actions();
    }
    return found;
  }

  ScratchDir dir_{"zelkwin_win"};
  Model m;
  ScriptedWindowPorts io;
  Windows w;
};
