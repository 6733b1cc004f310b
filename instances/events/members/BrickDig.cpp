/*
 * Runs a digging game on a board of four by four cells, with its hammers, awards, rankings and the
 * effects that celebrate a finished board. Script calls choose a hammer, dig, buy or claim; these
 * send requests, and the replies update the dug mask, counts and flags that the draw callbacks and
 * UI events read. A dig changes the board only when its result arrives, and automatic digging
 * sends its next request from that result. A finished board sets m_nDigPhase, which blocks digging
 * until Update has played both effects and cleared the mask. Init must run before the dialog
 * opens, since it supplies the renderer, the UI and the award table.
 */
#include "instances/events/members/BrickDig.h"

#include <lua.hpp>

#include <cstring>

#include "contracts/Itemwise.h"
#include "framework/Helpers.h"
#include "framework/SharedRecords.h"
#include "host/data/RecordTable.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UIVar.h"
#include "host/world/Actors.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/common/ZoneNames.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kBrickEvent = 635;  // OnBrickDig
constexpr int kTextStyle = 53000;
constexpr int kBoardWidget = 1944, kRankWidget = 1945, kAwardWidget = 1946;
constexpr int kConfigTable = 92, kAwardIdRow = 42, kAwardCountRow = 41;
constexpr int kSilver = 1, kGold = 2;
constexpr int kPaymentFree = 1, kPaymentBought = 2;
constexpr int kSilverPrice = 200, kGoldPrice = 1000;
constexpr int kMaxHammerCount = 99;
constexpr std::size_t kTipRoom = 1280;
// The order must match kImagePaths: OpenDialog adds the pictures in array order, and they are
// later picked by these numbers.
enum : std::size_t { kBrickImage, kDugImage, kSilverCursor, kGoldCursor, kAvailableImage, kLastImage };
constexpr const char* kImagePaths[] = {
    "Res\\UIRes\\Activities\\BrickDig\\brick.gsa", "Res\\UIRes\\Activities\\BrickDig\\digged.gsa",
    "Res\\UIRes\\Activities\\BrickDig\\wood0.gsa",   "Res\\UIRes\\Activities\\BrickDig\\gold0.gsa",
    "Res\\UIRes\\Activities\\BrickDig\\available.gsa", "Res\\UIRes\\Activities\\BrickDig\\last.gsa"};
constexpr stEffectStart kFirstEffect{"TX60_31184.eff", 0, -1, 0.0f, 0, 100, 1};
constexpr stEffectStart kSecondEffect{"TX61_31184.eff", 0, -1, 0.0f, 0, 80, 1};
constexpr int kFirstPhaseMs = 500, kSecondPhaseMs = 1500;

// The member's process-wide state (one member per process).
int s_nSelectedHammer = -1;
// True while each dig result should trigger the next dig. Choosing a hammer, running out of
// hammers or getting a result for another hammer clears it.
bool s_bAutoDig = false;
bool s_bActOpen = false;
// Stops only the hiding of the system cursor over the board; the hammer picture is still drawn
// there.
bool s_bKeepCursor = false;
// The cell size is worked out once from the brick picture and kept after the dialog closes. Zero
// means not known yet.
int s_nCellWidth = 0;
int s_nCellHeight = 0;
int s_nFirstPhaseMs = 0;
int s_nSecondPhaseMs = 0;

CBrickDig* Self() { return CSingleton<CBrickDig>::GetSingleton(); }

// Brings a 64-bit screen position or price back to int. The limits are symmetric, so 3000000000
// becomes 2147483647 and -3000000000 becomes -2147483647.
int Clamp(long long n) { return n > 0x7fffffff ? 0x7fffffff : n < -0x7fffffff ? -0x7fffffff : static_cast<int>(n); }
}  // namespace

CBrickDig::CBrickDig() {}
CBrickDig::~CBrickDig() {}

void CBrickDig::Init() {
  CRealmworks* pHub = hub_services::Hub();
  if (pHub == nullptr) return;
  m_pGameUI = pHub->GetUIModule();
  m_pRenderer = pHub->GetRenderer();
  m_pDevice = pHub->GetTickSource();
  // Script functions are registered before the config table is looked up, so they exist even when
  // the table is missing and the award arrays keep their initial values.
  if (m_pGameUI != nullptr) {
    hub_services::RegisterScript(m_pGameUI, "lua_OnShowBrickDigDlg", &lua_OnShowBrickDigDlg);
    hub_services::RegisterScript(m_pGameUI, "lua_GetBrickAward", &lua_GetBrickAward);
    hub_services::RegisterScript(m_pGameUI, "lua_GetAwardCount", &lua_GetAwardCount);
    hub_services::RegisterScript(m_pGameUI, "lua_DoDig", &lua_DoDig);
    hub_services::RegisterScript(m_pGameUI, "lua_DoBrickOp", &lua_DoBrickOp);
    hub_services::RegisterScript(m_pGameUI, "lua_GetExchangeStat", &lua_GetExchangeStat);
    hub_services::RegisterScript(m_pGameUI, "lua_IsBrickActOpen", &lua_IsBrickActOpen);
    hub_services::RegisterScript(m_pGameUI, "lua_BuyBrickTools", &lua_BuyBrickTools);
    hub_services::RegisterScript(m_pGameUI, "lua_SetDigRankType", &lua_SetDigRankType);
  }
  IResourceMgr* pTables = pHub->GetTableMgr();
  IRecordTable* pTable = pTables != nullptr ? pTables->GetTable(kConfigTable) : nullptr;
  if (pTable == nullptr || pTable->GetRowSize() <= 0) return;
  const std::size_t nRowSize = static_cast<std::size_t>(pTable->GetRowSize());
  if (const void* pRow = pTable->Find(kAwardIdRow, 2)) {
    const CByteReader row(pRow, nRowSize);
    // Value i lies at byte 2 + 4i of the row, so the id of award 3 is read at byte 14. The counts
    // in the next row have the same layout.
    for (int i = 0; i < kAwards; ++i) m_anAwardId[i] = row.I32(2 + 4 * static_cast<std::size_t>(i));
  }
  if (const void* pRow = pTable->Find(kAwardCountRow, 2)) {
    const CByteReader row(pRow, nRowSize);
    for (int i = 0; i < kAwards; ++i) m_anAwardCount[i] = row.I32(2 + 4 * static_cast<std::size_t>(i));
  }
}

// What the open dialog holds goes with the hub's release.
void CBrickDig::Release() {
  for (CItemIcon& icon : m_awardItem) icon.Release();
  m_images.Release();
  IEffectMgr* pEffects = hub_services::Effects();
  for (CEffectSlot& effect : m_digEffect) effect.Stop(pEffects);
  // Ends a running celebration as well. With the phase left at 0, Update would go on counting and
  // start the second effect after the release.
  m_nDigPhase = -1;
}

// ---- requests

void CBrickDig::SendOp(int nOp, int nArg1, int nArg2, int nArg3) {
  CEventRequest request(hub_services::Net(), true);
  request.ActivityOp(events_msg::kSubOpBrick, nOp);
  const int args[] = {nArg1, nArg2, nArg3};
  // Stops at the first negative argument and drops whatever follows it: 1, -1, 5 sends only the 1.
  // A real argument must therefore never be negative, which is why callers check award and cell
  // numbers first.
  for (std::size_t i = 0; i < 3 && args[i] >= 0; ++i) {
    request.Body().U8(events_msg::kOpReqAtArgs + i, static_cast<std::uint32_t>(args[i]));
  }
  request.Send(events_msg::kMsgActivity);
}

void CBrickDig::SendOpenStateQuery() {
  CEventRequest request(hub_services::Net(), true);
  request.GroupOp(events_msg::kGroupOpenState, events_msg::kOpenStateQuery)
      .Body()
      .I16(events_msg::kGroupReqAtArgs, events_msg::kSubOpBrick);
  request.Send(events_msg::kMsgActivity);
}

void CBrickDig::SendPrestigeQuery() {
  CEventRequest request(hub_services::Net());
  request.GroupOp(events_msg::kGroupPrestige, events_msg::kPrestigeQuery);
  // This query goes out as a miscellaneous message, not an activity one, so its answer is handled
  // in OnMiscMsg and not in OnActivityMsg.
  request.Send(events_msg::kMsgMisc);
}

void CBrickDig::SendRankingQueries() {
  // Type 1 is the local ranking and type 2 the one across worlds and zones. The two replies are
  // stored separately, so changing the shown type needs no new request.
  SendOp(events_msg::kBrickRanking, 1);
  SendOp(events_msg::kBrickRanking, 2);
}

// Bought hammers spend gold: only through the safe lock. A kind or count
// outside what the dialog offers is never sent.
void CBrickDig::BuyHammers(int nKind, int nPayment, int nCount) {
  if (nKind != kSilver && nKind != kGold) return;
  // A count outside 1..99 is refused, not cut down to fit, so a purchase never goes out for a
  // different number than was asked for.
  if (nCount < 1 || nCount > kMaxHammerCount) return;
  if (nPayment == kPaymentBought) {
    CEventRequest request(hub_services::Net(), hub_services::NetRelay(), true);
    request.ActivityOp(events_msg::kSubOpBrick, events_msg::kBrickBuy)
        .Body()
        .U8(4, static_cast<std::uint32_t>(nKind))
        .U8(5, kPaymentBought)
        .U8(6, static_cast<std::uint32_t>(nCount));
    request.SendGuarded(events_msg::kGuardSpend, events_msg::kMsgActivity);
    return;
  }
  SendOp(events_msg::kBrickBuy, nKind, kPaymentFree, nCount);
}

// The reply sets s_bActOpen, which lua_IsBrickActOpen reports to the script; until it arrives the
// old value stands.
void CBrickDig::OnEnterMap() { SendOpenStateQuery(); }

void CBrickDig::OnDayChange() {
  SendInfoQuery();
  SendOpenStateQuery();
  SendPrestigeQuery();
}

// ---- UI events

void CBrickDig::FireHammers() const {
  if (m_pGameUI == nullptr) return;
  // The first number of a kBrickEvent tells the script what follows: here 2 for hammers, elsewhere
  // 1 for ranking and 3 for a price. The second is 1 only when the free hammer state is 2.
  m_pGameUI->FireUIEvent(kBrickEvent, "%d,%d,%d,%d,%d", 2, m_nFreeHammerState == 2 ? 1 : 0, m_nSilverHammers,
                         m_nGoldHammers, m_nGoldExtra);
}

void CBrickDig::FireRanking() const {
  if (m_pGameUI == nullptr) return;
  std::int64_t nSelf = 0;
  bool bSelf = false;
  if (IActorMgr* pActors = hub_services::Hub() != nullptr ? hub_services::Hub()->GetActorMgr() : nullptr) {
    if (IActor* pActor = pActors->GetMainActor()) nSelf = pActor->GetGid(), bSelf = true;
  }
  // Type 1 selects the local list and any other value the full one. DrawRankRow makes the same
  // choice, so the place reported here belongs to the rows on screen.
  const bool bLocal = m_nRankType == 1;
  const int nCount = bLocal ? m_nLocalRankCount : m_nAllRankCount;
  // Places count from 1, and 0 means that the player is not listed or that there is no main actor.
  // A match at index 4 reports place 5.
  int nPlace = 0;
  for (int i = 0; bSelf && i < nCount; ++i) {
    const std::int64_t nId = bLocal ? m_astLocalRank[i].nPlayerId : m_astAllRank[i].nPlayerId;
    if (nId == nSelf) nPlace = i + 1;
  }
  m_pGameUI->FireUIEvent(kBrickEvent, "%d,%d,%d,%d", 1, nCount, m_nScore, nPlace);
}

// ---- the dialog

void CBrickDig::OpenDialog() {
  IItemwise* pItemwise = hub_services::Itemwise();
  for (int i = 0; i < kAwards; ++i) m_awardItem[i].Make(pItemwise, m_anAwardId[i]);
  // Loaded once per opening: a second opening keeps the pictures it has.
  if (m_images.Size() == 0) {
    for (const char* szPath : kImagePaths) m_images.Add(m_pRenderer, szPath);
  }
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kBrickEvent, "%d,%d", 0, 10);
  SendPrestigeQuery();
}

void CBrickDig::CloseDialog() {
  for (CItemIcon& icon : m_awardItem) icon.Release();
  m_images.Release();
  // DrawBoard may have hidden the system cursor while it was over the board. Nothing draws the
  // board after closing, so the cursor has to be brought back here.
  if (m_pGameUI != nullptr) m_pGameUI->ShowSystemCursor(true);
  // The next opening starts with no hammer chosen, and DigCell refuses until the script picks one.
  s_nSelectedHammer = -1;
  IEffectMgr* pEffects = hub_services::Effects();
  for (CEffectSlot& effect : m_digEffect) effect.Stop(pEffects);
}

// ---- digging

void CBrickDig::DigCell(int nCell) {
  // While the celebration plays, m_llDugMask still holds the finished board, so a dig would refer
  // to a board that is about to be cleared.
  if (m_nDigPhase != -1) return;
  IRemindSystem* pTips = hub_services::Tips();
  const char* szRefusal = nullptr;
  if (s_nSelectedHammer != kSilver && s_nSelectedHammer != kGold) {
    szRefusal = "请选择一个锤子！";
  } else if (s_nSelectedHammer == kSilver && m_nSilverHammers <= 0) {
    szRefusal = "银锤子个数不足！";
  } else if (s_nSelectedHammer == kGold && m_nGoldHammers <= 0) {
    szRefusal = "金锤子个数不足！";
  }
  if (szRefusal != nullptr) {
    if (pTips != nullptr) pTips->ShowText(0, kTextStyle, "%s", szRefusal);
    return;
  }
  // Neither the hammer count nor the mask changes here. Both wait for OnDigResult, so a dig the
  // server rejects leaves nothing to undo.
  SendOp(events_msg::kBrickDig, s_nSelectedHammer, nCell);
}

int CBrickDig::FarthestDugCell() const {
  int nBest = -1, nBestDistance = -1;
  for (int c = 0; c < 16; ++c) {
    if ((m_llDugMask >> c & 1u) == 0) continue;
    // Distance is row plus column, counted from cell 0. With >= the later cell wins a tie: for dug
    // cells 0, 4, 5 and 8 the distances are 0, 1, 2 and 2, and 8 is returned. An empty mask gives
    // -1.
    const int nDistance = c / 4 + c % 4;
    if (nDistance >= nBestDistance) nBest = c, nBestDistance = nDistance;
  }
  return nBest;
}

namespace {
// One row down; on the last row one column right; none after cell 15.
int NextCell(int c) {
  if (c < 0 || c >= 15) return -1;
  // From cell 0 the path is 4, 8, 12, 13, 14, 15. From cell 5 it is 9, 13, 14, 15. It moves only
  // down or right, the directions in which DrawBoard marks cells as available.
  return c / 4 < 3 ? c + 4 : c + 1;
}
}  // namespace

void CBrickDig::StartAutoDig() {
  const int nFarthest = FarthestDugCell();
  // A fresh board has no farthest cell, and NextCell(-1) would give -1, so the first dig at cell 0
  // needs its own branch.
  if (nFarthest < 0) {
    s_bAutoDig = true;
    DigCell(0);
    return;
  }
  const int nNext = NextCell(nFarthest);
  // Cell 15 is already dug, so there is nothing left to do and automatic digging is not switched
  // on.
  if (nNext < 0) return;
  s_bAutoDig = true;
  DigCell(nNext);
}

// One dig per dig result: the mask changes only with the next reply.
void CBrickDig::AutoDigNext() {
  if (!s_bAutoDig) return;
  const int nNext = NextCell(FarthestDugCell());
  if (nNext < 0) {
    s_bAutoDig = false;
    return;
  }
  // Cell 15 ends the path. The flag is cleared before the request goes out, so the result of that
  // dig does not start another.
  if (nNext == 15) s_bAutoDig = false;
  DigCell(nNext);
}

void CBrickDig::TakeFreeHammer() {
  IRemindSystem* pTips = hub_services::Tips();
  if (m_nPrestige < 30) {
    if (pTips != nullptr) pTips->ShowText(0, kTextStyle, "%s", "您的威望值不足30，不能领取免费锤子");
    return;
  }
  // From 30 prestige the first free hammer can be taken; once m_nFreeHammerState is 1, the next
  // one needs 50. With 40 prestige, state 0 sends the request and state 1 shows this text.
  if (m_nPrestige < 50 && m_nFreeHammerState == 1) {
    if (pTips != nullptr) pTips->ShowText(0, kTextStyle, "%s", "您的威望值不足50，不能领取免费锤子");
    return;
  }
  BuyHammers(kSilver, kPaymentFree, 1);
}

bool CBrickDig::ComputeCellSize() {
  // Sizes up to 5 count as unknown because CellAt takes 5 pixels off each cell for the gap.
  // Nothing can be measured before OpenDialog has loaded the brick picture.
  if (s_nCellWidth <= 5 || s_nCellHeight <= 5) {
    IImage* pBrick = m_images.At(kBrickImage);
    if (pBrick == nullptr) return false;
    // The cell is 15 pixels wider than its picture: a 60 pixel brick gives columns 75 pixels
    // apart. The height is used as it is.
    s_nCellWidth = pBrick->GetWidth() + 15;
    s_nCellHeight = pBrick->GetHeight();
  }
  return s_nCellWidth > 5 && s_nCellHeight > 5;
}

// The cell under a point of the board, -1 in the gaps, outside or before
// the cell size is known.
int CBrickDig::CellAt(int x, int y) {
  if (m_images.At(kBrickImage) == nullptr || !ComputeCellSize() || x < 0 || y < 0) return -1;
  int nColumn = x / s_nCellWidth, nRow = y / s_nCellHeight;
  // Points past the last column or row are held at 3, and the edge test below then rejects them.
  // With 75 pixel cells, x = 400 gives column 5, held at 3, whose edge is 295, so the result is
  // -1.
  if (nColumn > 3) nColumn = 3;
  if (nRow > 3) nRow = 3;
  // The last pixels of a cell are the gap. With 75 pixel cells, column 2 ends at 3 * 75 - 5 = 220,
  // so x = 220 still hits and x = 221 does not.
  if (x > (nColumn + 1) * s_nCellWidth - 5 || y > (nRow + 1) * s_nCellHeight - 5) return -1;
  return nColumn + 4 * nRow;
}

// ---- replies

void CBrickDig::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0) return;
  // The open-state reply is told apart by its group byte and handled before the operation and
  // result checks, which apply to the brick replies only.
  if (body.U8(0) == events_msg::kGroupOpenState) {
    OnOpenState(body);
    return;
  }
  if (body.U8(0) != events_msg::kGroupActivityReply || ReplyOpSubOp(body) != events_msg::kSubOpBrick) return;
  if (!AcceptResult(hub_services::Tips(), ReplyResult(body), EResultRule::kZeroOrMinusOneIsSuccess)) return;
  switch (ReplyOp(body)) {
    case events_msg::kBrickInfo: OnInfo(body); break;
    case events_msg::kBrickDig: OnDigResult(body); break;
    case events_msg::kBrickBuy:
    // Neither reply is read for new values. A fresh info query brings the hammer counts and
    // exchange flags, so OnInfo stays the one place that sets them after a purchase or claim.
    case events_msg::kBrickClaim: SendInfoQuery(); break;
    case events_msg::kBrickRanking: OnRanking(body); break;
    default: break;
  }
}

void CBrickDig::OnInfo(const CByteReader& body) {
  m_llDugMask = body.U64(events_msg::kBrickAtMask);
  m_nScore = body.I32(events_msg::kBrickAtPoints);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::size_t nAt = events_msg::kBrickAtHammers + i * events_msg::kBrickHammerSize;
    // Each hammer record starts with its kind, followed by the count, so the two may come in
    // either order. A kind that is not in the reply keeps its old count.
    const int nKind = body.U8(nAt);
    if (nKind == kSilver) m_nSilverHammers = body.I32(nAt + 1);
    if (nKind == kGold) {
      m_nGoldHammers = body.I32(nAt + 1);
      m_nGoldExtra = body.U8(nAt + 5);
    }
  }
  m_nExchangeFlags = body.I32(events_msg::kBrickAtClaimed);
  const int nFree = body.U8(events_msg::kBrickAtFree);
  // Bit 2 outranks bit 1: a byte of 3 or 2 gives state 2, 1 gives state 1 and 0 gives state 0.
  m_nFreeHammerState = (nFree & 2) != 0 ? 2 : (nFree & 1) != 0 ? 1 : 0;
  FireHammers();
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kBrickEvent, "%d,%d", 0, 10);
  SendRankingQueries();
}

void CBrickDig::OnDigResult(const CByteReader& body) {
  // The player may have chosen another hammer since the request. The count in this reply would
  // then be stored for the wrong kind, so automatic digging stops and the full state is asked for
  // again.
  if (body.U8(events_msg::kBrickDigAtHammer) != s_nSelectedHammer) {
    s_bAutoDig = false;
    SendInfoQuery();
    return;
  }
  m_nScore = body.I32(events_msg::kBrickDigAtPoints);
  const int nCount = body.I32(events_msg::kBrickDigAtCount);
  (s_nSelectedHammer == kSilver ? m_nSilverHammers : m_nGoldHammers) = nCount;
  // Must come before AutoDigNext below, which would otherwise try a dig without hammers and show
  // the refusal text.
  if (nCount == 0) s_bAutoDig = false;
  FireHammers();
  SendRankingQueries();
  const std::uint64_t nMask = body.U64(events_msg::kBrickDigAtMask);
  // A zero mask stands for a finished board, not an empty one. It is not stored; m_llDugMask keeps
  // the previous cells until Update clears it.
  if (nMask == 0) {
    // The board is complete: it shows dug until the celebration ends.
    m_digEffect[0].Restart(hub_services::Effects(), kFirstEffect);
    // From here on DigCell refuses, so the AutoDigNext call at the end of this method sends
    // nothing for a finished board.
    m_nDigPhase = 0;
    s_nFirstPhaseMs = 0;
  } else {
    m_llDugMask = nMask;
  }
  AutoDigNext();
}

void CBrickDig::OnRanking(const CByteReader& body) {
  const int nType = body.U8(events_msg::kBrickRankAtType);
  int nCount = body.U8(events_msg::kBrickRankAtCount);
  // The count comes from the reply and is held to the size of the row arrays before it is used as
  // a loop limit or kept for FireRanking.
  if (nCount > kRankRows) nCount = kRankRows;
  if (nType == 2) {
    CRealmworks* pHub = hub_services::Hub();
    IResourceMgr* pTables = pHub != nullptr ? pHub->GetTableMgr() : nullptr;
    // The count grows with each row read, so a reply that is cut short leaves it at the number of
    // complete rows.
    m_nAllRankCount = 0;
    for (int i = 0; i < nCount; ++i) {
      const std::size_t nAt = events_msg::kBrickRankAtRows + events_msg::kBrickAllRowSize * static_cast<std::size_t>(i);
      if (!body.Has(nAt, events_msg::kBrickAllRowSize)) break;
      stBrickRankRow& row = m_astAllRank[i];
      row.nPoints = body.I32(nAt);
      row.nPlayerId = body.I64(nAt + events_msg::kBrickAllAtId);
      row.strName = body.TextString(nAt + events_msg::kBrickAllAtName, events_msg::kBrickAllNameSize);
      const stZoneNames zone = FindZoneNames(pTables, body.I32(nAt + events_msg::kBrickAllAtWorld),
                                             body.I32(nAt + events_msg::kBrickAllAtZone));
      // A known zone is shown as world name, hyphen, zone name. An unknown one gives an empty
      // string, which also replaces the text of an earlier ranking.
      row.strZone = zone.bFound ? zone.strWorld + "-" + zone.strZone : std::string();
      m_nAllRankCount = i + 1;
    }
  } else {
    // All the rows are read whatever the count says; nCount only limits how many FireRanking
    // searches for the player.
    for (int i = 0; i < kRankRows; ++i) {
      const std::size_t nAt = events_msg::kBrickRankAtRows + events_msg::kBrickLocalRowSize * static_cast<std::size_t>(i);
      stLocalRankRow& row = m_astLocalRank[i];
      row.nPlayerId = body.I64(nAt);
      row.strName = body.TextString(nAt + events_msg::kBrickLocalAtName, events_msg::kBrickLocalNameSize);
      row.nPoints = body.I32(nAt + events_msg::kBrickLocalAtPoints);
    }
    m_nLocalRankCount = nCount;
  }
  FireRanking();
}

void CBrickDig::OnOpenState(const CByteReader& body) {
  const int nCount = body.U8(events_msg::kOpenStateAtCount);
  for (int i = 0; i < nCount; ++i) {
    const std::size_t nAt = events_msg::kOpenStateAtEntries + events_msg::kOpenStateEntrySize * static_cast<std::size_t>(i);
    if (!body.Has(nAt, events_msg::kOpenStateEntrySize)) break;
    // An entry is a 16-bit activity number followed by a state byte, and only state 1 means open.
    // If the list has no entry for this activity, the flag stays as it was.
    if (body.U16(nAt) == events_msg::kSubOpBrick) s_bActOpen = body.U8(nAt + 2) == 1;
  }
}

void CBrickDig::OnMiscMsg(stEvent* pEvent) {
  if (pEvent == nullptr) return;
  // The event carries the address of its payload as an integer parameter, hence the cast back to a
  // pointer.
  const CByteReader body = MiscReplyBody(reinterpret_cast<const void*>(pEvent->nParam2));
  if (body.Size() == 0 || MiscReplyResult(body) != 0) return;
  if (body.U8(0) != events_msg::kGroupPrestige || body.U8(1) != events_msg::kPrestigeQuery) return;
  m_nPrestige = body.U16(events_msg::kPrestigeAt);
}

// ---- the completion celebration

void CBrickDig::Update(int nElapsedMs) {
  IEffectMgr* pEffects = hub_services::Effects();
  if (m_nDigPhase == 0) {
    s_nFirstPhaseMs += nElapsedMs;
    // The limit must be passed, not just reached. With 16 ms steps, 31 of them make 496 and the
    // 32nd makes 512, which starts the second effect.
    if (s_nFirstPhaseMs > kFirstPhaseMs) {
      s_nFirstPhaseMs = 0;
      m_nDigPhase = 1;
      s_nSecondPhaseMs = 0;
      m_digEffect[0].Stop(pEffects);
      m_digEffect[1].Restart(pEffects, kSecondEffect);
    }
  } else if (m_nDigPhase == 1) {
    s_nSecondPhaseMs += nElapsedMs;
    if (s_nSecondPhaseMs > kSecondPhaseMs) {
      s_nSecondPhaseMs = 0;
      m_digEffect[1].Stop(pEffects);
      m_nDigPhase = -1;
      // The finished board stays on screen through both effects. Clearing the mask here brings
      // back an undug board, and the phase of -1 allows digging again.
      m_llDugMask = 0;
    }
  }
}

// ---- callbacks

int CBrickDig::OnDrawWidget(void* pRecord, EventParam nControl, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  // Works on a copy, so holding the rectangle in range below does not change the host's record.
  stDrawCellRecord cell;
  std::memcpy(&cell, pRecord, sizeof cell);
  // The host's rectangle held where it is read: offsets from it stay in int.
  const stRect held = ClampedRect(cell.x, cell.y, cell.nWidth, cell.nHeight);
  cell.x = held.x, cell.y = held.y, cell.nWidth = held.w, cell.nHeight = held.h;
  switch (cell.nElement) {
    case kAwardWidget: {
      if (cell.nIndex < 0 || cell.nIndex >= kAwards) return 1;
      const CItemIcon& icon = m_awardItem[cell.nIndex];
      if (!icon.IsMade()) return 1;
      const stItemCell itemCell = ReadItemCell(pRecord);
      icon.Draw(&itemCell);
      // Bit i of the flags marks award i as exchanged. The tint is filled in after the icon so
      // that it lies over it.
      if ((m_nExchangeFlags >> cell.nIndex & 1) != 0 && m_pRenderer != nullptr) {
        m_pRenderer->FillRect(cell.x, cell.y, cell.nWidth, cell.nHeight, 0x80808080u);
      }
      return 1;
    }
    case kBoardWidget: DrawBoard(cell); return 1;
    case kRankWidget: DrawRankRow(cell, nControl); return 1;
    default: return 0;
  }
}

void CBrickDig::DrawBoard(const stDrawCellRecord& cell) {
  if (m_images.At(kBrickImage) == nullptr || !ComputeCellSize()) return;
  // Kept in 64 bits so that positions are added up without overflow and only then brought back to
  // int by Clamp.
  const long long w = s_nCellWidth, h = s_nCellHeight;
  // A dug cell opens its right and lower neighbours: cell 5 opens 6 and 9. Both have higher
  // numbers, so one pass in ascending order has marked a cell before it is drawn.
  unsigned nAvailable = 1;  // cell 0
  for (int c = 0; c < 16; ++c) {
    const int nRow = c / 4, nColumn = c % 4;
    const int x = Clamp(cell.x + w * nColumn), y = Clamp(cell.y + h * nRow);
    if ((m_llDugMask >> c & 1u) != 0) {
      m_images.Draw(kDugImage, x, y, 0);
      if (nColumn < 3) nAvailable |= 1u << (c + 1);
      if (nRow < 3) nAvailable |= 1u << (c + 4);
    } else if (c == 15 && m_nDigPhase == -1) {
      // Until it is dug, the last cell shows its own picture even when it is available. During the
      // celebration it falls through to the ordinary pictures.
      m_images.Draw(kLastImage, x, y, 0);
    } else {
      m_images.Draw((nAvailable >> c & 1u) != 0 ? kAvailableImage : kBrickImage, x, y, 0);
    }
  }
  IEffectMgr* pEffects = hub_services::Effects();
  if (m_nDigPhase != -1) {
    // Centres the effect in cell 15, leaving out the 5 pixel gap. With 75 pixel cells the offset
    // is 225 + 35 = 260. The first effect sits 25 pixels lower than the second.
    const int x = Clamp(cell.x + 3 * w + (w - 5) / 2);
    const int y = Clamp(cell.y + 3 * h + (h - 5) / 2 + (m_nDigPhase == 0 ? 25 : 0));
    // The phase is also the index of the effect that is playing, so it must be 0 or 1 here; the
    // check above keeps out -1.
    m_digEffect[m_nDigPhase].MoveTo(pEffects, x, y);
    return;
  }
  if (s_nSelectedHammer != kSilver && s_nSelectedHammer != kGold) return;
  CRealmworks* pHub = hub_services::Hub();
  IInputMgr* pInput = pHub != nullptr ? pHub->GetInputMgr() : nullptr;
  if (pInput == nullptr) return;
  int mx = 0, my = 0;
  pInput->GetCursorPos(&mx, &my);
  const bool bInside = mx > cell.x && my > cell.y && mx < cell.x + 4 * w && my < cell.y + 4 * h;
  if (bInside) {
    if (IImage* pHammer = m_images.At(s_nSelectedHammer == kSilver ? kSilverCursor : kGoldCursor)) {
      // Drawn upwards from the cursor, so the lower left corner of the picture marks the point.
      pHammer->Draw(mx, my - pHammer->GetHeight(), 0);
    }
    if (!s_bKeepCursor && m_pGameUI != nullptr) m_pGameUI->ShowSystemCursor(false);
  } else if (m_pGameUI != nullptr) {
    m_pGameUI->ShowSystemCursor(true);
  }
}

void CBrickDig::DrawRankRow(const stDrawCellRecord& cell, EventParam nControl) const {
  // The index comes from the host and selects a row in fixed arrays, so it is checked before
  // either list is read.
  if (cell.nIndex < 0 || cell.nIndex >= kRankRows || m_pRenderer == nullptr) return;
  char szText[128];
  if (m_nRankType == 1) {
    const stLocalRankRow& row = m_astLocalRank[cell.nIndex];
    SafeSprintf(szText, sizeof szText, "%3d    %-15s%5d", cell.nIndex + 1, row.strName.c_str(), row.nPoints);
  } else {
    const stBrickRankRow& row = m_astAllRank[cell.nIndex];
    // The place is the index plus one. Names are padded to 15 characters but not cut, so a longer
    // one pushes the points to the right.
    SafeSprintf(szText, sizeof szText, "%3d    %-15s%5d", cell.nIndex + 1, row.strName.c_str(), row.nPoints);
    // The zone does not go into the drawn text; it is handed to the control as a property of this
    // row. Local rows have no zone and skip this.
    if (auto* pControl = reinterpret_cast<IUIControl*>(nControl)) {
      stUIVar var;
      var.nProp = 406;
      var.nIndex = cell.nIndex;
      var.strValue = row.strZone;
      pControl->SetVar(var);
    }
  }
  m_pRenderer->DrawText(cell.x, cell.y + 2, 170, 20, szText, 12, 0, 0xFFFFFFFFu, 4);
}

int CBrickDig::OnHitWidget(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover == nullptr || pHover->nContainer != kAwardWidget) return 0;
  if (pHover->nIndex < 0 || pHover->nIndex >= kAwards || !m_awardItem[pHover->nIndex].IsMade()) return 0;
  // Asks the host for a tooltip. OnWidgetTip supplies the text and repeats the same index and icon
  // checks, since it is a separate call.
  pHover->bTipRequest = 1;
  return 1;
}

int CBrickDig::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip == nullptr || hub_services::Itemwise() == nullptr) return 1;
  if (pTip->nContainer != kAwardWidget) return 0;
  if (pTip->nIndex < 0 || pTip->nIndex >= kAwards || !m_awardItem[pTip->nIndex].IsMade()) return 0;
  m_awardItem[pTip->nIndex].CopyTip(pTip->szText, kTipRoom);
  return 1;
}

int CBrickDig::OnAmountInput(void* pRecord, EventParam, EventParam, EventParam) {
  const auto* pInput = static_cast<const stAmountRecord*>(pRecord);
  if (pInput == nullptr || pInput->nSrcContainer != kBoardWidget || pInput->nDstContainer != kBoardWidget) return 0;
  const int nKind = pInput->nSrcIndex;
  // The source index is the hammer kind. Three gold hammers cost 3 * 1000 = 3000, and an unknown
  // kind costs 0. The product is 64 bits wide, so a huge amount is held at the int limit and does
  // not wrap.
  const long long nPrice = nKind == kSilver ? kSilverPrice : nKind == kGold ? kGoldPrice : 0;
  if (m_pGameUI != nullptr) {
    // Only reports the price to the script. The purchase itself is a separate call through
    // lua_BuyBrickTools.
    m_pGameUI->FireUIEvent(kBrickEvent, "%d,%d,%d,%d", 3, nKind, pInput->nAmount, Clamp(nPrice * pInput->nAmount));
  }
  return 1;
}

// ---- script functions

int CBrickDig::lua_OnShowBrickDigDlg(lua_State* L) {
  CBrickDig* pSelf = Self();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  if (TruncatedIntArg(L, 1) != 0) {
    // The dialog opens without waiting for this reply. OnInfo fires the hammer event and asks for
    // the rankings when it arrives.
    pSelf->SendInfoQuery();
    pSelf->OpenDialog();
  } else {
    pSelf->CloseDialog();
  }
  return 0;
}

int CBrickDig::lua_GetBrickAward(lua_State* L) {
  CBrickDig* pSelf = Self();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const int nAward = TruncatedIntArg(L, 1);
  // The range check also matters for the request: SendOp treats a negative number as the end of
  // the arguments, so a claim would go out without its award.
  if (nAward >= 0 && nAward < kAwards) pSelf->SendOp(events_msg::kBrickClaim, nAward);
  return 0;
}

int CBrickDig::lua_GetAwardCount(lua_State* L) {
  CBrickDig* pSelf = Self();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const int nAward = TruncatedIntArg(L, 1);
  lua_pushinteger(L, nAward >= 0 && nAward < kAwards ? pSelf->m_anAwardCount[nAward] : 0);
  return 1;
}

int CBrickDig::lua_DoDig(lua_State* L) {
  CBrickDig* pSelf = Self();
  if (pSelf == nullptr || !HasArgCount(L, 2)) return 0;
  // The script passes a point measured from the board's corner. CellAt turns gaps and points
  // outside into -1, so such a click does nothing.
  const int nCell = pSelf->CellAt(TruncatedIntArg(L, 1), TruncatedIntArg(L, 2));
  if (nCell >= 0) pSelf->DigCell(nCell);
  return 0;
}

int CBrickDig::lua_DoBrickOp(lua_State* L) {
  CBrickDig* pSelf = Self();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  switch (TruncatedIntArg(L, 1)) {
    case 0: pSelf->StartAutoDig(); break;
    // Choosing a hammer, even the same one again, ends automatic digging, so a running sequence
    // does not carry on with a different kind.
    case 1: s_nSelectedHammer = kSilver, s_bAutoDig = false; break;
    case 2: s_nSelectedHammer = kGold, s_bAutoDig = false; break;
    case 3: pSelf->BuyHammers(kSilver, kPaymentBought, 1); break;
    case 4: pSelf->BuyHammers(kGold, kPaymentBought, 1); break;
    case 5: pSelf->TakeFreeHammer(); break;
    case 6: s_bKeepCursor = true; break;
    case 7: s_bKeepCursor = false; break;
    default: break;
  }
  return 0;
}

int CBrickDig::lua_GetExchangeStat(lua_State* L) {
  CBrickDig* pSelf = Self();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const int nAward = TruncatedIntArg(L, 1);
  // Returns 1 only for an award in range whose bit is set. The range is tested first, so the shift
  // never uses a number from outside it.
  lua_pushinteger(L, nAward >= 0 && nAward < kAwards && (pSelf->m_nExchangeFlags >> nAward & 1) != 0 ? 1 : 0);
  return 1;
}

int CBrickDig::lua_IsBrickActOpen(lua_State* L) {
  // Takes no arguments, so HasArgCount is not called and the Lua state is checked directly.
  if (Self() == nullptr || L == nullptr) return 0;
  lua_pushinteger(L, s_bActOpen ? 1 : 0);
  return 1;
}

int CBrickDig::lua_BuyBrickTools(lua_State* L) {
  CBrickDig* pSelf = Self();
  // Kind and count go on as the script gave them; BuyHammers checks both and sends nothing when
  // either is out of range.
  if (pSelf != nullptr && HasArgCount(L, 2)) pSelf->BuyHammers(TruncatedIntArg(L, 1), kPaymentBought, TruncatedIntArg(L, 2));
  return 0;
}

int CBrickDig::lua_SetDigRankType(lua_State* L) {
  CBrickDig* pSelf = Self();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  pSelf->m_nRankType = TruncatedIntArg(L, 1);
  // Fires at once from the lists already received, so the script gets the count and place for the
  // new type without waiting for the server.
  pSelf->FireRanking();
  return 0;
}
