#pragma once
// Systematic absences by gemmi (through the Debian python), an independent
// truth for the extinction tests.
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

using Hkl3 = std::array<int, 3>;

// One flag a reflection (true = absent) for the space group of that number in
// gemmi's default setting; nothing when gemmi cannot be run.
inline std::optional<std::vector<bool>> absences_gemmi(int number, const std::vector<Hkl3>& hkl) {
  ScratchDir dir("gemmi");
  std::ostringstream list;
  for (const Hkl3& r : hkl) list << r[0] << ' ' << r[1] << ' ' << r[2] << '\n';
  const std::string file = dir.write("hkl.txt", list.str());
  const std::string cmd = "/usr/bin/python3 -c \"import gemmi, sys\n"
                          "ops = gemmi.SpaceGroup(" + std::to_string(number) + ").operations()\n"
                          "rows = [list(map(int, l.split())) for l in open(sys.argv[1])]\n"
                          "print(''.join('1' if ops.is_systematically_absent(r) else '0' for r in rows))\" " +
                          file + " 2>/dev/null";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  if (pclose(p) != 0) return std::nullopt;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  if (out.size() != hkl.size()) return std::nullopt;
  std::vector<bool> absent(hkl.size());
  for (std::size_t i = 0; i < hkl.size(); ++i) absent[i] = out[i] == '1';
  return absent;
}
