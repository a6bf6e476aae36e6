/*
 * Gives the file tests one fixture whose seed methods fill the model with known values and whose
 * matching checks detect changes to them. A test seeds, runs a reader that should refuse its
 * input, then calls the check.
 */
#pragma once
// A fresh model, scripted ports and a temporary current directory per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "core/model.h"
#include "core/text_file.h"
#include "platform/scripted_ports.h"
#include "tests/support/runtime_error_of.h"
#include "tests/support/scratch_dir.h"


class FilesTest : public ::testing::Test {
 protected:
  Model m;
  ScriptedPorts io;
  ScratchDir scratch{"zelkwin_files"};

  void SetUp() override {
    // Both directories lead to the scratch directory, so files named relative to either stay
    // inside it.
    m.repertoire_courant = scratch.str();
    m.rep_travail = scratch.str();
  }

  std::string path(const std::string& name) const { return scratch.file(name); }
  std::string write(const std::string& name, const std::string& bytes) const { return scratch.write(name, bytes); }

  // Three known peaks and a header that a refused file must leave alone.
  void seed_peaks() {
    m.nb_pics = 3;
    for (int i = 1; i <= 3; ++i) {
      m.pic_2theta[i] = m.pic_2theta_lu[i] = 10.0 * i;
      // The areas are 33, 66 and 99, so a list rescaled to a maximum of 100 would be noticed.
      m.pic_aire[i] = 33.0 * i;
    }
    // 77 differs from the largest area, 99, which exposes a maximum recomputed from the list.
    m.pics_imax = 77;
    m.echantillon_pics = "before";
    m.titre_maille = "title before";
  }
  void expect_peaks_seeded() const {
    EXPECT_EQ(m.nb_pics, 3);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(m.pic_2theta[i], 10.0 * i);
      EXPECT_EQ(m.pic_2theta_lu[i], 10.0 * i);
      EXPECT_EQ(m.pic_aire[i], 33.0 * i);
    }
    EXPECT_EQ(m.pics_imax, 77);
    EXPECT_EQ(m.echantillon_pics, "before");
    EXPECT_EQ(m.titre_maille, "title before");
  }

  void seed_profile() {
    m.nb_points_profil = 2;
    m.profil_2theta[1] = 5;
    m.profil_2theta[2] = 6;
    m.profil_int[1] = 0;
    m.profil_int[2] = 100;
    // The limits 50 and 1 deliberately disagree with the intensities 0 and 100, so recomputing
    // them would fail the check.
    m.profil_imax = 50;
    m.profil_imin = 1;
  }
  void expect_profile_seeded() const {
    EXPECT_EQ(m.nb_points_profil, 2);
    EXPECT_EQ(m.profil_2theta[1], 5);
    EXPECT_EQ(m.profil_2theta[2], 6);
    EXPECT_EQ(m.profil_int[2], 100);
    EXPECT_EQ(m.profil_imax, 50);
    EXPECT_EQ(m.profil_imin, 1);
  }
};
