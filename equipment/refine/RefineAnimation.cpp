// The refine's animation: the operation's phases, with the stage of the
// blessing beside the result and the blessing after the finish.
#include "equipment/refine/EquipRefine.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "protocol/Keys.h"

namespace {
// The refine's images after the operation's eight.
enum : int {
  // Numbering continues where the operation's images end. The order here must match the order of
  // the paths in LoadImages.
  kImageBlessCircle = COperationAnimation::kImageCount,
  kImageBlessText,
  kImageBlessShow,
  kImageCount,
};
// Horizontal offsets of the three blessing stages.
constexpr int kStageOffsets[3] = {-121, -34, 53};
}  // namespace

void CEquipRefine::LoadImages() {
  IDrawDevice* pDevice = MV_FIND_MODULE(IDrawDevice, GetKernel(), MV_KEY(kDrawDevice));
  // The position in this array is the image's number. A path left out would shift the later ones
  // and leave a null pointer at the end.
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
  // Releasing first keeps a second load from losing the highlight image still held.
  ReleaseImages();
  m_anim.Images().Load(pDevice, paths, kImageCount);
  if (pDevice != nullptr) {
    m_pHighlight = CreateIImageByPath(pDevice, MV_TEXT("Res\\UIRes\\ExEquipDlg\\refinehover.gsa"), 0, 0, 0);
  }
}

void CEquipRefine::ReleaseImages() {
  m_anim.Images().Release();
  if (m_pHighlight != nullptr) m_pHighlight->Release();
  // Cleared so that a repeated release skips it and OnDrawCell, which tests the pointer, stops
  // drawing it.
  m_pHighlight = nullptr;
}

void CEquipRefine::DrawAnimation(int nControl, IUIControl* pControl) {
  CDrawnAnimation& images = m_anim.Images();
  // The side control only draws. Steps are handled on the main control alone, so one drawn frame
  // does not handle them twice.
  if (nControl != kControlMain) {
    m_anim.DrawSide(pControl);
    return;
  }
  if (m_anim.State() == kBlessing) {
    images.OnDrawCall();
    // m_nStage indexes three offsets, so it must be 0, 1 or 2 whenever the blessing or a failed
    // stage is drawn.
    images.Draw(kImageBlessCircle, pControl, 0, kStageOffsets[m_nStage]);
    images.Draw(kImageBlessText, pControl, 0, kStageOffsets[m_nStage]);
    // Both images must have ended, so the longer one sets the duration. Clearing the flag keeps
    // the next finished refine from playing the blessing again.
    if (images.Ended(kImageBlessCircle) && images.Ended(kImageBlessText)) {
      m_bEffectPending = false;
      UpdateDialog();
      BackToIdle();
    }
    return;
  }
  const COperationAnimation::Step step = m_anim.DrawMain(pControl);
  // A failed refine at a stage level shows the stage beside the result.
  if (m_anim.State() == kShowingResult && m_nStageResult == 2) {
    images.Draw(kImageBlessShow, pControl, 0, kStageOffsets[m_nStage]);
  }
  // Handled last because a step may change the state; the stage image above still belongs to the
  // frame just drawn.
  OnAnimationStep(step);
}

void CEquipRefine::OnAnimationStep(COperationAnimation::Step step) {
  switch (step) {
    case COperationAnimation::Step::Working: OnWorkingBegun(); break;
    case COperationAnimation::Step::Send:
      // The request goes out in the middle of the animation, not when the player gives the
      // command.
      if (SendRefine()) {
        SetAnimState(kWaiting);
      } else {
        // Nothing went out: no reply will come.
        SetAnimState(kIdle);
        SetRefineButtonDisabled(false);
        // Without a reply nothing would carry the automatic mode on, so it ends here.
        StopAuto();
      }
      break;
    case COperationAnimation::Step::Finished:
      // The range starts at 1, so the equipment in cell 0 stays while Refresh works out the stones
      // again for its present level.
      m_cells.RemoveRange(1, 3);
      Refresh(m_bUseBound);
      if (m_bEffectPending) {
        SetAnimState(kBlessing);
      } else {
        BackToIdle();
      }
      break;
    case COperationAnimation::Step::None: break;
  }
}
