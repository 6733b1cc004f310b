#pragma once
// The shortcut-layout manager of the item logic: prepared layouts of the
// player's shortcut bar (from the layout table or empty) that an activity
// switches in for its duration; the player's own bar is backed up at the
// first switch and put back on restore. Two script functions give the UI
// scripts the same two actions.
#include <vector>

#include "contracts/Itemwise.h"
#include "framework/kernel.h"

class IGameUI;
class IResourceMgr;
class ISkillModule;
class INameLookup;
class IPlayerNumber;
class IItemContainer;
class IItemwise;

class CShortcutMgr : public TModuleHelper<IShortCutMgr>, public IEventListener, public CSingleton<CShortcutMgr> {
  MV_DECLARE_EVENT_MAP()

 public:
  CShortcutMgr() = default;
  // The module has no release event: it takes its script functions back
  // here, so nothing of it stays registered once it is unloaded.
  ~CShortcutMgr() override;

  // ---- IShortCutMgr
  int SaveLayout(int nSource) override;
  const std::vector<stShortcutEntry>* GetLayout(int nIndex) override;
  void RestoreLayout() override;
  int SwitchLayout(int nIndex) override;
  bool IsSwitched() override { return m_bSwitched; }

  // The layout table: resource table 35, a 16-bit layout number, then ten
  // ids from +2.
  static constexpr int kLayoutTable = 35;
  static constexpr int kLayoutCells = 10;

 private:
  int OnInit(stEvent* pEvent);

  IItemContainer* Bar();
  void BackUpBar();
  void PutOnBar(const std::vector<stShortcutEntry>& layout);
  void SetSkillLevels(const std::vector<stShortcutEntry>& layout);
  int SelectAfterSwitch(const std::vector<stShortcutEntry>& layout);
  void ReselectAfterRestore();

  IGameUI* m_pUI = nullptr;
  IResourceMgr* m_pResources = nullptr;
  ISkillModule* m_pSkills = nullptr;
  INameLookup* m_pNames = nullptr;
  IPlayerNumber* m_pPlayerNumber = nullptr;
  std::vector<std::vector<stShortcutEntry>> m_layouts;
  std::vector<stShortcutEntry> m_backup;
  bool m_bSwitched = false;
  IItemContainer* m_pBar = nullptr;
};
