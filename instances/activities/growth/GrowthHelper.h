#pragma once
// The growth helper behind the growth panel: the player's fight index of
// the last ten days as a chart, advice on raising it, the ways to obtain
// an item, the summaries of the game systems, and the day's activity
// calendar with its award items.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Actors.h"
#include "host/world/ItemHostModules.h"
#include "protocol/activities/Messages.h"

struct lua_State;

// "Realmworks.GrowthHelper"
class IGrowthHelper : public IModule {
 protected:
  ~IGrowthHelper() = default;
};

// The sort toggle of a list: the chosen key again steps the direction
// 0 -> 1 -> 2 -> 0 (0 = the list's default order), another key starts at 1.
struct stSortState {
  int nKey = 0;
  int nDir = 0;
  int Choose(int nNewKey) {
    if (nNewKey == nKey) {
      nDir = (nDir + 1) % 3;
    } else {
      nKey = nNewKey;
      nDir = 1;
    }
    return nDir;
  }
};

struct stObtainMethod {
  std::string strName;
  int nActId = 0;
  std::string strActName;
};

// Copies of table rows, zero past what the host's row holds.
using GrowRow = std::array<unsigned char, growth_tables::kGrowRowSize>;
using ActivityRow = std::array<unsigned char, growth_tables::kActRowSize>;

inline CByteReader ReadRow(const GrowRow& row) { return CByteReader(row.data(), row.size()); }
inline CByteReader ReadRow(const ActivityRow& row) { return CByteReader(row.data(), row.size()); }

// The state of CompareActivity.
struct stActivityCmp {
  int nWeekday = 0;
  int nLevel = 0;
  int nKey = 0;
  int nDir = 0;
};
// Whether a comes before b in a calendar tab.
bool CompareActivity(const stActivityCmp& cmp, const ActivityRow& a, const ActivityRow& b);
// Whether a comes before b in the growth list.
bool CompareGrowDesc(const stSortState& sort, const GrowRow& a, const GrowRow& b);

// Whether an activity row's weekday digits hold the weekday (0 = Sunday).
bool RunsOnWeekday(const ActivityRow& row, int nWeekday);

class CGrowthHelper : public TModuleHelper<IGrowthHelper>,
                      public IEventListener,
                      public IUpdateAble,
                      public CSingleton<CGrowthHelper> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kChartMaxAtStart = 7000;

  CGrowthHelper() = default;
  ~CGrowthHelper() override;

  int Update(unsigned) override { return 0; }

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnActivityMsg(stEvent* pEvent);

  // UI callbacks (static: they reach the module through its singleton).
  static int OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam);
  static int OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHitWidget(void* pRecord, EventParam, EventParam, EventParam);

  // The script functions' work (GrowthScript.cpp).
  void CommAction(int nCode);
  int PushFightEnhanceDesc(lua_State* L, int nIndex);
  int SortFightEnhance(int nKey);
  int ObtainMethodCount(int nItemId) const;
  int PushObtainMethodDesc(lua_State* L, int nItemId, int nIndex);
  int AssistCount() const;
  std::string AssistDesc(int nRow, int nText);
  int GrowthRowCount() const { return static_cast<int>(m_vecGrowDesc.size()); }

  // The calendar (GrowthCalendar.cpp).
  void BuildActivityLists();
  int ActivityCount(int nTab) const;
  int PushActivityDesc(lua_State* L, int nTab, int nIndex, int nMode);
  void ActivityPos(int nActId, int& nTab, int& nIndex) const;
  void ShowActivityAwards(int nTab, int nIndex);
  int SortActivityTab(int nTab, int nKey);

 private:
  void LoadTables();
  void FreeTables(IRecordLoader* pLoader);
  void ReadObtainWays(IRecordTable* pTable);
  void ReadGrowthRows(IRecordTable* pTable);
  void OnFightRecord(const CByteReader& record);
  void OnActivityCounts(const CByteReader& body);
  void SendGroup(int nGroup);

  int DrawChart(const stDrawCellRecord& r);
  int DrawAward(const stDrawCellRecord& r);
  int AwardTip(stTooltipRecord& r);
  int AwardHover(stHoverRecord& r);
  IItemInstance* AwardAt(int nSlot) const;
  void ReleaseAwards();

  const std::vector<ActivityRow>* Tab(int nTab) const;
  int PlayerLevel() const;
  // Today's weekday from the server date (0 = Sunday).
  static int TodayWeekday();

  IGameUI* m_pGameUI = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IScript* m_pScript = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IAchieveSystem* m_pAchieve = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IImage* m_pMarkerImage = nullptr;
  int m_nChartMax = kChartMaxAtStart;
  std::int32_t m_anFightIndex[growth_msg::kFightDays] = {};
  IRecordTable* m_apTable[growth_tables::kTableCount] = {};
  std::map<int, std::vector<stObtainMethod>> m_mapObtainMethod;
  stSortState m_astTabSort[growth_tables::kActTabs];
  stSortState m_stGrowSort;
  std::map<int, std::vector<ActivityRow>> m_mapActivity;
  std::vector<GrowRow> m_vecGrowDesc;
  std::map<int, int> m_mapActivityTab;
  struct stActivityCount {
    int nGet = 0;
    int nValue = 0;
  };
  std::map<int, stActivityCount> m_mapActivityCount;
  IItemInstance* m_apAwardItem[growth_msg::kAwardSlots] = {};
};
