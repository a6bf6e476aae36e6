#pragma once
// The best space group test: every group (and orthorhombic setting) of the
// current cell's system, each with its own reflection list, against the peaks.
// The window gives its group list and boxes; the observer's group_under_test()
// moves the list's selection, result_line() adds each memo line (the window
// refreshes the main window's grids there). At a completed end the
// reflections of the group left current are computed again; the window then
// refreshes and pairs again.
#include <string>
#include <vector>

#include "core/result_lines.h"
#include "core/space_group_scan.h"

enum class BestGroupEnd {
  Refused,          // "No measures lines" / "No calculated reflections"
  Completed,
  ConditionsError,  // "Conditions decoding error"
  TooFine,          // "The angular tolerance has been set too fine"
};

struct BestGroupRun {
  BestGroupEnd end = BestGroupEnd::Refused;
  std::vector<ScanRecord> records;
  std::vector<std::string> lines;  // the memo: header, one line a kept result, the end lines
};

// nb_refl_test: the I/I20 the first group must index (0 when no candidate list is shown).
BestGroupRun test_meilleur_groupe(Model& m, Ports& io, const std::vector<std::string>& groups, reel tolerance,
                                  int32_t min_count, int32_t nb_refl_test, ResultListObserver& observer);
