#pragma once
// What the tests of the entry tab, the saves and the result windows add to
// the tab fixture: typing into a grid cell, the menu bar's items and the
// activation of another window.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <initializer_list>

#include "tests/mainwindow/tab_fixture.h"

class EntryFixture : public TabTest {
 protected:
  // Shows a window and waits until it has the focus (the main window's
  // activation shows the Diagram window, which may take the focus at once).
  void activate(QWidget* window) {
    window->show();
    for (int i = 0; i < 5 && !window->isActiveWindow(); ++i) {
      window->activateWindow();
      QTest::qWaitForWindowActive(window, 200);
      QCoreApplication::processEvents();
    }
    ASSERT_TRUE(window->isActiveWindow()) << window->objectName().toStdString();
    QCoreApplication::processEvents();
  }

  // Clicks a cell of a grid and types into it; `end` finishes the edit (Tab
  // goes on to the next cell).
  void type_in_cell(TStringGrid* g, int col, int row, const QString& text, Qt::Key end = Qt::Key_Tab) {
    click_cell(g, col, row);
    QTest::keyClicks(g, text.left(1));  // the first key opens the cell's editor
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, g) << "no editor";
    if (text.size() > 1) QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, end);
    QCoreApplication::processEvents();
  }

  // The action of the menu bar reached by the captions of its path.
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
};
