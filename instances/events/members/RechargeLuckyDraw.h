/*
 * Declares the hub member that keeps the draw's state number, the list of last draws and two
 * effect slots, all reached through one shared instance. Outside code reads the state and history
 * through const accessors, while SetState and OnHistory stay private, so changes come from within
 * the class.
 */
#pragma once
// The recharge lucky draw.
#include <cstdint>
#include <ctime>
#include <vector>

#include "framework/ByteReader.h"
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/EffectSlot.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
struct lua_State;

// One of the player's last draws.
struct stHistoryItem {
  std::uint32_t nTime = 0;  // seconds since 1970
  std::tm calendar{};       // its local calendar fields
  int nGold = 0;
  int nBonus = 0;
  int nPercent = 0;
};

class CRechargeLuckyDraw : public CHubMember, public CSingleton<CRechargeLuckyDraw> {
 public:
  CRechargeLuckyDraw();
  ~CRechargeLuckyDraw();
  CRechargeLuckyDraw(const CRechargeLuckyDraw&) = delete;
  CRechargeLuckyDraw& operator=(const CRechargeLuckyDraw&) = delete;

  void Init();
  void Release();
  // Group 47.
  void OnMiscMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  // Static because Lua calls a plain function that gets only the lua_State, so the object has to
  // come from the singleton.
  static int lua_StartRechargeLuckyDrawClickBtn(lua_State* L);

  int State() const { return m_nState; }
  const std::vector<stHistoryItem>& History() const { return m_vecHistory; }

 private:
  void SetState(int nState);
  void FireGold(int nKind, int nValue) const;
  void OnHistory(const CByteReader& body);

  IGameUI* m_pGameUI = nullptr;
  int m_nState = 1;
  std::vector<stHistoryItem> m_vecHistory;
  CEffectSlot m_drawingEffect;
  CEffectSlot m_resultEffect;
};
