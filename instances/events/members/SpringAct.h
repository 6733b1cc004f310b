#pragma once
// The spring-festival activity: the experience gained in its maps, kept
// for half an hour across restarts, and the lucky roll of four dice that
// moves a marker around a board of twenty prizes.
#include <cstdint>
#include <vector>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/ImageSet.h"
#include "instances/events/common/ItemIcon.h"
#include "instances/hub/core/HubMember.h"

class IDebugLog;
class IGameUI;
class INPCSystem;
class CByteReader;
struct lua_State;

// One player's experience in the activity: the 16 bytes it has in the file.
struct stRecordXp {
  std::int64_t nPlayerId = 0;
  std::int32_t nTotal = 0;
  std::int32_t nTime = 0;  // server seconds at the entry into the map
};

struct stRollDie {
  int nState = 0;  // 0 waiting, 1 rolling, 2 settled
  int nValue = 0;  // 1..6
  int nDelay = 0;
  int nDuration = 0;
};

struct stRollCell {
  int nCount = 0;
  CItemIcon item;
};

class CSpringAct : public CHubMember, public CSingleton<CSpringAct> {
 public:
  CSpringAct();
  ~CSpringAct();
  CSpringAct(const CSpringAct&) = delete;
  CSpringAct& operator=(const CSpringAct&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Sub-operation 117, the payload from byte 5.
  void OnLevelReply(const char* pPayload);
  // Sub-operation 145.
  void OnRollReply(const char* pPayload);
  // (2700, 3).
  void CachePlayerId(stEvent* pEvent);
  // (2600, 1144).
  void OnXpGain(int nAmount);
  void OnEnterMap(int nMapId);
  void OnLeaveMap(int nParam1);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  // Four dice of 1 to 6 summing to the total; false (nothing changed) for a
  // total outside 4..24.
  bool SplitRoll(int nTotal);

  static int lua_LuckyRollOprate(lua_State* L);

 private:
  // Experience.
  void ReadRecords(std::int64_t nNow);
  void SaveRecords();
  void CalcXpValue();
  void ShowXp();
  void LeaveActivity();
  // The roll.
  void LoadImages();
  void Operate(int nOperation);
  bool SendRoll(int nOperation, bool bWithNpc);
  void FillBoard(const CByteReader& board);
  void ClearBoard();
  bool BoardHasItem() const;
  void RefreshBoard();
  void ResetRoll();
  void MoveMarker();

  IGameUI* m_pGameUI = nullptr;
  IDebugLog* m_pDebugLog = nullptr;
  INPCSystem* m_pNpcModule = nullptr;
  bool m_bInMap = false;
  stRecordXp m_stCurRecord;
  std::vector<stRecordXp> m_lstRecord;
  int m_nLevel = 0;
  int m_nXpValue = 0;
  int m_arrLevelXp[150] = {};

  std::uint32_t m_dwMoveStart = 0;
  // The marker's movement has its start tick (any value, 0 included).
  bool m_bMoveStarted = false;
  // The marker reached the roll's total: the arrival is told once per roll.
  bool m_bArrived = false;
  int m_nSelectPos = 0;
  CImageSet m_images;  // the select image, the six faces, the three count backgrounds
  std::int8_t m_chRollTotalPoint = 0;
  int m_nRollInfo = 0;
  bool m_bStopSent = false;
  bool m_bMoving = false;
  bool m_bRolling = false;
  int m_nRollTimeout = 0;
  stRollDie m_arrDice[4];
  stRollCell m_vecCell[20];
  int m_nCellCount = 0;  // 0 until the first board arrives
  int m_nBoardDelay = 0;
  unsigned char m_abPendingBoard[104] = {};
};
