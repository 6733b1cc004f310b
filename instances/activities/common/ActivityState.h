#pragma once
// The activity-state record of message 155 that several activity modules
// read: a kind and two short lists of values.
#include "framework/ByteReader.h"

namespace activity {

struct stActivityState {
  int nKind = 0;
  int nFirstCount = 0;  // 0..5
  int anFirst[5] = {};
  int nSecondCount = 0;  // 0..2
  int anSecond[2] = {};
};

// Reads the record; counts are held to their lists' room and values at or
// past a list's count read 0.
stActivityState ReadActivityState(const CByteReader& body);

}  // namespace activity
