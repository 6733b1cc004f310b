#pragma once
// The cell overlays of the item logic, drawn after everything else in
// every item cell: the press and hover state, the shade of an item the
// player cannot use now, the pressed look of shortcut cells whose hot key
// is held, the two-digit number of one kind of item, and the blinking mark
// of bag items gained since the last snapshot of everything the player
// owns (with marks on the bag's page tabs).
#include <cstdint>
#include <unordered_set>

#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"
#include "host/ui/UICallbacks.h"
#include "protocol/items/CellOverlays.h"

class IGameUI;
class IDrawDevice;
class IActorMgr;
class ITrumpSystem;
class IInputMgr;
class ISkillModule;
class IDigitKeys;
class IImage;
class IUIControl;

class CItemDrawLastLogic : public TModuleHelper<IItemDrawLastLogic>,
                           public IEventListener,
                           public CSingleton<CItemDrawLastLogic> {
  MV_DECLARE_EVENT_MAP()

 public:
  CItemDrawLastLogic();
  ~CItemDrawLastLogic() override;

  // Every item the player owns now counts as seen.
  void TakeSnapshot();

  // The UI callbacks (registered at the start).
  int DrawCell(const stItemCell& cell);
  int DrawPageTabs(const stDrawDialogRecord& record, IUIControl* pControl);
  void SetCellState(int nType, int nCell, int nState);
  void OnKey(const stKeyRecord& record, bool bDown);

 private:
  int OnInit(stEvent* pEvent);
  int OnSnapshot(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);

  int Usability(IItemInstance* pItem);
  // The item's table record, read within its table's record size.
  CByteReader RecordOf(IItemInstance* pItem);
  int ThresholdState(int nFirst, int nSecond);
  void DrawNumber(IItemInstance* pItem, int x, int y);
  bool IsNew(IItemInstance* pItem) const { return m_snapshot.count(pItem->GetUid()) == 0; }
  void ReleaseImages();

  IGameUI* m_pUI = nullptr;
  IDrawDevice* m_pDevice = nullptr;
  IItemwise* m_pLogic = nullptr;
  IActorMgr* m_pActors = nullptr;
  ITrumpSystem* m_pTrump = nullptr;
  IInputMgr* m_pInput = nullptr;
  ISkillModule* m_pSkills = nullptr;
  IDigitKeys* m_pDigitKeys = nullptr;
  // By type * 120 + cell.
  std::int32_t m_anStates[cell_overlay::kTypes * cell_overlay::kCellsPerType];
  std::unordered_set<std::int64_t> m_snapshot;
  bool m_bBlink = false;
  std::uint32_t m_nBlinkTick = 0;
  IImage* m_apImages[cell_overlay::IMG_COUNT] = {};
};
