#pragma once
// Fixed-capacity tables indexed from 1, checked on every access, and texts of
// bounded length (the first N characters are kept).
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/errors.h"

// 1-based table of N elements; storage on the heap so models stay small on the stack.
template <typename T, int N>
class Table {
 public:
  static constexpr int capacity = N;
  Table() : v_(N) {}
  T& operator[](int i) {
    if (i < 1 || i > N) throw_range_error();
    return v_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    if (i < 1 || i > N) throw_range_error();
    return v_[static_cast<std::size_t>(i - 1)];
  }
  void fill(const T& value) { std::fill(v_.begin(), v_.end(), value); }

 private:
  std::vector<T> v_;
};

// Small 1-based array held by value (cells, 3x3 matrices).
template <typename T, int N>
class Array {
 public:
  static constexpr int capacity = N;
  T& operator[](int i) {
    if (i < 1 || i > N) throw_range_error();
    return v_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    if (i < 1 || i > N) throw_range_error();
    return v_[static_cast<std::size_t>(i - 1)];
  }
  bool operator==(const Array&) const = default;

 private:
  std::array<T, N> v_{};
};

// 1-based R x C matrix, element (i, j) is row i, column j.
template <typename T, int R, int C = R>
class Matrix {
 public:
  T& operator()(int i, int j) {
    if (i < 1 || i > R || j < 1 || j > C) throw_range_error();
    return v_[static_cast<std::size_t>((i - 1) * C + (j - 1))];
  }
  const T& operator()(int i, int j) const {
    if (i < 1 || i > R || j < 1 || j > C) throw_range_error();
    return v_[static_cast<std::size_t>((i - 1) * C + (j - 1))];
  }
  bool operator==(const Matrix&) const = default;

 private:
  std::array<T, static_cast<std::size_t>(R * C)> v_{};
};

// Keeps the first N characters (UTF-8 code points) of what is assigned.
std::string keep_first_chars(const std::string& text, std::size_t n);

template <std::size_t N>
class BoundedText {
 public:
  BoundedText() = default;
  BoundedText(const std::string& s) : s_(keep_first_chars(s, N)) {}  // NOLINT: implicit by design
  BoundedText(const char* s) : s_(keep_first_chars(s, N)) {}         // NOLINT
  BoundedText& operator=(const std::string& s) {
    s_ = keep_first_chars(s, N);
    return *this;
  }
  BoundedText& operator=(const char* s) { return *this = std::string(s); }
  operator const std::string&() const { return s_; }  // NOLINT
  const std::string& str() const { return s_; }
  bool empty() const { return s_.empty(); }
  bool operator==(const BoundedText&) const = default;
  bool operator==(const std::string& o) const { return s_ == o; }
  bool operator==(const char* o) const { return s_ == o; }

 private:
  std::string s_;
};
