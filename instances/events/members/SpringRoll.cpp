// The spring festival's lucky roll: the roll at an NPC, four dice split
// from the server's total and animated one after the other, the marker
// moving five cells a second to its cell, the arrival told to the server
// once, and the board the server sends after it shown three seconds later.
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/ByteReader.h"
#include "framework/Helpers.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/members/SpringAct.h"
#include "instances/hub/core/HubTexts.h"
#include "platform/Clock.h"
#include "protocol/events/Messages.h"

using namespace events_msg;

namespace {

constexpr int kLuckyRollEvent = 626;  // OnUpdateLuckyRoll
constexpr int kRollTokenSubType = 227;
constexpr int kNoTokenRemind = 25074, kRollingRemind = 31672;
constexpr int kRollTimeoutMs = 30000, kBoardDelayMs = 3000;
// The dice overlap: each rolls for 1000 ms from its own delay, so they settle at about 1100, 1400,
// 1700 and 2000 ms.
constexpr int kDieDelays[4] = {100, 400, 700, 1000};
constexpr int kDieDurationMs = 1000;
constexpr int kCellsPerSecond = 5;
constexpr std::size_t kTipRoom = 1280;
// The images: the select frame, the six faces, the three count backgrounds.
constexpr std::size_t kSelectImage = 0, kFirstFace = 1, kFirstCount = 7;

enum : int { kOpBoard = 1, kOpRoll = 2, kOpArrived = 3, kOpNewBoard = 4, kOpFive = 5 };

// The marker's last shown cell, for the diagnostic line.
int s_nLastShownCell = 0;

}  // namespace

// The order of the Add calls has to match the index constants: select frame 0, faces 1 to 6, count
// backgrounds 7 to 9. The set is released first so that a second call fills it from the start.
void CSpringAct::LoadImages() {
  IDrawDevice* pDevice = hub_services::Renderer();
  m_images.Release();
  m_images.Add(pDevice, "Res/UIRes/Realmworks/SpringFestival/selectimg.gsa");
  for (int nFace = 1; nFace <= 6; ++nFace) {
    char szPath[64];
    std::snprintf(szPath, sizeof(szPath), "res/uires/Activities/ThreeYear/Roll%d.gsa", nFace);
    m_images.Add(pDevice, szPath);
  }
  m_images.Add(pDevice, hub_texts::NumberImage1());
  m_images.Add(pDevice, hub_texts::NumberImage2());
  m_images.Add(pDevice, hub_texts::NumberImage3());
}

int CSpringAct::lua_LuckyRollOprate(lua_State* L) {
  CSpringAct* pSelf = GetSingleton();
  if (pSelf != nullptr && L != nullptr && lua_gettop(L) >= 1) pSelf->Operate(TruncatedIntArg(L, 1));
  return 0;
}

void CSpringAct::Operate(int nOperation) {
  switch (nOperation) {
    case 0:
      // The board is requested only while no cell holds an item, so reopening the dialog keeps the
      // one already there.
      if (!BoardHasItem()) SendRoll(kOpBoard, true);
      break;
    case 1: {
      if (m_bRolling) break;
      if (IItemwise* pItemwise = hub_services::Itemwise()) {
        // Without a token the roll stops here with a reminder. When the item logic is not
        // available the check is skipped and the request still goes out.
        if (!pItemwise->FindItemsBySubType(kRollTokenSubType, 1, 1, nullptr, nullptr, nullptr)) {
          if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowRemind(kNoTokenRemind, 0);
          break;
        }
      }
      // The roll counts as running only once the request was handed over, so a failed send leaves
      // the player free to try again. The timeout covers a reply that does not come.
      if (SendRoll(kOpRoll, true)) {
        m_dwMoveStart = 0;
        m_bMoveStarted = false;
        m_bRolling = true;
        m_nRollTimeout = kRollTimeoutMs;
      }
      break;
    }
    case 2: SendRoll(kOpFive, true); break;
    case 3:
      if (m_bRolling) {
        if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowRemind(kRollingRemind, 0);
      } else {
        SendRoll(kOpNewBoard, true);
      }
      break;
    default: break;
  }
}

// The arrival is sent without an NPC: its id goes out as 0 and the NPC module is not needed. The
// other operations fail when that module is absent.
bool CSpringAct::SendRoll(int nOperation, bool bWithNpc) {
  ILoginMgr* pNet = hub_services::Net();
  if (pNet == nullptr || (bWithNpc && m_pNpcModule == nullptr)) return false;
  CEventRequest request(pNet, true);
  if (!request.Ok()) return false;
  request.Body()
      .U8(0, kGroupActivityOp)
      .U16(kOpReqAtSubOp, kSubOpSpringRoll)
      .I32(kRollReqAtNpc, bWithNpc ? m_pNpcModule->GetOpenNpcId() : 0)
      .U8(kRollReqAtOp, static_cast<unsigned>(nOperation));
  if (nOperation == kOpFive) request.Body().I32(kRollReqAtValue, 1);
  request.Send(kMsgActivity);
  return true;
}

// ---- replies

void CSpringAct::OnRollReply(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0) return;
  if (!AcceptResult(hub_services::Tips(), ReplyResult(body))) return;
  // Drops roll results too, not just boards; a roll waiting for one is then ended by its timeout.
  if (hub_services::Itemwise() == nullptr) return;
  switch (ReplyOp(body)) {
    case kOpBoard:
    case kOpNewBoard:
      // Both board replies fill the cells alike and differ only in the event: 1 with the roll info
      // for the first board, 2 alone for a new one.
      m_nRollInfo = body.I32(kRollAtInfo);
      FillBoard(body.Sub(kRollAtBoard, kRollBoardSize));
      if (m_pGameUI != nullptr) {
        if (ReplyOp(body) == kOpBoard) {
          m_pGameUI->FireUIEvent(kLuckyRollEvent, "%d,%d", 1, m_nRollInfo);
        } else {
          m_pGameUI->FireUIEvent(kLuckyRollEvent, "%d", 2);
        }
      }
      break;
    case kOpRoll: {
      const int nTotal = body.I8(kRollAtTotal);
      if (m_pDebugLog != nullptr) m_pDebugLog->Print("m_chRollTotalPoint:%d", nTotal);
      // A total four dice cannot show ends the roll instead of animating.
      if (!SplitRoll(nTotal)) {
        ResetRoll();
        break;
      }
      m_chRollTotalPoint = static_cast<std::int8_t>(nTotal);
      m_nRollInfo = body.I32(kRollAtRollInfo);
      if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kLuckyRollEvent, "%d,%d", 1, m_nRollInfo);
      break;
    }
    case kOpArrived:
      // Copied rather than shown, because the marker has only just arrived. Update counts the
      // delay down and RefreshBoard then reads this copy.
      body.Copy(kRollAtBoard, m_abPendingBoard, kRollPendingSize);
      m_nBoardDelay = kBoardDelayMs;
      break;
    default: break;
  }
}

void CSpringAct::FillBoard(const CByteReader& board) {
  // The previous board's items go first, on every path.
  ClearBoard();
  IItemwise* pItemwise = hub_services::Itemwise();
  for (int i = 0; i < kRollCells; ++i) {
    // A cell starts with the item number in four bytes, followed by its count in one byte.
    const std::size_t nAt = static_cast<std::size_t>(i) * kRollCellSize;
    m_vecCell[i].nCount = board.U8(nAt + 4);
    m_vecCell[i].item.Make(pItemwise, board.I32(nAt));
  }
  m_nCellCount = kRollCells;
}

// Leaves m_nCellCount alone; Release sets it to 0 and FillBoard to the full board after calling
// this.
void CSpringAct::ClearBoard() {
  for (stRollCell& cell : m_vecCell) {
    cell.item.Release();
    cell.nCount = 0;
  }
}

// Looks at the items and not at m_nCellCount, so a board on which no item could be made counts as
// empty and may be requested again.
bool CSpringAct::BoardHasItem() const {
  return std::any_of(std::begin(m_vecCell), std::end(m_vecCell), [](const stRollCell& c) { return c.item.IsMade(); });
}

void CSpringAct::RefreshBoard() {
  if (hub_services::Itemwise() == nullptr) return;
  FillBoard(CByteReader(m_abPendingBoard, kRollBoardSize));
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kLuckyRollEvent, "%d", 2);
  // Ends the roll only after the new board is in place; from here on the player can roll again.
  ResetRoll();
}

bool CSpringAct::SplitRoll(int nTotal) {
  if (nTotal < 4 || nTotal > 24) return false;
  int nRest = nTotal;
  for (int i = 0; i < 4; ++i) {
    stRollDie& die = m_arrDice[i];
    if (i < 3) {
      // The bounds keep the rest within reach of the dice still to come. With a total of 20 the
      // first die is 2..6, as three dice show at most 18; if it is 2, the others are forced to 6.
      // With a total of 5 the first die is at most 2, leaving 1 for each of the others.
      const int nLow = std::max(1, nRest - 6 * (3 - i));
      const int nHigh = std::min(6, nRest - (3 - i));
      die.nValue = RandomRange(nLow, nHigh);
    } else {
      // The bounds of the third die leave 1..6 here, so no check is needed.
      die.nValue = nRest;
    }
    nRest -= die.nValue;
    // The delay is what starts a die: Update moves it from waiting to rolling when this runs out.
    // The state is not set here and relies on ResetRoll having put it back to 0.
    die.nDelay = kDieDelays[i];
    die.nDuration = kDieDurationMs;
  }
  return true;
}

// The pending board and its delay are not touched, so a board already received still appears when
// the timeout ends the roll. A die with state 0 and delay 0 stays at rest in Update, and the
// marker returns to cell 0 on the next MoveMarker.
void CSpringAct::ResetRoll() {
  m_chRollTotalPoint = 0;
  m_bStopSent = m_bMoving = m_bRolling = m_bArrived = m_bMoveStarted = false;
  m_nRollTimeout = 0;
  for (stRollDie& die : m_arrDice) die = stRollDie();
}

// ---- the frame

void CSpringAct::Update(int nElapsedMs) {
  for (stRollDie& die : m_arrDice) {
    if (die.nDelay > 0) {
      die.nDelay -= nElapsedMs;
      if (die.nDelay <= 0) {
        die.nDelay = 0;
        die.nState = 1;
      }
    }
    // Not an else branch: the frame that ends the delay also counts towards the rolling time, so a
    // single frame of 5000 ms settles all four dice.
    if (die.nState == 1) {
      die.nDuration -= nElapsedMs;
      if (die.nDuration <= 0) {
        die.nDuration = 0;
        die.nState = 2;
      }
    }
  }
  // The dice stay settled until ResetRoll, so without the m_bMoving test the start tick would be
  // renewed every frame and the marker would not advance.
  if (!m_bMoving && std::all_of(std::begin(m_arrDice), std::end(m_arrDice), [](const stRollDie& d) { return d.nState == 2; })) {
    m_bMoving = true;
    m_dwMoveStart = platform::GetTickCount();
    m_bMoveStarted = true;
    m_nSelectPos = 0;
  }
  if (m_nBoardDelay > 0) {
    m_nBoardDelay -= nElapsedMs;
    if (m_nBoardDelay <= 0) {
      m_nBoardDelay = 0;
      RefreshBoard();
    }
  }
  MoveMarker();
  if (m_nRollTimeout > 0) {
    // Runs from the request to the new board, not per step. The longest roll needs about 2 s for
    // the dice, 4.8 s for 24 cells and 3 s for the board, plus the server's replies, well under
    // the 30 s.
    m_nRollTimeout -= nElapsedMs;
    if (m_nRollTimeout <= 0) ResetRoll();
  }
}

void CSpringAct::MoveMarker() {
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  const std::uint32_t nElapsed = platform::GetTickCount() - m_dwMoveStart;
  if (!m_bMoving || !m_bMoveStarted || static_cast<std::int32_t>(nElapsed) <= 0) {
    m_nSelectPos = 0;
    return;
  }
  const int nTotal = m_chRollTotalPoint;
  // Multiplied in 64 bits, as five times the elapsed time could pass 32 bits. 1400 ms gives 7
  // steps.
  const int nSteps = static_cast<int>(static_cast<std::uint64_t>(nElapsed) * kCellsPerSecond / 1000);
  m_nSelectPos = nSteps;
  if (nSteps <= 0) return;
  // The arrival belongs to this roll: told once, however long the frames.
  if (!m_bArrived && nSteps >= nTotal) {
    // Both flags are set before the send and its result is not looked at, so the arrival is not
    // repeated in later frames. For a total of 17 this happens at 3400 ms.
    m_bArrived = true;
    if (!m_bStopSent) {
      m_bStopSent = true;
      SendRoll(kOpArrived, false);
    }
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kLuckyRollEvent, "%d,%d", 3, nTotal % kRollCells);
  }
  // Held at the total so the marker stops there, then wrapped: a total of 24 on twenty cells ends
  // on cell 4. The count is 0 before the first board, hence the test before the modulo.
  m_nSelectPos = std::min(nSteps, nTotal);
  if (m_nCellCount > 0) m_nSelectPos %= m_nCellCount;
  if (m_nSelectPos != s_nLastShownCell) {
    s_nLastShownCell = m_nSelectPos;
    if (m_pDebugLog != nullptr) m_pDebugLog->Print("m_nSelectPos:%d", m_nSelectPos);
  }
}

// ---- drawing

int CSpringAct::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  const stDrawCellRecord* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  // Also protects the modulo further down, since a count of 0 lets no index through.
  if (pCell == nullptr || pCell->nIndex < 0 || pCell->nIndex >= m_nCellCount) return 0;
  const stRollCell& cell = m_vecCell[pCell->nIndex];
  if (cell.item.IsMade()) {
    cell.item.Draw(static_cast<const stItemCell*>(pRecord));
    // The background follows the number of digits: a count of 7 uses image 7, 42 uses image 8 and
    // 150 uses image 9.
    const int nDigits = cell.nCount >= 100 ? 3 : cell.nCount >= 10 ? 2 : 1;
    IImage* pImage = m_images.At(kFirstCount + static_cast<std::size_t>(nDigits) - 1);
    IDrawDevice* pDevice = hub_services::Renderer();
    if (pImage != nullptr) {
      // Places the count in the lower right corner, 2 pixels in: a cell at x 100, 40 wide, with a
      // 16 wide image gives 122. Worked out in 64 bits and clamped before the cast so that extreme
      // coordinates cannot overflow.
      const long long nX = static_cast<long long>(pCell->x) + pCell->nWidth - pImage->GetWidth() - 2;
      const long long nY = static_cast<long long>(pCell->y) + pCell->nHeight - pImage->GetHeight() - 2;
      const int x = static_cast<int>(std::clamp<long long>(nX, INT32_MIN, INT32_MAX));
      const int y = static_cast<int>(std::clamp<long long>(nY, INT32_MIN, INT32_MAX));
      pImage->Draw(x, y, 0);
      if (pDevice != nullptr) {
        char szCount[8];
        std::snprintf(szCount, sizeof(szCount), "%d", cell.nCount);
        pDevice->DrawText(x, y, pImage->GetWidth(), pImage->GetHeight(), szCount, 12, 0, 0xFFFFFFFFu, 5);
      }
    }
  }
  // Drawn after the item so that the frame lies over it, and for cells without an item as well.
  // With no roll moving the position is 0, which marks the first cell.
  if (m_images.At(kSelectImage) != nullptr && m_nSelectPos >= 0 && pCell->nIndex == m_nSelectPos % m_nCellCount) {
    m_images.Draw(kSelectImage, static_cast<int>(std::max<long long>(INT32_MIN, pCell->x - 7LL)),
                  static_cast<int>(std::max<long long>(INT32_MIN, pCell->y - 19LL)), 0);
  }
  return 0;
}

int CSpringAct::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip == nullptr || pTip->nIndex < 0 || pTip->nIndex >= m_nCellCount) return 0;
  return m_vecCell[pTip->nIndex].item.CopyTip(pTip->szText, kTipRoom) ? 1 : 0;
}

int CSpringAct::OnDrawPanel(void* pRecord, EventParam nArg1, EventParam, EventParam) {
  IUIControl* pControl = reinterpret_cast<IUIControl*>(nArg1);
  if (pRecord == nullptr || pControl == nullptr) return 0;
  int x = 0, y = 0, w = 0, h = 0;
  pControl->GetRect(&x, &y, &w, &h);
  // Seven frames of 120 ms make a cycle of 840 ms. It is taken from the global tick, so all
  // rolling dice show the same frame number.
  const int nFrame = static_cast<int>(platform::GetTickCount() / 120 % 7);
  for (int i = 0; i < 4; ++i) {
    const stRollDie& die = m_arrDice[i];
    const int nX = static_cast<int>(std::min<long long>(INT32_MAX, x + 60LL * i));
    if (die.nState == 1) {
      // While rolling, the image goes by the die's place and says nothing of its value: the first
      // die uses face image 1, the fourth uses 4.
      if (IImage* pImage = m_images.At(kFirstFace + static_cast<std::size_t>(i))) pImage->DrawFrame(nX, y, nFrame, 0, -1);
    } else if (die.nState == 2 && die.nValue >= 1 && die.nValue <= 6) {
      // Once settled, the value selects the image, so a 6 uses index 6. A waiting die is not drawn
      // at all.
      if (IImage* pImage = m_images.At(kFirstFace + static_cast<std::size_t>(die.nValue) - 1)) {
        pImage->DrawFrame(nX, y, 12, 0, -1);
      }
    }
  }
  return 0;
}
