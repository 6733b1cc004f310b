#pragma once
// Marriage: the player's married record, registration, divorce, the
// wedding ceremony and parade, the ring exchange, the bless ticket, the
// head and gender changes; and the wedding venues with the engagement bid.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ByteWriter.h"
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;
class IItemInstance;

class CMarriage : public CHubMember, public CSingleton<CMarriage> {
 public:
  static constexpr std::size_t kInfoSize = 166, kVoteSize = 3607, kOpRecordSize = 168;
  // The auction dialog: the bid days are taken and refreshed while it shows.
  static constexpr const char* kAuctionDialog = "UI.gameui.dlgMarragePlaceAuction";
  // The fixed wedding venues: a venue id is the type of its map.
  struct stWeddingVenue {
    const char* szIcon;
    const char* szName;
    std::int32_t nVenueId;
    std::int32_t nPrice;
    std::uint32_t nColour;
    std::int32_t nExtra;
  };
  static const stWeddingVenue kVenues[3];

  CMarriage();
  ~CMarriage();
  CMarriage(const CMarriage&) = delete;
  CMarriage& operator=(const CMarriage&) = delete;

  void Init();
  void Update(int nElapsedMs);
  void Release();
  // (2700, 124).
  void OnMarriageMsg(const char* pPayload);
  // (2700, 160) replies other than result 0 with type 1 or 2.
  void OnCustomizeMsg(const char* pPayload);
  // (3300, 17).
  int OnItemTaken(EventParam nParam1, EventParam nParam2, EventParam nParam3, EventParam nParam4);
  // (5900, 2).
  void OnNpcFunction(stEvent* pEvent);
  void OnEnterMap(int nMapType);
  // Activity group 13.
  void OnActivityMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // The stMarriageInfo record; null before it is known.
  const std::uint8_t* GetMarriageInfo();

  static int lua_MarriageInfo(lua_State* L);
  static int lua_Marriage_SendBlessTicket(lua_State* L);
  static int lua_Marriage_SendRegister(lua_State* L);
  static int lua_Marriage_Divorce(lua_State* L);
  static int lua_Wedding_Parade(lua_State* L);
  static int lua_Marriage_PromiseOK(lua_State* L);
  static int lua_Marriage_SetExchangingState(lua_State* L);
  static int lua_Marriage_ClearPack(lua_State* L);
  static int lua_Marriage_Exchange(lua_State* L);
  static int lua_Marriage_SendDelay(lua_State* L);
  static int lua_Marriage_GetCurGold(lua_State* L);
  static int lua_Marriage_ChangeGender(lua_State* L);
  static int lua_Marriage_ChangeHead(lua_State* L);
  static int lua_GetSpecialHeadNum(lua_State* L);
  static int lua_CheckCanBid(lua_State* L);
  static int lua_EngageBid(lua_State* L);
  static int lua_OpenMarryPlace(lua_State* L);
  static int lua_GetDate(lua_State* L);
  static int lua_GetEngageData(lua_State* L);
  static int lua_GetOpenMarryPlaceInfo(lua_State* L);
  static int lua_GetMarriagePlaceInfo(lua_State* L);
  static int lua_EnterPlace(lua_State* L);
  static int OnCellUse(void* pRecord, EventParam a1, EventParam a2, EventParam a3);
  static int OnCellDrop(void* pRecord, EventParam a1, EventParam a2, EventParam a3);

 private:
  struct stHead {
    std::int32_t nId;
  };
  // The engagement bid's days and the booked weddings of the venue days.
  struct stBid {
    std::string strBidder;
    std::int32_t nBid = 0;
  };
  struct stBidDay {
    std::int32_t nYear = 0, nMonth = 0, nDay = 0, nStart = 0, nEnd = 0, nEngageEnd = 0;
    std::vector<stBid> bids;
  };
  struct stWedding {
    std::int32_t nYear = 0, nMonth = 0, nDay = 0, nStart = 0, nEnd = 0;
    std::string strName1, strName2, strPlace;
    std::int32_t nPlaceId = 0;
    std::int64_t nId1 = 0, nId2 = 0;
    bool bOwn = false;
  };
  void OnDayLists(const char* pPayload);
  void PlayWeddingEffect(int nDx, int nDy);
  void DrawVoteRow(const void* pRecord);
  // A marriage operation on message 31: the record filled over zeros.
  template <class Fill>
  void SendNpcOp(Fill&& fill) {
    unsigned char record[kOpRecordSize] = {};
    CByteWriter writer(record, sizeof record);
    fill(writer);
    SendNpcRecord(record);
  }
  void SendNpcRecord(const unsigned char* pRecord);
  static bool IsShown(const char* szPath);
  void SendPlain124(int nOp);
  int Gender();
  std::int64_t MarriageKey() const;
  bool FindBagItem(int nKind, std::int32_t* pPosition);
  void CreateWeddingEffect(const char* szFile);
  void StopWeddingEffect();
  void OnWitness(const char* pPayload);
  void OnExchange(const char* pPayload);
  void PlaceRing(int nCell, IItemInstance* pItem);
  bool CoupleCheck();
  int ChangeGenderRefusal();
  void Fire304(int a, int b);
  const stWeddingVenue* CurrentVenue() const;
  bool TakeExchangeItem(int nContainer, int nIndex);
  static void OnHeadConfirm(int nAnswer, int a, int b, int c, int d);

  unsigned char m_aInfo[kInfoSize] = {};
  std::vector<stHead> m_heads[2][2];  // [gender - 1][0 ordinary, 1 special]
  std::int32_t m_nExchangeSlot = -1;
  bool m_bExchanging = false;
  std::int64_t m_llRegisterKey = 0;
  bool m_bPromised = false;
  int m_nEffectId = -1;
  int m_hEffect = -1;
  std::int32_t m_nVenueMapType = -1;
  int m_nNpcMode = 0;
  unsigned char m_aVote[kVoteSize] = {};
  int m_nAuctionMs = 0;
  std::int32_t m_nEngageStatus = 0, m_nEngageYear = 0, m_nEngageMonth = 0, m_nEngageDay = 0;
  std::vector<stBidDay> m_bidDays;
  std::vector<stWedding> m_weddings;
};
