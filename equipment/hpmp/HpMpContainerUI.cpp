// The reserve's script function and UI callbacks: the gauges and sweep
// effect on control 1810, the hover and tooltip of the bead. They reach
// the module through its singleton and do nothing while there is none.
#include <cmath>
#include <cstdio>
#include <cstring>

#include <lua.hpp>

#include "contracts/Logonry.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/hpmp/HpMpContainer.h"
#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Effects.h"


namespace {
using namespace hpmp;
constexpr int kGaugeRows = 63, kGaugeBottom = 70, kMpGaugeShift = 53;
constexpr int kPartHp = 0, kPartMp = 1, kPartHpSweep = 3, kPartMpSweep = 4, kLastPart = 4;
// These are radians, as cos and sin take them: an arc of about 122.4 degrees, with starts at about
// 97.2 and 82.8 degrees that mirror each other around the vertical.
constexpr double kSweepArc = 2.1362830638885497, kHpSweepStart = 1.6964600801467897, kMpSweepStart = 1.4451326608657837;
constexpr int kSweepRadius = 40;
constexpr int kLockOn = 6, kLockOff = 1;

// Expects the table on top of the stack. The pushed value moves it to -2, and lua_setfield pops
// the value again, so the stack ends as it began.
void SetIntField(lua_State* L, const char* szKey, long long nValue) {
  lua_pushnumber(L, static_cast<lua_Number>(nValue));
  lua_setfield(L, -2, szKey);
}
}  // namespace

// Uses m_pGameUI without a test; OnInit calls it only when the module was found. The bead element
// gets a hover callback but no tooltip one.
void CHpMpContainer::RegisterUI() {
  m_pGameUI->RegisterCallback(UICB_DRAW_CELL, &OnDrawGauges, GetId(), kElementGauges, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_HOVER, &OnHover, GetId(), kElementBead, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_HOVER, &OnHover, GetId(), kElementGauges, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_TOOLTIP, &OnTooltip, GetId(), kElementGauges, 0, 0, 0);
  m_pGameUI->RegisterScriptFunc("lua_UpdateHpMpContainerInfo", &lua_UpdateInfo, GetId());
}

int CHpMpContainer::lua_UpdateInfo(lua_State* L) {
  CHpMpContainer* pSelf = GetSingleton();
  if (pSelf == nullptr || !pSelf->HasContainerItem()) return 0;
  const int nArgs = lua_gettop(L);
  // One argument asks for a change of automatic refilling, none asks for the table of values, and
  // any other count does nothing.
  if (nArgs == 1) {
    // lua_tonumber gives 0 for something that isn't a number, so such an argument asks to switch
    // refilling off.
    const std::uint8_t nFlag = lua_tonumber(L, 1) != 0 ? 1 : 0;
    // The flag itself changes when the server answers.
    if (nFlag != pSelf->m_nAutoRefill && pSelf->m_pLoginMgr != nullptr) {
      pSelf->m_pLoginMgr->SendOptionSet(kOptionAutoRefill, nFlag, nFlag != 0 ? kLockOn : kLockOff);
    }
    return 0;
  }
  if (nArgs != 0) return 0;
  IItemInstance* pBead = pSelf->Bead();
  const CByteReader data = ItemData(pBead);
  static const char* const s_names[kReserveCount][3] = {{"nActHpTotal", "nActHpCur", "nActHpRecov"},
                                                        {"nActMpTotal", "nActMpCur", "nActMpRecov"},
                                                        {"nPetHpTotal", "nPetHpCur", "nPetHpRecov"},
                                                        {"nPetMpTotal", "nPetMpCur", "nPetMpRecov"}};
  lua_newtable(L);
  for (int k = 0; k < kReserveCount; ++k) {
    const stReserve r = ReadReserve(data, k);
    SetIntField(L, s_names[k][0], r.nCapacity);
    SetIntField(L, s_names[k][1], r.nCurrent);
    SetIntField(L, s_names[k][2], r.nLargestUse);
  }
  // This is the price of the automatic refill, not the one at the NPC. The key has to be read
  // exactly as spelled here.
  SetIntField(L, "nGlodNeed", pSelf->GetRefillCost(1));
  SetIntField(L, "nAutoRecover", pSelf->m_nAutoRefill);
  return 1;
}

int CHpMpContainer::OnDrawGauges(void* pRecord, EventParam, EventParam, EventParam) {
  CHpMpContainer* pSelf = GetSingleton();
  if (pRecord == nullptr || pSelf == nullptr) return 0;
  const auto* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  if (pCell->nElement != kElementGauges) return 0;
  // The host's rectangle, held to the drawing limits: offsets from it stay inside an int.
  const stRect rc = ClampedRect(pCell->x, pCell->y, pCell->nWidth, pCell->nHeight);
  if (pSelf->Bead() == nullptr || pSelf->m_pDrawDevice == nullptr || pSelf->m_pHpImage == nullptr ||
      pSelf->m_pMpImage == nullptr) {
    return 0;
  }
  // Index 2 is no drawn part and returns 0, although OnHover and OnTooltip accept it.
  switch (pCell->nIndex) {
    case kPartHp: pSelf->DrawGauge(0, pSelf->m_pHpImage, rc.x, rc.y); break;
    // The MP image is drawn 53 to the left of its cell, and the clip in DrawGauge moves along with
    // it.
    case kPartMp: pSelf->DrawGauge(1, pSelf->m_pMpImage, rc.x - kMpGaugeShift, rc.y); break;
    case kPartHpSweep: pSelf->PlaceSweep(0, rc.x, rc.y, rc.w, rc.h); break;
    case kPartMpSweep: pSelf->PlaceSweep(1, rc.x, rc.y, rc.w, rc.h); break;
    default: return 0;
  }
  return 1;
}

void CHpMpContainer::DrawGauge(int nReserve, IImage* pImage, int x, int y) {
  const stReserve r = ReadReserve(ItemData(Bead()), nReserve);
  int nRows = 0;
  if (r.nCapacity > 0 && r.nCurrent > 0) {
    // A reserve above its capacity counts as full. At 250 of 1000 the fill is 0.25 * 63 = 15.75,
    // cut to 15 rows, so the clip runs from y + 55 to y + 70. Below 1/63 of the capacity no row
    // shows.
    const double dFill = std::fmin(static_cast<double>(r.nCurrent) / r.nCapacity, 1.0);
    nRows = static_cast<int>(dFill * kGaugeRows);
  }
  // The image shows only its lower rows, as full as the reserve.
  m_pDrawDevice->PushClip(x, y + kGaugeBottom - nRows, pImage->GetWidth(), nRows);
  pImage->Draw(x, y, 0);
  // Every push needs its pop, or whatever is drawn next stays cut to the gauge.
  m_pDrawDevice->PopClip();
}

void CHpMpContainer::PlaceSweep(int nReserve, int x, int y, int nWidth, int) {
  const unsigned nTimer = m_anSweep[nReserve];
  // Ruling out a duration of 0 also protects the division below. A finished sweep leaves the
  // effect where it was last put.
  if (nTimer == 0 || m_nSweepDuration <= 0 || m_pEffectMgr == nullptr || m_nGaugeEffect < 0) return;
  // The timer runs down, so this part shrinks from the whole arc to 0. With 4850 of 9700 ms left
  // it is half the arc, about 1.07.
  const double dPart = nTimer * kSweepArc / m_nSweepDuration;
  if (nReserve == 0) {
    // The HP angle falls from about 219.6 to 97.2 degrees, so the effect climbs the left side of
    // its circle, from y + 71 to y + 7. The sine is subtracted because y grows downwards on the
    // screen.
    const double dAngle = dPart + kHpSweepStart;
    m_pEffectMgr->SetPos(m_nGaugeEffect, x + nWidth + static_cast<int>(kSweepRadius * std::cos(dAngle)),
                         y + 46 - static_cast<int>(kSweepRadius * std::sin(dAngle)));
  } else {
    // The mirror image of the HP sweep: the angle rises from about -39.6 to 82.8 degrees, up the
    // right side of the circle from y + 72 to y + 8.
    const double dAngle = kMpSweepStart - dPart;
    m_pEffectMgr->SetPos(m_nGaugeEffect, x + 5 + static_cast<int>(kSweepRadius * std::cos(dAngle)),
                         y + 47 - static_cast<int>(kSweepRadius * std::sin(dAngle)));
  }
}

int CHpMpContainer::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover->nContainer != kElementGauges && pHover->nContainer != kElementBead) return 0;
  if (pHover->nIndex < 0 || pHover->nIndex > kLastPart) return 0;
  // Only asks for a tip; the text for the gauges is filled in by OnTooltip. No singleton is
  // needed, as nothing of the module is read.
  pHover->bTipRequest = 1;
  return 1;
}

int CHpMpContainer::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CHpMpContainer* pSelf = GetSingleton();
  if (pRecord == nullptr || pSelf == nullptr) return 0;
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip->nContainer != kElementGauges || pTip->nIndex < 0 || pTip->nIndex > kLastPart) return 0;
  IItemInstance* pBead = pSelf->Bead();
  if (pBead != nullptr) {
    const CByteReader data = ItemData(pBead);
    // Only the character's two reserves are listed; those of the pet don't appear in this tip.
    const stReserve hp = ReadReserve(data, 0), mp = ReadReserve(data, 1);
    std::snprintf(pTip->szText, kTooltipTextSize, "生命储量：%d/%d\n法力储量：%d/%d\n      点击打开面板", hp.nCurrent,
                  hp.nCapacity, mp.nCurrent, mp.nCapacity);
  } else {
    // Passing the hint through "%s" keeps its text from being read as a format.
    std::snprintf(pTip->szText, kTooltipTextSize, "%s",
                  "/F01/T01/C01天仙续命/C00/F00/T00\n\n装备续命珠后可以自动为角色和宠物补充生命值和法力值");
  }
  return 1;
}
