/*
 * Shows the results of a refinement as tab-separated text to be copied into a spreadsheet.
 * initialise asks the model for a run and fills Memo1 with the short or long list, according to
 * the radio group; a change of that choice fills it again. copie sends the selected part of Memo1
 * to the clipboard, so what is copied is what the box holds.
 */
#include "mainwindow/excel_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "controls/colors.h"
#include "controls/form_controls.h"
#include "controls/radio_group.h"
#include "core/text_helpers.h"

namespace {

constexpr int kTabColumns = 11;  // characters between tab stops: the widest cell is 10

}  // namespace

Tfexcel::Tfexcel(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfexcel", "Transfert to Excel", 820, 470) {
  setFont(QFont("MS Sans Serif", 8));

  Memo2 = new QPlainTextEdit(this);
  Memo2->setObjectName("Memo2");
  Memo2->setGeometry(8, 8, 804, 40);
  Memo2->setReadOnly(true);
  Memo2->setFocusPolicy(Qt::NoFocus);
  Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  set_background(Memo2, kSilver);
  Memo2->setPlainText(
      "                     Select the text to be transfered to Excel ,  copy it in the clipboard.\n"
      "                                           and paste it in an Excel window");

  RadioGroup1 = new TRadioGroup(this, "List", {"Short", "Long"}, 2);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup1->setGeometry(8, 54, 200, 44);
  // Chosen before the connection, as change would fill Memo1, which does not exist yet.
  RadioGroup1->set_item_index(0);
  connect(RadioGroup1, &TRadioGroup::clicked, this, &Tfexcel::change);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(8, 104, 804, 318);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Fixed pitch: the right-aligned numbers of each cell line up under their header.
  const QFont fixed = fixed_font();
  Memo1->setFont(fixed);
  // Eleven characters to a stop leave at least one blank after the widest cell of 10.
  Memo1->setTabStopDistance(QFontMetricsF(fixed).horizontalAdvance(QString(kTabColumns, 'x')));

  BitBtn1 = new QPushButton("Copy", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(300, 430, 90, 30);
  connect(BitBtn1, &QPushButton::clicked, this, &Tfexcel::copie);
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setGeometry(430, 430, 90, 30);
  connect(BitBtn2, &QPushButton::clicked, this, &Tfexcel::sortie);
}

ListeExcel Tfexcel::liste() const {
  // Anything but item 1 gives the short list, including no choice at all.
  return RadioGroup1->item_index() == 1 ? ListeExcel::longue : ListeExcel::courte;
}

void Tfexcel::initialise() {
  const std::optional<AffinementPourExcel> run = affinement_pour_excel(m_);
  if (!run) {
    // The box keeps its earlier text when there is no run.
    message_erreur(io_, "No results");
    return;
  }
  const std::vector<std::string> lines = fichier_excel(m_, *run, liste());
  QStringList text;
  for (const std::string& l : lines) text << QString::fromStdString(l);
  Memo1->clear();
  Memo1->setPlainText(text.join('\n'));
}

// Rebuilds the text from the model, so anything typed into the box is lost.
void Tfexcel::change() { initialise(); }

void Tfexcel::copie() {
  QString text = Memo1->textCursor().selectedText();
  // With no selection the clipboard keeps its content.
  if (text.isEmpty()) return;
  // Qt marks line ends in a selection with the paragraph separator U+2029; other programs expect a
  // newline.
  text.replace(QChar::ParagraphSeparator, '\n');
  io_.copy_text(text.toStdString());
}

void Tfexcel::sortie() { hide(); }
