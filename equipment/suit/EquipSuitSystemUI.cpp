// The suits' script functions, UI callbacks and drawing. They reach the
// module through its singleton and do nothing while there is none.
#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "contracts/Itemwise.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/ScriptArgs.h"
#include "equipment/suit/EquipSuitSystem.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "host/data/ItemSystem.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Avatar.h"
#include "host/world/Effects.h"
#include "host/world/StatHostModules.h"

namespace {
constexpr int kKindEquip = 2;
// Numbers of the UI elements as they arrive in callback records. The bag and preview values are
// also handed to Container(), so they must match the container types there.
constexpr int kElementBag = 1, kElementKeyBar = 2, kElementAvatar = 39, kElementPreview = 67, kElementSuits = 69;
constexpr int kElementBagAlt = 1001;
// Counted in bytes, so 16 allows eight two-byte GBK characters.
constexpr std::size_t kRenameMax = 16;
constexpr int kShadowOffset = 27;
constexpr int kNameFontSize = 12;
constexpr std::uint32_t kNameColor = 0xFFFFFFFFu;
constexpr int kNameAlign = 4;
constexpr std::size_t kNameDrawnMax = 17;
constexpr std::size_t kNameTipMax = 16;

// A screen position from a host rectangle, which may hold any int.
int ScreenPos(long long nValue) { return static_cast<int>(std::clamp<long long>(nValue, INT32_MIN, INT32_MAX)); }

struct stScriptRow {
  const char* szName;
  ScriptFunc pfn;
};
}  // namespace

// Enters the callbacks and script functions under this module's id, which is the id OnRelease uses
// to remove them. m_pGameUI must be set.
void CEquipSuitSystem::RegisterUI() {
  struct stCallbackRow {
    int nKind;
    UICallback pfn;
    int nElement;
  };
  // The handlers entered with element 0 look at the container in the record and return 0 for those
  // they do not serve.
  const stCallbackRow callbacks[] = {
      {UICB_DROP, &OnDrop, 0},
      {UICB_DRAW_CELL, &OnDrawCell, kElementKeyBar},
      {UICB_DRAW_CELL, &OnDrawCell, kElementSuits},
      {UICB_HOVER, &OnHover, kElementSuits},
      {UICB_CELL_USE, &OnClick, 0},
      {UICB_CELL_CLICK, &OnSlotAction, kElementSuits},
      {UICB_TOOLTIP, &OnTooltip, 0},
      {UICB_DRAW_DIALOG, &OnDrawAvatar, kElementAvatar},
  };
  for (const stCallbackRow& row : callbacks) {
    m_pGameUI->RegisterCallback(row.nKind, row.pfn, GetId(), row.nElement, 0, 0, 0);
  }
  const stScriptRow functions[] = {
      {MV_TEXT("lua_EquipSuit_SetOption"), &lua_SetOption},
      {MV_TEXT("lua_EquipSuit_Select"), &lua_Select},
      {MV_TEXT("lua_EquipSuit_SelectAndWear"), &lua_SelectAndWear},
      {MV_TEXT("lua_EquipSuit_Save"), &lua_Save},
      {MV_TEXT("lua_EquipSuit_SaveAndWear"), &lua_SaveAndWear},
      {MV_TEXT("lua_EquipSuit_TakeWorn"), &lua_TakeWorn},
      {MV_TEXT("lua_EquipSuit_ClearPreview"), &lua_ClearPreview},
      {MV_TEXT("lua_EquipSuit_Rename"), &lua_Rename},
      {MV_TEXT("lua_EquipSuit_Rotate"), &lua_Rotate},
  };
  for (const stScriptRow& row : functions) m_pGameUI->RegisterScriptFunc(row.szName, row.pfn, GetId());
}

// ---- script functions

namespace {
// The suit number of a script argument, -1 when there is none.
int SuitArg(lua_State* L) {
  // A missing, non-numeric or out of range argument gives -1, which the callers treat as a request
  // to do nothing.
  if (L == nullptr || lua_gettop(L) < 1 || !lua_isnumber(L, 1)) return -1;
  const int n = IntArg(L, 1);
  return n >= 0 && n < CEquipSuitSystem::kSuitCount ? n : -1;
}
}  // namespace

int CEquipSuitSystem::lua_SetOption(lua_State* L) {
  CEquipSuitSystem* pSelf = GetSingleton();
  if (pSelf != nullptr && L != nullptr && lua_gettop(L) >= 1) {
    // The number 1 turns the option on, and other values turn it off. A call without arguments
    // leaves it as it was.
    pSelf->m_nScriptOption = lua_isnumber(L, 1) && IntArg(L, 1) == 1 ? 1 : 0;
  }
  return 0;
}

int CEquipSuitSystem::lua_Select(lua_State* L) {
  CEquipSuitSystem* pSelf = GetSingleton();
  const int nSuit = SuitArg(L);
  if (pSelf != nullptr && nSuit >= 0) pSelf->SelectSuit(nSuit);
  return 0;
}

// Shows the suit and sends wear requests for its items. The suit comes from m_suits, so unsaved
// preview changes are dropped and not worn.
int CEquipSuitSystem::lua_SelectAndWear(lua_State* L) {
  CEquipSuitSystem* pSelf = GetSingleton();
  const int nSuit = SuitArg(L);
  if (pSelf == nullptr || nSuit < 0) return 0;
  pSelf->SelectSuit(nSuit);
  pSelf->SendWear(nSuit);
  return 0;
}

// Copies the preview into the current suit before sending, because SendSave reads the stored suit.
int CEquipSuitSystem::lua_Save(lua_State*) {
  CEquipSuitSystem* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  pSelf->SavePreviewAsSuit(pSelf->m_nCurrent);
  pSelf->SendSave();
  return 0;
}

// Saves first, so that SendWear works through the items just taken from the preview and not the
// suit's earlier ones.
int CEquipSuitSystem::lua_SaveAndWear(lua_State*) {
  CEquipSuitSystem* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  pSelf->SavePreviewAsSuit(pSelf->m_nCurrent);
  pSelf->SendSave();
  pSelf->SendWear(pSelf->m_nCurrent);
  return 0;
}

// Fills the preview with copies of what the player wears. No suit is changed until the preview is
// saved.
int CEquipSuitSystem::lua_TakeWorn(lua_State*) {
  CEquipSuitSystem* pSelf = GetSingleton();
  IItemContainer* pPreview = pSelf != nullptr ? pSelf->Container(kElementPreview) : nullptr;
  IItemContainer* pWorn = pSelf != nullptr ? pSelf->Container(3) : nullptr;
  if (pPreview == nullptr) return 0;
  pPreview->Clear();
  for (int i = 0; pWorn != nullptr && i < kPartCount; ++i) {
    IItemInstance* pReal = pWorn->GetItem(i);
    // Empty cells and items of another kind are skipped, so their preview cells stay empty after
    // the clear.
    if (pReal == nullptr || pReal->GetKind() != kKindEquip) continue;
    IItemInstance* pCopy = pSelf->MakeCopy(pReal, pReal->GetId(), static_cast<std::uint64_t>(pReal->GetUid()), i);
    // A copy the container refuses still belongs to this function and must be released.
    if (pCopy != nullptr && !pPreview->PlaceItem(i, pCopy, 1)) pCopy->Release();
  }
  pSelf->RefreshPreview();
  return 0;
}

// Empties the preview and undresses the avatar. The stored suit stays, so selecting it again
// brings its items back.
int CEquipSuitSystem::lua_ClearPreview(lua_State*) {
  CEquipSuitSystem* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  if (IItemContainer* pPreview = pSelf->Container(kElementPreview)) pPreview->Clear();
  pSelf->RefreshPreview();
  return 0;
}

int CEquipSuitSystem::lua_Rename(lua_State* L) {
  CEquipSuitSystem* pSelf = GetSingleton();
  // The type test refuses numbers, which lua_tolstring would otherwise convert in place on the
  // stack.
  if (pSelf == nullptr || L == nullptr || lua_gettop(L) < 1 || lua_type(L, 1) != LUA_TSTRING) return 0;
  std::size_t nLength = 0;
  const char* szName = lua_tolstring(L, 1, &nLength);
  // A longer name, or one with a zero byte inside, leaves the pending name.
  if (szName == nullptr || nLength > kRenameMax || std::strlen(szName) != nLength) return 0;
  char szFormatted[kNameRoom] = {};
  // The name is passed as an argument and not as the format, so a percent sign in it stays plain
  // text.
  SafeSprintf(szFormatted, sizeof szFormatted, MV_TEXT("%s"), szName);
  const std::string_view whole = GbkWholePrefix(szFormatted, kNameRoom - 1);
  // Clearing the whole field first removes the end of a longer earlier name, since SendRename
  // hands over the full width.
  std::memset(pSelf->m_szPendingName, 0, kNameRoom);
  std::memcpy(pSelf->m_szPendingName, whole.data(), whole.size());
  // A suit not yet in use is sent once before its rename. This sends the items stored in m_suits,
  // not those in the preview.
  if (!pSelf->m_suits[pSelf->m_nCurrent].bUsed) pSelf->SendSave();
  pSelf->SendRename();
  return 0;
}

// Turns the avatar: the first argument chooses between a relative and an absolute angle, the
// second gives the degrees.
int CEquipSuitSystem::lua_Rotate(lua_State* L) {
  CEquipSuitSystem* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr || lua_gettop(L) < 2) return 0;
  // Lua treats the number 0 as true, so it is tested separately to make 0 mean absolute.
  const bool bRelative = lua_toboolean(L, 1) != 0 && !(lua_isnumber(L, 1) && lua_tonumber(L, 1) == 0);
  const long long nValue = IntArg(L, 2);
  const long long nAngle = bRelative ? pSelf->m_nAngle + nValue : nValue;
  // The remainder of a negative number is negative in C++, hence the added 360. An absolute -30
  // becomes 330, and 90 turned by 300 gives 390 and ends at 30. The sum is made in long long so it
  // cannot overflow an int.
  pSelf->m_nAngle = static_cast<int>(((nAngle % 360) + 360) % 360);
  return 0;
}

// ---- callbacks

int CEquipSuitSystem::OnDrop(void* pRecord, EventParam, EventParam, EventParam) {
  // Returns 1 for a drop dealt with here and 0 for one left to the host.
  CEquipSuitSystem* pSelf = GetSingleton();
  const auto* pDrop = static_cast<const stDropRecord*>(pRecord);
  if (pSelf == nullptr || pDrop == nullptr) return 0;
  const int nFrom = pDrop->nSrcContainer, nTo = pDrop->nDstContainer;
  if (nFrom == kElementPreview && nTo == kElementPreview) return 1;
  if (nFrom == kElementBag && nTo == kElementPreview) {
    // The target cell is passed as the part, so the item is placed only if it was dropped on the
    // cell of its own part.
    pSelf->PlaceIntoPreview(pDrop->nSrcIndex, kElementBag, kElementPreview, pDrop->nDstIndex);
    return 1;
  }
  if (nFrom == kElementPreview && (nTo == kElementBag || nTo == kElementBagAlt)) {
    pSelf->RemovePreviewCell(pDrop->nSrcIndex);
    return 1;
  }
  // A suit dropped anywhere but on the key bar ends here with no effect.
  if (nFrom == kElementSuits && nTo != kElementKeyBar) return 1;
  if (nFrom != kElementKeyBar && nTo == kElementKeyBar && pDrop->nDstIndex >= 0) {
    // The key goes to what is dropped there; the host completes the drop.
    pSelf->SetSuitKey(static_cast<unsigned>(pDrop->nDstIndex), -1);
  }
  return 0;
}

// Acts on a used cell according to its container. A key bar cell returns 0 even when its suit was
// selected, while handled cells of the other containers return 1.
int CEquipSuitSystem::OnClick(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipSuitSystem* pSelf = GetSingleton();
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  if (pSelf == nullptr || pCell == nullptr) return 0;
  switch (pCell->nContainer) {
    case kElementKeyBar:
      // The sign is tested before the cast, because a negative index would become a very large
      // key.
      if (pCell->nIndex >= 0) pSelf->SelectSuitByKey(static_cast<unsigned>(pCell->nIndex));
      return 0;
    case kElementPreview:
      pSelf->RemovePreviewCell(pCell->nIndex);
      return 1;
    case kElementSuits:
      if (pCell->nIndex < 0 || pCell->nIndex >= kSuitCount) return 0;
      // Choosing a suit puts it on; it saves nothing, so a preview that
      // lost an item cannot shorten the server's copy.
      pSelf->SelectSuit(pCell->nIndex);
      pSelf->SendWear(pCell->nIndex);
      return 1;
    case kElementBag: {
      // With the script option off, a bag item is left to the other handlers.
      if (pSelf->m_nScriptOption == 0 || pSelf->m_pItemwise == nullptr) return 0;
      IItemContainer* pBag = pSelf->Container(kElementBag);
      IEquipItem* pEquip = EquipViewOf(pBag != nullptr ? pBag->GetItem(pCell->nIndex) : nullptr);
      if (pEquip == nullptr) return 0;
      // The item's own part is passed, so the part comparison in PlaceIntoPreview succeeds without
      // the player choosing a cell.
      pSelf->PlaceIntoPreview(pCell->nIndex, kElementBag, kElementPreview, pEquip->GetPart());
      return 1;
    }
    default: return 0;
  }
}

// Shows the clicked suit in the preview without asking the server to put it on; OnClick does both.
int CEquipSuitSystem::OnSlotAction(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipSuitSystem* pSelf = GetSingleton();
  const auto* pCell = static_cast<const stCellRef*>(pRecord);
  if (pSelf == nullptr || pCell == nullptr || pCell->nContainer != kElementSuits || pCell->nIndex < 0 ||
      pCell->nIndex >= kSuitCount) {
    return 0;
  }
  pSelf->SelectSuit(pCell->nIndex);
  if (pSelf->m_pGameUI != nullptr) pSelf->m_pGameUI->ResetCursor();
  return 1;
}

// Asks for a tip over the suit cells. OnTooltip then supplies the text.
int CEquipSuitSystem::OnHover(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover == nullptr || pHover->nContainer != kElementSuits) return 0;
  pHover->bTipRequest = 1;
  return 1;
}

// Writes the tip for a suit, found by its own cell or by its key, or for an item in the preview. A
// key with no suit leaves nSuit at -1 and ends with 0.
int CEquipSuitSystem::OnTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipSuitSystem* pSelf = GetSingleton();
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pSelf == nullptr || pTip == nullptr) return 0;
  int nSuit = -1;
  if (pTip->nContainer == kElementSuits && pTip->nIndex >= 0 && pTip->nIndex < kSuitCount) nSuit = pTip->nIndex;
  if (pTip->nContainer == kElementKeyBar && pTip->nIndex >= 0) {
    nSuit = pSelf->GetSuitOfKey(static_cast<unsigned>(pTip->nIndex));
  }
  if (nSuit >= 0) {
    const char* szName = pSelf->m_suits[nSuit].szName;
    const std::size_t nLength = std::strlen(szName);
    // A name that is empty or longer than 16 bytes is left out of the tip. Suits count from 0
    // inside and from 1 on screen, so suit 0 is shown as number 1.
    if (nLength >= 1 && nLength <= kNameTipMax) {
      SafeSprintf(pTip->szText, kTooltipTextSize, MV_TEXT("第%d套装：%s\n点击换上第%d套装"), nSuit + 1, szName,
                  nSuit + 1);
    } else {
      SafeSprintf(pTip->szText, kTooltipTextSize, MV_TEXT("第%d套装\n点击换上第%d套装"), nSuit + 1, nSuit + 1);
    }
    return 1;
  }
  if (pTip->nContainer != kElementPreview || pTip->nIndex < 0 || pTip->nIndex >= kPartCount) return 0;
  IItemContainer* pPreview = pSelf->Container(kElementPreview);
  IItemInstance* pCopy = pPreview != nullptr ? pPreview->GetItem(pTip->nIndex) : nullptr;
  if (pCopy == nullptr || pCopy->GetView() == nullptr) return 0;
  // Brings the copy up to date first, so the tip describes the real item as it is now.
  pSelf->ResyncCell(pTip->nIndex);
  const char* szTip = pCopy->GetView()->BuildTip(nullptr, false, 0);
  // The finished tip goes through "%s" so that percent signs in it are not read as format codes.
  SafeSprintf(pTip->szText, kTooltipTextSize, MV_TEXT("%s"), szTip != nullptr ? szTip : "");
  return 1;
}

// ---- drawing

void CEquipSuitSystem::DrawSlot(int x, int y, int nWidth, int nHeight, int nSuit, bool bSelected) {
  if (m_pSlotImage != nullptr) {
    // Centres the image in the cell: a 32 wide image in a 40 wide cell starts at x + 4. The
    // arithmetic is done in long long and clamped by ScreenPos, so extreme rectangles cannot
    // overflow.
    m_pSlotImage->Draw(ScreenPos(x + (static_cast<long long>(nWidth) - m_pSlotImage->GetWidth()) / 2),
                       ScreenPos(y + (static_cast<long long>(nHeight) - m_pSlotImage->GetHeight()) / 2), 0);
  }
  if (m_pDrawDevice != nullptr) {
    const char* szName = m_suits[nSuit].szName;
    const std::size_t nLength = std::strlen(szName);
    // Shifts the text left by half of 6 pixels per byte, counting no more than 4 bytes. In a cell
    // 40 wide, a name of 4 bytes or more starts at (40 - 24) / 2 - 2, which is x + 6.
    const int nTextX =
        ScreenPos((nWidth - 6LL * static_cast<long long>(std::min<std::size_t>(nLength, 4))) / 2 + x - 2);
    const int nTextY = ScreenPos(static_cast<long long>(y) + nHeight - 17);
    // A suit without a name shows its number, counted from 1. In a cell 40 wide that text starts
    // at x + 18 - 3, which is x + 15.
    if (nLength == 0) {
      char szNumber[4];
      SafeSprintf(szNumber, sizeof szNumber, "%d", nSuit + 1);
      m_pDrawDevice->DrawText(ScreenPos(nTextX - 3LL), nTextY, 24, 12, szNumber, kNameFontSize, 0, kNameColor, kNameAlign);
    } else if (nLength <= kNameDrawnMax) {
      m_pDrawDevice->DrawText(nTextX, nTextY, 24, 12, szName, kNameFontSize, 0, kNameColor, kNameAlign);
    }
  }
  // Drawn last, so the highlight lies over the image and the text.
  if (bSelected && m_pHighlight != nullptr) {
    m_pHighlight->Place(x, y, nWidth, nHeight);
    m_pHighlight->Draw();
  }
}

// Draws a suit in its own list or on the key it is bound to. Cells without a suit return 0 and are
// left to others.
int CEquipSuitSystem::OnDrawCell(void* pRecord, EventParam, EventParam, EventParam) {
  CEquipSuitSystem* pSelf = GetSingleton();
  const auto* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  if (pSelf == nullptr || pCell == nullptr) return 0;
  int nSuit = -1;
  if (pCell->nElement == kElementSuits && pCell->nIndex >= 0 && pCell->nIndex < kSuitCount) nSuit = pCell->nIndex;
  if (pCell->nElement == kElementKeyBar && pCell->nIndex >= 0) {
    nSuit = pSelf->GetSuitOfKey(static_cast<unsigned>(pCell->nIndex));
  }
  if (nSuit < 0) return 0;
  // The highlight is asked for in the suit list alone; the current suit's key bar cell is drawn
  // without it.
  pSelf->DrawSlot(pCell->x, pCell->y, pCell->nWidth, pCell->nHeight, nSuit,
                  pCell->nElement == kElementSuits && nSuit == pSelf->m_nCurrent);
  return 1;
}

// Draws the dressed avatar inside the control that a1 points to, standing at the middle of its
// lower edge.
int CEquipSuitSystem::OnDrawAvatar(void* pRecord, EventParam a1, EventParam, EventParam) {
  CEquipSuitSystem* pSelf = GetSingleton();
  auto* pControl = reinterpret_cast<IUIControl*>(a1);
  if (pSelf == nullptr || pRecord == nullptr || pControl == nullptr) return 0;
  IModuleMgr* pOwner = pSelf->GetOwner();
  const char* szState = pOwner != nullptr ? pOwner->GetStateName() : nullptr;
  // Nothing is drawn, and no avatar is created, while the owner is in its loading state.
  if (szState != nullptr && std::strcmp(szState, MV_TEXT("loading")) == 0) return 0;
  // The avatar may not exist yet or may have been dropped by OnForgetAvatar. The refresh can still
  // fail without a main actor, hence the test below.
  if (pSelf->m_pAvatar == nullptr) pSelf->RefreshPreview();
  IAvatar* pAvatar = pSelf->m_pAvatar;
  if (pAvatar == nullptr) return 0;
  int x = 0, y = 0, nWidth = 0, nHeight = 0;
  pControl->GetRect(&x, &y, &nWidth, &nHeight);
  // For a control at 100, 50 that is 80 wide and 200 high, the feet stand at 140, 250 and the
  // shadow is drawn at 113, 223.
  const int nFootX = ScreenPos(static_cast<long long>(x) + nWidth / 2);
  const int nFootY = ScreenPos(static_cast<long long>(y) + nHeight);
  int nOldX = 0, nOldY = 0;
  // The old position and rotation are remembered and put back after Render, so the values set for
  // this drawing do not stay on the avatar.
  pAvatar->GetPosition(&nOldX, &nOldY);
  const int nOldRotation = pAvatar->GetRotation();
  pAvatar->SetPosition(nFootX, nFootY);
  pAvatar->SetRotation(pSelf->m_nAngle);
  // The shadow is drawn before the avatar so that the figure covers it.
  if (IImage* pShadow = pSelf->m_pEntity != nullptr ? pSelf->m_pEntity->GetShadowImage() : nullptr) {
    pShadow->Draw(ScreenPos(static_cast<long long>(nFootX) - kShadowOffset),
                  ScreenPos(static_cast<long long>(nFootY) - kShadowOffset), 0);
  }
  pAvatar->Render();
  pAvatar->SetPosition(nOldX, nOldY);
  pAvatar->SetRotation(nOldRotation);
  return 1;
}
