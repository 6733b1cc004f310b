#pragma once
// The points carnival: dice match, shop, rank and win notices.
#include <array>
#include <cstdint>
#include <string>

#include "framework/ByteReader.h"
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/ImageSet.h"
#include "instances/events/common/ItemIcon.h"
#include "instances/events/common/RecordFile.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;

// One animated die.
struct stDiceAnim {
  int nState = 0;  // 0 hidden, 1 rolling, 2 settling, 3 settled
  int nFace = 1;
  int nFrame = 0;
  int nEffectLeft = 0;
  std::uint32_t nFrameTick = 0;
  std::uint32_t nEffectTick = 0;
};

// The current match as the client keeps it.
struct stCurPKInfo {
  std::int64_t nOpponentId = 0;
  std::string opponentName;  // at most 32 bytes
  int nStakeType = 0;
  int nCurRound = -1;
  std::array<std::string, 3> recordedDice;  // the player's dice per round, 49 bytes each
  std::string currentDice;                  // bytes 2..48 of the last own record
  std::int32_t nPoints = 0;
  std::int32_t nCoupons = 0;
  int nHoldMs = 0;
  std::array<int, 3> anRoundWon{};
  int nCheatsUsed = 0;
  int nCheatWindowMs = 0;
  int nAutoThrowMs = 0;
};

struct stShopItem {
  std::int32_t nItemId = 0;
  std::int32_t nPrice = 0;
  CItemIcon icon;
};

class CRechargePK : public CHubMember, public CSingleton<CRechargePK> {
 public:
  CRechargePK();
  ~CRechargePK();
  CRechargePK(const CRechargePK&) = delete;
  CRechargePK& operator=(const CRechargePK&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Sub-operation 123 and group 17.
  void OnActivityMsg(const char* pPayload);
  // Chat broadcast 31644, from its chat id on.
  void OnBroadcast(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Box 56.
  int OnConfirm(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnAmountInput(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int lua_BuyRechargeShopItem(lua_State* L);
  static int lua_ChosePKType(lua_State* L);
  static int lua_CarnivalInviteReply(lua_State* L);
  static int lua_CarnivalCheat(lua_State* L);
  static int lua_RefreshPointsInfo(lua_State* L);
  static int lua_PKAgain(lua_State* L);
  static int lua_GetLingLi(lua_State* L);

  // The tips kept, oldest first (80-byte records).
  const RecordList& Tips() const { return m_tips; }

 private:
  static constexpr int kDice = 12;  // 0..5 the opponent's, 6..11 the player's
  static constexpr std::size_t kEffectImage = 6;

  // The match.
  void SendOp(int nOp, std::int64_t nId = 0, int nStake = -1, int nFlag = -1);
  void OnMatchReply(const CByteReader& data, int nOp);
  void OnDiceRecord(const std::string& record, bool bHold);
  void OnCheatResult(const CByteReader& data);
  void OnMatched(const CByteReader& data);
  void OnResult();
  void ChooseStake(int nStake, std::int64_t nInvited);
  std::int64_t OwnId();
  int StakeValue(int nStakeType) const;
  int RecordedSum(int nRound) const;

  // The dice.
  void SetDie(int nDie, int nState, int nFace);
  void DrawDie(int nDie, int x, int y);

  // Shop, rank and tips (their own file).
  void ReadShopTable();
  void OnPoints(const CByteReader& data);
  void OnRank(const CByteReader& body);
  int BuyLimit(int nIndex) const;
  void AskToBuy(int nIndex);
  void Buy(int nIndex, int nCount);
  void DrawShopCell(void* pRecord);
  void DrawPortrait(void* pRecord);
  void DrawRankRow(void* pRecord);
  void DrawWinList(void* pRecord);
  void DrawWinRow(const std::string& tip, int x, int y, int w, int nAlpha);
  void LoadTips();
  void SaveTips();

  stCurPKInfo m_info;
  stDiceAnim m_dice[kDice];
  CImageSet m_images;
  std::int64_t m_nOwnId = 0;
  bool m_bInvited = false;  // an invitation waits for its answer
  bool m_bChoseOnce = false;
  std::uint32_t m_nLastChoice = 0;

  stShopItem m_shop[2];
  std::string m_rank;  // the rank block
  RecordList m_tips;
  CRecordFile m_tipsFile;
  int m_nFirstTip = 0;
  bool m_bScrollStarted = false;
  std::uint32_t m_nScrollStart = 0;
};
