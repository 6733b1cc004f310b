#pragma once
// The two conversions between the host's 299-byte instance data and its
// 319-byte wire form.
#include "contracts/Itemwise.h"

// The wire record to instance data: every mapped field when the wire item
// id is above 0, else an empty record that keeps only the cell index.
stItemData* NetToItemData(stItemData* pDst, const stItemNetData* pSrc);
// Instance data to the wire record: the same fields back; the wire unique
// id and the unmapped bytes stay 0.
stItemNetData* ItemDataToNet(stItemNetData* pDst, const stItemData* pSrc);
