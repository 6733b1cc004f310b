#pragma once
// The link's receive buffer: bytes from the downloader collect here and
// complete frames are cut from its front into the incoming ring.
#include <cstddef>

#include "game/resdl/ResDlLinkRecords.h"
#include "game/resdl/RingBuffer.h"

using ResDlInRing = TRingBuffer<stResDl2ClientPkg, 8>;
using ResDlOutRing = TRingBuffer<stClient2ResDlPkg, 8>;

class CResDlLinkBuffer {
 public:
  static constexpr int kCapacity = 32768;

  // Result of Cut.
  enum ECut {
    CUT_OK = 0,           // every complete frame that fitted the ring was queued
    CUT_BAD_LENGTH = -1,  // a frame announced a length below 0 or above the largest record
  };

  // Where the next received bytes go, and how many fit there.
  char* FreeSpace() { return m_acData + m_nFill; }
  int FreeSize() const { return kCapacity - m_nFill; }
  // Takes nBytes written at FreeSpace() into account (clamped to the room).
  void Commit(int nBytes);

  // Moves the complete frames at the front into the ring, in order, until
  // the ring is full or no complete frame is left; the rest moves to the
  // front. *pbHeartbeat becomes true when a heartbeat frame was queued.
  // After CUT_BAD_LENGTH the stream cannot be trusted: the caller drops the
  // connection and resets the buffer.
  ECut Cut(ResDlInRing& ring, bool* pbHeartbeat);

  void Reset() { m_nFill = 0; }
  int Fill() const { return m_nFill; }

 private:
  int m_nFill = 0;
  char m_acData[kCapacity];
};
