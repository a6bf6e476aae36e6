#pragma once
// The About window: a short text on yellow and an OK button that hides it.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class Tfabout : public QWidget {
  Q_OBJECT
 public:
  Tfabout();

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
};
