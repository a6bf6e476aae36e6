#pragma once
// The Lepage listing "lepage.lis" as the Lepage window reads it: the memo
// lines of its head and, for every listed cell, the transformation matrix,
// the crystal-system code and the cell, cut from the columns the listing's
// layout fixes.
#include <limits>
#include <string>
#include <vector>

#include "core/model.h"

struct LepageListedCell {
  bool has_matrix = false;        // a matrix came before the cell
  Array<reel, 9> matrix;          // rows 3, 2, 1 joined: the new axes a, b, c on the old
  reel largest = 0;               // largest absolute entry of the matrix
  std::string matrix_text;        // "(" a ")(" b ")(" c ")", each number 5:1
  std::string systeme_trouve;     // columns 65-68 of the second matrix row, as written
  Cell maille;                    // the first six numbers of the cell line
};

struct LepageListing {
  // "Input ...", "Prim. ...", "Reduc ...": as many as the listing holds.
  std::vector<std::string> memo;
  // The numbers of each memo line after its prefix: the cell and its volume.
  std::vector<Cell> head_cells;
  std::vector<reel> head_volumes;
  std::vector<LepageListedCell> cells;
};

// Reads the listing bytes. A "LAT0" line whose most recent matrix has an
// entry larger than max_vector gives no cell, and the lines after it are
// searched on for keywords.
LepageListing lit_listing_lepage(const std::string& bytes,
                                 reel max_vector = std::numeric_limits<reel>::infinity());

// The nine matrix numbers as "(" n1 n2 n3 ")(" n4 n5 n6 ")(" n7 n8 n9 ")", each 5:1.
std::string texte_matrice_lepage(const Array<reel, 9>& matrix);
