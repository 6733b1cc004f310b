#pragma once
// The host modules the item tooltips ask: recording stand-ins that answer
// what a test sets with host.set_answer(key, op, value) (texts with a text
// value). Every call is recorded under the module's key with its
// arguments; README.md lists the answer names.
#include <cstdint>
#include <string>

#include "harness/packs/items/ItemHostStandIns.h"
#include "host/world/ItemTipModules.h"
#include "host/world/StatHostModules.h"

namespace harness {

// Writes an answer text into a module's output buffer (cut, terminated).
int WriteAnswerText(const std::string* pText, char* pBuf, int nSize);

// "TradeNPCSystem": "IsTrading", "GetItemPrice" (0), "GetItemValue" (-1).
class CTradeNpcStandIn : public TTradeStandIn<ITradeNPCSystem> {
 public:
  using TTradeStandIn::TTradeStandIn;
  int GetItemPrice(IItemInstance* pItem) override;
  int GetItemValue(int nItemId) override;
};

// "AchieveSystem": "IsAchieved<key>" (0).
class CAchieveStandIn : public TItemHostModule<IAchieveSystem> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsAchieved(int nKey) override;
  // Recorded: "NoteRoomOwner" (owner, last).
  void NoteRoomOwner(std::int64_t nOwnerId, bool bLast) override;
  // Recorded: "SetTargetGid" (gid, flag).
  void SetTargetGid(std::int64_t nGid, int nFlag) override;
};

// "Tiefold.MentorUILogic": "GetItemCounts.first", "GetItemCounts.second".
class CMentorStandIn : public TItemHostModule<IMentorUILogic> {
 public:
  using TItemHostModule::TItemHostModule;
  void GetItemCounts(int nItemId, int* pFirst, int* pSecond) override;
  // "Accepts" (0); records "Accepts" (gid).
  bool Accepts(std::int64_t nGid) override;
};

// "Landgrave.TerritoryAnimal": the texts "WriteHeadLines" and
// "WriteTailLines"; the grid "FillPictureGrid" (bytes, rows of 8) with
// "FillPictureGrid.rows" and "FillPictureGrid.columns".
class CTerritoryAnimalStandIn : public TItemHostModule<ITerritoryAnimal> {
 public:
  using TItemHostModule::TItemHostModule;
  int WriteHeadLines(const void* pRecord, char* pBuf, int nSize) override;
  int WriteTailLines(const void* pRecord, char* pBuf, int nSize) override;
  void FillPictureGrid(const void* pRecord, unsigned char* pGrid, int nMaxRows, int* pRows, int* pColumns) override;
};

// "Petrune2.PetRebirth": the text "GetTrainingText".
class CPetRebirthStandIn : public TItemHostModule<IPetRebirth> {
 public:
  using TItemHostModule::TItemHostModule;
  const char* GetTrainingText(int nLevel) override;
};

// "Petrune2.PetruneLogic": "ComputeGrowth.0" to ".3", "ComputeStats.0" to
// ".3", "CurrentPet<attr>", the record text "GetTalentRecord<id>", and
// "GetActivePet" (the active pet's id; 0: no pet out).
class CPetruneLogicStandIn : public TItemHostModule<IPetruneLogic> {
 public:
  using TItemHostModule::TItemHostModule;
  IPet* GetActivePet() override;
  void ComputeGrowth(const void* pGrowthRecord, int nGrade, std::int32_t* pOut) override;
  void ComputeStats(IItemInstance* pItem, std::int32_t* pOut) override;
  int GetCurrentPetAttribute(int nAttr) override;
  const void* GetTalentRecord(int nTalentId, int* pSize) override;

 private:
  class CActivePet : public IPet {
   public:
    const void* GetRecord() override { return nullptr; }
    int GetRecordSize() override { return 0; }
    std::int64_t GetUniqueId() override { return m_nId; }
    int GetId() override { return m_nId; }
    int m_nId = 0;
  };
  CActivePet m_activePet;
};

// The pet skill module: the text "GetSkillName<id>" (none when unset).
class CPetSkillStandIn : public TItemHostModule<IPetSkillModule> {
 public:
  using TItemHostModule::TItemHostModule;
  const char* GetSkillName(int nSkillId) override;
};

// The counting service: "GetRequirementValue", "CountItem".
class CItemCounterStandIn : public TItemHostModule<IItemCounter> {
 public:
  using TItemHostModule::TItemHostModule;
  int GetRequirementValue() override;
  int CountItem(IItemInstance* pItem, int nReserved, int nFlag) override;
};

// The list module: "ListItems" entries, each "ListItems.id<i>" and
// "ListItems.count<i>".
class CItemListStandIn : public TItemHostModule<IItemListModule> {
 public:
  using TItemHostModule::TItemHostModule;
  int ListItems(const void* pRecord, int* pIds, int* pCounts, int nMax) override;
};

// The counter module: "GetCounters.0" to ".3".
class CTipCountersStandIn : public TItemHostModule<ITipCounterModule> {
 public:
  using TItemHostModule::TItemHostModule;
  void GetCounters(std::int32_t* pFour) override;
};

// The decoration service: "GetGrowth" (0 = none), "GetGrowth.growth",
// "GetGrowth.power".
class CDecorationStandIn : public TItemHostModule<IDecorationModule> {
 public:
  using TItemHostModule::TItemHostModule;
  bool GetGrowth(IItemInstance* pItem, stDecorationGrowth* pOut) override;
};

}  // namespace harness
