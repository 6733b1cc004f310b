// The stage battles of the instance activity: the five-in-a-row board and
// its counters, the tower report and the flame-illusion stage.
#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/ByteReader.h"
#include "framework/Helpers.h"
#include "framework/SharedRecords.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/pworld/PWorldActivity.h"
#include "instances/hub/pworld/PWorldTexts.h"
#include "host/world/ActorParts.h"
#include "platform/Clock.h"

using namespace pworld_msg;

namespace {

// Each value is a bit of its own. ClassifyActor returns one of them for the actor on a point, and
// ScanHitFlashes sets kHit on top without disturbing it.
constexpr std::uint32_t kOccupied = 0x1, kCampA = 0x2, kCampB = 0x4, kHit = 0x8, kCampC = 0x10, kWhiteStone = 0x20,
                        kBlackStone = 0x40, kCampD = 0x80, kCrownA = 0x100, kCrownB = 0x200;
// Times in milliseconds. The flash age is compared with "greater than", so a mark aged 2999 stays
// and one aged 3000 goes.
constexpr int kSerialMs = 3000, kBarMs = 30000, kHitFlashMs = 2999, kHitScanMs = 300;

// Joins a point into one map key: (12, 34) gives 120034. Keys are unique while y stays within 0 to
// 9999; (1, 10005) and (2, 5) would both give 20005.
std::int64_t CellKey(std::int64_t x, std::int64_t y) { return x * 10000 + y; }

// The timers are calculated in 64 bits and brought back through this, so a large elapsed time
// stops at a limit and does not wrap.
std::int32_t ClampToInt(std::int64_t n) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT_MIN, INT_MAX)); }

IImage* LoadImage(IDrawDevice* pDraw, IImage*& pImage, const char* szPath) {
  // An image already held is kept, so the loaders may be called again for each stage without
  // loading twice. A failed load leaves null and is tried again at the next call.
  if (pImage == nullptr && pDraw != nullptr) pImage = CreateIImageByPath(pDraw, szPath, 0, 0, 0);
  return pImage;
}

void ReleaseImage(IImage*& pImage) {
  if (pImage != nullptr) pImage->Release();
  // Setting null lets LoadImage load the image again later and makes a second release do nothing.
  pImage = nullptr;
}

// Moves one step towards the target and stays there once it is reached: 5 towards 9 gives 6, 9
// towards 9 gives 9.
int StepTowards(int nShown, int nTarget) { return nShown < nTarget ? nShown + 1 : (nShown > nTarget ? nShown - 1 : nShown); }

}  // namespace

// ---- images

void CPWorldActivity::LoadSerialImages() {
  LoadImage(m_pDraw, m_pStrikeDigits, pworld_texts::StrikeDigitsImage());
  LoadImage(m_pDraw, m_pBombDigits, pworld_texts::BombDigitsImage());
  // The strike counter starts anew with the images, so a caller that has a serial to show must set
  // it after this call, as OnFlameUpdate does.
  m_nStrikeSerial = 0;
}

void CPWorldActivity::LoadBoardImages() {
  LoadImage(m_pDraw, m_pMarker, pworld_texts::MarkerImage());
  LoadImage(m_pDraw, m_pHitFlash, pworld_texts::HitFlashImage());
  LoadImage(m_pDraw, m_pBigBlack, "Res\\UIRes\\sketchmap\\BigBlack.gsa");
  LoadImage(m_pDraw, m_pBigWhite, "Res\\UIRes\\sketchmap\\BigWhite.gsa");
  LoadImage(m_pDraw, m_pLeader, pworld_texts::LeaderImage());
  LoadImage(m_pDraw, m_pCrown, pworld_texts::CrownImage());
  LoadImage(m_pDraw, m_pBarGlow, pworld_texts::BarGlowImage());
  LoadImage(m_pDraw, m_pBar1, pworld_texts::Bar1Image());
  LoadImage(m_pDraw, m_pBar2, pworld_texts::Bar2Image());
}

void CPWorldActivity::ReleaseStageImages() {
  // The list holds the addresses of the members, so that each member itself is set to null and not
  // a copy of it.
  for (IImage** pp : {&m_pMarker, &m_pHitFlash, &m_pBigBlack, &m_pBigWhite, &m_pLeader, &m_pCrown, &m_pBarGlow,
                      &m_pBar1, &m_pBar2, &m_pStrikeDigits, &m_pBombDigits}) {
    ReleaseImage(*pp);
  }
}

// ---- replies

void CPWorldActivity::OnStageBegin() {
  m_bStageRunning = 1;
  m_llStageXp = 0;
  LoadSerialImages();
  m_nCountdownMs = 0;
}

// Takes over a whole new stage: the images and zeroed counters first, then the values of the
// message. The camps must be stored before BuildBoard, because ClassifyActor compares actors with
// them, and the board must be filled before ComputeBoardGeometry, which measures its points.
void CPWorldActivity::OnStageInfo(const char* pMsg) {
  const CByteReader msg(pMsg, kDeferredSize);
  LoadBoardImages();
  m_nStageScore = m_nValueA = m_nValueB = m_nSecondScore = 0;
  m_llStageXp = 0;
  m_nBombSerial = m_nBombTimer = 0;
  m_nBarKind = m_nBarValue1 = m_nBarValue2 = m_nBarTimer1 = m_nBarTimer2 = m_nBarShown1 = m_nBarShown2 = 0;
  m_bStageRunning = 1;
  const int nCampMode = msg.I8(kStageAtCampMode);
  if (m_pUI != nullptr) m_pUI->FireUIEvent(232, "%d, %d, %d, %d", 1, 1, msg.I8(kStageAtFlagA), nCampMode);
  LoadSerialImages();
  m_nCampA = msg.I32(kStageAtCampA);
  m_nCampB = msg.I32(kStageAtCampB);
  m_nCampC = msg.I32(kStageAtCampC);
  if (nCampMode == 2) m_nCampD = msg.I32(kStageAtCampD);
  m_nStageScore = msg.I32(kStageAtScore);
  // The message gives seconds and the countdown runs in milliseconds. The product is made in 64
  // bits: 3000000 seconds would be 3000000000 and is held at INT_MAX.
  m_nCountdownMs = ClampToInt(std::int64_t{msg.I32(kStageAtCountdown)} * 1000);
  BuildBoard(pMsg);
  ComputeBoardGeometry();
}

// A serial of 2 or more opens its counter for three seconds; less clears it.
void CPWorldActivity::TakeSerial(int nSerial, std::int32_t& nShown, std::int32_t& nTimer, int nUiEvent) {
  if (nSerial < 2) {
    // The timer is not touched and no event is sent here; a counter still open is closed by
    // TickSerialTimer when its time is up.
    nShown = 0;
    return;
  }
  nShown = nSerial;
  // Each further serial starts the three seconds again, so the counter stays open while they
  // follow closely.
  nTimer = kSerialMs;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(nUiEvent, pworld_texts::OpenCloseFormat(), 1);
}

// The strike, the score and the two values come with every update. Mode 2 adds the bomb counter
// and second score, mode 3 the two bars; other modes leave those fields as they were.
void CPWorldActivity::OnStageUpdate(const char* pMsg) {
  const CByteReader msg(pMsg, kDeferredSize);
  TakeSerial(msg.I16(kUpdateAtStrike), m_nStrikeSerial, m_nStrikeTimer, 384);
  m_nStageScore = msg.I32(kUpdateAtScore);
  const int nMode = msg.U8(kUpdateAtMode);
  if (nMode == 2) {
    TakeSerial(msg.I16(kUpdateAtBomb), m_nBombSerial, m_nBombTimer, 385);
    m_nSecondScore = msg.I32(kUpdateAtSecondScore);
  } else if (nMode == 3) {
    m_nBarKind = msg.U8(kUpdateAtBarKind);
    m_nBarValue1 = msg.I32(kUpdateAtBar1);
    m_nBarValue2 = msg.I32(kUpdateAtBar2);
    // With both bar values at 0, the bar named by the kind starts its 30 seconds. A timer already
    // running is left alone, so repeated messages do not prolong it. UpdateStageFirst turns the
    // timer into a bar that falls from 100, since 30000 / 300 is 100.
    if (m_nBarValue1 == 0 && m_nBarValue2 == 0) {
      if (m_nBarKind == 1 && m_nBarTimer1 <= 0) m_nBarTimer1 = kBarMs;
      if (m_nBarKind == 2 && m_nBarTimer2 <= 0) m_nBarTimer2 = kBarMs;
    }
  }
  m_nValueA = msg.I32(kUpdateAtValueA);
  m_nValueB = msg.I32(kUpdateAtValueB);
}

void CPWorldActivity::OnStageEndCode() {
  if (m_bStageRunning != 0 && m_pUI != nullptr) m_pUI->FireUIEvent(235, "%s", "");
}

// ---- the board

void CPWorldActivity::BuildBoard(const char* pMsg) {
  // The board is a map from position to cell. All points of the message are entered first, and
  // then the actors already standing on them, so that the board is right before any actor changes.
  const CByteReader msg(pMsg, kDeferredSize);
  m_mapBoard.clear();
  for (int i = 0; i < kStagePoints; ++i) {
    const std::int32_t x = msg.I32(kStageAtPoints + static_cast<std::size_t>(i) * 8);
    const std::int32_t y = msg.I32(kStageAtPoints + static_cast<std::size_t>(i) * 8 + 4);
    stStageCell cell;
    cell.nX = x;
    cell.nY = y;
    // emplace keeps an existing entry, so a point that occurs twice gives one cell.
    m_mapBoard.emplace(CellKey(x, y), cell);
  }
  if (m_pActorMgr == nullptr) return;
  const int nCount = m_pActorMgr->CollectActors(4, 0, 1);
  for (int i = 0; i < nCount; ++i) {
    IActor* pActor = m_pActorMgr->GetCollectedActor(i);
    if (pActor == nullptr) continue;
    const std::uint32_t nFlags = ClassifyActor(pActor->GetId(), true);
    // A result of 0 means the actor belongs to none of the stage's camps; it must not occupy a
    // cell.
    if (nFlags == 0) continue;
    if (stStageCell* pCell = CellOfActor(pActor)) {
      pCell->nActorId = pActor->GetId();
      pCell->nFlags = nFlags;
    }
  }
}

// When the panel is not found the outputs are left untouched, so the caller sets them beforehand.
// The size given is 14 less than the control's in both directions.
bool CPWorldActivity::ReadPanelRect(int* pX, int* pY, int* pWidth, int* pHeight) {
  IUIControl* pPanel = m_pUI != nullptr ? m_pUI->FindControl(pworld_texts::StagePanel()) : nullptr;
  if (pPanel == nullptr) return false;
  const stRect rc = ReadControlRect(pPanel);
  *pX = rc.x, *pY = rc.y, *pWidth = rc.w - 14, *pHeight = rc.h - 14;
  return true;
}

void CPWorldActivity::ComputeBoardGeometry() {
  int x = 0, y = 0, w = 0, h = 0;
  const bool bPanel = ReadPanelRect(&x, &y, &w, &h);
  m_rcPanel[0] = x;
  m_rcPanel[1] = y;
  m_rcPanel[2] = w;
  m_rcPanel[3] = h;
  // An empty board has no extent to measure, and reading its first element would be invalid. The
  // origin and scale keep their values.
  if (m_mapBoard.empty()) return;
  // The search starts from a real point and not from 0, since 0 could lie outside the board and
  // stretch it.
  std::int32_t nMinX = m_mapBoard.begin()->second.nX, nMaxX = nMinX;
  std::int32_t nMinY = m_mapBoard.begin()->second.nY, nMaxY = nMinY;
  for (const auto& entry : m_mapBoard) {
    nMinX = std::min(nMinX, entry.second.nX);
    nMaxX = std::max(nMaxX, entry.second.nX);
    nMinY = std::min(nMinY, entry.second.nY);
    nMaxY = std::max(nMaxY, entry.second.nY);
  }
  m_ptOriginX = nMinX;
  m_ptOriginY = nMinY;
  // A panel that cannot be measured, or one of 14 pixels or less, places
  // nothing: the board is not drawn until the next stage information.
  const bool bSized = bPanel && w > 0 && h > 0;
  // The scale is map distance per panel pixel: points 600 apart on a panel 300 wide give 2.0.
  // Subtracting as double avoids an overflow between far-apart points, and bSized keeps a width of
  // 0 out of the division.
  m_fScaleX = bSized ? static_cast<float>((double(nMaxX) - nMinX) / w) : 0.0f;
  m_fScaleY = bSized ? static_cast<float>((double(nMaxY) - nMinY) / h) : 0.0f;
}

// The actor's position must match a point exactly. A null actor or one standing elsewhere gives
// null, so a cell returned here also proves that the actor exists.
stStageCell* CPWorldActivity::CellOfActor(IActor* pActor) {
  if (pActor == nullptr) return nullptr;
  int x = 0, y = 0;
  pActor->GetPosition(&x, &y);
  auto it = m_mapBoard.find(CellKey(x, y));
  return it != m_mapBoard.end() ? &it->second : nullptr;
}

bool CPWorldActivity::StateAtLevel(IActor* pActor, int nState, int nLevel) {
  IBehaviorState* pStates = pActor->GetBehaviorState();
  IStateObject* pState = pStates != nullptr ? pStates->GetStateObject(nState) : nullptr;
  // A state that is missing counts as not matching, whatever the level asked for. The level must
  // be equal, not merely reached.
  return pState != nullptr && pState->GetValue() == nLevel;
}

// Compares the actor's template id with the camps of the stage, the first match deciding. Without
// bDetailed a match gives just kOccupied and the states are not read. A result of 0 means no
// actor, another kind of actor or no camp of this stage.
std::uint32_t CPWorldActivity::ClassifyActor(int nActorId, bool bDetailed) {
  IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetActor(nActorId) : nullptr;
  if (pActor == nullptr || pActor->GetKind() != 5) return 0;
  const int nCamp = pActor->GetTemplateId();
  if (nCamp == m_nCampA) {
    if (!bDetailed) return kOccupied;
    // State 3168 is tested before 3005, so an actor with both at the right level gets the crown
    // and not the stone.
    if (StateAtLevel(pActor, 3168, 15)) return kCrownA;
    return StateAtLevel(pActor, 3005, 2) ? kWhiteStone : kCampA;
  }
  if (nCamp == m_nCampB) {
    if (!bDetailed) return kOccupied;
    if (StateAtLevel(pActor, 3168, 15)) return kCrownB;
    return StateAtLevel(pActor, 3005, 1) ? kBlackStone : kCampB;
  }
  if (nCamp == m_nCampC) return bDetailed ? kCampC : kOccupied;
  if (nCamp == m_nCampD) return bDetailed ? kCampD : kOccupied;
  return 0;
}

void CPWorldActivity::OnActorChanged(int nActorId) {
  if (m_bStageRunning == 0 || m_pActorMgr == nullptr) return;
  IActor* pActor = m_pActorMgr->GetActor(nActorId);
  stStageCell* pCell = CellOfActor(pActor);
  if (pCell == nullptr) return;
  // pCell is not null here, which means that pActor is not null either.
  const std::uint32_t nFlags = ClassifyActor(pActor->GetId(), true);
  if (nFlags == 0) return;
  const bool bHadActor = pCell->nActorId != 0;
  pCell->nActorId = pActor->GetId();
  // Only a cell that had no actor takes its flags at once. Where one actor replaces another just
  // the id changes, and the next full second of UpdateCountdown classifies the new one.
  if (!bHadActor) pCell->nFlags = nFlags;
}

void CPWorldActivity::OnActorEffect(int nActorId) {
  if (m_bStageRunning == 0 || m_pActorMgr == nullptr) return;
  // The cell falls back to plain kOccupied, which also removes a hit mark. UpdateCountdown gives
  // it detailed flags again when the actor there can be classified.
  if (stStageCell* pCell = CellOfActor(m_pActorMgr->GetActor(nActorId))) pCell->nFlags = kOccupied;
}

// ---- ending and the serial counters

void CPWorldActivity::StopSerialDisplays() {
  // The idle value tells TickSerialTimer that the counters are closed already, so it does not send
  // the closing events a second time.
  m_nStrikeTimer = m_nBombTimer = kIdleTimer;
  m_nStrikeSerial = 0;
  if (m_pUI != nullptr) {
    m_pUI->FireUIEvent(384, pworld_texts::OpenCloseFormat(), 0);
    m_pUI->FireUIEvent(385, pworld_texts::OpenCloseFormat(), 0);
  }
  // The digit images are loaded again by LoadSerialImages when the next stage begins.
  ReleaseImage(m_pStrikeDigits);
  ReleaseImage(m_pBombDigits);
}

void CPWorldActivity::EndStage() {
  // With the flag cleared UpdateStageSecond returns at once, so the ending is not repeated at each
  // update.
  m_bStageRunning = 0;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(232, "%d, %d, %d", 1, 0, 0);
  StopSerialDisplays();
}

// Counts an open counter down and closes it once. With 1000 ms per call a timer of 3000 goes to
// 2000, 1000 and 0; at 0 the closing event is sent and the timer becomes kIdleTimer, which the
// second test skips from then on.
void CPWorldActivity::TickSerialTimer(std::int32_t& nTimer, int nUiEvent, int nElapsedMs) {
  if (nTimer > 0) nTimer = ClampToInt(std::int64_t{nTimer} - nElapsedMs);
  if (nTimer <= 0 && nTimer != kIdleTimer) {
    nTimer = kIdleTimer;
    if (m_pUI != nullptr) m_pUI->FireUIEvent(nUiEvent, pworld_texts::OpenCloseFormat(), 0);
  }
}

// ---- the update steps

void CPWorldActivity::UpdateStageFirst(int nElapsedMs) {
  // The frame counters run from 0 to 1000 and start over, so they cannot overflow.
  if (++m_nFrameA > 1000) m_nFrameA = 0;
  if (++m_nFrameB > 1000) m_nFrameB = 0;
  m_nBarTimer2 = std::max(0, ClampToInt(std::int64_t{m_nBarTimer2} - nElapsedMs));
  m_nBarTimer1 = std::max(0, ClampToInt(std::int64_t{m_nBarTimer1} - nElapsedMs));
  m_nBarStepAcc = ClampToInt(std::int64_t{m_nBarStepAcc} + nElapsedMs);
  // The bars move at most one step per call and only after more than 50 ms have gathered. The rest
  // is dropped, so one long frame does not make them jump.
  if (m_nBarStepAcc > 50) {
    m_nBarStepAcc = 0;
    // The target is the larger of the reported value and the running timer in hundredths of its 30
    // seconds: with 15000 ms left and a value of 20 the bar moves towards 50.
    m_nBarShown1 = StepTowards(m_nBarShown1, std::max(m_nBarValue1, m_nBarTimer1 / 300));
    m_nBarShown2 = StepTowards(m_nBarShown2, std::max(m_nBarValue2, m_nBarTimer2 / 300));
  }
}

void CPWorldActivity::UpdateStageSecond(int nElapsedMs) {
  if (m_bStageRunning == 0) return;
  if (IUIControl* pPanel = m_pUI != nullptr ? m_pUI->FindControl(pworld_texts::StagePanel()) : nullptr) {
    stUIVar var;
    var.nProp = UIVAR_SHOWN;
    var.dValue = 0.0;
    pPanel->GetVar(var);
    // A panel that reads as hidden is shown again, so it stays open as long as the stage runs. The
    // value is a double, hence the comparison with a small margin.
    if (std::fabs(var.dValue) < 1e-6) {
      var.dValue = 1.0;
      pPanel->SetVar(var);
    }
  }
  if (m_pActorMgr == nullptr) return;
  // The stage lasts only on maps with an id above 10000; on any other map it is ended here.
  if (m_pActorMgr->GetCurMapId() > 10000) {
    UpdateCountdown(nElapsedMs);
    m_nHitScanMs = ClampToInt(std::int64_t{m_nHitScanMs} + nElapsedMs);
    // The scan goes over the collected actors and the whole board, so it runs every 300 ms or more
    // and not at every update.
    if (m_nHitScanMs >= kHitScanMs) {
      m_nHitScanMs = 0;
      ScanHitFlashes();
    }
    TickSerialTimer(m_nStrikeTimer, 384, nElapsedMs);
    TickSerialTimer(m_nBombTimer, 385, nElapsedMs);
  } else {
    EndStage();
  }
}

void CPWorldActivity::UpdateCountdown(int nElapsedMs) {
  const std::int32_t nRemaining = std::max(0, ClampToInt(std::int64_t{m_nCountdownMs} - nElapsedMs));
  // The rest happens only when the full second changes: from 5200 to 5180 nothing is done, from
  // 5010 to 4990 the time is sent and the board looked through. Once the countdown stands at 0 it
  // no longer changes, so both stop.
  if (nRemaining / 1000 < m_nCountdownMs / 1000) {
    char szTime[1280];
    // Minutes and the seconds within the minute: 125000 ms gives 02:05.
    SafeSprintf(szTime, sizeof szTime, pworld_texts::StageTimeFormat(), nRemaining / 60000, nRemaining / 1000 % 60);
    if (m_pUI != nullptr) {
      m_pUI->FireUIEvent(233, "'%s', %d, %d, %d, %d", szTime, m_nStageScore, m_nValueA, m_nValueB, m_nSecondScore);
    }
    for (auto& entry : m_mapBoard) {
      stStageCell& cell = entry.second;
      IActor* pActor = m_pActorMgr->GetActor(cell.nActorId);
      IActorMotion* pMotion = pActor != nullptr ? pActor->GetMotion() : nullptr;
      if (pMotion == nullptr || !pMotion->IsReady()) continue;
      // An actor that is not ready is classified without its states, giving kOccupied at most,
      // until it is ready.
      const std::uint32_t nFlags = ClassifyActor(cell.nActorId, pActor->IsReady());
      // A result of 0 keeps the cell's earlier flags.
      if (nFlags != 0) cell.nFlags = nFlags;
    }
  }
  // The countdown stops at 0 rather than running on below it.
  m_nCountdownMs = nRemaining;
}

void CPWorldActivity::ScanHitFlashes() {
  const std::uint32_t nNow = platform::GetTickCount();
  for (auto& entry : m_mapBoard) {
    stStageCell& cell = entry.second;
    // The unsigned difference stays right when the tick counter wraps: a mark set at 4294967290
    // and looked at when the counter reads 5 is 11 ms old. Old marks are removed before the new
    // ones are set below.
    if ((cell.nFlags & kHit) != 0 && static_cast<std::uint32_t>(nNow - cell.nTick) > kHitFlashMs) cell.nFlags &= ~kHit;
  }
  const int nCount = m_pActorMgr->CollectActors(1, 256, 1);
  for (int i = 0; i < nCount; ++i) {
    IActor* pActor = m_pActorMgr->GetCollectedActor(i);
    IBehaviorState* pStates = pActor != nullptr ? pActor->GetBehaviorState() : nullptr;
    IStateObject* pAttack = pStates != nullptr ? pStates->GetStateObject(24) : nullptr;
    if (pAttack == nullptr) continue;
    // The attack state of the attacker names its target in parameter 6; the mark goes to the
    // target's cell and not to the attacker's.
    IActor* pAttacked = m_pActorMgr->GetActor(pAttack->GetParam(6));
    stStageCell* pCell = CellOfActor(pAttacked);
    // A cell found by CellOfActor means that pAttacked is not null, so the order of the two tests
    // matters.
    if (pCell == nullptr || !pAttacked->IsReady()) continue;
    pCell->nFlags |= kHit;
    // The time is renewed while the attack goes on, so the mark lasts kHitFlashMs beyond the last
    // scan that saw it.
    pCell->nTick = nNow;
  }
}

// ---- the tower

void CPWorldActivity::SetTowerReport(std::int64_t nXp, int nValue) {
  // An experience of 0 stands for "not given", and the value kept for the map is used. The report
  // is only noted here; UpdateTower opens it.
  m_llReportXp = nXp != 0 ? nXp : m_llMapXp;
  m_nReportValue = nValue;
  m_bReportPending = 1;
}

void CPWorldActivity::UpdateTower() {
  if (m_bReportPending == 0 || m_pActorMgr == nullptr) return;
  IActor* pMain = m_pActorMgr->GetMainActor();
  // The report stays pending until the main actor exists and is ready, so it survives the time in
  // which a map is loading.
  if (pMain == nullptr || !pMain->IsReady()) return;
  // Cleared before the events, so the dialog is opened once. A report that finds no UI is dropped.
  m_bReportPending = 0;
  if (m_pUI == nullptr) return;
  // The type of the last map selects the dialog: 13 opens one, 47 the other, and other types open
  // none.
  if (m_nLastMapType == 13) m_pUI->FireUIEvent(361, pworld_texts::OpenCloseFormat(), 1);
  if (m_nLastMapType == 47) m_pUI->FireUIEvent(362, pworld_texts::OpenCloseFormat(), 1);
}

void CPWorldActivity::GetTowerReport(std::int64_t* pXp, int* pValue, int* pHours, int* pMinutes, int* pSeconds) {
  // A start time ahead of the server clock gives 0 and not a negative duration. The parts are
  // split below: 3725 seconds gives 1 hour, 2 minutes and 5 seconds. Outputs the caller does not
  // want may be null.
  const std::int64_t nSpent = std::max<std::int64_t>(ServerSeconds() - m_nStartSec, 0);
  if (pXp != nullptr) *pXp = m_llReportXp;
  if (pValue != nullptr) *pValue = std::max(m_nReportValue, 0);
  if (pHours != nullptr) *pHours = ClampToInt(nSpent / 3600);
  if (pMinutes != nullptr) *pMinutes = static_cast<int>(nSpent % 3600 / 60);
  if (pSeconds != nullptr) *pSeconds = static_cast<int>(nSpent % 60);
}

void CPWorldActivity::GetStageXpReport(std::int64_t* pXp, int* pScore, int* pPoints) {
  if (pXp != nullptr) *pXp = m_llStageXp;
  if (pScore != nullptr) *pScore = m_nStageScore;
  // Each score is divided by 10 on its own and loses its own remainder: 47 and 25 give (4 + 2) * 3
  // = 18, where dividing the sum would give 21.
  if (pPoints != nullptr) *pPoints = ClampToInt((std::int64_t{m_nStageScore} / 10 + m_nSecondScore / 10) * 3);
}

// ---- the flame illusion

void CPWorldActivity::OnFlameUpdate(const char* pMsg) {
  const CByteReader msg(pMsg, kDeferredSize);
  const int nStrike = msg.I16(kFlameAtStrike);
  m_nTotalMeltNum = msg.I16(kFlameAtMelts);
  m_nTotalKillNum = msg.I32(kFlameAtKills);
  if (m_pUI != nullptr) m_pUI->FireUIEvent(474, "%d,%d,%d", nStrike, m_nTotalMeltNum, m_nTotalKillNum);
  // Must come before TakeSerial, because it sets the strike counter back to 0.
  LoadSerialImages();
  m_bFlameActive = 1;
  TakeSerial(nStrike, m_nStrikeSerial, m_nStrikeTimer, 384);
  // The same limit of 2 at which TakeSerial opens the counter.
  if (nStrike >= 2) {
    if (CRealmworks* pHub = Hub()) pHub->SendGlobalEvent(4300, 7, 0, 0, 0, 0);
  }
}

// Sets the same two totals as OnFlameUpdate, replacing them and not adding to them; the other two
// values go to the UI without being stored.
void CPWorldActivity::OnFlameBaseData(const char* pMsg) {
  const CByteReader msg(pMsg, kDeferredSize);
  m_nTotalMeltNum = msg.I16(kBaseAtA);
  m_nTotalKillNum = msg.I32(kBaseAtB);
  if (m_pUI != nullptr) {
    m_pUI->FireUIEvent(475, "%d,%d,%d,%d", m_nTotalMeltNum, m_nTotalKillNum, msg.I32(kBaseAtC), msg.I32(kBaseAtD));
  }
}

void CPWorldActivity::OnFlameGain(const char* pMsg) {
  const CByteReader msg(pMsg, kDeferredSize);
  if (m_pUI == nullptr) return;
  // The experience is the one kept for the map, not part of the message. It is 64 bits wide and
  // needs %lld with the matching cast; the five values follow each other 4 bytes apart.
  m_pUI->FireUIEvent(507, "%d,%lld,%d,%d,%d,%d,%d", msg.I8(kGainAtFlag), static_cast<long long>(m_llMapXp),
                     msg.I32(kGainAtValues), msg.I32(kGainAtValues + 4), msg.I32(kGainAtValues + 8),
                     msg.I32(kGainAtValues + 12), msg.I32(kGainAtValues + 16));
}

void CPWorldActivity::OnFlameReportCode() {
  if (m_pUI != nullptr) m_pUI->FireUIEvent(476, "%d", 1);
}

// Gives the totals as they were last received. Each output may be null when the caller does not
// want it.
void CPWorldActivity::GetFlameReport(std::int64_t* pXp, int* pMelts, int* pKills) {
  if (pXp != nullptr) *pXp = m_llMapXp;
  if (pMelts != nullptr) *pMelts = m_nTotalMeltNum;
  if (pKills != nullptr) *pKills = m_nTotalKillNum;
}
