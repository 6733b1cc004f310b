/*
 * Declares a singleton that holds the client state of a digging game and the entry points that
 * change it. Lua functions, widget callbacks, a timer tick and two message handlers come in
 * through the public side; private senders build the requests and private parsers read the replies
 * through a byte reader. Awards, hammer counts, the dug mask and both rankings are plain fields
 * shared by all of these, so parsing and drawing have to agree on their ranges.
 */
#pragma once
// The brick-digging game.
#include <cstdint>
#include <string>

#include "framework/ByteReader.h"
#include "framework/ModuleBase.h"
#include "host/ui/UICallbacks.h"
#include "host/core/Kernel.h"
#include "instances/events/common/EffectSlot.h"
#include "instances/events/common/ImageSet.h"
#include "instances/events/common/ItemIcon.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
class IDrawDevice;
class IDevice;
struct lua_State;

class CBrickDig : public CHubMember, public CSingleton<CBrickDig> {
 public:
  // Sizes the id, icon and count arrays together, so an index that is valid in one is valid in the
  // other two: 0 to 9.
  static constexpr int kAwards = 10;
  // Capacity of both ranking arrays. A row count kept beside them must stay within 0 to 10 before
  // it bounds a loop.
  static constexpr int kRankRows = 10;

  CBrickDig();
  ~CBrickDig();
  CBrickDig(const CBrickDig&) = delete;
  CBrickDig& operator=(const CBrickDig&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Sub-operation 136 and group 26.
  void OnActivityMsg(const char* pPayload);
  // Group 31, the whole event.
  void OnMiscMsg(stEvent* pEvent);
  void OnDayChange();
  // Map entered and (3500, 6): its open-state query.
  void OnEnterMap();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnAmountInput(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  // The script functions are static because a Lua C function has no object; the int they return is
  // the number of results left on the Lua stack.
  static int lua_OnShowBrickDigDlg(lua_State* L);
  static int lua_GetBrickAward(lua_State* L);
  static int lua_GetAwardCount(lua_State* L);
  static int lua_DoDig(lua_State* L);
  static int lua_DoBrickOp(lua_State* L);
  static int lua_GetExchangeStat(lua_State* L);
  static int lua_IsBrickActOpen(lua_State* L);
  static int lua_BuyBrickTools(lua_State* L);
  static int lua_SetDigRankType(lua_State* L);

 private:
  struct stLocalRankRow {
    std::int64_t nPlayerId = 0;
    std::string strName;
    int nPoints = 0;
  };
  struct stBrickRankRow {
    std::string strName;
    std::int64_t nPlayerId = 0;
    int nPoints = 0;
    std::string strZone;
  };

  void SendOp(int nOp, int nArg1 = -1, int nArg2 = -1, int nArg3 = -1);
  // Operation 1 with the three arguments left at their default of -1.
  void SendInfoQuery() { SendOp(1); }
  void SendOpenStateQuery();
  void SendPrestigeQuery();
  void SendRankingQueries();
  void BuyHammers(int nKind, int nPayment, int nCount);
  void FireHammers() const;
  void FireRanking() const;
  void OpenDialog();
  void CloseDialog();
  void DigCell(int nCell);
  // One dig of the next cell while auto-dig is on.
  void AutoDigNext();
  void StartAutoDig();
  void TakeFreeHammer();
  void OnInfo(const CByteReader& body);
  void OnDigResult(const CByteReader& body);
  void OnRanking(const CByteReader& body);
  void OnOpenState(const CByteReader& body);
  int FarthestDugCell() const;
  bool ComputeCellSize();
  int CellAt(int x, int y);
  void DrawBoard(const stDrawCellRecord& cell);
  void DrawRankRow(const stDrawCellRecord& cell, EventParam nControl) const;

  // Null until assigned, so code that can run earlier has to test them.
  IGameUI* m_pGameUI = nullptr;
  IDrawDevice* m_pRenderer = nullptr;
  IDevice* m_pDevice = nullptr;
  int m_anAwardId[kAwards] = {};
  CItemIcon m_awardItem[kAwards];
  int m_anAwardCount[kAwards] = {};
  CImageSet m_images;
  int m_nSilverHammers = 0;
  int m_nGoldHammers = 0;
  int m_nGoldExtra = 0;
  // Has room for 64 flags; a bit above 31 must be shifted from a 64-bit one, not from a plain int.
  std::uint64_t m_llDugMask = 0;
  int m_nScore = 0;
  int m_nExchangeFlags = 0;
  int m_nFreeHammerState = 0;
  int m_nRankType = 1;
  int m_nLocalRankCount = 0;
  stLocalRankRow m_astLocalRank[kRankRows];
  int m_nAllRankCount = 0;
  stBrickRankRow m_astAllRank[kRankRows];
  CEffectSlot m_digEffect[2];
  // Starts at -1, which keeps phase 0 distinct from the initial state.
  int m_nDigPhase = -1;
  int m_nPrestige = 0;
};
