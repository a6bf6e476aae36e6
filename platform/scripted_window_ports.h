/*
 * Lets a test drive code that needs WindowPorts: calls common to all ports go to the script
 * member, while images are appended to two lists here. A test queues answers in script before the
 * run and reads script and the lists afterwards.
 */
#pragma once
// Window ports for tests: the scripted ports plus a record of printed and
// copied images.
#include <QImage>
#include <vector>

#include "platform/scripted_ports.h"
#include "platform/window_ports.h"

class ScriptedWindowPorts : public WindowPorts {
 public:
  // Held as a member because ScriptedPorts and WindowPorts each carry their own Ports base;
  // inheriting both would not join their methods.
  ScriptedPorts script;  // queued answers and everything shown
  std::vector<QImage> printed;
  std::vector<QImage> copied_images;

  void show_error(const std::string& t) override { script.show_error(t); }
  void show_warning(const std::string& t) override { script.show_warning(t); }
  void show_information(const std::string& t) override { script.show_information(t); }
  Answer ask(const std::string& t) override { return script.ask(t); }
  std::optional<FileChoice> open_file(const FileDialogRequest& r) override { return script.open_file(r); }
  std::optional<FileChoice> save_file(const FileDialogRequest& r) override { return script.save_file(r); }
  void beep() override { script.beep(); }
  void set_busy(bool b) override { script.set_busy(b); }
  void open_report(const std::string& p) override { script.open_report(p); }
  void copy_text(const std::string& t) override { script.copy_text(t); }
  // Reaches the empty default in Ports, so polling does nothing here.
  void process_events() override { script.process_events(); }
  void print_image(const QImage& image) override { printed.push_back(image); }
  void copy_image(const QImage& image) override { copied_images.push_back(image); }

  std::vector<std::string> errors() const { return script.errors(); }
};
