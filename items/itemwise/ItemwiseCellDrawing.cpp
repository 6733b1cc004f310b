// Item cell drawing: the cell-draw callback, the small drawing operations
// of IItemwise and the drawing helpers the item views use.
//
// The callback runs every frame for every visible cell: it reads what it
// needs from the cell's item and the module's state and keeps nothing per
// frame; an item's effect is made once and only moved afterwards.
#include <string>

#include "framework/ByteReader.h"
#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "host/ui/ItemIcon.h"
#include "host/world/CellHostModules.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseCellState.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "items/views/TipSections.h"
#include "protocol/Keys.h"
#include "protocol/items/Records.h"

namespace {
constexpr std::uint32_t kGreyFill = 0x80808080u;
constexpr std::uint32_t kDimColour = 0x80FFFFFFu;
constexpr int kCountFontSize = 12;
constexpr int kCountAlign = 5;
constexpr int kAnimationFrameMs = 100;
constexpr int kDragFrameMs = 50;
constexpr int kRedTint = -65536;  // 0xFFFF0000
// Cells narrower than this take the small unusable mark and the small
// highlight.
constexpr int kWideCell = 31;
constexpr int kNoEffect = -2;

// Container numbers of the drawing.
constexpr int kBag = 1, kShortcutBar = 2, kWorn = 3, kPets = 8, kPetBar = 9, kWornView = 67;
constexpr int kSubBagFirst = 24, kSubBagLast = 27;
constexpr int kMountCells = 43, kAlwaysBackground = 58, kShownItemCells = 86;
constexpr int kSecondBag = 123, kSecondBagCells = 1970, kShortcutDrag = 1033;
constexpr int kBagRoom = 120, kBagFirstShownClosed = 60;
constexpr int kSecondBagRoom = 18, kSecondBagFirstShownClosed = 4;
constexpr int kRedrawnPetIndex = 10;
constexpr int kDimmedItemId = 371012, kDimmingSkill = 37101201;
constexpr int kLevelAttr = 103;
constexpr int kLockedGrey = -2;
// Record classes whose use-skill shows no cool-down in the bag.
constexpr int kNoCoolDownClassA = 61, kNoCoolDownClassB = 62;
constexpr int kSkillCells1 = 31, kSkillCells2 = 32;
namespace eq = item_records::equipment;

bool IsGeneralKind(int nKind) {
  switch (nKind) {
    case ITEM_TYPE_CONSUMABLE: case ITEM_TYPE_QUEST: case ITEM_TYPE_PACKAGE: case ITEM_TYPE_ITEM_SKILL:
    case ITEM_TYPE_MOUNT:
      return true;
    default:
      return false;
  }
}

// Containers whose items the cell drawing leaves to their own dialogs.
bool SkipsItem(int nContainer) {
  switch (nContainer) {
    case 8: case 9: case 45: case 46: case 51: case 52: case 68: case 82: case 83: case 110: case 111:
      return true;
    default:
      return false;
  }
}

bool HasHover(int nContainer) {
  return nContainer == kBag || (nContainer >= kSubBagFirst && nContainer <= kSubBagLast) ||
         (nContainer >= 39 && nContainer <= 42);
}

bool IsWornCells(int nContainer) { return nContainer == kWorn || nContainer == kWornView; }

void DrawAt(IImage* pImage, int x, int y) {
  if (pImage != nullptr) pImage->Draw(x, y, 0);
}

// Where a mark sits centred in the cell.
int CentredX(const stItemCell& cell, IImage& mark) { return (cell.nWidth - mark.GetWidth()) / 2 + cell.x; }
int CentredY(const stItemCell& cell, IImage& mark) { return (cell.nHeight - mark.GetHeight()) / 2 + cell.y; }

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

void CItemwise::DrawUnusableMark(const stItemCell* pCell, bool bWorn) {
  if (pCell == nullptr) return;
  IImage* pMark = m_apMarks[bWorn ? MARK_WORN : pCell->nWidth < kWideCell ? MARK_UNUSABLE_SMALL : MARK_UNUSABLE_LARGE];
  if (pMark != nullptr) pMark->Draw(CentredX(*pCell, *pMark), CentredY(*pCell, *pMark), 0);
}

// The unusable mark's shade in half-transparent white: the item views'
// dimmed cells and a cool-down that lasts until midnight.
void CItemwise::DrawDimMark(const stItemCell* pCell) {
  if (pCell == nullptr) return;
  IImage* pMark = m_apMarks[pCell->nWidth < kWideCell ? MARK_UNUSABLE_SMALL : MARK_UNUSABLE_LARGE];
  if (pMark != nullptr) pMark->DrawColored(CentredX(*pCell, *pMark), CentredY(*pCell, *pMark), kDimColour, 0);
}

// ---- the small drawing operations of IItemwise

void CItemwise::DrawCellOverlay1(const int* pPos) {
  if (pPos != nullptr) DrawAt(GetImage(1), pPos[0], pPos[1]);
}

void CItemwise::DrawCellOverlay2(const int* pPos, int) {
  if (pPos != nullptr) DrawAt(m_apFurther[FURTHER_OVERLAY], pPos[0], pPos[1]);
}

void CItemwise::DrawCellMark(const stItemCell* pCell) {
  IImage* pMark = m_apMarks[MARK_CENTRED_1];
  if (pCell != nullptr && pMark != nullptr) pMark->DrawColored(CentredX(*pCell, *pMark), CentredY(*pCell, *pMark), 0xFFFFFFFFu, 0);
}

// One pixel left of and below the centre.
void CItemwise::DrawCellMark2(const stItemCell* pCell) {
  IImage* pMark = m_apMarks[MARK_CENTRED_2];
  if (pCell != nullptr && pMark != nullptr) pMark->DrawFrame(CentredX(*pCell, *pMark) - 1, CentredY(*pCell, *pMark) + 1, 0, 0, -1);
}

// The overlay of the custom drawing with the control, at the control.
void DrawCellOverlayEffect(IUIControl* pControl) {
  CItemwise* pModule = CItemwise::GetSingleton();
  if (pModule == nullptr || pControl == nullptr) return;
  const stRect rc = ReadControlRect(pControl);
  const int aPos[2] = {rc.x, rc.y};
  pModule->DrawCellOverlay2(aPos, 0);
}

// ---- the cell drawing

int itemwise_callbacks::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  CItemwise* pModule = CItemwise::GetSingleton();
  if (pModule == nullptr) return 1;
  return pRecord != nullptr ? pModule->DrawCell(*static_cast<const stItemCell*>(pRecord)) : 0;
}

void CItemwise::FindCellModules() {
  stCellState& state = CellState();
  state.pSubBags = FindModuleQuiet<ISubBagState>(GetKernel(), MV_KEY(kSubBagState));
  state.pShownItem = FindModuleQuiet<IShownItemHolder>(GetKernel(), MV_KEY(kShownItem));
  state.pMarker = FindModuleQuiet<IItemMarker>(GetKernel(), MV_KEY(kItemMarker));
}

namespace {
// The cell the UI reports as dragged, if any.
struct stDragged {
  bool bOn = false;
  int nContainer = -1;
  int nIndex = -1;
  bool Is(const stItemCell& cell) const { return bOn && nContainer == cell.nContainer && nIndex == cell.nIndex; }
};
}  // namespace

int CItemwise::DrawCell(const stItemCell& hostCell) {
  // The host's rectangle, held to the drawing limits once, so that the
  // offsets from it stay inside an int.
  const stItemCell cell = HeldCell(hostCell);
  IItemSystem* pItems = GetItemSystem();
  if (pItems == nullptr) return 1;
  const stItemModules& m = ItemModules();
  stDragged dragged;
  if (m.pUI != nullptr) dragged.bOn = m.pUI->GetCurrentCell(&dragged.nContainer, &dragged.nIndex);
  const int nContainer = cell.nContainer;
  int nIndex = cell.nIndex;
  // The UI shows container 123 as its own number.
  IItemContainer* pContainer = GetContainer(nContainer == kSecondBagCells ? kSecondBag : nContainer);
  const bool bDragged = (cell.nFlags & ITEM_CELL_NO_GREY) != 0;
  IImage* pBackground = m_apBackgrounds[IMG_CELL_BG];
  const int nSize = pContainer != nullptr ? pContainer->GetSize() : 0;

  // Backgrounds and closed cells.
  if (nContainer == kBag || nContainer == kSecondBagCells) {
    const bool bBag = nContainer == kBag;
    if (nIndex >= (bBag ? kBagRoom : kSecondBagRoom)) return 1;
    if (nIndex >= nSize && pBackground != nullptr && m_apBackgrounds[IMG_CELL_CLOSED] != nullptr) {
      if (nIndex < (bBag ? kBagFirstShownClosed : kSecondBagFirstShownClosed)) return 0;
      const int nOffered = bBag ? ContainerState().nOfferedBagCells : ContainerState().nOfferedExtCells;
      if (nIndex - nSize + 1 <= nOffered) DrawAt(GetImage(1), cell.x - 1, cell.y - 1);
      DrawAt(m_apBackgrounds[IMG_CELL_CLOSED], cell.x - 1, cell.y - 1);
      return 0;
    }
    if (!bDragged) DrawAt(pBackground, cell.x - 1, cell.y - 1);
  } else if (nContainer == kMountCells) {
    if (!bDragged) DrawAt(pBackground, cell.x - 1, cell.y - 1);
  } else if (nContainer == kAlwaysBackground) {
    DrawAt(pBackground, cell.x - 1, cell.y - 1);
  }

  if (nContainer == kShortcutDrag && nIndex == 0 && bDragged && DrawShortcutDrag(cell, dragged.bOn)) return 0;

  // The worn cell a dragged equipment item fits.
  IImage* pDragFrame = m_apBackgrounds[IMG_DRAG_FRAME];
  if (IsWornCells(nContainer) && nIndex == ContainerState().nDragWornCell && !dragged.Is(cell) && pDragFrame != nullptr) {
    const std::uint32_t nNow = GetKernel() != nullptr ? GetKernel()->GetMilliseconds() : 0;
    const int nFrames = pDragFrame->GetFrameCount();
    pDragFrame->Draw(cell.x - 3, cell.y - 3, nFrames > 0 ? static_cast<int>(nNow / kDragFrameMs % static_cast<std::uint32_t>(nFrames)) : 0);
  }

  if ((nContainer == kPets || nContainer == kPetBar) && nIndex == kRedrawnPetIndex) nIndex = 1;
  IItemInstance* pItem = pContainer != nullptr && nIndex >= 0 ? pContainer->GetItem(nIndex) : nullptr;
  if (pItem == nullptr && nContainer >= kSubBagFirst && nContainer <= kSubBagLast && CellState().pSubBags != nullptr &&
      CellState().pSubBags->IsSubBagOpen(nContainer - kSubBagFirst)) {
    DrawCellMark2(&cell);
  }

  if (pItem != nullptr && !SkipsItem(nContainer)) DrawCellItem(cell, pItem);
  if (pItem != nullptr) DrawCellCoolDown(cell, pItem);

  // The hover highlight.
  if (HasHover(nContainer) && !bDragged && !dragged.Is(cell) && m.pInput != nullptr) {
    const stPoint mouse = ReadCursorPos(m.pInput);
    if (mouse.x >= cell.x && mouse.x < cell.x + cell.nWidth && mouse.y >= cell.y && mouse.y < cell.y + cell.nHeight) {
      DrawAt(GetImage(cell.nWidth >= kWideCell ? 1 : 0), cell.x - 1, cell.y);
    }
  }

  if (nContainer == kShortcutBar && !dragged.bOn && pItem != nullptr) DrawShortcutExtras(cell, pItem);
  if (nContainer == kShownItemCells && CellState().pShownItem != nullptr) {
    IItemInstance* pShown = CellState().pShownItem->GetShownItem();
    if (IItem* pView = pShown != nullptr ? pShown->GetView() : nullptr) {
      DrawCellMark(&cell);
      pView->Draw(&cell, 0, -1, nContainer, 1, 0, 0, 0);
    }
  }
  if (nContainer == kBag && nIndex < kBagRoom && pItem != nullptr) DrawMarkedItemEffect(cell, pItem);
  return 0;
}

// The shortcut-drag cell shows the item its drag remembers. True when the
// cell is done.
bool CItemwise::DrawShortcutDrag(const stItemCell& cell, bool bUiDrag) {
  const int nId = ContainerState().nShortcutItemId;
  if (nId == 0) return false;
  ISkillModule* pSkills = ItemModules().pSkill;
  ISkillObject* pSkill = pSkills != nullptr ? pSkills->GetSkill(nId, 1, 0) : nullptr;
  IItemInstance* pSkillItem = pSkill != nullptr ? pSkill->GetItem() : nullptr;
  if (IItem* pView = pSkillItem != nullptr ? pSkillItem->GetView() : nullptr) {
    DrawCellMark(&cell);
    pView->Draw(&cell, 0, 0, cell.nContainer, 0, 0, 0, 0);
    return true;
  }
  IItemContainer* pBag = GetContainer(kBag);
  const int nCell = pBag != nullptr ? pBag->FindCell(ITEM_TYPE_ITEM_SKILL, nId, 0) : -1;
  IItemInstance* pItem = nCell >= 0 ? pBag->GetItem(nCell) : nullptr;
  if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) {
    DrawCellMark(&cell);
    pView->Draw(&cell, 0, 0, cell.nContainer, 0, 0, 0, 0);
  } else if (bUiDrag && ItemModules().pUI != nullptr) {
    ItemModules().pUI->ResetCursor();
  }
  return true;
}

// Whether the cell's item cannot be used now (drawn red with a mark).
bool CItemwise::IsCellItemUnusable(const stItemCell& cell, IItemInstance* pItem, IItem* pView) {
  const int nContainer = cell.nContainer;
  const int nKind = pItem->GetKind();
  if (nKind == ITEM_TYPE_EQUIPMENT) {
    IEquipItem* pEquip = static_cast<IEquipItem*>(pView);
    const CByteReader record = m_records.Reader(ITEM_TYPE_EQUIPMENT, pItem->GetRecord());
    if (IsWornCells(nContainer)) {
      IShortcutSide* pSide = ItemModules().pShortcutSide;
      if (pSide != nullptr && !pSide->KnowsItem(pItem->GetUid())) return true;
      if (!pEquip->CheckEquip(true, false) || !pEquip->QueryBindState()) return true;
    }
    if (!CheckProfession(record.U8(eq::kProfession))) return true;
    if (pEquip->HasDurability() && pEquip->GetDurability() == 0) return true;
    if (nContainer == 19 || nContainer == 21) {
      IActor* pPlayer = MainActor();
      const int nLevel = pPlayer != nullptr ? pPlayer->GetAttribute(kLevelAttr) : 0;
      const int nMax = record.I16(eq::kMaxLevel), nMin = record.I16(eq::kMinLevel);
      if ((nMin > 0 && nLevel < nMin) || (nMax > 0 && nLevel > nMax)) return true;
    }
    return false;
  }
  if (IsGeneralKind(nKind)) {
    const CByteReader skill = m_records.Reader(ITEM_TYPE_SKILL, m_records.RecordIn(ITEM_TYPE_SKILL, GetItemUseSkill(pItem->GetId())));
    const int nProfession = skill.U8(item_records::skill::kProfessionByte);
    return nProfession != 0 && !CheckProfession(nProfession);
  }
  return false;
}

// A skill shortcut of the shortcut bar draws the item of the skill the
// player has learnt.
IItemInstance* CItemwise::SkillShortcutItem(IItemInstance* pItem) {
  ISkillModule* pSkills = ItemModules().pSkill;
  ISkillObject* pSkill = pSkills != nullptr ? pSkills->GetSkill(pItem->GetId(), 1, 0) : nullptr;
  IItemInstance* pSkillItem = pSkill != nullptr ? pSkill->GetItem() : nullptr;
  return pSkillItem != nullptr ? pSkillItem : pItem;
}

void CItemwise::DrawCellItem(const stItemCell& cell, IItemInstance* pItem) {
  if (cell.nContainer == kShortcutBar && pItem->GetKind() == ITEM_TYPE_SKILL) pItem = SkillShortcutItem(pItem);
  IItem* pView = pItem->GetView();
  if (pView == nullptr) return;
  const stItemModules& m = ItemModules();
  stItemCell at = cell;
  const bool bDragged = (cell.nFlags & ITEM_CELL_NO_GREY) != 0;
  if (bDragged && m.pInput != nullptr && m.pInput->IsKeyDown(VKEY_CONTROL)) at.x += 1, at.y += 2;
  int nReminder = 0;
  const bool bAlternative = pItem->GetId() == kDimmedItemId && !CheckUseCondition(kDimmingSkill, false, &nReminder, 0);
  if (cell.nFlags < 0) {
    DrawCellMark(&at);
    pView->Draw(&at, 0, cell.nFlags, cell.nContainer, 1, bAlternative ? 1 : 0, 0, 0);
    return;
  }
  const unsigned nFlags = bAlternative ? 2u : 0u;
  if (pItem->GetField(ITEM_FIELD_RESERVED) > 0) {
    pView->Draw(&at, nFlags, cell.nFlags, cell.nContainer, 0, 0, 0, 0);
    if (!bDragged) DrawGrayMask(&at);
    return;
  }
  if (IsCellItemUnusable(cell, pItem, pView)) {
    pView->Draw(&at, nFlags, cell.nFlags, cell.nContainer, 0, kRedTint, 0, 0);
    DrawUnusableMark(&at, IsWornCells(cell.nContainer) || cell.nContainer == kPetBar);
    return;
  }
  pView->Draw(&at, nFlags, cell.nFlags, cell.nContainer, 0, 0, 0, 0);
  if (item_tips::ItemLockTime(*this, pItem) == kLockedGrey) {
    DrawGrayMask(&at);
    return;
  }
  DrawItemEffect(at, pItem->GetId());
}

// The item's special effect: made the first time a cell draws the item,
// moved to each cell that draws it afterwards; an item without an entry is
// marked and not looked up again.
void CItemwise::DrawItemEffect(const stItemCell& cell, int nItemId) {
  IEffectMgr* pEffects = ItemModules().pEffects;
  stItemEffect* pEntry = m_effectTable.Find(nItemId);
  if (pEntry == nullptr) {
    m_effectTable.Entry(nItemId).nHandle = kNoEffect;
    return;
  }
  if (pEntry->nHandle == kNoEffect || pEffects == nullptr) return;
  if (pEntry->nHandle < 0) {
    const int nHandle = pEffects->CreateEffect(ItemEffectFile(pEntry->nEffect).c_str(), 0, 1, 0.0f, 0, 80);
    // An effect that cannot be made is not tried again every frame.
    pEntry->nHandle = nHandle >= 0 ? nHandle : kNoEffect;
    IDrawDevice* pDevice = ItemModules().pDrawDevice;
    if (nHandle >= 0 && pDevice != nullptr) pEffects->Play(nHandle, pDevice->GetScreenWidth() / 2, pDevice->GetScreenHeight() / 2, 0);
    return;
  }
  pEffects->SetPos(pEntry->nHandle, cell.x + cell.nWidth / 2, cell.y + cell.nHeight / 2);
}

// The cool-down sweep of the skill a cell's item casts. An item skill's
// view draws its sweep itself: it is not drawn twice.
void CItemwise::DrawCellCoolDown(const stItemCell& cell, IItemInstance* pItem) {
  ICoolDownMgr2* pCoolDowns = GetCoolDownMgr();
  ISkillModule* pSkills = ItemModules().pSkill;
  if (pCoolDowns == nullptr || pItem->GetKind() == ITEM_TYPE_ITEM_SKILL) return;
  const int nContainer = cell.nContainer;
  const int nId = pItem->GetId();
  int nSkill = 0;
  if (nContainer == kBag) {
    int nClass = 0, nSubType = 0;
    GetItemClass(nId, &nClass, &nSubType);
    if (nClass != kNoCoolDownClassA && nClass != kNoCoolDownClassB) nSkill = GetItemUseSkill(nId);
  } else if (nContainer == kShortcutBar || nContainer == kSkillCells1 || nContainer == kSkillCells2) {
    if (pItem->GetKind() == ITEM_TYPE_SKILL) {
      ISkillObject* pSkill = pSkills != nullptr ? pSkills->GetSkill(nId, 1, 0) : nullptr;
      nSkill = pSkill != nullptr ? pSkill->GetCurrentSkillId() : 0;
    } else if (item_ids::IdClass(nId) == item_ids::kClassItem) {
      nSkill = GetItemUseSkill(nId);
    } else if (item_ids::IdClass(nId) == item_ids::kClassSkill) {
      nSkill = nId;
    }
  }
  if (item_ids::IdClass(nSkill) != item_ids::kClassSkill) return;
  std::int64_t nOwner = 0;
  if (pSkills != nullptr) {
    nOwner = pSkills->GetSkillOwnerId(nSkill);
  } else if (IActor* pPlayer = MainActor()) {
    nOwner = pPlayer->GetGid();
  }
  pCoolDowns->DrawCoolDown(&cell, nSkill, static_cast<int>(nOwner & 0xFFFFFFFF), static_cast<int>(nOwner >> 32), 0);
}

// A skill shortcut moves its toggle effect to the cell, is marked when it
// is the active toggle, and shows how many of the item it needs the bag
// holds. An item skill that casts the active toggle is marked too.
void CItemwise::DrawShortcutExtras(const stItemCell& cell, IItemInstance* pItem) {
  ISkillSet* pSkillSet = UseState().pSkillSet;
  const int nActive = pSkillSet != nullptr ? pSkillSet->GetActiveToggle() : 0;
  if (pItem->GetKind() == ITEM_TYPE_ITEM_SKILL) {
    if (nActive != 0 && GetItemUseSkill(pItem->GetId()) == nActive) DrawAt(m_apFurther[FURTHER_OVERLAY], cell.x, cell.y);
    return;
  }
  if (pItem->GetKind() != ITEM_TYPE_SKILL) return;
  stItemShared& shared = ItemShared();
  if (IEffectMgr* pEffects = shared.modules.pEffects) {
    for (const auto& entry : shared.toggleEffects) {
      if (entry.first.first == pItem->GetId() && entry.second >= 0) {
        pEffects->SetPos(entry.second, cell.x + cell.nWidth / 2, cell.y + cell.nHeight / 2);
      }
    }
  }
  ISkillModule* pSkills = shared.modules.pSkill;
  ISkillObject* pSkill = pSkills != nullptr ? pSkills->GetSkill(pItem->GetId(), 1, 0) : nullptr;
  const int nSkill = pSkill != nullptr ? pSkill->GetCurrentSkillId() : pItem->GetId();
  if (nActive != 0 && nSkill == nActive) DrawAt(m_apFurther[FURTHER_OVERLAY], cell.x, cell.y);
  const void* pRecord = pSkills != nullptr ? pSkills->GetSkillRecord(nSkill) : nullptr;
  const int nNeeded = CByteReader(pRecord, pRecord != nullptr ? item_records::skill::kSize : 0).I32(item_records::skill::kRequiredItem);
  if (nNeeded > 0) DrawStackCount(&cell, static_cast<unsigned>(GetBagItemCount(nNeeded)), -1, false);
}

// A bag item the marker module takes shows the current toggle effect.
void CItemwise::DrawMarkedItemEffect(const stItemCell& cell, IItemInstance* pItem) {
  stItemShared& shared = ItemShared();
  IItemMarker* pMarker = CellState().pMarker;
  if (pMarker == nullptr || shared.nToggleEffect < 0 || shared.modules.pEffects == nullptr) return;
  if (!pMarker->Accepts(pItem->GetId(), GetKeyName(GetItemSubType(pItem->GetId())))) return;
  shared.modules.pEffects->SetPos(shared.nToggleEffect, cell.x + cell.nWidth / 2, cell.y + cell.nHeight / 2);
}
