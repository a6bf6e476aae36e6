/*
 * Compares the sort with a plain exchange sort on random lists, including where equal keys end up.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "core/exchange_sort.h"

namespace {

// The tag is the starting position, so two equal keys that change places make the lists differ.
struct Item {
  int key;
  int tag;
  bool operator==(const Item&) const = default;
};

// The exchange sort as the lists define it, step by step.
std::vector<Item> literal(std::vector<Item> v, bool rising) {
  // Writing i + 1 < size avoids unsigned wrap-around on an empty list. The sort is not stable:
  // rising keys 2a, 2b, 1 become 1, 2b, 2a.
  for (std::size_t i = 0; i + 1 < v.size(); ++i)
    for (std::size_t j = i + 1; j < v.size(); ++j)
      if (rising ? v[i].key > v[j].key : v[i].key < v[j].key) std::swap(v[i], v[j]);
  return v;
}

std::vector<Item> sorted(std::vector<Item> v, bool rising) {
  std::vector<int> keys;
  for (const Item& x : v) keys.push_back(x.key);
  // The sort sees the keys alone; the callback repeats each exchange on the items.
  tri_echange(keys, rising ? Ordre::Croissant : Ordre::Decroissant,
              [&](std::size_t i, std::size_t j) { std::swap(v[i], v[j]); });
  return v;
}

}  // namespace

// Equal keys end where the step-by-step exchanges put them, distinct or not.
TEST(TriEchange, MatchesTheStepByStepExchanges) {
  std::mt19937 rng(7);
  // A range of 3 forces many equal keys, while 100000 leaves few.
  for (int range : {3, 40, 100000}) {
    for (int trial = 0; trial < 50; ++trial) {
      std::vector<Item> v;
      const int n = 1 + static_cast<int>(rng() % 60);
      for (int i = 0; i < n; ++i) v.push_back({static_cast<int>(rng() % range), i});
      for (bool rising : {true, false}) EXPECT_EQ(sorted(v, rising), literal(v, rising)) << range << " " << n;
    }
  }
}

TEST(TriEchange, AlreadyOrderedListIsLeftAlone) {
  std::vector<int> keys = {1, 2, 2, 5};
  int swaps = 0;
  tri_echange(keys, Ordre::Croissant, [&](std::size_t, std::size_t) { ++swaps; });
  EXPECT_EQ(swaps, 0);
}
