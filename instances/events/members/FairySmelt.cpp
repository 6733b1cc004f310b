/*
 * Runs a dialog that smelts two kinds of material one unit at a time, with scrolling prize lists
 * and a news ticker. Smelt sets the units left and BeginStep starts a step; Update lets it run for
 * a second, then UseStepItem uses one item and waits. OnGainBroadcast ends that wait, and after a
 * pause Update begins the next unit or goes idle. The state and the units left drive this cycle,
 * so Update must keep being called even while the dialog is closed. News lines have their own path
 * from broadcast to ticker and are kept in a file between runs.
 */
#include "instances/events/members/FairySmelt.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>

#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "host/ui/UIVar.h"
#include "host/world/Actors.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/PrizeRow.h"
#include "instances/events/common/RecordFile.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/common/ZoneNames.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kFairyCall = 624;  // OnFairyCall
// The first argument of the kFairyCall event; it tells the script which of these updates the
// remaining arguments belong to.
enum : int { kCallGain = 2, kCallCounts = 3, kCallBlink = 4, kCallStep = 5, kCallNews = 6 };
constexpr int kTextStyle = 53000;
constexpr int kConfigTable = 92, kConfigRow = 21, kTimesRow = 55, kPrizeTable = 78;
// The position in this array is the list number used for the prize arrays and kLists, so the order
// has to match.
constexpr int kListWidgets[2] = {1861, 1862};
constexpr int kAnchorWidget = 1901;
constexpr int kStepDelayMs = 1000, kGainDelayMs = 1500, kWaitMs = 6000, kScrollStepMs = 20, kBlinkMs = 5000;
constexpr int kMaxSpeed = 15, kViewWidth = 451;
constexpr std::size_t kTipRoom = 4096;
constexpr std::size_t kNameRoom = 260, kTickerRoom = 5016, kLineRoom = 128;
constexpr stEffectStart kGlowEffects[2] = {{"TX60_31160.eff", 0, 1, 0.0f, 0, 80, 0},
                                           {"TX62_31160.eff", 0, 1, 0.0f, 0, 80, 0}};
constexpr stEffectStart kStepEffect{"TX61_31160.eff", 0, -1, 0.0f, 0, 80, 0};
constexpr const char* kViewRect = "UI.gameui.FairySmelt.ViewRect";
constexpr const char* kLists[2] = {"UI.gameui.FairySmelt.ViewRect.ItemList1", "UI.gameui.FairySmelt.ViewRect.ItemList2"};
constexpr const char* kTickerBar = "UI.gameui.FairySmelt.ViewBar";
constexpr const char* kTickerText = "UI.gameui.FairySmelt.ViewBar.Content";
constexpr const char* kShortTexts[2] = {"神之魄不足，无法炼化", "仙之魂不足，无法炼化"};
constexpr const char* kShortTenTexts[2] = {"神之魄不足10个，无法炼化", "仙之魂不足10个，无法炼化"};
constexpr const char* kRunOutTexts[2] = {"神之魄不足，无法继续批量炼化", "仙之魂不足，无法继续批量炼化"};

const stRecordFileLayout kNewsFile{"./Config/Original/Fairy2.db", "Mv5Fairy", 2, kNameRoom, CFairySmelt::kMaxNews,
                                 false};

// The member's process-wide timers (one member per process).
int s_nWaitMs = 0;
// These counters lie outside the object, and neither Init nor Release resets them.
int s_nScrollMs = 0;
int s_nBlinkMs = 0;
int s_nBlink = 0;
// ItemName returns this one buffer, so its result lasts only until the next call; two names in one
// format call would both show the later one.
char s_szItemName[kNameRoom];
char s_szTicker[kTickerRoom];

// Goes through the hub on each call, and the result is null when there is no hub, so callers test
// it before use.
CFairySmelt* Self() {
  CRealmworks* pHub = hub_services::Hub();
  return pHub != nullptr ? pHub->GetFairySmelt() : nullptr;
}

// Property 34 of a control: component 0 its left edge, 2 its width; a
// missing control reads as 0 and ignores writes.
int ControlEdge(IGameUI* pUI, const char* szPath, int nComponent) {
  IUIControl* pControl = pUI != nullptr ? pUI->FindControl(szPath) : nullptr;
  if (pControl == nullptr) return 0;
  stUIVar var;
  var.nProp = 34;
  var.nIndex = nComponent;
  pControl->GetVar(var);
  const double d = var.dValue;
  // True only for NaN. Converting NaN or a value beyond the int range is undefined in C++, hence
  // this test and the limits of plus and minus 1e9 on the next line.
  if (d != d) return 0;
  return d < -1e9 ? -1000000000 : d > 1e9 ? 1000000000 : static_cast<int>(d);
}

void SetControlLeft(IGameUI* pUI, const char* szPath, long long nLeft) {
  IUIControl* pControl = pUI != nullptr ? pUI->FindControl(szPath) : nullptr;
  if (pControl == nullptr) return;
  stUIVar var;
  var.nProp = 34;
  var.nIndex = 0;
  var.dValue = static_cast<double>(nLeft);
  pControl->SetVar(var);
}

IRecordTable* Table(IResourceMgr* pTables, int nTable) { return pTables != nullptr ? pTables->GetTable(nTable) : nullptr; }

// A row of a table, read within the table's row size.
CByteReader Row(IRecordTable* pTable, int nKey, int nKeyWidth) {
  if (pTable == nullptr) return {};
  const void* pRow = pTable->Find(nKey, nKeyWidth);
  const int nSize = pTable->GetRowSize();
  // A negative size would become a huge one in the cast below, so it is treated like a missing row
  // and gives an empty reader.
  if (pRow == nullptr || nSize <= 0) return {};
  return CByteReader(pRow, static_cast<std::size_t>(nSize));
}
}  // namespace

CFairySmelt::CFairySmelt() {}
// A hub destroyed without its release still frees the frame picture.
CFairySmelt::~CFairySmelt() {
  // Release sets the pointer to null, so the picture is not released twice when both run.
  if (m_pIconFrame != nullptr) m_pIconFrame->Release();
}

void CFairySmelt::Init() {
  CRealmworks* pHub = hub_services::Hub();
  if (pHub == nullptr) return;
  m_pGameUI = pHub->GetUIModule();
  m_pItemwise = pHub->GetItemwise();
  m_pItemSystem = pHub->GetItemSystem();
  m_pTableMgr = pHub->GetTableMgr();
  m_pActorMgr = pHub->GetActorMgr();
  m_pTips = pHub->GetTipsModule();
  m_pScript = pHub->GetScript();
  m_pRenderer = pHub->GetRenderer();
  m_pEffectMgr = pHub->GetEffectMgr();
  if (m_pGameUI != nullptr) {
    hub_services::RegisterScript(m_pGameUI, "lua_GetFairyInfo", &lua_GetFairyInfo);
    hub_services::RegisterScript(m_pGameUI, "lua_StartFairyLeft", &lua_StartFairyLeft);
    hub_services::RegisterScript(m_pGameUI, "lua_StartFairyRight", &lua_StartFairyRight);
    // Both move names share one function: the start call has already set the direction, and moving
    // only raises the speed.
    hub_services::RegisterScript(m_pGameUI, "lua_DoFairyLeftMove", &lua_DoFairyMove);
    hub_services::RegisterScript(m_pGameUI, "lua_DoFairyRightMove", &lua_DoFairyMove);
    hub_services::RegisterScript(m_pGameUI, "lua_StopFairyMove", &lua_StopFairyMove);
    hub_services::RegisterScript(m_pGameUI, "lua_CloseFairy", &lua_CloseFairy);
    hub_services::RegisterScript(m_pGameUI, "lua_UseFairy", &lua_UseFairy);
    hub_services::RegisterScript(m_pGameUI, "lua_BatchUseItem", &lua_BatchUseItem);
    hub_services::RegisterScript(m_pGameUI, "lua_ShowFairyItemType", &lua_ShowFairyItemType);
    hub_services::RegisterScript(m_pGameUI, "lua_UnLockMask", &lua_UnLockMask);
    hub_services::RegisterScript(m_pGameUI, "lua_GetFairyActTime", &lua_GetFairyActTime);
    hub_services::RegisterScript(m_pGameUI, "lua_MakeBroadCast", &lua_MakeBroadCast);
  }
  // The null test keeps a second Init from loading another picture over the first and losing its
  // reference.
  if (m_pRenderer != nullptr && m_pIconFrame == nullptr) {
    m_pIconFrame = CreateIImageByPath(m_pRenderer, "res\\uires\\Activities\\FairySmelt\\图标框.gsa", 0, 0, 0);
  }
  if (m_pTableMgr != nullptr) {
    m_pConfigTable = Table(m_pTableMgr, kConfigTable);
    const CByteReader row = Row(m_pConfigTable, kConfigRow, 2);
    // Seven 32-bit values fill bytes 2 to 29. The row holds material 1 before material 0 and the
    // second id before the first, so the array order differs from the row order. Without the row,
    // the ids keep the values they had.
    if (row.Size() > 0) {
      m_anMaterialId[1][1] = row.I32(2);
      m_anMaterialId[0][1] = row.I32(6);
      m_nThirdItemId = row.I32(10);
      m_anMaterialId[1][0] = row.I32(14);
      m_anMaterialId[0][0] = row.I32(18);
      m_anPrizeRowKey[0] = row.I32(22);
      m_anPrizeRowKey[1] = row.I32(26);
    }
  }
  Load();
}

// Saves the news; what the member made goes with the hub's release.
void CFairySmelt::Release() {
  Save();
  CloseDialog();
  for (auto& list : m_prizeItem) {
    for (CItemIcon& icon : list) icon.Release();
  }
  // A count of 0 is what makes lua_GetFairyInfo load a list again, so it has to go back to 0
  // together with the icons.
  m_anPrizeCount[0] = m_anPrizeCount[1] = 0;
  if (m_pIconFrame != nullptr) m_pIconFrame->Release();
  m_pIconFrame = nullptr;
}

// ---- counts, names and texts

int CFairySmelt::BagCount(int nItemId) const {
  return m_pItemwise != nullptr ? m_pItemwise->GetBagItemCount(nItemId) : 0;
}

int CFairySmelt::MaterialCount(int nMaterial) const {
  // A material exists under two item ids that count as one. The sum is taken in 64 bits and
  // capped: 2000000000 of each gives 2147483647 instead of an overflow.
  const long long n = static_cast<long long>(BagCount(m_anMaterialId[nMaterial][0])) + BagCount(m_anMaterialId[nMaterial][1]);
  return n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
}

int CFairySmelt::FindMaterialCell(int nMaterial, int* pItemId) const {
  if (m_pItemwise == nullptr) return -1;
  // Tries the first id before the second, so a stack of the first id is used up before the other
  // is touched. The id output is written only when a cell is found.
  for (int nId : m_anMaterialId[nMaterial]) {
    // The cell comes in the index output (the count output is the stack's).
    int nCell = -1;
    if (m_pItemwise->FindBagItem(nId, &nCell, nullptr) && nCell >= 0) {
      if (pItemId != nullptr) *pItemId = nId;
      return nCell;
    }
  }
  return -1;
}

const char* CFairySmelt::ItemName(int nItemId) const {
  if (m_pItemwise == nullptr) return "未知的神秘物品";
  std::memset(s_szItemName, 0, sizeof s_szItemName);
  // One byte less than the buffer, which leaves room for the terminator set after the call.
  unsigned nLen = kNameRoom - 1;
  m_pItemwise->FormatItemName(nItemId, s_szItemName, &nLen);
  s_szItemName[kNameRoom - 1] = '\0';
  return s_szItemName;
}

void CFairySmelt::ShowText(const char* szText) const {
  // The text goes in as an argument, not as the format, so a percent sign in it is harmless.
  if (m_pTips != nullptr) m_pTips->ShowText(0, kTextStyle, "%s", szText);
}

void CFairySmelt::FireCounts() const {
  if (m_pGameUI == nullptr) return;
  m_pGameUI->FireUIEvent(kFairyCall, "%d, %d, %d, %d", kCallCounts, MaterialCount(0), MaterialCount(1),
                         BagCount(m_nThirdItemId));
}

// ---- events of the hub

bool CFairySmelt::OnItemChange(stEvent* pEvent) {
  if (pEvent == nullptr) return false;
  const int nId = static_cast<int>(pEvent->nParam3);
  // Refused before the comparison, so a material slot that holds 0 cannot match an event without
  // an item.
  if (nId == 0) return false;
  for (const auto& ids : m_anMaterialId) {
    if (nId == ids[0] || nId == ids[1]) return true;
  }
  return false;
}

void CFairySmelt::OnCountChange() { FireCounts(); }

void CFairySmelt::OnSmeltReset(const char* pPayload) {
  if (pPayload == nullptr) return;
  if (CByteReader(pPayload, 2).I16(0) != events_msg::kFairyResetCode) return;
  // Drops the units left of both materials from whatever state the cycle is in. The step timers
  // may keep old values because BeginStep clears the one it uses.
  m_anRemaining[0] = m_anRemaining[1] = 0;
  m_nState = kIdle;
}

void CFairySmelt::OnGainBroadcast(const char* szText) {
  if (m_pGameUI == nullptr || szText == nullptr) return;
  // The text without its last character; an empty one says nothing. It
  // is read within the broadcast's text field, terminated or not.
  const std::size_t nLen = ::strnlen(szText, hub_msg::kChatTextSize);
  if (nLen == 0) return;
  const std::string strText(szText, nLen - 1);
  int nItemId = 0, nCount = 0;
  // "1234 5x" loses its last character and gives item 1234, count 5. If only the id can be read,
  // or the count is below 1, the gain is shown as one item.
  if (std::sscanf(strText.c_str(), "%d %d", &nItemId, &nCount) < 2 || nCount < 1) nCount = 1;
  // The name is placed between quotes in the script call, so it is escaped first; a quote in it
  // would otherwise end the string early.
  m_pGameUI->FireUIEvent(kFairyCall, "%d, '%s', %d", kCallGain, EscapeScriptText(ItemName(nItemId)).c_str(), nCount);
  // Replaces kWaiting when the gain arrives in time, so the cycle continues after the gain delay
  // instead of the longer wait limit.
  m_nState = kGainShown;
  m_anStepTimer[0] = m_anStepTimer[1] = 0;
}

// ---- smelting

void CFairySmelt::Smelt(int nMaterial, int nUnits) {
  if (m_pItemwise == nullptr || nMaterial < 0 || nMaterial > 1) return;
  // One cycle at a time: both materials share m_nState, so a new request is turned down until it
  // is idle again.
  if (m_nState != kIdle) {
    ShowText("正在炼化中");
    return;
  }
  // A single unit only needs a cell to take it from. A batch compares the total over both ids, so
  // 7 of one and 3 of the other are enough for 10.
  if (nUnits == 1) {
    if (FindMaterialCell(nMaterial, nullptr) < 0) {
      ShowText(kShortTexts[nMaterial]);
      return;
    }
  } else if (MaterialCount(nMaterial) < nUnits) {
    ShowText(kShortTenTexts[nMaterial]);
    return;
  }
  // Must be set before BeginStep, which returns without starting the timer or the effect when no
  // units are left.
  m_anRemaining[nMaterial] = nUnits;
  BeginStep(nMaterial);
}

void CFairySmelt::BeginStep(int nMaterial) {
  // Set ahead of the check for units left, so callers have to come with at least one: Smelt passes
  // its request of 1 or 10, and Update tests the count first.
  m_nState = kStepping;
  if (m_anRemaining[nMaterial] <= 0) return;
  m_anStepTimer[nMaterial] = 0;
  m_stepEffect[nMaterial].Restart(m_pEffectMgr, kStepEffect);
  if (m_pGameUI != nullptr) {
    // Sends the count before this unit is used, since the item itself goes a second later in
    // UseStepItem.
    m_pGameUI->FireUIEvent(kFairyCall, "%d, %d, %d, %d", kCallStep, nMaterial, MaterialCount(nMaterial),
                           m_anRemaining[nMaterial]);
  }
}

bool CFairySmelt::IsUsable(IItemInstance* pItem) const {
  // A missing service counts as "not usable", which makes UseStepItem end the batch.
  if (m_pItemwise == nullptr || pItem == nullptr || m_pActorMgr == nullptr) return false;
  IItem* pView = pItem->GetView();
  if (pView == nullptr) return false;
  // The item logic shows its own reminder for a refusal.
  return m_pItemwise->CheckItemUsable(pView, true) && m_pItemwise->CheckUseState(pView);
}

void CFairySmelt::UseStepItem(int nMaterial) {
  // Set first for the normal case; both failure paths below put the state back to idle. After a
  // use it stays until a gain broadcast, a reset or the time limit in Update.
  m_nState = kWaiting;
  int nItemId = 0;
  // Looked up anew for each unit, because the bag can change during a batch and a stack can run
  // out.
  const int nCell = FindMaterialCell(nMaterial, &nItemId);
  if (nCell < 0) {
    m_anRemaining[nMaterial] = 0;
    m_anStepTimer[nMaterial] = 0;
    m_nState = kIdle;
    ShowText(kRunOutTexts[nMaterial]);
    return;
  }
  IItemInstance* pItem = m_pItemwise->GetContainerItem(1, nCell);
  // The cell was found just now; its item must still be the material.
  if (pItem != nullptr && pItem->GetId() == nItemId && IsUsable(pItem)) {
    m_pItemwise->UseContainerItem(1, nCell, -1);
    // Counted down when the use is requested, not when the gain comes back: a batch of 10 has 9
    // left while the first result is awaited.
    --m_anRemaining[nMaterial];
    m_anStepTimer[nMaterial] = 0;
    return;
  }
  // One refused item ends the whole batch; keeping the rest would make Update retry it and repeat
  // the refusal.
  m_anRemaining[nMaterial] = 0;
  m_anStepTimer[nMaterial] = 0;
  m_nState = kIdle;
  FireCounts();
}

void CFairySmelt::Update(int nElapsedMs) {
  // Only scrolling and blinking depend on the open dialog. The smelting cycle and the ticker below
  // run on without it.
  if (m_bShown) {
    Scroll(nElapsedMs);
    Blink(nElapsedMs);
  }
  if (m_nState == kWaiting) {
    s_nWaitMs += nElapsedMs;
    // Without a gain broadcast the wait ends after more than 6000 ms. Units still left are then
    // picked up by the idle branch on the next update.
    if (s_nWaitMs > kWaitMs) {
      m_nState = kIdle;
      s_nWaitMs = 0;
    }
  } else {
    // Cleared in the other states, so each wait starts from 0.
    s_nWaitMs = 0;
    for (int i = 0; i < 2; ++i) {
      if (m_anRemaining[i] > 0) {
        if (m_nState == kStepping) {
          m_anStepTimer[i] += nElapsedMs;
          if (m_anStepTimer[i] >= kStepDelayMs) {
            UseStepItem(i);
            // The use has changed the state, so the second material must not be handled in this
            // pass.
            break;
          }
        } else if (m_nState == kIdle) {
          BeginStep(i);
        }
      }
      // A separate test, not an else, because a material with no units left still has to leave
      // this state.
      if (m_nState == kGainShown) {
        m_anStepTimer[i] += nElapsedMs;
        if (m_anStepTimer[i] >= kGainDelayMs) {
          if (m_anRemaining[i] > 0) {
            BeginStep(i);
          } else {
            // If material 0 is finished and material 1 has units left, going idle here in pass 0
            // lets pass 1 begin its step in the same update.
            m_nState = kIdle;
          }
        }
      }
    }
  }
  RunTicker(nElapsedMs);
}

// ---- the dialog

void CFairySmelt::LoadPrizeList(int nList) {
  const std::vector<stPrizeEntry> entries = ReadPrizeRow(m_pTableMgr, m_anPrizeRowKey[nList]);
  for (std::size_t k = 0; k < entries.size() && k < static_cast<std::size_t>(kPrizeRoom); ++k) {
    // An id of 0 ends the list, so the loaded icons sit side by side from index 0.
    if (entries[k].nItemId == 0) break;
    CItemIcon& icon = m_prizeItem[nList][k];
    icon.Make(m_pItemwise, entries[k].nItemId);
    if (IItemInstance* pItem = icon.Item()) {
      unsigned char scratch[299];
      if (const unsigned char* pData = pItem->GetData()) std::memcpy(scratch, pData, sizeof scratch);
      pItem->SetField(2, entries[k].nCount);
    }
    // Raised per entry, even when no item instance was made, so that it remains the upper bound
    // for cell indexes. It has to be 0 on entry.
    ++m_anPrizeCount[nList];
  }
}

void CFairySmelt::Scroll(int nElapsedMs) {
  if (m_nMoveDir == 0 || m_nMoveSpeed == 0 || (m_nSelectedList != 0 && m_nSelectedList != 1)) return;
  s_nScrollMs += nElapsedMs;
  if (s_nScrollMs <= kScrollStepMs) return;
  // Keeps the remainder: 25 ms makes one step and leaves 5. An update moves at most one step, and
  // a long frame leaves the rest to later ones.
  s_nScrollMs -= kScrollStepMs;
  const int nList = m_nSelectedList;
  long long nOffset = static_cast<long long>(m_anListOffset[nList]) + m_nMoveDir * m_nMoveSpeed;
  // The offset at which the list's right end meets the view's: a list 1000 wide may move from 0 to
  // 451 - 1000 = -549.
  const long long nLowest = kViewWidth - static_cast<long long>(ControlEdge(m_pGameUI, kLists[nList], 2));
  if (nOffset < nLowest) nOffset = nLowest;
  // Has to come after the lower limit. A list 300 wide gives a lowest offset of 151, and this line
  // brings it back to 0, so short lists stay at the left edge.
  if (nOffset > 0) nOffset = 0;
  m_anListOffset[nList] = static_cast<int>(nOffset);
  // The offset is relative to the view, while the control takes a position that includes the
  // view's own left edge.
  SetControlLeft(m_pGameUI, kLists[nList], ControlEdge(m_pGameUI, kViewRect, 0) + nOffset);
}

void CFairySmelt::Blink(int nElapsedMs) {
  s_nBlinkMs += nElapsedMs;
  if (s_nBlinkMs <= kBlinkMs) return;
  s_nBlinkMs = 0;
  if (m_pGameUI == nullptr) return;
  ++s_nBlink;
  // Alternates between 1 and 0, beginning with 1, since the counter is raised before it is used.
  m_pGameUI->FireUIEvent(kFairyCall, "%d, %d", kCallBlink, s_nBlink % 2);
}

void CFairySmelt::CloseDialog() {
  // Stops the scrolling and the effects but leaves the units and the state alone, so a batch under
  // way continues after the dialog is closed.
  m_nMoveDir = m_nMoveSpeed = 0;
  m_bShown = false;
  for (CEffectSlot& effect : m_glowEffect) effect.Stop(m_pEffectMgr);
  for (CEffectSlot& effect : m_stepEffect) effect.Stop(m_pEffectMgr);
}

int CFairySmelt::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  const stItemCell cell = ReadItemCell(pRecord);
  if (cell.nContainer == kAnchorWidget) {
    if (m_pEffectMgr == nullptr) return 1;
    // Effects are placed by the cell's centre: x 100 and width 50 give 125. The sum is done in 64
    // bits before it is narrowed.
    const int x = static_cast<int>(cell.x + static_cast<long long>(cell.nWidth) / 2);
    const int y = static_cast<int>(cell.y + static_cast<long long>(cell.nHeight) / 2);
    switch (cell.nIndex) {
      case 0:
        m_glowEffect[0].MoveTo(m_pEffectMgr, x, y);
        m_stepEffect[0].MoveTo(m_pEffectMgr, x, y);
        break;
      case 1:
        m_glowEffect[0].MoveTo(m_pEffectMgr, x, y);
        if (m_anRemaining[1] > 0) m_stepEffect[1].MoveTo(m_pEffectMgr, x, y);
        break;
      case 2: m_glowEffect[1].MoveTo(m_pEffectMgr, x, y); break;
      default: break;
    }
    return 1;
  }
  for (int nList = 0; nList < 2; ++nList) {
    if (cell.nContainer != kListWidgets[nList]) continue;
    // Empty cells still return 1, because the widget belongs to this dialog; 0 is left for widgets
    // it does not know.
    if (cell.nIndex < 0 || cell.nIndex >= m_anPrizeCount[nList]) return 1;
    const CItemIcon& icon = m_prizeItem[nList][cell.nIndex];
    if (!icon.IsMade()) return 1;
    icon.Draw(&cell);
    // Drawn after the icon, and 5 pixels up and left of it, so the frame lies over the icon's
    // corner.
    if (m_pIconFrame != nullptr) m_pIconFrame->Draw(cell.x - 5, cell.y - 5, 0);
    return 1;
  }
  return 0;
}

int CFairySmelt::OnHitWidget(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover == nullptr) return 1;
  for (int nList = 0; nList < 2; ++nList) {
    if (pHover->nContainer != kListWidgets[nList]) continue;
    // Tips are requested only for filled cells; OnWidgetTip repeats this range test before it
    // reads the icon.
    if (pHover->nIndex >= 0 && pHover->nIndex < m_anPrizeCount[nList]) {
      pHover->bTipRequest = 1;
      pHover->bShowTip = 0;
      pHover->bElementTip = 0;
    }
    return 1;
  }
  return 0;
}

int CFairySmelt::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip == nullptr) return 1;
  for (int nList = 0; nList < 2; ++nList) {
    if (pTip->nContainer != kListWidgets[nList]) continue;
    if (pTip->nIndex >= 0 && pTip->nIndex < m_anPrizeCount[nList]) {
      // The copy is limited to kTipRoom, so the tooltip record's text field must hold at least
      // that much.
      m_prizeItem[nList][pTip->nIndex].CopyTip(pTip->szText, kTipRoom);
    }
    return 1;
  }
  return 0;
}

// ---- script functions

int CFairySmelt::lua_GetFairyInfo(lua_State* L) {
  CFairySmelt* pSelf = Self();
  if (pSelf == nullptr || pSelf->m_pScript == nullptr || pSelf->m_pTableMgr == nullptr || pSelf->m_pItemwise == nullptr) {
    return 0;
  }
  // Without the prize table nothing is returned and the dialog is not marked as shown, so Update
  // does not scroll or blink for it.
  if (Table(pSelf->m_pTableMgr, kPrizeTable) == nullptr) return 0;
  pSelf->m_bShown = true;
  // Started afresh: a dialog opened twice plays each glow once.
  for (int i = 0; i < 2; ++i) pSelf->m_glowEffect[i].Restart(pSelf->m_pEffectMgr, kGlowEffects[i]);
  for (int nList = 0; nList < 2; ++nList) {
    // Loaded at the first opening only. LoadPrizeList adds to the count, so running it over a
    // filled list would push the count past the icons.
    if (pSelf->m_anPrizeCount[nList] == 0) pSelf->LoadPrizeList(nList);
  }
  PushTableOrNil(L, true);
  IScript* pScript = pSelf->m_pScript;
  pScript->SetInt(L, "nCount1", pSelf->m_anPrizeCount[0], -1);
  pScript->SetInt(L, "nCount2", pSelf->m_anPrizeCount[1], -1);
  pScript->SetInt(L, "nCountItem1", pSelf->MaterialCount(0), -1);
  pScript->SetInt(L, "nCountItem2", pSelf->MaterialCount(1), -1);
  pScript->SetInt(L, "nCountItem3", pSelf->BagCount(pSelf->m_nThirdItemId), -1);
  return 1;
}

int CFairySmelt::lua_StartFairyLeft(lua_State*) {
  // Direction 1 raises the offset towards 0, which brings back the start of the list. The speed
  // begins at 1 on each press.
  if (CFairySmelt* pSelf = Self()) pSelf->m_nMoveDir = 1, pSelf->m_nMoveSpeed = 1;
  return 0;
}

int CFairySmelt::lua_StartFairyRight(lua_State*) {
  // Direction -1 lowers the offset, which reveals the later entries of the list.
  if (CFairySmelt* pSelf = Self()) pSelf->m_nMoveDir = -1, pSelf->m_nMoveSpeed = 1;
  return 0;
}

int CFairySmelt::lua_DoFairyMove(lua_State*) {
  // Each call adds 2 up to the limit: 1, 3, 5 and so on reach 15 after seven calls. The value is
  // the number of pixels per scroll step.
  if (CFairySmelt* pSelf = Self()) pSelf->m_nMoveSpeed = pSelf->m_nMoveSpeed + 2 > kMaxSpeed ? kMaxSpeed : pSelf->m_nMoveSpeed + 2;
  return 0;
}

int CFairySmelt::lua_StopFairyMove(lua_State*) {
  if (CFairySmelt* pSelf = Self()) pSelf->m_nMoveDir = pSelf->m_nMoveSpeed = 0;
  return 0;
}

int CFairySmelt::lua_CloseFairy(lua_State*) {
  if (CFairySmelt* pSelf = Self()) pSelf->CloseDialog();
  return 0;
}

int CFairySmelt::lua_UseFairy(lua_State* L) {
  CFairySmelt* pSelf = Self();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->Smelt(TruncatedIntArg(L, 1), 1);
  return 0;
}

int CFairySmelt::lua_BatchUseItem(lua_State* L) {
  CFairySmelt* pSelf = Self();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->Smelt(TruncatedIntArg(L, 1), 10);
  return 0;
}

int CFairySmelt::lua_ShowFairyItemType(lua_State* L) {
  CFairySmelt* pSelf = Self();
  // Stored without a range check; Scroll ignores anything but 0 and 1 before using it as an index.
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->m_nSelectedList = TruncatedIntArg(L, 1);
  return 0;
}

int CFairySmelt::lua_UnLockMask(lua_State*) { return 0; }

int CFairySmelt::lua_GetFairyActTime(lua_State* L) {
  CFairySmelt* pSelf = Self();
  if (pSelf == nullptr || L == nullptr) return 0;
  const CByteReader row = Row(pSelf->m_pConfigTable, kTimesRow, 2);
  // Both values need bytes 2 to 9. A missing or shorter row returns no results instead of two
  // made-up numbers.
  if (!row.Has(2, 8)) return 0;
  lua_pushnumber(L, row.I32(2));
  lua_pushnumber(L, row.I32(6));
  return 2;
}

// ---- the news ticker

void CFairySmelt::OnNoticeBroadcast(const char* szText) {
  if (m_pItemwise == nullptr || szText == nullptr) return;
  int nWorldZone = 0, nItemId = 0;
  // The scan widths of 63 and 31 leave one byte in each array for the terminator, and the zero
  // fill gives empty strings for fields the text lacks.
  char szWinner[64] = {}, szSuffix[32] = {};
  std::sscanf(szText, "%d %63s %d %31s", &nWorldZone, szWinner, &nItemId, szSuffix);
  // The last decimal digit is the zone and the rest the world: 123 is world 12, zone 3.
  const stZoneNames zone = FindZoneNames(m_pTableMgr, nWorldZone / 10, nWorldZone % 10);
  if (!zone.bFound) return;
  char szLine[kLineRoom];
  SafeSprintf(szLine, sizeof szLine, "/C30恭喜/C28【%s】【%s】/C30的玩家/C16%s/C30获得%s%s", zone.strWorld.c_str(),
              zone.strZone.c_str(), szWinner, ItemName(nItemId), szSuffix);
  // Cut to 123 bytes on a character boundary: the line keeps its three
  // closing spaces within its 126 bytes.
  std::string strLine(GbkWholePrefix(szLine, kLineRoom - 2 - 3));
  strLine += "   ";
  AddNews(strLine);
}

void CFairySmelt::AddNews(const std::string& strLine) {
  // Makes room before the insert, so the list holds at most kMaxNews lines. The newest is at the
  // front and the oldest is the one dropped.
  if (m_dqNews.size() > kMaxNews - 1) m_dqNews.pop_back();
  m_dqNews.push_front(strLine);
  // A running pass is not interrupted; the new line joins when RunTicker rebuilds the text at its
  // end.
  if (!m_bTickerRunning) {
    BuildTicker();
    FireTicker();
  }
}

const char* CFairySmelt::BuildTicker() {
  m_nTickerMs = 0;
  std::string strText;
  std::size_t n = 0;
  for (const std::string& strLine : m_dqNews) {
    if (n++ == kMaxNews - 1) break;
    strText += strLine;
  }
  // Limited to 5015 bytes on a whole character, so the terminator still fits and no double-byte
  // character is split.
  const std::string_view cut = GbkWholePrefix(strText, kTickerRoom - 1);
  std::memcpy(s_szTicker, cut.data(), cut.size());
  s_szTicker[cut.size()] = '\0';
  // With no news the ticker counts as stopped, which lets the next AddNews start it.
  m_bTickerRunning = s_szTicker[0] != '\0';
  return s_szTicker;
}

void CFairySmelt::FireTicker() {
  if (m_pGameUI == nullptr) return;
  m_pGameUI->FireUIEvent(kFairyCall, "%d, '%s'", kCallNews, EscapeScriptText(s_szTicker).c_str());
}

void CFairySmelt::RunTicker(int nElapsedMs) {
  if (!m_bTickerRunning) return;
  m_nTickerMs += nElapsedMs;
  // 48 pixels per second, computed from the total time so that rounding does not add up over
  // frames: 2500 ms gives 120.
  const long long d = static_cast<long long>(m_nTickerMs) * 48 / 1000;
  const int nTextWidth = ControlEdge(m_pGameUI, kTickerText, 2);
  const int nBarWidth = ControlEdge(m_pGameUI, kTickerBar, 2);
  const int nBarLeft = ControlEdge(m_pGameUI, kTickerBar, 0);
  // The text enters at the bar's right edge and moves left. With the bar at 100 and 400 wide, a
  // distance of 120 puts it at 380.
  SetControlLeft(m_pGameUI, kTickerText, static_cast<long long>(nBarLeft) + nBarWidth - d);
  // The pass ends once the text has crossed the bar and its own width. A 600 wide text in a 400
  // wide bar needs more than 1000 pixels, just under 21 seconds.
  if (d > static_cast<long long>(nTextWidth) + nBarWidth) {
    BuildTicker();
    FireTicker();
  }
}

int CFairySmelt::lua_MakeBroadCast(lua_State* L) {
  CFairySmelt* pSelf = Self();
  // Returns no text while a pass is running; otherwise BuildTicker starts one, and the script
  // receives the text as its result instead of through an event.
  if (pSelf == nullptr || L == nullptr || pSelf->m_bTickerRunning) return 0;
  const char* szText = pSelf->BuildTicker();
  if (szText[0] == '\0') return 0;
  lua_pushstring(L, szText);
  return 1;
}

void CFairySmelt::Load() {
  CRecordFile file(kNewsFile);
  RecordList lines;
  // Cleared before reading, so a failed read leaves an empty list and not the lines of an earlier
  // start.
  m_dqNews.clear();
  // A ticker left running over the list of an earlier start stops with it.
  m_bTickerRunning = false;
  m_nTickerMs = 0;
  if (!file.Read(hub_services::Files(), lines)) return;
  // Appended in file order. Save writes from the front, so the newest line is first again after a
  // reload.
  for (const std::string& record : lines) m_dqNews.emplace_back(CByteReader(record.data(), record.size()).Text(0, record.size()));
}

void CFairySmelt::Save() {
  CRecordFile file(kNewsFile);
  RecordList lines(m_dqNews.begin(), m_dqNews.end());
  file.Write(hub_services::Files(), lines);
}
