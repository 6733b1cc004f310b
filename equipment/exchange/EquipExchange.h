#pragma once
// Equipment exchange at a trade NPC's page: the player gives one equipment
// of the bag for another chosen from the NPC's list. The module checks the
// given equipment against the rule table, asks the server for a preview of
// the result (op 12), shows it with the materials still needed in the
// page's cells, and sends the exchange (op 11) when the page asks.
#include <string>

#include "contracts/Gearwright.h"
#include "framework/kernel.h"

// The source name of the exchange's assertion reports.
inline constexpr const char kExchangeSource[] = "EquipExchange";

class IGameUI;
class IItemContainer;
class IItemInstance;
class IItemSystem;
class IItemwise;
class IRecordTable;
class IRemindSystem;
class IResourceMgr;
class ITradePage;
struct stEquipReply;

class CEquipExchange : public TModuleHelper<IEquipExchange>,
                       public IEventListener,
                       public CSingleton<CEquipExchange> {
  MV_DECLARE_EVENT_MAP()

 public:
  // The page's cells (container 95): the equipment to receive (filled by
  // the page), the given equipment, the preview, the materials still
  // needed from cell 8 on and the card after them.
  static constexpr int kPage = 95;
  static constexpr int kCellWanted = 1, kCellGiven = 2, kCellPreview = 3;
  static constexpr int kCellFirstMaterial = 8, kCellLastMaterial = 11, kCellLast = 12;
  // The NPC's list the player chooses from.
  static constexpr int kList = 19;

  CEquipExchange() = default;
  ~CEquipExchange() override = default;

  const unsigned char* FindRuleById(int nId) override;
  const unsigned char* FindRuleByMaterial(int nId) override;
  int GetChosenItemId() override { return m_nChosenItemId; }

 private:
  // What the preview in flight was asked for.
  struct stPreviewFor {
    bool bActive = false;
    int nIndex = -1;
    int nGivenId = 0;
    int nWantedId = 0;
  };

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);

  // Script functions and UI callbacks (EquipExchangeUI.cpp).
  void RegisterUI();
  static int lua_MarkItemChosen(lua_State* L);
  static int lua_DoEquipUpdate(lua_State* L);
  static int lua_OnEndUpgrade(lua_State* L);
  static int lua_GetEquipUpgradeCardNum(lua_State* L);
  static int OnCellClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnCellDrop(void* pRecord, EventParam, EventParam, EventParam);

  bool IsPageShown() const;
  IItemContainer* Page() const;
  IItemInstance* PageItem(int nCell) const;
  // The bag item the given equipment's cell refers to, or null.
  IItemInstance* GivenEquip() const;

  void PlaceEquip(int nContainer, int nIndex);
  void RemoveEquip();
  void RequestPreview();
  void CancelExchange();
  void EmptyPreviewCells();
  void SendUpgrade();
  int SendOp(int nOp);
  void ShowPreview(const stEquipReply& reply);
  // The materials still needed into the cells from 8 on, and the lines of
  // what the given equipment brings; the next free cell.
  int FillMaterials(IItemContainer* pPage, int nWantedId, int nGivenId, std::string* pLines, int* pLineCount);
  void FillCard(IItemContainer* pPage, int nCell);
  bool PutNewItem(IItemContainer* pPage, int nCell, int nId, int nCount);
  void FireCutOff(const char* szLine1, const char* szLine2);

  IGameUI* m_pGameUI = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  IRecordTable* m_pRuleTable = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IItemwise* m_pItemwise = nullptr;
  ITradePage* m_pTradePage = nullptr;
  int m_nChosenItemId = 0;
  int m_nEquipContainer = -1;
  int m_nEquipIndex = -1;
  stPreviewFor m_previewFor;
  bool m_bUpgradeSent = false;  // an exchange waits for its reply
};
