#pragma once
// Le Page lattice-symmetry search (J. Appl. Cryst. 15 (1982) 255-259):
// derived lattices by Hermite normal forms, cell reduction, twofold axes,
// their grouping into a lattice symmetry, the conventional cells and the
// listing "lepage.lis". Plain C++, no dependency beyond the standard library.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrik2 {

// Exact fraction n/d, d > 0, in lowest terms.
struct Rational {
  int64_t n = 0;
  int64_t d = 1;
  Rational() = default;
  Rational(int64_t num, int64_t den = 1);
  double value() const { return static_cast<double>(n) / static_cast<double>(d); }
  bool operator==(const Rational& o) const { return n == o.n && d == o.d; }
};
Rational operator+(const Rational& x, const Rational& y);
Rational operator-(const Rational& x, const Rational& y);
Rational operator*(const Rational& x, const Rational& y);
Rational operator/(const Rational& x, const Rational& y);

using Vec3i = std::array<int64_t, 3>;
using Mat3i = std::array<std::array<int64_t, 3>, 3>;
using Mat3q = std::array<std::array<Rational, 3>, 3>;
using Mat3d = std::array<std::array<double, 3>, 3>;

// Matrices act on row vectors: a basis is the rows of a matrix, and a change
// of basis T gives the new axes as rows of T on the old axes (G' = T G T^t).
Mat3q to_rational(const Mat3i& m);
Mat3q multiply(const Mat3q& x, const Mat3q& y);
Mat3i multiply(const Mat3i& x, const Mat3i& y);
Mat3q inverse(const Mat3q& m);  // m must be regular
Rational determinant(const Mat3q& m);
int64_t determinant(const Mat3i& m);

// a, b, c (Å) and alpha, beta, gamma (degrees).
struct Cell {
  double a = 0, b = 0, c = 0, alpha = 0, beta = 0, gamma = 0;
};

// The metric tensor of a cell; false for an impossible cell (non-positive
// edges, angles outside 0..180, no volume, values not finite).
bool metric_of_cell(const Cell& cell, Mat3d& g);
Cell cell_of_metric(const Mat3d& g);
double volume_of_metric(const Mat3d& g);
Mat3d transform_metric(const Mat3q& t, const Mat3d& g);
Mat3d transform_metric(const Mat3i& t, const Mat3d& g);

// Lower-triangular Hermite normal forms of determinant `index`, one for each
// sublattice of that index (rows on the lattice axes):
// [[a,0,0],[b,c,0],[d,e,f]], a*c*f = index, 0 <= b,d < a, 0 <= e < c.
std::vector<Mat3i> hermite_forms(int index);

// Reduction to the three shortest non-coplanar vectors (Buerger), signs
// then chosen so that the three angles are all acute or all non-acute, as a
// Niggli cell; returns the unimodular matrix (rows: reduced axes on the old).
Mat3i reduce_cell(const Mat3d& g);

// A twofold axis: direct row u, reciprocal row h, |u.h| = 1 or 2, and the
// angle delta (degrees) between the row and the normal of the plane.
struct TwofoldAxis {
  Vec3i u{};
  Vec3i h{};
  int64_t uh = 0;
  double delta = 0;
};
// Rows with entries -2..2 (on a reduced cell) whose delta is at most delta_max,
// best delta first.
std::vector<TwofoldAxis> twofold_axes(const Mat3d& g, double delta_max);

// Crystal-system codes of the listing, 1 "CUBI" .. 6 "MONO".
enum class LatticeSystem { cubic = 1, tetragonal, orthorhombic, hexagonal, rhombohedral, monoclinic };
const char* system_code(LatticeSystem s);   // "CUBI", ...
const char* system_name(LatticeSystem s);   // "CUBIC", ...

// One lattice symmetry fitted to a set of twofold axes, with the
// conventional cell (rows on the reduced axes) and its Bravais symbol.
struct SymmetryFit {
  LatticeSystem system = LatticeSystem::monoclinic;
  int axes = 0;            // number of twofold axes
  double max_delta = 0;    // worst delta of the set
  Mat3i conventional{};    // rows: conventional axes on the reduced axes
  std::string bravais;     // "cP", "cI", "cF", "tP", "tI", "oP", "oC", "oI", "oF", "hP", "hR", "mP", "mC"
  std::vector<Mat3i> rotations;  // the rotations of the lattice symmetry (on the reduced axes)
};
// The chain of symmetries for decreasing tolerance: the whole set, then the
// set without its worst axes, and so on; sets that form no lattice symmetry
// are passed over; triclinic is not listed.
std::vector<SymmetryFit> symmetry_chain(const Mat3d& g, const std::vector<TwofoldAxis>& axes);

enum class SearchMode { super_cells, sub_cells };

struct SearchInput {
  Cell cell;
  bool rhombohedral = false;  // hexagonal axes of an obverse R lattice
  SearchMode mode = SearchMode::super_cells;
  int index = 4;              // derived lattices of index 1 .. index
};

// One listed cell.
struct SearchEntry {
  int index = 1;              // index of the derived lattice
  int lattice = 1;            // its number among the Hermite forms of that index
  SymmetryFit fit;
  Mat3q matrix{};             // rows: the new axes a, b, c on the input axes
  Cell cell;                  // the transformed cell (hexagonal axes for HEXA and RHOM)
  double volume = 0;
  Cell derived_reduced;       // the reduced cell of the derived lattice
};

struct SearchResult {
  bool ok = false;
  std::string error;          // why nothing was searched
  Cell input, primitive, reduced;
  double input_volume = 0, primitive_volume = 0, reduced_volume = 0;
  Mat3q primitive_matrix{};   // primitive axes on the input axes
  int derived_lattices = 0;
  std::vector<SearchEntry> entries;
};

constexpr double kDeltaMax = 3.0;  // degrees

SearchResult lepage_search(const SearchInput& input, double delta_max = kDeltaMax);

// A matrix entry in the 4 columns of the listing; false when it cannot be
// written there (within 0.004).
bool matrix_entry_text(const Rational& q, std::string& text);

// "lepage.inp": CELL a b c alpha beta gamma R|P, SUPER k | SUB k, CALC, QUIT.
// Returns false with a reason when the text gives no search.
bool parse_input(const std::string& text, SearchInput& input, std::string& error);

// The listing "lepage.lis" (CR LF line ends); a result that is not ok gives
// a listing with its reason and no cell. Columns count from 1:
//   head   "   INPUT CELL" line and the "   PRIMITIVE" line after it: a, b, c
//          10.4 in columns 18-47, alpha, beta, gamma 9.4 in 48-74, volume in
//          75-83 (83 characters); one comment line; the "   REDUCED" line with
//          the same cell columns, a blank in 75 and the volume in 76-84.
//   a cell "=== TRANSFORMATION MATRIX", an empty line, then rows C, B, A of the
//          new axes on the input axes with their entries in columns 11-14,
//          16-19 and 21-24 (never starting with a point) and the system code
//          in columns 65-68 of row B; an empty line; a line with "LAT0", and
//          four lines further on, after 22 characters, a b c alpha beta gamma
//          (10.4 each; hexagonal axes for HEXA and RHOM) and the volume.
//   Every number has a blank before it: one too wide for its field widens it.
std::string write_listing(const SearchInput& input, const SearchResult& result);

// Reads "lepage.inp" of `directory` and writes "lepage.lis" there; never throws.
void run_in_directory(const std::string& directory);

}  // namespace tavrik2
