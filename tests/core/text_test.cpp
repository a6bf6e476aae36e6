/*
 * Runs val_real over accepted and refused strings; a return code of 0 means accepted, and the
 * parsed value is compared for accepted rows only.
 */
#include <gtest/gtest.h>

#include "core/text.h"

TEST(ValReal, AcceptsAndRefuses) {
  struct Case { const char* text; bool ok; double value; };
  const Case cases[] = {
      {"1.5", true, 1.5},  {"  -2", true, -2}, {"+3", true, 3},   {".5", true, 0.5},  {"5.", true, 5},
      {".", true, 0},      {"1e3", true, 1000}, {"2.5E-1", true, 0.25},
      {"", false, 0},      {"-", false, 0},    {"1.5 ", false, 0}, {"1,5", false, 0}, {"abc", false, 0},
      {"1e", false, 0},    {"1.2.3", false, 0},
  };
  for (const auto& c : cases) {
    // No accepted row expects -1, so a value left unwritten shows up.
    double v = -1;
    int code = val_real(c.text, v);
    EXPECT_EQ(code == 0, c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}
