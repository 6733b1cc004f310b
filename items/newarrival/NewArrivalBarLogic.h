#pragma once
// The new-item bar of the item logic: five cells that show what the player
// has just obtained or learned, each announced with two reminders, put
// into the first free cell or queued, highlighted for ten seconds until
// clicked, drawn with its cool-down, and dragged onto the shortcut bar
// through the server, the queue refilling the freed cell.
#include <deque>

#include "contracts/Itemwise.h"
#include "framework/kernel.h"
#include "host/ui/UICallbacks.h"

class IGameUI;
class ISkillModule;
class IAnimationMgr;
class IAnimation;
class IScreenPosition;
class ITimer;
class IRemindSystem;
class IItemDataSource;

class CNewArrivalBarLogic : public TModuleHelper<INewArrivalBarLogic>,
                            public IEventListener,
                            public IUpdateAble,
                            public CSingleton<CNewArrivalBarLogic> {
  MV_DECLARE_EVENT_MAP()

 public:
  CNewArrivalBarLogic() = default;
  ~CNewArrivalBarLogic() override;

  int Update(unsigned nElapsedMs) override;

  // Offers a copy of the view on the bar: the first free cell, else the
  // end of the queue. The view stays the caller's.
  void PutOnBar(IItemInstance* pView);

  // Arrivals that wait for a free cell beyond this many are announced but
  // not kept.
  static constexpr std::size_t kMaxQueued = 40;

  // The UI callbacks (registered at the start).
  int DrawCell(const stItemCell& cell);
  int Hover(stHoverRecord& record);
  int Drop(const stDropRecord& record);
  int SelectCell(const stCellRef& record);

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnItemGained(stEvent* pEvent);
  int OnSkillsLearned(stEvent* pEvent);
  int OnBoxAnswer(stEvent* pEvent);
  int OnDropAsked(stEvent* pEvent);

  bool HasFiveCells() const;
  // Puts the view into the cell (the bar owns it then).
  void Place(int nCell, IItemInstance* pView);
  bool IsOffered(IItemInstance* pItem, const void* pRecord);
  void Announce(IItemInstance* pView, std::int64_t nUid, int nAmount);
  void SendToShortcutBar(IItemInstance* pItem, int nTargetCell);
  void RefillFromQueue(int nMax);
  void EmptyQueue();
  void ClearCells();
  void FireRefresh();

  struct stCellState {
    bool bClicked = false;
    std::uint32_t nShownAtMs = 0;
  };

  IGameUI* m_pUI = nullptr;
  IItemwise* m_pLogic = nullptr;
  ISkillModule* m_pSkills = nullptr;
  IAnimationMgr* m_pAnimations = nullptr;
  IScreenPosition* m_pScreen = nullptr;
  ITimer* m_pTimer = nullptr;
  IRemindSystem* m_pRemind = nullptr;
  IItemDataSource* m_pItemData = nullptr;
  IItemContainer* m_pCells = nullptr;
  IAnimation* m_pHighlight = nullptr;
  // The views waiting for a free cell; the bar owns them.
  std::deque<IItemInstance*> m_queue;
  stCellState m_cells[5];
};
