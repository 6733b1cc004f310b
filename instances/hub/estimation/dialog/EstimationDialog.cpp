/*
 * Plays the evaluation screen as a timeline: elapsed milliseconds become a frame number at 25
 * frames per second, and the key frame table tells which elements are active on that frame. Start
 * resets the clock and opens the screen, AddTime moves the clock, and DrawKeyFrames hands active
 * rows to DrawElement, which picks a drawing method by element id. Those methods take their data
 * and pictures from the shared CEstimation, so they put back any scale, rotation or pivot they
 * change. SetMode must come before Start, whose opening event carries the mode. A separate
 * countdown row reads the same clock.
 */
#include "instances/hub/estimation/dialog/EstimationDialog.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/ByteReader.h"
#include "framework/Helpers.h"
#include "host/ui/UIVar.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/estimation/Estimation.h"
#include "instances/hub/estimation/EstimationTexts.h"

using namespace estimation_frames;
using namespace estimation_tables;

namespace {

// The clock stops where its frame would no longer fit an int.
constexpr std::int64_t kMaxElapsedMs = static_cast<std::int64_t>(INT_MAX) / 25 * 1000;
// Five minutes on the dialog's own clock, counted from Start.
constexpr int kCloseAfterMs = 300000;
constexpr int kLastShakeFrame = 173;
constexpr stColor kWhite(255, 255, 255, 255);
constexpr stColor kRed(232, 12, 12, 255);
constexpr stColor kNone(0, 0, 0, 0);

int Len(const char* sz) { return static_cast<int>(std::strlen(sz)); }

// The text drawn untinted in the plain colour and then tinted with the glow.
void DrawGlowText(CEstimation& est, int x, int y, const char* szText, bool bLarge, int w, int h, int v) {
  // The second pass lays the same text over the first with a grey tint of strength v, so a caller
  // makes the text pulse by changing v from frame to frame.
  est.DrawNumberText(x, y, szText, Len(szText), bLarge, w, h, false, kNone);
  est.DrawNumberText(x, y, szText, Len(szText), bLarge, w, h, true, stColor(v, v, v, 255));
}

}  // namespace

CEstimationDialog::CEstimationDialog() {
  // The returned picture is not kept here; DrawBossPicture asks for it again with the same boss id
  // when element 3 is drawn.
  if (CEstimation* pEst = Estimation()) pEst->GetBossPictureGrey(pEst->GetBossId());
}

CEstimationDialog::~CEstimationDialog() {}

CEstimation* CEstimationDialog::Estimation() {
  CRealmworks* pHub = Hub();
  // Null when the hub or its evaluation is absent. A non-null result therefore also proves that
  // Hub() is not null.
  return pHub != nullptr ? pHub->GetEstimation() : nullptr;
}

void CEstimationDialog::Start() {
  // This must come before the counters are reset: if the last run ended in mid-shake, the control
  // is still displaced, and the new run would take that place as its origin.
  RestoreShakenControl();
  m_llElapsedMs = 0;
  m_nShakeCycles = 0;
  m_nShakeStep = 0;
  CEstimation* pEst = Estimation();
  if (pEst == nullptr) return;
  if (IGameUI* pUI = pEst->GetUI()) {
    // The event carries 1 for opening and then the mode.
    pUI->FireUIEvent(147, estimation_texts::OpenEstimation(), 1, m_bSingle != 0 ? 1 : 0);
    if (IUIControl* pControl = pUI->FindControl(estimation_texts::DialogControl())) {
      stUIVar var;
      var.nProp = UIVAR_TEXT3;
      // Empties the text that DrawCriterionText sets on this control when the time condition
      // failed, so a failed run does not show in the next one.
      var.strValue.clear();
      pControl->SetVar(var);
    }
  }
  // Hub() needs no test here because Estimation() returned non-null through it.
  // CEstimationScript::CloseScreen posts the counterpart with 0.
  Hub()->PostGlobalEvent(4200, 17, 1, 0, 0, 0, false);
}

void CEstimationDialog::AddTime(int nMs) {
  // The sum is made in 64 bits and then held between 0 and kMaxElapsedMs, so a negative step
  // cannot take the clock below zero and CurrentFrame's result still fits an int.
  const std::int64_t n = m_llElapsedMs + nMs;
  m_llElapsedMs = n < 0 ? 0 : (n > kMaxElapsedMs ? kMaxElapsedMs : n);
}

// One frame lasts 40 ms: 39 ms is still frame 0, 40 ms is frame 1 and 1000 ms is frame 25.
// Multiplying before dividing keeps the part of a second.
int CEstimationDialog::CurrentFrame() { return static_cast<int>(m_llElapsedMs * 25 / 1000); }

void CEstimationDialog::SetMode(bool bSingle) { m_bSingle = bSingle ? 1 : 0; }

void CEstimationDialog::OffsetForMode(int nGroup, int x, int y, int* pX, int* pY) {
  // Both outputs are required; if either is null, neither is written. In single mode group 1 moves
  // by (45, 256), so (10, 20) becomes (55, 276), and group 2 moves by (281, -2). Other groups
  // leave the outputs as the caller set them.
  if (pX == nullptr || pY == nullptr) return;
  if (m_bSingle == 0) {
    *pX = x;
    *pY = y;
  } else if (nGroup == 1) {
    *pX = x + 45;
    *pY = y + 256;
  } else if (nGroup == 2) {
    *pX = x + 281;
    *pY = y - 2;
  }
}

const stKeyFrame& CEstimationDialog::FindKeyFrame(int nId) {
  // Quick path for a row that sits at the index equal to its id. A table in another order still
  // works through the search below, just more slowly.
  if (nId > 0 && nId < kKeyFrameCount && kKeyFrames[static_cast<std::size_t>(nId)].nId == nId) {
    return kKeyFrames[static_cast<std::size_t>(nId)];
  }
  for (const stKeyFrame& row : kKeyFrames) {
    if (row.nId == nId) return row;
  }
  // An unknown id yields row 0 and not an error, so the reference is valid in every case.
  return kKeyFrames[0];
}

// Same lookup as FindKeyFrame, over the layout table.
const stKeyFrame& CEstimationDialog::FindLayout(int nId) {
  if (nId > 0 && nId < kLayoutCount && kLayout[static_cast<std::size_t>(nId)].nId == nId) {
    return kLayout[static_cast<std::size_t>(nId)];
  }
  for (const stKeyFrame& row : kLayout) {
    if (row.nId == nId) return row;
  }
  return kLayout[0];
}

void CEstimationDialog::DrawKeyFrames() {
  const int f = CurrentFrame();
  // Table order is drawing order, so later rows come out on top of earlier ones.
  for (const stKeyFrame& row : kKeyFrames) {
    if (IsActive(row, f)) DrawElement(row.nId);
  }
  // The shakes are over: the control goes back where it stood.
  if (f > kLastShakeFrame) RestoreShakenControl();
}

void CEstimationDialog::DrawElement(int nId) {
  CEstimation* pEst = Estimation();
  if (pEst == nullptr) return;
  CEstimation& est = *pEst;
  const stKeyFrame& e = FindKeyFrame(nId);
  const int f = CurrentFrame();
  // Frames since the element began, 0 on its first frame. Most drawing methods choose their phase
  // from this number.
  const int nStep = f - e.nStart;
  const int nDuration = e.nEnd - e.nStart;
  const stPoint origin = est.GetPanelOrigin();
  // The id ranges are tied to the key frame table and to the id arithmetic inside the drawing
  // methods, so renumbering an element means changing all three. Ids with no branch, such as 37 to
  // 41, draw nothing.
  if (nId == 1 || nId == 3) {
    DrawBossPicture(est, e, nId == 3);
  } else if (nId == 4) {
    DrawStamp(est.GetImage(EST_IMG_STAMP), e, origin, nStep);
  } else if (nId == 2 || nId == 42) {
    Shake();
  } else if (nId >= 5 && nId <= 10) {
    DrawStreak(est, e, nStep);
  } else if (nId >= 11 && nId <= 16) {
    DrawRowFlash(est, e);
  } else if (nId >= 17 && nId <= 22) {
    DrawCriterionText(est, e, f);
  } else if (nId >= 23 && nId <= 28) {
    DrawSparkle(est.GetImage(EST_IMG_ROW_SPARKLE), e, nStep, false);
  } else if (nId == 29) {
    const char* szText = est.FormatCriterion(9, nullptr);
    if (szText != nullptr) {
      est.DrawNumberText(origin.x + e.x, origin.y + e.y, szText, Len(szText), true, 154, 20, false, kNone);
    }
  } else if (nId == 30) {
    DrawCountingValue(est, e, nStep, nDuration);
  } else if (nId == 31 || nId == 32) {
    DrawSparkle(est.GetImage(EST_IMG_RESULT_SPARKLE), e, nStep, nId == 32);
  } else if (nId >= 33 && nId <= 36) {
    DrawResultText(est, e, f);
  } else if ((nId >= 49 && nId <= 62)) {
    DrawLevelIcons(est, e, nStep, nDuration);
  }
}

void CEstimationDialog::DrawBossPicture(CEstimation& est, const stKeyFrame& e, bool bGrey) {
  const stPoint o = est.GetPanelOrigin();
  IImage* pColour = est.GetBossPicture(est.GetBossId());
  if (pColour == nullptr) return;
  const int nHeight = pColour->GetHeight();
  // Centres the picture in the element's box. The grey version is placed with the colour picture's
  // size as well, so that the two line up.
  const int x = o.x + e.x + (e.w - pColour->GetWidth()) / 2;
  int y = o.y + e.y + (e.h - nHeight) / 2;
  if (!bGrey) {
    // Pictures taller than 380 are raised by the excess: one of 400 moves up a further 20.
    if (nHeight > 380) y -= nHeight - 380;
    pColour->Draw(x, y, 0);
    return;
  }
  IImage* pGrey = est.GetBossPictureGrey(est.GetBossId());
  if (pGrey == nullptr) return;
  if (nHeight > 380) y -= pGrey->GetHeight() - 380;
  pGrey->Draw(x, y, 0);
}

void CEstimationDialog::DrawStreak(CEstimation& est, const stKeyFrame& e, int nStep) {
  IImage* pImage = est.GetImage(EST_IMG_STREAK);
  CRealmworks* pHub = Hub();
  IDisplay* pScreen = pHub != nullptr ? pHub->GetScreenModule() : nullptr;
  if (pImage == nullptr || pScreen == nullptr) return;
  const stPoint o = est.GetPanelOrigin();
  const int X = o.x + e.x, Y = o.y + e.y;
  // The screen width passes through ClampedRect before it enters the position arithmetic below.
  const int S = ClampedRect(0, 0, pScreen->GetWidth(), 0).w;
  int x = X - 130;
  // The streak comes in from the right: on step 0 its centre lies 100 past the screen width, step
  // 1 is about halfway, step 2 is 200 right of the element, and from step 3 it rests 130 left of
  // it.
  if (nStep == 0) {
    x = S + 100 - pImage->GetWidth() / 2;
  } else if (nStep == 1) {
    x = X + (S - e.x - e.w / 2) / 2 - 100;
  } else if (nStep == 2) {
    x = X + 200;
  }
  // Steps 4 and 5 shrink the streak to 0.8 and 0.6. The scale belongs to the shared image, so it
  // is set back to 1 after drawing.
  const float fScale = nStep == 4 ? 0.8f : (nStep == 5 ? 0.6f : 1.0f);
  if (fScale != 1.0f) pImage->SetScale(fScale);
  pImage->Draw(x, Y, 0);
  if (fScale != 1.0f) pImage->SetScale(1.0f);
}

void CEstimationDialog::DrawRowFlash(CEstimation& est, const stKeyFrame& e) {
  const std::uint8_t* pConditions = est.EvaluateConditions();
  // Rows 13 to 16 map to conditions 0 to 3. Rows 11 and 12 give a negative index, have no
  // condition and stay white; the range test also guards the array access.
  const int c = e.nId - 13;
  const bool bFailed = c >= 0 && c <= 3 && pConditions[c] == 0;
  IImage* pImage = est.GetImage(EST_IMG_ROW_FLASH);
  if (pImage == nullptr) return;
  const stPoint o = est.GetPanelOrigin();
  const int x = o.x + e.x + (e.w - pImage->GetWidth()) / 2;
  const int y = o.y + e.y + (e.h - pImage->GetHeight()) / 2;
  pImage->DrawColored(x, y, (bFailed ? kRed : kWhite).ToArgb(), 0);
}

void CEstimationDialog::DrawCriterionText(CEstimation& est, const stKeyFrame& e, int nFrame) {
  const stPoint o = est.GetPanelOrigin();
  const int X = o.x + e.x, Y = o.y + e.y;
  // Frames since the matching sparkle began. Text 17 belongs to sparkle 23 and text 22 to sparkle
  // 28, hence the 6.
  const int g = nFrame - FindKeyFrame(e.nId + 6).nStart;
  // Elements 17 to 22 show criteria 3 to 8. A criterion without text gets the placeholder picture,
  // centred when the box has a size and otherwise drawn at its corner.
  const char* szText = est.FormatCriterion(e.nId - 14, nullptr);
  if (szText == nullptr) {
    IImage* pPlaceholder = est.GetImage(EST_IMG_PLACEHOLDER);
    if (pPlaceholder == nullptr) return;
    int x = X, y = Y;
    if (e.w != 0 && e.h != 0) {
      x += (e.w - pPlaceholder->GetWidth()) / 2;
      y += (e.h - pPlaceholder->GetHeight()) / 2;
    }
    pPlaceholder->Draw(x, y, 0);
    return;
  }
  const std::uint8_t* pConditions = est.EvaluateConditions();
  // Elements 19 to 22 map to conditions 0 to 3; 17 and 18 have none and are not drawn in red.
  const int c = e.nId - 19;
  const bool bHasCondition = c >= 0 && c <= 3;
  IGameUI* pUI = est.GetUI();
  IUIControl* pControl = pUI != nullptr ? pUI->FindControl(estimation_texts::DialogControl()) : nullptr;
  if (pControl == nullptr) return;
  // Declared outside the block because szText may point into it until the text is drawn at the
  // end.
  char szExtra[20];
  if (e.nId == 19) {
    stUIVar var;
    var.nProp = UIVAR_TEXT3;
    // On a failed first condition the level's extra value replaces the criterion text, and the
    // control receives the timeout text.
    if (pConditions[0] == 0) {
      SafeSprintf(szExtra, sizeof szExtra, estimation_texts::LevelExtraFormat(), est.GetLevelExtra());
      szText = szExtra;
      var.strValue = estimation_texts::TimeFailedText();
    }
    pControl->SetVar(var);
  }
  // Outside the 11 frames that start with the sparkle, the text is plain white, or red for a
  // failed condition. Within them the glow climbs from 8 at g = 0 to 128 at g = 6 and falls to 48
  // at g = 10.
  if (g < 0 || g > 10) {
    const bool bRed = bHasCondition && pConditions[c] == 0;
    est.DrawNumberText(X, Y, szText, Len(szText), false, e.w, e.h, true, bRed ? kRed : kWhite);
  } else {
    DrawGlowText(est, X, Y, szText, false, e.w, e.h, 128 - 20 * std::abs(6 - g));
  }
}

void CEstimationDialog::DrawSparkle(IImage* pImage, const stKeyFrame& e, int nStep, bool bTurned) {
  CEstimation* pEst = Estimation();
  if (pImage == nullptr || pEst == nullptr) return;
  const int n = pImage->GetFrameCount();
  // Also keeps the modulo below from dividing by zero.
  if (n <= 0) return;
  const stPoint o = pEst->GetPanelOrigin();
  const int W = pImage->GetWidth(), H = pImage->GetHeight();
  const int x = o.x + e.x + (e.w - W) / 2, y = o.y + e.y + (e.h - H) / 2;
  if (bTurned) {
    // The pivot is moved to the centre so that the half turn leaves the picture in its box.
    // Rotation and pivot are both reset after drawing, since the same image is drawn unturned for
    // element 31.
    pImage->SetPivot(W / 2, H / 2);
    pImage->SetRotation(180.0f);
  }
  // The animation repeats for as long as the element is active: with 8 picture frames, step 10
  // shows frame 2.
  pImage->Draw(x, y, nStep % n);
  if (bTurned) {
    pImage->SetRotation(0.0f);
    pImage->SetPivot(0, 0);
  }
}

void CEstimationDialog::DrawCountingValue(CEstimation& est, const stKeyFrame& e, int nStep, int nDuration) {
  const unsigned char* pRow = est.FindLevelRow(est.CurrentMapType(), est.GetLevelIndex());
  CRealmworks* pHub = Hub();
  if (pRow == nullptr || pHub == nullptr) return;
  const stPoint o = est.GetPanelOrigin();
  for (std::size_t i = 0; i < kLevelBoardEntries; ++i) {
    // Only board entries whose first byte is 1 show the value; a level without one draws nothing
    // here.
    if (pRow[kLevelAtBoardEntries + kLevelBoardEntrySize * i] != 1) continue;
    std::int64_t v = pHub->GetPostBoardValue();
    // Counts up in proportion to time: a value of 1000 at step 5 of 20 shows 250. The product is
    // made in 64 bits, and a zero duration shows the full value at once.
    if (nDuration != 0) v = v * nStep / nDuration;
    char szText[24];
    std::snprintf(szText, sizeof szText, "%lld", static_cast<long long>(v));
    est.DrawNumberText(o.x + e.x, o.y + e.y, szText, Len(szText), true, e.w, e.h, false, kNone);
  }
}

void CEstimationDialog::DrawResultText(CEstimation& est, const stKeyFrame& e, int nFrame) {
  const stPoint o = est.GetPanelOrigin();
  const int X = o.x + e.x, Y = o.y + e.y;
  // Ids 33 and 35 are the left text, 34 and 36 the right one; 35 and 36 carry the final values,
  // while the other two show the defaults.
  const bool bLeft = e.nId == 33 || e.nId == 35;
  const bool bFinal = e.nId == 35 || e.nId == 36;
  char szText[1280];
  std::snprintf(szText, sizeof szText, "%s", bLeft ? estimation_texts::LeftDefault() : estimation_texts::RightDefault());
  if (e.nId == 35) {
    // Without a criterion text the default written above stays in place.
    if (const char* szValue = est.FormatCriterion(9, nullptr)) {
      SafeSprintf(szText, sizeof szText, estimation_texts::LeftFinalFormat(), szValue);
    }
  } else if (e.nId == 36) {
    const unsigned char* pRow = est.FindLevelRow(est.CurrentMapType(), est.GetLevelIndex());
    CRealmworks* pHub = Hub();
    for (std::size_t i = 0; pRow != nullptr && pHub != nullptr && i < kLevelBoardEntries; ++i) {
      if (pRow[kLevelAtBoardEntries + kLevelBoardEntrySize * i] == 1) {
        std::snprintf(szText, sizeof szText, "%d", pHub->GetPostBoardValue());
      }
    }
  }
  // The left side uses the same fixed 154 by 20 box as element 29.
  const int w = bLeft ? 154 : e.w, h = bLeft ? 20 : e.h;
  // Counted from the start of the sparkle on the same side, 31 for left and 32 for right. Final
  // values glow for 11 frames, from 15 at p = 0 through 255 at p = 6 to 95 at p = 10.
  const int p = nFrame - FindKeyFrame(bLeft ? 31 : 32).nStart;
  if (bFinal && p >= 0 && p <= 10) {
    DrawGlowText(est, X, Y, szText, true, w, h, 255 - 40 * std::abs(6 - p));
  } else {
    est.DrawNumberText(X, Y, szText, Len(szText), true, w, h, false, kNone);
  }
}

void CEstimationDialog::DrawLevelIcons(CEstimation& est, const stKeyFrame& e, int nStep, int nDuration) {
  IActorMgr* pActors = est.GetActorMgr();
  if (pActors == nullptr || pActors->GetCurMapId() == 0) return;
  // The map type is the map id without its last four digits, so 650001 gives 65.
  const int nMapType = pActors->GetCurMapId() / 10000;
  const stPWorldLevelInfo* pInfo = est.FindLevelInfo(nMapType);
  if (pInfo == nullptr) return;
  const stPoint origin = est.GetPanelOrigin();
  IImage* pLock = est.GetImage(EST_IMG_LOCK);
  const int nId = e.nId;
  if (nId >= 49 && nId <= 51) {
    // Ids 49 to 51 are level icons 0 to 2, but IsOptionAllowed counts levels from 1. The last
    // argument to DrawLevelIcon is the picture frame: 1 for an allowed level, 0 for a locked one.
    const int L = nId - 49;
    if (est.IsOptionAllowed(nMapType, L + 1, 0)) {
      DrawLevelIcon(est.GetLevelIcon(L), e, origin, nStep, 1);
    } else {
      DrawLevelIcon(est.GetLevelIcon(L), e, origin, nStep, 0);
      if (pLock != nullptr) {
        // The row is a reference into the constant table, so the lock's position is set on a copy:
        // 10 left of the icon box's right edge and 4 down.
        stKeyFrame moved = e;
        moved.x = e.x + e.w - 10;
        moved.y = e.y + 4;
        DrawLevelIcon(pLock, moved, origin, nStep, 0);
      }
    }
  } else if (nId >= 55 && nId <= 58) {
    const int nOption = nId - 54;
    IImage* pIcon = est.GetOptionIcon(nOption);
    if (pIcon == nullptr) return;
    // Options 1 to 4 come from the level info's flag bits, unlike the levels above, which ask
    // IsOptionAllowed.
    if (CEstimation::TestOptionBit(pInfo->nFlags, nOption)) {
      DrawLevelIcon(pIcon, e, origin, nStep, 1);
    } else {
      DrawLevelIcon(pIcon, e, origin, nStep, 0);
      if (pLock != nullptr) {
        stKeyFrame moved = e;
        moved.x = e.x + e.w + 2;
        moved.y = e.y + 2;
        DrawLevelIcon(pLock, moved, origin, nStep, 0);
      }
    }
  } else if (nId >= 52 && nId <= 54) {
    const int L = nId - 52;
    // The flash appears only over the level that was newly reached; ids 52 to 54 stand for levels
    // 0 to 2.
    if (est.GetNewLevelMark() == L && est.GetLevelIcon(L) != nullptr && est.GetImage(EST_IMG_FLASH) != nullptr) {
      DrawFlash(est, est.GetLevelIcon(L), e, origin, nStep, nDuration);
    }
  } else if (nId >= 59 && nId <= 62) {
    const int nOption = nId - 58;
    // Ids 59 to 62 stand for options 1 to 4, and an option flashes when it is in the list of new
    // ones.
    for (int nNew : est.GetNewOptions()) {
      if (nNew == nOption && est.GetOptionIcon(nOption) != nullptr && est.GetImage(EST_IMG_FLASH) != nullptr) {
        DrawFlash(est, est.GetOptionIcon(nOption), e, origin, nStep, nDuration);
      }
    }
  }
}

void CEstimationDialog::DrawStamp(IImage* pImage, const stKeyFrame& e, stPoint origin, int nStep) {
  if (pImage == nullptr) return;
  const int W = pImage->GetWidth(), H = pImage->GetHeight();
  const stPoint c(origin.x + e.x + e.w / 2, origin.y + e.y + e.h / 2);
  // Draws a tinted copy scaled about the centre. The offset uses the scaled size, so the copy
  // grows evenly on all sides, and the scale is reset for the plain draw that may follow.
  auto halo = [&](double s, int a) {
    pImage->SetScale(static_cast<float>(s));
    pImage->DrawColored(static_cast<int>(c.x - W * s / 2), static_cast<int>(c.y - H * s / 2),
                        stColor(255, 255, 255, a).ToArgb(), 0);
    pImage->SetScale(1.0f);
  };
  auto plain = [&]() { pImage->Draw(c.x - W / 2, c.y - H / 2, 0); };
  // The stamp lands in three steps, shrinking from 3.0 to 2.4 while its alpha rises from 50 to
  // 200. Step 3 shows it plain.
  if (nStep == 0) {
    halo(3.0, 50);
  } else if (nStep == 1) {
    halo(2.7, 100);
  } else if (nStep == 2) {
    halo(2.4, 200);
  } else if (nStep >= 4 && nStep <= 9) {
    // A faint copy then swells from 1.04 at step 4 to 1.24 at step 9 as its alpha falls from 72 to
    // 32. Steps 10 to 15 run back, from 1.20 and alpha 40 to 1.0 and alpha 80.
    halo(1 + 0.04 * (nStep - 3), 104 - 8 * nStep);
    plain();
  } else if (nStep >= 10 && nStep <= 15) {
    halo(1 + 0.04 * (15 - nStep), 8 * nStep - 40);
    plain();
  } else {
    plain();
  }
}

void CEstimationDialog::DrawLevelIcon(IImage* pImage, const stKeyFrame& e, stPoint origin, int nStep, int nFrame) {
  if (pImage == nullptr) return;
  const int x0 = origin.x + e.x, y0 = origin.y + e.y;
  const int W = pImage->GetWidth(), H = pImage->GetHeight();
  if (nStep >= 0 && nStep <= 3) {
    CRealmworks* pHub = Hub();
    IDrawDevice* pDevice = pHub != nullptr ? pHub->GetRenderer() : nullptr;
    if (pDevice == nullptr) return;
    // The icon opens from its middle line. With a height of 50, step 0 shows 10 rows starting at
    // 20, and step 3 shows 40 rows starting at 5. The clip has to be popped again, or it would
    // also cut later drawing.
    pDevice->PushClip(x0, y0 + H / 2 - H * (nStep + 1) / 10, W, 2 * H * (nStep + 1) / 10);
    pImage->Draw(x0, y0, 0);
    pDevice->PopClip();
  } else if (nStep >= 4 && nStep <= 8) {
    // The whole icon with a tinted copy on top, brightest at step 6 with 255 and at 95 on steps 4
    // and 8.
    const int v = 255 - 80 * std::abs(6 - nStep);
    pImage->Draw(x0, y0, 0);
    pImage->DrawColored(x0, y0, stColor(v, v, v, 255).ToArgb(), 0);
  } else {
    // Only here does nFrame count; the opening steps 0 to 8 use frame 0 for allowed and locked
    // icons alike.
    pImage->Draw(x0, y0, nFrame);
  }
}

void CEstimationDialog::DrawFlash(CEstimation& est, IImage* pIcon, const stKeyFrame& e, stPoint origin, int nStep,
                                  int nDuration) {
  IImage* pFlash = est.GetImage(EST_IMG_FLASH);
  const int nHalf = nDuration / 2;
  // A duration below 2 gives a half of 0, which the divisions below could not take.
  if (pFlash == nullptr || pIcon == nullptr || nHalf <= 0) return;
  double dAlpha = 0.0, s = 0.0;
  // Size and alpha rise together to the middle and fall again. With a duration of 20, step 5 gives
  // alpha 50 and scale 0.5, step 10 gives 100 and 1.0, and step 15 is back at 50 and 0.5.
  if (nStep <= nHalf) {
    dAlpha = nStep * 100.0 / nHalf;
    s = static_cast<double>(nStep) / nHalf;
  } else if (nStep <= nDuration) {
    dAlpha = 200.0 - nStep * 100.0 / nHalf;
    s = 2.0 - static_cast<double>(nStep) / nHalf;
  }
  pFlash->SetScale(static_cast<float>(s));
  const int x = static_cast<int>(origin.x + e.x + pIcon->GetWidth() / 2 - pFlash->GetWidth() * s / 2);
  const int y = static_cast<int>(origin.y + e.y + pIcon->GetHeight() / 2 - pFlash->GetHeight() * s / 2);
  const std::uint32_t nColor = stColor(255, 255, 255, static_cast<int>(dAlpha)).ToArgb();
  // Four passes at the same spot, because a single pass reaches an alpha of at most 100 out of
  // 255.
  for (int i = 0; i < 4; ++i) pFlash->DrawColored(x, y, nColor, 0);
  pFlash->SetScale(1.0f);
}

void CEstimationDialog::Shake() {
  const int f = CurrentFrame();
  // One move per frame number: elements 2 and 42 both lead here, and a frame may be drawn more
  // than once.
  if (f == m_nShakeFrame) return;
  m_nShakeFrame = f;
  CEstimation* pEst = Estimation();
  IGameUI* pUI = pEst != nullptr ? pEst->GetUI() : nullptr;
  // Fifteen cycles of four moves, 60 in all, and then the shaking stops until Start resets the
  // counters.
  if (m_nShakeCycles >= 15 || pUI == nullptr) return;
  IUIControl* pControl = pUI->FindControl(estimation_texts::ShakenControl());
  if (pControl == nullptr) return;
  stUIVar var;
  var.nProp = UIVAR_POSITION;
  var.nIndex = 0;
  pControl->GetVar(var);
  int x = static_cast<int>(var.dValue);
  var.nIndex = 1;
  pControl->GetVar(var);
  int y = static_cast<int>(var.dValue);
  // The position is kept before the first move only. Later moves start from the already shifted
  // position, so this is the one record of where the control stood.
  if (!m_bShakeOriginKept) {
    m_bShakeOriginKept = true;
    m_nShakeOriginX = x;
    m_nShakeOriginY = y;
  }
  if (m_nShakeStep >= 0 && m_nShakeStep < 4) {
    x += kShakeOffsets[static_cast<std::size_t>(m_nShakeStep)].dx;
    y += kShakeOffsets[static_cast<std::size_t>(m_nShakeStep)].dy;
  }
  var.nIndex = 0;
  var.dValue = x;
  pControl->SetVar(var);
  var.nIndex = 1;
  var.dValue = y;
  pControl->SetVar(var);
  if (++m_nShakeStep == 4) {
    m_nShakeStep = 0;
    ++m_nShakeCycles;
  }
}

void CEstimationDialog::RestoreShakenControl() {
  // Does nothing unless a shake has kept a position, so DrawKeyFrames can call it on every late
  // frame. The flag is cleared before the control is touched, which makes each restore happen
  // once.
  if (!m_bShakeOriginKept) return;
  m_bShakeOriginKept = false;
  CEstimation* pEst = Estimation();
  IGameUI* pUI = pEst != nullptr ? pEst->GetUI() : nullptr;
  IUIControl* pControl = pUI != nullptr ? pUI->FindControl(estimation_texts::ShakenControl()) : nullptr;
  if (pControl == nullptr) return;
  stUIVar var;
  var.nProp = UIVAR_POSITION;
  var.nIndex = 0;
  var.dValue = m_nShakeOriginX;
  pControl->SetVar(var);
  var.nIndex = 1;
  var.dValue = m_nShakeOriginY;
  pControl->SetVar(var);
}

void CEstimationDialog::DrawCountdownRows(IUIControl* pControl) {
  const int f = CurrentFrame();
  for (const stKeyFrame& row : kLayout) {
    // The countdown has its own place in the layout table, row 7, and is drawn only while that row
    // is active.
    if (IsActive(row, f) && row.nId == 7) DrawCountdown(pControl);
  }
}

void CEstimationDialog::DrawCountdown(IUIControl* pControl) {
  if (pControl == nullptr) return;
  const stRect rect = ReadControlRect(pControl);
  const int nLeft = rect.x, nTop = rect.y;
  // Whole seconds left, cut down: 240000 ms elapsed gives 60. It reaches 0 as soon as less than a
  // full second remains.
  const int s = static_cast<int>((kCloseAfterMs - m_llElapsedMs) / 1000);
  if (s <= 0) {
    CEstimation* pEst = Estimation();
    IGameUI* pUI = pEst != nullptr ? pEst->GetUI() : nullptr;
    // The flag makes event 221 fire once per shown countdown, although this method runs again on
    // later frames.
    if (pUI != nullptr && m_bCountdownShown != 0) {
      pUI->FireUIEvent(221, "%s", "");
      m_bCountdownShown = 0;
    }
    return;
  }
  m_bCountdownShown = 1;
  char szT[260];
  // From 60 seconds up the text has minutes and seconds, so 60 reads "1分0秒"; below that it has
  // seconds alone.
  if (s >= 60) {
    std::snprintf(szT, sizeof szT, "%d分%d秒之后将关闭抽奖框！", s / 60, s % 60);
  } else {
    std::snprintf(szT, sizeof szT, "%d秒之后将关闭抽奖框！", s);
  }
  CEstimation* pEst = Estimation();
  if (pEst == nullptr) return;
  char szT2[1024];
  // Map type 65 gets the time text alone; other types get the number of free draws left in front
  // of it.
  if (pEst->CurrentMapType() == 65) {
    SafeSprintf(szT2, sizeof szT2, estimation_texts::CountdownShort(), szT);
  } else {
    const int nLeftDraws = static_cast<std::uint8_t>(pEst->GetDrawsAllowed() - pEst->GetDrawsUsed());
    SafeSprintf(szT2, sizeof szT2, estimation_texts::CountdownDraws(), nLeftDraws, szT);
  }
  IDrawDevice* pDevice = pEst->GetDrawDevice();
  if (pDevice == nullptr) return;
  pDevice->SetTextMode(1);
  // Single mode draws the bare time text in place of the version with the draw count.
  pDevice->DrawText(nLeft + 46, nTop + 558, 450, 20, m_bSingle != 0 ? szT : szT2, 12, 0, 0xFFFFFFFFu, 0);
}
