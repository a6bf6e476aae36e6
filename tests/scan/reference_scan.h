#pragma once
// The space-group scan written plainly, step by step on the shared tables:
// slow, and the yardstick of the scan the program runs.
#include <vector>

#include "core/space_group_scan.h"

struct ReferenceOutcome {
  ScanOutcome outcome;
  std::vector<ScanRecord> records;
};

// One cell, every group of the list. Pairs and flags are left in the model as
// the last tested setting made them. Each call reads every group's conditions again.
ReferenceOutcome reference_scan(Model& m, Ports& io, const std::vector<std::string>& groups,
                                const std::vector<reel>& peaks, const ScanOptions& o, bool stop_at_pair_limit = false);
