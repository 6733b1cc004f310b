#pragma once
// The world map: the maps of the map table that have a world-map label,
// in five lists by category, with their rows, the highlight of the label
// under the cursor, its tooltip and the scripts' row look-ups.
#include <vector>

#include "framework/kernel.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/data/RecordTable.h"
#include "host/ui/UICallbacks.h"
#include "contracts/Chartwise.h"

class IImage;

class IWorldMap : public IModule {};

constexpr int kWorldMapLists = 5;

class CWorldMap : public TModuleHelper<IWorldMap>,
                  public IEventListener,
                  public IUpdateAble,
                  public CSingleton<CWorldMap> {
  MV_DECLARE_EVENT_MAP()

 public:
  CWorldMap();
  ~CWorldMap() override;

  int Update(unsigned) override { return 0; }

  // Script functions: kinds 0 to 4.
  int ListSize(int nKind);
  void SelectRow(int nKind, int nRow);
  int RowMapId(int nKind, int nRow);
  int MapUnderCursor();

  // UI callbacks.
  int DrawHighlight(const stDrawDialogRecord* pRecord, IUIControl* pControl);
  int DrawRow(const stDrawCellRecord* pRecord);
  int Tooltip(stTooltipRecord* pRecord);

 private:
  int OnStart(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  void BuildLists();
  void ReleaseFrames();
  const stMapPoint* LabelUnderCursor();

  IGameUI* m_pUI = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  IInputMgr* m_pInput = nullptr;
  IRecordTable* m_pMaps = nullptr;
  bool m_bBuilt = false;
  std::vector<stMapPoint> m_lists[kWorldMapLists];
  int m_selected[kWorldMapLists] = {};
  IImage* m_pFrameShort = nullptr;
  IImage* m_pFrameLong = nullptr;
  int m_ctrlX = 0, m_ctrlY = 0, m_ctrlW = 0, m_ctrlH = 0;
};
