/*
 * Handles the evaluation shown for an instance, the choice of its level and options, and the
 * rewards that follow. Server replies enter through the two message handlers, which check the
 * result code and pass the payload on by type. An evaluation is held for five seconds, then
 * applied from Update, which works out the claimable rewards and starts the dialog and the reveal
 * timer. The level index counts from 0 while messages and table rows count from 1, and the options
 * are stored one by one but travel as bits. Reward lists depend on the per-map-type records, so
 * those must have arrived before an evaluation is applied.
 */
#include "instances/hub/estimation/Estimation.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "framework/Request.h"
#include "framework/Unscrambler.h"
#include "host/world/HubHostModules.h"
#include "host/world/Team.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/estimation/EstimationTexts.h"
#include "instances/hub/estimation/dialog/EstimationDialog.h"
#include "instances/hub/estimation/draws/RewardWheel.h"
#include "platform/Clock.h"
#include "protocol/Keys.h"

using namespace estimation_msg;
using namespace estimation_tables;

namespace {

// The reveal timer stops counting once past the 12500 ms of the update
// event; the dialog's countdown and timeline have their own clock.
constexpr int kRevealUpdateMs = 12500;
// The timer keeps counting past 12500 ms and stops growing here, at about 12.4 days. The cap keeps
// it inside an int and far above the update mark, so the event is not fired again.
constexpr int kRevealCap = 1 << 30;
constexpr int kCountdownMs = 5000;

// The option bit of options 1..4: option 1 is bit 1, option 2 bit 0.
constexpr int kOptionBits[4] = {2, 1, 4, 8};

// Brings a 64-bit sum back to int by holding it at the limits, so that an overflowing level or
// reward shows the largest value rather than a negative one.
int ClampToInt(std::int64_t v) {
  return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

}  // namespace

// The module pointers are borrowed: they are kept for the object's life and not released here.
// LoadImages needs m_pDraw, which the initialiser list has set by then.
CEstimation::CEstimation(IGameUI* pUI, ILoginMgr* pNet, INPCSystem* pNpc, IActorMgr* pActorMgr, IResourceMgr* pTables,
                         IDrawDevice* pDraw, IItemwise* pItemwise, IDebugLog* pDebugLog, ISafeLock* pGuarded)
    : m_pUI(pUI),
      m_pNet(pNet),
      m_pNpc(pNpc),
      m_pActorMgr(pActorMgr),
      m_pTables(pTables),
      m_pDraw(pDraw),
      m_pItemwise(pItemwise),
      m_pDebugLog(pDebugLog),
      m_pGuarded(pGuarded) {
  LoadImages();
  const char* szGlyphs = "0123456789*=-:c";
  // A glyph's index is its place in the string: '0' to '9' give 0 to 9, '*' 10, '=' 11, '-' 12,
  // ':' 13 and 'c' 14. Changing the order of the string changes every index after that point.
  for (int i = 0; szGlyphs[i] != 0; ++i) m_mapGlyphs[szGlyphs[i]] = i;
  m_llServerTimeBase = static_cast<std::int64_t>(std::time(nullptr));
}

// Frees what the object owns: images, both picture caches, the chest item, the wheels and the
// dialog. The picture caches must not hold null, since their entries are released without a test.
// If ReleaseDialog ran before, the dialog is already null and the delete does nothing.
CEstimation::~CEstimation() {
  for (IImage*& pImage : m_apImages) {
    if (pImage != nullptr) pImage->Release();
    pImage = nullptr;
  }
  for (auto* pCache : {&m_mapBossPics, &m_mapBossPicsGrey}) {
    for (auto& entry : *pCache) entry.second->Release();
    pCache->clear();
  }
  ReleaseChestItem();
  for (auto& entry : m_mapWheels) delete entry.second;
  m_mapWheels.clear();
  delete m_pDialog;
  m_pDialog = nullptr;
}

void CEstimation::LoadImages() {
  if (m_pDraw == nullptr) return;
  for (int i = 0; i < EST_IMG_COUNT; ++i) {
    const char* szName = estimation_texts::ImageName(i);
    // An image without a name is skipped and its slot stays null, so users of GetImage must expect
    // null even for a valid index.
    if (szName == nullptr || *szName == 0) continue;
    char szPath[1280];
    SafeSprintf(szPath, sizeof szPath, estimation_texts::ImagePathFormat(), szName);
    m_apImages[i] = CreateIImageByPath(m_pDraw, szPath, 0, 0, 0);
  }
}

void CEstimation::ReleaseChestItem() {
  if (m_pChestItem != nullptr) m_pChestItem->Release();
  m_pChestItem = nullptr;
}

// Makes the dialog only when there is none, so a repeated call keeps the present one and its
// state.
void CEstimation::CreateDialog(stEvent*) {
  if (m_pDialog == nullptr) m_pDialog = new CEstimationDialog();
}

int CEstimation::ReleaseDialog(stEvent*) {
  delete m_pDialog;
  m_pDialog = nullptr;
  return 0;
}

IImage* CEstimation::GetImage(EstimationImage eImage) const {
  return eImage >= 0 && eImage < EST_IMG_COUNT ? m_apImages[eImage] : nullptr;
}

IImage* CEstimation::GetLevelIcon(int nIndex) const {
  return nIndex >= 0 && nIndex < 3 ? m_apImages[EST_IMG_LEVEL_1 + nIndex] : nullptr;
}

IImage* CEstimation::GetOptionIcon(int nOption) const {
  // Relies on the four option images having consecutive enum values, as option 3 is read from
  // EST_IMG_OPTION_1 + 2. The level icons depend on the same layout.
  return nOption >= 1 && nOption <= 4 ? m_apImages[EST_IMG_OPTION_1 + nOption - 1] : nullptr;
}

// ---- the frame

void CEstimation::Update(int nElapsedMs) {
  if (m_pDialog != nullptr) m_pDialog->AddTime(nElapsedMs);
  // Zero means no countdown. When it runs out, ApplyEstimation sets the reveal timer to 0, and the
  // block below adds this same frame's time to it.
  if (m_nCountdownMs > 0) {
    m_nCountdownMs -= nElapsedMs;
    if (m_nCountdownMs <= 0) {
      m_nCountdownMs = 0;
      ApplyEstimation(m_stPending);
    }
  }
  // A value of -1 means no reveal. The event fires on the one frame that crosses the mark: from
  // 12490 a 20 ms frame reaches 12510 and fires. Landing exactly on 12500 does not; the next
  // advance does. Its last argument tells whether there are rewards to claim.
  if (m_nRevealMs >= 0) {
    const int nBefore = m_nRevealMs;
    const std::int64_t nAfter = static_cast<std::int64_t>(nBefore) + (nElapsedMs > 0 ? nElapsedMs : 0);
    m_nRevealMs = nAfter > kRevealCap ? kRevealCap : static_cast<int>(nAfter);
    if (nBefore <= kRevealUpdateMs && m_nRevealMs > kRevealUpdateMs && m_pUI != nullptr) {
      m_pUI->FireUIEvent(148, estimation_texts::UpdateEstimation(), 1, m_vecRewardIds.empty() ? 0 : 1);
    }
  }
  SendDailyIfMidnight();
  // Whole seconds go into the base so the counter stays small.
  m_llSinceBaseMs += nElapsedMs > 0 ? nElapsedMs : 0;
  m_llServerTimeBase += m_llSinceBaseMs / 1000;
  m_llSinceBaseMs %= 1000;
}

// The base starts from the local clock and is replaced by the server's time in OnDrawStateMsg.
// Milliseconds count on top of it: with 1950 ms gathered, Update moves 1 second into the base and
// leaves 950.
std::int64_t CEstimation::ServerNow() const { return m_llServerTimeBase + m_llSinceBaseMs / 1000; }

void CEstimation::SendDailyIfMidnight() {
  std::tm local{};
  if (!platform::LocalTime(ServerNow(), local)) return;
  if (local.tm_hour != 0 || local.tm_min != 0) return;
  // The request goes out once in the first 30 seconds after midnight. The second half of that
  // minute clears the flag, which arms it for the next day; clearing it earlier would send the
  // request on every frame.
  if (local.tm_sec < 30) {
    if (m_bDailySent == 0) {
      SendOp(kOpDailyState, login_msg::kMsgBufferSize, 0, 0, 0);
      m_bDailySent = 1;
    }
  } else {
    m_bDailySent = 0;
  }
}

// Writes op and up to two byte values after clearing nClear bytes, and sends it on message 43.
void CEstimation::SendOp(int nOp, std::size_t nClear, int nValueA, int nValueB, int nValues) {
  SendRequest(
      m_pNet, hub_msg::kMsgPWorld,
      [&](CByteWriter& w) {
        w.U8(0, static_cast<std::uint32_t>(nOp));
        if (nValues >= 1) w.U8(1, static_cast<std::uint32_t>(nValueA));
        if (nValues >= 2) w.U8(2, static_cast<std::uint32_t>(nValueB));
      },
      nClear);
}

int CEstimation::OnLeaveMap(stEvent*) {
  // Drops an evaluation still waiting for its countdown, so it cannot open on the next map, and
  // returns the reveal to idle.
  m_nCountdownMs = 0;
  m_nRevealMs = -1;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(221, "%s", "");
  return 0;
}

bool CEstimation::IsRevealIdle() { return m_nRevealMs == -1; }

// ---- instance replies

void CEstimation::OnPWorldMsg(const char* pPayload) {
  if (pPayload == nullptr) return;
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  // A result code other than 0 ends the handling before the type is read, so a refused request
  // changes no state here.
  if (reply.I16(hub_msg::kPWorldAtResult) != 0) return;
  const int nType = reply.I8(hub_msg::kPWorldAtType);
  if (m_pDebugLog != nullptr) m_pDebugLog->Print(estimation_texts::LogReplyType(), nType);
  switch (nType) {
    case kTypeEstimation: {
      const int nState = reply.U8(hub_msg::kPWorldAtData + kEstAtState);
      if (m_pDebugLog != nullptr) m_pDebugLog->Print(estimation_texts::LogEstimation(), nState);
      if (nState == 1) {
        if (m_pDebugLog != nullptr) m_pDebugLog->Print("%s", estimation_texts::LogCountdown());
        // The record is copied because it is applied only 5000 ms later. A second one within that
        // time replaces it and starts the countdown again. The copy needs kEstimationSize bytes
        // behind the data offset of the payload.
        m_nCountdownMs = kCountdownMs;
        std::memcpy(m_stPending.bytes, pPayload + hub_msg::kPWorldAtData, kEstimationSize);
      }
      break;
    }
    case kTypeLevelChosen: OnLevelChosen(pPayload); break;
    case kTypeRewardNotice: OnRewardNotice(pPayload); break;
    case kTypeLevelList: OnLevelInfoList(pPayload); break;
    case kTypeLevelUpdate: OnLevelInfoUpdate(pPayload); break;
    case kTypeDice: OnDiceReport(pPayload); break;
    case kTypeChestWinner:
      OnChestWinner(reply.I32(kWinnerAtIdLo), reply.I32(kWinnerAtIdHi));
      break;
    case kTypeChestOpened: OnChestOpened(pPayload); break;
    default: break;  // 10, 11 and 13 come through OnRewardMsg alone
  }
}

void CEstimation::OnRewardMsg(stEvent* pEvent) {
  const char* pPayload = pEvent != nullptr ? reinterpret_cast<const char*>(pEvent->nParam2) : nullptr;
  if (pPayload == nullptr) return;
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  if (reply.I16(hub_msg::kPWorldAtResult) != 0) return;
  switch (reply.I8(hub_msg::kPWorldAtType)) {
    case kTypeWheelItems: OnWheelItems(pPayload); break;
    case kTypeWheelResult: OnWheelResult(pPayload); break;
    case kTypeDrawState: OnDrawStateMsg(pPayload); break;
    default: break;
  }
}

void CEstimation::OnDrawStateMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  m_byDrawsUsed = reply.U8(kStateAtUsed);
  m_byDrawsAllowed = reply.U8(kStateAtAllowed);
  m_nPaidDrawCost = reply.I16(kStateAtCost);
  // The server's time replaces the base, so the milliseconds gathered on the old base must be
  // dropped with it; otherwise they would be added to the new time.
  m_llServerTimeBase = reply.I32(kStateAtTime);
  m_llSinceBaseMs = 0;
  const int nLevel = reply.U8(kStateAtLevel);
  // Level 0 means nothing has been chosen yet, and the index and options keep their old values.
  // Otherwise the level becomes an index, so level 3 is stored as 2.
  if (nLevel == 0) {
    m_bLevelUnset = 1;
  } else {
    m_bLevelUnset = 0;
    m_nLevelIndex = nLevel - 1;
    SetOptionsFromFlags(reply.U8(kStateAtFlags));
  }
}

// Unlike OnDrawStateMsg this also sets m_nCurLevel, the level counted from 1 that LevelRowField
// searches for. A level of 0 or less resets only that field.
void CEstimation::SetChosenLevel(int nLevel, int nFlags) {
  if (nLevel > 0) {
    m_nCurLevel = nLevel;
    m_bLevelUnset = 0;
    m_nLevelIndex = nLevel - 1;
    SetOptionsFromFlags(nFlags);
  } else {
    m_nCurLevel = 0;
  }
}

void CEstimation::OnLevelChosen(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  const int nLevel = reply.U8(kChosenAtLevel);
  m_bLevelUnset = 0;
  AnnounceLevelChoice(nLevel - 1);
  m_nLevelIndex = nLevel - 1;
  SetOptionsFromFlags(reply.U8(kChosenAtFlags));
  if (m_pUI != nullptr) {
    m_pUI->FireUIEvent(146, estimation_texts::SettingAnnounced(), m_nLevelIndex, m_abOptions[0], m_abOptions[1],
                       m_abOptions[2], m_abOptions[3]);
  }
}

void CEstimation::OnRewardNotice(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  std::string strText(estimation_texts::RewardNoticePrefix());
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kRewardTable) : nullptr;
  // The notice goes out even when the table or the row is missing; the text is then the prefix
  // alone.
  const void* pRow = pTable != nullptr ? pTable->Find(reply.I32(kNoticeAtRow), 4) : nullptr;
  if (pRow != nullptr && pTable->GetRowSize() > static_cast<int>(kRewardAtText)) {
    const CByteReader row(pRow, static_cast<std::size_t>(pTable->GetRowSize()));
    strText += row.Text(kRewardAtText, kRewardTextSize);
  }
  CRealmworks* pHub = Hub();
  IMessageOutput* pOutput =
      pHub != nullptr ? FindModuleQuiet<IMessageOutput>(pHub->GetKernel(), MV_KEY(kMessageOutput)) : nullptr;
  if (pOutput != nullptr) pOutput->Output(strText.c_str());
}

void CEstimation::OnLevelInfoList(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  // The list replaces everything known before, so an empty one leaves no records. The count is
  // held to the room in the message, which keeps the loop inside the payload, and for a repeated
  // map type the last entry wins.
  m_mapLevelInfo.clear();
  std::size_t nCount = reply.U16(kListAtCount);
  if (nCount > kLevelListRoom) nCount = kLevelListRoom;
  for (std::size_t i = 0; i < nCount; ++i) {
    const std::size_t at = kListAtEntries + i * kLevelInfoSize;
    stPWorldLevelInfo info;
    info.nMapType = reply.U16(at + kInfoAtMapType);
    info.nFlags = reply.U8(at + kInfoAtFlags);
    info.nLevelMark = reply.U8(at + kInfoAtMark);
    info.nClaimedUpTo = reply.I32(at + kInfoAtClaimed);
    info.nProgress = reply.I32(at + kInfoAtProgress);
    m_mapLevelInfo[info.nMapType] = info;
  }
}

// Stores the new record and notes what it adds over the old one. If the mark rises from 1 to 2,
// m_nNewLevelMark becomes 1, the index of the new level; if it does not rise, the result is -1.
// Options are listed only when their bit was not set before, so a first record reports all of its
// options as new.
void CEstimation::OnLevelInfoUpdate(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  const std::size_t at = hub_msg::kPWorldAtData;
  stPWorldLevelInfo n;
  n.nMapType = reply.U16(at + kInfoAtMapType);
  n.nFlags = reply.U8(at + kInfoAtFlags);
  n.nLevelMark = reply.U8(at + kInfoAtMark);
  n.nClaimedUpTo = reply.I32(at + kInfoAtClaimed);
  n.nProgress = reply.I32(at + kInfoAtProgress);
  auto it = m_mapLevelInfo.find(n.nMapType);
  const bool bHadOld = it != m_mapLevelInfo.end();
  const stPWorldLevelInfo o = bHadOld ? it->second : stPWorldLevelInfo{};
  if (bHadOld) m_mapLevelInfo.erase(it);
  m_mapLevelInfo[n.nMapType] = n;
  m_nNewLevelMark = n.nLevelMark - 1;
  m_vecNewOptions.clear();
  if (bHadOld && o.nLevelMark - 1 >= n.nLevelMark - 1) m_nNewLevelMark = -1;
  // Map type 10 covers map ids 100000 to 109999. While the player is there no new level is
  // announced, but new options are still collected below.
  if (CurrentMapType() == 10) m_nNewLevelMark = -1;
  for (int nOption = 1; nOption <= 4; ++nOption) {
    if (TestOptionBit(n.nFlags, nOption) && !(bHadOld && TestOptionBit(o.nFlags, nOption))) {
      m_vecNewOptions.push_back(nOption);
    }
  }
}

// ---- opening the evaluation

void CEstimation::ApplyEstimation(const stPWorldEstimation& est) {
  m_stEstimation = est;
  const CByteReader rec(est.bytes, kEstimationSize);
  // A boss id of 0 in the record keeps the boss known so far.
  if (rec.I32(kEstAtBoss) != 0) m_nBossId = rec.I32(kEstAtBoss);
  const bool bSingle = rec.U8(kEstAtSingle) == 1;
  if (m_pDialog != nullptr) m_pDialog->SetMode(bSingle);
  m_bSingle = bSingle ? 1 : 0;
  m_nLevelIndex = rec.U8(kEstAtLevel) - 1;
  SetOptionsFromFlags(rec.U8(kEstAtFlags));
  // The reward list is rebuilt before the reveal starts, because Update reads it when it fires the
  // event for the reveal.
  RebuildRewardIds();
  StartReveal();
}

void CEstimation::RebuildRewardIds() {
  // Map ids below 1000, or a map type without a record, leave the earlier list untouched. Past
  // these tests it is cleared, even if the reward table turns out to be missing.
  if (m_pActorMgr == nullptr || m_pActorMgr->GetCurMapId() < 1000) return;
  const stPWorldLevelInfo* pInfo = FindLevelInfo(CurrentMapType());
  if (pInfo == nullptr) return;
  m_vecRewardIds.clear();
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kRewardTable) : nullptr;
  if (pTable == nullptr || pTable->GetRowSize() < static_cast<int>(kRewardRowSize)) return;
  const int nMapType = CurrentMapType();
  for (int i = 0; i < pTable->GetCount(); ++i) {
    const CByteReader row(pTable->GetAt(i), static_cast<std::size_t>(pTable->GetRowSize()));
    if (row.U16(kRewardAtMapType) != nMapType) continue;
    const int nId = row.I32(kRewardAtId);
    // A reward is claimable when its id lies above the last one claimed and its requirement is
    // met. With claims up to 5 and a progress of 30, id 6 needing 20 is taken, id 7 needing 40 is
    // not. This takes ids to grow in the order of claiming.
    if (nId > pInfo->nClaimedUpTo && row.I32(kRewardAtRequirement) <= pInfo->nProgress) m_vecRewardIds.push_back(nId);
  }
}

void CEstimation::StartReveal() {
  m_nRevealMs = 0;
  if (m_pUI != nullptr && m_pDialog != nullptr) {
    m_pDialog->Start();
    m_anChestWinner[0] = m_anChestWinner[1] = 0;
  }
}

const stPWorldLevelInfo* CEstimation::FindLevelInfo(int nMapType) const {
  // The map's key has 16 bits. Without this test 65546 would wrap to 10 and find another map
  // type's record.
  if (nMapType < 0 || nMapType > 0xFFFF) return nullptr;
  auto it = m_mapLevelInfo.find(static_cast<std::uint16_t>(nMapType));
  return it != m_mapLevelInfo.end() ? &it->second : nullptr;
}

int CEstimation::CurrentMapType() { return m_pActorMgr != nullptr ? m_pActorMgr->GetCurMapId() / 10000 : 0; }

// ---- level choice

bool CEstimation::TestOptionBit(int nFlags, int nOption) {
  // Option 0 stands for the level without options and always passes. Flags of 5 hold options 2 and
  // 3, whose bits are 1 and 4.
  if (nOption == 0) return true;
  return nOption >= 1 && nOption <= 4 && (nFlags & kOptionBits[nOption - 1]) != 0;
}

void CEstimation::SetOptionsFromFlags(int nFlags) {
  for (int n = 1; n <= 4; ++n) m_abOptions[n - 1] = TestOptionBit(nFlags, n) ? 1 : 0;
}

// The reverse of SetOptionsFromFlags for what is sent back: options 1 and 3 give 2 + 4 = 6.
int CEstimation::OptionFlags() const {
  int nFlags = 0;
  for (int n = 1; n <= 4; ++n) {
    if (m_abOptions[n - 1] != 0) nFlags |= kOptionBits[n - 1];
  }
  return nFlags;
}

void CEstimation::ClearLevelChoice() {
  m_nLevelIndex = 0;
  std::memset(m_abOptions, 0, sizeof m_abOptions);
}

int CEstimation::LevelRowSize() {
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kLevelTable) : nullptr;
  return pTable != nullptr ? pTable->GetRowSize() : 0;
}

const unsigned char* CEstimation::FindLevelRow(int nMapType, int nLevelIndex) {
  // The lookup also stores the level, counted from 1, in m_nCurLevel, even when no row is found.
  // LevelRowField reads it later, so this call decides which level the time limit and the extra
  // value belong to.
  m_nCurLevel = ClampToInt(static_cast<std::int64_t>(nLevelIndex) + 1);
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kLevelTable) : nullptr;
  if (pTable == nullptr || pTable->GetRowSize() < static_cast<int>(kLevelRowSize)) return nullptr;
  const std::size_t nRowSize = static_cast<std::size_t>(pTable->GetRowSize());
  const int nCount = pTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const unsigned char* pRow = static_cast<const unsigned char*>(pTable->GetAt(i));
    const CByteReader row(pRow, nRowSize);
    if (row.U16(kLevelAtMapType) == nMapType && row.U16(kLevelAtLevel) == m_nCurLevel) return pRow;
  }
  return nullptr;
}

bool CEstimation::HasOptionBonus(int nMapType, int nLevelIndex, int nOption) {
  const unsigned char* pRow = FindLevelRow(nMapType, nLevelIndex);
  if (pRow == nullptr) return false;
  // An option outside 1 to 4 has no bonus column, so the existence of the row is enough.
  if (nOption < 1 || nOption > 4) return true;
  return CByteReader(pRow, kLevelRowSize).I32(kLevelAtBonus[nOption - 1]) > 0;
}

bool CEstimation::IsOptionAllowed(int nMapType, int nLevelIndex, int nOption) {
  if (!HasOptionBonus(nMapType, nLevelIndex, nOption)) return false;
  const stPWorldLevelInfo* pInfo = FindLevelInfo(nMapType);
  // Without a record only the first level without options is open. With one, the index may equal
  // the mark, which opens one level beyond it: a mark of 1 allows the indexes 0 and 1.
  if (pInfo == nullptr) return nLevelIndex < 1 && nOption == 0;
  return nLevelIndex <= pInfo->nLevelMark && TestOptionBit(pInfo->nFlags, nOption);
}

void CEstimation::RecomputeReward() {
  const unsigned char* pRow = FindLevelRow(CurrentMapType(), m_nLevelIndex);
  if (pRow == nullptr) {
    m_nRewardAmount = 0;
    return;
  }
  const CByteReader row(pRow, kLevelRowSize);
  // The bonuses are added in 64 bits and clamped once at the end, so the sum cannot overflow on
  // the way. A base of 100 with bonuses of 20 and 30 for two chosen options gives 150.
  std::int64_t nAmount = row.I32(kLevelAtBase);
  for (int n = 0; n < 4; ++n) {
    if (m_abOptions[n] != 0) nAmount += row.I32(kLevelAtBonus[n]);
  }
  m_nRewardAmount = ClampToInt(nAmount);
}

// Offset of the last row of the current map type at m_nCurLevel; 0 without one.
int CEstimation::LevelRowField(std::size_t nOffset) {
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kLevelTable) : nullptr;
  if (pTable == nullptr || pTable->GetRowSize() < static_cast<int>(kLevelRowSize)) return 0;
  const int nMapType = CurrentMapType();
  const std::size_t nRowSize = static_cast<std::size_t>(pTable->GetRowSize());
  int nValue = 0;
  for (int i = 0; i < pTable->GetCount(); ++i) {
    const CByteReader row(pTable->GetAt(i), nRowSize);
    if (row.U16(kLevelAtMapType) == nMapType && row.U16(kLevelAtLevel) == m_nCurLevel) nValue = row.I32(nOffset);
  }
  return nValue;
}

int CEstimation::GetLevelTimeLimit() { return LevelRowField(kLevelAtTimeLimit); }

int CEstimation::GetLevelExtra() { return LevelRowField(kLevelAtExtra); }

ITeamModule* CEstimation::FindTeamModule() {
  CRealmworks* pHub = Hub();
  return pHub != nullptr ? FindModuleQuiet<ITeamModule>(pHub->GetKernel(), MV_KEY(kTeam)) : nullptr;
}

bool CEstimation::IsLeaderOrAlone() {
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  ITeamModule* pTeamModule = FindTeamModule();
  if (pMain == nullptr || pTeamModule == nullptr) return false;
  ITeam* pTeam = pTeamModule->GetTeam();
  if (pTeam == nullptr) return false;
  // A team that exists but is not active counts as playing alone. A missing player, team module or
  // team gives false, so the player is then treated as a member who may not choose.
  if (pTeam->IsActive() == 0) return true;
  ITeamMember* pMember = pTeam->GetMember(pMain->GetId());
  return pMember != nullptr && pMember->IsLeader();
}

// The party leader's name when the player is in an active party, else the player's.
const char* CEstimation::PartyLeaderOrSelfName() {
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  if (pMain == nullptr) return nullptr;
  ITeamModule* pTeamModule = FindTeamModule();
  ITeam* pTeam = pTeamModule != nullptr ? pTeamModule->GetTeam() : nullptr;
  if (pTeam != nullptr && pTeam->IsActive() != 0) return pTeam->GetLeaderName();
  return pMain->GetName();
}

void CEstimation::AnnounceLevelChoice(int nLevelIndex) {
  CRealmworks* pHub = Hub();
  IRemindSystem* pTips = pHub != nullptr ? pHub->GetTipsModule() : nullptr;
  if (m_pTables == nullptr || pTips == nullptr || m_pActorMgr == nullptr || m_pActorMgr->GetMainActor() == nullptr) return;
  std::string strInstance;
  IRecordTable* pTable = m_pTables->GetTable(kInstanceTable);
  const void* pRow = pTable != nullptr ? pTable->Find(CurrentMapType(), 2) : nullptr;
  if (pRow != nullptr && pTable->GetRowSize() > static_cast<int>(kInstanceAtName)) {
    const std::size_t nRowSize = static_cast<std::size_t>(pTable->GetRowSize());
    strInstance = std::string(CByteReader(pRow, nRowSize).Text(kInstanceAtName, nRowSize - kInstanceAtName));
  }
  const char* szName = PartyLeaderOrSelfName();
  // An unknown instance still gets its announcement, with an empty instance name. A missing player
  // name or an index outside 0 to 3 stops it, so a level of 0 from the server, which arrives as
  // -1, announces nothing.
  if (szName == nullptr || nLevelIndex < 0 || nLevelIndex >= 4) return;
  pTips->ShowText(12, 21367, estimation_texts::AnnounceFormat(), szName, strInstance.c_str(),
                  estimation_texts::LevelText(nLevelIndex));
}

// Picks one of three UI calls: the leader or a lone player may choose while the level is unset, a
// member sees the cleared choice and waits, and once a level is set everyone gets it with its
// options. ClearLevelChoice runs only for the member, so the leader's present selection survives
// the query.
void CEstimation::OnQueryLevelChoice(int nValue) {
  if (m_pUI == nullptr) return;
  if (IsLeaderOrAlone() && m_bLevelUnset != 0) {
    m_pUI->FireUIEvent(146, estimation_texts::SettingAlone(), nValue);
  } else if (m_bLevelUnset != 0) {
    ClearLevelChoice();
    m_pUI->FireUIEvent(146, estimation_texts::SettingMember(), nValue);
  } else {
    m_pUI->FireUIEvent(146, estimation_texts::SettingChosen(), nValue, m_nLevelIndex, m_abOptions[0], m_abOptions[1],
                       m_abOptions[2], m_abOptions[3]);
  }
}

// ---- requests

void CEstimation::SendLevelChoice() {
  const int nNpcId = m_pNpc != nullptr ? m_pNpc->GetOpenNpcId() : 0;
  SendRequest(m_pNet, hub_msg::kMsgPWorld, [&](CByteWriter& w) {
    // The stored index goes out counted from 1, so index 2 is sent as level 3. The options follow
    // as one byte of bits in the layout SetOptionsFromFlags reads. Without an NPC module the NPC
    // id is 0.
    w.U8(0, kOpChooseLevel).I32(1, nNpcId).U8(5, static_cast<std::uint32_t>(m_nLevelIndex) + 1u).U8(6, static_cast<std::uint32_t>(OptionFlags()));
  });
}

// Sends one request per reward and leaves the list as it is; the ids change only with the next
// RebuildRewardIds.
void CEstimation::SendClaims() {
  for (int nId : m_vecRewardIds) {
    if (nId <= 0) continue;
    SendRequest(m_pNet, hub_msg::kMsgPWorld, [&](CByteWriter& w) { w.U8(0, kOpClaimReward).I16(1, nId); });
  }
}

void CEstimation::SendShareText(const char* szText, std::size_t nLength) {
  if (szText == nullptr || nLength == 0 || m_pNet == nullptr) return;
  // GBK characters take one or two bytes, so the text is cut at a character boundary rather than
  // at a fixed byte, which could leave half a character at the end.
  const std::string strText(GbkWholePrefix(std::string_view(szText, nLength), kShareTextMax));
  if (strText.empty()) return;
  char* pBody = FillRequest(
      m_pNet,
      [&](CByteWriter& w) {
        // The length counts one closing zero, but two are written. A text of 5 bytes has length 6,
        // with zeros at offsets 5 and 6 from its start.
        w.I16(kShareAtKind, kShareKind).U8(kShareAtFlag, 1).I16(kShareAtLength, static_cast<std::int32_t>(strText.size() + 1));
        w.Bytes(kShareAtText, strText.data(), strText.size()).U8(kShareAtText + strText.size(), 0).U8(kShareAtText + strText.size() + 1, 0);
      },
      login_msg::kMsgBufferSize);
  if (pBody != nullptr && m_pGuarded != nullptr) m_pGuarded->SendGuarded(kGuardKind, kMsgShare, pBody, 1, -1, -1);
}
