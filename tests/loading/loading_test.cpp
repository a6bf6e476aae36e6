/*
 * Checks how a file and its wavelength are judged before the data become the working set: the kind
 * of file from its extension, the anode from the wavelength, and whether peaks and profile belong
 * together. Most of the rules meet in the Model: the derive_ and complete_ functions fill in a
 * header, accord_pics and accord_profil compare the two wavelengths, and the prend_ functions copy
 * a header into the working fields. The last test covers the sort that keeps the peak arrays in
 * step.
 */
#include <gtest/gtest.h>

#include "core/loading.h"
#include "core/startup.h"

// A known extension in all lower or all upper case decides the kind, whatever the menu says;
// otherwise the menu kind is returned, as for the mixed case of SCAN.Dif. Only the end of the file
// name counts, so /d.dif/noext and archive.dif.bak both keep the menu kind.
TEST(FileKind, PeakFilesByTheExtensionOfTheirName) {
  struct Case {
    const char* path;
    int32_t menu, kind;
  };
  const Case cases[] = {
      {"/data/scan.dif", 4, 1},        {"/data/scan.DIF", 7, 1},   {"/data/run.txt/peaks.dif", 7, 1},
      {"/data/peaks.txt", 1, 2},       {"/d/p.TXT", 1, 2},         {"/d/p.dat", 1, 3},
      {"/d/p.DAT", 1, 3},              {"/d/p.di", 1, 4},          {"/d/p.DI", 1, 4},
      {"/d/p.PRN", 1, 5},              {"/d/p.prn", 1, 5},         {"/d/p.cdt", 1, 6},
      {"/d/p.CDT", 1, 6},              {"/d/SCAN.Dif", 5, 5},      {"/d/p.xy", 7, 7},
      {"/d/noext", 3, 3},              {"/d.dif/noext", 3, 3},     {"/d/archive.dif.bak", 2, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(genre_fichier_pics(c.path, c.menu), c.kind) << c.path;
}

TEST(FileKind, ProfilesAndCells) {
  EXPECT_EQ(genre_fichier_profil("/d/scan.raw", 3), 1);
  EXPECT_EQ(genre_fichier_profil("/d/scan.dat", 1), 2);
  EXPECT_EQ(genre_fichier_profil("/d/scan.cpi", 1), 3);
  EXPECT_EQ(genre_fichier_profil("/d/scan.rd", 1), 4);
  EXPECT_EQ(genre_fichier_profil("/d/scan.RAW", 3), 3);  // lower case only
  EXPECT_EQ(genre_fichier_profil("/d.rd/scan", 2), 2);
  EXPECT_TRUE(est_fichier_icsd("/x/quartz.ics"));
  EXPECT_FALSE(est_fichier_icsd("/x.ics/quartz.cry"));
}

TEST(Anodes, NamedFromTheWavelength) {
  struct Case {
    reel lambda, tolerance;
    const char* anode;
  };
  // 1.5468 is 0.005 away from the mean Cu wavelength 1.5418: too far for kAnodePics, near enough
  // for kAnodeProfil. Zero and negative wavelengths name no anode.
  const Case cases[] = {
      {1.54056, kAnodePics, "Cu"},   {1.5468, kAnodePics, "?"},    {1.5468, kAnodeProfil, "Cu"},
      {0.7107, kAnodePics, "Mo"},    {1.93604, kAnodePics, "Fe"},  {2.2897, kAnodePics, "Cr"},
      {1.7902, kAnodeProfil, "Co"},  {0, kAnodePics, "?"},         {-1.5418, kAnodePics, "?"},
      {1.0, kAnodeProfil, "?"},
      {static_cast<single>(1.5468), kAnodePics, "?"},  // a 4-byte wavelength at the limit is at the limit
  };
  for (const Case& c : cases) EXPECT_EQ(anode_de_longueur_onde(c.lambda, c.tolerance), c.anode) << c.lambda;

  chaine_n<2> a = "Cu";
  // A known anode is kept even when the wavelength points to another; a "?" or an empty name is
  // replaced.
  complete_anode(a, 0.7107, kAnodePics);
  EXPECT_EQ(a, "Cu");
  a = "? ";
  complete_anode(a, 0.7107, kAnodePics);
  EXPECT_EQ(a, "Mo");
  a = "";
  complete_anode(a, 0, kAnodePics);
  EXPECT_EQ(a, "?");
}

TEST(Wavelengths, PeaksAgainstAProfile) {
  struct Case {
    reel profil, pics;
    Accord accord;
  };
  // With no profile wavelength the peaks become the working set. Otherwise a difference up to and
  // including 0.01 is accepted, so 1.5518 passes and 1.552 (0.0102) does not.
  const Case cases[] = {
      {0, 1.5406, Accord::Travail},
      {1.5418, 1.5406, Accord::Accepte},
      {1.5418, 1.5518, Accord::Accepte},  // 0.01 exactly
      {1.5418, 1.5318, Accord::Accepte},
      {1.5418, static_cast<single>(1.5518), Accord::Accepte},
      {1.5418, 1.552, Accord::Refuse},
      {1.5418, 1.5300, Accord::Refuse},
  };
  for (const Case& c : cases) {
    Model m;
    m.profil_lambda = c.profil;
    m.pics_lambda = c.pics;
    m.nb_pics = 10;
    EXPECT_EQ(accord_pics(m), c.accord) << c.pics;
    if (c.profil != 0) {
      EXPECT_EQ(accord_profil(m), c.accord) << c.pics;
    }
  }
  // Differences within about 1e-6 of the limit count as equal to it: 9e-7 gives 0, 1.1e-6 gives
  // ±1. This absorbs the rounding of 4-byte wavelengths.
  EXPECT_EQ(compare_a_limite(0.0100009, 0.01), 0);
  EXPECT_EQ(compare_a_limite(0.0100011, 0.01), 1);
  EXPECT_EQ(compare_a_limite(0.0049989, 0.005), -1);
}

// With no peaks loaded the peak wavelength is unknown, whatever stayed in the header.
TEST(Wavelengths, ProfileAfterErasedPeaksBecomesTheWorkingSet) {
  Model m;
  m.pics_lambda = 0.7107;
  m.nb_pics = 0;
  m.profil_lambda = 1.5418;
  m.profil_lambda1 = 1.54056;
  m.profil_lambda2 = 1.54439;
  m.profil_ratio = 0.5;
  m.profil_2theta_debut = 10;
  m.profil_2theta_fin = 80;
  ASSERT_EQ(accord_profil(m), Accord::Travail);
  prend_longueur_onde_profil(m);
  EXPECT_EQ(m.lambda, 1.5418);
  EXPECT_EQ(m.lambda2, 1.54439);
  EXPECT_EQ(m.ratio, 0.5);
  EXPECT_EQ(m.theta2_min, 10);
  EXPECT_EQ(m.theta2_min_initial, 10);
  EXPECT_EQ(m.theta2_max_initial, 80);
  // Once there are peaks their 0.7107 counts again, and it lies far from 1.5418.
  m.nb_pics = 5;
  EXPECT_EQ(accord_profil(m), Accord::Refuse);
}

TEST(Wavelengths, PeakHeaderDerivesAndBecomesTheWorkingSet) {
  struct Case {
    reel l1, l2, expected;
  };
  // The first wavelength wins over the second, and a mean already in the header, as in the model
  // further down, is left alone.
  for (const Case& c : {Case{1.54056, 0, 1.54056}, Case{0, 1.54439, 1.54439}, Case{1.54056, 1.54439, 1.54056},
                        Case{0, 0, 0}}) {
    Model m;
    m.pics_lambda1 = c.l1;
    m.pics_lambda2 = c.l2;
    derive_longueur_onde_pics(m);
    EXPECT_EQ(m.pics_lambda, c.expected);
  }
  Model m;
  m.pics_lambda = 1.7902;
  m.pics_lambda1 = 1.78897;
  m.pics_ratio = 0.5;
  derive_longueur_onde_pics(m);
  EXPECT_EQ(m.pics_lambda, 1.7902);
  prend_longueur_onde_pics(m);
  EXPECT_EQ(m.lambda, 1.7902);
  EXPECT_EQ(m.lambda1, 1.78897);
  EXPECT_EQ(m.ratio, 0.5);
}

TEST(ProfileHeader, CompletedFromTheAnode) {
  Model m;  // "Cu" chosen in the wavelength window, 0 typed for the wavelength
  m.profil_anode = "Cu";
  m.profil_lambda1 = 1.54056;
  m.profil_lambda2 = 1.54439;
  m.profil_ratio = 0.5;
  complete_entete_profil(m, true);
  // The mean is weighted by the intensity ratio: (1.54056 + 0.5 · 1.54439) / 1.5 = 1.54184.
  EXPECT_DOUBLE_EQ(m.profil_lambda, (1.54056 + 0.5 * 1.54439) / 1.5);
  EXPECT_EQ(m.profil_anode, "Cu");

  Model f;  // a file giving its anode and wavelength only
  f.profil_anode = "co";
  f.profil_lambda = 1.7902;
  complete_entete_profil(f, false);
  EXPECT_EQ(f.profil_lambda1, 1.78897);
  EXPECT_EQ(f.profil_lambda2, 1.79285);
  EXPECT_EQ(f.profil_ratio, 0.5);
  EXPECT_EQ(f.profil_anode, "co");

  Model n;  // no anode: named from the wavelength, within 0.01
  n.profil_lambda = 1.5468;
  complete_entete_profil(n, false);
  EXPECT_EQ(n.profil_anode, "Cu");
  // Naming the anode from the wavelength does not fill in the separate lines, but the ratio still
  // becomes 0.5.
  EXPECT_EQ(n.profil_lambda1, 0);
  EXPECT_EQ(n.profil_ratio, 0.5);
  EXPECT_EQ(n.profil_lambda, 1.5468);
}

TEST(PeakSort, PositionsAsReadAndIntensitiesMoveTogether) {
  Model m;
  const double t[] = {30, 10, 20, 10, 5};
  m.nb_pics = 5;
  for (int i = 1; i <= 5; ++i) {
    m.pic_2theta[i] = t[i - 1];
    m.pic_2theta_lu[i] = t[i - 1] + 0.5;
    m.pic_aire[i] = i;
  }
  // The arrays count from 1. The areas of the two peaks at 10 (2 and 4) are not checked, which
  // leaves their order open; the peak at 30, read first, must carry its area 1 to the end.
  trie_pics(m);
  const double sorted[] = {5, 10, 10, 20, 30};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(m.pic_2theta[i], sorted[i - 1]);
    EXPECT_EQ(m.pic_2theta_lu[i], sorted[i - 1] + 0.5);
  }
  EXPECT_EQ(m.pic_aire[1], 5);
  EXPECT_EQ(m.pic_aire[5], 1);
  EXPECT_EQ(m.pic_aire[4], 3);
}
