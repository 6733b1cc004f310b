/*
 * Runs the client side of a three-round dice match: it sends the match requests, takes the replies
 * apart, keeps the current match and animates twelve dice. Replies enter at OnActivityMsg and go
 * by operation through OnMatchReply to the handlers, which change m_info, start timers and fire UI
 * events. Update counts the timers down and may replay a held dice record or ask for the next
 * throw. Handlers only set a die's state with SetDie; DrawDie steps the animation while it paints.
 * Init has to run first, since it loads the images and the shop table.
 */
#include "instances/events/members/RechargePK.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "framework/SharedRecords.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "platform/Clock.h"
#include "protocol/events/Messages.h"

using namespace events_msg;

namespace {
// Indexed by stake type, so kStakeTypes must equal its length. The result events send a fifth of
// the value: type 3 is 100 and goes out as 20.
constexpr int kStakeValues[] = {0, 5, 20, 100, 1000};
constexpr int kStakeTypes = 5;
constexpr int kTextStyle = 53000;
constexpr int kMinPoints = 5;
constexpr std::uint32_t kChoiceIntervalMs = 600;
// The first two start together with an own dice record, so the next throw is asked for 10 seconds
// after the cheat window closes (13000 - 3000). The third delays the record of a later round.
constexpr int kCheatWindowMs = 3000, kAutoThrowMs = 13000, kHoldMs = 5000;
constexpr int kMaxCheats = 3;
constexpr int kRemindNotice = 25031;
// UI script events.
constexpr int kSetPKTimes = 154, kSetPKResult = 155, kSetSelectBtn = 157, kOpenPKDlg = 158, kSetLeftCheats = 159,
              kOpenInvited = 160, kSetTotalDice = 163;
constexpr const char* kFacePath = "res/uires/Activities/ThreeYear/Roll%d.gsa";
constexpr const char* kEffectPath = "res/uires/Activities/ThreeYear/siceEff.gsa";

const char* OpName(int nOp) {
  switch (nOp) {
    case kCarnivalJoin: return "CS_CARNIVAL_JOIN";
    case kCarnivalInvite: return "CS_CARNIVAL_INVITE";
    case kCarnivalDice: return "CS_CARNIVAL_DICE";
    case kCarnivalCheat: return "CS_CARNIVAL_CHEAT";
    case kCarnivalShop: return "CS_CARNIVAL_SHOP";
    case kCarnivalQuery: return "CS_CARNIVAL_QUERY";
    case kCarnivalJoinQuit: return "CS_CARNIVAL_JOIN_QUIT";
    case kCarnivalInviteNotify: return "CS_CARNIVAL_INVITE_NOTIFY";
    case kCarnivalExchange: return "CS_CARNIVAL_EXCHANGE_FUQUAN";
    default: return "CS_CARNIVAL_REMATCH";
  }
}

// A player id given as decimal text, as a signed 64-bit number (not a
// number: 0).
std::int64_t IdArg(lua_State* L, int nIndex) {
  // Text keeps the full 64 bits, where a double is exact only up to 2^53. strtoll stops at the
  // first character that is not a digit, so 12ab gives 12, and it saturates on overflow.
  const char* szText = lua_tostring(L, nIndex);
  return szText != nullptr ? std::strtoll(szText, nullptr, 10) : 0;
}

// Adds six signed bytes from the reader's start, so callers pass a reader already cut to the
// faces: 6 2 5 1 3 4 gives 21.
int DiceSum(const CByteReader& dice) {
  int n = 0;
  for (std::size_t i = 0; i < 6; ++i) n += dice.I8(i);
  return n;
}

stRecordFileLayout TipsSpec() {
  stRecordFileLayout layout;
  layout.szPath = "./Config/Original/RechargePKTip.dat";
  layout.szMagic = "Mv5RechargePKInfo";
  layout.nVersion = 1;
  // Has to equal kTipSize in the shop code, which builds and reads the same records.
  layout.nRecordSize = 80;
  // Another client's file may hold more than we keep; the newest are
  // kept after the merge trims it.
  layout.nMaxRecords = 1000;
  layout.bShared = true;
  return layout;
}
}  // namespace

CRechargePK::CRechargePK() : m_tipsFile(TipsSpec()) {
  for (stDiceAnim& die : m_dice) {
    die.nFace = RandomRange(1, 6);
    die.nFrame = RandomRange(0, 12);
  }
}

CRechargePK::~CRechargePK() {}

void CRechargePK::Init() {
  m_tips.clear();
  // Other clients share the file, so its mutex is opened before the first read.
  m_tipsFile.OpenMutex();
  LoadTips();
  // Emptied first so that a repeated Init fills the set from index 0 again. DrawDie looks for face
  // n at n - 1 and for the effect at kEffectImage, 6, so the order of the Add calls matters.
  m_images.Release();
  if (IDrawDevice* pDevice = hub_services::Renderer()) {
    for (int i = 1; i <= 6; ++i) {
      char szPath[64];
      std::snprintf(szPath, sizeof szPath, kFacePath, i);
      m_images.Add(pDevice, szPath);
    }
    m_images.Add(pDevice, kEffectPath);
  }
  ReadShopTable();
}

void CRechargePK::Release() {
  // Has to come before the clear, or this session's tips would be missing from the merge.
  SaveTips();
  m_tips.clear();
  for (stShopItem& item : m_shop) item.icon.Release();
  // Nothing draws the dice once the hub has dropped its callbacks.
  m_images.Release();
}

int CRechargePK::StakeValue(int nStakeType) const {
  // A stake type the client does not know stakes nothing.
  return nStakeType >= 0 && nStakeType < kStakeTypes ? kStakeValues[nStakeType] : 0;
}

std::int64_t CRechargePK::OwnId() {
  // Asked again until the main character exists; its id does not change
  // within a login.
  if (m_nOwnId == 0) {
    IActorMgr* pActors = hub_services::Actors();
    IActor* pActor = pActors != nullptr ? pActors->GetMainActor() : nullptr;
    if (pActor != nullptr) m_nOwnId = pActor->GetGid();
  }
  return m_nOwnId;
}

// Sums the faces of the player's own record, kept at index round - 1. OnCheatResult writes changed
// faces into the same record, so the sum follows them.
int CRechargePK::RecordedSum(int nRound) const {
  if (nRound < 1 || nRound > 3) return 0;
  const std::string& record = m_info.recordedDice[static_cast<std::size_t>(nRound - 1)];
  return DiceSum(CByteReader(record.data(), record.size()).Sub(kDiceAtFaces, 6));
}

// nId and nStake change their meaning with the operation. Join uses nStake as the stake type;
// invite, invite reply and rematch add the other player's id, and the invite reply puts its
// answer, 1 or 0, in the stake byte. Shop takes nId as the item and nStake as the count, and
// exchange takes nStake as the coupons. Other operations carry no body of their own, so the -1
// defaults are not sent.
void CRechargePK::SendOp(int nOp, std::int64_t nId, int nStake, int nFlag) {
  CEventRequest request(hub_services::Net());
  if (!request.Ok()) return;
  request.ActivityOp(kSubOpCarnival, nOp);
  CByteWriter& body = request.Body();
  switch (nOp) {
    case kCarnivalJoin:
      body.U8(kCarnivalReqAtStake, static_cast<std::uint8_t>(nStake));
      break;
    case kCarnivalInvite:
    case kCarnivalInviteNotify:
    case kCarnivalRematch:
      body.I64(kCarnivalReqAtId, nId).U8(kCarnivalReqAtIdStake, static_cast<std::uint8_t>(nStake));
      if (nOp == kCarnivalRematch) body.U8(kCarnivalReqAtFlag, static_cast<std::uint8_t>(nFlag));
      break;
    case kCarnivalShop:
      body.I32(kCarnivalReqAtItem, static_cast<std::int32_t>(nId)).I32(kCarnivalReqAtCount, nStake);
      break;
    case kCarnivalExchange:
      body.I32(kCarnivalReqAtItem, nStake);
      break;
    default:
      break;
  }
  request.Send(kMsgActivity);
  if (nOp == kCarnivalRematch) {
    hub_services::DebugLine("%s", "发送后台协议(再来一局)： CS_CARNIVAL_REMATCH");
  } else {
    hub_services::DebugLine("发送后台协议： %s", OpName(nOp));
  }
}

// Sorts the activity replies in steps: an empty body is dropped, the rank group goes to OnRank,
// which checks the result itself, and of the rest only carnival replies with an accepted result
// reach OnMatchReply. The rank test stands first because the group test below it would drop that
// group.
void CRechargePK::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0) return;
  if (body.U8(kReplyAtGroup) == kGroupCarnivalRank) {
    OnRank(body);
    return;
  }
  if (body.U8(kReplyAtGroup) != kGroupActivityReply || ReplyOpSubOp(body) != kSubOpCarnival) return;
  if (!AcceptResult(hub_services::Tips(), ReplyResult(body))) return;
  const int nOp = ReplyOp(body);
  // From here on offsets count from the operation's own data, not from the start of the reply.
  OnMatchReply(body.Sub(kOpReplyAtData, body.Size() - kOpReplyAtData), nOp);
  hub_services::DebugLine("收到后台协议stPKData.chOp= %d", nOp);
}

void CRechargePK::OnMatchReply(const CByteReader& data, int nOp) {
  IGameUI* pUI = hub_services::UI();
  switch (nOp) {
    case kCarnivalJoined:
      if (pUI != nullptr) pUI->FireUIEvent(kSetSelectBtn, "%d, %d", -1, 0);
      break;
    // These two need no action; without the cases they would be logged as unknown.
    case 2:
    case 9:
      break;
    case kCarnivalDiceRecord: {
      // The bytes move into a string because an own record is kept after this message, for the
      // hold and for the sums.
      std::string record(kDiceSize, '\0');
      data.Copy(0, record.data(), kDiceSize);
      OnDiceRecord(record, true);
      break;
    }
    case kCarnivalCheatResult:
      OnCheatResult(data);
      break;
    case kCarnivalPointsA:
    case kCarnivalPointsB:
      OnPoints(data);
      break;
    case kCarnivalInvited: {
      // lua_CarnivalInviteReply answers to this id, so a second invitation that comes before the
      // answer replaces the first.
      m_info.nOpponentId = data.I64(kOpponentAtId);
      m_bInvited = true;
      if (pUI != nullptr) {
        // The name stands inside a quoted script argument, where a quote mark of its own would end
        // it, hence the escaping. The stake goes out as its value, not its type.
        pUI->FireUIEvent(kOpenInvited, "%d,'%s', %d,'%s'", 1,
                         EscapeScriptText(data.Text(kOpponentAtName, kOpponentNameSize)).c_str(),
                         StakeValue(data.I8(kOpponentAtStake)), Int64ToString(m_info.nOpponentId).c_str());
      }
      break;
    }
    case kCarnivalMatched:
      OnMatched(data);
      break;
    case kCarnivalResult:
      OnResult();
      break;
    case kCarnivalNotice:
      if (data.U8(kNoticeAtFlag) == 0) {
        if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowRemind(kRemindNotice, 0);
      }
      break;
    case kCarnivalExchanged:
      if (IRemindSystem* pTips = hub_services::Tips()) {
        pTips->ShowText(0, kTextStyle, "/C27获得/C16%d/C27灵力", data.I32(kPointsAtGained));
      }
      // The exchange reply also carries the new balances, at the offsets OnPoints reads.
      OnPoints(data);
      break;
    default:
      hub_services::DebugLine("/C16收到后台不认识的协议stPKData.chOp= %d", nOp);
      break;
  }
}

void CRechargePK::OnMatched(const CByteReader& data) {
  // A new match starts from nothing: the last one's rounds, wins, cheats
  // and timers would mix into its sums.
  const std::int32_t nPoints = m_info.nPoints, nCoupons = m_info.nCoupons;
  // Points and coupons belong to the player and not to the match, so they are carried across the
  // reset. Zeroing the timers also cancels a record still held from the last match.
  m_info = stCurPKInfo();
  m_info.nPoints = nPoints;
  m_info.nCoupons = nCoupons;
  m_info.nOpponentId = data.I64(kOpponentAtId);
  m_info.opponentName = data.TextString(kOpponentAtName, kOpponentNameSize);
  m_info.nStakeType = data.I8(kOpponentAtStake);
  // A match has begun, so an invitation still waiting can no longer be answered.
  m_bInvited = false;
  if (IGameUI* pUI = hub_services::UI()) {
    pUI->FireUIEvent(kOpenPKDlg, "%d,'%s','%s',%d, %d", 1, EscapeScriptText(m_info.opponentName).c_str(),
                     Int64ToString(m_info.nOpponentId).c_str(), StakeValue(m_info.nStakeType), m_info.nStakeType);
    pUI->FireUIEvent(kSetSelectBtn, "%d, %d, %d", -1, 0, 1);
  }
  SendOp(kCarnivalQuery);
}

// Sends the final score in the order the round results use, the opponent's number first. A round
// not marked as won counts for the opponent: marks 1, 0, 1 give nWins = 2 and send 1 and 2. The -1
// stands where OnDiceRecord sends a round index.
void CRechargePK::OnResult() {
  int nWins = 0;
  for (int nWon : m_info.anRoundWon) nWins += nWon;
  // The match is over: no round is asked for after it.
  m_info.nAutoThrowMs = 0;
  m_info.nHoldMs = 0;
  if (IGameUI* pUI = hub_services::UI()) {
    pUI->FireUIEvent(kSetPKResult, "%d, '%s', %d, %d, %d", -1, EscapeScriptText(m_info.opponentName).c_str(), 3 - nWins,
                     nWins, StakeValue(m_info.nStakeType) / 5);
  }
}

// Takes one round's dice and tells by the player id in the record whose they are. An own record
// starts the round: all twelve dice roll and the cheat and throw timers start. From round 2 on it
// is first only stored, and Update calls again with bHold false after kHoldMs, so the last round's
// dice stand for five seconds more. The opponent's record settles dice 0 to 5 and shows both sums.
void CRechargePK::OnDiceRecord(const std::string& record, bool bHold) {
  IGameUI* pUI = hub_services::UI();
  const CByteReader dice(record.data(), record.size());
  const int nRound = dice.I8(kDiceAtRound);
  // A round outside the three indexes nothing.
  if (pUI == nullptr || nRound < 1 || nRound > 3) return;
  if (m_info.nHoldMs > 0) hub_services::DebugLine("hold timer still running: %d ms", m_info.nHoldMs);
  const std::size_t nIndex = static_cast<std::size_t>(nRound - 1);
  // Set even when the record is then held, because Update finds the stored record by this round.
  m_info.nCurRound = nRound;
  m_info.anRoundWon[nIndex] = dice.I8(kDiceAtWon) == 1 ? 1 : 0;
  const std::int64_t nOwn = OwnId();
  if (nOwn != 0 && dice.I64(kDiceAtPlayer) == nOwn) {
    m_info.recordedDice[nIndex] = record;
    if (bHold && nRound > 1) {
      m_info.nHoldMs = kHoldMs;
      return;
    }
    // The UI counts rounds from 0, so round 2 goes out as 1.
    pUI->FireUIEvent(kSetPKTimes, "%d", nRound - 1);
    m_info.nCheatsUsed = dice.I8(kDiceAtCheats);
    // This tail has the layout of a cheat reply, which lets OnCheatResult compare old and new
    // faces at equal offsets.
    m_info.currentDice = record.substr(kDiceTailFrom);
    for (int i = 0; i < kDice; ++i) SetDie(i, 1, 1);
    m_info.nCheatWindowMs = kCheatWindowMs;
    m_info.nAutoThrowMs = kAutoThrowMs;
    pUI->FireUIEvent(kSetTotalDice, "%d, %d", 1, -1);
    return;
  }
  const CByteReader faces = dice.Sub(kDiceAtFaces, 6);
  for (int i = 0; i < 6; ++i) SetDie(i, 2, faces.I8(static_cast<std::size_t>(i)));
  pUI->FireUIEvent(kSetPKResult, "%d, '%s', %d, %d, %d", nRound - 1, EscapeScriptText(m_info.opponentName).c_str(),
                   DiceSum(faces), RecordedSum(nRound), StakeValue(m_info.nStakeType) / 5);
  pUI->FireUIEvent(kSetTotalDice, "%d, %d", 0, DiceSum(faces));
  pUI->FireUIEvent(kSetLeftCheats, "%d", -2);
}

// Applies a changed throw. The data is a dice record without its first bytes, so offsets are
// reduced by kDiceTailFrom. It goes into the stored record, from which Update and RecordedSum take
// the faces, and its faces go into currentDice, the base for the next comparison.
void CRechargePK::OnCheatResult(const CByteReader& data) {
  IGameUI* pUI = hub_services::UI();
  // Before the first dice there is no round to cheat in.
  if (pUI == nullptr || m_info.nCurRound < 1 || m_info.nCurRound > 3) return;
  std::string& recorded = m_info.recordedDice[static_cast<std::size_t>(m_info.nCurRound - 1)];
  // Makes room for the raw copy below, as a round with no own record yet has an empty string here.
  recorded.resize(kDiceSize, '\0');
  data.Copy(0, recorded.data() + kDiceTailFrom, kCheatSize);
  m_info.nCheatsUsed = data.I8(kDiceAtCheats - kDiceTailFrom);
  m_info.currentDice.resize(kCheatSize, '\0');
  const std::size_t kFacesInTail = kDiceAtFaces - kDiceTailFrom;
  int nSum = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    const int nNew = data.I8(kFacesInTail + i);
    const int nOld = static_cast<signed char>(m_info.currentDice[kFacesInTail + i]);
    // A die that showed 6 is left alone and the others settle on their new face. With old faces 6
    // 2 6 1 3 6 the dice at i = 1, 3 and 4 move, which are 7, 9 and 10 in m_dice.
    if (nOld != 6) {
      SetDie(6 + static_cast<int>(i), 2, nNew);
    } else if (nNew != nOld) {
      hub_services::DebugLine("第 /C16%d 个骰子貌似作弊有误，原来是/C16%d,现在是/C16%d", static_cast<int>(i) + 1, nOld, nNew);
    }
    m_info.currentDice[kFacesInTail + i] = static_cast<char>(nNew);
    nSum += nNew;
  }
  // One cheat used leaves 2. The floor of 0 matters because this event also takes -1 and -2, sent
  // elsewhere with other meanings.
  pUI->FireUIEvent(kSetLeftCheats, "%d", std::max(0, kMaxCheats - m_info.nCheatsUsed));
  pUI->FireUIEvent(kSetTotalDice, "%d, %d", 1, nSum);
  SendOp(kCarnivalQuery);
}

// Counts three timers down, where 0 means stopped, and clears each before its action so that it
// fires once. A negative elapsed time counts as 0. The hold comes last because its replay starts
// the other two, which then keep their full time until the next call.
void CRechargePK::Update(int nElapsedMs) {
  const int e = std::max(0, nElapsedMs);
  if (m_info.nCheatWindowMs > 0) {
    m_info.nCheatWindowMs -= e;
    if (m_info.nCheatWindowMs <= 0) {
      m_info.nCheatWindowMs = 0;
      const int nRound = m_info.nCurRound;
      if (nRound >= 1 && nRound <= 3) {
        const std::string& recorded = m_info.recordedDice[static_cast<std::size_t>(nRound - 1)];
        const CByteReader faces = CByteReader(recorded.data(), recorded.size()).Sub(kDiceAtFaces, 6);
        // The window is over, so the player's dice settle on the stored faces, with earlier
        // changes already in them.
        for (int i = 0; i < 6; ++i) SetDie(6 + i, 2, faces.I8(static_cast<std::size_t>(i)));
        if (IGameUI* pUI = hub_services::UI()) {
          pUI->FireUIEvent(kSetLeftCheats, "%d", -1);
          pUI->FireUIEvent(kSetTotalDice, "%d, %d", 1, DiceSum(faces));
        }
      }
    }
  }
  if (m_info.nAutoThrowMs > 0) {
    m_info.nAutoThrowMs -= e;
    if (m_info.nAutoThrowMs <= 0) {
      m_info.nAutoThrowMs = 0;
      // Asks for the next dice without a click. OnResult and OnMatched zero this timer, so a
      // finished match does not ask again.
      SendOp(kCarnivalDice);
    }
  }
  if (m_info.nHoldMs > 0) {
    m_info.nHoldMs -= e;
    if (m_info.nHoldMs <= 0) {
      m_info.nHoldMs = 0;
      const int nRound = m_info.nCurRound;
      // With bHold true the record would be held again and never shown.
      if (nRound >= 1 && nRound <= 3) OnDiceRecord(m_info.recordedDice[static_cast<std::size_t>(nRound - 1)], false);
    }
  }
}

void CRechargePK::ChooseStake(int nStake, std::int64_t nInvited) {
  const std::uint32_t nNow = platform::GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps, and m_bChoseOnce lets the first
  // choice through at whatever tick. A dropped choice does not restart the interval: after one at
  // 0 ms, one at 300 ms is dropped and one at 650 ms passes.
  if (m_bChoseOnce && static_cast<std::uint32_t>(nNow - m_nLastChoice) < kChoiceIntervalMs) return;
  m_bChoseOnce = true;
  m_nLastChoice = nNow;
  if (m_info.nPoints < kMinPoints) {
    if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowText(0, kTextStyle, "积分不够，不能选择本场次");
    return;
  }
  // Stake 0 withdraws from joining, a player id turns the choice into an invitation, and the rest
  // is a plain join.
  if (nStake == 0) {
    SendOp(kCarnivalJoinQuit);
  } else if (nInvited != 0) {
    SendOp(kCarnivalInvite, nInvited, nStake);
  } else {
    SendOp(kCarnivalJoin, 0, nStake);
  }
}

// ---- the dice

void CRechargePK::SetDie(int nDie, int nState, int nFace) {
  if (nDie < 0 || nDie >= kDice) return;
  stDiceAnim& die = m_dice[nDie];
  // A state or face out of range leaves that field as it was, so a caller can change one without
  // the other.
  if (nState >= 0 && nState <= 3) die.nState = nState;
  if (nFace >= 1 && nFace <= 6) die.nFace = nFace;
  if (nState == 2) {
    // Settling runs from frame 6 to 12 and needs a seventh step to end, so at 80 ms a step the
    // landing takes a little over half a second.
    die.nFrame = 6;
    if (IImage* pEffect = m_images.At(kEffectImage)) die.nEffectLeft = pEffect->GetFrameCount();
  } else if (nState == 1) {
    // A random start keeps the rolling dice out of step with one another.
    die.nFrame = RandomRange(0, 12);
  }
}

namespace {
constexpr std::uint32_t kFrameMs = 80, kCatchUpMs = 1000;
// One step of an 80 ms frame clock: true when a frame is due; a clock more
// than a second behind starts again from now.
bool FrameDue(std::uint32_t& nTick, std::uint32_t nNow) {
  // A tick of 0, or one left from long ago, would otherwise count as a huge delay. The call that
  // restarts the clock returns false, as no time has passed since.
  if (static_cast<std::uint32_t>(nNow - nTick) > kCatchUpMs) nTick = nNow;
  const std::uint32_t nSince = static_cast<std::uint32_t>(nNow - nTick);
  if (nSince <= kFrameMs) return false;
  // Carries the remainder over: 200 ms since the last frame give one step and set the clock 40 ms
  // back. Missed frames are skipped, not made up.
  nTick = nNow - nSince % kFrameMs;
  return true;
}
void DrawCentred(IImage* pImage, int x, int y, int nFrame) {
  if (pImage == nullptr) return;
  // Taken in 64 bits because subtracting half an image from a position near INT_MIN would overflow
  // an int.
  const long long nX = static_cast<long long>(x) - pImage->GetWidth() / 2;
  const long long nY = static_cast<long long>(y) - pImage->GetHeight() / 2;
  pImage->Draw(static_cast<int>(std::clamp<long long>(nX, INT_MIN, INT_MAX)),
               static_cast<int>(std::clamp<long long>(nY, INT_MIN, INT_MAX)), nFrame);
}
}  // namespace

// Steps one die's animation and paints it, so a die moves only while its panel is drawn. nDie has
// to be 0 to 11, which the two panels in OnDrawPanel give. A rolling die cycles frames 0 to 9 of
// the first face image, keeping the result hidden; a settling one plays the image of its own face.
void CRechargePK::DrawDie(int nDie, int x, int y) {
  stDiceAnim& die = m_dice[nDie];
  const std::uint32_t nNow = platform::GetTickCount();
  if (die.nState == 1) {
    if (FrameDue(die.nFrameTick, nNow)) die.nFrame = (die.nFrame + 1) % 10;
  } else if (die.nState == 2) {
    if (FrameDue(die.nFrameTick, nNow)) {
      die.nFrame = (die.nFrame + 1) % 13;
      if (die.nFrame == 0) {
        // The wrap from 12 to 0 marks the end of the landing, so frame 12 is put back as the
        // resting picture.
        die.nFrame = 12;
        die.nState = 3;
        die.nFrameTick = 0;
      }
    }
  } else if (die.nState == 3 && die.nEffectLeft > 0) {
    if (FrameDue(die.nEffectTick, nNow)) --die.nEffectLeft;
  }
  if (die.nState == 0) return;
  IImage* pEffect = m_images.At(kEffectImage);
  // The frame shown is the total less what is left: of 10 frames, 9 left draws frame 1 and 1 left
  // draws frame 9. The effect is painted before the die and so lies under it.
  if (die.nState == 3 && pEffect != nullptr && die.nEffectLeft > 0 && pEffect->GetFrameCount() - die.nEffectLeft > 0) {
    DrawCentred(pEffect, x, y, pEffect->GetFrameCount() - die.nEffectLeft);
  }
  const int nFace = die.nState == 1 ? 1 : die.nFace;
  DrawCentred(m_images.At(static_cast<std::size_t>((nFace - 1 + 6) % 6)), x, y, die.nFrame % 13);
}

int CRechargePK::OnDrawPanel(void* pRecord, EventParam nArg1, EventParam, EventParam) {
  const auto* pPanel = static_cast<const stDrawDialogRecord*>(pRecord);
  auto* pControl = reinterpret_cast<IUIControl*>(nArg1);
  if (pPanel == nullptr || pControl == nullptr || hub_services::Renderer() == nullptr) return 0;
  // Panel 111 shows the opponent's dice, 0 to 5, and panel 112 the player's, 6 to 11. Another
  // panel returns 0, as not handled.
  const int nFirst = pPanel->nDialogId == 111 ? 0 : pPanel->nDialogId == 112 ? 6 : -1;
  if (nFirst < 0) return 0;
  int x = 0, y = 0, w = 0, h = 0;
  pControl->GetRect(&x, &y, &w, &h);
  const int nCell = w / 6;
  for (int i = 0; i < 6; ++i) {
    // The centre of cell i: with x = 100 and w = 300 a cell is 50 wide and the first centre is
    // 125. The clamp comes before the cast because converting an out-of-range double to int is
    // undefined.
    const double dX = std::clamp(x + (i + 0.5) * nCell, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    const double dY = std::clamp(y + h * 0.5, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    DrawDie(nFirst + i, static_cast<int>(dX), static_cast<int>(dY));
  }
  return 1;
}

// ---- the match's script functions

int CRechargePK::lua_ChosePKType(lua_State* L) {
  CRechargePK* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr || lua_gettop(L) < 1) return 0;
  const int nStake = TruncatedIntArg(L, 1);
  if (nStake < 0 || nStake >= kStakeTypes) return 0;
  // The invited player's id counts only when exactly two arguments came; otherwise 0 makes it a
  // plain join or a withdrawal.
  pSelf->ChooseStake(nStake, lua_gettop(L) == 2 ? IdArg(L, 2) : 0);
  return 0;
}

int CRechargePK::lua_CarnivalInviteReply(lua_State* L) {
  CRechargePK* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const int nAnswer = TruncatedIntArg(L, 1);
  // Only an invitation that came is answered.
  if (nAnswer < 1 || nAnswer > 3 || !pSelf->m_bInvited) return 0;
  // Cleared before sending, so a second answer to the same invitation does nothing. Answer 1 goes
  // out as 1, while 2 and 3 both go out as 0.
  pSelf->m_bInvited = false;
  pSelf->SendOp(kCarnivalInviteNotify, pSelf->m_info.nOpponentId, nAnswer == 1 ? 1 : 0);
  return 0;
}

int CRechargePK::lua_CarnivalCheat(lua_State* L) {
  // Only asks; the dice and the count change when the reply reaches OnCheatResult.
  if (CRechargePK* pSelf = GetSingleton(); pSelf != nullptr && L != nullptr) pSelf->SendOp(kCarnivalCheat);
  return 0;
}

int CRechargePK::lua_RefreshPointsInfo(lua_State* L) {
  if (CRechargePK* pSelf = GetSingleton(); pSelf != nullptr && L != nullptr) pSelf->SendOp(kCarnivalQuery);
  return 0;
}

int CRechargePK::lua_PKAgain(lua_State* L) {
  CRechargePK* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 3)) return 0;
  const int nStake = TruncatedIntArg(L, 1);
  // Stake 0 is refused here, though lua_ChosePKType takes it as a withdrawal.
  if (nStake < 1 || nStake >= kStakeTypes) return 0;
  pSelf->SendOp(kCarnivalRematch, IdArg(L, 2), nStake, TruncatedIntArg(L, 3) != 0 ? 1 : 0);
  return 0;
}
