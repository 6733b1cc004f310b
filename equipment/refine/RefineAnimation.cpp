// The refine's animation, moved by the draw calls of the dialog's two
// controls: the main control plays the phases and moves the states on,
// the side control plays the images beside them.
#include "equipment/refine/EquipRefine.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "protocol/Keys.h"

namespace {
// The images, by their number in the path table.
enum : int {
  kImageSideWorking = 0,
  kImageStart = 1,
  kImageSideSuccess = 2,
  kImageSideResult = 3,
  kImageWorking = 4,
  kImageSuccess = 5,
  kImageFailure = 6,
  kImageSuccessShow = 7,
  kImageBlessCircle = 8,
  kImageBlessText = 9,
  kImageBlessShow = 10,
  kImageCount = 11,
};
// How many frames the side images start late.
constexpr int kSideWorkingDelay = 3, kSideResultDelay = 7;
// Horizontal offsets of the three blessing stages.
constexpr int kStageOffsets[3] = {-121, -34, 53};
}  // namespace

void CEquipRefine::LoadImages() {
  IDrawDevice* pDevice = MV_FIND_MODULE(IDrawDevice, GetKernel(), MV_KEY(kDrawDevice));
  const char* const paths[kImageCount] = {
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\refineside.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\refinestart.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\refinesuccessside.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\refineresultside.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\refineworking.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\refinesuccess.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\refinefailure.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\refinesuccessshow.gsa"),
      "Res\\UIRes\\ExEquipDlg\\effectblesscircle.gsa",
      "Res\\UIRes\\ExEquipDlg\\effectblesstext.gsa",
      "Res\\UIRes\\ExEquipDlg\\effectblessshow.gsa",
  };
  ReleaseImages();
  m_animation.Load(pDevice, paths, kImageCount);
  if (pDevice != nullptr) {
    m_pHighlight = CreateIImageByPath(pDevice, MV_TEXT("Res\\UIRes\\ExEquipDlg\\refinehover.gsa"), 0, 0, 0);
  }
}

void CEquipRefine::ReleaseImages() {
  m_animation.Release();
  if (m_pHighlight != nullptr) m_pHighlight->Release();
  m_pHighlight = nullptr;
}

void CEquipRefine::DrawAnimation(int nControl, IUIControl* pControl) {
  m_animation.OnDrawCall();
  if (nControl == kControlMain) {
    DrawMain(pControl);
  } else {
    DrawSide(pControl);
  }
}

void CEquipRefine::DrawMain(IUIControl* pControl) {
  switch (m_nAnimState) {
    case kStarting:
      m_animation.Draw(kImageStart, pControl);
      if (m_animation.Ended(kImageStart)) SetAnimState(kWorking);
      break;
    case kWorking:
      m_animation.Draw(kImageWorking, pControl);
      if (m_animation.Ended(kImageWorking)) SetAnimState(kSending);
      break;
    case kSending:
      if (SendRefine()) {
        SetAnimState(kWaiting);
      } else {
        // Nothing went out: no reply will come.
        SetAnimState(kIdle);
        SetRefineButtonDisabled(false);
        StopAuto();
      }
      break;
    case kWaiting: m_animation.DrawLast(kImageWorking, pControl); break;
    case kShowingResult: {
      const int nImage = m_bSuccess ? kImageSuccess : kImageFailure;
      m_animation.Draw(nImage, pControl);
      if (m_nStageResult == 2) m_animation.Draw(kImageBlessShow, pControl, 0, kStageOffsets[m_nStage]);
      if (m_animation.Ended(nImage)) SetAnimState(kFinishing);
      break;
    }
    case kFinishing:
      if (m_bSuccess) m_animation.Draw(kImageSuccessShow, pControl);
      if (!m_bSuccess || m_animation.Ended(kImageSuccessShow)) {
        m_cells.RemoveRange(1, 3);
        Refresh(m_bUseBound);
        if (m_bEffectPending) {
          SetAnimState(kBlessing);
        } else {
          BackToIdle();
        }
      }
      break;
    case kBlessing:
      m_animation.Draw(kImageBlessCircle, pControl, 0, kStageOffsets[m_nStage]);
      m_animation.Draw(kImageBlessText, pControl, 0, kStageOffsets[m_nStage]);
      if (m_animation.Ended(kImageBlessCircle) && m_animation.Ended(kImageBlessText)) {
        m_bEffectPending = false;
        UpdateDialog();
        BackToIdle();
      }
      break;
    default: break;
  }
}

void CEquipRefine::DrawSide(IUIControl* pControl) {
  switch (m_nAnimState) {
    case kWorking: m_animation.Draw(kImageSideWorking, pControl, kSideWorkingDelay); break;
    case kShowingResult:
      if (m_animation.Frame(kSideResultDelay) < 0) {
        m_animation.DrawLast(kImageWorking, pControl);
      } else {
        m_animation.Draw(kImageSideResult, pControl, kSideResultDelay);
      }
      break;
    case kFinishing:
      if (m_bSuccess) m_animation.Draw(kImageSideSuccess, pControl);
      break;
    default: break;
  }
}
