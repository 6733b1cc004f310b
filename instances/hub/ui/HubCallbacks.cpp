/*
 * Connects the UI module to the hub's features. Register hands static functions to the UI module,
 * some once and some once per dialog, widget or element id. A called function fetches the hub
 * singleton and passes the record and its arguments on to the feature that owns the id found in
 * the record; OnItemDrop instead offers the record to two features in turn. The private functions
 * do the hub's own drawing and tips. State that lasts from one call to the next lives in the hub,
 * such as the map of widget effects.
 */
#include "instances/hub/ui/HubCallbacks.h"

#include <climits>
#include <cstring>

#include "framework/Helpers.h"
#include "framework/SharedRecords.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/core/HubTexts.h"
#include "instances/hub/core/Realmworks.h"
#include "protocol/hub/Messages.h"

namespace {

// The callbacks are static and receive no object, so they look the hub up here; null means there
// is no hub, and each caller tests for it.
CRealmworks* Hub() { return CSingleton<CRealmworks>::GetSingleton(); }

// The first int of a widget record (kinds 10 and 31) and the widget id of
// a drawing record (kind 17).
int FirstInt(const void* pRecord) {
  std::int32_t n = 0;
  // Copying the bytes reads the int without assuming the record's type or alignment; the record
  // must hold at least four bytes.
  std::memcpy(&n, pRecord, sizeof n);
  return n;
}

// Dialogs without a case in OnDrawPanel, such as 36 or 99, still matter here: the code after its
// switch passes them to the quiz and the evaluation.
constexpr int kPanelDialogs[] = {71, 91, 92, 93, 36, 37, 59, 60, 61, 62, 63, 64, 65, 78, 99, 100, 107, 108, 111, 112, 116, 117};
// Register makes one registration per id. A new drawn widget needs an entry here, a case in
// OnDrawWidget and a new count in the assertion below.
constexpr int kDrawWidgets[] = {1536, 1537, 1538, 1539, 1551, 1552, 1053, 1651, 1656, 1657, 1658, 1665, 1666,
                                1670, 1675, 1676, 1672, 1677, 1673, 1653, 1654, 1655, 1671, 1861, 1862, 1901,
                                1680, 1682, 1683, 1684, 1580, 1582, 1581, 1685, 1860, 1920, 1921, 1922, 1923,
                                1686, 1687, 1930, 1943, 1583, 1942, 1586, 1944, 1946, 1945, 1572};
static_assert(sizeof kDrawWidgets / sizeof kDrawWidgets[0] == 50, "fifty drawn widgets");
// 35: gems dragged out of the pulse training's hole window.
constexpr int kDropElements[] = {36, 35, 1, 2, 68};

// The property number goes in through nProp and the value comes back in the same struct, so var
// serves as both request and answer.
double ReadNumber(IUIControl* pControl, int nProp) {
  stUIVar var;
  var.nProp = nProp;
  pControl->GetVar(var);
  return var.dValue;
}

// A property as an integer within [nLow, nHigh] (the host's numbers are
// doubles of any size).
int ReadInt(IUIControl* pControl, int nProp, double dLow = INT_MIN, double dHigh = INT_MAX) {
  const double d = ReadNumber(pControl, nProp);
  // NaN compares false with both limits, so the clamp would let it through to the cast, where it
  // has no defined int value.
  if (d != d) return 0;  // not a number
  // Clamping has to come before the cast, because casting a double outside the int range is
  // undefined. With the default limits 3e9 gives 2147483647, and 2.9 is cut to 2.
  return static_cast<int>(d < dLow ? dLow : d > dHigh ? dHigh : d);
}

}  // namespace

// The tip, hover, box and amount callbacks are registered once, with 0 where the others pass an
// id, so those functions sort out the ids themselves. The hub needs its id and its UI module
// before this runs.
void CHubCallbacks::Register(CRealmworks& hub) {
  IGameUI* pUI = hub.GetUIModule();
  const int nId = hub.GetId();
  pUI->RegisterCallback(UICB_TOOLTIP, &OnWidgetTip, nId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_HOVER, &OnHitWidget, nId, 0, 0, 0, 0);
  for (int nDialog : kPanelDialogs) pUI->RegisterCallback(UICB_DRAW_DIALOG, &OnDrawPanel, nId, nDialog, 0, 0, 0);
  for (int nWidget : kDrawWidgets) pUI->RegisterCallback(UICB_DRAW_CELL, &OnDrawWidget, nId, nWidget, 0, 0, 0);
  pUI->RegisterCallback(UICB_BOX_ANSWER, &OnConfirm, nId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_DROP_AMOUNT, &OnAmountInput, nId, 0, 0, 0, 0);
  for (int nElement : kDropElements) pUI->RegisterCallback(UICB_CELL_USE, &OnItemDrop, nId, nElement, 0, 0, 0);
}

// Kind 17: the painter of each widget; 1 for every widget routed.
int CHubCallbacks::OnDrawWidget(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr || pRecord == nullptr) return 0;
  CRealmworks& hub = *pHub;
  const int nWidget = static_cast<const stDrawCellRecord*>(pRecord)->nElement;
  // What a feature's painter returns is dropped: a listed id gives 1 even when the feature object
  // does not exist, and 0 is left for ids without a case.
  switch (nWidget) {
    case 1038:
    case 1674:
      // These two ids reach the object through its own singleton, not through the hub's
      // m_pEstimation pointer that the hover and dialog callbacks use.
      if (CEstimation* p = CSingleton<CEstimation>::GetSingleton()) p->OnDrawWidget(pRecord, a1, a2, a3);
      return 1;
    case 1053: case 1551: case 1552: case 1651:
      hub.m_familyBattle.OnDrawWidget(pRecord, a1, a2, a3);
      return 1;
    case 1536: case 1537: case 1538: case 1539: case 1653: case 1654: case 1655: case 1665: case 1666: case 1672:
    case 1677:
      // The activity is held by pointer and may be null, so it needs a test that the features held
      // as plain members do not.
      if (hub.m_pPWorldActivity != nullptr) hub.m_pPWorldActivity->OnDrawWidget(pRecord, a1, a2, a3);
      return 1;
    case 1572: hub.m_springAct.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1580: case 1581: case 1582: case 1684: hub.m_rechargePK.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1583: hub.m_mutualHelp.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    // The first event argument is used as the control, from which the icon's properties are read.
    case 1586: DrawCommonIcon(hub, pRecord, reinterpret_cast<IUIControl*>(a1)); return 1;
    case 1656: case 1657: case 1658: case 1670: case 1673: case 1675: case 1676:
      hub.m_marriage.OnDrawWidget(pRecord, a1, a2, a3);
      return 1;
    case 1671: hub.m_luckyDraw.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1680: case 1683: hub.m_newYearPray.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1682: hub.m_rechargeLuckyDraw.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1685: hub.m_pvpBattle.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1686: case 1687: hub.m_financePlan.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1860: hub.m_milkyDating.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1861: case 1862: case 1901: hub.m_fairySmelt.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1920: case 1921: case 1922: case 1923: hub.m_xosBattle.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1930: hub.m_happy7.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1942: hub.m_aniversary.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1943: hub.m_schoolActivity.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    case 1944: case 1945: case 1946: hub.m_brickDig.OnDrawWidget(pRecord, a1, a2, a3); return 1;
    default: return 0;
  }
}

// Kind 10: the hub's own widgets are always active; the others are asked
// in a fixed order until one answers.
int CHubCallbacks::OnHitWidget(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr || pRecord == nullptr) return 0;
  CRealmworks& hub = *pHub;
  switch (FirstInt(pRecord)) {
    case 1207: case 1581: case 1583: case 1586: case 1688: case 1572:
      // Each of these ids also has a case in OnWidgetTip, which produces the tip or forwards the
      // request for it.
      static_cast<stHoverRecord*>(pRecord)->bTipRequest = 1;
      return 1;
    default:
      break;
  }
  // The order decides when two features would accept the same widget: the first to return exactly
  // 1 ends the search and the later ones are not called.
  if (hub.m_pEstimation != nullptr && hub.m_pEstimation->OnHitWidget(pRecord, a1, a2, a3) == 1) return 1;
  if (hub.m_luckyDraw.OnHitWidget(pRecord, a1, a2, a3) == 1) return 1;
  if (hub.m_fairySmelt.OnHitWidget(pRecord, a1, a2, a3) == 1) return 1;
  if (hub.m_xosBattle.OnHitWidget(pRecord, a1, a2, a3) == 1) return 1;
  if (hub.m_happy7.OnHitWidget(pRecord, a1, a2, a3) == 1) return 1;
  if (hub.m_schoolActivity.OnHitWidget(pRecord, a1, a2, a3) == 1) return 1;
  return hub.m_brickDig.OnHitWidget(pRecord, a1, a2, a3) == 1 ? 1 : 0;
}

// Kind 31: the tip of each widget.
int CHubCallbacks::OnWidgetTip(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
  // A missing record is answered with 1 and a missing hub with 0, so the order of these two tests
  // decides the result when both are missing.
  if (pRecord == nullptr) return 1;
  CRealmworks* pHub = Hub();
  if (pHub == nullptr) return 0;
  CRealmworks& hub = *pHub;
  const stTooltipRecord* pTip = static_cast<const stTooltipRecord*>(pRecord);
  switch (pTip->nContainer) {
    case 1038:
    case 1674: {
      CEstimation* p = CSingleton<CEstimation>::GetSingleton();
      // Only an exact 1 is passed on; another result, or no object, becomes 0.
      return p != nullptr && p->OnWidgetTip(pRecord, a1, a2, a3) == 1 ? 1 : 0;
    }
    case 1207: return PostBoardTip(hub, pRecord);
    case 1572: return hub.m_springAct.OnWidgetTip(pRecord, a1, a2, a3);
    case 1581: return hub.m_rechargePK.OnWidgetTip(pRecord, a1, a2, a3);
    case 1583: return hub.m_mutualHelp.OnWidgetTip(pRecord, a1, a2, a3);
    case 1586: return CommonIconTip(hub, pRecord, reinterpret_cast<IUIControl*>(a1));
    case 1671:
      // Only cell 0 asks the feature for a tip. The other cells of this widget return 1 as well,
      // with the record left as it was.
      if (pTip->nIndex == 0) hub.m_luckyDraw.OnWidgetTip(pRecord, a1, a2, a3);
      return 1;
    case 1680: hub.m_newYearPray.OnWidgetTip(pRecord, a1, a2, a3); return 1;
    case 1688: return hub.m_pulseTrain.OnWidgetTip(pRecord, a1, a2, a3);
    case 1861: case 1862: hub.m_fairySmelt.OnWidgetTip(pRecord, a1, a2, a3); return 1;
    case 1922: return hub.m_xosBattle.OnWidgetTip(pRecord, a1, a2, a3);
    case 1930: return hub.m_happy7.OnWidgetTip(pRecord, a1, a2, a3);
    case 1943: return hub.m_schoolActivity.OnWidgetTip(pRecord, a1, a2, a3);
    case 1946: return hub.m_brickDig.OnWidgetTip(pRecord, a1, a2, a3);
    default: return 0;
  }
}

// Kind 22: the painter of each dialog; every dialog but 116 also goes to
// the quiz, and the evaluation's answer is the result.
int CHubCallbacks::OnDrawPanel(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr || pRecord == nullptr) return 0;
  CRealmworks& hub = *pHub;
  switch (GetDialogId(pRecord)) {
    case 71: case 78: case 91: case 92: case 93:
      if (hub.m_pPWorldActivity != nullptr) hub.m_pPWorldActivity->OnDrawPanel(pRecord, a1, a2, a3);
      break;
    case 107: case 108: hub.m_financePlan.OnDrawPanel(pRecord, a1, a2, a3); break;
    case 111: case 112: hub.m_rechargePK.OnDrawPanel(pRecord, a1, a2, a3); break;
    // Returning here also keeps dialog 116 from the evaluation, so its result comes from the
    // widget effect alone.
    case 116: return OnWidgetEffect(hub, pRecord, reinterpret_cast<IUIControl*>(a1));
    case 117: hub.m_springAct.OnDrawPanel(pRecord, a1, a2, a3); break;
    default: break;
  }
  hub.m_newYearQuiz.OnDrawPanel(pRecord, a1, a2, a3);
  // The painters' own results are dropped, and without an evaluation object the answer is 0.
  return hub.m_pEstimation != nullptr && hub.m_pEstimation->OnDrawPanel(pRecord, a1, a2, a3) == 1 ? 1 : 0;
}

// Kind 33: accepted answers of the boxes the hub's side opened with type 1.
int CHubCallbacks::OnConfirm(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr || pRecord == nullptr) return 0;
  CRealmworks& hub = *pHub;
  const stBoxAnswerRecord* pAnswer = static_cast<const stBoxAnswerRecord*>(pRecord);
  // The box id alone does not decide: box 35 opened with type 2 gives 0 here and nothing is sent.
  if (pAnswer->nType != 1 || pAnswer->nAnswer != 1) return 0;
  switch (pAnswer->nBoxId) {
    case 35:
      if (hub.m_pNet != nullptr) {
        // The record's values go out crossed, nData2 in field 1 and nData1 in field 4. Each is
        // cast to one byte, so only values from 0 to 255 arrive whole.
        SendRequest(hub.m_pNet, hub_msg::kMsgPvp,
                    [&](CByteWriter& w) {
                      w.U8(0, hub_msg::kPvpOpInviteAnswer);
                      w.U8(1, static_cast<std::uint8_t>(pAnswer->nData2));
                      w.U8(2, 1);
                      w.U8(3, 255);
                      w.U8(4, static_cast<std::uint8_t>(pAnswer->nData1));
                      w.U8(5, 1);
                    },
                    login_msg::kMsgBufferSize);
      }
      // The answer counts as handled even when there is no net module and nothing was sent.
      return 1;
    case 54: hub.m_happy7.OnConfirm(); return 1;
    case 56: hub.m_rechargePK.OnConfirm(pRecord, a1, a2, a3); return 1;
    case 57: hub.m_vigourShop.OnConfirm(pRecord, a1, a2, a3); return 1;
    default: return 0;
  }
}

// Kind 34: a number typed into a widget (both widget fields name it).
int CHubCallbacks::OnAmountInput(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr || pRecord == nullptr) return 0;
  CRealmworks& hub = *pHub;
  const stAmountRecord* pInput = static_cast<const stAmountRecord*>(pRecord);
  // With 1581 in one field and 1944 in the other, for example, neither feature is asked and the
  // result is 0.
  if (pInput->nSrcContainer != pInput->nDstContainer) return 0;
  switch (pInput->nSrcContainer) {
    case 1581: return hub.m_rechargePK.OnAmountInput(pRecord, a1, a2, a3);
    case 1944: return hub.m_brickDig.OnAmountInput(pRecord, a1, a2, a3);
    case 1587: return hub.m_vigourShop.OnAmountInput(pRecord, a1, a2, a3);
    default: return 0;
  }
}

// A drop taken by the first feature never reaches the second, so one drop is not used twice. The
// elements of kDropElements are not told apart here; that is left to the two features.
int CHubCallbacks::OnItemDrop(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
  if (pRecord == nullptr) return 1;
  CRealmworks* pHub = Hub();
  if (pHub == nullptr) return 0;
  if (pHub->m_koiNationDay.OnItemDrop(pRecord, a1, a2, a3) == 1) return 1;
  return pHub->m_pulseTrain.OnItemDrop(pRecord, a1, a2, a3) == 1 ? 1 : 0;
}

// ---- the hub's own widgets

// Widget 1586: the item of property 304 with the count of 303 (shown when
// not 0 or when property 302 asks for it).
int CHubCallbacks::DrawCommonIcon(CRealmworks& hub, void* pRecord, IUIControl* pControl) {
  // Here 1 means that nothing could be drawn and 0 that drawing ran. OnDrawWidget ignores the
  // difference and returns 1 itself.
  if (pRecord == nullptr || pControl == nullptr) return 1;
  const int nItemId = ReadInt(pControl, 304);
  const unsigned nCount = static_cast<unsigned>(ReadInt(pControl, 303));
  const bool bShowCount = ReadNumber(pControl, 302) != 0.0;
  const stDrawCellRecord* pDraw = static_cast<const stDrawCellRecord*>(pRecord);
  if (nItemId != 0) {
    // Both the lookup and the view can come back null. The icon is then left out, but the count
    // below is still drawn.
    IItemInstance* pItem = hub.GetCommonIcon(nItemId);
    IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
    if (pView != nullptr) {
      // The item's view draws from a cell struct of its own, so place, size, ids and state are
      // carried over from the drawing record.
      stItemCell cell;
      cell.x = pDraw->x;
      cell.y = pDraw->y;
      cell.nWidth = pDraw->nWidth;
      cell.nHeight = pDraw->nHeight;
      cell.nContainer = pDraw->nElement;
      cell.nIndex = pDraw->nIndex;
      cell.nState = pDraw->nState;
      pView->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
    }
  }
  // A count of 5 is drawn either way. A count of 0 is drawn only when property 302 is not 0, and
  // then appears even without an item.
  if (nCount != 0 || bShowCount) {
    // The number's rectangle goes through ClampedRect, while the icon above gets the record's
    // values unchanged.
    const stRect rect = ClampedRect(pDraw->x, pDraw->y, pDraw->nWidth, pDraw->nHeight);
    hub.DrawItemCount(rect.x, rect.y, rect.w, rect.h, nCount, 0xFFFFFFFFu);
  }
  return 0;
}

// Reads the same property 304 as DrawCommonIcon, so tip and icon belong to one item. The result is
// 1 whether or not a text was found; without one, szText keeps what it held.
int CHubCallbacks::CommonIconTip(CRealmworks& hub, void* pRecord, IUIControl* pControl) {
  if (pControl == nullptr) return 1;
  const double dItem = ReadNumber(pControl, 304);
  // NaN fails both comparisons, and the upper limit keeps the cast below within the int range.
  if (dItem > 0.1 && dItem < 2147483647.0) {
    IItemInstance* pItem = hub.GetCommonIcon(static_cast<int>(dItem));
    IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr;
    const char* szTip = pView != nullptr ? pView->BuildTip(nullptr, false, 0) : nullptr;
    if (szTip != nullptr) {
      stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
      // The tip goes in as an argument and not as the format, so a percent sign in an item's text
      // is copied as it stands.
      SafeSprintf(pTip->szText, sizeof pTip->szText, "%s", szTip);
    }
  }
  return 1;
}

// Widget 1207: the post board's count, capped or not.
int CHubCallbacks::PostBoardTip(CRealmworks& hub, void* pRecord) {
  stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
  constexpr int kTipRoom = 101;  // 100 characters and the terminator
  // Both texts serve as formats and receive the count as an int, so neither may ask for more than
  // that one value.
  if (hub.m_nPostBoardCount >= 1) {
    SafeSprintf(pTip->szText, kTipRoom, hub.m_bPostBoardCapped ? hub_texts::BoardTipCapped() : hub_texts::BoardTipCount(),
                hub.m_nPostBoardCount);
  } else if (hub.m_nPostBoardCount == 0) {
    SafeSprintf(pTip->szText, kTipRoom, hub_texts::BoardTipNone(), 0);
  } else {
    // A negative count gives an empty tip, which is different from the text shown for 0.
    pTip->szText[0] = '\0';
  }
  return 1;
}

// Dialog 116: each widget plays the effect file of its property 502 at its
// centre (offsets 304 and 303), repeated by 302, while 301 is 1.
int CHubCallbacks::OnWidgetEffect(CRealmworks& hub, void* pRecord, IUIControl* pControl) {
  IEffectMgr* pEffects = hub.m_pEffectMgr;
  // Leaving before the map is touched means that no entry is created without a control or an
  // effect manager.
  if (pRecord == nullptr || pControl == nullptr || pEffects == nullptr || GetDialogId(pRecord) != 116) return 0;
  const stRect rect = ReadControlRect(pControl);
  // Offsets are held to the drawing range, so the centre stays an int.
  const int nOffsetX = ReadInt(pControl, 304, -kDrawCoordinateLimit, kDrawCoordinateLimit);
  const int nOffsetY = ReadInt(pControl, 303, -kDrawCoordinateLimit, kDrawCoordinateLimit);
  int nRepeat = ReadInt(pControl, 302);
  // The conversion has to come before the comparison with effect.nRepeat, which stores the
  // converted value. Otherwise a property of 0 would differ from the stored -1 and stop the effect
  // on every draw.
  if (nRepeat == 0) nRepeat = -1;
  const int nPlay = ReadInt(pControl, 301);
  stUIVar file;
  file.nProp = 502;
  pControl->GetVar(file);
  const char* szPath = pControl->GetPath();
  // The control's path is the key, so its effect is found again on the next draw; the first draw
  // creates the entry. Controls without a path share the entry under the empty text.
  stWidgetEffect& effect = hub.m_mapWidgetEffect[szPath != nullptr ? szPath : ""];

  // A change of file, play flag or repeat count stops the running effect before the new values are
  // stored. The offsets are not compared, because SetPos below applies them on each draw. A new
  // entry has no file yet, so its file is not compared.
  if (file.strValue.empty() || (!effect.strFile.empty() && effect.strFile != file.strValue) ||
      effect.nPlay != nPlay || effect.nRepeat != nRepeat) {
    hub.StopWidgetEffect(effect);
  }
  if (file.strValue.empty()) return 1;
  effect.nRepeat = nRepeat;
  effect.nOffsetX = nOffsetX;
  effect.nOffsetY = nOffsetY;
  effect.nPlay = nPlay;
  effect.strFile = file.strValue;
  // The settings are stored even when nothing is to play, so a later change of property 301 to 1
  // is seen as a change above.
  if (nPlay != 1) return 1;
  // A fixed repeat count gets 600000 again on each draw. With -1 the effect's own length is used
  // instead, taken anew when the value has run down to 0 or is still the 600000 of an earlier
  // fixed count.
  if (nRepeat != -1) effect.nLifeMs = 600000;
  if (effect.nEffect == -1) effect.nEffect = pEffects->CreateEffect(effect.strFile.c_str(), 0, nRepeat, 0.0f, 0, 100);
  if (nRepeat == -1 && effect.nEffect != -1 && (effect.nLifeMs <= 0 || effect.nLifeMs == 600000)) {
    effect.nLifeMs = pEffects->GetLength(effect.nEffect);
  }
  // When Play fails, nHandle stays -1 and the next draw tries again; after a success the stored
  // handle keeps Play from being repeated.
  if (effect.nHandle == -1 && effect.nEffect != -1 && pEffects->Play(effect.nEffect, 0, 0, 0) >= 0) {
    effect.nHandle = effect.nEffect;
  }
  if (effect.nHandle != -1) {
    // Set on each draw, so the effect follows a control that moves. With x 100, width 40 and
    // offset 5 the effect stands at 100 + 20 + 5 = 125.
    pEffects->SetPos(effect.nHandle, rect.x + rect.w / 2 + nOffsetX, rect.y + rect.h / 2 + nOffsetY);
  }
  return 1;
}
