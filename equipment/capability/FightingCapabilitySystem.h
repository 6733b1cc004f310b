#pragma once
// The fighting capability: the player's score as the sum of six
// components (base, worn equipment, collection, extra kinds, pets and
// container 30), its digits on the panels, actor attribute 147, and a
// breakdown panel for the player and for an inspected character.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "contracts/Gearwright.h"
#include "equipment/capability/ScoreTables.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"
#include "host/world/StatHostModules.h"
#include "protocol/equipment/CharacterStats.h"

class IActorMgr;
class IDrawDevice;
class IEffectMgr;
class IEquipItem;
class IGameUI;
class IImage;
class IInfoSystem;
class IItemContainer;
class IItemInstance;
class IItemwise;
class IPetModule;
class IRealmworks;
class IRecordTable;
class IResourceMgr;
struct stDrawCellRecord;
struct stTooltipRecord;

// One row of a breakdown panel.
struct stCapabilityNode {
  static constexpr int kNameRoom = 16;
  std::int32_t nParent = -1;
  std::int32_t nId = 0;
  std::int32_t nLevel = 1;
  char szName[kNameRoom] = {};
  std::int32_t nValue = 0;
  std::int32_t nIndex = 0;
};
static_assert(sizeof(stCapabilityNode) == 36, "a panel row is 36 bytes");

// What the panel shows of an own pet.
struct stPetScoreSummary {
  std::int32_t nLevel = 0;
  std::int32_t nGrowthPart = 0;
  std::int32_t nSkillPart = 0;
};

class CFightingCapabilitySystem : public TModuleHelper<IFightingCapabilitySystem>,
                                  public IEventListener,
                                  public CSingleton<CFightingCapabilitySystem> {
  MV_DECLARE_EVENT_MAP()

 public:
  enum ScoreTable : int {
    TABLE_QUALITY,
    TABLE_LEVEL,
    TABLE_GRADE,
    TABLE_INLAY,
    TABLE_KIND2,
    TABLE_PET_APTITUDE,
    TABLE_PET_GROWTH,
    TABLE_PET_SKILL_COUNT,
    TABLE_PET_RANK,
    TABLE_KIND3,
    TABLE_POOL_GEM,
    TABLE_COUNT
  };
  static constexpr int kKindRoom = 17, kOwnKindBufferRoom = 128;
  static constexpr int kRowScore = 10000, kRowEffect = 10001;

  CFightingCapabilitySystem() = default;
  ~CFightingCapabilitySystem() override { ReleaseImages(); }

  int RecalcFightingCapability(int bSelf) override;
  int GetBaseCapability() override;
  int GetEquipCapability() override;
  int GetCapabilityByKind(int nKind, bool bOwn) override;
  int GetExtraCapability() override;
  int GetPetCapability() override;
  int CalcEquipItemCapability(IItemInstance* pItem, int bStore, int nSet, int bSelf) override;
  int CalcPetItemCapability(IItemInstance* pItem, int* pOut1, int* pSkillPart, int* pLevelPart, int nFlag) override;
  int GetPetCapabilityAt(int nCell, int* pOut1, int* pSkillPart, int* pLevelPart) override;
  int GetItemCapability(IItemInstance* pItem, int nA, int nB) override;
  int RecalcAll() override;
  // Not in the interface: the collection container's score and one item's.
  virtual int GetCollectionCapability();
  virtual int GetCollectionItemValue(IItemInstance* pItem);

  // The panels as last built (tests and the drawing read them).
  const std::vector<stCapabilityNode>& OwnPanel() const { return m_ownPanel; }
  const std::vector<stCapabilityNode>& OtherPanel() const { return m_otherPanel; }
  int DigitCount() const { return m_nDigitCount; }

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnRecalcEvent(stEvent* pEvent);
  // The images are the module's own: released at (2, 4), or with the module.
  void ReleaseImages();

  // Components (CapabilityComponents.cpp).
  int PoolCapability();
  int PoolItemScore(IItemInstance* pItem, int* pParts);
  int InspectedEquipCapability(const stInspectInfo& info);
  int InspectedExtraCapability();
  int OwnKind(int nKind);
  int OtherKind(int nKind);
  int ItemScore(IItemInstance* pItem, int nA, int nB, bool bPetsToo);
  int PetItemScore(IItemInstance* pItem, int* pSkillPart, int* pLevelPart, bool bWithEquipment);
  int FashionAttrScore(int nAttr, int nValue) const;
  // The bonus of a rolled bless value: the first bonus row whose percentage of the base gives it.
  int RuleBonus(int nBase, int nRolled);
  int TableValueAt(ScoreTable eTable, int nIndex) const;
  // The value after the key of the first row of the key (the two kind tables).
  int TableValueFind(ScoreTable eTable, int nKey) const;
  // A score table as read once (the table the module loaded in that slot).
  const CScoreTable& Scores(ScoreTable eTable) const;
  IItemContainer* Container(int nType) const;
  IRecordTable* ResourceTable(int nType);
  // A resource table by 4-byte key, read once; rows.Table() is null without it.
  const CScoreTable& KeyedResource(CScoreTable& rows, int nType);
  const stInspectInfo& Inspected() const;

  // Panels (FightingCapabilitySystem.cpp).
  void BuildOwnPanel();
  void BuildOtherPanel();
  void SetDigits(int nTotal);

  // Script functions and UI callbacks (FightingCapabilitySystemUI.cpp).
  void RegisterUI();
  static int lua_Recalc(lua_State* L);
  static int lua_GetTotal(lua_State* L);
  static int OnTreePath(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTreeLayout(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDraw(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  const std::vector<stCapabilityNode>* PanelOf(int nElement) const;
  void DrawRow(const stDrawCellRecord& cell, bool bOwn);
  void DrawScore(const stDrawCellRecord& cell, bool bOwn);
  void DrawDetail(const stCapabilityNode& node, const stDrawCellRecord& cell, bool bOwn);
  void DrawNumber(int x, int y, int nWidth, long long nValue, std::uint32_t nColour, int nAlign);
  void DrawImage(int nImage, int x, int y, int nFrame);
  void BuildTooltip(const stCapabilityNode& node, bool bOwn, stTooltipRecord& tip);

  std::vector<stCapabilityNode> m_ownPanel;
  std::vector<stCapabilityNode> m_otherPanel;
  int m_anOwnEquip[capability::kWornCells] = {};
  int m_anOtherEquip[capability::kWornCells] = {};
  stPetScoreSummary m_pets[capability::kPetCells];
  int m_anPoolParts[capability::kPoolCells][4] = {};
  int m_anBaseParts[6] = {};
  int m_nTotal = 0;
  int m_anDigits[10] = {};
  int m_nDigitCount = 1;
  stCapabilityEntry m_kindBuffer[kOwnKindBufferRoom];
  int m_anOwnKinds[kKindRoom] = {};
  int m_anOtherKinds[kKindRoom] = {};
  // The tooltip texts of rows 110, 210 and the pet details, kept while the mouse stays in one region.
  struct stTipCache {
    int nRow = -1, nRegion = -1;
    bool bOwn = true;
    char szText[4096] = {};
  };
  stTipCache m_tipCaches[3];

  IGameUI* m_pGameUI = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IKindSource* m_pKindSource = nullptr;
  IPetModule* m_pPetModule = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  ITooltipPosition* m_pTooltipPos = nullptr;
  IScoreSource* m_pScoreA = nullptr;
  IScoreSource* m_pScoreB = nullptr;
  IScoreSource* m_pScoreC = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IInfoSystem* m_pInfoSystem = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  IRealmworks* m_pRealmworks = nullptr;
  static constexpr int kImageCount = 14;
  IImage* m_apImages[kImageCount] = {};
  IRecordTable* m_apTables[TABLE_COUNT] = {};
  int m_nEffect = -1;
  // Every table as read once: the module's own and the resource tables.
  mutable CScoreTable m_scoreTables[TABLE_COUNT];
  CScoreTable m_bonusRows, m_petRows, m_kind20Rows;
  CRuleTable m_rules;
  CRuleBonusTable m_ruleBonus;
  // The components of the last own recomputation, which the own panel shows.
  struct stOwnScores {
    int nBase = 0, nEquip = 0, nExtra = 0, nPets = 0, nPool = 0;
    int anPets[capability::kPetCells] = {};
  };
  stOwnScores m_own;
  // The resource tables asked for so far, by type.
  std::vector<std::pair<int, IRecordTable*>> m_resourceTables;
};
