#pragma once
// The exchange rule table (resource table 40), read by the exchange and the
// attribute transfer: a rule per equipment, in table order, and the
// quality grade an equipment has by its own data or by its rule.
#include "framework/ByteReader.h"

class IItemInstance;
class IRecordTable;

// The first rule, in table order, whose key is nId (the walk stops at the
// first missing row); an empty reader when none, or when the table's rows
// are too short to hold a rule.
CByteReader FindExchangeRule(IRecordTable* pRules, int nId);
// The first rule one of whose four materials is nId.
CByteReader FindExchangeRuleByMaterial(IRecordTable* pRules, int nId);

// The grade of an equipment (also the kind of its upgrade card): byte 10
// of its equipment block when not 0, else byte 133 of its rule, else 0.
int EquipGrade(IItemInstance* pEquip, IRecordTable* pRules);
