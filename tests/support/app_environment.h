#pragma once
// The program's own application object for every test of a test program.
#include <gtest/gtest.h>

#include "app/zelkwin_application.h"

class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "zelkwin_tests";
    static char* argv[] = {name, nullptr};
    app = new ZelkwinApplication(argc, argv);
  }
  void TearDown() override { delete app; }
  static inline ZelkwinApplication* app = nullptr;
};

inline ::testing::Environment* const kAppEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
