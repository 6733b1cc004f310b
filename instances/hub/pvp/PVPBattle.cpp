/*
 * Runs the client's side of team PvP matches: it turns NPC functions and script calls into
 * requests on message 49, and the replies into UI events, reminders and effects. Init has to come
 * first, since it finds the modules that the other methods use and registers the script functions.
 * Replies to ops 12 and 13 are copied into member blocks; the script functions later read the op
 * 13 block without asking the server again. Update ends the settlement state after its time, and
 * Release gives back the picture and the effect.
 */
#include "instances/hub/pvp/PVPBattle.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/ByteReader.h"
#include "framework/Helpers.h"
#include "framework/Request.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/pvp/PvpTexts.h"
#include "protocol/Keys.h"
#include "protocol/hub/Messages.h"

namespace {

// Requests (message 49) and replies (2700, 49: int16 result, op, data from 3).
constexpr int kOpMatch = 6, kOpCancel = 7, kOpEnterMap = 9, kOpScores = 10, kOpQueue = 13, kOpLeave = 15;
constexpr std::size_t kAtOp = 2, kAtData = 3;
constexpr int kScoreEntries = 5;
// One score byte followed by a 64-bit id. Five entries from offset 2 end at 2 + 5 * 9 = 47.
constexpr std::size_t kScoreEntrySize = 9;
// The NPCs of the two brackets and their levels.
constexpr int kLowBracketNpc = 49400161, kHighBracketNpc = 49400162;
// The low bracket includes both limits. The high bracket starts at level 95 and has no upper
// limit.
constexpr int kLowBracketMin = 75, kLowBracketMax = 94;
constexpr int kTipLowBracket = 55277, kTipHighBracket = 55278;
constexpr int kFnMatch = 119, kFnQueue = 120;
// The state block: own rank, count, wins, losses, morale, points, score,
// then the rank entries.
constexpr std::size_t kStAtShown = 0, kStAtRank = 1, kStAtCount = 2, kStAtWins = 3, kStAtLosses = 5, kStAtMorale = 7,
                      kStAtPoints = 11, kStAtScore = 15, kStAtEntries = 19, kRankEntrySize = 51, kRankAtName = 8,
                      kRankNameSize = 32, kRankAtScore = 40, kRankAtZone = 44;
// The state block's count is one byte and could claim up to 255 entries. lua_PVPAskForRankInfo
// uses this limit to bound what it reads.
constexpr int kRankMax = 200;
// Countdown and settlement.
constexpr int kCountdownMin = 30, kCountdownMax = 340, kCountdownTip = 54916;
constexpr std::uint32_t kSettlementMs = 5000;
constexpr int kTextStyle = 53000;
// The special items: class 58, kinds 1 and 2.
constexpr int kItemClass = 58, kBoxId = 35;
// UI events.
constexpr int kUiQueue = 573, kUiInvite = 574, kUiBattleScore = 575, kUiSettlement = 576, kUiRanking = 577,
              kUiScoreSet = 578, kUiCountdown = 579, kUiItemResult = 581, kUiNotice = 582, kUiEffectDone = 583;

// The failure texts of ops 6 and 8 to 13.
const char* FailureText(int nOp) {
  // Op 7 is absent because OnFailure handles a failed cancel before it asks for a text. Null means
  // that the failure is passed over silently.
  switch (nOp) {
    case 6: return "开始匹配出错";
    case 8: return "邀请进入pvp战场出错";
    case 9: return "请求进入pvp战场出错";
    case 10: return "设置队伍分数出错";
    case 11: return "PVP战斗分数出错";
    case 12: return "PVP结算出错";
    case 13: return "PVP排行榜出错";
    default: return nullptr;
  }
}

// A returned script text (bounded: the names in it have their width).
template <class... Args>
std::string Text(const char* szFormat, Args... args) {
  // snprintf cuts a longer result at 255 characters and still ends it with a zero.
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, szFormat, args...);
  return buffer;
}

template <class I>
bool Take(IKernel* pKernel, const char* szKey, I*& pOut) {
  // The output is overwritten in either case, so after a failure it is null and not an older
  // pointer.
  pOut = FindModuleQuiet<I>(pKernel, szKey);
  return pOut != nullptr;
}

}  // namespace

CPVPBattle::CPVPBattle() {}
// Destroyed without its release, it still gives its picture back.
CPVPBattle::~CPVPBattle() {
  if (m_pImage != nullptr) m_pImage->Release();
}

// ---- start and release

bool CPVPBattle::LookUp(IKernel* pKernel) {
  // The chain stops at the first module that is missing, and the members after it are not looked
  // up. All eight are required.
  if (!Take(pKernel, keys::kGameUI, m_pUI) || !Take(pKernel, keys::kLoginMgr, m_pLogin) ||
      !Take(pKernel, keys::kTeamLogic, m_pTeamLogic) || !Take(pKernel, keys::kRemindSystem, m_pRemind) ||
      !Take(pKernel, keys::kNPCSystem, m_pNpc) || !Take(pKernel, keys::kActorMgr, m_pActorMgr) ||
      !Take(pKernel, keys::kItemwise, m_pItemwise) || !Take(pKernel, keys::kDevice, m_pDevice)) {
    return false;
  }
  IDrawDevice* pDraw = nullptr;
  if (!Take(pKernel, MV_KEY(kDrawDevice), pDraw)) return false;
  // Without this the picture of the earlier start would lose its only pointer here and never be
  // given back.
  if (m_pImage != nullptr) m_pImage->Release();  // a second start
  m_pImage = CreateIImageByPath(pDraw, pvp_texts::PvpImage(), 0, 0, 0);
  // The result is ignored, so the effect manager is optional. Without it matches still work, and
  // PlayResultEffect and StopResultEffect return early.
  Take(pKernel, keys::kEffectMgr, m_pEffectMgr);
  Take(pKernel, MV_KEY(kDrawDevice), m_pDrawDevice);
  return true;
}

int CPVPBattle::Init(IKernel* pKernel) {
  m_pKernel = pKernel;
  // Failing here leaves no script function registered, so scripts cannot reach an object whose
  // modules are incomplete.
  if (!LookUp(pKernel)) return -1;
  // Registered under the hub's id, so that the hub's release drops them.
  CRealmworks* pHub = Hub();
  const int nId = pHub != nullptr ? pHub->GetId() : 0;
  const struct {
    const char* szName;
    ScriptFunc pFunc;
  } functions[] = {
      {"lua_PVPEnterMap", &lua_PVPEnterMap},           {"lua_PVPTeamSetScore", &lua_PVPTeamSetScore},
      {"lua_PVPCancelMatch", &lua_PVPCancelMatch},     {"lua_PVPAskForSelfInfo", &lua_PVPAskForSelfInfo},
      {"lua_PVPAskForRankInfo", &lua_PVPAskForRankInfo}, {"lua_PVPUseSpecailItem", &lua_PVPUseSpecailItem},
      {"lua_PVPLeavePWorld", &lua_PVPLeavePWorld},
  };
  for (const auto& f : functions) m_pUI->RegisterScriptFunc(f.szName, f.pFunc, nId);
  return 0;
}

void CPVPBattle::Release() {
  // The pointer is cleared after the release because the destructor tests it. If it kept its
  // value, the picture would be released twice.
  if (m_pImage != nullptr) m_pImage->Release();
  m_pImage = nullptr;
  StopResultEffect();
}

void CPVPBattle::Update(int) {
  if (!m_bSettlementShown || m_pUI == nullptr || m_pDevice == nullptr) return;
  // The difference is taken modulo 2^32, so a 32-bit millisecond counter that wraps still yields
  // the elapsed time. At exactly 5000 ms the settlement still counts as shown; it ends at the
  // first update after that.
  if (static_cast<std::uint32_t>(m_pDevice->GetTimeMs() - m_nSettlementStart) > kSettlementMs) {
    m_bSettlementShown = false;
    m_nSettlementStart = 0;
  }
}

// ---- NPC functions and requests

bool CPVPBattle::SendPlain(int nOp) {
  // For requests that consist of the op byte alone. True means that SendRequest returned 0.
  return SendRequest(m_pLogin, hub_msg::kMsgPvp, [&](CByteWriter& w) { w.U8(0, static_cast<std::uint8_t>(nOp)); },
                     login_msg::kMsgBufferSize) == 0;
}

// Returns 1 when the function number belongs to this class, even if the match check refused or
// nothing was sent. 0 marks the event as not handled here.
int CPVPBattle::OnNpcFunction(stEvent* pEvent) {
  if (pEvent == nullptr) return 0;
  switch (pEvent->nParam2) {
    case kFnMatch:
      if (MatchCheck()) {
        SendPlain(kOpMatch);
      } else if (m_pRemind != nullptr) {
        // This general text comes on top of the level reminder when MatchCheck refused because of
        // a member's level. For its other refusals it is the only message.
        m_pRemind->ShowText(0, kTextStyle, "%s", "不满足匹配条件");
      }
      return 1;
    case kFnQueue:
      RequestQueue();
      return 1;
    default:
      return 0;
  }
}

// Every member of the party within the NPC's bracket.
bool CPVPBattle::MatchCheck() {
  if (m_pActorMgr == nullptr || m_pNpc == nullptr || m_pRemind == nullptr) return false;
  IActor* pNpc = m_pActorMgr->GetActor(m_pNpc->GetOpenNpcId());
  ITeam* pTeam = m_pTeamLogic != nullptr ? m_pTeamLogic->GetTeam() : nullptr;
  // A player without a team cannot match, and neither can one whose NPC is no longer found.
  if (pNpc == nullptr || pTeam == nullptr) return false;
  const int nTemplate = pNpc->GetTemplateId();
  if (nTemplate != kLowBracketNpc && nTemplate != kHighBracketNpc) return false;
  const int nCount = pTeam->GetMemberCount();
  for (int i = 0; i < nCount; ++i) {
    ITeamMember* pMember = pTeam->GetMemberAt(i);
    if (pMember == nullptr) return false;
    // At the low NPC levels 75 to 94 fit; at the high NPC 95 and above do. A level of 94 therefore
    // passes only at the first and 95 only at the second.
    const int nLevel = pMember->GetLevel();
    const bool bFits = nTemplate == kLowBracketNpc ? nLevel >= kLowBracketMin && nLevel <= kLowBracketMax
                                                   : nLevel > kLowBracketMax;
    if (!bFits) {
      // Returning at the first member who does not fit keeps it to one reminder, however many
      // others are outside the bracket.
      m_pRemind->ShowRemind(nTemplate == kLowBracketNpc ? kTipLowBracket : kTipHighBracket, 0);
      return false;
    }
  }
  return true;
}

void CPVPBattle::RequestQueue() {
  // Bracket 2 is the default, and only the low bracket's NPC changes it to 1. If the NPC system is
  // present but the open NPC cannot be found, no request is sent.
  int nBracket = 2;
  if (m_pNpc != nullptr) {
    IActor* pNpc = m_pActorMgr != nullptr ? m_pActorMgr->GetActor(m_pNpc->GetOpenNpcId()) : nullptr;
    if (pNpc == nullptr) return;
    if (pNpc->GetTemplateId() == kLowBracketNpc) nBracket = 1;
  }
  const int nSent = SendRequest(m_pLogin, hub_msg::kMsgPvp,
                                [&](CByteWriter& w) {
                                  w.U8(0, kOpQueue);
                                  w.U8(1, static_cast<std::uint8_t>(nBracket));
                                },
                                login_msg::kMsgBufferSize);
  // The reply to op 13 reads this flag: with it set, the ranking event is fired, and then the flag
  // is cleared.
  if (nSent != -1) m_bMatchRequested = true;
}

// ---- replies

void CPVPBattle::OnFailure(int nOp, int nResult) {
  if (nOp == kOpCancel) {
    // A cancel refused with -1 still sets the queue display to false, just as a successful cancel
    // does. Any other result is used directly as the number of the reminder to show.
    if (nResult == -1) {
      if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiQueue, "false");
    } else if (m_pRemind != nullptr) {
      m_pRemind->ShowRemind(nResult, 0);
    }
    return;
  }
  const char* szText = FailureText(nOp);
  if (szText != nullptr && m_pRemind != nullptr) m_pRemind->ShowText(0, kTextStyle, "%s", szText);
}

// Splits a reply by its result first: anything but 0 goes to OnFailure and leaves the stored
// blocks untouched. The payload must hold kPvpReplySize bytes.
void CPVPBattle::OnPvpMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPvpReplySize);
  const int nResult = reply.I16(0);
  const int nOp = reply.U8(kAtOp);
  if (nResult != 0) {
    OnFailure(nOp, nResult);
    return;
  }
  // This reader starts behind the header, so offset 0 in the cases below is byte 3 of the payload.
  const CByteReader data(pPayload + kAtData, hub_msg::kPvpReplySize - kAtData);
  switch (nOp) {
    case 6:
      if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiQueue, "true");
      break;
    case 7:
      if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiQueue, "false");
      if (m_pRemind != nullptr) m_pRemind->ShowText(0, kTextStyle, "%s", "退出匹配队列");
      break;
    case 8:
      if (m_pUI != nullptr) {
        // The id is passed to the script in quotes, as text. A Lua number held as a double would
        // lose digits above 2^53. lua_PVPEnterMap takes such a decimal text back.
        m_pUI->FireUIEvent(kUiInvite, "true, '%llu'", static_cast<unsigned long long>(data.I64(0)));
      }
      break;
    case 9: {
      // The seconds also select the reminder, so the clamp keeps its number in range: 30 gives
      // 54946 and 340 gives 55256. A reply of 10 seconds is shown as 30.
      std::int32_t nSeconds = data.I32(0);
      nSeconds = nSeconds < kCountdownMin ? kCountdownMin : nSeconds > kCountdownMax ? kCountdownMax : nSeconds;
      if (m_pRemind != nullptr) m_pRemind->ShowText(0, kCountdownTip + nSeconds, "%s", "");
      if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiCountdown, "%d", nSeconds);
      break;
    }
    case 10:
      if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiScoreSet, "false");
      break;
    case 11:
      if (m_pUI != nullptr) {
        m_pUI->FireUIEvent(kUiBattleScore, "%d, %d, %d, %d", data.I16(0), data.I16(2), data.U8(4), data.U8(5));
      }
      break;
    case 12: {
      // The flag and the start time belong together, since Update measures the five seconds from
      // this moment. Without a device Update does nothing, so the 0 stored as start is not used
      // there.
      m_bSettlementShown = true;
      m_nSettlementStart = m_pDevice != nullptr ? m_pDevice->GetTimeMs() : 0;
      data.Copy(0, m_aSettlement, kSettlementSize);
      const CByteReader s(m_aSettlement, kSettlementSize);
      if (m_pUI != nullptr) {
        // One byte, four 16-bit values at 1, 3, 5 and 7, and a 32-bit value at 9: the event reads
        // the first 13 bytes of the block.
        m_pUI->FireUIEvent(kUiSettlement, "true, %d,%d,%d,%d,%d,%d", s.U8(0), s.I16(1), s.I16(3), s.I16(5), s.I16(7),
                           s.I32(9));
      }
      break;
    }
    case 13:
      // The block is stored even when nobody asked for the ranking, so lua_PVPAskForSelfInfo and
      // lua_PVPAskForRankInfo return the latest state. Only the UI event depends on the request
      // flag.
      data.Copy(0, m_aState, kStateSize);
      if (m_bMatchRequested && m_pUI != nullptr) {
        m_pUI->FireUIEvent(kUiRanking, "%d, %d", m_aState[kStAtCount], m_aState[kStAtShown]);
      }
      m_bMatchRequested = false;
      break;
    case 14: {
      const int nKind = data.U8(0);
      // Kinds other than 1 and 2 fire no event.
      if ((nKind == 1 || nKind == 2) && m_pUI != nullptr) m_pUI->FireUIEvent(kUiItemResult, "%d,%d", nKind, data.I32(1));
      break;
    }
    case 16:
      if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiNotice, pvp_texts::NoticeFormat(), data.I8(0));
      break;
    case 17:
      // The event follows even when the value selects no effect or the effect manager is missing.
      PlayResultEffect(data.I8(0));
      if (m_pUI != nullptr) m_pUI->FireUIEvent(kUiEffectDone, "%d", 300);
      break;
    default:
      break;
  }
}

// The effect loops: the previous one is stopped before the next plays, and
// at the release.
void CPVPBattle::PlayResultEffect(int nValue) {
  // Only 1 and -1 have an effect. Any other value returns before the stop, so an effect that is
  // already looping goes on.
  const char* szFile = nValue == 1 ? "TX63_31148.eff" : nValue == -1 ? "TX64_31148.eff" : nullptr;
  if (szFile == nullptr || m_pEffectMgr == nullptr) return;
  StopResultEffect();
  m_nEffect = m_pEffectMgr->CreateEffect(szFile, 0, -1, 0.0f, 0, 80);
  if (m_nEffect == -1) return;
  // The effect sits at half the width and a quarter of the height: 512, 192 on a 1024 x 768
  // screen. Without a draw device both sizes are 0 and it plays at the top left corner.
  const int nWidth = m_pDrawDevice != nullptr ? m_pDrawDevice->GetScreenWidth() : 0;
  const int nHeight = m_pDrawDevice != nullptr ? m_pDrawDevice->GetScreenHeight() : 0;
  m_nEffectHandle = m_pEffectMgr->Play(m_nEffect, nWidth / 2, nHeight / 4, 1);
}

void CPVPBattle::StopResultEffect() {
  if (m_pEffectMgr == nullptr) return;
  // The playing handle is stopped before the effect it came from is released. Setting both to -1
  // makes a second call, for example from Release after a failed CreateEffect, do nothing.
  if (m_nEffectHandle != -1) m_pEffectMgr->Stop(m_nEffectHandle);
  if (m_nEffect != -1) m_pEffectMgr->ReleaseEffect(m_nEffect);
  m_nEffectHandle = m_nEffect = -1;
}

int CPVPBattle::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  const stDrawCellRecord* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  // A negative index or a missing picture draws nothing and returns 0. Otherwise the cell's index
  // goes to the picture as the third argument.
  if (m_pImage == nullptr || pCell == nullptr || pCell->nIndex < 0) return 0;
  m_pImage->Draw(pCell->x, pCell->y, pCell->nIndex);
  return 1;
}

// ---- script functions

int CPVPBattle::lua_PVPEnterMap(lua_State* L) {
  CPVPBattle* p = GetSingleton();
  const char* szId = lua_isstring(L, 1) ? lua_tostring(L, 1) : nullptr;
  // Text that does not begin with a number gives 0, and 0 is refused below. The script then gets
  // false and no request is sent.
  const long long nMapId = szId != nullptr ? std::strtoll(szId, nullptr, 10) : 0;
  bool bSent = false;
  if (p != nullptr && nMapId != 0) {
    const std::uint64_t n = static_cast<std::uint64_t>(nMapId);
    bSent = SendRequest(p->m_pLogin, hub_msg::kMsgPvp,
                        [&](CByteWriter& w) {
                          w.U8(0, kOpEnterMap);
                          // The 64-bit id is written as two 32-bit halves, the low one first. For
                          // 4294967301 that is 5 at offset 1 and 1 at offset 5.
                          w.U32(1, static_cast<std::uint32_t>(n));
                          w.U32(5, static_cast<std::uint32_t>(n >> 32));
                        },
                        login_msg::kMsgBufferSize) == 0;
  }
  lua_pushboolean(L, bSent ? 1 : 0);
  return 1;
}

int CPVPBattle::lua_PVPTeamSetScore(lua_State* L) {
  CPVPBattle* p = GetSingleton();
  bool bSent = false;
  const int nSize = p != nullptr && p->m_pTeamLogic != nullptr ? p->m_pTeamLogic->GetMemberCount() : 0;
  // The script must pass exactly ten arguments, five pairs of id and score, even for a smaller
  // party. Outside a party the member count is 0 and nothing is sent.
  if (p != nullptr && lua_gettop(L) == 2 * kScoreEntries && nSize > 0) {
    bSent = SendRequest(p->m_pLogin, hub_msg::kMsgPvp,
                        [&](CByteWriter& w) {
                          w.U8(0, kOpScores);
                          w.U8(1, static_cast<std::uint8_t>(nSize < kScoreEntries ? nSize : kScoreEntries));
                          // All five entries are written whatever the count in byte 1 says. For i
                          // = 2 the id is argument 5, the score is argument 6 and the entry starts
                          // at 2 + 2 * 9 = 20.
                          for (int i = 0; i < kScoreEntries; ++i) {
                            const char* szId = lua_tostring(L, 2 * i + 1);
                            const std::size_t nAt = 2 + kScoreEntrySize * static_cast<std::size_t>(i);
                            w.U8(nAt, static_cast<std::uint8_t>(lua_tointeger(L, 2 * i + 2)));
                            // A missing id becomes 0 instead of passing null to strtoll.
                            w.I64(nAt + 1, szId != nullptr ? std::strtoll(szId, nullptr, 10) : 0);
                          }
                        },
                        login_msg::kMsgBufferSize) == 0;
  }
  lua_pushboolean(L, bSent ? 1 : 0);
  return 1;
}

int CPVPBattle::lua_PVPCancelMatch(lua_State* L) {
  CPVPBattle* p = GetSingleton();
  lua_pushboolean(L, p != nullptr && p->SendPlain(kOpCancel) ? 1 : 0);
  return 1;
}

int CPVPBattle::lua_PVPLeavePWorld(lua_State*) {
  if (CPVPBattle* p = GetSingleton()) p->SendPlain(kOpLeave);
  return 0;
}

int CPVPBattle::lua_PVPAskForSelfInfo(lua_State* L) {
  CPVPBattle* p = GetSingleton();
  if (p == nullptr) return 0;
  // Formats the block stored by the last op 13 reply and sends no request. A script that needs
  // fresh values must have the queue requested first.
  const CByteReader s(p->m_aState, kStateSize);
  const std::string text = Text("rank = %d , win = %d , lost = %d , morale = %d , point = %d , score = %d ",
                                      s.U8(kStAtRank), s.I16(kStAtWins), s.I16(kStAtLosses), s.I32(kStAtMorale),
                                      s.I32(kStAtPoints), s.I32(kStAtScore));
  lua_pushstring(L, text.c_str());
  return 1;
}

int CPVPBattle::lua_PVPAskForRankInfo(lua_State* L) {
  CPVPBattle* p = GetSingleton();
  if (p == nullptr || lua_gettop(L) < 1) return 0;
  const lua_Integer i = lua_tointeger(L, 1);
  int nCount = p->m_aState[kStAtCount];
  if (nCount > kRankMax) nCount = kRankMax;
  // The index counts from 0. With a count of 0 the upper limit is -1, so every index gives nil.
  // With a count of 3, indexes 0 to 2 are valid.
  if (i < 0 || i > nCount - 1) {
    lua_pushnil(L);
    return 1;
  }
  // Entry 2 starts at 19 + 2 * 51 = 121 of the state block.
  const CByteReader entry(p->m_aState + kStAtEntries + kRankEntrySize * static_cast<std::size_t>(i), kRankEntrySize);
  const std::string name = entry.TextString(kRankAtName, kRankNameSize);
  const char* szZone = p->m_pLogin != nullptr ? p->m_pLogin->GetZoneNameById(entry.I8(kRankAtZone)) : nullptr;
  const std::string text = Text(" nickname = %s , score = %d , birthzone = %s ", name.c_str(),
                                      entry.I32(kRankAtScore), szZone != nullptr ? szZone : "未知");
  lua_pushstring(L, text.c_str());
  return 1;
}

int CPVPBattle::lua_PVPUseSpecailItem(lua_State* L) {
  CPVPBattle* p = GetSingleton();
  // lua_tointeger gives 0 for an argument that is not a number, which the next test refuses like
  // any unknown kind.
  const lua_Integer nKind = lua_tointeger(L, 1);
  // Only the two items have a text; other kinds do nothing.
  if (p == nullptr || p->m_pItemwise == nullptr || (nKind != 1 && nKind != 2)) return 0;
  std::vector<int> cells;
  std::vector<int> counts;
  // Kind 1 looks for item 242 and kind 2 for 241. A result of -1 and an empty list are treated
  // alike: the player gets the kind's reminder and no box opens.
  if (p->m_pItemwise->CollectItems(kItemClass, nKind == 1 ? 242 : 241, &cells, &counts, 1, 2, true) == -1 ||
      cells.empty()) {
    if (p->m_pRemind != nullptr) p->m_pRemind->ShowRemind(nKind == 1 ? 55282 : 55281, 0);
    return 0;
  }
  const char* szText = nKind == 1 ? "使用勇者积分幸运丹后将幸运避开扣除勇者积分，是否确认使用？"
                                  : "使用勇者点双倍丹后将会获得双倍勇者点，是否确认使用？";
  if (p->m_pUI != nullptr) {
    // Nothing is used up here; the box only asks. The first cell found and the kind travel with it
    // as parameters.
    p->m_pUI->MessageBox(szText, "提示", 1, kBoxId, kBoxId, cells.front(), static_cast<int>(nKind), 0, "Check Message");
  }
  return 0;
}
