// The panel elements the game-logic module draws itself: portraits, the
// model preview, the position line, the volume bars, the anti-bot question
// and the award name labels.
#include <algorithm>
#include <cstring>

#include "game/auth/CheatingAuth.h"
#include "game/helpers/GameHelpers.h"
#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"
#include "game/core/SystemSettings.h"
#include "host/libs/ImageLib.h"
#include "host/ui/UICallbacks.h"
#include "platform/Clock.h"
#include "protocol/States.h"

namespace {

// Draws the panel elements that the UI leaves to this module. OnDrawDialog picks the drawing by
// element id, and OnDrawCell adds the award labels. Modules and actors are looked up afresh on
// each call, and a missing one leaves its element blank. Scale, clip and model pose belong to
// shared objects, so each helper that changes them puts them back before it returns. The globals
// below outlive a call: one limits logging, the others time the preview animation.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Process-wide: the last portrait-less target that was logged, and the
// start of the preview animation.
std::int64_t g_nLastLoggedTarget = 0;
std::uint32_t g_nPreviewStart = 0;
// A separate flag, since every tick value, 0 included, can be a real start time.
bool g_bPreviewStarted = false;

void DrawCentred(IImage* pImage, const stRect& r) {
  if (pImage == nullptr) return;
  // A 40 wide image in a 60 wide rectangle starts 10 to the right; a larger image gets a negative
  // offset and hangs over both sides.
  pImage->Draw(r.x + (r.w - pImage->GetWidth()) / 2, r.y + (r.h - pImage->GetHeight()) / 2, 0);
}

void DrawIcon(CPlaycore& core, int nKind, int nId, bool bFlag, const stRect& r) {
  IItemService* pItems = core.Host().pItemService;
  if (pItems != nullptr) DrawCentred(pItems->GetIcon(nKind, nId, bFlag), r);
}

// The actor's model picture, scaled to fit the rectangle on both axes.
void DrawModelPicture(CPlaycore& core, IActor* pActor, const stRect& r) {
  IDrawDevice* pDraw = core.Host().pDrawDevice;
  IImage* pPicture = pActor ? pActor->GetModelPicture() : nullptr;
  // The sizes are divisors below, so zero must be ruled out first.
  if (pDraw == nullptr || pPicture == nullptr || pPicture->GetWidth() <= 0 || pPicture->GetHeight() <= 0) return;
  // The smaller ratio wins. A 200x100 picture in a 100x100 rectangle has ratios 1.0 and 0.5, is
  // drawn as 100x50 and starts 25 down.
  const float fScale = std::min(static_cast<float>(r.h) / static_cast<float>(pPicture->GetHeight()),
                                static_cast<float>(r.w) / static_cast<float>(pPicture->GetWidth()));
  const int nW = static_cast<int>(static_cast<float>(pPicture->GetWidth()) * fScale);
  const int nH = static_cast<int>(static_cast<float>(pPicture->GetHeight()) * fScale);
  pDraw->SetScale(fScale);
  pPicture->Draw(r.x + (r.w - nW) / 2, r.y + (r.h - nH) / 2, 0);
  // The scale stays set on the device, so without this reset later drawing would shrink or grow
  // too.
  pDraw->SetScale(1.0f);
}

// The portrait of a target (element 13) or of the target's target (84):
// they differ in the icon kinds.
void DrawPortrait(CPlaycore& core, IActor* pTarget, bool bTargetOfTarget, const stRect& r) {
  if (pTarget == nullptr) return;
  const int nKind = pTarget->GetKind();
  // The icon id is the low 32 bits of the 64-bit gid.
  const int nId = static_cast<int>(pTarget->GetGid() & 0xFFFFFFFF);
  const int nHead = pTarget->GetHeadId();
  IActor* pMain = core.MainActor();
  const bool bSelf = pMain != nullptr && pMain->GetGid() == pTarget->GetGid();
  // The order of the branches matters: kinds 3, 4 and 5 are settled by kind alone, before the head
  // id or the own character is looked at.
  if (nKind == 3 || nKind == 4) {
    DrawIcon(core, bTargetOfTarget ? 2 : 4, nId, false, r);
  } else if (nKind == 5) {
    DrawIcon(core, pTarget->GetSecondFlag() ? 6 : 1, nId, false, r);
  } else if (bTargetOfTarget && (bSelf || nKind == 2) && nHead >= 1) {
    // Takes every target's target that has a head id and is the own character or of kind 2, so
    // icon kinds 7 and 8 below serve the direct target only.
    DrawIcon(core, 9, nHead, false, r);
  } else if (bSelf && nHead > 0) {
    DrawIcon(core, 7, nHead, false, r);
  } else if (nKind == 2 && nHead >= 1) {
    int nSpecial = 0;
    IPortraitModule* pPortrait = core.Host().pPortrait;
    // A special portrait replaces the head id but keeps icon kind 8.
    if (pPortrait != nullptr && pPortrait->GetSpecialPortrait(pTarget->GetGid(), &nSpecial)) {
      DrawIcon(core, 8, nSpecial, false, r);
    } else {
      DrawIcon(core, 8, nHead, false, r);
    }
  } else if (nKind == 2) {
    // Reached by kind 2 with a head id below 1. Drawing repeats, so the log line is written only
    // when the gid differs from the last one logged; the model picture stands in for the icon.
    if (pTarget->GetGid() != g_nLastLoggedTarget) {
      g_nLastLoggedTarget = pTarget->GetGid();
      ILogger* pLogger = core.Kernel() ? core.Kernel()->GetLogger() : nullptr;
      if (pLogger != nullptr) {
        pLogger->Write(4, ".\\Playcore", 0, "目标角色图标错误_绘制：gid=%lld, head=%d", static_cast<long long>(pTarget->GetGid()),
                       nHead);
      }
    }
    DrawModelPicture(core, pTarget, r);
  }
}

IActor* CurrentTarget(CPlaycore& core) {
  IActorMgr* pMgr = core.ActorMgr();
  const std::int64_t nTarget = pMgr ? pMgr->GetCurTargetId() : 0;
  // Id 0 means no target and also covers a missing manager, so pMgr is not null when it is used
  // here.
  return nTarget != 0 ? pMgr->FindActor(nTarget) : nullptr;
}

void DrawPositionLine(CPlaycore& core, const stRect& r) {
  const stPlaycoreHost& host = core.Host();
  IActor* pMain = core.MainActor();
  IActorModel* pModel = pMain ? pMain->GetModel() : nullptr;
  if (pModel == nullptr || host.pPortrait == nullptr || host.pTerritory == nullptr || host.pDrawDevice == nullptr) return;
  int mx = 0, my = 0;
  pModel->GetPosition(&mx, &my);
  // Model units are divided by 100 and truncated, so 12345 shows as 123.
  const int px = mx / 100, py = my / 100;
  // With 60 bytes of name, two coordinates of at most 9 characters and the punctuation, the
  // longest line is 82 characters and fits szText.
  const std::string strMap = CutGbkText(core.CurMapName(), 60);
  char szText[100];
  std::uint32_t nColor = 0;
  int nTerritory = 0;
  // Tested before the territory, so a name-only map hides the coordinates even inside one, unless
  // the display state is 1.
  if (host.pPortrait->IsNameOnlyMap() && host.pPortrait->GetDisplayState() != 1) {
    SafeSprintf(szText, sizeof szText, MV_TEXT("%s"), strMap.c_str());
  } else if (host.pTerritory->GetTerritory(&nTerritory)) {
    SafeSprintf(szText, sizeof szText, MV_TEXT("领地%d (%d,%d)"), nTerritory, px, py);
    nColor = host.pTerritory->IsOwnTerritory() ? stColor(113, 209, 23, 255).ToArgb() : stColor(209, 23, 23, 255).ToArgb();
  } else {
    SafeSprintf(szText, sizeof szText, MV_TEXT("%s (%d,%d)"), strMap.c_str(), px, py);
  }
  // Still 0 means that no territory chose a colour; then attribute 2 of the character decides,
  // with white for values other than 3 and 19.
  if (nColor == 0) {
    const int nState = pMain->GetAttribute(2);
    nColor = nState == 3 ? stColor(113, 209, 23, 255).ToArgb()
                         : (nState == 19 ? stColor(61, 178, 255, 255).ToArgb() : kWhite);
  }
  host.pDrawDevice->DrawText(r.x - 2, r.y + 1, r.w, r.h, szText, 12, 0, nColor, 5);
}

void DrawVolumeBar(CPlaycore& core, int nChannel, const stRect& r) {
  IDrawDevice* pDraw = core.Host().pDrawDevice;
  IImage* pImage = core.StartupImage();
  CSystemSettings* pSettings = core.Settings();
  if (pDraw == nullptr || pImage == nullptr || pSettings == nullptr) return;
  // The volume is a percentage: 40 in a 150 wide bar gives 60. The picture is clipped rather than
  // scaled, so it is uncovered from the left.
  const int nWidth = r.w * pSettings->Sound(nChannel).nVolume / 100;
  if (nWidth <= 0) return;
  pDraw->PushClip(r.x, r.y, nWidth, r.h);
  pImage->Draw(r.x, r.y, 0);
  pDraw->PopClip();
}

void DrawModelPreview(CPlaycore& core, const stRect& r) {
  IActor* pMain = core.MainActor();
  IActorModel* pModel = pMain ? pMain->GetModel() : nullptr;
  if (pModel == nullptr || !core.IsState(UnscrambleText(client_states::kGame))) return;
  // The preview borrows the character's own model, the one DrawPositionLine reads. Position and
  // rotation are saved here and restored at the end; a return in between would leave the character
  // at panel coordinates.
  int nOldX = 0, nOldY = 0;
  pModel->GetPosition(&nOldX, &nOldY);
  const float fOldRotation = pModel->GetRotation();
  pModel->SetPosition(r.x + r.w / 2, r.y + r.h);
  pModel->SetRotation(static_cast<float>(PreviewAngle()));
  if (IAvatarDisplay* pAvatars = core.Host().pAvatarDisplay) pAvatars->DrawMarker(r.x + r.w / 2 - 27, r.y + r.h - 27);
  constexpr int kAnimation = 7;
  const int nFrames = pModel->GetFrameCount(kAnimation);
  if (nFrames > 0) {
    const std::uint32_t nNow = platform::GetTickCount();
    if (!g_bPreviewStarted) {
      g_bPreviewStarted = true;
      g_nPreviewStart = nNow;
    }
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    const std::uint32_t nElapsed = nNow - g_nPreviewStart;
    std::uint64_t nSum = 0;
    int nFrame = -1;
    for (int i = 0; i < nFrames; ++i) {
      // Finds the frame whose end lies past the elapsed time. With three frames of 100, 150
      // elapsed passes the first sum and stops at 200, frame 1; at 300 no sum is larger and the
      // animation restarts. Negative durations count as 0.
      nSum += static_cast<std::uint32_t>(std::max(0, pModel->GetFrameDuration(kAnimation, i)));
      if (nSum > nElapsed) {
        nFrame = i;
        break;
      }
    }
    if (nFrame < 0) {
      // Past the last frame: the animation starts over.
      g_nPreviewStart = nNow;
      nFrame = 0;
    }
    pModel->Draw(kAnimation, nFrame);
  } else {
    // A model without frames for this animation is drawn with -1 in place of the animation number.
    pModel->Draw(-1, 0);
  }
  pModel->SetPosition(nOldX, nOldY);
  pModel->SetRotation(fOldRotation);
}

}  // namespace

int OnDrawDialog(void* pRecord, EventParam nControl, EventParam, EventParam) {
  CPlaycore* pCore = CPlaycore::GetSingleton();
  IUIControl* pControl = reinterpret_cast<IUIControl*>(nControl);
  if (pCore == nullptr || pControl == nullptr) return 0;
  CPlaycore& core = *pCore;
  const stRect r = ReadControlRect(pControl);
  const stPlaycoreHost& host = core.Host();
  switch (GetDialogId(pRecord)) {
    case 2: {
      IActor* pMain = core.MainActor();
      if (host.pDrawDevice == nullptr || pMain == nullptr || pMain->GetModel() == nullptr) return 0;
      const int nId = pMain->GetAttribute(92);
      // An id below 1 draws nothing, yet the element still counts as handled.
      if (nId >= 1) DrawIcon(core, 7, nId, !pMain->GetFlag(), r);
      return 1;
    }
    case 3: DrawModelPreview(core, r); return 1;
    case 9: {
      stItemRef shown, worn;
      if (host.pDrawDevice == nullptr || host.pItemService == nullptr || !host.pItemService->GetControlItem(pControl, &shown)) return 0;
      // False as well when no worn counterpart is found; worn is read only after a successful
      // lookup.
      const bool bSame = host.pItemService->GetWornItemFor(shown, &worn) && worn.nItemId == shown.nItemId;
      DrawIcon(core, 9, shown.nIconId, !bSame, r);
      return 1;
    }
    case 13: DrawPortrait(core, CurrentTarget(core), false, r); return 1;
    case 14: DrawModelPicture(core, CurrentTarget(core), r); return 1;
    case 17: DrawPositionLine(core, r); return 1;
    case 55: DrawVolumeBar(core, 1, r); return 1;
    case 56: DrawVolumeBar(core, 2, r); return 1;
    case 75:
      if (core.CheatingAuth()) core.CheatingAuth()->DrawQuestion(r.x, r.y, r.w, r.h);
      return 1;
    case 76:
      if (core.CheatingAuth()) core.CheatingAuth()->DrawTimeLeft(r.x, r.y, r.w, r.h);
      return 1;
    case 84: {
      IActor* pTarget = CurrentTarget(core);
      IActorMgr* pMgr = core.ActorMgr();
      // Follows the target to its own target. If either step fails, DrawPortrait gets null and
      // draws nothing.
      const std::int64_t nNext = pTarget ? pTarget->GetTargetId() : 0;
      DrawPortrait(core, nNext != 0 && pMgr ? pMgr->FindActor(nNext) : nullptr, true, r);
      return 1;
    }
    default: return 0;
  }
}

int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  CPlaycore* pCore = CPlaycore::GetSingleton();
  const stDrawCellRecord* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  if (pCore == nullptr || pCell == nullptr || pCell->nElement != 1232 || pCore->Host().pDrawDevice == nullptr) return 0;
  const std::vector<stAward>& awards = pCore->Awards();
  // The index comes from the UI's record, so it is checked against the list as it is now.
  if (pCell->nIndex < 0 || pCell->nIndex >= static_cast<int>(awards.size())) return 0;
  const std::string strName = CByteReader(awards[static_cast<std::size_t>(pCell->nIndex)].bytes, game_msg::kAwardRecordSize).TextString(9, 100);
  const stRect r = ClampedRect(pCell->x, pCell->y, pCell->nWidth, pCell->nHeight);
  pCore->Host().pDrawDevice->DrawText(r.x + 2, r.y - 3, 50, 20, ShortenLabel(strName).c_str(), 5, 0, kWhite, 4);
  // Returns 0 even after drawing, unlike OnDrawDialog, which returns 1 for what it handled.
  return 0;
}
