/*
 * Keeps the player's VIP state from two server values, vitality and end time, and derives the
 * level, the days to pay and the texts for the scripts. The handlers of both values store them and
 * call RefreshStatus, which recomputes the rest, passes the level to the main actor and signals
 * the UI; Update also watches for expiry and lowers vitality afterwards. Replies to VIP requests
 * come in through OnVipMsg, which shows an error and passes the data on by type. OnInit has to
 * find the modules first, and what the module holds is given back in ReleaseHeld.
 */
#include "instances/activities/vip/MV5VIP.h"

#include <lua.hpp>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/DateTime.h"
#include "framework/Helpers.h"
#include "framework/Request.h"
#include "instances/activities/common/ActivityText.h"
#include "protocol/Keys.h"

namespace {
using namespace vip_msg;
namespace tables = vip_tables;

// The module's own source name and the line its start reports.
constexpr char kSource[] = "MV5VIP";
constexpr int kMissingFileLine = 189;
constexpr int kUiVipText = 494;
constexpr int kStyleText = 53000;
constexpr int kRemindRenewedA = 55377, kRemindRenewedB = 55376;
constexpr int kGoldPerDay = 100;
// The end limit is the largest signed 32-bit value, because m_nVipEndTime is stored in 32 bits.
constexpr std::int64_t kDaySeconds = 86400, kEndLimit = 2147483647;
constexpr int kDecayStep = 10;
constexpr char kCellFrame[] = "res/uires/TypeUI/ItemFrame/Item_40_40.gsa";

// The next local midnight after a time, 0 when it cannot be converted.
std::int64_t NextMidnightAfter(std::int64_t nNow) {
  stDateTime day;
  if (!day.FromTime(static_cast<std::time_t>(nNow))) return 0;
  // Goes to the last second of the day and adds one, so no month or year has to be rolled over by
  // hand: 31 December 14:00 becomes 23:59:59 and then 1 January 00:00:00.
  day.nHour = 23;
  day.nMinute = 59;
  day.nSecond = 59;
  const std::time_t t = day.ToTime();
  return t == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(t) + 1;
}

// A VIP time as local time in one of the two formats.
std::string TimeText(std::int64_t nSeconds, bool bClock) {
  stDateTime t;
  if (!t.FromTime(static_cast<std::time_t>(nSeconds))) return "";
  char sz[64];
  // The clock form writes the time of day with a colon, the other with the characters for hour and
  // minute. A time that cannot be converted gives an empty text.
  if (bClock) {
    SafeSprintf(sz, sizeof sz, "%04d年%02d月%02d日%02d:%02d", t.nYear, t.nMonth, t.nDay, t.nHour, t.nMinute);
  } else {
    SafeSprintf(sz, sizeof sz, "%04d年%02d月%02d日%02d时%02d分", t.nYear, t.nMonth, t.nDay, t.nHour, t.nMinute);
  }
  return sz;
}
}  // namespace

// A function-local static is built on the first call and outlives any one module object, so the
// midnight mark and the countdown buffer are shared by the whole process.
stMV5VIPProcess& MV5VIPProcess() {
  static stMV5VIPProcess s_process;
  return s_process;
}

MV_BEGIN_EVENT_MAP(CMV5VIP)
  MV_EVENT(2, 1, &CMV5VIP::OnInit)
  MV_EVENT(2, 4, &CMV5VIP::OnRelease)
  MV_EVENT(3300, 5, &CMV5VIP::OnItemUse)
  MV_EVENT(3300, 12, &CMV5VIP::OnBagChanged)
  MV_EVENT(2600, 1818, &CMV5VIP::OnActionEnded)
  MV_EVENT(2600, 1817, &CMV5VIP::OnActionStarted)
  MV_EVENT(2600, 1816, &CMV5VIP::OnActionStarted)
  MV_EVENT(2700, 162, &CMV5VIP::OnVipMsg)
  MV_EVENT(2600, 1160, &CMV5VIP::OnVitality)
  MV_EVENT(2600, 1161, &CMV5VIP::OnEndTime)
  MV_EVENT(2600, 1162, &CMV5VIP::OnCoin)
  MV_EVENT(2900, 21, &CMV5VIP::OnNewDay)
  MV_EVENT(3500, 103, &CMV5VIP::OnMapLoaded)
  MV_EVENT(2700, 3, &CMV5VIP::OnLeaveFightEvent)
  MV_EVENT(3500, 101, &CMV5VIP::OnLeaveFightEvent)
  MV_EVENT(3100, 9, &CMV5VIP::OnNpcFunction)
  MV_EVENT(3300, 20, &CMV5VIP::OnItemMoved)
  MV_EVENT(2600, 1132, &CMV5VIP::OnStatsChanged)
  MV_EVENT(2600, 1163, &CMV5VIP::OnStopFightEvent)
  MV_EVENT(2600, 1164, &CMV5VIP::OnStartFightEvent)
MV_END_EVENT_MAP()

void stActStunt::Reset() {
  // Two hours in milliseconds. Reset leaves szActName alone; only SetName changes it.
  nLeftMs = 7200000;
  bDoubleXP = 0;
  bRepeatExe = 0;
  bDoing = 0;
  bCanAcce = 1;
  nActID = 0;
  nPollMs = 0;
}

void stActStunt::SetName(std::string_view name) {
  // One byte is kept back for the terminator, and the whole field is zeroed before the copy, so a
  // shorter name leaves no tail of the longer one before it.
  const std::string cut = activity::CutText(name, sizeof szActName - 1);
  std::memset(szActName, 0, sizeof szActName);
  std::memcpy(szActName, cut.data(), cut.size());
}

CMV5VIP::CMV5VIP() {
  for (int& n : m_anSubmitCell) n = -1;
}

CMV5VIP::~CMV5VIP() {
  // Normally emptied at release; a module destroyed without it still
  // returns what it holds, without asking the item logic any more.
  m_pItemwise = nullptr;
  ReleaseHeld();
}

// Runs at release and again in the destructor, so it has to stand being repeated. The list is
// emptied and the frame pointer set to null after their releases, or the second run would release
// them twice.
void CMV5VIP::ReleaseHeld() {
  ClearPanel();
  ReleaseRod();
  ReleaseShop();
  for (IItemInstance* p : m_vecRareItems) p->Release();
  m_vecRareItems.clear();
  if (m_pCellFrame != nullptr) m_pCellFrame->Release();
  m_pCellFrame = nullptr;
}

int CMV5VIP::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, keys::kActorMgr);
  m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  m_pItemSystem = FindModuleQuiet<IItemSystem>(pKernel, keys::kItemSystem);
  m_pRemind = FindModuleQuiet<IRemindSystem>(pKernel, keys::kRemindSystem);
  m_pResourceMgr = FindModuleQuiet<IResourceMgr>(pKernel, keys::kResourceMgr);
  m_pEffectMgr = FindModuleQuiet<IModule>(pKernel, keys::kEffectMgr);
  m_pInfoSystem = FindModuleQuiet<IModule>(pKernel, MV_KEY(kInfoSystem));
  m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
  m_pDisplay = FindModuleQuiet<IDisplay>(pKernel, keys::kDisplay);
  m_pScript = FindModuleQuiet<IScript>(pKernel, keys::kScript);
  m_pSync = FindModuleQuiet<ISync>(pKernel, keys::kSync);
  m_pAutoFight = FindModuleQuiet<IAutoFight>(pKernel, keys::kAutoFight);
  m_pInputMgr = FindModuleQuiet<IModule>(pKernel, keys::kInputMgr);
  m_pFile = FindModuleQuiet<IVFile>(pKernel, keys::kVFile);
  // Our host draws images on its draw device, not on "Display".
  m_pDrawDevice = FindModuleQuiet<IDrawDevice>(pKernel, MV_KEY(kDrawDevice));
  if (m_pFile == nullptr) ReportFailedCheck(pKernel, kSource, kMissingFileLine);
  if (m_pGameUI != nullptr) {
    RegisterCallbacks();
    RegisterScriptFunctions();
  }
  if (m_pDisplay != nullptr && m_pCellFrame == nullptr) {
    m_pCellFrame = CreateIImageByPath(m_pDrawDevice, kCellFrame, 0, 0, 0);
  }
  BuildWelfare();
  if (m_pResourceMgr != nullptr) {
    m_pViewTable = m_pResourceMgr->GetTable(tables::kTexts);
    // Only the first row is used. Its address is kept for PushViewData, so the table must stay
    // loaded as long as scripts can ask for a text.
    if (m_pViewTable != nullptr && m_pViewTable->GetCount() > 0) m_pViewRow = m_pViewTable->GetAt(0);
  }
  // Without the sync module Now gives 0, and a mark computed from that would be meaningless.
  if (m_pSync != nullptr) MV5VIPProcess().nNextMidnight = NextMidnightAfter(Now());
  return 0;
}

int CMV5VIP::OnRelease(stEvent*) {
  SaveSubstitute();
  // Script functions are removed before the held objects are released, so that no script call
  // arrives when they are already gone.
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  // Instances go back while the item logic is still there.
  ReleaseHeld();
  return 0;
}

int CMV5VIP::Update(unsigned nElapsedMs) {
  if (m_bFishing && m_pGameUI != nullptr) {
    // The negative step makes CountDown count up the fishing time. It returns a text only when the
    // whole second changes, which keeps the UI event from firing on every update.
    if (const char* sz = CountDown(m_nFishingMs, -static_cast<std::int64_t>(nElapsedMs))) {
      m_pGameUI->FireUIEvent(490, "%d, '%s'", 0, sz);
    }
  }
  RunCountdowns(nElapsedMs);
  WelfareTick(nElapsedMs);
  if (m_nVipLevel > 0) WishTick(nElapsedMs);
  ExpiryAndDecay();
  AutoFightTick();
  RestoreRuns();
  return 0;
}

std::int64_t CMV5VIP::Now() const {
  // Without the sync module the time is 0, so any end time above 0 counts as still running.
  if (m_pSync == nullptr) return 0;
  std::int64_t nSeconds = 0, nMicro = 0;
  m_pSync->GetServerTime(&nSeconds, &nMicro, 0);
  return nSeconds;
}

void CMV5VIP::FireText(const char* szFormat, ...) {
  if (m_pGameUI == nullptr) return;
  char sz[1024];
  va_list args;
  va_start(args, szFormat);
  // A text longer than 1023 bytes is cut. The finished text is then passed through "%s", so a
  // percent sign in it is not read as a format again.
  std::vsnprintf(sz, sizeof sz, szFormat, args);
  va_end(args);
  m_pGameUI->FireUIEvent(kUiVipText, "%s", sz);
}

void CMV5VIP::ShowText(const char* szText) {
  if (m_pRemind != nullptr) m_pRemind->ShowText(0, kStyleText, "%s", szText);
}

void CMV5VIP::ShowRemind(int nId) {
  if (m_pRemind != nullptr) m_pRemind->ShowRemind(nId, 0);
}

int CMV5VIP::SendVip(const std::uint8_t* pBytes, std::size_t nBytes) {
  return SendRequest(m_pLoginMgr, kMsgVip, [&](CByteWriter& w) { w.Bytes(0, pBytes, nBytes); });
}

// ---- table 73

int CMV5VIP::TableInt(int nRow, std::size_t nAt, int nIndex) const {
  IRecordTable* pTable = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(tables::kLevels) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(nRow, 4) : nullptr;
  if (pRow == nullptr) return 0;
  return activity::RowReader(pTable, pRow).I32(nAt + 4 * static_cast<std::size_t>(nIndex));
}

namespace {
// The first level whose threshold lies above the vitality (150 when none),
// or -1 without the table's row.
int LevelWalk(const CMV5VIP& vip, int nVitality, int* pThreshold) {
  IRecordTable* pTable = vip.m_pResourceMgr != nullptr ? vip.m_pResourceMgr->GetTable(tables::kLevels) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(tables::kRowThresholds, 4) : nullptr;
  if (pRow == nullptr) return -1;
  const CByteReader row = activity::RowReader(pTable, pRow);
  // The thresholds must rise with the level, because the walk stops at the first one above the
  // vitality. With thresholds 100, 300, 600 a vitality of 99 gives level 0 and 100 gives level 1
  // with 300 as the next threshold. When none lies above, pThreshold is not written.
  for (int n = 0; n < tables::kLevelCount; ++n) {
    const int nThreshold = row.I32(tables::kThresholdsAt + 4 * static_cast<std::size_t>(n));
    if (nVitality < nThreshold) {
      if (pThreshold != nullptr) *pThreshold = nThreshold;
      return n;
    }
  }
  return tables::kLevelCount;
}
}  // namespace

int CMV5VIP::VitalityLevel(int nVitality) const {
  const int n = LevelWalk(*this, nVitality, nullptr);
  return n < 0 ? 0 : n;
}

int CMV5VIP::VipLevel(int nVitality) const {
  // From the end second on the level is 0 whatever the vitality; VitalityLevel alone gives the
  // level that vitality would earn.
  if (Now() >= m_nVipEndTime) return 0;
  return VitalityLevel(nVitality);
}

int CMV5VIP::PayDays(int nVitality) const {
  int nThreshold = 0;
  const int n = LevelWalk(*this, nVitality, &nThreshold);
  if (n < 0 || n >= tables::kLevelCount) return 0;
  // Counts one day for every 10 points still missing to the next level, dropping the rest:
  // threshold 300 and vitality 145 give 155 / 10 = 15. The top level and a missing row give 0.
  return static_cast<int>((static_cast<std::int64_t>(nThreshold) - nVitality) / 10);
}

// ---- the status

void CMV5VIP::RefreshStatus() {
  // The level is stored before the UI is signalled and the wish values are recomputed, so both can
  // work with the new one.
  m_nVipLevel = VipLevel(m_nVitality);
  if (m_pActorMgr != nullptr) {
    if (IActor* pMain = m_pActorMgr->GetMainActor()) pMain->SetVipLevel(m_nVipLevel);
  }
  m_nPayDays = PayDays(m_nVitality);
  FireText("%d", 0);
  RecomputeWish();
  const std::int64_t nNow = Now();
  // Whole days already past the end time are noted as counted; 2.5 days give 2. ExpiryAndDecay
  // lowers vitality only for days beyond this, so a value just received from the server is not
  // reduced for days gone by.
  m_nDaysOverdue = m_nVipEndTime < nNow ? static_cast<std::int32_t>((nNow - m_nVipEndTime) / kDaySeconds) : 0;
}

int CMV5VIP::OnVitality(stEvent* pEvent) {
  // Values outside the 32-bit range are ignored and the old vitality stays, so the cast below
  // cannot change the number. OnEndTime keeps the same rule.
  if (pEvent != nullptr && pEvent->nParam1 >= 0 && pEvent->nParam1 <= INT32_MAX) {
    m_nVitality = static_cast<std::int32_t>(pEvent->nParam1);
    RefreshStatus();
  }
  return 1;
}

int CMV5VIP::OnEndTime(stEvent* pEvent) {
  if (pEvent != nullptr && pEvent->nParam1 >= 0 && pEvent->nParam1 <= INT32_MAX) {
    m_nVipEndTime = static_cast<std::int32_t>(pEvent->nParam1);
    RefreshStatus();
  }
  return 1;
}

void CMV5VIP::ExpiryAndDecay() {
  const std::int64_t nNow = Now();
  if (m_nVipLevel > 0) {
    // The stored level is a snapshot and does not drop by itself when time runs out; this refresh
    // brings it to 0. Decay is left to later updates, which then get past this branch.
    if (static_cast<std::int64_t>(m_nVipEndTime) - nNow < 0) RefreshStatus();
    return;
  }
  // Only after the end time, once for each new whole day, never below 0.
  if (m_nVitality == 0 || nNow <= m_nVipEndTime) return;
  // Level 0 may also mean too little vitality while VIP time is still running, which is why the
  // end time had to be tested separately before days are counted.
  const std::int64_t nDays = (nNow - m_nVipEndTime) / kDaySeconds;
  if (nDays <= m_nDaysOverdue) return;
  m_nDaysOverdue = static_cast<std::int32_t>(nDays);
  // A vitality of 25 goes to 15, then 5, then 0 on three successive days; at 10 or less it goes
  // straight to 0.
  m_nVitality = m_nVitality > kDecayStep ? m_nVitality - kDecayStep : 0;
  RefreshStatus();
}

void CMV5VIP::OpenVip(int nDays) {
  if (m_pItemwise != nullptr) {
    // The money is read as unsigned, so an amount above 2147483647 does not turn negative and fail
    // the test. 30 days need 3000. Without the item module this test is skipped and the request
    // goes out.
    const std::int64_t nGold = static_cast<std::uint32_t>(m_pItemwise->GetMoney2());
    const std::int64_t nNeed = static_cast<std::int64_t>(nDays) * kGoldPerDay;
    if (nNeed < 0 || nGold < nNeed) {
      ShowText("金子不足，无法开通OrvieVIP");
      return;
    }
  }
  const std::int64_t nNow = Now();
  // Time still left is kept: the new days are added to a running end time, and to the present only
  // when VIP has already ended.
  const std::int64_t nBase = m_nVipEndTime < nNow ? nNow : m_nVipEndTime;
  // Keeps the new end time within 32 bits. For 30 days, 2592000 seconds, the base may be at most
  // 2144891647.
  if (nBase > kEndLimit - static_cast<std::int64_t>(nDays) * kDaySeconds) {
    ShowText("VIP续期超出上限，续费失败");
    return;
  }
  SendRequest(m_pLoginMgr, kMsgVip, [nDays](CByteWriter& w) { w.U8(0, kGroupRenew).I16(1, nDays); });
}

void CMV5VIP::OnRenewReply(int nError, const CByteReader& data) {
  // The error was already shown by OnVipMsg. On success only a reminder appears here; the new end
  // time itself is stored by OnEndTime.
  if (nError != 0) return;
  const int nOp = data.U8(0);
  if (nOp == 1) ShowRemind(kRemindRenewedA);
  if (nOp == 2) ShowRemind(kRemindRenewedB);
}

int CMV5VIP::OnVipMsg(stEvent* pEvent) {
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  const CByteReader body(pBody, kReplySize);
  const int nError = body.I16(kReplyAtError);
  const int nType = body.I8(kReplyAtType);
  const CByteReader data = body.Sub(kReplyAtData, kReplySize - kReplyAtData);
  // Errors are shown here once for every reply type, so the handlers receive the code only to
  // decide what to do next.
  if (nError != 0) ShowRemind(nError);
  switch (nType) {
    case kTypeRuns: {
      const int nOp = data.U8(0);
      // These three operations are handed over only on success. The other run replies go on with
      // their error code, so OnRunsReply must test it.
      if (nOp == 5 || nOp == 6 || nOp == 7) {
        if (nError == 0) OnFightReply(nOp, data);
      } else {
        OnRunsReply(nError, data);
      }
      break;
    }
    case kTypeWelfare:
      OnWelfareReply(nError, data);
      break;
    case kTypeShop:
      OnShopReply(nError, data);
      break;
    case kTypeRenew:
      OnRenewReply(nError, data);
      break;
    default:
      break;
  }
  return 0;
}

int CMV5VIP::PushLevelData(lua_State* L) {
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  if (m_pScript == nullptr || pMain == nullptr) return 0;
  lua_newtable(L);
  m_pScript->SetString(L, "szName", pMain->GetName(), -1);
  m_pScript->SetInt(L, "nVitality", m_nVitality, -1);
  m_pScript->SetString(L, "szEndTime", TimeText(m_nVipEndTime, false).c_str(), -1);
  m_pScript->SetString(L, "szFormatEndTime", TimeText(m_nVipEndTime, true).c_str(), -1);
  // Pushed as a number although the key starts like a text's. This and both levels are computed
  // afresh, so the script sees an expiry even before the next update has refreshed m_nVipLevel.
  m_pScript->SetInt(L, "szPayDay", PayDays(m_nVitality), -1);
  m_pScript->SetInt(L, "bDue", Now() >= m_nVipEndTime ? 1 : 0, -1);
  m_pScript->SetInt(L, "nVipLevel", VipLevel(m_nVitality), -1);
  m_pScript->SetInt(L, "nVipVitalityLevel", VitalityLevel(m_nVitality), -1);
  return 1;
}

int CMV5VIP::PushViewData(lua_State* L, int nIndex) {
  if (m_pScript == nullptr || m_pViewRow == nullptr || nIndex < 0 || nIndex >= tables::kTextCount) return 0;
  const CByteReader row = activity::RowReader(m_pViewTable, m_pViewRow);
  lua_newtable(L);
  // The texts are fixed-size fields in one row, so index 2 starts two field sizes after kTextsAt.
  // The cut leaves room for a terminator.
  const std::string text = activity::CutText(
      row.Text(tables::kTextsAt + tables::kTextSize * static_cast<std::size_t>(nIndex), tables::kTextSize),
      tables::kTextSize - 1);
  m_pScript->SetString(L, "szView", text.c_str(), -1);
  return 1;
}

bool CMV5VIP::DayChanged() {
  stMV5VIPProcess& proc = MV5VIPProcess();
  const std::int64_t nNow = Now();
  // True once per day: the first call after midnight moves the mark on, and later calls that day
  // get false. A second caller would therefore miss the change. At midnight exactly the answer is
  // still false.
  if (nNow <= proc.nNextMidnight) return false;
  proc.nNextMidnight = NextMidnightAfter(nNow);
  return true;
}

const char* CMV5VIP::CountDown(std::int32_t& nValueMs, std::int64_t nStepMs) {
  // A finished countdown stays silent, but a step of zero or less is let through, so that a
  // count-up can start from 0.
  if (nValueMs <= 0 && nStepMs >= 1) return nullptr;
  std::int64_t nNew = static_cast<std::int64_t>(nValueMs) - nStepMs;
  if (nNew < 0) nNew = 0;
  if (nNew > INT32_MAX) nNew = INT32_MAX;  // a count-up stops at the cap
  const std::int32_t nOld = nValueMs;
  nValueMs = static_cast<std::int32_t>(nNew);
  // The value is already updated here, even when no text is returned. From 5016 a step of 16 gives
  // 5000, the same second and no text; the next gives 4984 and "00:00:04".
  if (nOld / 1000 == nValueMs / 1000) return nullptr;
  // The text lies in the shared process buffer and is overwritten by the next text made here, so
  // callers must use it at once.
  char* sz = MV5VIPProcess().szCountDown;
  // 3725000 ms become 1 hour, 62 % 60 = 2 minutes and 3725 % 60 = 5 seconds, written "01:02:05".
  SafeSprintf(sz, sizeof MV5VIPProcess().szCountDown, "%02d:%02d:%02d", nValueMs / 3600000, nValueMs / 60000 % 60,
              nValueMs / 1000 % 60);
  return sz;
}

MV_MODULE_FACTORY(CMV5VIP, CreateMV5VIP)
