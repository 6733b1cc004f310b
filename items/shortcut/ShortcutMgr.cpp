/*
 * Turns rows of the layout table into lists of cell entries and swaps such a list with what stands
 * on the shortcut bar. OnInit gathers the host modules and registers the script functions;
 * SaveLayout appends a layout and returns the index that SwitchLayout takes. A first switch copies
 * the bar into m_backup, and RestoreLayout sends that backup through the same PutOnBar that places
 * a layout. m_bSwitched decides whether a switch may overwrite the backup and whether a restore
 * does anything. The position in a list is the cell number throughout, so an empty cell still
 * needs an entry.
 */
#include "items/shortcut/ShortcutMgr.h"

#include <lua.hpp>

#include <climits>
#include <cstdio>

#include "framework/ByteReader.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/world/SatelliteHostModules.h"
#include "host/world/SkillModule.h"
#include "items/itemwise/Itemwise.h"
#include "items/records/ItemRecords.h"
#include "protocol/Keys.h"

MV_BEGIN_EVENT_MAP(CShortcutMgr)
  MV_EVENT(2, 1, &CShortcutMgr::OnInit)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CShortcutMgr, CreateShortcutMgr)

namespace {
constexpr int kBar = 2;
constexpr int kMountCells = 43;
constexpr int kBag = 1;
constexpr std::size_t kLayoutIds = 2;
// The skill record byte that marks the skill a switched-in layout selects.
constexpr std::size_t kSelectMark = 216;
constexpr int kSelectMarkValue = 2;
// GetRecord hands out a bare pointer, so this length is what bounds the read of the mark byte.
constexpr std::size_t kSkillRecordSize = 951;
// The name that keeps the player's current skill.
constexpr int kNameSize = 1280;

int IntArg(lua_State* L, int nArg) {
  const lua_Integer n = lua_tointeger(L, nArg);
  // Clamps instead of casting, so a huge script number cannot wrap into a valid index or change
  // its sign.
  return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// The save function: (n) -> the new layout's index.
int lua_ShortcutMgr_SaveLayout(lua_State* L) {
  CShortcutMgr* pSelf = CShortcutMgr::GetSingleton();
  if (pSelf == nullptr) return 0;
  lua_pushnumber(L, pSelf->SaveLayout(IntArg(L, 1)));
  return 1;
}

// The switch function: (n) switches layout n in, a negative n restores.
int lua_ShortcutMgr_SwitchLayout(lua_State* L) {
  CShortcutMgr* pSelf = CShortcutMgr::GetSingleton();
  if (pSelf == nullptr) return 0;
  // A missing or non-numeric argument reads as 0, which switches the first layout in and does not
  // restore.
  const int n = IntArg(L, 1);
  if (n < 0) {
    pSelf->RestoreLayout();
  } else {
    pSelf->SwitchLayout(n);
  }
  return 0;
}

// Sorts an id by its class: 30012305 / 10000000 is 3 and gives a skill entry, a quotient of 2
// gives an item entry. Other ids give an empty entry, which PutOnBar passes over.
stShortcutEntry EntryOf(int nId) {
  switch (item_ids::IdClass(nId)) {
    case item_ids::kClassSkill:
      return {1, nId, 0};
    case item_ids::kClassItem:
      return {2, nId, 0};
    default:
      return {};
  }
}
}  // namespace

CShortcutMgr::~CShortcutMgr() {
  if (m_pUI != nullptr) m_pUI->UnregisterAll(GetId());
}

int CShortcutMgr::OnInit(stEvent*) {
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  if (pMgr == nullptr) return 0;
  // A module that is not found stays null; the methods below check their pointers before use.
  m_pUI = ModuleAs<IGameUI>(pMgr->FindModule(MV_KEY(kGameUI)));
  m_pResources = ModuleAs<IResourceMgr>(pMgr->FindModule(MV_KEY(kResourceMgr)));
  m_pSkills = ModuleAs<ISkillModule>(pMgr->FindModule(MV_KEY(kSkillModule)));
  m_pNames = ModuleAs<INameLookup>(pMgr->FindModule(MV_KEY(kNameLookup)));
  m_pPlayerNumber = ModuleAs<IPlayerNumber>(pMgr->FindModule(MV_KEY(kPlayerNumber)));
  if (m_pUI != nullptr) {
    m_pUI->RegisterScriptFunc(MV_TEXT("lua_ShortcutMgr_SaveLayout"), &lua_ShortcutMgr_SaveLayout, GetId());
    m_pUI->RegisterScriptFunc(MV_TEXT("lua_ShortcutMgr_SwitchLayout"), &lua_ShortcutMgr_SwitchLayout, GetId());
  }
  return 0;
}

int CShortcutMgr::SaveLayout(int nSource) {
  std::vector<stShortcutEntry> layout;
  IRecordTable* pTable = m_pResources != nullptr ? m_pResources->GetTable(kLayoutTable) : nullptr;
  // The key is 16 bits wide, so a source outside 0 to 65535 is not looked up and yields an empty
  // layout.
  const void* pRow = pTable != nullptr && nSource >= 0 && nSource <= 0xFFFF ? pTable->Find(nSource, 2) : nullptr;
  if (pRow != nullptr) {
    const CByteReader row(pRow, static_cast<std::size_t>(pTable->GetRowSize()));
    // Cell i is read at 2 + 4 * i, so the tenth id starts at byte 38.
    for (int i = 0; i < kLayoutCells; ++i) layout.push_back(EntryOf(row.I32(kLayoutIds + 4 * static_cast<std::size_t>(i))));
  }
  // Stored even when empty, so each call gets an index of its own: the first returns 0, the second
  // 1.
  m_layouts.push_back(std::move(layout));
  return static_cast<int>(m_layouts.size()) - 1;
}

const std::vector<stShortcutEntry>* CShortcutMgr::GetLayout(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_layouts.size())) return nullptr;
  // Points into m_layouts; a later SaveLayout may move the elements, so the pointer must not be
  // kept across one.
  return &m_layouts[static_cast<std::size_t>(nIndex)];
}

int CShortcutMgr::SwitchLayout(int nIndex) {
  // Only the first switch backs up. With layout 0 on the bar, switching to layout 1 would
  // otherwise replace the player's own bar with layout 0.
  if (!m_bSwitched) BackUpBar();
  const std::vector<stShortcutEntry>* pLayout = GetLayout(nIndex);
  // An unknown index leaves the bar and m_bSwitched as they were.
  if (pLayout == nullptr) return 0;
  PutOnBar(*pLayout);
  SetSkillLevels(*pLayout);
  const int nResult = SelectAfterSwitch(*pLayout);
  m_bSwitched = true;
  return nResult;
}

void CShortcutMgr::RestoreLayout() {
  if (!m_bSwitched) return;
  PutOnBar(m_backup);
  ReselectAfterRestore();
  m_bSwitched = false;
}

IItemContainer* CShortcutMgr::Bar() {
  // Looked up on first use and again on later calls while it is null; once found, the pointer is
  // kept.
  if (m_pBar == nullptr) {
    CItemwise* pLogic = CItemwise::GetSingleton();
    IItemSystem* pItems = pLogic != nullptr ? pLogic->GetItemSystem() : nullptr;
    m_pBar = pItems != nullptr ? pItems->GetContainer(kBar, 0) : nullptr;
  }
  return m_pBar;
}

void CShortcutMgr::BackUpBar() {
  IItemContainer* pBar = Bar();
  if (pBar == nullptr) return;
  m_backup.clear();
  for (int i = 0; i < pBar->GetSize(); ++i) {
    IItemInstance* pItem = pBar->GetItem(i);
    if (pItem == nullptr) {
      // Holds the place of the empty cell, so the entries after it return to their own cells.
      m_backup.push_back({});
    } else if (pItem->GetKind() == ITEM_TYPE_SKILL) {
      m_backup.push_back({1, pItem->GetId(), 0});
    } else {
      m_backup.push_back({2, pItem->GetId(), pItem->GetField(ITEM_FIELD_SOURCE)});
    }
  }
}

void CShortcutMgr::PutOnBar(const std::vector<stShortcutEntry>& layout) {
  IItemContainer* pBar = Bar();
  CItemwise* pLogic = CItemwise::GetSingleton();
  if (pBar == nullptr || pLogic == nullptr) return;
  pBar->Clear();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const stShortcutEntry& entry = layout[i];
    const int nCell = static_cast<int>(i);
    if (entry.nType == 1) {
      if (IItemInstance* pView = pLogic->CreateItem(ITEM_TYPE_SKILL, entry.nId)) {
        // The view is released here only when the bar refuses it.
        if (!pBar->SetItem(nCell, pView, 1)) pView->Release();
      }
      continue;
    }
    if (entry.nType != 2) continue;
    IItemInstance* pView = pLogic->CreateItemById(entry.nId);
    if (pView == nullptr) continue;
    // The cell stands for the first instance of the id where the entry
    // came from: the mount cells, else the bag.
    const int nFrom = entry.nContainer == kMountCells ? kMountCells : kBag;
    // BackUpBar reads this field back, which is how the source container survives a switch and a
    // restore.
    pView->SetField(ITEM_FIELD_SOURCE, nFrom);
    int nIndex = -1;
    IItemInstance* pFirst =
        pLogic->FindContainerItem(entry.nId, nFrom, &nIndex, nullptr) ? pLogic->GetContainerItem(nFrom, nIndex) : nullptr;
    if (!pBar->SetItem(nCell, pView, 1)) {
      pView->Release();
      continue;
    }
    // With no instance of the id in that container the link is null, but the view stays on the
    // bar.
    pBar->SetLink(nCell, pFirst);
  }
}

void CShortcutMgr::SetSkillLevels(const std::vector<stShortcutEntry>& layout) {
  if (m_pSkills == nullptr) return;
  for (const stShortcutEntry& entry : layout) {
    if (entry.nType != 1) continue;
    // The id carries both parts: 30012305 gives group 300123 and level 5, while 34900123 gives
    // group 34900 and level 123.
    if (ISkillObject* pSkill = m_pSkills->GetSkill(item_ids::SkillGroup(entry.nId), 1, 0)) {
      pSkill->SetLevel(item_ids::SkillLevel(entry.nId));
    }
  }
}

int CShortcutMgr::SelectAfterSwitch(const std::vector<stShortcutEntry>& layout) {
  ISkillSelector* pSelector = m_pSkills != nullptr ? m_pSkills->GetSelector() : nullptr;
  if (pSelector == nullptr) return 0;
  int nSkill = 0;
  for (const stShortcutEntry& entry : layout) {
    if (entry.nType != 1) continue;
    ISkillObject* pSkill = m_pSkills->GetSkill(item_ids::SkillGroup(entry.nId), 1, 0);
    const void* pRecord = pSkill != nullptr ? pSkill->GetRecord() : nullptr;
    // The first marked skill in cell order wins; with none, Select is still called, with 0.
    if (pRecord != nullptr && CByteReader(pRecord, kSkillRecordSize).U8(kSelectMark) == kSelectMarkValue) {
      nSkill = entry.nId;
      break;
    }
  }
  return pSelector->Select(nSkill, 0);
}

void CShortcutMgr::ReselectAfterRestore() {
  ISkillSelector* pSelector = m_pSkills != nullptr ? m_pSkills->GetSelector() : nullptr;
  if (m_pNames == nullptr || m_pPlayerNumber == nullptr || pSelector == nullptr) return;
  char szName[kNameSize];
  // Player number 7 gives the name CurSkill_7, and the number stored under it is selected.
  std::snprintf(szName, sizeof szName, MV_TEXT("CurSkill_%d"), m_pPlayerNumber->GetNumber());
  pSelector->Select(m_pNames->Lookup(szName), 0);
}
