// The fighting capability's script functions and the callbacks of its two
// breakdown panels (1031 own, 1054 inspected): row paths and layouts, the
// drawing of the score, headings and details, hover and tooltips. They
// reach the module through its singleton and do nothing while there is none.
#include <cmath>
#include <cstdio>
#include <cstring>

#include <lua.hpp>

#include "equipment/capability/FightingCapabilitySystem.h"
#include "equipment/common/BoundedText.h"
#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/ui/TreeCallbacks.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Effects.h"

namespace {
using namespace capability;

// The images in the order they are created.
enum : int {
  IMG_DIGITS,
  IMG_EXPANDED,
  IMG_COLLAPSED,
  IMG_HEAD_BASE,  // five heading images: rows 1, 100, 200, 300, 400
  // Works out to 8, so 8 to 10 are the backgrounds of rows 10, 110 and 210, 11 that of a pet and
  // 12 that of a container item, and IMG_PET_MARK is 13, the last of the kImageCount slots.
  IMG_BACK_BASE = IMG_HEAD_BASE + 5,  // rows 10, 110, 210
  IMG_BACK_PET = IMG_BACK_BASE + 3,
  IMG_BACK_POOL,
  IMG_PET_MARK,
};

constexpr std::uint32_t kBlack = 0xFF000000, kBrown = 0xFF874E15;
constexpr int kAlignRight = 6, kAlignLeft = 4, kTextSize = 12;
constexpr int kDigitStep = 15;
constexpr int kExpandedBit = 0x10;
constexpr int kRecalcInspected = 200, kRecalcOwn = 1, kRecalcOther = 2;

bool IsPanel(int nElement) { return nElement == kElementOwn || nElement == kElementOther; }
bool IsHeading(int nId) { return nId == 1 || nId == 100 || nId == 200 || nId == 300 || nId == 400; }
// Covers headings (310, 320) and their details (311, 321) alike; callers tell them apart by
// nLevel.
bool IsPetRow(int nId) { return nId >= 310 && nId < 400; }
bool IsPoolRow(int nId) { return nId >= 410 && nId < 500; }

// The grid position of equipment cell i on the detail row.
constexpr int kEquipGrid[14] = {4, 6, 0, 2, 8, 10, 13, 1, 3, 9, 11, 12, 7, 5};

// The pointer leads into the panel's vector and is valid only until the panel is next rebuilt.
const stCapabilityNode* FindRow(const std::vector<stCapabilityNode>& panel, int nId) {
  for (const stCapabilityNode& node : panel) {
    if (node.nId == nId) return &node;
  }
  return nullptr;
}

// The band of a vertical offset, -1 outside every band.
int Band(int nOffset, std::initializer_list<std::pair<int, int>> bands) {
  int i = 0;
  for (const auto& band : bands) {
    if (nOffset >= band.first && nOffset <= band.second) return i;
    ++i;
  }
  return -1;
}
}  // namespace

void CFightingCapabilitySystem::RegisterUI() {
  // The path, layout, tooltip and hover callbacks pass 0 where the draw callbacks name their
  // panel, so they check the element in the record themselves and return 0 for another one.
  // m_pGameUI is not tested here; OnInit calls this only when it is non-null.
  m_pGameUI->RegisterCallback(UICB_TREE_PATH, &OnTreePath, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_TREE_LAYOUT, &OnTreeLayout, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_DRAW_CELL, &OnDraw, GetId(), kElementOwn, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_DRAW_CELL, &OnDraw, GetId(), kElementOther, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_TOOLTIP, &OnTooltip, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_HOVER, &OnHover, GetId(), 0, 0, 0, 0);
  m_pGameUI->RegisterScriptFunc(MV_TEXT("lua_FightingCapability_Recalc"), &lua_Recalc, GetId());
  m_pGameUI->RegisterScriptFunc(MV_TEXT("lua_FightingCapability_GetTotal"), &lua_GetTotal, GetId());
}

int CFightingCapabilitySystem::lua_Recalc(lua_State* L) {
  CFightingCapabilitySystem* pSelf = GetSingleton();
  if (pSelf == nullptr || !lua_isnumber(L, 1)) return 0;
  const double dWhich = lua_tonumber(L, 1);
  // Converting a double outside the int range is undefined, so such arguments are dropped. The
  // negated test drops NaN too, because a less-than comparison with NaN is false.
  if (!(std::fabs(dWhich) < 2147483647.0)) return 0;
  // The fraction is cut off, so 1.9 acts as 1. 200 only rebuilds the inspected panel, while 2
  // first writes the record's total to the selected actor; in case 1 the panel has to follow the
  // recomputation it shows.
  switch (static_cast<int>(dWhich)) {
    case kRecalcInspected: pSelf->BuildOtherPanel(); break;
    case kRecalcOwn:
      pSelf->RecalcFightingCapability(1);
      pSelf->BuildOwnPanel();
      break;
    case kRecalcOther:
      pSelf->RecalcFightingCapability(0);
      pSelf->BuildOtherPanel();
      break;
    default: break;
  }
  return 0;
}

int CFightingCapabilitySystem::lua_GetTotal(lua_State* L) {
  CFightingCapabilitySystem* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // Recomputes instead of returning the stored total, so a script call can also fire the UI event.
  // The cast makes a negative total large: -1 arrives as 4294967295.
  lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::uint32_t>(pSelf->RecalcFightingCapability(1))));
  return 1;
}

const std::vector<stCapabilityNode>* CFightingCapabilitySystem::PanelOf(int nElement) const {
  if (nElement == kElementOwn) return &m_ownPanel;
  if (nElement == kElementOther) return &m_otherPanel;
  return nullptr;
}

// Fills in the way from a row up to the top, ended by -1: row 311 gives 311, 310, 300, -1 with
// count 4. An unknown row gives only -1 with count 1.
int CFightingCapabilitySystem::OnTreePath(void* pRecord, EventParam, EventParam, EventParam) {
  CFightingCapabilitySystem* pSelf = GetSingleton();
  if (pRecord == nullptr || pSelf == nullptr) return 0;
  auto* pPath = static_cast<stTreePathRecord*>(pRecord);
  const std::vector<stCapabilityNode>* pPanel = pSelf->PanelOf(pPath->nElement);
  if (pPanel == nullptr) return 0;
  int nCount = 0;
  int nId = pPath->nRowId;
  // Each step goes to a parent; the room ends a loop the rows might form.
  while (nCount < stTreePathRecord::kRoom - 1) {
    const stCapabilityNode* pNode = FindRow(*pPanel, nId);
    if (pNode == nullptr) break;
    pPath->anIds[nCount++] = nId;
    nId = pNode->nParent;
    if (nId == -1) break;
  }
  pPath->anIds[nCount++] = -1;
  pPath->nCount = nCount;
  return 1;
}

int CFightingCapabilitySystem::OnTreeLayout(void* pRecord, EventParam, EventParam, EventParam) {
  CFightingCapabilitySystem* pSelf = GetSingleton();
  if (pRecord == nullptr || pSelf == nullptr) return 0;
  auto* pLayout = static_cast<stTreeLayoutRecord*>(pRecord);
  const std::vector<stCapabilityNode>* pPanel = pSelf->PanelOf(pLayout->nElement);
  if (pPanel == nullptr) return 0;
  const int nId = pLayout->nRowId;
  // The size for rows without a case of their own, such as the details 10, 110 or 311; headings
  // 300 and 400 keep its height.
  int x = 0, w = 243, h = 33;
  if (nId == 1) {
    h = 101;
  } else if (nId == 100) {
    h = 138;
  } else if (nId == 200) {
    h = 55;
  } else if (nId == 300 || nId == 400) {
    x = 28;
    w = 212;
  } else if (nId >= 310 && nId <= 360 && nId % 10 == 0) {
    // Only multiples of ten are pet headings: 320 gets 212 by 66, while its detail 321 keeps the
    // default 243 by 33.
    w = 212;
    h = 66;
  } else if (nId >= 410 && nId <= 450 && nId % 10 == 0) {
    w = 212;
    h = 77;
  }
  pLayout->x = x;
  pLayout->y = 0;
  pLayout->nWidth = w;
  pLayout->nHeight = h;
  int nChildren = 0;
  for (const stCapabilityNode& node : *pPanel) {
    // Children come in the order the panel was built, and those beyond kChildRoom are left out.
    // Asked for row -1, this collects the five top headings.
    if (node.nParent == nId && nChildren < stTreeLayoutRecord::kChildRoom) pLayout->anChildren[nChildren++] = node.nId;
  }
  pLayout->nChildCount = nChildren;
  return 1;
}

int CFightingCapabilitySystem::OnDraw(void* pRecord, EventParam, EventParam, EventParam) {
  CFightingCapabilitySystem* pSelf = GetSingleton();
  if (pRecord == nullptr || pSelf == nullptr) return 0;
  stDrawCellRecord cell = *static_cast<const stDrawCellRecord*>(pRecord);
  if (!IsPanel(cell.nElement)) return 0;
  // The host's rectangle, held to the drawing limits: offsets from it stay inside an int.
  const stRect rc = ClampedRect(cell.x, cell.y, cell.nWidth, cell.nHeight);
  cell.x = rc.x;
  cell.y = rc.y;
  cell.nWidth = rc.w;
  cell.nHeight = rc.h;
  pSelf->DrawRow(cell, cell.nElement == kElementOwn);
  return 1;
}

void CFightingCapabilitySystem::DrawImage(int nImage, int x, int y, int nFrame) {
  // An image that was not loaded is left out; nImage itself is not checked and must be an IMG_
  // value.
  if (m_apImages[nImage] != nullptr) m_apImages[nImage]->Draw(x, y, nFrame);
}

void CFightingCapabilitySystem::DrawNumber(int x, int y, int nWidth, long long nValue, std::uint32_t nColour,
                                           int nAlign) {
  if (m_pDrawDevice == nullptr) return;
  char szText[24];
  std::snprintf(szText, sizeof szText, "%lld", nValue);
  m_pDrawDevice->DrawText(x, y, nWidth, kTextSize, szText, kTextSize, 0, nColour, nAlign);
}

void CFightingCapabilitySystem::DrawScore(const stDrawCellRecord& cell, bool bOwn) {
  IImage* pStrip = m_apImages[IMG_DIGITS];
  if (pStrip == nullptr) return;
  const int nFrames = pStrip->GetFrameCount();
  if (bOwn) {
    if (m_nDigitCount <= 0 || m_nDigitCount >= 10) return;
    // Centres the digits: a cell 120 wide with 4 digits starts at (120 - 60) / 2 - 3 = 27.
    const int x0 = cell.x + (cell.nWidth - kDigitStep * m_nDigitCount) / 2 - 3;
    for (int i = 0; i < m_nDigitCount; ++i) {
      if (m_anDigits[i] < nFrames) pStrip->Draw(x0 + kDigitStep * i, cell.y, m_anDigits[i]);
    }
    return;
  }
  int nValue = Inspected().nTotal;
  if (nValue <= 0) return;
  // Counts the digits: log10 of 1050 is about 3.02, plus 1 and rounded down gives 4. The test
  // above keeps zero and negative values away from log10.
  const int nCount = static_cast<int>(std::floor(std::log10(static_cast<double>(nValue)) + 1));
  // The place of the last digit, as the loop takes digits from the right. Width 120 and 4 digits
  // give 90 - 18 = 72, the same as the own score's last digit at 27 + 45.
  int x = cell.x + (cell.nWidth + kDigitStep * nCount) / 2 - 18;
  while (nValue > 0) {
    const int nDigit = nValue % 10;
    if (nDigit < nFrames) pStrip->Draw(x, cell.y, nDigit);
    nValue /= 10;
    x -= kDigitStep;
  }
}

void CFightingCapabilitySystem::DrawRow(const stDrawCellRecord& cell, bool bOwn) {
  const int x = cell.x, y = cell.y;
  // The score and the effect are not built as panel rows, so they are handled before the lookup,
  // which would find nothing for them.
  if (cell.nIndex == kRowScore) {
    DrawScore(cell, bOwn);
    return;
  }
  if (cell.nIndex == kRowEffect) {
    if (m_pEffectMgr != nullptr && m_nEffect >= 0) m_pEffectMgr->SetPos(m_nEffect, x + cell.nWidth / 2, y + cell.nHeight / 2);
    return;
  }
  const stCapabilityNode* pNode = FindRow(bOwn ? m_ownPanel : m_otherPanel, cell.nIndex);
  if (pNode == nullptr) return;
  if (pNode->nLevel == 1) DrawImage((cell.nState & kExpandedBit) != 0 ? IMG_EXPANDED : IMG_COLLAPSED, x + 5, y + 6, 1);
  if (IsHeading(pNode->nId)) {
    // Row 1 gives 0 and rows 100 to 400 give 1 to 4, the offset from IMG_HEAD_BASE.
    const int nSlot = pNode->nId == 1 ? 0 : pNode->nId / 100;
    DrawImage(IMG_HEAD_BASE + nSlot, x + 30, y + 6, 0);
    DrawNumber(x + 107, y + 9, 120, pNode->nValue, kBlack, kAlignRight);
    return;
  }
  if (pNode->nLevel == 1) {
    // A pet or container-30 heading: its caption and score.
    if (IsPetRow(pNode->nId) && m_apImages[IMG_PET_MARK] == nullptr) return;
    if (m_pDrawDevice != nullptr) {
      m_pDrawDevice->DrawText(x + 35, y, 110, kTextSize, pNode->szName, kTextSize, 0, kBrown, kAlignLeft);
    }
    DrawNumber(x + 148, y, 60, pNode->nValue, kBrown, kAlignLeft);
    return;
  }
  DrawDetail(*pNode, cell, bOwn);
}

// The row's nValue is not used here: own numbers come from the module's arrays, inspected ones
// from the record or the m_anOther arrays. The offsets place them on the background image, so the
// two belong together.
void CFightingCapabilitySystem::DrawDetail(const stCapabilityNode& node, const stDrawCellRecord& cell, bool bOwn) {
  const int x = cell.x, y = cell.y;
  const stInspectInfo& info = Inspected();
  const auto number = [&](int nx, int ny, long long n) { DrawNumber(nx, ny, 30, n, kBlack, kAlignRight); };
  switch (node.nId) {
    case 10: {
      DrawImage(IMG_BACK_BASE, x + 47, y, 0);
      const long long anOther[5] = {info.anBaseParts[0], info.anBaseParts[1], info.anBaseParts[2], info.anBaseParts[3],
                                    info.nBaseByte};
      for (int k = 0; k < 5; ++k) number(x + 157, y + 4 + 21 * k, bOwn ? m_anBaseParts[k + 1] : anOther[k]);
      return;
    }
    case 110: {
      DrawImage(IMG_BACK_BASE + 1, x + 47, y, 0);
      const int* pScores = bOwn ? m_anOwnEquip : m_anOtherEquip;
      for (int i = 0; i < 14; ++i) {
        long long nValue = pScores[i];
        // The grid has 14 places, so the cells from 14 up are added to the number of cell 11.
        if (i == 11) {
          for (int j = 14; j < kWornCells; ++j) nValue += pScores[j];
        }
        // Even places are the left column, odd ones the right, and p / 2 is the line. Cell 6 has p
        // = 13 and lands at x + 197, y + 124.
        const int p = kEquipGrid[i];
        number(x + 80 + 117 * (p % 2), y + 4 + 20 * (p / 2), nValue);
      }
      return;
    }
    case 210: {
      DrawImage(IMG_BACK_BASE + 2, x + 47, y, 0);
      const int* pKinds = bOwn ? m_anOwnKinds : m_anOtherKinds;
      number(x + 95, y + 3, pKinds[0]);
      number(x + 95, y + 24, pKinds[3]);
      number(x + 95, y + 45, static_cast<long long>(pKinds[12]) + pKinds[11] + pKinds[10]);
      number(x + 187, y + 3, pKinds[2]);
      number(x + 187, y + 24, pKinds[6]);
      return;
    }
    default: break;
  }
  // In the own panel this is a container cell, in the inspected one a position in the record's
  // list, so the same number can mean different pets. It is checked against the cell count before
  // it is used as an index.
  const int nIndex = node.nIndex;
  if (IsPetRow(node.nId) && nIndex >= 0 && nIndex < kPetCells) {
    DrawImage(IMG_BACK_PET, x + 30, y, 0);
    const stPetScoreSummary own = m_pets[nIndex];
    const stInspectPet& other = info.pets[nIndex];
    number(x + 95, y + 3, bOwn ? own.nLevel : other.nLevel);
    number(x + 95, y + 24, bOwn ? own.nGrowthPart : other.nGrowthPart);
    number(x + 95, y + 45, bOwn ? own.nSkillPart : other.nSkillPart);
  } else if (IsPoolRow(node.nId) && nIndex >= 0 && nIndex < kPoolCells) {
    DrawImage(IMG_BACK_POOL, x + 30, y, 0);
    for (int k = 0; k < 4; ++k) number(x + 100, y + 4 + 20 * k, bOwn ? m_anPoolParts[nIndex][k] : info.pool[nIndex].anParts[k]);
  }
}

int CFightingCapabilitySystem::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  // The score row asks for no tooltip. The effect row is not excluded, but OnTooltip finds no
  // panel row for it and leaves the text empty.
  if (!IsPanel(pHover->nContainer) || pHover->nIndex == kRowScore) return 0;
  pHover->bTipRequest = 1;
  return 1;
}

int CFightingCapabilitySystem::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CFightingCapabilitySystem* pSelf = GetSingleton();
  if (pRecord == nullptr || pSelf == nullptr) return 0;
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  const std::vector<stCapabilityNode>* pPanel = pSelf->PanelOf(pTip->nContainer);
  if (pPanel == nullptr) return 0;
  // Emptied first, since an unknown row or a cursor between the regions writes no text.
  pTip->szText[0] = 0;
  if (const stCapabilityNode* pNode = FindRow(*pPanel, pTip->nIndex)) {
    pSelf->BuildTooltip(*pNode, pTip->nContainer == kElementOwn, *pTip);
  }
  pTip->szText[kTooltipTextSize - 1] = 0;
  if (pSelf->m_pTooltipPos != nullptr) pSelf->m_pTooltipPos->GetPosition(&pTip->nMouseX, &pTip->nMouseY);
  return 1;
}

void CFightingCapabilitySystem::BuildTooltip(const stCapabilityNode& node, bool bOwn, stTooltipRecord& tip) {
  // The cursor relative to the hovered row.
  const int dx = tip.nLocalX, dy = tip.nLocalY;
  const auto put = [&tip](const char* szText) { std::snprintf(tip.szText, kTooltipTextSize, "%s", szText); };
  // A text kept in cache nCache while the cursor stays in region nRegion of the row.
  const auto cached = [&](int nCache, int nRegion, auto&& build) {
    stTipCache& cache = m_tipCaches[nCache];
    // Row, region and panel together are the key, and the initial -1 makes the first call build
    // the text.
    if (cache.nRow != node.nId || cache.nRegion != nRegion || cache.bOwn != bOwn) {
      CBoundedText text(sizeof cache.szText);
      build(text);
      std::memcpy(cache.szText, text.CStr(), text.Text().size() + 1);
      cache.nRow = node.nId;
      cache.nRegion = nRegion;
      cache.bOwn = bOwn;
    }
    put(cache.szText);
  };
  if (node.nId == 10) {
    static const char* const s_texts[5] = {MV_TEXT("等级评分：角色等级带来的战斗力"), MV_TEXT("修为评分：修为带来的战斗力"),
                                           MV_TEXT("境界评分：境界带来的战斗力"), MV_TEXT("经脉评分：经脉修炼带来的战斗力"),
                                           MV_TEXT("称号评分：称号带来的战斗力")};
    // The fourth band ends where the fifth would overlap it: the first match wins.
    const int nBand = Band(dy, {{5, 15}, {25, 35}, {45, 55}, {55, 75}, {85, 97}});
    if (nBand >= 0) put(s_texts[nBand]);
  } else if (node.nId == 110) {
    const int nColumn = dx >= 41 && dx <= 119 ? 0 : dx >= 151 && dx <= 229 ? 1 : -1;
    const int nRow = dy >= -8 && dy < 7 * 22 - 8 ? (dy + 8) / 22 : -1;
    if (nColumn < 0 || nRow < 0 || nRow >= 7) return;
    const int p = nRow * 2 + nColumn;
    int nCell = -1;
    for (int i = 0; i < 14; ++i) {
      if (kEquipGrid[i] == p) nCell = i;
    }
    if (nCell < 0) return;
    const int* pScores = bOwn ? m_anOwnEquip : m_anOtherEquip;
    cached(0, p, [&](CBoundedText& text) { text.AppendFormat(MV_TEXT("第%d格装备评分：%d"), nCell + 1, pScores[nCell]); });
  } else if (node.nId == 210) {
    static const char* const s_texts[5] = {MV_TEXT("坐骑评分"), MV_TEXT("法宝评分"), MV_TEXT("神兵评分"),
                                           MV_TEXT("技能评分"), MV_TEXT("称号评分")};
    const int nColumn = dx >= 40 && dx <= 122 ? 0 : dx >= 132 && dx <= 214 ? 1 : -1;
    const int nBand = Band(dy, {{3, 17}, {24, 38}, {45, 59}});
    // Left bands 0 to 2 pick texts 0 to 2, right bands 0 and 1 pick texts 3 and 4. DrawDetail
    // draws no third number in the right column, so that region gives -1.
    const int nText = nColumn == 0 ? nBand : nColumn == 1 && nBand >= 0 && nBand < 2 ? 3 + nBand : -1;
    if (nText >= 0) cached(1, nText, [&](CBoundedText& text) { text.Append(s_texts[nText]); });
  } else if (IsPetRow(node.nId) && node.nLevel == 2 && node.nIndex >= 0 && node.nIndex < kPetCells) {
    const int nColumn = dx >= 31 && dx <= 95 ? 0 : dx >= 101 && dx <= 169 ? 1 : -1;
    const int nBand = Band(dy, {{3, 17}, {24, 38}, {45, 59}});
    if (nColumn < 0 || nBand < 0) return;
    const stInspectPet& other = Inspected().pets[node.nIndex];
    const int anValues[3] = {bOwn ? m_pets[node.nIndex].nLevel : other.nLevel,
                             bOwn ? m_pets[node.nIndex].nGrowthPart : other.nGrowthPart,
                             bOwn ? m_pets[node.nIndex].nSkillPart : other.nSkillPart};
    static const char* const s_formats[3] = {MV_TEXT("宠物等级评分：%d"), MV_TEXT("宠物成长评分：%d"),
                                             MV_TEXT("宠物技能评分：%d")};
    // The region number runs from 0 to 5. Both columns show the same text but count as separate
    // regions, so crossing between them builds it again.
    cached(2, nBand * 2 + nColumn, [&](CBoundedText& text) { text.AppendFormat(s_formats[nBand], anValues[nBand]); });
  } else if (IsPoolRow(node.nId) && node.nLevel == 2) {
    static const char* const s_texts[4] = {MV_TEXT("品质评分"), MV_TEXT("等级评分"), MV_TEXT("强化评分"),
                                           MV_TEXT("宝石评分")};
    // Four bands in steps of 20, like the four numbers DrawDetail draws; the gaps between them
    // give no text.
    const int nBand = Band(dy, {{5, 15}, {25, 35}, {45, 55}, {65, 75}});
    if (nBand >= 0) put(s_texts[nBand]);
  }
}
