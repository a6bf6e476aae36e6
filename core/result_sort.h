#pragma once
// The sort of the best solution test's result lines by up to three keys
// (Sigma, Checked, Calc.), each ascending or descending.
//
// The three numbers are the last three blank-separated fields of a line, so a
// longer candidate line shifts nothing. A later setting of a group (its first
// 77 columns blank) takes its blanked part back from the line above; after
// sorting, an orthorhombic line that repeats the part of the line above before
// its setting name shows it as blanks (89 characters for a standard line).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"
#include "platform/ports.h"

struct LigneTri {
  reel sigma = 0;
  int32_t checked = 0;
  int32_t calc = 0;
  std::string text;  // with the blanked part of a later setting filled in
};

// The result-sort window's lines: lines[0] the header, then nb_lignes_tri result lines.
struct ResultSort {
  std::vector<std::string> lines;
  int32_t nb_lignes_tri = 0;
  std::vector<LigneTri> table_tri;
};

// Key codes.
enum class CleTri { Sigma = 1, Checked = 2, Calc = 3 };
std::optional<CleTri> cle_de_texte(const std::string& text);  // "Sigma", "Checked", "Calc."

// Hand-off from the best solution test: the header and the result lines only
// (lines 1 .. nb_result_lines, up to the first blank line). False with
// "Too many solutions!" past 9998 lines; false and nothing done when there is
// no result line.
bool remplit_tri(Ports& io, ResultSort& sort, const std::vector<std::string>& result_list, int32_t nb_result_lines);

// Parses lines 1 .. nb_lignes_tri into table_tri. A field that does not read
// gives "error in sigma", "error in check" or "error in calc" and stops there
// (the records before it stay). True when every line read.
bool lit_table_tri(Ports& io, ResultSort& sort);

// The three-stage exchange sort, then the lines written back. Two equal keys
// or an unknown key text: "Mode selection error" and nothing sorted.
// progress gets the bar's percentage after each outer step.
bool trie_resultats(Ports& io, ResultSort& sort, const std::array<std::string, 3>& keys,
                    const std::array<bool, 3>& descending, const std::function<void(int32_t)>& progress = {});

// "sort.tmp" in the current directory: the header and the sorted lines; then
// it is opened in the text viewer.
void ecrit_sort_tmp(const Model& m, Ports& io, const ResultSort& sort);
