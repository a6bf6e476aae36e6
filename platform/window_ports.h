#pragma once
// Ports that only windows use: they carry Qt images.
#include <QImage>

#include "platform/ports.h"

class WindowPorts : public Ports {
 public:
  // Prints a window's image on the default printer in landscape.
  virtual void print_image(const QImage& image) = 0;
  virtual void copy_image(const QImage& image) = 0;
  // Long runs let events through at most this often (milliseconds).
  virtual int poll_interval_ms() const { return 40; }
};
