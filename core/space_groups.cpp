/*
 * Reads the condition tables of the crystal systems from disk, turns their lines into numeric
 * codes and uses the codes to decide which reflections a group forbids; it also decides which
 * reflections are equivalent by symmetry. A table file is parsed into a cache shared by the whole
 * process, a group's entry is looked up and interpreted there, and range_conditions copies the
 * codes into the model. The extinction tests then work on the model alone, so they need reseau and
 * the conditions of the current group to be set beforehand. One mutex guards the cache; the
 * reflection tests take no lock.
 */
#include "core/space_groups.h"

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

// A word's position plus 1 is the code domain_holds switches on, so H=0 is 1 and L=-H is 18;
// moving or inserting a word means renumbering the cases. The next list is tied to
// condition_absent in the same way.
const char* const kDomainKeywords[18] = {"H=0", "H<0", "H>K", "H>L", "K=0", "K<0", "K>L", "K>H", "L=0",
                                         "L<0", "L>H", "L>K", "H=K", "K=L", "L=H", "H=-K", "K=-L", "L=-H"};
const char* const kConditionKeywords[29] = {"HN2",    "HN4",    "HN3",    "AH>AK",  "AH>AL",  "H+KN2",
                                            "-HKLN3", "KN2",    "KN4",    "KN3",    "AK>AL",  "AK>AH",
                                            "K+LN2",  "H-KLN3", "LN2",    "LN4",    "LN3",    "AL>AH",
                                            "AL>AK",  "L+HN2",  "HK-LN3", "HKLN2",  "H+KN4",  "K+LN4",
                                            "L+HN4",  "2H+LN4", "2K+HN4", "2L+KN4", "LN6"};

std::string fichier_table(const Model& m, const std::string& systeme) {
  const std::string name = (systeme == "QUAD" ? std::string("TETR") : systeme) + ".pos";
  // Asked for as shipped, so that the usual case costs one look.
  if (auto found = find_file_nocase(m.rep_travail, to_lower(name))) return *found;
  return join_path(m.rep_travail, name);
}

namespace {

// One version of a file on disk.
struct FileStamp {
  // Device and inode reveal a file put in place of the old one, size and times one rewritten in
  // place; the change time moves even when the modification time is set back.
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::optional<FileStamp> stamp_of(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// What the table holds for one group name.
struct GroupEntry {
  // A name missing from the table is remembered too, with found false, and not searched for again
  // until the table is reread.
  bool found = false;
  int32_t nb = 0;
  LignesConditions texte;
  // Its lines interpreted, once lit_conditions has asked (lines that throw
  // are interpreted again at every call).
  struct Sens {
    bool understood = false;
    std::string message;  // else why not
    ConditionLine lines[kMaxCondLignes];
  };
  std::optional<Sens> sens;
};

// A table as read from disk, with the entries asked for so far.
struct ParsedTable {
  explicit ParsedTable(const std::string& path) : text(path) {
    TextReader f = text;
    while (!f.eof()) {
      // A blank line announces a group and the next line is its name. After two blank lines in a
      // row the second is taken as the name, which puts an empty entry in groups.
      if (trim_right(f.read_line()).empty()) groups.push_back(trim(f.read_line()));
    }
    for (const std::string& line : text.lines()) {
      std::string t = trim(line);
      if (!t.empty()) {
        first_item = std::move(t);
        break;
      }
    }
  }
  FileStamp stamp;
  TextReader text;  // at its first line
  std::vector<std::string> groups;
  std::optional<std::string> first_item;  // the first line that is not empty, trimmed
  std::unordered_map<std::string, GroupEntry> entries;
};

struct TableCache {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<ParsedTable>> tables;  // by path
};

TableCache& table_cache() {
  static TableCache cache;
  return cache;
}

// The table at path, read again when the file on disk is not the one read.
// The caller holds the cache's mutex. Throws the standard text when unreadable.
std::shared_ptr<ParsedTable> table_at(TableCache& cache, const std::string& path) {
  // The stamp is taken before the file is read: a file changed during the reading is kept under
  // the older stamp, which no longer matches at the next call, and is read again.
  const std::optional<FileStamp> stamp = stamp_of(path);
  auto it = cache.tables.find(path);
  if (it != cache.tables.end()) {
    if (stamp && it->second->stamp == *stamp) return it->second;
    cache.tables.erase(it);
  }
  auto table = std::make_shared<ParsedTable>(path);
  // Without a stamp there is nothing to compare later, so the table is handed over but not kept.
  if (stamp) {
    table->stamp = *stamp;
    cache.tables.emplace(path, table);
  }
  return table;
}

// The entry of groupe: its count line and condition lines.
GroupEntry read_entry(TextReader f, const std::string& groupe) {
  // The reader comes by value, so each search starts at the top. Lines up to the name are skipped;
  // then come the count and that many condition lines, stored from index 1.
  GroupEntry e;
  while (!f.eof()) {
    const std::string t = trim(f.read_line());
    if (t.empty() || t != groupe) continue;
    e.found = true;
    e.nb = f.read_int();
    f.next_line();
    for (int i = 1; i <= e.nb; ++i) e.texte[i] = f.read_line();
    break;
  }
  return e;
}

}  // namespace

std::vector<std::string> groupes_de_table(const std::string& path) {
  TableCache& cache = table_cache();
  const std::lock_guard<std::mutex> lock(cache.mutex);
  // The copy is made before the lock is released, as another thread may add to or drop the table
  // right after.
  return table_at(cache, path)->groups;
}

std::vector<std::string> groupes_du_systeme(const Model& m, const std::string& systeme) {
  return groupes_de_table(fichier_table(m, systeme));
}

void forget_space_group_tables() {
  TableCache& cache = table_cache();
  const std::lock_guard<std::mutex> lock(cache.mutex);
  cache.tables.clear();
}

namespace {

int keyword_code(const std::string& token, const char* const* list, int count) {
  for (int i = 0; i < count; ++i)
    if (token == list[i]) return i + 1;
  return 0;
}

bool has_any_of(const std::string& t, const char* chars) { return t.find_first_of(chars) != std::string::npos; }

}  // namespace

bool interprete_condition(const std::string& line, ConditionLine& out, MotInconnu& inconnu) {
  out = ConditionLine{};
  std::string t = trim(line);
  // Words are taken off the front while a comparison sign and a blank remain; what is left is the
  // condition. In H=0 K+LN2 the word H=0 gives domain 1, and K+LN2 has no sign, so the loop ends
  // with type 13. In H=K AH>AL the rest AH>AL holds a sign but no blank, and is therefore read as
  // the condition, type 5.
  for (int pass = 0; pass < 6 && has_any_of(t, "><=") && t.find(' ') != std::string::npos; ++pass) {
    const std::size_t blank = t.find(' ');
    const std::string token = trim_left(t.substr(0, blank));
    t = trim(t.substr(blank + 1));
    const int code = keyword_code(token, kDomainKeywords, 18);
    if (code == 0) {
      inconnu = MotInconnu{token, true};
      return false;
    }
    if (out.nb_dom >= kMaxDomaines) throw_range_error();
    out.dom[out.nb_dom++] = code;
  }
  t = trim(t);
  out.type = keyword_code(t, kConditionKeywords, 29);
  if (out.type == 0) {
    inconnu = MotInconnu{t, false};
    return false;
  }
  return true;
}

bool interprete_condition(const std::string& line, ConditionLine& out, std::string& message) {
  MotInconnu inconnu;
  if (interprete_condition(line, out, inconnu)) return true;
  message = (inconnu.domaine ? "Unknown condition:" : "Unknown condition: ") + inconnu.texte;
  return false;
}

ConditionTables tables_conditions(const Model& m) {
  ConditionTables t;
  t.cond_texte = m.cond_texte;
  t.nb_cond = m.nb_cond;
  t.nb_dom = m.nb_dom;
  t.cond_dom = m.cond_dom;
  t.cond_type = m.cond_type;
  return t;
}

// Must restore the same five fields that tables_conditions saves; one left out would leave a
// former group's value beside the new ones.
void remet_conditions(Model& m, const ConditionTables& t) {
  m.cond_texte = t.cond_texte;
  m.nb_cond = t.nb_cond;
  m.nb_dom = t.nb_dom;
  m.cond_dom = t.cond_dom;
  m.cond_type = t.cond_type;
}


namespace {

// lit_lignes_conditions from the kept table; with sens, the lines interpreted
// too ("NO EXT." has none).
bool lignes_gardees(Model& m, Ports& io, LignesConditions& texte, int32_t& nb, GroupEntry::Sens* sens) {
  m.groupe_espace = trim_right(m.groupe_espace);
  const std::string path = fichier_table(m, m.systeme);
  bool found = false;
  {
    // The lock ends with this block, before the message below. One thread cannot take a std::mutex
    // twice, so a message box that led back to a table reading could otherwise hang.
    TableCache& cache = table_cache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    const std::shared_ptr<ParsedTable> t = table_at(cache, path);
    nb = 0;
    // This entry brings no conditions: nb stays 0 and the first non-empty line of the table
    // becomes the group name.
    if (m.groupe_espace == "NO EXT.") {
      found = t->first_item.has_value();
      if (found) m.groupe_espace = *t->first_item;
      if (sens) *sens = GroupEntry::Sens{true, {}, {}};
    } else {
      auto it = t->entries.find(m.groupe_espace);
      if (it == t->entries.end()) it = t->entries.emplace(m.groupe_espace, read_entry(t->text, m.groupe_espace)).first;
      GroupEntry& e = it->second;
      found = e.found;
      if (found) {
        if (sens && !e.sens) {
          // Interpreted whole before anything is kept.
          GroupEntry::Sens s;
          s.understood = true;
          for (int i = 1; i <= e.nb && s.understood; ++i) {
            if (i > kMaxCondLignes) throw_range_error();
            s.understood = interprete_condition(e.texte[i], s.lines[i - 1], s.message);
          }
          e.sens = std::move(s);
        }
        if (sens) *sens = *e.sens;
        nb = e.nb;
        for (int i = 1; i <= nb; ++i) texte[i] = e.texte[i];
      }
    }
  }
  if (!found) message_erreur(io, "Space group not found!");
  return found;
}

}  // namespace

bool lit_lignes_conditions(Model& m, Ports& io, LignesConditions& texte, int32_t& nb) {
  return lignes_gardees(m, io, texte, nb, nullptr);
}

void range_conditions(Model& m, const LignesConditions& texte, int32_t nb, const ConditionLine* lignes) {
  // Checked before anything is written, so a count too large leaves the model's tables as they
  // were. The codes are 0-based in lignes and 1-based in the model; domain slots past nb_dom keep
  // old values.
  if (nb > kMaxCondLignes) throw_range_error();
  m.cond_texte = texte;
  m.nb_cond = nb;
  for (int i = 1; i <= nb; ++i) {
    const ConditionLine& c = lignes[i - 1];
    m.nb_dom[i] = c.nb_dom;
    for (int j = 1; j <= c.nb_dom; ++j) m.cond_dom(i, j) = c.dom[j - 1];
    m.cond_type[i] = c.type;
  }
}

void lit_conditions(Model& m, Ports& io, int32_t& erreur) {
  // Stays 1 until the very end, so the caller finds an error also after a throw. On failure the
  // condition tables keep their former values, though groupe_espace may already have been trimmed.
  erreur = 1;
  int32_t nb = 0;
  LignesConditions texte;
  GroupEntry::Sens sens;
  if (!lignes_gardees(m, io, texte, nb, &sens)) return;
  if (!sens.understood) {
    message_erreur(io, sens.message);
    return;
  }
  range_conditions(m, texte, nb, sens.lines);
  erreur = 0;
}

namespace {

bool domain_holds(int code, int32_t h, int32_t k, int32_t l) {
  switch (code) {
    case 1: return h == 0;
    case 2: return h <= 0;
    case 3: return h >= k;
    case 4: return h >= l;
    case 5: return k == 0;
    case 6: return k <= 0;
    case 7: return k >= l;
    case 8: return k >= h;
    case 9: return l == 0;
    case 10: return l < 0;
    case 11: return l > h;
    case 12: return l > k;
    case 13: return h == k;
    case 14: return k == l;
    case 15: return l == h;
    case 16: return h == -k;
    case 17: return k == -l;
    case 18: return l == -h;
    default: return false;
  }
}

// True means absent. The remainders are compared with 0 because % keeps the sign in C++: -3 % 2 is
// -1, not 1. For code 7, 1 0 1 gives 0 and is allowed, 1 0 0 gives -1 and is absent.
bool condition_absent(int code, int32_t h, int32_t k, int32_t l) {
  switch (code) {
    case 1: return h % 2 != 0;
    case 2: return h % 4 != 0;
    case 3: return h % 3 != 0;
    case 4: return std::abs(h) > std::abs(k);
    case 5: return std::abs(h) > std::abs(l);
    case 6: return (h + k) % 2 != 0;
    case 7: return (-h + k + l) % 3 != 0;
    case 8: return k % 2 != 0;
    case 9: return k % 4 != 0;
    case 10: return k % 3 != 0;
    case 11: return std::abs(k) > std::abs(l);
    case 12: return std::abs(k) > std::abs(h);
    case 13: return (k + l) % 2 != 0;
    case 14: return (h - k + l) % 3 != 0;
    case 15: return l % 2 != 0;
    case 16: return l % 4 != 0;
    case 17: return l % 3 != 0;
    case 18: return std::abs(l) > std::abs(h);
    case 19: return std::abs(l) > std::abs(k);
    case 20: return (l + h) % 2 != 0;
    case 21: return (h + k - l) % 3 != 0;
    case 22: return (h + k + l) % 2 != 0;
    case 23: return (h + k) % 4 != 0;
    case 24: return (k + l) % 4 != 0;
    case 25: return (l + h) % 4 != 0;
    case 26: return (2 * h + l) % 4 != 0;
    case 27: return (2 * k + h) % 4 != 0;
    case 28: return (2 * l + k) % 4 != 0;
    case 29: return l % 6 != 0;
    default: return false;
  }
}

bool conditions_absent(const Model& m, int32_t h, int32_t k, int32_t l) {
  // The domain words of a line must all hold, and one applying line can forbid the reflection.
  // With H=0 KN2, 0 1 2 is absent, while 1 1 2 lies outside the line. A line without domain words
  // applies to every reflection.
  for (int i = 1; i <= m.nb_cond; ++i) {
    bool applies = true;
    for (int j = 1; j <= m.nb_dom[i] && applies; ++j) applies = domain_holds(m.cond_dom(i, j), h, k, l);
    if (applies && condition_absent(m.cond_type[i], h, k, l)) return true;
  }
  return false;
}

}  // namespace

void test_conditions(const Model& m, int32_t h, int32_t k, int32_t l, int32_t& absente) {
  absente = (m.nb_cond > 0 && conditions_absent(m, h, k, l)) ? 1 : 0;
}

void test_extinction(const Model& m, int32_t& h, int32_t& k, int32_t& l, int32_t& absente) {
  // Absent is the starting answer, so 0 0 0 and an empty or unknown lattice letter stay absent.
  absente = 1;
  if (h == 0 && k == 0 && l == 0) return;
  const std::string& sys = m.systeme;
  const bool hexa = sys == "HEXA";
  const std::string& groupe = m.groupe_espace;
  char letter = m.reseau.empty() ? '\0' : m.reseau.str()[0];
  // In HEXA a group name beginning with R brings the R rule whatever letter reseau holds.
  if (hexa && !groupe.empty() && groupe[0] == 'R') letter = 'R';
  switch (letter) {
    case 'P':
    case 'N':  // the pseudo-group before its replacement
      absente = 0;
      break;
    case 'A': absente = (k + l) % 2 == 0 ? 0 : 1; break;
    case 'B': absente = (h + l) % 2 == 0 ? 0 : 1; break;
    case 'C': absente = (h + k) % 2 == 0 ? 0 : 1; break;
    case 'I': absente = (h + k + l) % 2 == 0 ? 0 : 1; break;
    case 'F': absente = ((h + k) % 2 == 0 && (k + l) % 2 == 0 && (l + h) % 2 == 0) ? 0 : 1; break;
    case 'R':
      if (hexa) {
        if ((-h + k + l) % 3 == 0) absente = 0;
        // The second orientation is accepted by exchanging h and k for the caller too. 1 0 1 meets
        // only the first rule and stays as it is; 1 0 2 meets the second (1 - 0 + 2 = 3) and comes
        // back as 0 1 2, which meets the first.
        if ((h - k + l) % 3 == 0) {
          std::swap(h, k);
          absente = 0;
        }
      } else if (sys == "RHOM") {
        absente = 0;
      }
      break;
    default: break;
  }
  if (absente != 0 || m.nb_cond <= 0) return;
  if (!hexa) {
    test_conditions(m, h, k, l, absente);
    return;
  }
  // A line may fit only some of the six equivalent pairs, so they are tried until one is absent.
  // With K=0 LN2 and 0 1 1, i is -1: the pair (0, 1) passes, but (-1, 0) has k = 0 with l odd,
  // hence absent.
  const int32_t i = -(h + k);
  const int32_t perms[6][2] = {{h, k}, {i, h}, {k, i}, {k, h}, {i, k}, {h, i}};
  for (const auto& p : perms) {
    test_conditions(m, p[0], p[1], l, absente);
    if (absente != 0) return;
  }
}

namespace {

struct LaueOps {
  int count = 0;
  int op[24][3][3] = {};
};

LaueOps make_cubic() {
  LaueOps ops;
  // Each sign row has product 1, so 4 rows times 6 permutations fill the 24 slots, identity first;
  // test_equivalence adds the inverses. With signs 1 -1 -1 and permutation 1 2 0, h k l becomes -k
  // -l h.
  static const int signs[4][3] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  static const int perms[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
  for (const auto& s : signs)
    for (const auto& p : perms) {
      auto& o = ops.op[ops.count++];
      // new index r is the signed old index p[r]
      for (int r = 0; r < 3; ++r) o[r][p[r]] = s[p[r]];
    }
  return ops;
}

LaueOps make_list(std::initializer_list<std::array<int, 9>> rows) {
  LaueOps ops;
  for (const auto& r : rows) {
    auto& o = ops.op[ops.count++];
    for (int i = 0; i < 9; ++i) o[i / 3][i % 3] = r[static_cast<std::size_t>(i)];
  }
  return ops;
}

const LaueOps& laue_ops(const std::string& sys) {
  // The lists are built once, on the first call, and begin with the identity, on which
  // test_equivalence relies. A system not named below gets the triclinic list.
  static const LaueOps cubi = make_cubic();
  static const LaueOps tetr = make_list({{1, 0, 0, 0, 1, 0, 0, 0, 1},
                                         {-1, 0, 0, 0, -1, 0, 0, 0, 1},
                                         {-1, 0, 0, 0, 1, 0, 0, 0, 1},
                                         {1, 0, 0, 0, -1, 0, 0, 0, 1},
                                         {0, 1, 0, -1, 0, 0, 0, 0, 1},
                                         {0, -1, 0, 1, 0, 0, 0, 0, 1},
                                         {0, 1, 0, 1, 0, 0, 0, 0, 1},
                                         {0, -1, 0, -1, 0, 0, 0, 0, 1}});
  // Reciprocal-space images: with i = -(h + k), the rotations (h, k), (i, h), (k, i)
  // and the mirrors (k, h), (i, k), (h, i), each with l and with -l.
  static const LaueOps hexa = make_list({{1, 0, 0, 0, 1, 0, 0, 0, 1},
                                         {-1, -1, 0, 1, 0, 0, 0, 0, 1},
                                         {0, 1, 0, -1, -1, 0, 0, 0, 1},
                                         {0, 1, 0, 1, 0, 0, 0, 0, 1},
                                         {-1, -1, 0, 0, 1, 0, 0, 0, 1},
                                         {1, 0, 0, -1, -1, 0, 0, 0, 1},
                                         {1, 0, 0, 0, 1, 0, 0, 0, -1},
                                         {-1, -1, 0, 1, 0, 0, 0, 0, -1},
                                         {0, 1, 0, -1, -1, 0, 0, 0, -1},
                                         {0, 1, 0, 1, 0, 0, 0, 0, -1},
                                         {-1, -1, 0, 0, 1, 0, 0, 0, -1},
                                         {1, 0, 0, -1, -1, 0, 0, 0, -1}});
  static const LaueOps rhom = make_list({{1, 0, 0, 0, 1, 0, 0, 0, 1},
                                         {0, 1, 0, 0, 0, 1, 1, 0, 0},
                                         {0, 0, 1, 1, 0, 0, 0, 1, 0},
                                         {0, 1, 0, 1, 0, 0, 0, 0, 1},
                                         {0, 0, 1, 0, 1, 0, 1, 0, 0},
                                         {1, 0, 0, 0, 0, 1, 0, 1, 0}});
  static const LaueOps orth = make_list({{1, 0, 0, 0, 1, 0, 0, 0, 1},
                                         {1, 0, 0, 0, -1, 0, 0, 0, -1},
                                         {-1, 0, 0, 0, 1, 0, 0, 0, -1},
                                         {-1, 0, 0, 0, -1, 0, 0, 0, 1}});
  static const LaueOps mono = make_list({{1, 0, 0, 0, 1, 0, 0, 0, 1}, {-1, 0, 0, 0, 1, 0, 0, 0, -1}});
  static const LaueOps tric = make_list({{1, 0, 0, 0, 1, 0, 0, 0, 1}});
  if (sys == "CUBI") return cubi;
  if (sys == "TETR" || sys == "QUAD") return tetr;
  if (sys == "HEXA") return hexa;
  if (sys == "RHOM") return rhom;
  if (sys == "ORTH") return orth;
  if (sys == "MONO") return mono;
  return tric;
}

}  // namespace

void test_equivalence(const Model& m, int32_t h1, int32_t k1, int32_t l1, int32_t h2, int32_t k2, int32_t l2,
                      int32_t& equivalente) {
  equivalente = 1;
  if (h2 == -h1 && k2 == -k1 && l2 == -l1) return;
  const LaueOps& ops = laue_ops(m.systeme);
  // Operation 0, the identity, is skipped, so a caller cannot count on 1 for two identical
  // triples. Each image is compared with the first triple and its opposite: in ORTH, -1 2 3 tested
  // against 1 2 3 becomes -1 -2 -3 under operation 1, the opposite, and is equivalent.
  for (int n = 1; n < ops.count; ++n) {
    const auto& o = ops.op[n];
    const int32_t x = o[0][0] * h2 + o[0][1] * k2 + o[0][2] * l2;
    const int32_t y = o[1][0] * h2 + o[1][1] * k2 + o[1][2] * l2;
    const int32_t z = o[2][0] * h2 + o[2][1] * k2 + o[2][2] * l2;
    if ((x == h1 && y == k1 && z == l1) || (x == -h1 && y == -k1 && z == -l1)) return;
  }
  equivalente = 0;
}
