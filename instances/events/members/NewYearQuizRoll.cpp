// The new-year dice roll: the die falls into its window, bounces ten times
// while it moves right, shows its face for five seconds and the notice
// names the NPC that hands out the gift; and the member's two dialogs.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/members/NewYearQuiz.h"
#include "instances/events/members/NewYearQuizTexts.h"
#include "protocol/events/Messages.h"
#include "protocol/hub/Messages.h"

using namespace events_msg;

namespace {
constexpr int kOnShowWindow = 86;
constexpr int kGiftNotice = 55209;
constexpr int kUnknownNpcId = 49000101;
constexpr int kNpcLinkType = 6;
constexpr int kRollDialog = 99, kPictureDialog = 100;

// Y grows downwards, so the die starts at 0 and touches the floor at 400.
constexpr float kFloorY = 400.0f;
// The speed is constant in both directions: the first fall takes 400 / 800 = 0.5 s, and a 20 ms
// frame moves the die 16 px down and 5 px right.
constexpr float kFallPxPerS = 800.0f, kMovePxPerS = 250.0f;
constexpr int kBounces = 10;
// After bounce n the die rises until y <= 400 x h(n).
constexpr float kBounceHeights[kBounces] = {0.5f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 0.96f, 0.97f, 0.98f, 0.99f};
constexpr int kRollFrames = 10, kRollFrameMs = 100, kShowMs = 5000;

// The (title, action) pairs the text index selects.
struct stGiftText {
  const char* szTitle;
  const char* szAction;
};
constexpr const char* kGift = "领取春节礼物";
constexpr const char* kHelp = "请神仙帮忙";
constexpr stGiftText kGiftTexts[] = {
    {"十全", kGift}, {"吉祥", kGift}, {"如意", kGift},   {"送福童子", kHelp}, {"升平", kGift},
    {"春喜", kGift}, {"富贵", kGift}, {"招财", kGift},   {"进宝", kGift},     {"太白星君", kHelp},
    {"三元", kGift}, {"四喜", kGift}, {"五福", kGift},   {"六顺", kGift},     {"齐天大圣", kHelp}};
// Taken from the table itself, so a pair added there also widens the index check in
// ShowGiftNotice.
constexpr int kGiftTextCount = static_cast<int>(sizeof kGiftTexts / sizeof kGiftTexts[0]);

// Process-wide, as the die is one per process.
int g_nRollFrameMs = 0;
// Time the face has been shown; OnRollResult clears it along with the frame timer, so a new roll
// does not inherit time from the last.
int g_nShowMs = 0;

// A float offset as a pixel count (an offset past the int range stays at its end).
int ToPixels(float f) {
  // A NaN fails both comparisons below and would reach the cast, whose result is then undefined.
  if (std::isnan(f)) return 0;
  if (f >= 2147483647.0f) return INT32_MAX;
  if (f <= -2147483648.0f) return INT32_MIN;
  return static_cast<int>(f);
}
}  // namespace

void CNewYearQuiz::OnRollResult(const char* pPayload) {
  if (pPayload == nullptr) return;
  // The payload begins at the reply's data part, so only the bytes after that offset may be read.
  const CByteReader record(pPayload, hub_msg::kDrawReplySize - hub_msg::kDrawAtData);
  m_roll.nFace = record.I8(kNewYearRollAtFace);
  m_roll.nNpcId = record.I32(kNewYearRollAtNpc);
  m_roll.nTextIndex = record.I8(kNewYearRollAtText);
  // A roll that arrives while another still runs starts from the top and
  // shows its face the whole five seconds.
  if (m_nRollPhase == kFalling || m_nRollPhase == kBouncing) ResetDie();
  g_nRollFrameMs = 0;
  g_nShowMs = 0;
  // Starting from the showing phase, this call itself resets the die and hides the window, so the
  // window has to be shown after it and not before.
  SetRollPhase(kFalling);
  ShowRollWindow(1);
}

void CNewYearQuiz::ShowRollWindow(int nShown) {
  if (m_pUI != nullptr) m_pUI->FireUIEvent(kOnShowWindow, newyear_texts::ShowWindowFormat(), newyear_texts::RollWindow(), nShown);
}

void CNewYearQuiz::ResetDie() {
  m_fDieX = 0.0f;
  m_fDieY = 0.0f;
  m_nBounceCount = 0;
  m_nRollPhase = kIdle;
  m_nDirection = 1;
  m_nRollFrame = 0;
}

// The one place where a phase change has side effects: leaving the showing phase clears the die
// and closes the window, and entering it raises the notice.
void CNewYearQuiz::SetRollPhase(int nPhase) {
  if (m_nRollPhase == kShowing && nPhase != kShowing) {
    ResetDie();
    ShowRollWindow(0);
  }
  // Must follow the reset, which puts the phase to idle; set earlier, the new phase would be lost.
  m_nRollPhase = nPhase;
  if (nPhase == kShowing) ShowGiftNotice();
}

void CNewYearQuiz::ShowGiftNotice() {
  if (m_pNpcTable == nullptr || m_pTips == nullptr) return;
  stHeadTipsNode link;
  link.nType = kNpcLinkType;
  std::string_view name = newyear_texts::UnknownNpc();
  link.nId = kUnknownNpcId;
  if (const void* pRow = m_pNpcTable->Find(m_roll.nNpcId, 4)) {
    const int nRowSize = m_pNpcTable->GetRowSize();
    const CByteReader row(pRow, nRowSize > 0 ? static_cast<std::size_t>(nRowSize) : 0);
    link.nId = row.I32(kNpcAtLinkId);
    name = row.Text(kNpcAtName, row.Size());
  }
  // The link's name field keeps its terminator; a cut never splits a character.
  name = GbkWholePrefix(name, sizeof link.szName - 1);
  std::memcpy(link.szName, name.data(), name.size());
  link.szName[name.size()] = '\0';
  // An index outside the table falls back to the first pair: 15 or -1 both read entry 0.
  const int nIndex = m_roll.nTextIndex >= 0 && m_roll.nTextIndex < kGiftTextCount ? m_roll.nTextIndex : 0;
  m_pTips->ShowRemindFmt(0, kGiftNotice, &link, newyear_texts::GiftNoticeFormat(), static_cast<int>(m_roll.nFace),
                         kGiftTexts[nIndex].szTitle, kGiftTexts[nIndex].szAction);
}

// Moves the die, counts its bounces and ends the roll. Going down past the floor counts a bounce
// and turns it up; reaching that bounce's height turns it down again. After bounce 1 it rises to
// 400 x 0.5 = 200, after bounce 2 only to 300, so the hops get lower.
void CNewYearQuiz::UpdateDie(int nElapsedMs) {
  const float fSeconds = static_cast<float>(nElapsedMs) / 1000.0f;
  if (m_nRollPhase == kBouncing) m_fDieX += fSeconds * kMovePxPerS;
  if (m_nRollPhase == kFalling || m_nRollPhase == kBouncing) {
    m_fDieY += fSeconds * kFallPxPerS * static_cast<float>(m_nDirection);
    // The count is read before this frame's bounce is added, so the move to the right begins one
    // frame after the first touch.
    if (m_nBounceCount == 1) SetRollPhase(kBouncing);
    // The tenth touch ends the roll on the next frame. The phase is no longer bouncing after that,
    // so the notice is raised once per roll.
    if (m_nBounceCount >= kBounces) {
      m_nBounceCount = kBounces;
      SetRollPhase(kShowing);
    }
    if (m_nDirection == 1 && m_fDieY >= kFloorY) {
      ++m_nBounceCount;
      m_nDirection = -1;
    }
    if (m_nDirection == -1) {
      // Guards the table lookup below, which uses the bounce number less one as its index.
      if (m_nBounceCount < 1 || m_nBounceCount > kBounces) return;
      if (m_fDieY <= kFloorY * kBounceHeights[m_nBounceCount - 1]) m_nDirection = 1;
    }
  }
  if (m_nRollPhase == kFalling || m_nRollPhase == kBouncing) {
    g_nRollFrameMs = Clamped(static_cast<std::int64_t>(g_nRollFrameMs) + nElapsedMs);
    if (g_nRollFrameMs >= kRollFrameMs) {
      m_nRollFrame = (m_nRollFrame + 1) % kRollFrames;
      g_nRollFrameMs = 0;
    }
  }
  if (m_nRollPhase == kShowing) {
    g_nShowMs = Clamped(static_cast<std::int64_t>(g_nShowMs) + nElapsedMs);
    // True from 5000 ms on; the phase change then resets the die and hides the window.
    if (g_nShowMs > kShowMs - 1) {
      SetRollPhase(kIdle);
      g_nShowMs = 0;
    }
  }
}

// ---- drawing

int CNewYearQuiz::OnDrawPanel(void* pRecord, EventParam nArg1, EventParam, EventParam) {
  // The first event argument carries the address of the dialog's control, which gives the place to
  // paint at.
  IUIControl* pControl = reinterpret_cast<IUIControl*>(nArg1);
  if (pRecord == nullptr || pControl == nullptr) return 0;
  const int nDialog = static_cast<const stDrawDialogRecord*>(pRecord)->nDialogId;
  if (nDialog != kRollDialog && nDialog != kPictureDialog) return 0;
  int x = 0, y = 0, w = 0, h = 0;
  pControl->GetRect(&x, &y, &w, &h);
  if (nDialog == kRollDialog) {
    // The die's position is relative to the window: a window at x = 300 and a die at 62.5 draw at
    // 362.
    DrawDie(Clamped(static_cast<std::int64_t>(x) + ToPixels(m_fDieX)), Clamped(static_cast<std::int64_t>(y) + ToPixels(m_fDieY)));
  } else {
    DrawPicture(x, y);
  }
  return 0;
}

void CNewYearQuiz::DrawDie(int x, int y) {
  if (m_nRollPhase == kFalling || m_nRollPhase == kBouncing) {
    if (m_pRollImage != nullptr) m_pRollImage->DrawFrame(x, y, m_nRollFrame, 0, -1);
  } else if (m_nRollPhase == kShowing && m_roll.nFace >= 1 && m_roll.nFace <= 6) {
    // Faces count from 1 and frames from 0, so face 6 is frame 5; a face outside 1 to 6 draws
    // nothing.
    if (m_pFaceImage != nullptr) m_pFaceImage->DrawFrame(x, y, m_roll.nFace - 1, 0, -1);
  }
}

void CNewYearQuiz::DrawPicture(int x, int y) {
  IImage* pPicture = m_picture.At(0);
  if (m_nPictureFrame == -1 || pPicture == nullptr) return;
  // The clamp is stored, not just used for drawing: with 12 frames a counter of 12 goes back to
  // 11, which keeps the last frame on screen. An image reporting no frames gives 0.
  m_nPictureFrame = std::clamp(m_nPictureFrame, 0, std::max(pPicture->GetFrameCount() - 1, 0));
  pPicture->DrawFrame(x, y, m_nPictureFrame, 0, -1);
}
