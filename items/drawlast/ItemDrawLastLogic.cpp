/*
 * Draws state, number and new-item overlays on item cells, driven by host UI callbacks rather than
 * a loop of its own. Init looks up the modules, registers free functions that forward to the
 * singleton, and makes the images. Input callbacks only write a per-cell state array; the cell
 * drawing later reads it and combines it with hover and usability into one look. Newness is judged
 * apart from that, by item uids missing from the last snapshot, for both the bag cells and the
 * page tabs. Release unregisters the callbacks before the images go, so no drawing runs without
 * them.
 */
#include "items/drawlast/ItemDrawLastLogic.h"

#include <lua.hpp>

#include <algorithm>

#include "framework/ByteReader.h"
#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/world/Actors.h"
#include "host/world/ItemHostModules.h"
#include "host/world/SatelliteHostModules.h"
#include "host/world/SkillModule.h"
#include "items/records/ItemRecords.h"
#include "platform/Clock.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"

namespace co = cell_overlay;

// Event (2700, 3) and the Lua function both end in TakeSnapshot, so either one clears the new
// marks.
MV_BEGIN_EVENT_MAP(CItemDrawLastLogic)
  MV_EVENT(2, 1, &CItemDrawLastLogic::OnInit)
  MV_EVENT(2700, 3, &CItemDrawLastLogic::OnSnapshot)
  MV_EVENT(2, 4, &CItemDrawLastLogic::OnRelease)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CItemDrawLastLogic, CreateItemDrawLastLogic)

namespace {
constexpr int kBag = 1;

// Both bounds matter: a cell number past its type's range would still land inside the flat state
// array, but on a cell of the next type.
bool IsCell(int nType, int nCell) {
  return nType >= 0 && nType < co::kTypes && nCell >= 0 && nCell < co::kCellsPerType;
}

// Containers whose items are never part of the snapshot.
bool LeftOutOfSnapshot(int nType) {
  // An item that moves from one of these containers into the bag is therefore marked as new until
  // the next snapshot.
  return nType == 21 || (nType >= 24 && nType <= 27) || (nType >= 39 && nType <= 42);
}

// ---- the UI callbacks and the script function

CItemDrawLastLogic* Self() { return CItemDrawLastLogic::GetSingleton(); }

// The host gets a plain function pointer, so the object is looked up on every call and a call
// without a singleton or record does nothing.
int DrawCellCallback(void* pRecord, EventParam, EventParam, EventParam) {
  return Self() != nullptr && pRecord != nullptr ? Self()->DrawCell(*static_cast<const stItemCell*>(pRecord)) : 0;
}
int TakesPart(void*, EventParam, EventParam, EventParam) { return 0; }
// The pressed state set here lasts until something else writes the cell, normally the drag end
// callback, which puts back the normal state.
int SelectCallback(void* pRecord, EventParam, EventParam, EventParam) {
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  if (Self() != nullptr && pCell != nullptr) Self()->SetCellState(pCell->nContainer, pCell->nIndex, co::STATE_PRESSED);
  return 0;
}
int ReleaseCallback(void* pRecord, EventParam, EventParam, EventParam) {
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  if (Self() != nullptr && pCell != nullptr) Self()->SetCellState(pCell->nContainer, pCell->nIndex, co::STATE_NORMAL);
  return 0;
}
int KeyDownCallback(void* pRecord, EventParam, EventParam, EventParam) {
  if (Self() != nullptr && pRecord != nullptr) Self()->OnKey(*static_cast<const stKeyRecord*>(pRecord), true);
  return 0;
}
int KeyUpCallback(void* pRecord, EventParam, EventParam, EventParam) {
  if (Self() != nullptr && pRecord != nullptr) Self()->OnKey(*static_cast<const stKeyRecord*>(pRecord), false);
  return 0;
}
// The control arrives as an integer parameter and is cast back to its pointer; DrawPageTabs tests
// it for null.
int PageTabsCallback(void* pRecord, EventParam nControl, EventParam, EventParam) {
  if (Self() == nullptr || pRecord == nullptr) return 1;
  return Self()->DrawPageTabs(*static_cast<const stDrawDialogRecord*>(pRecord), reinterpret_cast<IUIControl*>(nControl));
}
int lua_ItemDrawLastLogic_TakeSnapshot(lua_State*) {
  if (Self() != nullptr) Self()->TakeSnapshot();
  return 0;
}
}  // namespace

// The state array has no initializer in the class, so without this fill DrawCell would read
// indeterminate values.
CItemDrawLastLogic::CItemDrawLastLogic() { std::fill(std::begin(m_anStates), std::end(m_anStates), co::STATE_NORMAL); }

// Covers destruction without a release event; after one, the image pointers are already null and
// nothing is released twice.
CItemDrawLastLogic::~CItemDrawLastLogic() { ReleaseImages(); }

// ---- lifecycle

int CItemDrawLastLogic::OnInit(stEvent*) {
  // Any of these lookups may leave a null pointer, which is why the methods test a module before
  // they use it.
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  m_pUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_pDevice = FindModuleQuiet<IDrawDevice>(pMgr, MV_KEY(kDrawDevice));
  m_pLogic = FindModuleQuiet<IItemwise>(pMgr, MV_KEY(kItemwiseSecond));
  m_pActors = FindModuleQuiet<IActorMgr>(pMgr, MV_KEY(kActorMgr));
  m_pTrump = FindModuleQuiet<ITrumpSystem>(pMgr, keys::kTrumpSystem);
  m_pInput = FindModuleQuiet<IInputMgr>(pMgr, MV_KEY(kInputMgr));
  m_pSkills = FindModuleQuiet<ISkillModule>(pMgr, MV_KEY(kSkillModule));
  m_pDigitKeys = FindModuleQuiet<IDigitKeys>(pMgr, MV_KEY(kDigitKeys));
  if (m_pUI != nullptr) {
    const int nId = GetId();
    m_pUI->RegisterCallback(UICB_DRAW_CELL, &DrawCellCallback, nId, 0, 0, 0, 1);
    // These kinds are registered with a handler that does nothing and returns 0.
    for (int nKind : {UICB_NOTIFY, UICB_CELL_CLICK, UICB_HOVER, UICB_DROP, UICB_TOOLTIP}) {
      m_pUI->RegisterCallback(nKind, &TakesPart, nId, 0, 0, 0, 1);
    }
    m_pUI->RegisterCallback(UICB_PICK_UP, &SelectCallback, nId, 0, 0, 0, 1);
    m_pUI->RegisterCallback(UICB_DRAG_END, &ReleaseCallback, nId, 0, 0, 0, 1);
    m_pUI->RegisterCallback(UICB_KEY_DOWN, &KeyDownCallback, nId, 0, 0, 0, 1);
    m_pUI->RegisterCallback(UICB_KEY_UP, &KeyUpCallback, nId, 0, 0, 0, 1);
    m_pUI->RegisterScriptFunc(MV_TEXT("lua_ItemDrawLastLogic_TakeSnapshot"), &lua_ItemDrawLastLogic_TakeSnapshot, nId);
    m_pUI->RegisterCallback(UICB_DRAW_DIALOG, &PageTabsCallback, nId, co::kPageTabs, 0, 0, 0);
  }
  // The first image stands for the whole set: a repeated init keeps the images it has, and an init
  // after a release makes them again.
  if (m_apImages[0] == nullptr && m_pDevice != nullptr) {
    for (int i = 0; i < co::IMG_COUNT; ++i) m_apImages[i] = CreateIImageByPath(m_pDevice, UnscrambleText(co::kImages[i]), 0, 0, 0);
  }
  return 0;
}

int CItemDrawLastLogic::OnRelease(stEvent*) {
  if (m_pUI != nullptr) m_pUI->UnregisterAll(GetId());
  ReleaseImages();
  return 0;
}

void CItemDrawLastLogic::ReleaseImages() {
  for (IImage*& pImage : m_apImages) {
    if (pImage != nullptr) pImage->Release();
    // Nulling the slot lets OnInit create the images again and keeps the destructor from releasing
    // them a second time.
    pImage = nullptr;
  }
}

// ---- the snapshot

int CItemDrawLastLogic::OnSnapshot(stEvent*) {
  TakeSnapshot();
  return 0;
}

// Rebuilds the set from nothing, so uids of items no longer held drop out. Without the item module
// the old snapshot stays as it is. Until a first snapshot is taken the set is empty and every bag
// item counts as new.
void CItemDrawLastLogic::TakeSnapshot() {
  if (m_pLogic == nullptr) return;
  m_snapshot.clear();
  for (int nType = 0; nType < co::kTypes; ++nType) {
    if (LeftOutOfSnapshot(nType)) continue;
    for (int nCell = 0; nCell < co::kCellsPerType; ++nCell) {
      if (IItemInstance* pItem = m_pLogic->GetContainerItem(nType, nCell)) m_snapshot.insert(pItem->GetUid());
    }
  }
}

// ---- cell states

void CItemDrawLastLogic::SetCellState(int nType, int nCell, int nState) {
  // Out-of-range cells are ignored. With 120 cells per type, type 2 and cell 5 use slot 2 * 120 +
  // 5 = 245.
  if (IsCell(nType, nCell)) m_anStates[nType * co::kCellsPerType + nCell] = nState;
}

void CItemDrawLastLogic::OnKey(const stKeyRecord& record, bool bDown) {
  // Only the low byte of the key value is compared.
  const int nKey = record.nKey & 0xFF;
  int nCell = -1;
  if (nKey >= co::kKeyF1 && nKey <= co::kKeyF10) {
    // F1 maps to the first function cell and F3 to the one two further on.
    nCell = co::kFirstFunctionCell + nKey - co::kKeyF1;
  } else if (nKey >= '0' && nKey <= '9') {
    // The digit keys are the bar's unless another module takes them.
    if (m_pDigitKeys != nullptr && m_pDigitKeys->GetCount() > 0) return;
    // The digits follow the keyboard row: '1' is cell 0, '9' is cell 8 and '0' comes last as cell
    // 9.
    nCell = nKey == '0' ? 9 : nKey - '1';
  }
  if (nCell >= 0) SetCellState(co::kShortcutBar, nCell, bDown ? co::STATE_KEY_HELD : co::STATE_NORMAL);
}

// ---- drawing

int CItemDrawLastLogic::ThresholdState(int nFirst, int nSecond) {
  // Returns 0 when nothing stands against use, also when there is no player. An attribute equal to
  // its threshold is enough, and the first shortfall wins: thresholds 50 and 30 against attributes
  // 50 and 20 give STATE_SECOND_CONDITION, against 40 and 20 STATE_UNUSABLE.
  IActor* pPlayer = m_pActors != nullptr ? m_pActors->GetMainActor() : nullptr;
  if (pPlayer == nullptr) return 0;
  if (pPlayer->GetAttribute(co::kAttrFirst) < nFirst) return co::STATE_UNUSABLE;
  if (pPlayer->GetAttribute(co::kAttrSecond) < nSecond) return co::STATE_SECOND_CONDITION;
  return 0;
}

// Uses m_pLogic without a test; DrawCell has checked it before it calls Usability.
CByteReader CItemDrawLastLogic::RecordOf(IItemInstance* pItem) {
  return CByteReader(pItem->GetRecord(), static_cast<std::size_t>(m_pLogic->GetRecordSize(pItem->GetKind())));
}

// Gives the state that is to replace the cell's own, or 0 to leave it alone. What counts depends
// on the item kind: an empty stack, the player's attributes or the trump level.
int CItemDrawLastLogic::Usability(IItemInstance* pItem) {
  const int nKind = pItem->GetKind();
  const bool bNoneLeft = pItem->GetField(ITEM_FIELD_STACK_COUNT) == 0;
  switch (nKind) {
    case ITEM_TYPE_SKILL: {
      if (bNoneLeft) return co::STATE_UNUSABLE;
      ISkillObject* pSkill = m_pSkills != nullptr ? m_pSkills->GetSkill(pItem->GetId(), 1, 1) : nullptr;
      // A skill that cannot be looked up is drawn as usable, not shaded.
      if (pSkill == nullptr || pSkill->GetRecord() == nullptr) return 0;
      return ThresholdState(pSkill->GetFirstThreshold(0), pSkill->GetSecondThreshold(0));
    }
    case 9:
    case 10:
    case 13: {
      const CByteReader record = RecordOf(pItem);
      if (bNoneLeft) return co::STATE_UNUSABLE;
      return ThresholdState(record.I16(co::kFirstThreshold), record.I16(co::kSecondThreshold));
    }
    case ITEM_TYPE_CONSUMABLE:
    case ITEM_TYPE_QUEST:
    case ITEM_TYPE_PACKAGE:
    case ITEM_TYPE_ITEM_SKILL:
    case ITEM_TYPE_MOUNT:
      // An empty stack shades these kinds only when the item has a table record.
      return pItem->GetRecord() != nullptr && bNoneLeft ? co::STATE_UNUSABLE : 0;
    case ITEM_TYPE_SKILL_BOOK: {
      const CByteReader record = RecordOf(pItem);
      // Without the trump module the level counts as 0, so a trump book that asks for level 1 or
      // more is shaded.
      const int nTrumpLevel = m_pTrump != nullptr ? m_pTrump->GetLevel() : 0;
      return record.U8(co::kBookKind) == co::kBookKindTrump && record.I32(co::kBookLevel) > nTrumpLevel ? co::STATE_UNUSABLE
                                                                                                       : 0;
    }
    default:
      return 0;
  }
}

void CItemDrawLastLogic::DrawNumber(IItemInstance* pItem, int x, int y) {
  IImage* pFrame = m_apImages[co::IMG_NUMBER_FRAME];
  IImage* pTens = m_apImages[co::IMG_TENS];
  IImage* pOnes = m_apImages[co::IMG_ONES];
  IImage* pDecoration = m_apImages[co::IMG_NUMBER_DECORATION];
  // The four images make one figure, so it is drawn whole or not at all.
  if (pFrame == nullptr || pTens == nullptr || pOnes == nullptr || pDecoration == nullptr) return;
  int nClass = 0, nSubType = 0;
  m_pLogic->GetItemClass(pItem->GetId(), &nClass, &nSubType);
  if (nClass != co::kNumberClass || nSubType != co::kNumberSubType) return;
  const CByteReader data(pItem->GetData(), item_data::kSize);
  // A data block with item id 0 carries no number to show.
  if (data.I32(item_data::kItemId) == 0) return;
  // The digit images hold 0 to 9: a number they cannot show is not drawn.
  const int n = data.I32(co::kNumberValue);
  if (n < 0 || n > 99) return;
  pFrame->Draw(x + 1, y + 1, 0);
  // The quotient and remainder pick the digit frames: 47 draws 4 and 7, while 5 draws 0 and 5. The
  // tens sit lower left and the ones upper right.
  pTens->Draw(x, y + 8, n / 10);
  pOnes->Draw(x + 7, y + 1, n % 10);
  pDecoration->Draw(x + 10, y + 10, 0);
}

int CItemDrawLastLogic::DrawCell(const stItemCell& hostCell) {
  // The host's rectangle, held to the drawing limits once.
  const stItemCell cell = HeldCell(hostCell);
  const std::uint32_t nNow = platform::GetTickCount();
  // The unsigned difference stays right when the tick count wraps. The phase is shared, so the
  // first cell drawn after the interval flips it for all the others, and it runs before the early
  // returns so that skipped cells drive it too.
  if (nNow - m_nBlinkTick > co::kBlinkMs) {
    m_bBlink = !m_bBlink;
    m_nBlinkTick = nNow;
  }
  if (m_apImages[co::IMG_SKIP_MARKER] != nullptr &&
      (cell.nContainer == co::kSkippedElementA || cell.nContainer == co::kSkippedElementB)) {
    return 0;
  }
  if (m_pLogic == nullptr || m_pInput == nullptr || !IsCell(cell.nContainer, cell.nIndex)) return 0;
  for (int i = 0; i < co::kNeededImages; ++i) {
    if (m_apImages[i] == nullptr) return 0;
  }
  IItemInstance* pItem = m_pLogic->GetContainerItem(cell.nContainer, cell.nIndex);
  if (pItem == nullptr) return 0;

  const int nUsability = Usability(pItem);
  // Works on a copy: hover and usability shape this one drawing and never reach the stored state.
  // The later tests override the earlier ones, so their order is the priority.
  int nState = m_anStates[cell.nContainer * co::kCellsPerType + cell.nIndex];
  const stPoint mouse = ReadCursorPos(m_pInput);
  // Both edges count as inside: a cell at x 100 with width 32 is hovered from 100 to 132.
  const bool bHovered = mouse.x >= cell.x && mouse.x <= cell.x + cell.nWidth && mouse.y >= cell.y &&
                        mouse.y <= cell.y + cell.nHeight;
  // Hover replaces only the normal state, so a held hot key keeps its look under the mouse.
  if (bHovered && nState == co::STATE_NORMAL) nState = co::STATE_HOVERED;
  if (nUsability != 0) nState = nUsability;
  // Overrides even the unusable shade. STATE_PRESSED has no case of its own in the switch below,
  // so no state image is drawn.
  if ((cell.nFlags & ITEM_CELL_NO_GREY) != 0) nState = co::STATE_PRESSED;

  IImage* pLook = nullptr;
  switch (nState) {
    case co::STATE_FIRST_LOOK: pLook = m_apImages[co::IMG_FIRST_LOOK]; break;
    case co::STATE_UNUSABLE: pLook = m_apImages[co::IMG_UNUSABLE]; break;
    case co::STATE_SECOND_CONDITION: pLook = m_apImages[co::IMG_SECOND_CONDITION]; break;
    case co::STATE_NORMAL: pLook = m_apImages[co::IMG_NORMAL]; break;
    case co::STATE_KEY_LOOK:
    case co::STATE_KEY_HELD: pLook = m_apImages[co::IMG_KEY_PRESSED]; break;
    case co::STATE_HOVERED: pLook = m_apImages[co::IMG_HOVER]; break;
    default: break;
  }
  if (pLook != nullptr) pLook->Draw(cell.x, cell.y, 0);
  DrawNumber(pItem, cell.x, cell.y);
  // Drawn last, so the mark lies over the state image and the number. The two phases swap images
  // instead of hiding the mark.
  if (cell.nContainer == kBag && IsNew(pItem)) {
    m_apImages[m_bBlink ? co::IMG_BLINK_A : co::IMG_BLINK_B]->Draw(cell.x, cell.y + co::kNewMarkY, 0);
  }
  return 0;
}

// Returns 1 on every path, whether or not a mark was drawn. A bag that fits on the first page gets
// no marks.
int CItemDrawLastLogic::DrawPageTabs(const stDrawDialogRecord& record, IUIControl* pControl) {
  IItemContainer* pBag = m_pLogic != nullptr ? m_pLogic->GetContainer(kBag) : nullptr;
  IImage* pMark = m_apImages[co::IMG_BLINK_A];
  if (record.nDialogId != co::kPageTabs || pBag == nullptr || pControl == nullptr || pMark == nullptr ||
      pBag->GetSize() <= co::kFirstPageCells) {
    return 1;
  }
  // 0 means no new item, 1 first page, 2 a later cell. A first-page find lets the search go on,
  // because a later cell outranks it: with new items in cell 3 and in cell kFirstPageCells, only
  // the second tab is marked.
  int nMark = 0;
  for (int i = 0; i < pBag->GetSize(); ++i) {
    IItemInstance* pItem = pBag->GetItem(i);
    if (pItem == nullptr || !IsNew(pItem)) continue;
    if (i >= co::kFirstPageCells) {
      nMark = 2;
      break;
    }
    nMark = 1;
  }
  // The host's rectangle, held to the drawing limits.
  const stRect rc = ReadControlRect(pControl);
  if (nMark == 1) pMark->Draw(rc.x, rc.y + co::kMarkFirstPageY, 0);
  if (nMark == 2) pMark->Draw(rc.x, rc.y + co::kMarkSecondPageY, 0);
  return 1;
}
