#pragma once
// The records of a tree control's callbacks: the path of a row up to its
// root (kind 27) and a row's layout with its children (kind 26).
#include <cstdint>

enum : int {
  UICB_TREE_LAYOUT = 26,  // stTreeLayoutRecord
  UICB_TREE_PATH = 27,    // stTreePathRecord
};

struct stTreePathRecord {
  static constexpr int kRoom = 64;
  std::int32_t nElement = 0;
  std::int32_t nRowId = 0;
  // Answer: the row, its parent, ... ending with -1; the count includes the -1.
  std::int32_t anIds[kRoom] = {};
  std::int32_t nCount = 0;
};

struct stTreeLayoutRecord {
  static constexpr int kChildRoom = 8;
  std::int32_t nElement = 0;
  std::int32_t nRowId = 0;
  // Answers.
  std::int32_t x = 0, y = 0, nWidth = 0, nHeight = 0;
  std::int32_t anChildren[kChildRoom] = {};
  std::int32_t nChildCount = 0;
};
