// Item cell drawing: the cell-draw callback, the small drawing operations
// of IItemwise and the drawing helpers the item views use.
#include <string>

#include "host/libs/ImageLib.h"
#include "host/ui/ItemIcon.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"

namespace {
constexpr std::uint32_t kGreyFill = 0x80808080u;
constexpr int kCountFontSize = 12;
constexpr int kCountAlign = 5;
constexpr int kAnimationFrameMs = 100;
constexpr std::uint32_t kDimColour = 0x80FFFFFFu;
// Cells up to this wide take the small marks.
constexpr int kSmallMarkWidth = 30;
}  // namespace

// ---- helpers of the item views

void CItemwise::DrawCellAnimation(IItemIcon* pIcon, const stItemCell* pCell, bool bMode2, std::uint32_t nTint) {
  if (pIcon == nullptr || pCell == nullptr) return;
  const int nFrames = pIcon->GetFrameCount();
  const std::uint32_t nNow = GetKernel() != nullptr ? GetKernel()->GetMilliseconds() : 0;
  const int nFrame = nFrames > 1 ? static_cast<int>((nNow / kAnimationFrameMs) % static_cast<std::uint32_t>(nFrames)) : 0;
  const int x = pCell->x + (pCell->nWidth - pIcon->GetWidth()) / 2;
  const int y = pCell->y + (pCell->nHeight - pIcon->GetHeight()) / 2;
  pIcon->Draw(x, y, nFrame, bMode2 ? 2 : 0, nTint);
}

void CItemwise::DrawGrayMask(const stItemCell* pCell) {
  IDrawDevice* pDevice = ItemModules().pDrawDevice;
  if (pDevice != nullptr && pCell != nullptr) pDevice->FillRect(pCell->x, pCell->y, pCell->nWidth, pCell->nHeight, kGreyFill);
}

void CItemwise::DrawDimMark(const stItemCell* pCell) {
  if (pCell == nullptr) return;
  IImage* pMark = m_apMarks[pCell->nWidth <= kSmallMarkWidth ? MARK_UNUSABLE_SMALL : MARK_UNUSABLE_LARGE];
  if (pMark == nullptr) return;
  pMark->DrawColored(pCell->x + (pCell->nWidth - pMark->GetWidth()) / 2,
                     pCell->y + (pCell->nHeight - pMark->GetHeight()) / 2, kDimColour, 0);
}

int CItemwise::DrawStackCount(const stItemCell* pCell, unsigned nCount, int nColor, bool bAbbreviate) {
  IDrawDevice* pDevice = ItemModules().pDrawDevice;
  if (pDevice == nullptr || pCell == nullptr) return 0;
  const std::string text = bAbbreviate && nCount > 99 ? std::string(MV_TEXT("99+")) : std::to_string(nCount);
  IImage* pBack = m_apMarks[nCount < 10 ? MARK_COUNT_1 : nCount < 100 ? MARK_COUNT_2 : MARK_COUNT_3];
  const int nWidth = pBack != nullptr ? pBack->GetWidth() : 0;
  const int nHeight = pBack != nullptr ? pBack->GetHeight() : 0;
  const int x = pCell->x + pCell->nWidth - nWidth - 2;
  const int y = pCell->y + pCell->nHeight - nHeight - 2;
  if (pBack != nullptr) pBack->Draw(x, y, 0);
  return pDevice->DrawText(x, y, nWidth, nHeight, text.c_str(), kCountFontSize, 0, static_cast<std::uint32_t>(nColor),
                           kCountAlign);
}

// ---- the cell drawing (not built yet: cells draw nothing of their own)

int itemwise_callbacks::OnDrawCell(void*, EventParam, EventParam, EventParam) { return 0; }
void CItemwise::DrawCellOverlay1(const int*) {}
void CItemwise::DrawCellOverlay2(const int*, int) {}
void CItemwise::DrawCellMark(const stItemCell*) {}
void CItemwise::DrawCellMark2(const stItemCell*) {}
void DrawCellOverlayEffect() {}
