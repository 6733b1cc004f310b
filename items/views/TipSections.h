#pragma once
// The sections the composite builders of the item tooltip are made of,
// each writing its lines for one general item: its record, read within
// the row its table has, and its instance data, read within 299 bytes.
#include <cstdint>
#include <string_view>

#include "framework/ByteReader.h"

class CTipWriter;
class IItemInstance;
class IItemViewHost;

namespace item_tips {

// One item of a tooltip.
struct stTipItem {
  IItemViewHost& host;
  IItemInstance* pItem;
  CByteReader rec;   // the general record (empty without)
  CByteReader data;  // the instance data (empty without)
  int nId = 0;
  int nClass = 0;
  int nSubType = 0;
};
stTipItem MakeTipItem(IItemViewHost& host, IItemInstance* pItem);

// The player's level (0 without a player); for sub-type 23 the pet's.
int PlayerLevel(IItemViewHost& host, int nSubType);
// The server's current second (0 without the server-time module).
std::int64_t ServerNow(IItemViewHost& host);
// Up to nMax bytes of a text, never half a character.
std::string_view CutText(std::string_view text, std::size_t nMax);
// A row of a host resource table (empty without table or row).
CByteReader ResourceRow(IItemViewHost& host, int nTable, int nKey, int nWidth = 4);
// The buffer host modules write their tooltip lines into, and the text
// they wrote: within the buffer and the length they claim, never half a
// character.
constexpr int kHostTextSize = 1024;
void AppendHostText(CTipWriter& out, const char* pBuf, int nSize, int nWritten);

// The name line: the opening markup, the quality tag (0 to 4), the name
// (the record's, or szName), the normal tag, a line end, the closing
// markup; szPrefix goes before the name.
void WriteName(const stTipItem& t, CTipWriter& out, std::string_view name = {}, const char* szPrefix = nullptr);
void WriteSubTypeName(const stTipItem& t, CTipWriter& out);
void WriteClassName(const stTipItem& t, CTipWriter& out);
void WriteBind(const stTipItem& t, CTipWriter& out);
void WriteDescription(const stTipItem& t, CTipWriter& out, bool bWithItem);
void WriteLevelRange(const stTipItem& t, CTipWriter& out, bool bWithPrefix);
void WriteLevelNeed(const stTipItem& t, CTipWriter& out);
void WritePrice(const stTipItem& t, CTipWriter& out);
void WriteTimedUse(const stTipItem& t, CTipWriter& out);
void WriteTimedKind(const stTipItem& t, CTipWriter& out);
void WriteRemainingUses(const stTipItem& t, CTipWriter& out);
void WriteBookExperience(const stTipItem& t, CTipWriter& out);
void WriteBookExperienceLine(const stTipItem& t, CTipWriter& out);
void WriteSkillFamily(const stTipItem& t, CTipWriter& out);
void WriteProfessionLine(const stTipItem& t, CTipWriter& out);
// The skill book's learned-skill block; the book's name line comes first.
void WriteSkillBook(const stTipItem& t, CTipWriter& out);
void WriteThreeValues(const stTipItem& t, CTipWriter& out);
void WriteTargetLines(const stTipItem& t, CTipWriter& out);
void WriteCheckLine(const stTipItem& t, CTipWriter& out);
void WriteModuleLines(const stTipItem& t, CTipWriter& out, bool bSecond);
void WriteCountsLine(const stTipItem& t, CTipWriter& out);
void WriteList(const stTipItem& t, CTipWriter& out);
void WriteTerritory(const stTipItem& t, CTipWriter& out);
void WriteBeadBlock(const stTipItem& t, CTipWriter& out);
void WriteMountBonus(const stTipItem& t, CTipWriter& out);
// The lock time of an item in server seconds (-1 locked, -2 a second fixed
// value), by its view kind; 0 without data.
int ItemLockTime(IItemViewHost& host, IItemInstance* pItem);

// The special builders (TipSpecialBuilders.cpp).
void WriteStoneGear(const stTipItem& t, CTipWriter& out);
// False when the essence has no data or the attribute table is missing:
// the generic builder serves it then.
bool WriteEssence(stTipItem& t, CTipWriter& out);
// False when the spirit has no record; the footer is its own.
bool WriteWeaponSpirit(const stTipItem& t, CTipWriter& out);
void WriteGrid(const stTipItem& t, CTipWriter& out);
void WriteCounter(const stTipItem& t, CTipWriter& out);

}  // namespace item_tips
