#pragma once
// Behaviour every item view shares: making and freeing the kept icons,
// the icon choice of a cell, the time-limit fields of the instance data,
// the grey overlay test and the countdown of the general views.
#include <cstdint>

class IItem;
class IItemIcon;
class IItemInstance;
class IItemViewHost;
struct stItemCell;

namespace item_view {

// The icon of nWhich (0 small, 1 large, 2 alternative) made for the
// instance and kept in it (an icon kept before is freed first). nIcon is
// the record's icon number (kNoIcon without record); nAltIcon the
// alternative number, used for nWhich 2 when the host reports its picture
// present. Null when "ItemSystem" or the icon module is missing, or nWhich
// is not 0 to 2 (nothing kept then, so nothing is left for release).
IItemIcon* MakeIcon(IItemViewHost& host, IItemInstance* pItem, int nWhich, int nIcon, int nAltIcon, bool bHasAlt);
// Frees the icons the instance keeps (0 to 2).
void ReleaseIcons(IItemViewHost& host, IItemInstance* pItem);
// The icon a cell asks for: 1 (large) for cells wider than 40, else 2
// when bit 1 of the draw flags is set, else 0.
int IconForCell(const stItemCell& cell, unsigned nFlags);
// The kept icon, or a new one through the view.
IItemIcon* CellIcon(IItem& view, IItemInstance* pItem, int nWhich);

// The general time limit of the instance data.
struct stTimeLimit {
  int nKind = 0;     // 0 = none
  int nSeconds = 0;  // remaining
};
stTimeLimit TimeLimitOf(IItemInstance* pItem);
// A time-limited item whose seconds are below 1.
bool IsExpired(IItemInstance* pItem);
// The grey overlay: expired, or every unit referenced (field 4 at least
// field 2), unless the cell suppresses it.
bool NeedsGreyOverlay(IItemInstance* pItem, const stItemCell& cell, bool bExpired);
// The bound flag of the instance data (false without instance).
bool IsBoundItem(IItemInstance* pItem);

// The countdown of the general views (time-limit kinds 2, 3, 5, 6, 7 and
// 8 count).
// Takes whole seconds out of *pElapsedMs. When the time runs out the view
// is taken out of the timed views first and then (3300, 3) is sent with
// it: the view may be gone when this returns true, so the caller must not
// touch it any more. A view with nothing to count leaves the timed views
// at once.
bool CountDown(IItemViewHost& host, IItem* pView, IItemInstance* pItem, int* pElapsedMs, int nElapsedMs);

}  // namespace item_view
