#pragma once
// Behaviour every item view shares: making and freeing the kept icons,
// the icon choice of a cell, the time-limit fields of the instance data,
// the grey overlay test, the drawing and the countdown of the general
// views, and the small operations of the views over general records.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/ByteReader.h"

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
// Without bPicture the icon is made and kept but no picture is selected.
IItemIcon* MakeIcon(IItemViewHost& host, IItemInstance* pItem, int nWhich, int nIcon, int nAltIcon, bool bHasAlt,
                    bool bPicture = true);
// Frees the icons the instance keeps (0 to 2).
void ReleaseIcons(IItemViewHost& host, IItemInstance* pItem);
// The icon of nWhich for a record's icon fields: the 32-bit icon number at
// nIconAt and the 16-bit alternative at nAltAt of the instance's record,
// read as a record of nType's table (icon 1001 without record).
IItemIcon* RecordIcon(IItemViewHost& host, IItemInstance* pItem, int nType, int nWhich, std::size_t nIconAt,
                      std::size_t nAltAt);

// A view's new instance of kind nKind for nId, or null. Without a record
// table for nTableType the instance is freed at once: nobody would bind it.
IItemInstance* NewViewInstance(IItemViewHost& host, int nKind, int nId, int nTableType);
// Binds a view and its instance: the record with its size, field 2 = the
// count, the view hooked into the instance.
void BindInstance(IItem* pView, IItemInstance* pItem, const void* pRecord, int nRecordSize, int nCount);
// What a view's release does before it deletes itself: its icons freed,
// out of the timed views (when it may be in them), unhooked from its
// instance.
void LeaveInstance(IItem* pView, IItemInstance* pItem, bool bTimed);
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
// A reader over the instance data (empty without instance or data).
CByteReader DataOf(IItemInstance* pItem);
// The instance's record, read within the row its type's table has.
CByteReader RecordOf(IItemViewHost& host, int nType, IItemInstance* pItem);

// The countdown of the general views (time-limit kinds 2, 3, 5, 6, 7 and
// 8 count).
// Takes whole seconds out of *pElapsedMs. When the time runs out the view
// is taken out of the timed views first and then (3300, 3) is sent with
// it: the view may be gone when this returns true, so the caller must not
// touch it any more. A view with nothing to count leaves the timed views
// at once.
bool CountDown(IItemViewHost& host, IItem* pView, IItemInstance* pItem, int* pElapsedMs, int nElapsedMs);

// The drawing of the general view (cards, pets, battle mounts and mounts
// draw the same way): the icon centred, the stack count above 1 (not in
// elements 1218 and 1219) and the grey overlay.
void DrawLikeGeneral(IItemViewHost& host, IItem& view, IItemInstance* pItem, const stItemCell* pCell,
                     unsigned nFlags);

// Colour tags of qualities: header texts 1, 1, 2, 3, 4 for qualities 0 to
// 4 (others count as 0); header text 1 to 8 of a quality index (others
// count as 1).
const char* QualityTag(int nQuality);
const char* QualityIndexTag(int nIndex);
// Copies a tag and a name into the caller's buffers, each cut to its
// buffer (nothing with a null buffer).
void CopyNameAndTag(std::string_view name, const char* szTag, char* pName, int nNameLen, char* pTag, int nTagLen);

// The small operations of the views over general records (706 bytes):
// bind on use (offset 582 is 1 and the data is not bound), the quality
// tag and name, and the general icon fields (number at 4, alternative at
// 12).
bool GeneralWillBindOnUse(IItemViewHost& host, IItemInstance* pItem);
void GeneralNameAndQuality(IItemViewHost& host, IItemInstance* pItem, char* pName, int nNameLen, char* pTag,
                           int nTagLen);
IItemIcon* GeneralIcon(IItemViewHost& host, IItemInstance* pItem, int nWhich);

// An attribute entry as it is shown: kind 15 is shown as kind 14 with 4.4
// times the value (truncated). A table record is read-only and converts
// each time it is shown.
struct stShownAttr {
  int nKind = -1;  // negative: empty
  int nFlag = 0;   // 2: percent
  int nValue = 0;
};
stShownAttr ShownAttribute(const CByteReader& r, std::size_t nAt);
// The same for an entry of an item's own data (pData, nSize bytes): a kind-15
// entry is written back as the kind-14 entry it shows, so it converts once.
// The value written is held to the 16 bits the entry has.
stShownAttr ShownOwnAttribute(unsigned char* pData, std::size_t nSize, std::size_t nAt);
// The value text of socket and card attributes: value / 100 with two
// decimals for kinds 71 and 72, the value with two decimals for 12 and 13,
// the plain value otherwise.
void FormatAttributeValue(const stShownAttr& attr, char* pOut, std::size_t nSize);

// Set false when the view it belongs to is destroyed: a view that sends
// an event its listeners may answer by releasing it keeps a copy, and
// looks at it before it touches itself again.
using AliveFlag = std::shared_ptr<bool>;
inline AliveFlag MakeAliveFlag() { return std::make_shared<bool>(true); }

}  // namespace item_view
