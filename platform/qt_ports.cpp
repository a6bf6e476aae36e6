/*
 * Carries out the program's outside requests with Qt widgets, converting UTF-8 std::string to
 * QString on the way in and back on the way out. Message boxes and both file dialogs block until
 * the user answers and hang on whichever window is active at that moment. Opening and saving share
 * run_dialog, which turns the request into dialog settings and the user's choice into a
 * FileChoice. The only state kept between calls is the busy flag and the time of the last event
 * poll.
 */
#include "platform/qt_ports.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* parent_window() { return QApplication::activeWindow(); }

}  // namespace

// Splits on the bars and takes the parts in pairs: "Data|*.a;*.b|All|*" gives "Data (*.a *.b)" and
// "All (*)". A last description without a pattern is dropped, and an empty filter gives an empty
// list.
QStringList qt_filters(const std::string& filter) {
  QStringList parts = q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    // Qt separates the patterns inside the parentheses by spaces, not semicolons.
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out;
}

void QtPorts::show_error(const std::string& text) {
  QMessageBox::critical(parent_window(), QApplication::applicationName(), q(text));
}

void QtPorts::show_warning(const std::string& text) {
  QMessageBox::warning(parent_window(), QApplication::applicationName(), q(text));
}

void QtPorts::show_information(const std::string& text) {
  // Built by hand because the static QMessageBox helpers each bring their own symbol.
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), q(text), QMessageBox::Ok, parent_window());
  box.exec();
}

Answer QtPorts::ask(const std::string& text) {
  auto r = QMessageBox::question(parent_window(), QApplication::applicationName(), q(text),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (r == QMessageBox::Yes) return Answer::Yes;
  if (r == QMessageBox::No) return Answer::No;
  // Closing the box with Escape also ends here, since Qt takes Cancel as the escape button.
  return Answer::Cancel;
}

namespace {

std::optional<FileChoice> run_dialog(const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent_window(), q(r.title), q(r.initial_dir));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The program asks its own "already exists" question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  QStringList filters = qt_filters(r.filter);
  dialog.setNameFilters(filters);
  // An index out of range leaves Qt's own first choice in place. The list keeps the order of the
  // request, so 1-based index 2 is filters[1].
  if (r.filter_index >= 1 && r.filter_index <= filters.size()) dialog.selectNameFilter(filters[r.filter_index - 1]);
  if (!r.default_extension.empty()) dialog.setDefaultSuffix(q(r.default_extension));
  if (!r.default_name.empty()) dialog.selectFile(q(r.default_name));
  // A dismissed dialog gives nullopt, which callers must tell apart from a chosen path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  FileChoice c;
  c.path = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath().toStdString();
  // The index is found by comparing text, so two identical filters both report the first one; text
  // not in the list counts as filter 1.
  int idx = filters.indexOf(dialog.selectedNameFilter());
  c.filter_index = idx < 0 ? 1 : idx + 1;
  return c;
}

}  // namespace

std::optional<FileChoice> QtPorts::open_file(const FileDialogRequest& request) {
  return run_dialog(request, QFileDialog::AcceptOpen);
}

std::optional<FileChoice> QtPorts::save_file(const FileDialogRequest& request) {
  return run_dialog(request, QFileDialog::AcceptSave);
}

void QtPorts::beep() { QApplication::beep(); }

void QtPorts::set_busy(bool busy) {
  // Qt stacks override cursors. Without this test, two calls with true would push two; release
  // empties the whole stack, including overrides set elsewhere.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void QtPorts::open_report(const std::string& absolute_path) {
  // The desktop opener, given the file as one argument; never through a shell.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(q(absolute_path)).absoluteFilePath()));
}

void QtPorts::copy_text(const std::string& text) { QApplication::clipboard()->setText(q(text)); }

void QtPorts::process_events() {
  // Shared by all instances: a run may poll as often as it likes, and events go through at most
  // about every 30 ms.
  static QElapsedTimer last;
  if (!last.isValid() || last.elapsed() >= 30) {
    QApplication::processEvents();
    last.restart();
  }
}

void QtPorts::print_image(const QImage& image) {
  if (QPrinterInfo::defaultPrinter().isNull()) {
    show_error("No default printer");
    return;
  }
  QPrinter printer(QPrinterInfo::defaultPrinter());
  printer.setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&printer)) {
    show_error("The printer could not be started");
    return;
  }
  // The image grows or shrinks to the largest size that fits, from the top left corner: 800 by 400
  // on a page of 3000 by 2000 is drawn 3000 by 1500.
  QRect page = painter.viewport();
  QSize size = image.size();
  size.scale(page.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(page.topLeft(), size), image);
  painter.end();
}

void QtPorts::copy_image(const QImage& image) { QApplication::clipboard()->setImage(image); }
