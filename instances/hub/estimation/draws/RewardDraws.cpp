// The reward draws of the evaluation: draw records, start and stop, the
// chest panels, the wheels and their tips.
#include <cmath>
#include <cstdio>

#include "framework/ByteReader.h"
#include "framework/Request.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/estimation/Estimation.h"
#include "instances/hub/estimation/EstimationTexts.h"
#include "instances/hub/estimation/dialog/EstimationDialog.h"
#include "instances/hub/estimation/draws/RewardWheel.h"
#include "platform/Clock.h"

using namespace estimation_msg;

namespace {
constexpr float kPi = 3.1415927f;
// Frame 0 is the closed chest, 1 to 4 are the opening steps and 5 is the open chest, kept for the
// later states.
constexpr int kChestFrames = 6;
constexpr int kFirstChestDialog = 60;
}  // namespace

CRewardWheel* CEstimation::GetRewardWheel(int nKey) const {
  auto it = m_mapWheels.find(nKey);
  return it != m_mapWheels.end() ? it->second : nullptr;
}

// The map owns its wheels: storing another pointer under a key deletes the one held before, so a
// pointer from GetRewardWheel is dead after that. Storing the same pointer again must change
// nothing, or the wheel would be deleted while still in the map.
void CEstimation::SetRewardWheel(int nKey, CRewardWheel* pWheel) {
  auto it = m_mapWheels.find(nKey);
  if (it != m_mapWheels.end()) {
    if (it->second == pWheel) return;
    delete it->second;
  }
  m_mapWheels[nKey] = pWheel;
}

// The result points into m_vecDraws, so it holds only until ChangeDrawState adds a record or
// ResetDraws clears them. Null means the wheel has no record yet.
stRewardDraw* CEstimation::FindDraw(int nGroup, int nWheel) {
  for (stRewardDraw& draw : m_vecDraws) {
    if (draw.nGroup == nGroup && draw.nWheel == nWheel) return &draw;
  }
  return nullptr;
}

const stRewardDraw* CEstimation::FindDraw(int nGroup, int nWheel) const {
  return const_cast<CEstimation*>(this)->FindDraw(nGroup, nWheel);
}

void CEstimation::ChangeDrawState(int nGroup, int nWheel, int nState) {
  // Only the six wheels of the draw box get a record.
  if (!IsDrawWheel(nGroup, nWheel)) return;
  // An existing record changes nothing but its state, so a caller that begins a timed phase calls
  // ClearDrawTimer too, and does so afterwards: before a wheel's first draw there is no record to
  // clear.
  if (stRewardDraw* pDraw = FindDraw(nGroup, nWheel)) {
    pDraw->nState = nState;
    return;
  }
  stRewardDraw draw;
  draw.nGroup = nGroup;
  draw.nWheel = nWheel;
  draw.nState = nState;
  m_vecDraws.push_back(draw);
}

void CEstimation::ClearDrawTimer(int nGroup, int nWheel, std::uint32_t nTick) {
  if (stRewardDraw* pDraw = FindDraw(nGroup, nWheel)) {
    pDraw->nStartTick = nTick;
    pDraw->nElapsed = 0;
  }
}

// Adds the time since the last call and moves the start tick up to now, so no step counts twice.
// From tick 0xFFFFFFF0 to tick 0x10 the step is 32 ms.
void CEstimation::AddDrawElapsed(int nGroup, int nWheel, std::uint32_t nTick) {
  stRewardDraw* pDraw = FindDraw(nGroup, nWheel);
  if (pDraw == nullptr) return;
  // Ticks wrap: the step is taken modulo 2^32, and the sum stops at INT_MAX.
  const std::int64_t nSum = static_cast<std::int64_t>(pDraw->nElapsed) + static_cast<std::uint32_t>(nTick - pDraw->nStartTick);
  pDraw->nElapsed = nSum > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(nSum);
  pDraw->nStartTick = nTick;
}

int CEstimation::ReadDrawElapsed(int nGroup, int nWheel) const {
  const stRewardDraw* pDraw = FindDraw(nGroup, nWheel);
  return pDraw != nullptr ? pDraw->nElapsed : 0;
}

int CEstimation::GetAnimDuration(int nKind) { return nKind == 2 ? 800 : (nKind == 4 ? 3000 : 0); }

// More than a query: it moves a spinning wheel on by its elapsed time. From 1800 ms it asks for
// the stop once, and past 3000 ms it turns the spin into a result. The time itself grows only in
// DrawWheels, so a wheel that isn't drawn doesn't advance.
int CEstimation::QueryDrawState(int nGroup, int nWheel) {
  stRewardDraw* pDraw = FindDraw(nGroup, nWheel);
  if (pDraw == nullptr) return DRAW_CLOSED;
  if (pDraw->nState == DRAW_SPINNING && pDraw->nElapsed >= 1800 && pDraw->bStopSent == 0) {
    pDraw->bStopSent = 1;
    if (m_pNet != nullptr) SendOp(kOpDraw, login_msg::kMsgBufferSize, m_nLastPaid, kDrawStop, 2);
  }
  if (pDraw->nState == DRAW_SPINNING && pDraw->nElapsed > 3000) {
    pDraw->nState = DRAW_RESULT;
    return DRAW_RESULT;
  }
  // Reached one query after the change to a result. The timer isn't cleared by that change, so it
  // still reads over 3000 here, and bDoneFired keeps later frames from firing the event again.
  if (pDraw->nState == DRAW_RESULT && pDraw->nElapsed > 3000 && pDraw->bDoneFired == 0) {
    pDraw->bDoneFired = 1;
    if (m_pUI != nullptr) m_pUI->FireUIEvent(205, estimation_texts::RewardRandingOver(), nGroup, nWheel);
  }
  return pDraw->nState;
}

void CEstimation::ComputeSpin(int nGroup, int nWheel, bool& bDraw, float& fRotate, int& nRemanet) {
  const stRewardDraw* pDraw = FindDraw(nGroup, nWheel);
  if (pDraw == nullptr) return;
  const int nElapsed = pDraw->nElapsed;
  // The state is asked for only past 3000 ms, where the query itself turns the spin into a result.
  // Until then AdvanceSpin gets 0, which is no draw state.
  const int nStateAfter = nElapsed > 3000 ? QueryDrawState(nGroup, nWheel) : 0;
  AdvanceSpin(m_spin, nElapsed, nStateAfter, bDraw, fRotate, nRemanet);
}

// Answers 0 when the draw starts and -1 when it is refused: a wheel outside the draw box, one
// still opening or spinning, or a paid wheel the player can't afford.
int CEstimation::StartDraw(int nGroup, int nWheel) {
  if (!IsDrawWheel(nGroup, nWheel)) return -1;
  const int nState = QueryDrawState(nGroup, nWheel);
  if (nState == DRAW_OPENING || nState == DRAW_SPINNING) return -1;
  if (nGroup == 2 && m_pItemwise != nullptr && m_pItemwise->GetMoney4() < m_nPaidDrawCost) {
    CRealmworks* pHub = Hub();
    if (pHub != nullptr && pHub->GetTipsModule() != nullptr) pHub->GetTipsModule()->ShowRemind(21391, 0);
    return -1;
  }
  // These two outlive the call: OnWheelItems stamps them on the new wheel, and OnGuardPassed spins
  // the wheel they name.
  m_nCurGroup = nGroup;
  m_nCurWheel = nWheel;
  ChangeDrawState(nGroup, nWheel, DRAW_OPENING);
  ClearDrawTimer(nGroup, nWheel, platform::GetTickCount());
  if (m_pNet != nullptr) {
    // 0 is the free group and 1 the paid one, the same numbers as the keys of m_mapWheels, so
    // OnWheelResult finds its wheel by this value.
    m_nLastPaid = nGroup > 1 ? 1 : 0;
    SendOp(kOpDraw, login_msg::kMsgBufferSize, m_nLastPaid, kDrawStart, 2);
  }
  return 0;
}

void CEstimation::StopDraw(int nGroup, int nWheel) {
  m_nCurGroup = nGroup;
  m_nCurWheel = nWheel;
  if (m_pNet == nullptr) return;
  // Only a started wheel of the started group, at rest, spins: a stop of
  // anything else would spend a draw the player did not start.
  if (m_nLastPaid == -1 || !IsDrawWheel(nGroup, nWheel) || m_nLastPaid != (nGroup > 1 ? 1 : 0) ||
      QueryDrawState(nGroup, nWheel) != DRAW_AT_REST) {
    return;
  }
  char* pBody = FillRequest(
      m_pNet,
      [&](CByteWriter& w) {
        w.U8(0, kOpDraw).U8(1, static_cast<std::uint32_t>(m_nLastPaid)).U8(2, kDrawStop);
      },
      login_msg::kMsgBufferSize);
  if (pBody == nullptr) return;
  // A paid stop ends here with the wheel still at rest; OnGuardPassed makes it spin. The flag goes
  // up before the check is sent, so an answer that came during the call would count too.
  if (m_nLastPaid != 0) {
    if (m_pGuarded != nullptr) {
      m_bGuardPending = true;
      m_pGuarded->SendGuarded(kGuardKind, hub_msg::kMsgPWorld, nullptr, 0, 1, -1);
    }
    return;
  }
  // A free wheel needs no check and spins at once, its timer at zero so that the 1800 and 3000 ms
  // marks count from here.
  ChangeDrawState(nGroup, nWheel, DRAW_SPINNING);
  ClearDrawTimer(nGroup, nWheel, platform::GetTickCount());
}

void CEstimation::OnGuardPassed() {
  // Guard kind 6 is shared: only the check this member asked for counts.
  if (!m_bGuardPending) return;
  m_bGuardPending = false;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(409, "%s", "");
  ChangeDrawState(m_nCurGroup, m_nCurWheel, DRAW_SPINNING);
  ClearDrawTimer(m_nCurGroup, m_nCurWheel, platform::GetTickCount());
}

// The draw state isn't touched: the wheel stays at rest and can be stopped again.
void CEstimation::OnGuardCancelled() { m_bGuardPending = false; }

void CEstimation::ResetDraws() {
  m_vecDraws.clear();
  SetRewardWheel(0, nullptr);
  SetRewardWheel(1, nullptr);
}

void CEstimation::OnWheelItems(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  CRewardWheel* pWheel = new CRewardWheel(m_pDraw, m_pItemwise);
  pWheel->SetRecords(reply.Data() + kWheelAtItems, kWheelItemSize * kWheelItemCount);
  pWheel->BuildViews(true);
  SetRewardWheel(reply.U8(kWheelAtGroup) == 0 ? 0 : 1, pWheel);
  // WheelTip answers only for the wheel named here, since one CRewardWheel serves all three wheels
  // of its group.
  pWheel->m_nGroup = m_nCurGroup;
  pWheel->m_nWheel = m_nCurWheel;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(206, "%d, %d, %d", 0, m_nCurGroup, m_nCurWheel);
}

void CEstimation::OnWheelResult(const char* pPayload) {
  if (m_nLastPaid == -1) return;
  CRewardWheel* pWheel = GetRewardWheel(m_nLastPaid);
  if (pWheel == nullptr) return;
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  // The winner must be set before BuildViews(false), which looks it up among the records and turns
  // the views to it.
  pWheel->SetWinner(reply.I32(kResultAtItem), reply.I32(kResultAtUidLo), reply.I32(kResultAtUidHi));
  pWheel->BuildViews(false);
  if (m_nLastPaid == 0 && m_bSingle == 0) m_byDrawsUsed = static_cast<std::uint8_t>(m_byDrawsUsed + 1);
}

// ---- drawing

int CEstimation::DrawChestPanel(int nDialogId, IUIControl* pControl) {
  // Dialogs 60 to 62 are the free chests and 63 to 65 the paid ones. Dialog 64 gives (64 - 60) % 3
  // + 1 = 2, the second paid wheel.
  const int nGroup = nDialogId <= 62 ? 1 : 2;
  const int nWheel = (nDialogId - kFirstChestDialog) % 3 + 1;
  IImage* pChest = m_apImages[nGroup == 1 ? EST_IMG_CHEST_FREE : EST_IMG_CHEST_PAID];
  if (pChest == nullptr || pControl == nullptr) return 0;
  const stRect rect = ReadControlRect(pControl);
  const int x = rect.x, y = rect.y;
  int nFrame = -1;
  switch (QueryDrawState(nGroup, nWheel)) {
    case DRAW_CLOSED: nFrame = 0; break;
    case DRAW_OPENING: {
      const int t = ReadDrawElapsed(nGroup, nWheel);
      const int d = GetAnimDuration(2);
      // With d at 800 each step lasts 160 ms: t = 160 still shows frame 1, t = 161 shows frame 2,
      // and past 640 the chest is open and the wheel comes to rest.
      nFrame = t <= d / 5 ? 1 : t <= 2 * d / 5 ? 2 : t <= 3 * d / 5 ? 3 : t <= 4 * d / 5 ? 4 : kChestFrames - 1;
      if (nFrame == kChestFrames - 1) {
        ChangeDrawState(nGroup, nWheel, DRAW_AT_REST);
        ClearDrawTimer(nGroup, nWheel, platform::GetTickCount());
      }
      break;
    }
    case DRAW_AT_REST:
    case DRAW_SPINNING:
    case DRAW_RESULT: nFrame = kChestFrames - 1; break;
    default: break;
  }
  if (nFrame >= 0) pChest->Draw(x - 1, y + 52, nFrame);
  return 0;
}

void CEstimation::DrawWheels(IUIControl*) {
  CRealmworks* pHub = Hub();
  if (m_pDialog == nullptr || m_pUI == nullptr || pHub == nullptr || pHub->GetEstimation() != this) return;
  IUIControl* pControl = m_pUI->FindControl(estimation_texts::WheelControl());
  if (pControl == nullptr) return;
  const stRect rect = ReadControlRect(pControl);
  const int nBaseX = rect.x, nBaseY = rect.y;
  const std::uint32_t kWhite = stColor(255, 255, 255, 255).ToArgb();
  IImage* pCount = m_apImages[EST_IMG_COUNT_BACK];
  for (int g = 1; g <= 2; ++g) {
    IImage* pFrame = m_apImages[g == 1 ? EST_IMG_FRAME_FREE : EST_IMG_FRAME_PAID];
    if (pFrame == nullptr || m_apImages[g == 1 ? EST_IMG_CHEST_FREE : EST_IMG_CHEST_PAID] == nullptr) return;
    CRewardWheel* pWheel = GetRewardWheel(g - 1);
    int bx = nBaseX, by = nBaseY;
    m_pDialog->OffsetForMode(g, nBaseX, nBaseY, &bx, &by);
    for (int w = 1; w <= 3; ++w) {
      const stKeyFrame& L = CEstimationDialog::FindLayout(g * 3 + w - 4);
      // The row's fields are offset pairs here, not frames. In row 0 the centre lies 57 + 33 + 40
      // + 20 = 150 right of the base and 17 + 6 + 53 + 99 = 175 below it; the first slot is at 96,
      // which makes the radius 79.
      const stPoint center(bx + L.nStart + L.x + L.w + 20, by + L.nEnd + L.y + L.h + 99);
      const stPoint first(bx + L.nStart + L.x + L.w + 20, by + L.nEnd + L.y + L.h + 20);
      const float vx = static_cast<float>(first.x - center.x), vy = static_cast<float>(first.y - center.y);
      // Turns the vector from the centre to the first slot by a radians. Screen y grows downwards,
      // so the slots run anticlockwise: a quarter turn takes (0, -79) to (-79, 0), left of the
      // centre.
      auto slotPos = [&](float a) {
        const int dx = static_cast<int>(std::cos(a) * vx + std::sin(a) * vy);
        const int dy = static_cast<int>(-std::sin(a) * vx + std::cos(a) * vy);
        return stPoint(center.x + dx, center.y + dy);
      };
      auto drawFrame = [&](stPoint pos) {
        pFrame->SetPivot(20, 20);
        pFrame->Draw(pos.x, pos.y, 0);
        pFrame->SetPivot(0, 0);
      };
      switch (QueryDrawState(g, w)) {
        case DRAW_OPENING: AddDrawElapsed(g, w, platform::GetTickCount()); break;
        case DRAW_AT_REST:
          for (int k = 0; k < 8; ++k) {
            const stPoint pos = slotPos(static_cast<float>(k) * kPi / 4);
            drawFrame(pos);
            if (pWheel != nullptr) pWheel->DrawItem(k + 1, pos.x, pos.y, 20, 20, 0.0f, pCount, kWhite);
          }
          break;
        case DRAW_SPINNING: {
          // The time moves on before ComputeSpin, so the angle belongs to this frame.
          AddDrawElapsed(g, w, platform::GetTickCount());
          bool bDraw = true;
          float fRotate = 0.0f;
          int nRemanet = 0;
          ComputeSpin(g, w, bDraw, fRotate, nRemanet);
          if (!bDraw) break;
          for (int k = 0; k < 8; ++k) {
            const stPoint pos = slotPos(static_cast<float>(k) * kPi / 4 + fRotate * kPi / 180);
            drawFrame(pos);
            if (pWheel == nullptr) continue;
            pWheel->DrawItem(k + 1, pos.x, pos.y, 20, 20, 0.0f, pCount, kWhite);
            for (int m = 1; m <= nRemanet; ++m) {
              // Later copies are fainter: nRemanet = 3 gives alphas 170, 85 and 0. At 0 the loop
              // doesn't run, so nothing is divided by it.
              const int nAlpha = 255 - m * 255 / nRemanet;
              pWheel->DrawItem(k + 1, pos.x, pos.y, 20, 20, fRotate - static_cast<float>(m) * 0.01f / static_cast<float>(nRemanet),
                               pCount, stColor(255, 255, 255, nAlpha).ToArgb());
            }
          }
          break;
        }
        case DRAW_RESULT:
          drawFrame(first);
          if (pWheel != nullptr) pWheel->DrawItem(0, first.x, first.y, 20, 20, 0.0f, pCount, kWhite);
          break;
        default: break;
      }
    }
  }
}

int CEstimation::WheelTip(void* pRecord) {
  stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
  pTip->szText[0] = 0;
  const int c = pTip->nIndex;
  CRewardWheel* pWheel = c < 40 ? GetRewardWheel(0) : (c >= 41 && c <= 69 ? GetRewardWheel(1) : nullptr);
  if (pWheel == nullptr) return 1;
  const int G = pWheel->m_nGroup, W = pWheel->m_nWheel;
  // The index is (G - 1) * 30 + W * 10 plus a slot digit from 1 to 9. Index 52 is digit 2 of the
  // second paid wheel, as 30 + 20 = 50. An index that names another wheel than the stored one
  // leaves the text empty.
  const long long nLow = static_cast<long long>(G - 1) * 30 + static_cast<long long>(W) * 10;
  if (!(nLow < c && c < nLow + 10)) return 1;
  int e = c % 10;
  bool bTip = false;
  // A finished wheel shows just the winner, in the first slot, so digit 1 then asks for it with
  // -1. Otherwise a tip needs the wheel at rest.
  if (e == 1 && pWheel->WinItemId() != 0 && QueryDrawState(G, W) == DRAW_RESULT) {
    e = -1;
    bTip = true;
  } else {
    bTip = QueryDrawState(G, W) == DRAW_AT_REST;
  }
  if (!bTip) return 1;
  const char* szText = pWheel->GetTipText(e);
  if (szText == nullptr) szText = estimation_texts::NoTipText();
  std::snprintf(pTip->szText, sizeof pTip->szText, "%s", szText);
  return 1;
}
