#include "core/model.h"

#include "core/files.h"

Model::Model() = default;

void ecrit_matrices_setting(Model& m) {
  static constexpr int kRows[6][3][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // abc
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},    // cab
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},    // bca
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // a-cb
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},   // ba-c
      {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};  // -cba
  for (int s = 1; s <= 6; ++s)
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) m.matrices_setting[s](i, j) = kRows[s - 1][i - 1][j - 1];
}

std::string work_path(const Model& m, const std::string& name) { return join_path(m.repertoire_courant, name); }

std::string start_path(const Model& m, const std::string& name) { return join_path(m.rep_travail, name); }
