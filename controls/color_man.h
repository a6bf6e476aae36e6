#pragma once
// Colour arithmetic on 32-bit colour values: red in the low byte, then green,
// then blue; the high byte is 0.
#include <cstdint>

void GetRGB(uint32_t color, int& red, int& green, int& blue);

// Rounded to the nearest integer (halves to even), then limited to 0..255.
int ClampByte(double x);

uint32_t MakeRGB(double red, double green, double blue);

// Grey of weight 20/50/30 per cent for red/green/blue, as the colour (g, g, g).
uint32_t GrayColor(uint32_t color);

// True when the grey level of the colour is 128 or more.
bool IsLightColor(uint32_t color);

// Each component moved by d, clamped to 0..255.
uint32_t LightenColor(uint32_t color, int d);
uint32_t DarkenColor(uint32_t color, int d);
