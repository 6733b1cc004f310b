/*
 * Keeps the running cool-downs of skills, stacked skills and skill groups in three lists and
 * answers how far along one is. Casts, character data and server updates add entries, each with a
 * start tick and a length in ms. Update drops those that have ended and posts a notice for skills
 * and groups, and OnCoolDownEnded turns such a notice into a short flash. The cast serial kept in
 * an entry lets OnAttackFailed take back what that cast started. Query weighs a skill's own entry
 * against those of its group chain, which OnInit must have worked out beforehand.
 */
#include "items/cooldown/CoolDownMgr2.h"

#include <algorithm>
#include <cstdio>

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/net/Sync.h"
#include "host/world/Actors.h"
#include "host/world/SkillModule.h"
#include "items/itemwise/ItemShared.h"
#include "items/itemwise/Itemwise.h"
#include "items/records/ItemRecords.h"
#include "platform/Clock.h"
#include "protocol/Keys.h"
#include "protocol/items/CoolDowns.h"

namespace msg = cooldown_msg;
namespace ev = cooldown_events;
namespace grp = cooldown_group;
namespace sk = cooldown_skill;

MV_BEGIN_EVENT_MAP(CCoolDownMgr2)
  MV_EVENT(2, 1, &CCoolDownMgr2::OnInit)
  MV_EVENT(2, 4, &CCoolDownMgr2::OnRelease)
  MV_EVENT(2700, 3, &CCoolDownMgr2::OnCharacterData)
  MV_EVENT(2700, 110, &CCoolDownMgr2::OnResync)
  MV_EVENT(2600, 1814, &CCoolDownMgr2::OnSkillCast)
  MV_EVENT(2700, 15, &CCoolDownMgr2::OnCoolDownUpdate)
  MV_EVENT(2700, 49, &CCoolDownMgr2::OnReply49)
  MV_EVENT(2200, 12, &CCoolDownMgr2::OnMapLeft)
  MV_EVENT(3300, 24, &CCoolDownMgr2::OnCoolDownEnded)
  MV_EVENT(2600, 1815, &CCoolDownMgr2::OnAttackFailed)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CCoolDownMgr2, CreateCoolDownMgr2)

namespace {
// Failed checks name the module's source and its lines as the host's log
// expects them.
constexpr const char* kSourceFile = ".\\CoolDownMgr2_Timing";
enum : int {
  LINE_GROUP_TABLE = 54,
  LINE_SKILLS = 57,
  LINE_ACTORS = 59,
  LINE_SYNC = 61,
  LINE_OVERRIDE = 63,
  LINE_TOO_FAR_AHEAD = 217,
  LINE_ATTACK_FAILED = 387,
  LINE_ITEM_SKILL = 987,
};
// How long a flash stays in m_flashes, counted by Update from the frame times.
constexpr int kFlashMs = 800;
// Update keeps a stacked entry this much past its end, so a cast that comes just after the end
// still extends it in StartStacked.
constexpr int kStackedGraceMs = 50;
constexpr int kOverrideKind = 5000;
// Midnight groups of the sync count from 10 s ago, 10 s longer.
constexpr std::int64_t kMidnightLeadMs = 10000;
constexpr int kSecondsPerDay = 86400;
// Skill types cleared by reply 49.
constexpr int kResetTypes[] = {0, 8, 11, 27};

std::uint32_t Now() { return platform::GetTickCount(); }

// The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
// it is 512 ms. Read as signed, a start that lies ahead of nNow comes out negative.
std::int32_t Elapsed(std::uint32_t nNow, std::uint32_t nStart) { return static_cast<std::int32_t>(nNow - nStart); }

// A negative elapsed time counts as ended too, so an entry whose start lies in the future goes at
// the next Update. The same holds for one left for more than 2^31 ms, where the signed difference
// turns negative.
bool HasEnded(const stCoolDown& entry, std::uint32_t nNow, std::int64_t nGraceMs) {
  const std::int32_t nElapsed = Elapsed(nNow, entry.nStart);
  return nElapsed < 0 || nElapsed >= entry.nLength + nGraceMs;
}

// A start that lies nRemainMs before the end of a cool-down of nLengthMs.
std::uint32_t StartFor(std::uint32_t nNow, std::int64_t nRemainMs, std::int64_t nLengthMs) {
  // With nNow 10000, 2000 ms left of 5000 gives a start of 7000: 3000 ms have elapsed and 2000
  // remain. If more is left than the length, the start falls after nNow.
  return nNow + static_cast<std::uint32_t>(nRemainMs - nLengthMs);
}

// The low half goes through uint32 first; a negative int would otherwise spread its sign bits over
// the high half.
std::int64_t OwnerOf(int nLow, int nHigh) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(nHigh)) << 32) |
                                   static_cast<std::uint32_t>(nLow));
}
int LowHalf(std::int64_t n) { return static_cast<int>(static_cast<std::uint32_t>(n)); }
int HighHalf(std::int64_t n) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(n) >> 32)); }

// Class 3, the id taken unsigned.
bool IsSkillId(int nId) { return static_cast<unsigned>(nId) / 10000000u == item_ids::kClassSkill; }

CByteReader SkillReader(const void* pRecord) { return CByteReader(pRecord, sk::kRecordSize); }

// The elapsed part of an entry (0..1) and the time it has left, in single
// precision as the host computes them.
void Measure(const stCoolDown& entry, float fLength, std::uint32_t nNow, float* pRatio, std::int64_t* pRemainMs) {
  // fLength must not be 0. Query tests the length of a skill's own entry, and LatestEndingOf
  // passes over group entries without one.
  float fRatio = static_cast<float>(Elapsed(nNow, entry.nStart)) / fLength;
  // A start in the future (a sync entry longer than its length) would
  // give a negative part; the drawing needs 0..1.
  fRatio = std::min(1.0f, std::max(0.0f, fRatio));
  *pRatio = fRatio;
  *pRemainMs = static_cast<std::int64_t>((1.0f - fRatio) * fLength);
}
}  // namespace

CCoolDownMgr2::CCoolDownMgr2() = default;

// Covers the case that the object goes without an OnRelease; after one the pointers are null and
// nothing is released twice.
CCoolDownMgr2::~CCoolDownMgr2() { ReleaseImages(); }

// ---- lifecycle

int CCoolDownMgr2::OnInit(stEvent*) {
  // A module that is not found is logged but does not stop the start: its pointer stays null, and
  // the methods below test for that and give a default answer.
  const stItemModules& modules = ItemModules();
  IKernel* pKernel = GetKernel();
  IModuleMgr* pMgr = pKernel != nullptr ? pKernel->GetModuleMgr() : nullptr;
  IRecordLoader* pLoader = modules.pRecordLoader;
  m_pGroupTable = pLoader != nullptr ? pLoader->LoadTable(UnscrambleText(cooldown_files::kGroupTable)) : nullptr;
  if (m_pGroupTable == nullptr) ReportFailedCheck(pKernel, kSourceFile, LINE_GROUP_TABLE);
  m_groupRows.Build(m_pGroupTable, 4);
  // The rows and the row size must both be set before the loop below, since GroupChain reads them.
  m_nGroupRowSize = m_pGroupTable != nullptr ? m_pGroupTable->GetRowSize() : 0;
  // A skill record holds its group as a signed byte, so 256 chains cover every value SkillGroup
  // can return. Byte 255 stands for group -1, the answer for a skill without a record.
  for (int nByte = 0; nByte < 256; ++nByte) {
    stGroupChain& chain = m_chains[nByte];
    chain.nCount = GroupChain(static_cast<std::int8_t>(nByte), chain.anGroups);
  }
  m_pSkills = modules.pSkill;
  if (m_pSkills == nullptr) ReportFailedCheck(pKernel, kSourceFile, LINE_SKILLS);
  m_pActors = modules.pActorMgr;
  if (m_pActors == nullptr) ReportFailedCheck(pKernel, kSourceFile, LINE_ACTORS);
  m_pSync = pMgr != nullptr ? ModuleAs<ISync>(pMgr->FindModule(MV_KEY(kSync))) : nullptr;
  if (m_pSync == nullptr) ReportFailedCheck(pKernel, kSourceFile, LINE_SYNC);
  m_pTimeOverride = pMgr != nullptr ? ModuleAs<ISkillTimeOverride>(pMgr->FindModule(MV_KEY(kSkillTimeOverride))) : nullptr;
  if (m_pTimeOverride == nullptr) ReportFailedCheck(pKernel, kSourceFile, LINE_OVERRIDE);
  // A second start makes the images afresh rather than leaking the first.
  ReleaseImages();
  // Without a device the images stay null, as ReleaseImages has just left them.
  if (IDrawDevice* pDevice = modules.pDrawDevice) {
    for (int i = 0; i < IMG_COUNT; ++i) {
      m_apImages[i] = CreateIImageByPath(pDevice, UnscrambleText(cooldown_files::kImages[i]), 0, 0, 0);
    }
  }
  return 0;
}

int CCoolDownMgr2::OnRelease(stEvent*) {
  ReleaseImages();
  return 0;
}

// Each pointer is set to null after its release, so the calls from OnInit, OnRelease and the
// destructor can follow one another in any order.
void CCoolDownMgr2::ReleaseImages() {
  for (IImage*& pImage : m_apImages) {
    if (pImage != nullptr) pImage->Release();
    pImage = nullptr;
  }
}

// Posts no end notices, so a listener is not told of entries dropped here. Flashes already running
// are left to finish.
void CCoolDownMgr2::EmptyLists() {
  m_skills.Clear();
  m_stacked.Clear();
  m_groups.Clear();
}

// The owner goes out as two ints, the high half first; OnCoolDownEnded reads nParam3 as high and
// nParam4 as low to match.
void CCoolDownMgr2::Post(int nWhat, int nList, int nId, std::int64_t nOwner) {
  PostGlobalEvent(ev::kItemClass, nWhat, nList, nId, HighHalf(nOwner), LowHalf(nOwner), false);
}

// ---- lengths

const void* CCoolDownMgr2::GroupRecord(int nGroup) const { return m_groupRows.Find(nGroup); }

// Gives 0 for a skill in no group but -1 for one without a record. Callers test for 0, so -1 goes
// on as a group id and has to be harmless as a key.
int CCoolDownMgr2::SkillGroup(int nSkillId) {
  const void* pRecord = m_pSkills != nullptr ? m_pSkills->GetSkillRecord(nSkillId) : nullptr;
  return pRecord != nullptr ? SkillReader(pRecord).I8(sk::kGroup) : -1;
}

// Writes nGroup and the groups linked after it, at most four, so pChain needs room for four. The
// group itself is written even when it has no record. A loop is not detected here: 5 to 6 and back
// to 5 gives 5, 6, 5, 6, and CCoolDownList ignores the repeated keys when it searches.
int CCoolDownMgr2::GroupChain(int nGroup, int* pChain) {
  int nCount = 0;
  pChain[nCount++] = nGroup;
  const void* pRecord = GroupRecord(nGroup);
  while (pRecord != nullptr && nCount < 4) {
    const int nNext = CByteReader(pRecord, static_cast<std::size_t>(m_nGroupRowSize)).I32(grp::kNext);
    if (nNext == 0) break;
    pChain[nCount++] = nNext;
    pRecord = GroupRecord(nNext);
  }
  return nCount;
}

std::int64_t CCoolDownMgr2::PlayerId() {
  IActor* pPlayer = m_pActors != nullptr ? m_pActors->GetMainActor() : nullptr;
  return pPlayer != nullptr ? pPlayer->GetGid() : 0;
}

// Entries of the player's group are shared by whichever actor cast the skill. Every place that
// stores or looks up a group entry has to use this same key, or the entry is not found.
std::int64_t CCoolDownMgr2::GroupKey(int nGroup, std::int64_t nOwner) {
  return nGroup == grp::kPlayerGroup ? PlayerId() : nOwner;
}

// Gives ms, or 0 for a skill without a record. The base is the override's time or the record's
// own, and the modifier of the skill's group is added to either: 15 tenths with a modifier of 5
// tenths make 2000 ms.
std::int64_t CCoolDownMgr2::SkillLength(int nId, std::int64_t nOwner) {
  if (m_pSkills == nullptr || m_pSkills->GetSkillRecord(nId) == nullptr) return 0;
  std::int64_t nBase = 0;
  if (m_pTimeOverride != nullptr && m_pTimeOverride->Covers(nId) && !m_pSkills->UsesStackedCoolDown(nId)) {
    nBase = static_cast<std::int64_t>(m_pTimeOverride->GetTenths(kOverrideKind, nId, 0)) * 100;
  } else {
    // SkillCoolDown already gives ms, so it is not scaled as the override's tenths are. Its -1
    // cannot come here, because the record was tested above.
    nBase = SkillCoolDown(nId, nOwner, 0, 0);
  }
  const int nModifier = m_pSkills->GetCoolDownModifier(item_ids::SkillGroup(nId));
  if (nModifier > 0) nBase += static_cast<std::int64_t>(m_pSkills->GetModifierTenths(nModifier)) * 100;
  return nBase;
}

// Gives ms before any override or modifier, or -1 without a record. With 30 tenths in the record
// and 10 extra that apply, the result is 4000.
std::int64_t CCoolDownMgr2::SkillCoolDown(int nId, std::int64_t nOwner, int a, int b) {
  const void* pRecord = m_pSkills != nullptr ? m_pSkills->GetSkillRecord(nId) : nullptr;
  if (pRecord == nullptr) return -1;
  const CByteReader record = SkillReader(pRecord);
  std::int64_t nTenths = record.I32(sk::kTenths);
  const int nCondition = record.I16(sk::kStateCondition);
  // A condition of -1 makes the extra time apply without looking at the actor; a positive one
  // names a state the owner must be in. With 0 there is no extra, and an owner that is not found
  // gets none either.
  if (nCondition == -1 || nCondition > 0) {
    IActor* pActor = m_pActors != nullptr ? m_pActors->FindActor(nOwner) : nullptr;
    IBehaviorState* pStates = pActor != nullptr ? pActor->GetBehaviorState() : nullptr;
    const bool bApplies = nCondition == -1 || (pStates != nullptr && pStates->IsInState(nCondition));
    const int nExtra = record.I32(sk::kExtraTenths);
    if (bApplies && nExtra != 0) {
      const int nMode = record.I8(sk::kExtraMode);
      // The retired modes add nothing. The log text says that the mode is no longer in use and
      // that a wrong table entry is the likely cause.
      if (nMode == sk::kRetiredModeA || nMode == sk::kRetiredModeB) {
        ILogCenter* pLog = GetKernel() != nullptr ? GetKernel()->GetLogCenter() : nullptr;
        if (pLog != nullptr) pLog->Print(kLogChannel, "%s", MV_TEXT("这个模式已经废弃了，进来的话很有可能是表配错的原因"));
      } else {
        nTenths += nExtra;
      }
    }
  }
  // For a stacked skill the length from the skill module replaces the sum above, extra time
  // included; a and b matter only here.
  if (m_pSkills->UsesStackedCoolDown(nId)) nTenths = m_pSkills->GetStackedLength(nId, a, b);
  return nTenths * 100;
}

// Gives ms, or -1 without a record. Where the actor or the server time cannot be had the result is
// 0, which StartGroupChain takes as nothing to start.
std::int64_t CCoolDownMgr2::GroupLength(std::int64_t nOwner, const void* pGroupRecord) {
  if (pGroupRecord == nullptr) return -1;
  const CByteReader record(pGroupRecord, m_pGroupTable != nullptr ? m_pGroupTable->GetRowSize() : 0);
  switch (record.U8(grp::kKind)) {
    case grp::kKindAttribute: {
      IActor* pActor = m_pActors != nullptr ? m_pActors->FindActor(nOwner) : nullptr;
      return pActor != nullptr ? static_cast<std::int64_t>(pActor->GetAttribute(grp::kAttributeLength)) * 100 : 0;
    }
    case grp::kKindMidnight: {
      std::int64_t nSeconds = 0, nMicros = 0;
      stDateTime local;
      if (m_pSync == nullptr || m_pSync->GetServerTime(&nSeconds, &nMicros, 0) < 0 ||
          !local.FromTime(static_cast<std::time_t>(nSeconds))) {
        return 0;
      }
      // The time left until local midnight: at 23:50:00 it is 86400 - 85800 = 600 seconds, or
      // 600000 ms. At 00:00:00 it is the whole day.
      return static_cast<std::int64_t>(kSecondsPerDay - local.nHour * 3600 - local.nMinute * 60 - local.nSecond) * 1000;
    }
    default:
      return static_cast<std::int64_t>(record.I32(grp::kTenths)) * 100;
  }
}

// ---- starts

void CCoolDownMgr2::StartSkill(int nSource, int nId, std::int64_t nOwner, std::uint32_t nStart) {
  // The old entry goes before the length is known, so a skill that now has no cool-down also loses
  // the one it had. No end notice is posted for it, and thus no flash.
  m_skills.EraseIf([&](const stCoolDown& e) { return e.nId == nId && e.nOwnerId == nOwner; });
  const std::int64_t nLength = SkillLength(nId, nOwner);
  if (nLength <= 0 || !IsSkillId(nId)) return;
  m_skills.Add({nSource, nOwner, nId, nStart, nLength});
  Post(ev::kStarted, ev::kSkillList, nId, nOwner);
}

// Walks the linked groups and starts one entry for each that has a length. An older entry of the
// same group stays in the list beside the new one; Query picks the one that ends latest.
void CCoolDownMgr2::StartGroupChain(int nSource, int nGroup, std::int64_t nOwner, std::uint32_t nStart) {
  // A chain whose next groups loop back is followed once round.
  std::vector<int> visited;
  for (int g = nGroup; g != 0 && std::find(visited.begin(), visited.end(), g) == visited.end();) {
    visited.push_back(g);
    const void* pRecord = GroupRecord(g);
    if (pRecord == nullptr) return;
    const CByteReader record(pRecord, m_pGroupTable->GetRowSize());
    const std::int64_t nKey = GroupKey(record.I32(grp::kId), nOwner);
    const std::int64_t nLength = GroupLength(nOwner, pRecord);
    // A group without a length starts nothing, but the walk goes on to the groups linked after it.
    if (nLength > 0 && g > 0) {
      m_groups.Add({nSource, nKey, g, nStart, nLength});
      Post(ev::kStarted, ev::kGroupList, g, nKey);
    }
    g = record.I32(grp::kNext);
  }
}

// Posts nothing, since stacked entries have no notices of their own. nStart and nLength serve a
// new entry; one that is already running is extended from the present tick instead.
void CCoolDownMgr2::StartStacked(int nSource, int nSkillId, std::int64_t nOwner, std::uint32_t nStart) {
  const std::int64_t nLength = SkillLength(nSkillId, nOwner);
  const std::uint32_t nNow = Now();
  bool bExtended = false;
  for (std::size_t i = 0; i < m_stacked.Size(); ++i) {
    if (m_stacked[i].nId != nSkillId || m_stacked[i].nOwnerId != nOwner) continue;
    stStackedCoolDown& entry = m_stacked.Mutable(i);
    // The new cool-down runs after what the old one still had.
    entry.nSource = nSource;
    entry.nLength += entry.nLength - Elapsed(nNow, entry.nStart);
    entry.nStart = nNow;
    bExtended = true;
  }
  if (!bExtended) m_stacked.Add({nSource, nOwner, nSkillId, nStart, nLength});
}

// The first entry of a key wins. The lists are emptied before the character data is read, so the
// player section, read first, has precedence over an owner record with the same key. The source is
// 0 because no cast on this side started it.
void CCoolDownMgr2::AddSynced(int nList, int nId, std::int64_t nOwner, std::uint32_t nStart, std::int64_t nLength) {
  CCoolDownList& list = List(nList);
  if (list.Find(nId, nOwner) >= 0) return;
  list.Add({0, nOwner, nId, nStart, nLength});
  Post(ev::kStarted, nList, nId, nOwner);
}

// ---- server and host events

int CCoolDownMgr2::OnCharacterData(stEvent* pEvent) {
  // The lists are emptied before the checks, so a message without a body still clears them.
  EmptyLists();
  const auto* pBody = reinterpret_cast<const unsigned char*>(pEvent->nParam2);
  if (pBody == nullptr || m_pActors == nullptr || m_pActors->GetMainActor() == nullptr) return 0;
  ReadCharacterData(pBody);
  return 0;
}

int CCoolDownMgr2::OnResync(stEvent* pEvent) { return OnCharacterData(pEvent); }

void CCoolDownMgr2::ReadCharacterData(const unsigned char* pBody) {
  const CByteReader body(pBody, msg::kCharacterDataSize);
  // One tick for the whole message keeps the entries consistent with each other.
  const std::uint32_t nNow = Now();
  const std::int64_t nPlayer = PlayerId();

  // The count is a signed byte, so a negative one reads no entries.
  const int nPlayerEntries = body.I8(msg::kPlayerCount);
  for (int i = 0; i < nPlayerEntries; ++i) {
    const std::size_t nAt = msg::kPlayerEntries + msg::kPlayerEntrySize * static_cast<std::size_t>(i);
    const int nId = body.I32(nAt + msg::kPlayerEntryId);
    const std::int64_t nRemainMs = static_cast<std::int64_t>(body.I32(nAt + msg::kPlayerEntryTenths)) * 100;
    if (nRemainMs <= 0) continue;
    if (IsSkillId(nId)) {
      if (m_pSkills == nullptr) return;
      // The player section carries no owner ids, so the skill module is asked whose skill it is.
      const std::int64_t nOwner = m_pSkills->GetSkillOwnerId(nId);
      const std::int64_t nLength = SkillLength(nId, nOwner);
      AddSynced(ev::kSkillList, nId, nOwner, StartFor(nNow, nRemainMs, nLength), nLength);
      continue;
    }
    const void* pRecord = GroupRecord(nId);
    if (pRecord == nullptr) continue;
    std::int64_t nLength = GroupLength(nPlayer, pRecord);
    std::uint32_t nStart = StartFor(nNow, nRemainMs, nLength);
    if (CByteReader(pRecord, m_pGroupTable->GetRowSize()).U8(grp::kKind) == grp::kKindMidnight) {
      // The sweep of a midnight group starts at the sync instead of at an unknown cast. With
      // 3600000 ms left, the length is 3610000 and the start 10000 ms ago, which leaves exactly
      // the 3600000 ms.
      nLength = nRemainMs + kMidnightLeadMs;
      nStart = nNow - static_cast<std::uint32_t>(kMidnightLeadMs);
    }
    AddSynced(ev::kGroupList, nId, nPlayer, nStart, nLength);
  }

  // Owner records beyond the room of their section are not read.
  const int nOwners = std::min<int>(body.I8(msg::kOwnerCount), msg::kOwnerRecordRoom);
  for (int j = 0; j < nOwners; ++j) {
    const std::size_t nRecord = msg::kOwnerRecords + msg::kOwnerRecordSize * static_cast<std::size_t>(j);
    const std::int64_t nOwner = body.I64(nRecord + msg::kOwnerId);
    for (int k = 0; k < msg::kOwnerEntryCount; ++k) {
      const std::size_t nAt = nRecord + msg::kOwnerEntries + msg::kOwnerEntrySize * static_cast<std::size_t>(k);
      const int nId = body.I32(nAt + msg::kOwnerEntryId);
      if (nId <= 0) continue;
      std::int64_t nNowSeconds = 0, nNowMicros = 0;
      if (m_pSync == nullptr || m_pSync->GetServerTime(&nNowSeconds, &nNowMicros, 0) < 0) continue;
      const std::int64_t nEndSeconds = body.I32(nAt + msg::kOwnerEntryEndSec);
      // An end within the current second passes this test; the microseconds below decide whether
      // anything is left.
      if (nEndSeconds < nNowSeconds) continue;
      if (nEndSeconds - nNowSeconds >= msg::kMaxAheadSeconds) {
        if (ILogger* pLogger = GetKernel() != nullptr ? GetKernel()->GetLogger() : nullptr) {
          pLogger->Write(3, kSourceFile, LINE_TOO_FAR_AHEAD, "%s", MV_TEXT("cool-down end too far ahead of the server clock"));
        }
        continue;
      }
      // An end 2 seconds ahead at 100000 µs, with the clock at 600000 µs, gives 2000 - 500 = 1500
      // ms.
      const std::int64_t nRemainMs =
          (nEndSeconds - nNowSeconds) * 1000 + (body.I32(nAt + msg::kOwnerEntryEndUsec) - nNowMicros) / 1000;
      if (nRemainMs <= 0) continue;
      if (IsSkillId(nId)) {
        const std::int64_t nLength = SkillLength(nId, nOwner);
        AddSynced(ev::kSkillList, nId, nOwner, StartFor(nNow, nRemainMs, nLength), nLength);
        continue;
      }
      const std::int64_t nKey = GroupKey(nId, nOwner);
      if (nKey == 0) return;
      // A group is measured by the group rule (the skill rule knows no
      // group ids and would drop it at once).
      const void* pRecord = GroupRecord(nId);
      if (pRecord == nullptr) continue;
      const std::int64_t nLength = GroupLength(nOwner, pRecord);
      AddSynced(ev::kGroupList, nId, nKey, StartFor(nNow, nRemainMs, nLength), nLength);
    }
  }
}

// Starts the cool-downs of a cast. A stacked skill gets just its stacked entry; any other gets its
// group chain and its own entry. The serial is stored in them so that OnAttackFailed can find them
// again.
int CCoolDownMgr2::OnSkillCast(stEvent* pEvent) {
  const void* pCast = reinterpret_cast<const void*>(pEvent->nParam1);
  if (pCast == nullptr || m_pSkills == nullptr || m_pActors == nullptr) return 0;
  const CByteReader cast(pCast, ev::kCastRecordSize);
  const int nSerial = cast.I32(ev::kCastSerial);
  const int nSkillId = cast.I32(ev::kCastSkill);
  IActor* pActor = m_pActors->GetActor(cast.I32(ev::kCastActor));
  if (pActor == nullptr || pActor->GetBehaviorState() == nullptr) return 0;
  if (m_pSkills->GetSkillRecord(nSkillId) == nullptr) return 0;
  const std::int64_t nOwner = pActor->GetGid();
  // A cast of neither kind has no record of its own: it starts now.
  stCastRecord timing;
  timing.nStartTick = -1;
  bool bGo = true;
  if (pActor->IsCastKindA()) {
    m_pActors->GetCastRecordA(nSerial, &timing, &bGo);
  } else if (pActor->IsCastKindB()) {
    m_pActors->GetCastRecordB(nSerial, &timing, &bGo);
  }
  // The cast record can veto the start, so this must come before any list is changed.
  if (!bGo) return 0;
  const std::uint32_t nStart = timing.nStartTick == -1 ? Now() : static_cast<std::uint32_t>(timing.nStartTick);
  if (m_pSkills->UsesStackedCoolDown(nSkillId)) {
    StartStacked(nSerial, nSkillId, nOwner, nStart);
    return 0;
  }
  const int nGroup = SkillGroup(nSkillId);
  if (nGroup != 0) StartGroupChain(nSerial, nGroup, nOwner, nStart);
  StartSkill(nSerial, nSkillId, nOwner, nStart);
  // An ordinary cast ends the owner's whole stack, whatever skills it holds, after which IsPending
  // is false for that owner.
  m_stacked.EraseIf([&](const stStackedCoolDown& e) { return e.nOwnerId == nOwner; });
  return 0;
}

// Here the server's value replaces the entry in the list, unlike in AddSynced, where an existing
// one is kept.
int CCoolDownMgr2::OnCoolDownUpdate(stEvent* pEvent) {
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), msg::kUpdateSize);
  if (body.U8(msg::kUpdateOp) != msg::kUpdateOperation || body.I16(msg::kUpdateError) != 0) return 0;
  const std::uint32_t nNow = Now();
  const int nCount = body.I8(msg::kUpdateCount);
  for (int i = 0; i < nCount; ++i) {
    const std::size_t nAt = msg::kUpdateEntries + msg::kUpdateEntrySize * static_cast<std::size_t>(i);
    // The entries end where the error code begins.
    if (nAt + msg::kUpdateEntrySize > msg::kUpdateError) break;
    const int nId = body.I32(nAt);
    const int nTenths = body.I32(nAt + 4);
    // Zero tenths is let through on purpose of the steps below: it removes the entry and adds
    // none.
    if (nTenths < 0 || !IsSkillId(nId)) continue;
    if (m_pSkills == nullptr) break;
    const std::int64_t nOwner = m_pSkills->GetSkillOwnerId(nId);
    const std::int64_t nLength = SkillLength(nId, nOwner);
    const std::int64_t nRemainMs = static_cast<std::int64_t>(nTenths) * 100;
    const std::ptrdiff_t nFound = m_skills.Find(nId, nOwner);
    // Erasing one entry is enough: each place that adds to m_skills first removes or looks for the
    // same key, so it holds at most one per skill and owner.
    if (nFound >= 0) m_skills.EraseAt(static_cast<std::size_t>(nFound));
    if (nTenths > 0) {
      m_skills.Add({0, nOwner, nId, StartFor(nNow, nRemainMs, nLength), nLength});
      Post(ev::kStarted, ev::kSkillList, nId, nOwner);
    }
  }
  return 0;
}

namespace {
// Used with RemoveIf, which hands its a over as nType and its pUser as the skill module. A skill
// without a record matches no type and stays.
bool SkillTypeIs(int nId, int, int, int nType, int, int, void* pUser) {
  ISkillModule* pSkills = static_cast<ISkillModule*>(pUser);
  const void* pRecord = pSkills != nullptr ? pSkills->GetSkillRecord(nId) : nullptr;
  return pRecord != nullptr && SkillReader(pRecord).I8(sk::kType) == nType;
}
}  // namespace

int CCoolDownMgr2::OnReply49(stEvent* pEvent) {
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), msg::kReply49Size);
  if (body.Size() == 0 || body.I16(msg::kReply49Result) != 0 || body.U8(msg::kReply49Op) != msg::kReply49ResetOp) {
    return 0;
  }
  // Goes through the skill list once per type and posts an end notice for each entry removed.
  // Groups and stacked skills are not touched.
  for (int nType : kResetTypes) RemoveIf(&SkillTypeIs, nType, 0, 0, m_pSkills, ev::kSkillList);
  return 0;
}

int CCoolDownMgr2::OnMapLeft(stEvent*) {
  RemoveIf(&SkillTypeIs, sk::kMapLeftType, 0, 0, m_pSkills, ev::kSkillList);
  return 0;
}

int CCoolDownMgr2::OnCoolDownEnded(stEvent* pEvent) {
  const int nList = static_cast<int>(pEvent->nParam1);
  const int nId = static_cast<int>(pEvent->nParam2);
  const std::int64_t nOwner = OwnerOf(static_cast<int>(pEvent->nParam4), static_cast<int>(pEvent->nParam3));
  for (const stCoolDownFlash& flash : m_flashes) {
    // A flash that is still running for the same entry is neither doubled nor restarted.
    if (flash.nList == nList && flash.nId == nId && flash.nOwnerId == nOwner) return 0;
  }
  m_flashes.push_back({nList, nId, nOwner, 0});
  return 0;
}

// Takes back the cool-downs a failed cast had started, found by serial and owner. They go without
// an end notice, so no flash is shown for them.
int CCoolDownMgr2::OnAttackFailed(stEvent* pEvent) {
  const void* pFailure = reinterpret_cast<const void*>(pEvent->nParam1);
  if (pFailure == nullptr) return 0;
  const CByteReader failure(pFailure, ev::kFailRecordSize);
  char szText[255];
  std::snprintf(szText, sizeof szText, "AttackFail err(%d)", failure.I16(ev::kFailError));
  if (ILogger* pLogger = GetKernel() != nullptr ? GetKernel()->GetLogger() : nullptr) {
    pLogger->Write(4, kSourceFile, LINE_ATTACK_FAILED, "%s", szText);
  }
  // The actor manager is what the rest of the handling needs.
  if (m_pActors == nullptr) return 0;
  const int nKind = failure.U8(ev::kFailActorKind);
  // Kind 1 is the player and kind 2 the pet; for any other kind nothing is removed.
  IActor* pActor = nKind == 1 ? m_pActors->GetMainActor() : nKind == 2 ? m_pActors->GetMainPet() : nullptr;
  if (pActor == nullptr) return 0;
  const std::int64_t nOwner = pActor->GetGid();
  const std::int64_t nPlayer = PlayerId();
  const int nSerial = failure.I32(ev::kFailSerial);
  auto bySerial = [&](const stCoolDown& e) { return e.nSource == nSerial && e.nOwnerId == nOwner; };
  m_skills.EraseIf(bySerial);
  m_stacked.EraseIf(bySerial);
  m_groups.EraseIf([&](const stCoolDown& e) {
    // The same rule as GroupKey: an entry of the player's group lies under the player's id even
    // when the pet made the cast.
    return e.nSource == nSerial && e.nOwnerId == (e.nId == grp::kPlayerGroup ? nPlayer : nOwner);
  });
  return 0;
}

int CCoolDownMgr2::Update(unsigned nElapsedMs) {
  const std::uint32_t nNow = Now();
  for (int nList : {ev::kSkillList, ev::kGroupList}) {
    CCoolDownList& list = List(nList);
    for (std::size_t i = 0; i < list.Size();) {
      if (!HasEnded(list[i], nNow, 0)) {
        ++i;
        continue;
      }
      // Copied because the erase moves the next entry into this place, which is also why i is not
      // advanced. The notice comes after the erase, so a listener that asks again no longer finds
      // the entry.
      const stCoolDown ended = list[i];
      list.EraseAt(i);
      Post(ev::kEnded, nList, ended.nId, ended.nOwnerId);
    }
  }
  // Stacked entries end silently.
  m_stacked.EraseIf([&](const stStackedCoolDown& e) { return HasEnded(e, nNow, kStackedGraceMs); });
  for (stCoolDownFlash& flash : m_flashes) flash.nElapsedMs += static_cast<int>(nElapsedMs);
  m_flashes.erase(std::remove_if(m_flashes.begin(), m_flashes.end(),
                                 [](const stCoolDownFlash& f) { return f.nElapsedMs >= kFlashMs; }),
                  m_flashes.end());
  return 0;
}

// ---- queries

bool CCoolDownMgr2::QueryCoolDown(int nId, int nOwnerLow, int nOwnerHigh, float* pRatio, float* pSpeed) {
  return Query(nId, OwnerOf(nOwnerLow, nOwnerHigh), pRatio, pSpeed);
}

// Returns whether the skill is cooling down. A null pRatio asks for that alone. When the result is
// true without a skill module, or false with no entry, nothing is written, so the caller should
// set the outputs beforehand.
bool CCoolDownMgr2::Query(int nId, std::int64_t nOwner, float* pRatio, float* pSpeed) {
  if (!m_bEnabled) return false;
  if (m_pSkills == nullptr) return true;
  const bool bWanted = pRatio != nullptr;
  const std::uint32_t nNow = Now();
  std::int64_t nBest = 0;
  const CCoolDownList& own = m_pSkills->UsesStackedCoolDown(nId) ? m_stacked : m_skills;
  const stCoolDown* pOwn = own.FindEntry(nId, nOwner);
  if (pOwn != nullptr) {
    if (!bWanted) return true;
    if (pOwn->nLength > 0) {
      const stCoolDownTiming& timing = own.TimingOf(pOwn);
      float fRatio = 0;
      std::int64_t nRemain = 0;
      Measure(*pOwn, timing.fLength, nNow, &fRatio, &nRemain);
      if (nRemain >= 0) {
        nBest = nRemain;
        *pRatio = fRatio;
        if (pSpeed != nullptr) *pSpeed = timing.fSpeed;
      }
    }
  }
  const int nGroup = SkillGroup(nId);
  // A skill in no group is judged by its own entry: true while at least 1 ms is left.
  if (nGroup == 0) return nBest > 0;
  const stGroupChain& chain = ChainOfGroup(nGroup);
  // Group 7 is kept under the player's id, every other group under the owner's.
  stCoolDownKey aKeys[4];
  const std::int64_t nPlayer = PlayerId();
  for (int k = 0; k < chain.nCount; ++k) aKeys[k] = {chain.anGroups[k], chain.anGroups[k] == grp::kPlayerGroup ? nPlayer : nOwner};
  const stCoolDown* pLatest = m_groups.LatestEndingOf(aKeys, chain.nCount);
  if (pLatest == nullptr) return nBest > 0;
  if (!bWanted) return true;
  const stCoolDownTiming& timing = m_groups.TimingOf(pLatest);
  float fRatio = 0;
  std::int64_t nRemain = 0;
  Measure(*pLatest, timing.fLength, nNow, &fRatio, &nRemain);
  // The longer wait is shown, and a tie goes to the group. With 1500 ms left on the skill and 4000
  // on the group the outputs are the group's; with 1200 on the group the skill's values stay.
  if (nRemain < nBest) return true;
  *pRatio = fRatio;
  if (pSpeed != nullptr) *pSpeed = timing.fSpeed;
  return true;
}

bool CCoolDownMgr2::QueryActorCoolDown(int nId, float* pRatio, float* pSpeed) {
  IActor* pPlayer = m_pActors != nullptr ? m_pActors->GetMainActor() : nullptr;
  // Without a player this says true and writes nothing, while QueryPlayerItemCoolDown says false.
  if (pPlayer == nullptr) return true;
  return Query(nId, pPlayer->GetGid(), pRatio, pSpeed);
}

bool CCoolDownMgr2::QueryItemCoolDown(int nItemId, int nOwnerLow, int nOwnerHigh, float* pRatio, float* pSpeed) {
  CItemwise* pLogic = CItemwise::GetSingleton();
  const int nSkillId = pLogic != nullptr ? pLogic->GetItemUseSkill(nItemId) : 0;
  // An item without a use skill has no cool-down to wait for.
  if (nSkillId == 0) return false;
  // A skill id of the wrong class is logged, but the query still goes ahead.
  if (!IsSkillId(nSkillId)) ReportFailedCheck(GetKernel(), kSourceFile, LINE_ITEM_SKILL);
  return Query(nSkillId, OwnerOf(nOwnerLow, nOwnerHigh), pRatio, pSpeed);
}

bool CCoolDownMgr2::QueryPlayerItemCoolDown(int nItemId, float* pRatio, float* pSpeed) {
  IActor* pPlayer = m_pActors != nullptr ? m_pActors->GetMainActor() : nullptr;
  if (pPlayer == nullptr) return false;
  const std::int64_t nPlayer = pPlayer->GetGid();
  return QueryItemCoolDown(nItemId, LowHalf(nPlayer), HighHalf(nPlayer), pRatio, pSpeed);
}

// True while the owner has any stacked entry, which lasts through the grace time Update allows,
// and also when there is no skill module.
bool CCoolDownMgr2::IsPending(int nOwnerLow, int nOwnerHigh) {
  if (m_pSkills == nullptr) return true;
  const std::int64_t nOwner = OwnerOf(nOwnerLow, nOwnerHigh);
  return std::any_of(m_stacked.begin(), m_stacked.end(), [&](const stStackedCoolDown& e) { return e.nOwnerId == nOwner; });
}

int CCoolDownMgr2::GetLengthTenths(int nId, int nOwnerLow, int nOwnerHigh) {
  const std::int64_t nOwner = OwnerOf(nOwnerLow, nOwnerHigh);
  if (!IsSkillId(nId) || nOwner == 0) return 0;
  // Division drops a part of a tenth: 1550 ms gives 15.
  return static_cast<int>(SkillLength(nId, nOwner) / 100);
}

// Switching off forgets what was running, without end notices, and switching on again does not
// bring it back. Casts and server messages do not test the flag, so entries are still added while
// it is off.
void CCoolDownMgr2::SetEnabled(bool bEnabled) {
  m_bEnabled = bEnabled;
  if (!bEnabled) EmptyLists();
}

// In ms, unlike GetLengthTenths, and without the override and the modifier that SkillLength
// applies; -1 for an unknown skill.
int CCoolDownMgr2::GetSkillCoolDown(int nSkillId, int nOwnerLow, int nOwnerHigh, int a, int b) {
  return static_cast<int>(SkillCoolDown(nSkillId, OwnerOf(nOwnerLow, nOwnerHigh), a, b));
}

// Removes the entries the predicate accepts and posts an end notice for each. The stacked list
// cannot be chosen: any list number other than the two tested here does nothing.
void CCoolDownMgr2::RemoveIf(CoolDownPredicate pfnPredicate, int a, int b, int c, void* pUser, int nList) {
  if (pfnPredicate == nullptr || (nList != ev::kSkillList && nList != ev::kGroupList)) return;
  CCoolDownList& list = List(nList);
  for (std::size_t i = 0; i < list.Size();) {
    // A copy, since the notice needs the id and owner after the entry has been erased.
    const stCoolDown entry = list[i];
    if (!pfnPredicate(entry.nId, LowHalf(entry.nOwnerId), HighHalf(entry.nOwnerId), a, b, c, pUser)) {
      ++i;
      continue;
    }
    list.EraseAt(i);
    Post(ev::kEnded, nList, entry.nId, entry.nOwnerId);
  }
}
