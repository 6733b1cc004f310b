/*
 * Declares a singleton that is driven from three sides: server replies, script calls and the frame
 * timer all change the same wheel state. The static lua_ functions are the script's way in, and
 * the drawing and tooltip callbacks report by their return value whether the widget was theirs.
 */
#pragma once
// The new-year prayer tree and its prize wheel.
#include <vector>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/EffectSlot.h"
#include "instances/events/common/ImageSet.h"
#include "instances/events/common/ItemIcon.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
struct lua_State;

class CNewYearPray : public CHubMember, public CSingleton<CNewYearPray> {
 public:
  static constexpr int kCells = 16;

  CNewYearPray();
  ~CNewYearPray();
  CNewYearPray(const CNewYearPray&) = delete;
  CNewYearPray& operator=(const CNewYearPray&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Group 12.
  void OnActivityMsg(const char* pPayload);
  // Group 48.
  void OnMiscMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  static int lua_BuyPrayTimes(lua_State* L);
  static int lua_SetNewYearPrayLuckdrawState(lua_State* L);
  static int lua_SetNewYearPrayLuckdrawParam(lua_State* L);
  static int lua_StopPrayTree(lua_State* L);

  // The wheel's cells filled (0 or 16) and the prize cell.
  int WheelCells() const { return m_nWheelCells; }
  unsigned Target() const { return m_nTarget; }

 private:
  void BuyPrayTimes(int nCount, int nFlag);
  // Returns the previous state; values outside 1..7 change nothing.
  int SetState(int nState);
  void FillWheel(int nPrizeId);
  void ReleaseWheel();
  void FireSlot();
  // The cell of a drawing or tooltip index, or null.
  const CItemIcon* CellOf(int nIndex) const;
  void DrawOverlay(const CItemIcon& icon, int x, int y) const;
  void DrawRankRow(int nIndex, int x, int y) const;

  IGameUI* m_pGameUI = nullptr;
  // Runs from 1 to 7; Update does nothing in 1, 6 and 7.
  int m_nState = 1;
  CItemIcon m_wheel[kCells];
  int m_nWheelCells = 0;
  std::vector<int> m_vecPrizeIds;
  // Byte 0 is the row count as received and the rows start at byte 1, so readers must clamp the
  // count.
  unsigned char m_abRanking[2301] = {};
  // The time one slot stays lit, in ms, and below it the time already spent on that slot.
  unsigned m_nInterval = 0;
  unsigned m_nElapsed = 0;
  unsigned m_nSlot = 0;
  // The cell that holds the prize, chosen by FillWheel before the wheel turns.
  unsigned m_nTarget = 0;
  CImageSet m_digitImages;
  CEffectSlot m_highlight;
};
