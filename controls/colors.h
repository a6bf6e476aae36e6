#pragma once
// Colours as the platform stores them: 32 bits, red in the low byte, then green, then blue.
#include <QColor>
#include <cstdint>

#include "controls/paint_helpers.h"  // to_qcolor, from_qrgb

inline constexpr uint32_t kSilver = 0xC0C0C0;
inline constexpr uint32_t kLightRed = 0xD1D1FF;
inline constexpr uint32_t kLightCyan = 0xFFFFAC;
inline constexpr uint32_t kCyan = 0xFFFF00;
inline constexpr uint32_t kPink = 0xFFEEFF;
inline constexpr uint32_t kLilac = 0xEECAFF;
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kYellow = 0x00FFFF;

inline uint32_t from_qcolor(const QColor& c) { return from_qrgb(c.rgb()); }

class QWidget;
// Fills the widget's background with the colour.
void set_background(QWidget* w, uint32_t color);
uint32_t background_of(const QWidget* w);
