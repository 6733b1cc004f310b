/*
 * Declares a singleton hub member whose work is spread over repeated calls instead of being done
 * in one. Time arrives through Update, chat text and item changes through the On... handlers, and
 * user actions through the static script functions. Progress between those calls lives in the
 * members: the state, the step timers, the scroll offsets and the queued news lines. Most of that
 * state comes in pairs, so an index of 0 or 1 must mean the same side in each paired array.
 */
#pragma once
// Fairy smelting and its news ticker.
#include <deque>
#include <string>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/EffectSlot.h"
#include "instances/events/common/ItemIcon.h"
#include "instances/hub/core/HubMember.h"

// Forward declarations are enough because these interfaces are held only as pointers. CEffectSlot
// and CItemIcon are members by value, so their full headers are included above.
class IGameUI;
class IItemwise;
class IItemSystem;
class IResourceMgr;
class IRecordTable;
class IActorMgr;
class IRemindSystem;
class IScript;
class IDrawDevice;
class IEffectMgr;
class IImage;
struct lua_State;

class CFairySmelt : public CHubMember, public CSingleton<CFairySmelt> {
 public:
  static constexpr int kPrizeRoom = 32;
  static constexpr std::size_t kMaxNews = 51;

  CFairySmelt();
  ~CFairySmelt();
  // A copy would share the raw interface pointers and be a second object beside the singleton.
  CFairySmelt(const CFairySmelt&) = delete;
  CFairySmelt& operator=(const CFairySmelt&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Chat broadcast 31633, the text.
  void OnNoticeBroadcast(const char* szText);
  // Chat broadcast 48103, the text.
  void OnGainBroadcast(const char* szText);
  // True when the changed item is one of its materials.
  bool OnItemChange(stEvent* pEvent);
  void OnCountChange();
  // (2700, 8).
  void OnSmeltReset(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  // Static because Lua calls a plain function that takes only the state. The returned int is the
  // number of results left on the Lua stack.
  static int lua_GetFairyInfo(lua_State* L);
  static int lua_StartFairyLeft(lua_State* L);
  static int lua_StartFairyRight(lua_State* L);
  static int lua_DoFairyMove(lua_State* L);
  static int lua_StopFairyMove(lua_State* L);
  static int lua_CloseFairy(lua_State* L);
  static int lua_UseFairy(lua_State* L);
  static int lua_BatchUseItem(lua_State* L);
  static int lua_ShowFairyItemType(lua_State* L);
  static int lua_UnLockMask(lua_State* L);
  static int lua_GetFairyActTime(lua_State* L);
  static int lua_MakeBroadCast(lua_State* L);

 private:
  // The values start at 1, so a zeroed state matches none of them.
  enum : int { kIdle = 1, kStepping = 2, kWaiting = 3, kGainShown = 4 };

  int MaterialCount(int nMaterial) const;
  int BagCount(int nItemId) const;
  // The first bag cell of the material's first, then second id; -1 none.
  int FindMaterialCell(int nMaterial, int* pItemId) const;
  const char* ItemName(int nItemId) const;
  void ShowText(const char* szText) const;
  void FireCounts() const;
  void Smelt(int nMaterial, int nUnits);
  void BeginStep(int nMaterial);
  void UseStepItem(int nMaterial);
  bool IsUsable(IItemInstance* pItem) const;
  void LoadPrizeList(int nList);
  void Scroll(int nElapsedMs);
  void Blink(int nElapsedMs);
  void CloseDialog();
  // The news ticker.
  void AddNews(const std::string& strLine);
  const char* BuildTicker();
  void FireTicker();
  void RunTicker(int nElapsedMs);
  void Load();
  void Save();

  IGameUI* m_pGameUI = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IItemSystem* m_pItemSystem = nullptr;
  IResourceMgr* m_pTableMgr = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRemindSystem* m_pTips = nullptr;
  IScript* m_pScript = nullptr;
  IDrawDevice* m_pRenderer = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IRecordTable* m_pConfigTable = nullptr;
  IImage* m_pIconFrame = nullptr;
  int m_nMoveSpeed = 0;
  int m_nMoveDir = 0;
  bool m_bShown = false;
  int m_nSelectedList = 0;
  CEffectSlot m_glowEffect[2];
  CEffectSlot m_stepEffect[2];
  // The first index is the material, the second its first or second item id, the order
  // FindMaterialCell searches in.
  int m_anMaterialId[2][2] = {};
  int m_nThirdItemId = 0;
  int m_anPrizeRowKey[2] = {};
  int m_anPrizeCount[2] = {};
  // Held by value: 2 lists of 32 icons make 64 objects inside the class, and a list index must
  // stay below kPrizeRoom.
  CItemIcon m_prizeItem[2][kPrizeRoom];
  int m_anListOffset[2] = {};
  int m_anRemaining[2] = {};
  int m_anStepTimer[2] = {};
  int m_nState = kIdle;
  std::deque<std::string> m_dqNews;
  int m_nTickerMs = 0;
  bool m_bTickerRunning = false;
};
