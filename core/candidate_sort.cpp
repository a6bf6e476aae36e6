/*
 * Sorts candidate numbers rather than the records themselves: a result pairs the numbers in their
 * new order with the lines to show, and the list stays as it is until a transfer is applied.
 * Candidates count from 1, while flags and keys sit at [i - 1]. Key sorts use values already in
 * the records; the pairing sort asks a callback for each kept candidate's count. A transfer looks
 * the records up again by number, so the list must not change between sorting and transferring.
 */
#include "core/candidate_sort.h"

#include <algorithm>
#include <numeric>

#include "core/cell_geometry.h"
#include "core/errors.h"
#include "core/reflections.h"
#include "core/space_group_scan.h"
#include "core/text.h"

namespace {

void verifie_taille(const Model& m, int32_t n, std::size_t garde) {
  if (n < 0 || n > m.nb_solutions || garde < static_cast<std::size_t>(n)) throw_range_error();
}

}  // namespace

std::vector<bool> drapeaux_systemes(const Model& m, int32_t n, const FiltreSystemes& filtre) {
  verifie_taille(m, n, static_cast<std::size_t>(n));
  std::vector<bool> out(static_cast<std::size_t>(n), true);
  if (filtre.tous) return out;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t s = numero_systeme(m.solutions[i].systeme);
    // The number is worked out from the record's system name, not its num_systeme. A name that
    // gives no number is kept only under "All".
    out[static_cast<std::size_t>(i - 1)] = s >= 1 && filtre.coches[static_cast<std::size_t>(s)];
  }
  return out;
}

std::optional<int32_t> premiers_n(const std::string& texte, int32_t maximum) {
  // A blank box is caught before text_to_int, so it gives nothing instead of the integer message.
  // With a maximum of 20, "50" gives 20 and "0" gives nothing.
  if (trim(texte).empty()) return std::nullopt;
  const int32_t n = std::min(text_to_int(texte), maximum);
  if (n < 1) return std::nullopt;
  return n;
}

bool comptage_possible(const Model& m) { return m.nb_pics > 0 && m.lambda > 0; }

std::vector<reel> cles_des_candidats(const Model& m, CritereTri critere, int32_t n) {
  verifie_taille(m, n, static_cast<std::size_t>(n));
  std::vector<reel> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int32_t i = 1; i <= n; ++i)
    out.push_back(critere == CritereTri::i20 ? m.solutions[i].i20 : m.solutions[i].fom);
  return out;
}

ResultatTri trie_par_cle(CritereTri critere, const std::vector<std::string>& lignes_liste, int32_t n,
                         const std::vector<reel>& cles, const std::vector<bool>& garde) {
  if (n < 0 || lignes_liste.size() < static_cast<std::size_t>(n) + 1 || garde.size() < static_cast<std::size_t>(n))
    throw_range_error();
  std::vector<int32_t> ordre(static_cast<std::size_t>(n));
  std::iota(ordre.begin(), ordre.end(), 1);
  // For other criteria ordre stays 1 to n, the list order, and cles may be empty.
  if (critere == CritereTri::fom || critere == CritereTri::i20) {
    if (cles.size() < static_cast<std::size_t>(n)) throw_range_error();
    // Keys 10, 30, 10 give the order 2, 1, 3: the stable sort keeps equal keys in list order.
    // Flags are applied afterwards, so dropping 2 leaves 1, 3.
    std::stable_sort(ordre.begin(), ordre.end(), [&](int32_t x, int32_t y) {
      return cles[static_cast<std::size_t>(x - 1)] > cles[static_cast<std::size_t>(y - 1)];
    });
  }
  ResultatTri out;
  out.lignes.push_back(lignes_liste.empty() ? std::string() : lignes_liste[0]);
  for (int32_t i : ordre) {
    if (!garde[static_cast<std::size_t>(i - 1)]) continue;
    out.ordre.push_back(i);
    out.lignes.push_back(lignes_liste[static_cast<std::size_t>(i)]);
  }
  return out;
}

CompteAppariement critere_zelkwin(Model& m, Ports& io, const solution& s, reel t) {
  // The model's cell, system, group and lattice are overwritten and not put back, even when the
  // reflections fail. A caller that needs the former ones must save them first.
  m.maille = s.maille;
  m.systeme = s.systeme.str();
  m.groupe_espace = groupe_primitif(m.systeme);
  m.reseau = "P";
  CompteAppariement c;
  if (!calcul_reflexions(m, io)) return c;
  std::vector<reel> buffer;
  c.compte = compte_appariements(m, pics_observes(m, buffer), t);
  c.calc = m.nb_raies_calc;
  return c;
}

ResultatTri trie_par_appariement(const Model& m, int32_t n, const std::vector<bool>& garde,
                                 const CompteurAppariement& compte) {
  verifie_taille(m, n, garde.size());
  struct Entree {
    int32_t candidat;
    CompteAppariement c;
  };
  std::vector<Entree> entrees;
  for (int32_t i = 1; i <= n; ++i) {
    if (!garde[static_cast<std::size_t>(i - 1)]) continue;
    const auto c = compte(i);
    if (!c) {
      // A fresh result is returned, so counts made before the stop are discarded.
      ResultatTri stop;
      stop.abandonne = true;
      return stop;
    }
    entrees.push_back({i, *c});
  }
  std::stable_sort(entrees.begin(), entrees.end(), [](const Entree& x, const Entree& y) {
    // At equal counts the shorter calculated list wins: count and Calc 20/50, 20/35, 18/10 come
    // out as 20/35, 20/50, 18/10.
    if (x.c.compte != y.c.compte) return x.c.compte > y.c.compte;
    return x.c.calc < y.c.calc;
  });
  ResultatTri out;
  out.lignes.push_back(kEnteteTriAppariement);
  for (const Entree& e : entrees) {
    out.ordre.push_back(e.candidat);
    // Uses the record's own ligne, not the display table, whose lines may already carry a count
    // and Calc from an earlier transfer.
    out.lignes.push_back(m.solutions[e.candidat].ligne.str() + format_int(e.c.compte, 5) + format_int(e.c.calc, 5));
  }
  return out;
}

ListeTransferee liste_transferee(const Model& m, const ResultatTri& r, int32_t n) {
  if (n < 0 || n > r.nb_tries() || r.lignes.size() < static_cast<std::size_t>(n) + 1) throw_range_error();
  ListeTransferee out;
  // Takes n + 1 lines because the header is at 0, so candidats[k] goes with lignes[k + 1].
  // remplace_lignes wants the header apart from the n lines.
  out.lignes.assign(r.lignes.begin(), r.lignes.begin() + n + 1);
  for (int32_t k = 0; k < n; ++k) out.candidats.push_back(m.solutions[r.ordre[static_cast<std::size_t>(k)]]);
  return out;
}
