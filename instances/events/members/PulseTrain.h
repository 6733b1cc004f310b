#pragma once
// Meridian training: pages, stars, gems and the battle-power bonus.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/ByteReader.h"
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class IRecordTable;
struct lua_State;

// A point of a page: its stars of kinds 0, 1 and 2, as received.
struct stPulseEntry {
  int nPoint = 0;
  std::array<int, 3> anStars{};
};

// One star of a page, with the attribute it adds.
struct stPulseStar {
  int nPage = 0;
  int nPoint = 0;
  int nKind = 0;
  int nAttrId = 0;
  std::int32_t nAttrValue = 0;
};

struct stPulsePage {
  int nPage = 0;
  int nLeft = 0;  // allocation points left
  int nEntries = 0;
  std::map<int, stPulseEntry> entries;  // by point id
  // The stars in point order (point, kind, then count) and in kind order
  // (kind, point, count).
  std::vector<stPulseStar> byPoint;
  std::vector<stPulseStar> byKind;
  bool bHoleOpen = false;
  std::uint16_t nHoleValue = 0;
};

// A new star's animation: three phases, then the page copy is stored.
struct stPulseAnim {
  bool bActive = true;
  int nPage = 0;
  int nPoint = 0;
  int nKind = 0;
  int nTotal = 0;
  int anPhaseMs[3] = {500, 1000, 500};
  std::string record;  // the page record, 38 bytes
  std::map<int, stPulseEntry> entries;
};

class CPulseTrain : public CHubMember, public CSingleton<CPulseTrain> {
 public:
  CPulseTrain();
  ~CPulseTrain();
  CPulseTrain(const CPulseTrain&) = delete;
  CPulseTrain& operator=(const CPulseTrain&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Groups 58 and 56.
  void OnMiscMsg(const char* pPayload);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // 1 = taken.
  int OnItemDrop(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // The battle-power bonus the fighting capability adds.
  int GetBattlePower();

  static int lua_TrainPulse(lua_State* L);
  static int lua_GetPulseTrainCost(lua_State* L);
  static int lua_GetPulseTrainItemInfo(lua_State* L);
  static int lua_SetPulseTrainUnActItem(lua_State* L);
  static int lua_GetPulseTrainStarNum(lua_State* L);
  static int lua_GetPulseTrainCurPage(lua_State* L);
  static int lua_SetPulseTrainCurPage(lua_State* L);
  static int lua_IsPulseTrainPageAct(lua_State* L);
  static int lua_GetPulseTrainStar(lua_State* L);
  static int lua_GetPulseTrainActPageNum(lua_State* L);
  static int lua_UnActivePulseTrain(lua_State* L);
  static int lua_GetAccAttr(lua_State* L);
  static int lua_PulseAttackAttr(lua_State* L);
  static int lua_SubmitPulseCard(lua_State* L);
  static int lua_GetPulseLeftPoints(lua_State* L);
  static int lua_GetPulseTrainLimitTips(lua_State* L);
  static int lua_GetPulseSelUnActNum(lua_State* L);
  static int lua_PulseTrainWgtClose(lua_State* L);
  static int lua_GetPulseSlotInfo(lua_State* L);

 private:
  enum EGrid : int { kSubmitTab = 36, kHoleWindow = 35 };

  // Pages and replies.
  void StorePage(const CByteReader& record);
  void HoleCheck(const CByteReader& record);
  void OnTrained(const CByteReader& record);
  bool FindNewStar(const CByteReader& record, stPulseAnim& anim) const;
  void RecomputeTotals();
  void ComputeBattlePower();
  void SendPageOp(int nOp, int nPage);
  // The stored page, or null: a look-up never makes one.
  const stPulsePage* Page(int nPage) const;
  int StarCount(int nPage) const;
  void FireEmpty(int nEvent);

  // Tables (host tables live as long as the process).
  const void* Row(IRecordTable* pTable, int nKey, int nWidth) const;
  CByteReader RowReader(IRecordTable* pTable, int nKey, int nWidth) const;
  std::string AttrName(int nAttrId) const;

  // Gems (their own file).
  int GridTotal(int nGrid) const;
  void RefreshGrid(int nGrid);
  void PlaceBagCell(int nGrid, int nBagCell);
  void Submit(int nSelector);
  void CloseWindow(int nSelector);
  void ClearGrids();

  // Taking stars back.
  int SelectedCount() const;
  void ClearSelection();
  void SetCurrentPage(int nPage);
  void SelectStar(int nPosition, int nAction);
  void UnActivate();

  // Script results.
  int PushItemInfo(lua_State* L, int nPage, int nPosition) const;
  int PushStar(lua_State* L, int nPage, int nPoint, int nIndex) const;
  int PushSlotInfo(lua_State* L) const;

  IRecordTable* m_pPoints = nullptr;      // 121
  IRecordTable* m_pPageTable = nullptr;   // 122
  IRecordTable* m_pGems = nullptr;        // 123
  IRecordTable* m_pUnActCosts = nullptr;  // 124
  IRecordTable* m_pCosts = nullptr;       // 92

  int m_nActivePages = 0;
  int m_nBattlePower = 0;
  std::map<int, stPulsePage> m_pages;
  std::map<int, std::int32_t> m_totals;  // by attribute id
  std::map<int, stPulseAnim> m_anims;    // by sequence number
  int m_nAnimSeq = 0;
  std::map<int, int> m_selection;        // star position -> flag
  int m_nSelectionPage = 0;              // the page the flags were set on
  std::map<int, std::string> m_names;    // point names
  int m_nCurPage = 1;
};
