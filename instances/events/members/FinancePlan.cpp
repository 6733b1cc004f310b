/*
 * Sells finance tickets and shows what they pay back over six phases, with all dates supplied by
 * script globals that Init reads. Script calls send purchases, counter queries and claims to the
 * server. Counter replies come back through OnActivityMsg, which fills m_mapCounter and then asks
 * for the claim bits of the tickets that turned out to be owned. PushTicketTable combines that
 * map, the fixed ticket table and the current phase for the script. The drawing code works from
 * the fixed tables and the bonus rate alone, so it needs no reply. The two dialog effects are
 * shared state that outlives an instance unless Release is called.
 */
#include "instances/events/members/FinancePlan.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>

#include "framework/DateTime.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "protocol/events/Messages.h"

using namespace events_msg;

namespace {

// While a path of this name exists, IsInPeriod accepts any period and the current phase is 1.
constexpr const char* kTestMarker = "#FPTEST#";
constexpr int kSetGetBonusPage = 560;  // OnSetGetBounsPage
constexpr int kTicketContainer = 117;
constexpr int kTicketCells = 6;
constexpr int kDisplayRows = 8;
constexpr int kFinanceRows = 9;
constexpr int kFinanceNumbersWidget = 1686;
constexpr int kFinanceBuyDialog = 107;

// nKind is the ticket's counter key, its key in m_mapCounter and the value sent to collect.
// nRebateKey is nKind + 8, a relation OnActivityMsg relies on when it subtracts 8, so both columns
// must change together. Purchases send nGoodsId, while nItemId serves names and item cells. The
// package carries -1 in both keys and therefore takes no part in queries or claims.
struct stFinanceTicket {
  int nKind;
  int nRebateKey;
  int nItemId;
  int nGoodsId;
  int nPrice;
};

// Row 8 is the combined package; display index i < 8 is row 7 - i.
constexpr stFinanceTicket s_FinanceTickets[kFinanceRows] = {
    {1, 9, 20747728, 81162074, 1000},        {2, 10, 20747729, 81162073, 5000},
    {3, 11, 20747730, 81162072, 10000},      {4, 12, 20747731, 81162061, 50000},
    {5, 13, 20747732, 81162060, 100000},     {6, 14, 20747733, 81162059, 500000},
    {7, 15, 20747734, 81162058, 1000000},    {8, 16, 20747735, 81162057, 5000000},
    {-1, -1, 21902315, 81162062, 6666000},
};

// Rows follow the display order, dearest first. The columns are the price, the phase 1 payout, the
// payout of each later phase, and the total. For the 1000 ticket that is 1000, then 120 gold and
// 8000 silver five times, giving 1600 gold and 40000 silver. These texts are fixed, so a change to
// the factors in PushTicketTable has to be repeated here.
const char* const s_FinanceRewardTexts[kDisplayRows][4] = {
    {"500万金", "500万金", "60万金,4000万银两", "800万金,2亿银两"},
    {"100万金", "100万金", "12万金,800万银两", "160万金,4000万银两"},
    {"50万金", "50万金", "6万金,400万银两", "80万金,2000万银两"},
    {"10万金", "10万金", "12000金,80万银两", "16万金,400万银两"},
    {"5万金", "5万金", "6000金,40万银两", "8万金,200万银两"},
    {"1万金", "1万金", "1200金,8万银两", "16000金,40万银两"},
    {"5000金", "5000金", "600金,4万银两", "8000金,20万银两"},
    {"1000金", "1000金", "120金,8000银两", "1600金,4万银两"},
};
const char* const s_FinancePackageTexts[2] = {"6666000金", "使用后获得以上所有理财券和限定称号【理财达人】"};

// The two dialog effects, shared by every instance: the created effect's
// handle (-1 until its first use).
struct stDialogEffect {
  const char* szFile;
  int nHandle;
};
stDialogEffect s_effect107 = {"TX60_31187.eff", -1};
stDialogEffect s_effect108 = {"TX61_31159.eff", -1};

// The display index of a purchase: 0 to 7 the tickets from the dearest, 8
// the package. Anything else buys nothing (a stray script value must never
// become the 6,666,000-gold package).
int PurchaseRow(int nDisplayIndex) {
  // Index 0 gives row 7, the 5000000 ticket; index 7 gives row 0, the 1000 ticket; index 8 stays
  // 8.
  if (nDisplayIndex < 0 || nDisplayIndex > kFinanceRows - 1) return -1;
  return nDisplayIndex < kDisplayRows ? kDisplayRows - 1 - nDisplayIndex : nDisplayIndex;
}

// Host coordinates plus offsets, held to the int range.
int Offset(int nBase, long long nDelta) {
  // The sum is formed in 64 bits because adding two large ints directly could overflow before the
  // clamp is reached.
  const long long n = static_cast<long long>(nBase) + nDelta;
  return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int>(n);
}

// A packed date one day earlier (0 when the date cannot be converted).
int PackedDayBefore(int nPacked) {
  // Going through a time value lets the subtraction of 86400 seconds cross month and year ends
  // without calendar code here.
  stDateTime date;
  date.Unpack(nPacked);
  stDateTime before;
  if (!before.FromTime(date.ToTime() - 86400)) return 0;
  return before.Pack();
}

// Called on each draw of a dialog, but the effect is created and started only once; later calls
// just move it. A failed creation leaves the handle negative, so the next draw tries again.
void PlayDialogEffect(IEffectMgr* pEffects, stDialogEffect& effect, int x, int y) {
  if (pEffects == nullptr) return;
  if (effect.nHandle < 0) {
    effect.nHandle = pEffects->CreateEffect(effect.szFile, 0, 1, 0.0f, 0, 100);
    if (effect.nHandle < 0) return;
    pEffects->Play(effect.nHandle, 0, 0, 0);
  }
  pEffects->SetPos(effect.nHandle, x, y);
}

void ReleaseDialogEffect(IEffectMgr* pEffects, stDialogEffect& effect) {
  if (effect.nHandle >= 0 && pEffects != nullptr) pEffects->ReleaseEffect(effect.nHandle);
  // Going back to -1 lets a later draw create the effect anew and keeps a second release from
  // passing on a stale handle.
  effect.nHandle = -1;
}

}  // namespace

CFinancePlan::CFinancePlan() {}
// News is saved here and not in Release, so it is written when the object is destroyed.
CFinancePlan::~CFinancePlan() { SaveNews(); }

void CFinancePlan::Init() {
  m_pGameUI = hub_services::UI();
  m_pItemwise = hub_services::Itemwise();
  m_pDrawDevice = hub_services::Renderer();
  // The script object comes from the UI, so without a UI there is neither registration nor page
  // times, and the dates keep their earlier values.
  m_pScript = m_pGameUI != nullptr ? m_pGameUI->GetScript() : nullptr;
  m_pEffectMgr = hub_services::Effects();
  m_pDebugLog = hub_services::DebugLog();
  if (m_pGameUI != nullptr) {
    const struct {
      const char* szName;
      ScriptFunc pFunc;
    } kFunctions[] = {
        {"lua_BuyTicket", &lua_BuyTicket},
        {"lua_OnShowMainDlg", &lua_OnShowMainDlg},
        {"lua_GetBounsRate", &lua_GetBounsRate},
        {"lua_GetNewInfo", &lua_GetNewInfo},
        {"lua_GetBounsItemInfo", &lua_GetBounsItemInfo},
        {"lua_RequesRewardStat", &lua_RequesRewardStat},
        {"lua_financePlanGetBouns", &lua_financePlanGetBouns},
        {"lua_CanShowFinancePlanWidget", &lua_CanShowFinancePlanWidget},
        {"lua_GetFinancePlanBounsRate", &lua_GetFinancePlanBounsRate},
        {"lua_getPrestige", &lua_getPrestige},
    };
    for (const auto& f : kFunctions) hub_services::RegisterScript(m_pGameUI, f.szName, f.pFunc);
  }
  // ReadPageTimes uses m_pScript unchecked, so this test is its precondition. The globals are read
  // once here; values the script sets later are not picked up unless it is called again.
  if (m_pScript != nullptr) ReadPageTimes();
  LoadNews();
}

void CFinancePlan::Release() {
  ReleaseDialogEffect(m_pEffectMgr, s_effect107);
  ReleaseDialogEffect(m_pEffectMgr, s_effect108);
}

// ---- the dates

bool CFinancePlan::IsTestMode() { return platform::PathExists(kTestMarker); }

// A bound of 0 means the date was not configured, and the period then counts as closed. Test mode
// is checked first and so opens even unconfigured periods.
bool CFinancePlan::IsInPeriod(int nStart, int nEnd) {
  if (IsTestMode()) return true;
  if (nStart == 0 || nEnd == 0) return false;
  stDateTime now;
  if (!now.SetNow()) return false;
  stDateTime start, end;
  start.Unpack(nStart);
  end.Unpack(nEnd);
  return now.IsLater(start) && now.IsEarlier(end);
}

int CFinancePlan::GetCurrentPhase() const {
  if (IsTestMode()) return 1;
  // Seven bounds delimit six phases: phase n runs from bound n - 1 to bound n. A phase with an
  // unset bound is passed over, and -1 means that no phase is running.
  for (int n = 1; n <= 6; ++n) {
    if (IsInPeriod(m_arrPhaseBound[n - 1], m_arrPhaseBound[n])) return n;
  }
  return -1;
}

// The rate climbs from 1.4 to 1.6 over 15 to 20 December 2012, stays at 1.6 for the fixed period
// tested first, and is 1.4 otherwise. Test mode opens that period, so it yields 1.6.
float CFinancePlan::GetBonusRate() {
  if (IsInPeriod(1212210000, 1512300000)) return 1.6f;
  stDateTime now;
  if (!now.SetNow() || now.nYear != 2012 || now.nMonth != 12 || now.nDay < 15 || now.nDay > 20) return 1.4f;
  // Each pair is the day's gain and its starting rate. A day's start plus its gain equals the next
  // day's start, which keeps the ramp free of jumps: 1.4 + 0.05 = 1.45.
  static const double kRamp[6][2] = {{0.05, 1.4}, {0.05, 1.45}, {0.04, 1.5}, {0.03, 1.54}, {0.02, 1.57}, {0.01, 1.59}};
  const double* pRamp = kRamp[now.nDay - 15];
  // The rate moves in whole hours: at noon on the 15th it is 12 * 0.05 / 24 + 1.4 = 1.425.
  return static_cast<float>(now.nHour * pRamp[0] / 24 + pRamp[1]);
}

void CFinancePlan::ReadPageTimes() {
  lua_State* L = m_pScript->GetLuaState();
  if (L == nullptr) return;
  // A global that is not set (or no number) leaves its field as it was.
  const auto readGlobal = [L](const char* szName, int& nField) {
    lua_getglobal(L, szName);
    // lua_type tells real numbers from strings that merely look numeric, so a quoted date is
    // ignored. The pop that follows must run in either case, or each read would leave a value on
    // the stack.
    if (lua_type(L, -1) == LUA_TNUMBER) nField = TruncatedIntArg(L, -1);
    lua_pop(L, 1);
  };
  readGlobal("gFPBuyPageStartTime", m_nBuyPageStart);
  readGlobal("gFPGetBounsPageStartTime", m_nBonusPageStart);
  readGlobal("gFPGetBounsPageEndTime", m_nBonusPageEnd);
  readGlobal("gFPCelebrityPageStartTime", m_nCelebrityPageStart);
  readGlobal("gFPCelebrityPageEndTime", m_nCelebrityPageEnd);
  // The outer phase bounds are the bonus page's own start and end, so they must be copied after
  // those two globals are read. The script supplies only the five inner bounds.
  m_arrPhaseBound[0] = m_nBonusPageStart;
  m_arrPhaseBound[6] = m_nBonusPageEnd;
  for (int k = 1; k <= 5; ++k) {
    char szName[32];
    std::snprintf(szName, sizeof(szName), "gFPPhase%dStartTime", k);
    readGlobal(szName, m_arrPhaseBound[k]);
  }
}

// ---- requests

void CFinancePlan::BuyTicket(int nDisplayIndex) {
  const int nRow = PurchaseRow(nDisplayIndex);
  if (nRow < 0) return;
  CEventRequest request(hub_services::Net(), hub_services::NetRelay(), true);
  request.Body()
      .U8(0, kFinanceBuyOp)
      .I32(kFinanceBuyAtZero, 0)
      .U8(kFinanceBuyAtShop, kFinanceBuyShop)
      .U8(kFinanceBuyAtKind, kFinanceBuyKind)
      .I32(kFinanceBuyAtNpc, kFinanceBuyNpc)
      .U8(kFinanceBuyAtFlag, 1)
      .I32(kFinanceBuyAtGoods, s_FinanceTickets[nRow].nGoodsId)
      .I32(kFinanceBuyAtCount, 1)
      .I32(kFinanceBuyAtTail, 0);
  request.SendGuarded(kGuardGoldPurchase, kMsgShopBuy);
}

void CFinancePlan::SendCounterQuery(const std::vector<int>& keys) {
  CEventRequest request(hub_services::Net());
  if (!request.Ok()) return;
  request.GroupOp(kGroupCounters, kCounterKindFinance)
      .Body()
      .I16(kCounterReqAtId, kFinanceCounterSet)
      .U8(kFinanceQueryAtCount, static_cast<unsigned>(keys.size()));
  // Each record is a key byte followed by a 32-bit value, sent as 0 because this is a question.
  // The replies use the same record size with the value filled in. The key count travels in a
  // single byte; the callers here pass at most one key per ticket.
  std::size_t nAt = kFinanceQueryAtKeys;
  for (int nKey : keys) {
    request.Body().U8(nAt, static_cast<unsigned>(nKey)).I32(nAt + 1, 0);
    nAt += kFinanceCounterSize;
  }
  request.Send(kMsgActivity);
}

// Asks for the claim bits of owned tickets only, so it has nothing to ask until a count reply has
// filled the map. If entries exist but none is owned, the query still goes out with a count of 0.
void CFinancePlan::RequestRebates() {
  if (!IsInPeriod(m_nBuyPageStart, m_nBonusPageEnd) || m_mapCounter.empty()) return;
  std::vector<int> keys;
  for (const auto& entry : m_mapCounter) {
    if (entry.second.bOwned) keys.push_back(entry.second.nRebateKey);
  }
  SendCounterQuery(keys);
}

void CFinancePlan::Collect(int nKind) {
  CEventRequest request(hub_services::Net());
  if (request.Ok()) {
    request.ActivityOp(kFinanceCounterSet, kFinanceCollectOp).Body().U8(kOpReqAtArgs, static_cast<unsigned>(nKind));
    request.Send(kMsgActivity);
  }
  if (m_pDebugLog != nullptr) m_pDebugLog->Print("领取类型：%d", nKind);
  // The claim bits are not changed locally. They are asked for again, and the reply updates
  // abClaimed.
  RequestRebates();
}

// ---- the counters reply

void CFinancePlan::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0 || body.U8(kReplyAtGroup) != kGroupCounters || body.U8(kCounterAtKind) != kCounterKindFinance ||
      body.I16(kFinanceReplyAtSet) != kFinanceCounterSet) {
    return;
  }
  const int n = body.U8(kFinanceReplyAtCount);
  const bool bTrace = IsTestMode() && m_pDebugLog != nullptr;
  if (bTrace) m_pDebugLog->Print("本次收到存储计数器值%d项(Time:%u)，分别为：", n, platform::GetTickCount());
  bool bRebatesDue = false;
  for (int i = 0; i < n; ++i) {
    const std::size_t nAt = kFinanceReplyAtRecords + static_cast<std::size_t>(i) * kFinanceCounterSize;
    // The count comes from the message, so each record is checked against the real size, and a
    // short message ends the loop with the earlier records kept.
    if (!body.Has(nAt, kFinanceCounterSize)) break;
    const int nKey = body.U8(nAt);
    const std::int32_t nValue = body.I32(nAt + 1);
    if (bTrace) m_pDebugLog->Print("%d，%d;", nKey, nValue);
    if (nKey == 0) {
      m_nPrestige = nValue;
    } else if (nKey >= 1 && nKey <= kDisplayRows) {
      // Indexing creates the entry on first sight. Its ids are copied from the table only for a
      // nonzero count; a zero count just clears the owned flag.
      stFinanceCounter& entry = m_mapCounter[nKey];
      if (nValue != 0) {
        const stFinanceTicket& row = s_FinanceTickets[nKey - 1];
        entry.bOwned = true;
        entry.nItemId = row.nItemId;
        entry.nRebateKey = row.nRebateKey;
        entry.nKind = row.nKind;
        m_bOwnsTicket = true;
        bRebatesDue = true;
      } else {
        entry.bOwned = false;
      }
    } else if (nKey >= 9 && nKey <= 16) {
      // Rebate key 9 belongs to ticket 1 and key 16 to ticket 8.
      stFinanceCounter& entry = m_mapCounter[nKey - 8];
      if (bTrace) {
        const char* szName = m_pItemwise != nullptr ? m_pItemwise->GetItemLinkName(entry.nItemId) : nullptr;
        m_pDebugLog->Print("收到%s的返利信息，每期的领取情况为:", szName != nullptr ? szName : "");
      }
      for (int nPhase = 0; nPhase < 6; ++nPhase) {
        // Bit 0 is phase 1. A value of 5, binary 101, marks phases 1 and 3 as claimed. The cast to
        // unsigned keeps the shift free of sign effects.
        entry.abClaimed[nPhase] = ((static_cast<std::uint32_t>(nValue) >> nPhase) & 1u) != 0;
        if (bTrace) m_pDebugLog->Print("%d，%d;", nPhase + 1, entry.abClaimed[nPhase] ? 1 : 0);
      }
    }
  }
  // Sent once after the loop, so that one query covers all the tickets the message reported.
  if (bRebatesDue) RequestRebates();
  if (m_pGameUI == nullptr) return;
  // Owning a ticket outranks the date and gives 2. Without one, the page state is 0 during the
  // first phase and 1 at any other time.
  const int nState = m_bOwnsTicket ? 2 : IsInPeriod(m_nBonusPageStart, m_arrPhaseBound[1]) ? 0 : 1;
  m_pGameUI->FireUIEvent(kSetGetBonusPage, "%d", nState);
}

// ---- script functions

int CFinancePlan::lua_BuyTicket(lua_State* L) {
  CFinancePlan* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // A wrong argument count returns nil, while an accepted call returns no value, even when the
  // index buys nothing.
  if (!HasArgCount(L, 1)) {
    lua_pushnil(L);
    return 1;
  }
  pSelf->BuyTicket(TruncatedIntArg(L, 1));
  return 0;
}

// Refills the container with the six cheapest tickets, from 1000 to 500000. A ticket that cannot
// be created leaves its cell empty without shifting the others, because the cell number is the
// table row.
void CFinancePlan::ShowTicketCells() {
  IItemSystem* pItems = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  IItemContainer* pContainer = pItems != nullptr ? pItems->GetContainer(kTicketContainer, 0) : nullptr;
  if (pContainer == nullptr) return;
  pContainer->Clear();
  pContainer->SetSize(kTicketCells);
  for (int nRow = 0; nRow < kTicketCells; ++nRow) {
    IItemInstance* pItem = m_pItemwise->CreateItemById(s_FinanceTickets[nRow].nItemId);
    if (pItem == nullptr) continue;
    // The instance's id pair: the first two words of its data.
    const CByteReader data(pItem->GetData(), kItemDataBytes);
    // The word at byte 4 becomes the high half and the word at byte 0 the low half: words 5 and 1
    // give 0x100000005. The high word is widened before the shift, since shifting a 32-bit value
    // by 32 is undefined.
    pItem->SetUid(static_cast<std::int64_t>((static_cast<std::uint64_t>(data.U32(4)) << 32) | data.U32(0)));
    // The container owns what it holds; an instance it refused is ours.
    if (!pContainer->PlaceItem(nRow, pItem, 1)) pItem->Release();
  }
}

int CFinancePlan::lua_OnShowMainDlg(lua_State*) {
  if (CFinancePlan* pSelf = GetSingleton()) pSelf->ShowTicketCells();
  return 0;
}

int CFinancePlan::lua_GetBounsRate(lua_State* L) {
  if (GetSingleton() == nullptr) return 0;
  lua_pushnumber(L, GetBonusRate());
  return 1;
}

int CFinancePlan::lua_GetBounsItemInfo(lua_State* L) {
  CFinancePlan* pSelf = GetSingleton();
  if (pSelf == nullptr || pSelf->m_pScript == nullptr || pSelf->m_pItemwise == nullptr || !HasArgCount(L, 1)) return 0;
  return pSelf->PushTicketTable(L, TruncatedIntArg(L, 1));
}

int CFinancePlan::PushTicketTable(lua_State* L, int a) {
  // Turns the display index into a one-based ticket number: 0 gives 8, 7 gives 1 and 8 gives 9,
  // the package. Working in 64 bits keeps extreme script values from overflowing before the range
  // check.
  const long long p = a < kDisplayRows ? 8LL - a : static_cast<long long>(a) + 1;
  if (p < 1 || p > kFinanceRows) return 0;
  const int nPhase = GetCurrentPhase();
  const stFinanceTicket& row = s_FinanceTickets[p - 1];
  // Creates the entry if no reply has done so yet. Replies write only keys 1 to 8, so the
  // package's entry at 9 is not filled by them.
  stFinanceCounter& entry = m_mapCounter[static_cast<int>(p)];

  char szInterval[64] = "";
  if (nPhase >= 1) {
    stDateTime from, to;
    from.Unpack(m_arrPhaseBound[nPhase - 1]);
    // A phase's end bound is also the start of the next one, so the last day shown is the day
    // before it.
    to.Unpack(PackedDayBefore(m_arrPhaseBound[nPhase]));
    std::snprintf(szInterval, sizeof(szInterval), "%d.%d.%d-%d.%d.%d", from.nYear, from.nMonth, from.nDay, to.nYear,
                  to.nMonth, to.nDay);
  }
  char szName[512] = {};
  unsigned nLength = sizeof(szName);
  const char* pName = m_pItemwise->FormatItemName(row.nItemId, szName, &nLength);
  // Guarantees a terminated string however much of the buffer the formatter used.
  szName[sizeof(szName) - 1] = '\0';
  // Outside all phases nPhase is -1. The clamp keeps both bound indexes valid, and the script then
  // gets the dates of phase 1.
  const int c = nPhase < 1 ? 1 : nPhase > 6 ? 6 : nPhase;

  PushTableOrNil(L, true);
  m_pScript->SetInt(L, "nState", entry.bOwned ? 1 : 0, -1);
  m_pScript->SetString(L, "Tpye", pName != nullptr ? szName : "", -1);
  m_pScript->SetInt(L, "times", nPhase, -1);
  m_pScript->SetInt(L, "TicketsPrice", row.nPrice, -1);
  // Phase 1 pays the full price in gold; the others pay 12 percent in gold and 8 silver per unit
  // of price. For 1000 that is 120 gold and 8000 silver. Adding 0.5 rounds to nearest, since 0.12
  // has no exact binary form and plain truncation could lose a unit.
  m_pScript->SetInt(L, "gold", static_cast<int>(row.nPrice * (nPhase == 1 ? 1.0 : 0.12) + 0.5), -1);
  m_pScript->SetInt(L, "silver", static_cast<int>(row.nPrice * (nPhase == 1 ? 0.0 : 8.0) + 0.5), -1);
  m_pScript->SetString(L, "timeInterval", szInterval, -1);
  // Tells only that the phase is running and unclaimed; ownership is reported separately as
  // nState. The first test also guards the array index when nPhase is -1.
  m_pScript->SetInt(L, "canGet", nPhase >= 1 && !entry.abClaimed[nPhase - 1] ? 1 : 0, -1);
  m_pScript->SetInt(L, "startTimeTab", m_arrPhaseBound[c - 1], -1);
  m_pScript->SetInt(L, "endTimeTab", PackedDayBefore(m_arrPhaseBound[c]), -1);
  return 1;
}

int CFinancePlan::lua_RequesRewardStat(lua_State*) {
  CFinancePlan* pSelf = GetSingleton();
  if (pSelf == nullptr || !IsInPeriod(pSelf->m_nBuyPageStart, pSelf->m_nBonusPageEnd)) return 0;
  // Key 0 is the prestige counter and gets its own query. The second query asks for the counts of
  // all eight tickets, and its reply starts the rebate query.
  pSelf->SendCounterQuery({0});
  std::vector<int> kinds;
  for (int nRow = 0; nRow < kDisplayRows; ++nRow) kinds.push_back(s_FinanceTickets[nRow].nKind);
  pSelf->SendCounterQuery(kinds);
  return 0;
}

int CFinancePlan::lua_financePlanGetBouns(lua_State* L) {
  CFinancePlan* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  if (!HasArgCount(L, 1)) {
    lua_pushnil(L);
    return 1;
  }
  // The same display order as for buying: 0 is ticket 8 and 7 is ticket 1. The package's index 8
  // gives 0 and is rejected.
  const long long nKind = 8LL - TruncatedIntArg(L, 1);
  if (nKind < 1 || nKind > kDisplayRows) return 0;
  // find is used here so that a claim for an unknown ticket does not add an entry to the map.
  const auto it = pSelf->m_mapCounter.find(static_cast<int>(nKind));
  if (it != pSelf->m_mapCounter.end() && it->second.nKind >= 0) pSelf->Collect(it->second.nKind);
  return 0;
}

int CFinancePlan::lua_CanShowFinancePlanWidget(lua_State* L) {
  CFinancePlan* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  bool bShown = false;
  switch (TruncatedIntArg(L, 1)) {
    case 0: bShown = IsInPeriod(pSelf->m_nBuyPageStart, pSelf->m_nBonusPageStart); break;
    case 1: bShown = IsInPeriod(pSelf->m_nBonusPageStart, pSelf->m_nBonusPageEnd); break;
    case 2: bShown = IsInPeriod(pSelf->m_nBonusPageStart, pSelf->m_nCelebrityPageStart); break;
    case 3: bShown = IsInPeriod(pSelf->m_nCelebrityPageStart, pSelf->m_nCelebrityPageEnd); break;
    // Any other widget number is tied to a fixed period, not to the script's dates.
    default: bShown = IsInPeriod(1212010000, 1212290000); break;
  }
  lua_pushinteger(L, bShown ? 1 : 0);
  return 1;
}

int CFinancePlan::lua_GetFinancePlanBounsRate(lua_State* L) {
  if (GetSingleton() == nullptr) return 0;
  lua_pushinteger(L, 1);
  return 1;
}

int CFinancePlan::lua_getPrestige(lua_State* L) {
  CFinancePlan* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  lua_pushinteger(L, pSelf->m_nPrestige);
  return 1;
}

// ---- drawing

int CFinancePlan::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr || m_pDrawDevice == nullptr) return 0;
  if (static_cast<const stDrawCellRecord*>(pRecord)->nElement == kFinanceNumbersWidget) {
    DrawNumbers(pRecord);
  } else {
    DrawRewards(pRecord);
  }
  return 0;
}

void CFinancePlan::DrawNumbers(const void* pRecord) {
  const stDrawCellRecord& cell = *static_cast<const stDrawCellRecord*>(pRecord);
  if (cell.nIndex < 0 || cell.nIndex >= kDisplayRows) return;
  // Cells run from the dearest ticket down while the table runs up, hence the reversed index.
  const int nPrice = s_FinanceTickets[kDisplayRows - 1 - cell.nIndex].nPrice;
  const float fRate = GetBonusRate();
  // Spreads the bonus above the price evenly over six phases, dropping fractions: at 1.6 the 1000
  // ticket gets 100 per phase.
  const int nPerPhase = static_cast<int>((fRate - 1) * nPrice / 6);
  for (int k = 0; k < 8; ++k) {
    const int nValue = k == 0 ? nPrice : k < 7 ? nPerPhase : static_cast<int>((2 - fRate) * nPrice * 100 + 0.5);
    char szText[16];
    std::snprintf(szText, sizeof(szText), "%d", nValue);
    m_pDrawDevice->DrawText(cell.x, Offset(cell.y, 3 + 24LL * k), 86, 22, szText, 12, 0, 0xFFFFFFFFu, 5);
  }
}

void CFinancePlan::DrawRewards(const void* pRecord) {
  const stDrawCellRecord& cell = *static_cast<const stDrawCellRecord*>(pRecord);
  // Stays empty for an index outside the nine rows, in which case an empty text is drawn.
  char szLine[256] = "";
  if (cell.nIndex >= 0 && cell.nIndex < kDisplayRows) {
    const char* const* pTexts = s_FinanceRewardTexts[cell.nIndex];
    // printf widths count bytes, not characters, so the alignment of these Chinese texts depends
    // on their encoding.
    std::snprintf(szLine, sizeof(szLine), "%-10s %-10s %-19s%s", pTexts[0], pTexts[1], pTexts[2], pTexts[3]);
  } else if (cell.nIndex == kDisplayRows) {
    std::snprintf(szLine, sizeof(szLine), "%-10s %-50s", s_FinancePackageTexts[0], s_FinancePackageTexts[1]);
  }
  m_pDrawDevice->DrawText(cell.x, Offset(cell.y, 3), 378, 22, szLine, 12, 0, 0xFFFFFFFFu, 4);
}

int CFinancePlan::OnDrawPanel(void* pRecord, EventParam nArg1, EventParam, EventParam) {
  // The first event argument carries the control's pointer as an integer, and its rectangle gives
  // the centre for the effect.
  IUIControl* pControl = reinterpret_cast<IUIControl*>(nArg1);
  if (pRecord == nullptr || pControl == nullptr) return 0;
  int x = 0, y = 0, w = 0, h = 0;
  pControl->GetRect(&x, &y, &w, &h);
  const int nCentreX = Offset(x, w / 2);
  const int nCentreY = Offset(y, h / 2);
  if (static_cast<const stDrawDialogRecord*>(pRecord)->nDialogId == kFinanceBuyDialog) {
    PlayDialogEffect(m_pEffectMgr, s_effect107, nCentreX, nCentreY);
    return 0;
  }
  const float fRate = GetBonusRate();
  // At the base rate the effect is neither created nor moved. Any dialog other than
  // kFinanceBuyDialog reaches this branch.
  if (fRate > 1.4f) {
    // Maps the rate to a shift left of the centre: near 1.4 it approaches 384 pixels, at 1.5 it is
    // about 192, and at 1.6 it is 0. The effect thus slides to the centre as the rate climbs.
    const double dOffset = (1.6 - fRate) / 0.2;
    PlayDialogEffect(m_pEffectMgr, s_effect108, Offset(nCentreX, -static_cast<long long>(dOffset * 384)), nCentreY);
  }
  return 0;
}
