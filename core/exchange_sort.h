#pragma once
// The exchange sort the lists of the program are kept in order by: for each
// position i and each later position j, the records i and j change places when
// they are out of order. Its order of equal keys is its own, so it is kept
// exactly; when no two keys are equal the result is the one sorted order and is
// reached in n log n.
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

enum class Ordre { Croissant, Decroissant };

// keys[p] is the key of the record at position p (0-based); swap(p, q)
// exchanges the records at positions p and q. The keys are consumed.
template <typename K, typename Swap>
void tri_echange(std::vector<K>& keys, Ordre ordre, Swap&& swap) {
  const std::size_t n = keys.size();
  if (n < 2) return;
  auto before = [ordre](const K& a, const K& b) { return ordre == Ordre::Croissant ? a < b : b < a; };

  bool in_order = true;
  for (std::size_t p = 1; p < n && in_order; ++p) in_order = !before(keys[p], keys[p - 1]);
  if (in_order) return;  // no exchange would happen

  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return before(keys[a], keys[b]); });
  bool distinct = true;
  for (std::size_t p = 1; p < n && distinct; ++p) distinct = before(keys[order[p - 1]], keys[order[p]]);

  if (distinct) {
    // Record order[p] goes to position p.
    std::vector<std::size_t> at(n), where(n);
    for (std::size_t p = 0; p < n; ++p) at[p] = where[p] = p;
    for (std::size_t p = 0; p < n; ++p) {
      const std::size_t q = where[order[p]];
      if (q == p) continue;
      swap(p, q);
      std::swap(at[p], at[q]);
      where[at[p]] = p;
      where[at[q]] = q;
    }
    return;
  }

  for (std::size_t i = 0; i + 1 < n; ++i) {
    K current = keys[i];
    for (std::size_t j = i + 1; j < n; ++j)
      if (before(keys[j], current)) {
        swap(i, j);
        const K moved = keys[j];
        keys[j] = current;
        keys[i] = current = moved;
      }
  }
}
