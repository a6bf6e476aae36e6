#pragma once
// Sorting and filtering the first N candidates of the list: by list order,
// FOM, I/I20 or pairing count, kept by crystal system, and the list that a
// transfer of the first sorted candidates makes.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"
#include "platform/ports.h"

enum class CritereTri { aucun, crysfire, fom, i20, zelkwin };

inline constexpr const char* kEnteteTriAppariement =
    " Nb I/I20  FOM   V/V1    a      b      c   alpha   beta   gamma    Vol.  Check Calc";
inline constexpr const char* kMessageSansCritere = "Select a sort criterion";
inline constexpr const char* kMessageSansPicsOuLambda = "No measured peaks or wavelength";

// The system check list: "All", or some of the systems 1 (cubic) to 7 (triclinic).
struct FiltreSystemes {
  bool tous = true;
  std::array<bool, 8> coches{};  // [1] to [7]
};
// Keep flag of each candidate 1..n ([i - 1]); the system number comes from the
// record's systeme.
std::vector<bool> drapeaux_systemes(const Model& m, int32_t n, const FiltreSystemes& filtre);

// A count N typed in a box: an integer (else the standard integer message),
// lowered to `maximum`; nothing when it is below 1 or the maximum is 0.
std::optional<int32_t> premiers_n(const std::string& texte, int32_t maximum);

// Whether the pairing count can run: measured peaks and a wavelength.
bool comptage_possible(const Model& m);

struct ResultatTri {
  std::vector<int32_t> ordre;       // record numbers of the sorted candidates, in order
  std::vector<std::string> lignes;  // the header, then one line per entry of ordre
  bool abandonne = false;           // the pairing count was stopped: nothing sorted
  int32_t nb_tries() const { return static_cast<int32_t>(ordre.size()); }
};

// " No (Crysfire)", " FOM" and " I/I20". lignes_liste holds the main list's
// lines (0 the header, then candidates 1 on); cles[i - 1] is the key of
// candidate i (unused for the list order). Keys in descending order, equal keys
// in list order; only kept candidates appear.
ResultatTri trie_par_cle(CritereTri critere, const std::vector<std::string>& lignes_liste, int32_t n,
                         const std::vector<reel>& cles, const std::vector<bool>& garde);
// The FOM or I/I20 of the records 1..n.
std::vector<reel> cles_des_candidats(const Model& m, CritereTri critere, int32_t n);

// The pairing count of a candidate and its number of calculated reflections.
struct CompteAppariement {
  int32_t compte = 0;
  int32_t calc = 0;
};
// The "ZELKWIN" criterion for one record: its cell and system become current
// with the system's primitive group ("P23" ... "P1", lattice P), the
// reflections are computed, and the number of peaks that the scan's pass 1
// pairs within t comes back with the length of the list. A list that cannot
// be computed (its message shown through io) counts 0 and 0.
CompteAppariement critere_zelkwin(Model& m, Ports& io, const solution& s, reel t);
// Gives the count of candidate i; called once for each kept candidate, in
// list order. Nothing means that the user stopped the run.
using CompteurAppariement = std::function<std::optional<CompteAppariement>(int32_t candidat)>;
// "ZELKWIN": descending count, then ascending Calc, equal pairs in list order.
// Each line is the record's line followed by the count and Calc, 5 wide each,
// under kEnteteTriAppariement. A stopped run gives abandonne and nothing else.
ResultatTri trie_par_appariement(const Model& m, int32_t n, const std::vector<bool>& garde,
                                 const CompteurAppariement& compte);

// What a transfer of the first n sorted candidates makes of the list: the
// records in their new order with their lines (0 the header, then 1..n).
struct ListeTransferee {
  std::vector<solution> candidats;
  std::vector<std::string> lignes;
};
ListeTransferee liste_transferee(const Model& m, const ResultatTri& r, int32_t n);
