#pragma once
// The effect a tool plays over its dialog cell when an operation succeeds,
// and the result it shows once the effect has run a second: the result is
// due at the first draw of the cell more than 1000 ms after the reply (no
// timer; while the cell is not drawn it waits).
#include <cstdint>

class IEffectMgr;

class CCastEffect {
 public:
  static constexpr std::uint32_t kResultDelayMs = 1000;

  void SetEffectMgr(IEffectMgr* pEffectMgr) { m_pEffectMgr = pEffectMgr; }

  // Makes the effect from the file, readies it through its function side,
  // stops the one playing and plays the new one; the result is pending
  // from now. False (nothing pending, the playing effect left alone) when
  // the effect cannot be made or has no function side.
  bool Play(const char* szFile, int nLoop, int nLayer);
  // A draw of the cell: the effect follows its centre. True once, at the
  // first draw after the delay, when the result is due.
  bool Step(int x, int y, int nWidth, int nHeight);
  bool IsPending() const { return m_bPending; }
  bool IsPlaying() const { return m_nHandle != -1; }
  // Forgets the pending result (what it was about has changed).
  void DropPending() { m_bPending = false; }
  // Stops the playing effect (the module's release); the effect manager
  // may be gone later, so nothing is left for a destructor.
  void Stop();

 private:
  IEffectMgr* m_pEffectMgr = nullptr;
  int m_nHandle = -1;
  std::uint32_t m_nStart = 0;
  bool m_bPending = false;
};
