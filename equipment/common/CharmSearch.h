#pragma once
// The optional protective charm of an operation: the first bag cell
// holding a charm of the sub-type (and group), a bound one first unless
// the player chose unbound charms only.
#include "equipment/common/ItemPos.h"

class IItemwise;

enum class CharmChoice {
  BoundFirst,    // a bound charm when there is one, else an unbound one
  UnboundOnly,
};

// The bag cell of the charm, -1 when none (or no item logic).
int FindCharmCell(IItemwise* pItemwise, int nSubType, int nGroup, CharmChoice choice);
// The charm as it is sent, {1, 0xFF, cell, nCount}; the empty position
// when none was found.
stItemPos FindCharm(IItemwise* pItemwise, int nSubType, int nGroup, CharmChoice choice, int nCount = 1);
