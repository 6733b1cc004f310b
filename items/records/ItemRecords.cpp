/*
 * Finds the record behind an item id and reads its type, name, quality, icon and other fields.
 * Load fetches the tables and indexes their ids; FillEquipmentFromBases, ReadFifteenValues and
 * BuildUseSkillMaps work on the loaded tables and so come after it. Most queries classify the id
 * first, since the type decides which layout the record has, and then read through Reader. Records
 * are borrowed from the tables or from the filled equipment copies, so a pointer must not be kept
 * across Clear, a new Load or a new fill.
 */
#include "items/records/ItemRecords.h"

#include <algorithm>
#include <cstring>

#include "framework/Unscrambler.h"
#include "items/records/RecordRows.h"
#include "protocol/items/Records.h"

namespace gen = item_records::general;
namespace eq = item_records::equipment;

namespace item_ids {
// Integer division leaves the ten-millions digit: 34912005 gives 3, and ids below 10000000 give 0.
int IdClass(int nId) { return nId / 10000000; }

// Strips the level from a skill id. Most families keep two digits for it, so 30012305 gives
// 300123; families 349, 388 and 389 keep three, so 34912005 gives 34912. An id from 10001 to
// 999999 is taken as a group key already and returned as it is; other ids give 0.
int SkillGroup(int nId) {
  if (IdClass(nId) == kClassSkill) {
    const int nFamily = nId / 100000;
    return nFamily == 349 || nFamily == 388 || nFamily == 389 ? nId / 1000 : nId / 100;
  }
  if (nId / 1000000 != 0) return 0;
  return nId < 10001 ? 0 : nId;
}

// The counterpart of SkillGroup with the same split: 30012305 and 34912005 both give 5, and
// 30012300 gives 0. The class is not checked, so the caller must pass a skill id. The list of
// three-digit families has to match the one above.
int SkillLevel(int nId) {
  const int nFamily = nId / 100000;
  return nFamily == 349 || nFamily == 388 || nFamily == 389 ? nId % 1000 : nId % 100;
}
}  // namespace item_ids

namespace {
constexpr int kKeyWidth = 4;

// Weapon spirits are left out although their records come from the general table, so Name, Quality
// and RecordSize name that type themselves while SubType gives 0 for it.
bool IsGeneralType(int nType) {
  switch (nType) {
    case ITEM_TYPE_CONSUMABLE: case ITEM_TYPE_QUEST: case ITEM_TYPE_PACKAGE: case ITEM_TYPE_ITEM_SKILL:
    case ITEM_TYPE_MOUNT: case ITEM_TYPE_CLASS_70:
      return true;
    default:
      return false;
  }
}

// An equipment field the base-record fill copies when it is 0.
struct stBaseField {
  std::size_t nOffset;
  std::size_t nWidth;
};
// Offset and width in bytes within the equipment row. Each entry is tested and copied by itself:
// {37, 2} is taken from the base only when bytes 37 and 38 are both 0.
constexpr stBaseField kBaseFields[] = {
    {36, 1},  {37, 2},  {39, 1},  {40, 1},  {41, 1},  {42, 1},  {43, 2},  {45, 1},  {46, 2},
    {49, 1},  {50, 4},  {54, 1},  {247, 4}, {770, 1}, {775, 1}, {776, 4}, {780, 4}, {784, 4},
    {792, 2}, {794, 2}, {796, 1}, {801, 1}, {802, 2}, {804, 2}, {806, 2}, {808, 2}, {810, 2},
    {812, 2}, {814, 2},
};
// 16 bytes copied together when the int at 818 and the byte at 822 are 0.
constexpr std::size_t kBaseBlock = 818;
// The block covers bytes 818 to 833, but only its first five decide whether it is copied.
constexpr std::size_t kBaseBlockSize = 16;

// Works byte by byte because the fields have different widths and start at odd offsets.
bool IsZero(const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}
}  // namespace

void CItemRecords::Load(IRecordLoader* pLoader, IResourceMgr* pResources) {
  // Clearing first keeps a second Load from mixing old index entries, copies and cached skills
  // with the new tables.
  Clear();
  m_pResources = pResources;
  for (int i = 0; i < item_tables::TABLE_COUNT; ++i) {
    const item_tables::stTableSource& source = item_tables::TableSource(static_cast<item_tables::ItemTable>(i));
    // A source has either a file for the loader or a table number for the resource manager.
    // Without the matching loader or manager the entry is null, and lookups treat it as an empty
    // table.
    if (source.szScrambledFile != nullptr) {
      m_tables[i] = pLoader != nullptr ? pLoader->LoadTable(UnscrambleText(source.szScrambledFile)) : nullptr;
    } else {
      m_tables[i] = pResources != nullptr ? pResources->GetTable(source.nResourceTable) : nullptr;
    }
  }
  // Has to come after the loop, since it walks the tables just stored.
  BuildIdIndex();
}

void CItemRecords::Clear() {
  // The tables are only forgotten here, not released. The index and the filled copies are emptied
  // in the same call, as index entries may point into those copies.
  for (IRecordTable*& pTable : m_tables) pTable = nullptr;
  m_pResources = nullptr;
  m_filledEquipment.clear();
  m_byId.Clear();
  m_useSkillItems.clear();
  m_useSkillGroupItems.clear();
  m_useSkillCache.clear();
  for (double& d : m_fifteenValues) d = 0;
}

IRecordTable* CItemRecords::TypeTable(int nType) const {
  using namespace item_tables;
  // Types 4 and 12 and those outside the range have no table. Any other type without a case below
  // falls to the general table, so a new type needs its own case if its records are elsewhere.
  if (nType <= 0 || nType > ITEM_TYPE_BATTLE_MOUNT || nType == 4 || nType == 12) return nullptr;
  switch (nType) {
    case ITEM_TYPE_EQUIPMENT: return m_tables[TABLE_EQUIPMENT];
    case ITEM_TYPE_PET: return m_tables[TABLE_PET];
    case ITEM_TYPE_CARD: return m_tables[TABLE_CARD];
    case 9: case 10: case 11: case 13: case ITEM_TYPE_SKILL: case ITEM_TYPE_SKILL_BOOK:
      return m_tables[TABLE_SKILL];
    case ITEM_TYPE_TABLE_80: return m_tables[TABLE_RES_80];
    case ITEM_TYPE_BATTLE_MOUNT: return m_tables[TABLE_RES_129];
    default: return m_tables[TABLE_GENERAL];
  }
}

const void* CItemRecords::RecordIn(int nType, int nId) const {
  if (nId <= 0) return nullptr;
  if (nType == ITEM_TYPE_EQUIPMENT) {
    // A filled copy wins over the table's row, so callers see the values taken over from the base.
    auto it = m_filledEquipment.find(nId);
    if (it != m_filledEquipment.end()) return it->second.data();
  }
  IRecordTable* pTable = TypeTable(nType);
  return pTable != nullptr ? pTable->Find(nId, kKeyWidth) : nullptr;
}

namespace {
// The type of a general record and of a skill record.
int GeneralRowType(const CByteReader& r) {
  const int nClass = r.I8(gen::kClass);
  const int nSubType = r.I16(gen::kSubType);
  // The skill test comes before the class: a class 54 record with a use skill is an item skill,
  // not a mount. Classes 61 and 62 and sub-type 223 are exempt; 61 and 62 then end as consumables
  // through the default.
  if (r.I32(gen::kUseSkill) > 0 && nClass != 61 && nClass != 62 && nSubType != 223) return ITEM_TYPE_ITEM_SKILL;
  switch (nClass) {
    case 52: return ITEM_TYPE_QUEST;
    case 54: return ITEM_TYPE_MOUNT;
    case 55: return ITEM_TYPE_PACKAGE;
    case 70: return ITEM_TYPE_CLASS_70;
    case 71: return nSubType == 221 ? ITEM_TYPE_WEAPON_SPIRIT : ITEM_TYPE_CONSUMABLE;
    case 74: return ITEM_TYPE_CLASS_74;
    default: return ITEM_TYPE_CONSUMABLE;
  }
}

int SkillRowType(const CByteReader& r) {
  return r.U8(item_records::skill::kKind) == item_records::skill::kKindBook ? ITEM_TYPE_SKILL_BOOK : ITEM_TYPE_SKILL;
}

// The tables that decide a type, in the order they are asked, with the
// type each gives (0: the row decides).
struct stTypeSource {
  item_tables::ItemTable eTable;
  int nType;
};
// The order is part of the result: an id found in both the general and the equipment table gets
// its type from the general one.
constexpr stTypeSource kTypeSources[] = {
    {item_tables::TABLE_GENERAL, 0},          {item_tables::TABLE_EQUIPMENT, ITEM_TYPE_EQUIPMENT},
    {item_tables::TABLE_CARD, ITEM_TYPE_CARD}, {item_tables::TABLE_PET, ITEM_TYPE_PET},
    {item_tables::TABLE_SKILL, 0},            {item_tables::TABLE_RES_129, ITEM_TYPE_BATTLE_MOUNT},
};

int RowType(const stTypeSource& source, const CByteReader& r) {
  // Only the general and skill tables carry a 0, so what is not general below must be a skill row.
  if (source.nType != 0) return source.nType;
  return source.eTable == item_tables::TABLE_GENERAL ? GeneralRowType(r) : SkillRowType(r);
}
}  // namespace

// Asks the tables directly instead of the index. An unknown id also gives the consumable type, so
// a caller that must tell them apart has to look at the record, which is null then.
int CItemRecords::ClassifyByFind(int nId, const void** ppRecord) const {
  const void* pRecord = nullptr;
  int nType = ITEM_TYPE_CONSUMABLE;
  if (nId > 0) nType = ClassifyFound(nId, &pRecord);
  if (ppRecord != nullptr) *ppRecord = pRecord;
  return nType;
}

int CItemRecords::ClassifyFound(int nId, const void** ppRecord) const {
  for (const stTypeSource& source : kTypeSources) {
    IRecordTable* pTable = m_tables[source.eTable];
    const void* p = pTable != nullptr ? pTable->Find(nId, kKeyWidth) : nullptr;
    if (p == nullptr) continue;
    *ppRecord = p;
    // Only the record is exchanged for the filled copy; the type still comes from the table's own
    // row.
    if (source.eTable == item_tables::TABLE_EQUIPMENT) {
      auto it = m_filledEquipment.find(nId);
      if (it != m_filledEquipment.end()) *ppRecord = it->second.data();
    }
    return RowType(source, RowReader(pTable, p));
  }
  return ITEM_TYPE_CONSUMABLE;
}

// Every id the tables hold with its type and record, the first table and
// the first row of an id winning as they do for Find; ids of 0 and below
// are never asked for.
void CItemRecords::BuildIdIndex() {
  // Rows are counted first so that the index is sized once. A negative count is taken as 0, and an
  // id found in several tables only makes the reserve larger than needed.
  std::size_t nRows = 0;
  for (const stTypeSource& source : kTypeSources) {
    if (IRecordTable* pTable = m_tables[source.eTable]) nRows += static_cast<std::size_t>(std::max(pTable->GetCount(), 0));
  }
  m_byId.Reserve(nRows);
  for (const stTypeSource& source : kTypeSources) {
    ForEachRow(m_tables[source.eTable], [&](const void* pRow, const CByteReader& r) {
      // A row too short to hold the 4-byte id cannot be indexed.
      if (r.Size() < static_cast<std::size_t>(kKeyWidth)) return;
      const std::int32_t nId = r.I32(0);
      if (nId > 0) m_byId.Insert(static_cast<std::uint32_t>(nId), {pRow, RowType(source, r)});
    });
  }
  PointAtFilledCopies(true);
}

// Equipment ids answer with their filled copy while there is one, and with
// the table's row once the copies go.
void CItemRecords::PointAtFilledCopies(bool bCopies) {
  IRecordTable* pEquipment = m_tables[item_tables::TABLE_EQUIPMENT];
  for (const auto& filled : m_filledEquipment) {
    stIdEntry* pEntry = m_byId.Find(static_cast<std::uint32_t>(filled.first));
    // An id whose type was won by an earlier table keeps that table's record, even if an equipment
    // copy exists for it.
    if (pEntry == nullptr || pEntry->nType != ITEM_TYPE_EQUIPMENT) continue;
    if (bCopies) {
      pEntry->pRecord = filled.second.data();
    } else {
      pEntry->pRecord = pEquipment != nullptr ? pEquipment->Find(filled.first, kKeyWidth) : nullptr;
    }
  }
}

// Gives the layout size for a type, and 0 for types without one here, such as battle mounts.
int CItemRecords::RecordSize(int nType) {
  switch (nType) {
    case ITEM_TYPE_CONSUMABLE: case ITEM_TYPE_QUEST: case ITEM_TYPE_PACKAGE: case ITEM_TYPE_ITEM_SKILL:
    case ITEM_TYPE_MOUNT: case ITEM_TYPE_CLASS_70: case ITEM_TYPE_WEAPON_SPIRIT:
      return static_cast<int>(gen::kSize);
    case ITEM_TYPE_EQUIPMENT: return static_cast<int>(eq::kSize);
    case ITEM_TYPE_PET: return static_cast<int>(item_records::pet::kSize);
    case ITEM_TYPE_CARD: return static_cast<int>(item_records::card::kSize);
    case 9: case 10: case 11: case 13: case ITEM_TYPE_SKILL: case ITEM_TYPE_SKILL_BOOK:
      return static_cast<int>(item_records::skill::kSize);
    default: return 0;
  }
}

CByteReader CItemRecords::Reader(int nType, const void* pRecord) const {
  IRecordTable* pTable = TypeTable(nType);
  // A missing record or table gives an empty reader, which callers detect by a Size of 0 before
  // they choose a layout.
  if (pRecord == nullptr || pTable == nullptr) return {};
  return RowReader(pTable, pRecord);
}

// The result owns no text, so it must not outlive the record it was read from. Unknown ids and
// types without a name case, skills among them, give an empty view.
std::string_view CItemRecords::Name(int nId) const {
  const void* pRecord = nullptr;
  const int nType = Classify(nId, &pRecord);
  const CByteReader r = Reader(nType, pRecord);
  if (r.Size() == 0) return {};
  switch (nType) {
    case ITEM_TYPE_CONSUMABLE: case ITEM_TYPE_QUEST: case ITEM_TYPE_PACKAGE: case ITEM_TYPE_ITEM_SKILL:
    case ITEM_TYPE_MOUNT: case ITEM_TYPE_CLASS_70: case ITEM_TYPE_WEAPON_SPIRIT:
      return r.Text(gen::kName, gen::kNameWidth);
    case ITEM_TYPE_EQUIPMENT: return r.Text(eq::kName, eq::kNameWidth);
    case ITEM_TYPE_PET: return r.Text(item_records::pet::kName, item_records::pet::kNameWidth);
    case ITEM_TYPE_CARD: return r.Text(item_records::card::kName, item_records::card::kNameWidth);
    default: return {};
  }
}

bool CItemRecords::HasName(int nId) const { return !Name(nId).empty(); }

// A result of 0 can mean an unknown id, a type without a sub-type or a stored 0. Cards keep theirs
// in 32 bits, the other layouts in 16.
int CItemRecords::SubType(int nId) const {
  const void* pRecord = nullptr;
  const int nType = Classify(nId, &pRecord);
  const CByteReader r = Reader(nType, pRecord);
  if (r.Size() == 0) return 0;
  if (IsGeneralType(nType)) return r.I16(gen::kSubType);
  switch (nType) {
    case ITEM_TYPE_EQUIPMENT: return r.I16(eq::kSubType);
    case ITEM_TYPE_PET: return r.I16(item_records::pet::kSubType);
    case ITEM_TYPE_CARD: return r.I32(item_records::card::kSubType);
    default: return 0;
  }
}

// Both outputs may be null, and those given are always written, with 0 for an unknown id. Pets and
// cards get the fixed classes 57 and 60 instead of one read from the record, and a pet's sub-type
// stays 0.
void CItemRecords::ClassAndSubType(int nId, int* pClass, int* pSubType) const {
  int nClass = 0, nSubType = 0;
  const void* pRecord = nullptr;
  const int nType = Classify(nId, &pRecord);
  const CByteReader r = Reader(nType, pRecord);
  if (r.Size() != 0) {
    if (IsGeneralType(nType)) {
      nClass = r.I8(gen::kClass), nSubType = r.I16(gen::kSubType);
    } else if (nType == ITEM_TYPE_EQUIPMENT) {
      nClass = r.I8(eq::kClass), nSubType = r.I16(eq::kSubType);
    } else if (nType == ITEM_TYPE_PET) {
      nClass = 57;
    } else if (nType == ITEM_TYPE_CARD) {
      nClass = 60, nSubType = r.I32(item_records::card::kSubType);
    }
  }
  if (pClass != nullptr) *pClass = nClass;
  if (pSubType != nullptr) *pSubType = nSubType;
}

int CItemRecords::Quality(int nId) const {
  const void* pRecord = nullptr;
  const int nType = Classify(nId, &pRecord);
  const CByteReader r = Reader(nType, pRecord);
  // Here -1 stands for no quality, so that a stored 0 can still be told from an unknown id.
  if (r.Size() == 0) return -1;
  if (IsGeneralType(nType) || nType == ITEM_TYPE_WEAPON_SPIRIT) return r.I8(gen::kQuality);
  switch (nType) {
    case ITEM_TYPE_EQUIPMENT: return r.I8(eq::kQuality);
    case ITEM_TYPE_PET: return r.I8(item_records::pet::kQuality);
    case ITEM_TYPE_CARD: return r.I8(item_records::card::kQuality);
    default: return -1;
  }
}

// Goes straight to the general table without classifying the id, so equipment, pets and cards are
// not found. On false the outputs are left as they were. pValue receives the same field as pB in
// GeneralExtra.
bool CItemRecords::GeneralIcon(int nId, int* pIcon, int* pValue) const {
  IRecordTable* pGeneral = m_tables[item_tables::TABLE_GENERAL];
  const void* p = pGeneral != nullptr && nId > 0 ? pGeneral->Find(nId, kKeyWidth) : nullptr;
  if (p == nullptr) return false;
  const CByteReader r = RowReader(pGeneral, p);
  if (pIcon != nullptr) *pIcon = r.I32(gen::kIcon);
  if (pValue != nullptr) *pValue = r.I32(gen::kExtraB);
  return true;
}

bool CItemRecords::GeneralExtra(int nId, int* pA, int* pB) const {
  IRecordTable* pGeneral = m_tables[item_tables::TABLE_GENERAL];
  const void* p = pGeneral != nullptr && nId > 0 ? pGeneral->Find(nId, kKeyWidth) : nullptr;
  if (p == nullptr) return false;
  const CByteReader r = RowReader(pGeneral, p);
  if (pA != nullptr) *pA = r.I32(gen::kExtraA);
  if (pB != nullptr) *pB = r.I32(gen::kExtraB);
  return true;
}

const void* CItemRecords::AuxRecord(int nId) const {
  IRecordTable* pAux = m_tables[item_tables::TABLE_AUX];
  return pAux != nullptr && nId > 0 ? pAux->Find(nId, kKeyWidth) : nullptr;
}

bool CItemRecords::TableText(int nId, std::string_view* pText) const {
  IRecordTable* pTable = m_tables[item_tables::TABLE_RES_106];
  // This table has a 1-byte key, unlike the 4-byte ids elsewhere.
  const void* p = pTable != nullptr ? pTable->Find(nId, 1) : nullptr;
  if (p == nullptr) return false;
  // The text may take the row less one byte: a 65-byte row gives a width of 64. The test keeps the
  // unsigned subtraction from wrapping on an empty row.
  const std::size_t nRow = static_cast<std::size_t>(pTable->GetRowSize());
  const CByteReader r(p, nRow);
  *pText = r.Text(item_records::table_text::kText, nRow > 1 ? nRow - 1 : 0);
  return true;
}

// The table is asked once for each id. A 0 is remembered as well, so ids without a record are not
// searched again until Clear empties the cache.
int CItemRecords::UseSkillOf(int nId) {
  auto it = m_useSkillCache.find(nId);
  if (it != m_useSkillCache.end()) return it->second;
  int nSkill = 0;
  IRecordTable* pTable = m_pResources != nullptr ? m_pResources->GetTable(item_records::kTableUseSkill) : nullptr;
  if (const void* p = pTable != nullptr && nId > 0 ? pTable->Find(nId, kKeyWidth) : nullptr) {
    nSkill = RowReader(pTable, p).I32(gen::kUseSkill);
  }
  m_useSkillCache.emplace(nId, nSkill);
  return nSkill;
}

int CItemRecords::IconNumber(int nType, const void* pRecord) const {
  const CByteReader r = Reader(nType, pRecord);
  // An unknown record gives kNoIcon, so callers need no check of their own before asking.
  if (r.Size() == 0) return item_records::kNoIcon;
  switch (nType) {
    case ITEM_TYPE_EQUIPMENT: return r.I32(eq::kIcon);
    case ITEM_TYPE_PET: return r.I32(item_records::pet::kIcon);
    case 9: case 10: case 11: case 13: case ITEM_TYPE_SKILL: case ITEM_TYPE_SKILL_BOOK:
      return r.I32(item_records::skill::kIcon);
    case ITEM_TYPE_BATTLE_MOUNT: return r.I32(item_records::battle_mount::kIcon);
    default: return r.I32(gen::kIcon);
  }
}

double CItemRecords::FifteenValue(int nKey) const {
  // Keys start at 1, so entry 0 of the array is not handed out. A key outside the range gives 0.0.
  return nKey >= 1 && nKey <= item_records::fifteen_values::kCount ? m_fifteenValues[nKey] : 0.0;
}

// Gives derived equipment the values its own row leaves at 0, taken from the base whose id is the
// derived id without its last digit. The table's rows stay as they are; the results are whole-row
// copies in m_filledEquipment.
void CItemRecords::FillEquipmentFromBases() {
  // Must come before the clear: the index points into the old copies, and the walk over
  // m_filledEquipment is what tells which entries to turn back.
  PointAtFilledCopies(false);
  m_filledEquipment.clear();
  IRecordTable* pTable = m_tables[item_tables::TABLE_EQUIPMENT];
  if (pTable == nullptr) return;
  const std::size_t nRow = static_cast<std::size_t>(pTable->GetRowSize());
  ForEachRow(pTable, [&](const void* pRecord, const CByteReader& r) {
    const int nId = r.I32(eq::kId);
    if (nId < eq::kFirstDerivedId) return;
    // Dropping the last digit gives the base, so 1234567 asks for 123456. RecordIn returns the
    // base's filled copy if its row came earlier, which lets values pass down through several
    // steps.
    const void* pBase = RecordIn(ITEM_TYPE_EQUIPMENT, nId / 10);
    if (pBase == nullptr) return;
    std::vector<unsigned char> filled(static_cast<const unsigned char*>(pRecord),
                                      static_cast<const unsigned char*>(pRecord) + nRow);
    const unsigned char* pFrom = static_cast<const unsigned char*>(pBase);
    auto copyWhenZero = [&](std::size_t nOffset, std::size_t nWidth) {
      // Fields beyond a shorter row are skipped, so no read or write passes the end of the row.
      if (nOffset + nWidth > nRow) return;
      if (IsZero(&filled[nOffset], nWidth)) std::memcpy(&filled[nOffset], pFrom + nOffset, nWidth);
    };
    for (const stBaseField& field : kBaseFields) copyWhenZero(field.nOffset, field.nWidth);
    for (std::size_t t = 0; t < eq::kTextCount; ++t) {
      const std::size_t nAt = eq::kTexts + t * eq::kTextWidth;
      // An empty text is known by its first byte alone, and then the full width is copied, so
      // nothing of the old bytes remains.
      if (nAt + eq::kTextWidth <= nRow && filled[nAt] == 0) std::memcpy(&filled[nAt], pFrom + nAt, eq::kTextWidth);
    }
    if (kBaseBlock + kBaseBlockSize <= nRow && IsZero(&filled[kBaseBlock], 4) && filled[kBaseBlock + 4] == 0) {
      std::memcpy(&filled[kBaseBlock], pFrom + kBaseBlock, kBaseBlockSize);
    }
    // Stored even when no field was taken over, so each derived id with a base has a copy.
    m_filledEquipment[nId] = std::move(filled);
  });
  // The index is turned to the copies only when they are all made.
  PointAtFilledCopies(true);
}

void CItemRecords::ReadFifteenValues() {
  IRecordTable* pTable = m_tables[item_tables::TABLE_FIFTEEN_VALUES];
  // A key the table lacks gives 0.0, so every entry is written and no value from an earlier read
  // remains.
  for (int nKey = 1; nKey <= item_records::fifteen_values::kCount; ++nKey) {
    const void* p = pTable != nullptr ? pTable->Find(nKey, kKeyWidth) : nullptr;
    m_fifteenValues[nKey] =
        p != nullptr ? RowReader(pTable, p).I32(item_records::fifteen_values::kValue)
                     : 0.0;
  }
}

// Builds the way back from a skill to the items that use it, from the general table only. Both
// maps are emptied first, so it can run again after a new Load.
void CItemRecords::BuildUseSkillMaps() {
  m_useSkillItems.clear();
  m_useSkillGroupItems.clear();
  ForEachRow(m_tables[item_tables::TABLE_GENERAL], [this](const void*, const CByteReader& r) {
    const int nSkill = r.I32(gen::kUseSkill);
    if (nSkill == 0) return;
    const int nId = r.I32(gen::kId);
    m_useSkillItems.emplace(nSkill, nId);
    // The group key is the skill id without its last two digits: 30012305 goes under 300123. A
    // lookup has to divide in the same way.
    m_useSkillGroupItems.emplace(nSkill / 100, nId);
  });
}
