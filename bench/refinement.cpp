// One full refinement in each engine: 500 reflections of a triclinic cell,
// all six cell parameters and the zero refined from a perturbed start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/cell_refinement_math.h"
#include "core/refinement.h"
#include "platform/scripted_ports.h"
#include "refinelib/morvix.h"

namespace {

namespace crm = cell_refinement;

constexpr double kPi = 3.14159265358979323846;
constexpr double kLambda = 1.5406;
constexpr double kTrue[6] = {6.1, 7.3, 8.2, 95.3, 101.7, 88.4};
// Lengths start up to 0.02 and angles up to 0.2 degrees away from kTrue, so both engines have
// something to refine.
constexpr double kStart[6] = {6.09, 7.32, 8.18, 95.1, 101.9, 88.6};
constexpr double kZero = 0.02;

struct Reflection {
  int h, k, l;
  double two_theta;
};

// Computes the line positions from kTrue, so a converged refinement must come back to that cell.
// The cap of 500 matches the fixed arrays in BM_calcul.
std::vector<Reflection> reflections() {
  double direct[6], recip[6], v = 0;
  for (int i = 0; i < 3; ++i) {
    direct[i] = kTrue[i];
    direct[3 + i] = kTrue[3 + i] * kPi / 180;
  }
  crm::Fault fault = crm::Fault::none;
  crm::convert_cell(direct, recip, v, fault);
  const auto rec = crm::make_reciprocal(recip);
  std::vector<Reflection> out;
  for (int h = 0; h <= 6 && out.size() < 500; ++h)
    for (int k = -6; k <= 6 && out.size() < 500; ++k)
      for (int l = -6; l <= 6 && out.size() < 500; ++l) {
        // Keeps one of hkl and -h-k-l, which share a d-spacing: at h = 0, (0 1 -2) stays and (0 -1
        // 2) goes, as does (0 0 0).
        if (h == 0 && (k < 0 || (k == 0 && l <= 0))) continue;
        crm::Fault f = crm::Fault::none;
        // t is half the diffraction angle in radians, hence t * 360 / pi for 2θ in degrees: 0.5
        // gives 57.3.
        double t = crm::bragg_angle(crm::q_value(h, k, l, rec), kLambda / 2, f);
        if (f != crm::Fault::none || t * 360 / kPi > 140) continue;
        out.push_back({h, k, l, t * 360 / kPi + kZero});
      }
  return out;
}

struct TempDir {
  std::string path;
  TempDir() {
    char t[] = "/tmp/bench_refinement_XXXXXX";
    path = mkdtemp(t);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

void BM_affinement(benchmark::State& state) {
  TempDir dir;
  Model m;
  m.repertoire_courant = dir.path;
  ScriptedPorts io;
    EntreeAffinement e;
  e.nom_pics = "bench.dif";
  e.systeme = "TRIC";
  for (int p = 1; p <= 6; ++p) {
    e.maille[p] = kStart[p - 1];
    e.drapeaux_maille[p] = 1;
  }
  e.drapeau_zero = 1;
  e.lambda = kLambda;
  const auto refl = reflections();
  e.nb_reflexions = int(refl.size());
  for (int i = 1; i <= e.nb_reflexions; ++i) {
    e.h[i] = refl[i - 1].h;
    e.k[i] = refl[i - 1].k;
    e.l[i] = refl[i - 1].l;
    e.theta2_obs[i] = refl[i - 1].two_theta;
  }
  ecrit_entree_affinement(work_path(m, "morvix.inp"), e);
  for (auto _ : state) {
    double v0, v1, sv;
    int32_t err;
    affinement(m, io, v0, v1, sv, err);
    benchmark::DoNotOptimize(v1);
    // 356.015 is the volume of kTrue; kStart gives about 355.4, so a run that leaves the cell
    // where it began fails here.
    if (err != 0 || std::fabs(v1 - 356.015) > 0.05) {
      state.SkipWithError("the refinement failed");
      break;
    }
  }
  state.counters["reflections"] = double(refl.size());
}
BENCHMARK(BM_affinement)->Unit(benchmark::kMillisecond);

void BM_calcul(benchmark::State& state) {
  TempDir dir;
  // calcul is given no path, so the process moves into the scratch folder; the old one is kept to
  // go back before dir is deleted.
  const std::string old = std::filesystem::current_path();
  if (chdir(dir.path.c_str()) != 0) {
    state.SkipWithError("cannot enter the work directory");
    return;
  }
  const auto refl = reflections();
  // Slot 0 is the zero, slot 1 the wavelength and 2 to 7 the cell; a flag of 1 refines, so only
  // the wavelength is held.
  float par0[8] = {0, float(kLambda)}, flg0[8] = {1, 0};
  for (int p = 0; p < 6; ++p) {
    par0[2 + p] = float(kStart[p]);
    flg0[2 + p] = 1;
  }
  float hh[500] = {}, kk[500] = {}, ll[500] = {}, tt0[500] = {};
  for (std::size_t i = 0; i < refl.size(); ++i) {
    hh[i] = float(refl[i].h);
    kk[i] = float(refl[i].k);
    ll[i] = float(refl[i].l);
    tt0[i] = float(refl[i].two_theta);
  }
  for (auto _ : state) {
    int16_t titre[51] = {5, 'b', 'e', 'n', 'c', 'h'};
    int16_t syst = 'T';
    float par[8], flg[8], esd[8], res[4], tt[500];
    // calcul returns the refined cell in par, so each pass needs new copies or it would start from
    // the answer.
    std::copy(par0, par0 + 8, par);
    std::copy(flg0, flg0 + 8, flg);
    std::copy(tt0, tt0 + 500, tt);
    calcul(titre, &syst, par, flg, esd, res, hh, kk, ll, tt);
    benchmark::DoNotOptimize(res[1]);
    // titre goes in with its length, 5, in front and must come back with 11 there; par[2] starts
    // 0.01 from the true value, ten times the tolerance.
    if (titre[0] != 11 || std::fabs(par[2] - kTrue[0]) > 1e-3) {
      state.SkipWithError("the refinement failed");
      break;
    }
  }
  state.counters["reflections"] = double(refl.size());
  if (chdir(old.c_str()) != 0) state.SkipWithError("cannot go back");
}
BENCHMARK(BM_calcul)->Unit(benchmark::kMillisecond);

}  // namespace
