#pragma once
// The first-day lucky draw.
#include <memory>
#include <vector>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/ItemIcon.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
class IItemwise;
class IItemSystem;
class IItemContainer;
class IResourceMgr;
class IActorMgr;
class IRemindSystem;
struct lua_State;

class CLuckyDraw : public CHubMember, public CSingleton<CLuckyDraw> {
 public:
  static constexpr int kCellWidth = 34;

  CLuckyDraw();
  ~CLuckyDraw();
  CLuckyDraw(const CLuckyDraw&) = delete;
  CLuckyDraw& operator=(const CLuckyDraw&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // (2700, 117) type 5.
  void OnResult(stEvent* pEvent);
  // (2600, 1815).
  void OnOpenNotice(stEvent* pEvent);
  // (4300, 9).
  void OnBagSlot(stEvent* pEvent);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // 1 = the cell is active.
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  static int lua_LuckyDraw(lua_State* L);
  static int lua_FirstDayPrizeShow(lua_State* L);

  int Phase() const { return m_nPhase; }

 private:
  IItemContainer* Bag() const;
  // The remembered draw item, fetched from its cell now; null when the
  // cell no longer holds the item remembered.
  IItemInstance* DrawItem() const;
  int UseSkillOf(IItemInstance* pItem) const;
  void UnlockCell();
  void StartDraw();
  void ShowWindow(int n);
  void FireOpen() const;
  void BuildIcons();
  void Reset();

  IGameUI* m_pGameUI = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IItemSystem* m_pItemSystem = nullptr;
  IResourceMgr* m_pTableMgr = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRemindSystem* m_pTips = nullptr;
  // One icon per prize id, in list order (an icon that could not be made
  // keeps its place).
  std::vector<std::unique_ptr<CItemIcon>> m_icons;
  int m_nItemId = 0;
  bool m_bIconsBuilt = false;
  bool m_bShown = false;
  int m_nBagIndex = -1;
  int m_nPhase = 0;
  int m_nPrizeId = -1;
  int m_nPrizePos = -1;
  std::vector<int> m_vecPrizes;
  unsigned m_nClock = 0;
  unsigned m_nAccelEnd = 0;
  unsigned m_nSpeed = 0;
  unsigned m_nAccelDistance = 0;
  unsigned m_nRunDistance = 0;
};
