#include "equipment/common/ExchangeRules.h"

#include "contracts/Gearwright.h"
#include "equipment/common/ItemReaders.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "protocol/equipment/Tables.h"

namespace {
namespace rule = exchange_rule;

template <class Match>
CByteReader WalkRules(IRecordTable* pRules, Match match) {
  if (pRules == nullptr || pRules->GetRowSize() < static_cast<int>(rule::kSize)) return {};
  const int nCount = pRules->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const void* pRow = pRules->GetAt(i);
    if (pRow == nullptr) return {};
    const CByteReader row(pRow, static_cast<std::size_t>(pRules->GetRowSize()));
    if (match(row)) return row;
  }
  return {};
}
}  // namespace

CByteReader FindExchangeRule(IRecordTable* pRules, int nId) {
  return WalkRules(pRules, [nId](const CByteReader& row) { return row.I32(rule::kAtKey) == nId; });
}

CByteReader FindExchangeRuleByMaterial(IRecordTable* pRules, int nId) {
  return WalkRules(pRules, [nId](const CByteReader& row) {
    for (std::size_t k = 0; k < rule::kMaterialCount; ++k) {
      if (row.I32(rule::kAtMaterials + rule::kMaterialSize * k) == nId) return true;
    }
    return false;
  });
}

int EquipGrade(IItemInstance* pEquip, IRecordTable* pRules) {
  if (pEquip == nullptr) return 0;
  const int nOwn = EquipBlock(pEquip).U8(equip_tables::upgrade_block::kGrade);
  if (nOwn != 0) return nOwn;
  return FindExchangeRule(pRules, pEquip->GetId()).U8(rule::kAtCardKind);
}
