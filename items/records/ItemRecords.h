#pragma once
// The item record tables: which table holds an id, the item type that
// follows, the record size of each type, and the fields the item logic
// reads from the records, each read within the row the table really has.
// Equipment records that take empty fields from a base record get a filled
// copy of their own; the host's table rows are never written.
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/ByteReader.h"
#include "framework/RecordIndex.h"
#include "protocol/items/Tables.h"

class IRecordTable;
class IRecordLoader;
class IResourceMgr;

// Item types (IItemwise::GetItemType).
enum ItemType : int {
  ITEM_TYPE_REFERENCE = 0,
  ITEM_TYPE_CONSUMABLE = 1,
  ITEM_TYPE_EQUIPMENT = 2,
  ITEM_TYPE_PET = 3,
  ITEM_TYPE_QUEST = 5,      // class byte 52
  ITEM_TYPE_PACKAGE = 6,    // class byte 55
  ITEM_TYPE_CARD = 7,
  ITEM_TYPE_ITEM_SKILL = 8,
  ITEM_TYPE_MOUNT = 14,
  ITEM_TYPE_SKILL = 16,
  ITEM_TYPE_CLASS_70 = 17,
  ITEM_TYPE_SKILL_BOOK = 18,
  ITEM_TYPE_TABLE_80 = 19,
  ITEM_TYPE_WEAPON_SPIRIT = 20,  // class 71, sub-type 221
  ITEM_TYPE_CLASS_74 = 21,
  ITEM_TYPE_BATTLE_MOUNT = 22,
};

// Id classes and skill groups.
namespace item_ids {
constexpr int kClassItem = 2;
constexpr int kClassSkill = 3;
// id / 10000000.
int IdClass(int nId);
// The skill group of an id: class-3 ids give id / 1000 when id / 100000 is
// 349, 388 or 389 and id / 100 otherwise; other ids with id / 1000000 not
// 0 give 0; smaller ids give 0 below 10001 and themselves from 10001 on.
int SkillGroup(int nId);
// The level part of a class-3 id: the rest of the division that gives its
// group (id mod 1000 for families 349, 388 and 389, else id mod 100).
int SkillLevel(int nId);
}  // namespace item_ids

class CItemRecords {
 public:
  // Opens the tables in their order; a missing loader or resource manager
  // leaves its tables null.
  void Load(IRecordLoader* pLoader, IResourceMgr* pResources);
  // The derived data, built after the tables are open: equipment records
  // whose ids are 100000000 or more take their empty fields from the record
  // of id / 10; the fifteen values; the use-skill maps of the general table.
  void FillEquipmentFromBases();
  void ReadFifteenValues();
  void BuildUseSkillMaps();
  // Forgets every table and everything derived from them.
  void Clear();

  IRecordTable* Table(item_tables::ItemTable eTable) const { return m_tables[eTable]; }
  // The table of an item type (null for 0 and below, 4, 12 and above 22).
  IRecordTable* TypeTable(int nType) const;
  int TypeOf(int nId) const { return Classify(nId, nullptr); }
  // The record of the id in the table of its type, or null.
  const void* RecordOf(int nId) const {
    const void* pRecord = nullptr;
    Classify(nId, &pRecord);
    return pRecord;
  }
  // Both at once: the type, and the record into *ppRecord (may be null).
  // Answered from the id index, which holds what ClassifyByFind gives for
  // every id of the tables; it is made when the tables are fetched and
  // again after the base-record fill.
  int Classify(int nId, const void** ppRecord) const {
    const stIdEntry* pEntry = nId > 0 ? m_byId.Find(static_cast<std::uint32_t>(nId)) : nullptr;
    if (ppRecord != nullptr) *ppRecord = pEntry != nullptr ? pEntry->pRecord : nullptr;
    return pEntry != nullptr ? pEntry->nType : ITEM_TYPE_CONSUMABLE;
  }
  // The same answer found by asking each table in turn, as the type rules
  // read: the reference the index is checked against.
  int ClassifyByFind(int nId, const void** ppRecord) const;
  // The record of the id in a type's table, or null.
  const void* RecordIn(int nType, int nId) const;
  // The record size of a type (IItemwise::GetRecordSize).
  static int RecordSize(int nType);
  // A reader over a record of a type's table: as long as that table's rows
  // (a filled equipment copy has the same size); empty without record.
  CByteReader Reader(int nType, const void* pRecord) const;
  CByteReader ReaderOf(int nId) const {
    const void* pRecord = nullptr;
    const int nType = Classify(nId, &pRecord);
    return Reader(nType, pRecord);
  }

  // Field readers by the item's type; each answers "nothing" (an empty
  // name, 0 or -1 as the operation says) without a record.
  std::string_view Name(int nId) const;        // empty: use the default name
  bool HasName(int nId) const;
  int SubType(int nId) const;
  void ClassAndSubType(int nId, int* pClass, int* pSubType) const;
  int Quality(int nId) const;                  // -1 when none
  bool GeneralIcon(int nId, int* pIcon, int* pValue) const;
  bool GeneralExtra(int nId, int* pA, int* pB) const;
  const void* AuxRecord(int nId) const;
  // The text of resource table 106 (one-byte key); false when none.
  bool TableText(int nId, std::string_view* pText) const;
  // The use-skill of resource table 7's record of the id, cached; 0 without.
  int UseSkillOf(int nId);
  // The icon number a view of the type shows for the record; kNoIcon
  // without record.
  int IconNumber(int nType, const void* pRecord) const;

  // The use-skill maps of the general table, in table order.
  const std::multimap<int, int>& UseSkillItems() const { return m_useSkillItems; }
  const std::multimap<int, int>& UseSkillGroupItems() const { return m_useSkillGroupItems; }
  // The fifteen values of their table (records 1 to 15).
  double FifteenValue(int nKey) const;

 private:
  struct stIdEntry {
    const void* pRecord = nullptr;
    int nType = ITEM_TYPE_CONSUMABLE;
  };
  int ClassifyFound(int nId, const void** ppRecord) const;
  void BuildIdIndex();
  void PointAtFilledCopies(bool bCopies);
  TKeyIndex<stIdEntry> m_byId;
  IRecordTable* m_tables[item_tables::TABLE_COUNT] = {};
  IResourceMgr* m_pResources = nullptr;
  // Equipment records filled from their base, by id.
  std::unordered_map<int, std::vector<unsigned char>> m_filledEquipment;
  std::multimap<int, int> m_useSkillItems;
  std::multimap<int, int> m_useSkillGroupItems;
  std::unordered_map<int, int> m_useSkillCache;
  double m_fifteenValues[16] = {};
};
