#pragma once
// The best solution test: the space-group scan over every candidate of the
// list that passes the filters, its result lines and its summary. The window
// reads its boxes into BestSolutionSettings, gives the candidates, and shows
// what the observer reports.
//
// Per accepted candidate the run makes it the current cell (maille,
// maille_depart, systeme, nb_groupes, groupe_espace := the first group),
// computes its reflections, calls candidate_accepted(), then scans every group
// of its system (ScanObserver's order, with "Abort" in stop_requested()); each
// kept result adds one line, reported through result_line(). The 1000th pair
// asks once per run whether to go on. At a completed end the system of the
// cell left current is looked up again and its reflections computed; the
// window then refreshes its grids and pairs again.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/result_lines.h"
#include "core/space_group_scan.h"
#include "platform/ports.h"

// One candidate of the main list: its display line and what the candidate
// list's reader made of it (nothing when the line does not read).
struct Candidate {
  std::string line;
  std::optional<solution> values;
};

struct BestSolutionFilters {
  int32_t i20_min = 18, i20_max = 20;
  reel fom_min = 0;
  reel param_max = 90;
  reel tol_maille = 0.001;      // Å, identical cells
  bool repeat_identical = false;
  // Item 0 "All", items 1..7 the systems "CUBI" .. "TRIC".
  std::array<bool, 8> systems{true, false, false, false, false, false, false, false};
};

struct BestSolutionSettings {
  BestSolutionFilters filters;
  reel tolerance = 0;
  int32_t min_count = 0;
};

// The filters of one candidate, as plain tests.
bool trop_long(const solution& s, reel param_max);  // a, b or c above the maximum
bool cellule_deja_acceptee(const solution& s, const std::vector<Cell>& accepted, reel tol_maille);
bool hors_limites(const solution& s, int32_t i20_min, int32_t i20_max, reel fom_min);  // I/I20 range, FOM
bool systeme_coche(const std::string& systeme, const std::array<bool, 8>& systems);
// The system of a candidate's cell, found on a copy: the current cell is not touched.
chaine systeme_candidat(const Model& m, const solution& s);
// With fewer than 20 peaks both I/I20 limits are the peak count.
std::optional<int32_t> limite_i20_imposee(int32_t nb_pics);
// The smallest FOM of the list, starting from 100000.
reel fom_minimum(std::span<const Candidate> candidates);

class BestSolutionObserver : public ResultListObserver {
 public:
  // Candidate n (1-based) is the current cell; groups is its system's group list.
  virtual void candidate_accepted(int32_t /*n*/, const std::vector<std::string>& /*groups*/) {}
};

enum class BestSolutionEnd {
  Refused,      // "No measures lines" / "No calculated reflections": nothing run
  Completed,    // with the summary (also after "Parameters error" ended the candidates)
  Stopped,      // "Stopped by the user", no summary
  TooFine,      // the first group paired fewer peaks than the candidate's I/I20; no summary
  PairLimitEnd, // the pair-limit question was not answered Yes; no summary
};

struct BestSolutionText {
  int32_t candidate = 0;  // 1-based candidate number
  std::string prefix;     // candidate line, system and group field
  std::string rest;       // setting field and numbers
};

struct BestSolutionRun {
  BestSolutionEnd end = BestSolutionEnd::Refused;
  std::vector<ScanRecord> records;       // every kept result, numbered from 1 in order
  std::vector<BestSolutionText> texts;   // the same order
  std::vector<std::string> lines;        // the result list: header, result lines, end lines
  int32_t last_accepted = 0;             // candidate left current (0: none)
  int32_t accepted = 0;
  int32_t skipped = 0;                   // accepted but no reflection list
  int32_t too_fine_count = 0, too_fine_n20 = 0;

  // Result lines only (the hand-off to the sort): lines 1 .. records.size().
  int32_t nb_result_lines() const { return static_cast<int32_t>(records.size()); }
};

BestSolutionRun test_meilleure_solution(Model& m, Ports& io, std::span<const Candidate> candidates,
                                        const BestSolutionSettings& settings, BestSolutionObserver& observer);
