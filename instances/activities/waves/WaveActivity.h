#pragma once
// What the wave activities share: the host modules, the wave record with
// its preset number of waves, the UI events with one number, the head of
// the server's wave reply and the request for the wave data. C supplies
// kPresetWaves, kReplyKind (the reply's activity kind) and kAskArg (the
// argument of its data request).
#include "framework/kernel.h"
#include "framework/Request.h"
#include "instances/activities/waves/WaveHost.h"
#include "instances/activities/waves/WaveInfo.h"
#include "protocol/activities/Messages.h"
#include "protocol/activities/WaveNames.h"

template <class C, class I>
class TWaveActivity : public TModuleHelper<I>,
                      public IEventListener,
                      public IUpdateAble,
                      public CSingleton<C>,
                      protected CWaveHost {
 public:
  int Update(unsigned) override { return 0; }

  // The script functions go with the module: a call after its unload
  // would run code that is gone.
  int OnRelease(stEvent*) {
    if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(this->GetId());
    return 0;
  }

 protected:
  void ResetWave() {
    m_stWave.ResetField(stWaveInfo::KIND_EXTRA);
    m_stWave.SetField(stWaveInfo::KIND_EXTRA, stWaveInfo::kExtraWaveCount, C::kPresetWaves);
  }
  void FireUi(int nEvent, int nValue) {
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(nEvent, UnscrambleText(wave_names::kFmtOneInt), nValue);
  }
  // A wave reply of this activity that does not go back behind the current
  // wave: its body and wave. A reply with an error shows the error's
  // reminder instead.
  bool ReadWaveReply(const stEvent* pEvent, CByteReader& body, int& nWave) {
    const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
    if (pBody == nullptr) return false;
    body = CByteReader(pBody, wave_msg::kInstanceReplySize);
    if (body.I8(wave_msg::kAtKind) != C::kReplyKind) return false;
    const int nError = body.I16(wave_msg::kAtError);
    if (nError != 0) {
      if (m_pRemind != nullptr) m_pRemind->ShowRemind(nError, 0);
      return false;
    }
    nWave = body.U8(wave_msg::kAtWave);
    return nWave >= m_stWave.GetField(stWaveInfo::KIND_WAVE);
  }
  void AskWaveData() {
    SendRequest(m_pLoginMgr, wave_msg::kMsgInstance,
                [](CByteWriter& w) { w.U8(0, wave_msg::kInstanceOp).I16(1, C::kAskArg); });
  }

  stWaveInfo m_stWave;
};
