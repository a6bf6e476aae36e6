#pragma once
// Everything lit_conditions leaves behind for one group name, to compare two
// readings: the result, the group, the condition tables, the messages and
// the text of what it threw.
#include <cstdint>
#include <string>
#include <vector>

#include "core/space_groups.h"
#include "platform/scripted_ports.h"
#include "tests/support/runtime_error_of.h"

struct ConditionReading {
  int32_t erreur = 0;
  std::string groupe;
  int32_t nb_cond = 0;
  std::vector<std::string> texte;
  std::vector<int32_t> nb_dom, cond_dom, cond_type;
  std::vector<std::string> messages;
  std::string thrown;
  bool operator==(const ConditionReading&) const = default;
};

// Reads group into m from a known condition state.
inline ConditionReading read_conditions(Model& m, const std::string& group) {
  m.nb_cond = 1;
  m.cond_texte.fill("before");
  m.nb_dom.fill(1);
  m.cond_type.fill(22);
  for (int i = 1; i <= kMaxCondLignes; ++i)
    for (int j = 1; j <= kMaxDomaines; ++j) m.cond_dom(i, j) = 13;
  m.groupe_espace = group;
  ConditionReading r;
  r.erreur = -1;
  ScriptedPorts io;
  r.thrown = runtime_error_of([&] { lit_conditions(m, io, r.erreur); });
  r.groupe = m.groupe_espace;
  r.nb_cond = m.nb_cond;
  for (int i = 1; i <= kMaxCondTexte; ++i) r.texte.push_back(m.cond_texte[i]);
  for (int i = 1; i <= kMaxCondLignes; ++i) {
    r.nb_dom.push_back(m.nb_dom[i]);
    r.cond_type.push_back(m.cond_type[i]);
    for (int j = 1; j <= kMaxDomaines; ++j) r.cond_dom.push_back(m.cond_dom(i, j));
  }
  for (const auto& msg : io.messages) r.messages.push_back(msg.text);
  return r;
}
