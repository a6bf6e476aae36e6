#pragma once
// The windows in a fresh start directory holding the seven space-group
// tables, with the main window shown and active so that clicks, keys and
// focus moves reach the real controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <filesystem>

#include "app/windows.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "core/model.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"
#include "tests/support/app_environment.h"
#include "tests/support/scratch_dir.h"

inline constexpr const char* kTables[7] = {"cubi.pos", "hexa.pos", "mono.pos", "orth.pos",
                                           "rhom.pos", "tetr.pos", "tric.pos"};

// 2θ of a cubic reflection by Bragg's law, in degrees.
inline double bragg_cubique(double a, double lambda, int h, int k, int l) {
  const double d = a / std::sqrt(double(h * h + k * k + l * l));
  return 2 * std::asin(lambda / (2 * d)) * 180 / M_PI;
}

class TabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* t : kTables)
      std::filesystem::copy_file(std::filesystem::path(ZELKWIN_SOURCE_DIR) / "data" / t, dir_.path() / t);
    dir_.write("libmorvix.so", "x");
    dir_.write("libtavrik2.so", "x");
    ASSERT_TRUE(create_windows(w, m, io, dir_.str()));
    AppEnvironment::app->set_ports(&io);
    // The Diagram window first: it shows again whenever the main window becomes active.
    d().show();
    f().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
    f().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
  }
  void TearDown() override {
    AppEnvironment::app->set_ports(nullptr);
    for (QWidget* x : w.all())
      if (x) x->hide();
  }

  Tform1& f() { return *w.form1; }
  Tform6& d() { return *w.form6; }
  template <typename T>
  T* named(const char* name) {
    T* c = f().findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  void click_button(const char* name) { click(named<QAbstractButton>(name)); }
  // A click on the item of a list with that text.
  void choose(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    list->scrollToItem(items[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
  }
  // Clicks into the box, replaces its text by typing, and leaves it with Tab.
  void type(QLineEdit* box, const QString& text, bool leave = true) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    if (text.isEmpty())
      QTest::keyClick(box, Qt::Key_Delete);
    else
      QTest::keyClicks(box, text);
    if (leave) QTest::keyClick(box, Qt::Key_Tab);
  }
  // A click on a cell of a grid (row in grid rows, the header being row 0).
  void click_cell(TStringGrid* g, int col, int row) {
    QTableWidgetItem* it = g->item(row - 1, col);
    if (!it) {
      it = new QTableWidgetItem;
      g->setItem(row - 1, col, it);
    }
    g->scrollToItem(it);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(it).center());
  }

  // "Keyboard", then the system, the group and the cell, λ and the range typed.
  void type_cell(const QString& system, const QString& group, const std::array<QString, 6>& cell,
                 const QString& lambda, const QString& from, const QString& to) {
    f().PageControl1->setCurrentWidget(f().TabSheet2);
    click_button("Color95Button15");
    choose(f().ListBox1, system);
    QLineEdit* boxes[6] = {f().edit1, f().edit2, f().edit3, f().edit4, f().edit5, f().edit6};
    for (int i = 0; i < 6; ++i)
      if (!cell[i].isNull()) type(boxes[i], cell[i]);
    type(f().edit7, lambda);
    type(f().Edit30, from);
    type(f().Edit31, to);
    if (!group.isEmpty()) choose(f().ListBox2, group);
  }
  // Peaks in the model as a loader leaves them.
  void peaks(const std::vector<double>& t2, const std::string& file = "peaks.prn") {
    m.nb_pics = 0;
    for (double p : t2) {
      ++m.nb_pics;
      m.pic_2theta[m.nb_pics] = m.pic_2theta_lu[m.nb_pics] = p;
      m.pic_aire[m.nb_pics] = 100;
    }
    m.fichier_pics = dir_.file(file);
  }

  ScratchDir dir_{"zelkwin_tabs"};
  Model m;
  ScriptedWindowPorts io;
  Windows w;
};
