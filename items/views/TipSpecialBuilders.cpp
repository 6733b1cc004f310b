// The tooltip builders with rules of their own: stone gears, essences,
// weapon spirits, territory animals (the picture grid) and the counter
// items.
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "framework/Helpers.h"
#include "framework/HeaderTexts.h"
#include "host/world/ItemTipModules.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/records/RecordRows.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipBuilders.h"
#include "items/views/TipSections.h"
#include "items/views/TipTexts.h"
#include "items/views/TipWriter.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace gen = item_records::general;
namespace tt = item_records::tip_tables;

namespace item_tips {
namespace {
const stTipTexts& T() { return TipTexts(); }

// The room a gear has for stones, shown beside their number.
constexpr int kMaxStones = 8;

// Many stones multiply past any int: the value is held at the int's ends.
int ToInt(double d) {
  // Written as negated comparisons so that a NaN also ends at INT_MIN instead of reaching the
  // cast, which would be undefined for it. The cast drops the fraction, which is why callers add
  // 0.0001 first.
  if (!(d > static_cast<double>(INT_MIN))) return INT_MIN;
  if (!(d < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(d);
}

// The opening of a name line, without its name.
void OpenName(const stTipItem& t, CTipWriter& out) {
  // A quality outside 0 to 4 gets no tag. The name markup stays open here, so the caller has to
  // write the name and then call CloseName.
  const int nQuality = t.rec.I8(gen::kQuality);
  out << T().szNameOpen;
  if (nQuality >= 0 && nQuality <= 4) out << item_view::QualityTag(nQuality);
}
void CloseName(CTipWriter& out) { out << HeaderText(1) << '\n' << T().szNameClose; }

std::string_view RecordName(const stTipItem& t) { return CutText(t.rec.Text(gen::kName, gen::kNameWidth), 31); }
}  // namespace

void WriteStoneGear(const stTipItem& t, CTipWriter& out) {
  // Stones of kinds 1 to 3 from the three entries {kind, count}.
  int anStones[4] = {};
  for (int i = 0; i < item_data::kStoneEntryCount; ++i) {
    const std::size_t nAt = item_data::kStoneEntries + static_cast<std::size_t>(i) * item_data::kStoneEntrySize;
    const int nKind = t.data.U8(nAt);
    // Entries of the same kind add up. The kind is the index itself, so slot 0 stays unused, and
    // the range test keeps any other kind byte from writing outside the array.
    if (nKind >= 1 && nKind <= 3) anStones[nKind] += t.data.U8(nAt + 1);
  }
  const stTipTexts& texts = T();
  OpenName(t, out);
  static const char* const kGrandNames[4] = {"刚烈%s", "伏魔%s", "无极%s", "创世%s"};
  // Copied into a string because Format needs a zero-terminated text, which a view does not
  // promise.
  const std::string name(RecordName(t));
  // Only the kind 3 count changes the name: 5 picks the first format and 8 the last. The upper
  // bound protects the array, so 9 or more falls back to the plain name.
  if (anStones[3] >= 5 && anStones[3] <= 8) {
    out.Format(kGrandNames[anStones[3] - 5], name.c_str());
  } else {
    out << name;
  }
  out << texts.szStoneOpen;
  for (int nKind = 3; nKind >= 1; --nKind) {
    out << HeaderText(1);
    out.Int(anStones[nKind]) << texts.aszStoneColours[nKind - 1] << texts.szStoneMark;
  }
  out << texts.szStoneClose;
  CloseName(out);
  WriteSubTypeName(t, out);
  WriteBind(t, out);
  // The factors compound. Two stones of kind 1 and one of kind 3 give 1.44 * 1.4 = 2.016, so a
  // record value of 100 is shown as 201 with a bonus of 101. Without stones the product is 1 and
  // the bonus 0.
  const double dMultiplier =
      std::pow(1.2, anStones[1]) * std::pow(1.3, anStones[2]) * std::pow(1.4, anStones[3]);
  // The 0.0001 makes up for rounding in the floating-point product, so that a result just under a
  // whole number is not cut to the one below.
  const int nValue = ToInt(t.rec.I32(gen::kExtraA) * dMultiplier + 0.0001);
  const int nBonus = std::max(0, ToInt(dMultiplier * 100 + 0.0001) - 100);
  out << t.host.ItemLogic()->GetIdName(t.rec.I8(gen::kStoneAttr)) << texts.szStoneValue;
  out.Int(nValue).Format(" (+%d", nBonus) << texts.szStoneBonus << ")\n";
  WriteDescription(t, out, true);
  out << texts.szStoneTotal << texts.szStoneOpen;
  out.Int(anStones[1] + anStones[2] + anStones[3]) << '/';
  out.Int(kMaxStones) << texts.szStoneClose << '\n' << texts.szStoneSecond << '\n';
  // The same factors as in the multiplier above, indexed by kind and shown as 120, 130 and 140;
  // the two places have to change together.
  static const double kFactors[4] = {0, 1.2, 1.3, 1.4};
  for (int nKind = 3; nKind >= 1; --nKind) {
    out << texts.aszStoneColours[nKind - 1];
    out.Int(ToInt(kFactors[nKind] * 100 + 0.0001)) << texts.szStoneMark;
    out.Int(anStones[nKind]) << HeaderText(1) << '\n';
  }
  // Grades go in steps of 100: a parameter of 1 to 100 is grade 1, 101 is grade 2, and 0 or less
  // is grade 0. The highest grade adds 9999 first, so a stored 0 gives 100 and a stored 1 gives
  // 101; the sum is 64-bit because 9999 could overflow an int. Without instance data both grades
  // come from the record, where 250 gives 3.
  int nGrade = 0, nMaxGrade = 0;
  if (t.data.Size() != 0) {
    const int nParam = t.data.I32(item_data::kParamValue);
    nGrade = nParam <= 0 ? 0 : (nParam - 1) / 100 + 1;
    nMaxGrade = static_cast<int>((static_cast<std::int64_t>(t.data.I32(item_data::kStoneGrade)) + 9999) / 100 + 1);
  } else {
    nGrade = nMaxGrade = (t.rec.I32(gen::kExtraB) - 1) / 100 + 1;
  }
  out << HeaderText(1) << texts.szStoneGrade;
  out.Int(nGrade) << '/';
  out.Int(nMaxGrade) << '\n';
  WritePrice(t, out);
  WriteModuleCount(t.pItem, 1, false, out);
}

// Each false return comes before the first write to the output, so the generic builder can start
// from an untouched one. The item is not const because its instance data may be filled in here.
bool WriteEssence(stTipItem& t, CTipWriter& out) {
  CItemRecords& records = t.host.Records();
  IRecordTable* pEssences = records.Table(item_tables::TABLE_NINTH);
  IRecordTable* pAttrs = records.Table(item_tables::TABLE_ELEVENTH);
  // Showing the tooltip changes the item in this case: a sub-type 260 essence without data, or not
  // yet identified, gets its fields from its row in the essence table, stored through SetData.
  if (t.nSubType == 260 && (t.data.Size() == 0 || t.data.U8(item_data::kIdentified) == 0)) {
    const CByteReader essence = RowReader(pEssences, pEssences != nullptr ? pEssences->Find(t.nId, 4) : nullptr);
    if (essence.Size() != 0) {
      unsigned char fresh[item_data::kSize] = {};
      // Existing data is copied first so that the bytes not set below keep their values; without
      // data they stay zero.
      if (t.data.Size() != 0) t.data.Copy(0, fresh, sizeof fresh);
      fresh[item_data::kEssenceMarkA] = 1;
      fresh[item_data::kEssenceMarkB] = 4;
      for (int i = 0; i < item_records::essence::kFieldCount; ++i) {
        const std::int32_t n = essence.I32(item_records::essence::kFields + 4 * static_cast<std::size_t>(i));
        // Stored low byte first whatever the machine's own order: 0x0102 becomes 02 01 00 00. The
        // unsigned cast keeps the shift well defined for negative values.
        for (int b = 0; b < 4; ++b) {
          fresh[item_data::kEssenceFields + 4 * static_cast<std::size_t>(i) + static_cast<std::size_t>(b)] =
              static_cast<unsigned char>(static_cast<std::uint32_t>(n) >> (8 * b));
        }
      }
      t.pItem->SetData(fresh, sizeof fresh);
      // The reader was made before SetData, so it is taken again; everything below reads the item
      // through it.
      t.data = item_view::DataOf(t.pItem);
    }
  }
  if (t.data.Size() == 0 || pAttrs == nullptr) return false;
  auto attrRow = [pAttrs](int nAttr) {
    return RowReader(pAttrs, pAttrs->Find(nAttr, item_records::essence_attr::kKeyWidth));
  };
  const stTipTexts& texts = T();
  if (t.data.U8(item_data::kIdentified) == 1) {
    // The count comes from the instance data, so it is held to the entry room before both loops
    // index by it.
    const int nEntries = CByteReader::ClampCount(t.data.I8(item_data::kEntryCount), item_data::kEntryRoom);
    struct stGroup {
      std::int64_t nSum = 0;
      int nCount = 0;
    };
    // Values are summed per attribute and divided by that attribute's divisor before they are
    // compared. Entries of 30 and 50 with divisor 4 score 20 and beat a single 90 with divisor 6,
    // which scores 15. The map runs in ascending attribute order and the comparison is strict, so
    // a tie goes to the lower number.
    std::map<int, stGroup> groups;
    for (int i = 0; i < nEntries; ++i) {
      const std::size_t nAt = item_data::kEntries + static_cast<std::size_t>(i) * item_data::kEntrySize;
      stGroup& group = groups[t.data.U8(nAt)];
      group.nSum += t.data.U16(nAt + attr_entry::kValue);
      ++group.nCount;
    }
    int nMost = 0, nBest = -1;
    // Sums cannot be negative, so the first group beats -1, and nBest stays -1 only when there are
    // no entries.
    double dBest = -1;
    for (const auto& [nAttr, group] : groups) {
      nMost = std::max(nMost, group.nCount);
      // A divisor of 0 counts as 1.
      const int nDivisor = std::max(1, static_cast<int>(attrRow(nAttr).I16(item_records::essence_attr::kDivisor)));
      const double d = static_cast<double>(group.nSum) / nDivisor;
      if (d > dBest) dBest = d, nBest = nAttr;
    }
    OpenName(t, out);
    // The title follows the largest number of entries sharing an attribute, the name after it the
    // best score, so the two may stem from different attributes. One entry each, or more than four
    // alike, gives no title.
    if (nMost >= 2 && nMost <= 4) out << texts.aszEssenceTitles[nMost - 2];
    if (nBest >= 0) out << attrRow(nBest).Text(item_records::essence_attr::kName, item_records::essence_attr::kNameWidth);
    out << RecordName(t) << texts.szEssenceIdentified;
    CloseName(out);
    WriteBind(t, out);
    WriteLevelRange(t, out, false);
    WriteMountBonus(t, out);
    for (int i = 0; i < nEntries; ++i) {
      const std::size_t nAt = item_data::kEntries + static_cast<std::size_t>(i) * item_data::kEntrySize;
      const int nAttr = t.data.U8(nAt);
      // The value is the item's own, while the number in brackets comes from the attribute's table
      // row.
      out.Format("/C01%-13s＋%-5d/C00(%d)", t.host.ItemLogic()->GetIdName(nAttr), t.data.U16(nAt + attr_entry::kValue),
                 attrRow(nAttr).I16(item_records::essence_attr::kShownValue))
          << '\n';
    }
    out << "每十分钟消耗精华   ";
    out.Int(t.rec.I32(gen::kExtraA)) << '\n';
  } else {
    OpenName(t, out);
    out << RecordName(t) << texts.szEssenceUnidentified;
    CloseName(out);
    WriteBind(t, out);
    WriteLevelRange(t, out, false);
    WriteMountBonus(t, out);
    out << texts.szLabelTag << "装备后每10分钟产生";
    // The offset that holds the entry count of an identified essence is read here as a 16-bit
    // amount, so its meaning depends on the identified byte.
    out.Int(t.data.I16(item_data::kEntryCount)) << "点能量精华" << HeaderText(1) << '\n';
  }
  WritePrice(t, out);
  return true;
}

namespace {
// The two attribute lines of a weapon spirit at level L.
void WriteSpiritAttributes(const stTipItem& t, const CByteReader& spirit, std::int64_t nGrowthLevels, CTipWriter& out) {
  const std::int64_t nPercent = t.data.U8(item_data::kSpiritPercent);
  for (int i = 0; i < tt::kSpiritSlotCount; ++i) {
    const std::size_t nAt = tt::kSpiritSlots + static_cast<std::size_t>(i) * tt::kSpiritSlotSize;
    const int nAttr = spirit.U8(nAt);
    // An empty slot is skipped and does not end the list.
    if (nAttr == 0) continue;
    const std::int64_t nBase = spirit.I16(nAt + tt::kSpiritSlotBase);
    const std::int64_t nGrowth = spirit.I16(nAt + tt::kSpiritSlotGrowth);
    // The percentage is applied to base and growth separately, each held at 1 or more, so even 0
    // percent shows something. At level 5 nGrowthLevels is 5 * 24 = 120: with 80 percent, base 50
    // and growth 10 this gives 40 + 120 * 8 / 20 = 88, against a maximum of 50 + 60 = 110.
    // Dividing by 20 last keeps the fractions of a growth step until the end.
    const std::int64_t nShown =
        std::max<std::int64_t>(1, nPercent * nBase / 100) + nGrowthLevels * std::max<std::int64_t>(1, nPercent * nGrowth / 100) / 20;
    const std::int64_t nMax = nBase + nGrowthLevels * nGrowth / 20;
    out.Format("/C34%-17s+%lld/C27(%lld)/C34\n/C00", t.host.ItemLogic()->GetIdName(nAttr), static_cast<long long>(nShown),
               static_cast<long long>(nMax));
  }
}
}  // namespace

bool WriteWeaponSpirit(const stTipItem& t, CTipWriter& out) {
  const CByteReader spirit = ResourceRow(t.host, tt::kWeaponSpirits, t.rec.I32(gen::kExtraB));
  // Leaves before anything is written, so the caller can still build another tooltip.
  if (spirit.Size() == 0) return false;
  const CByteReader owner = ResourceRow(t.host, tt::kTable48, t.data.I32(item_data::kSpiritOwner));
  const int nQuality = t.rec.I8(gen::kQuality);
  const char* szTag = nQuality >= 0 && nQuality <= 4 ? item_view::QualityTag(nQuality) : "";
  out << T().szNameOpen << szTag << RecordName(t) << szTag;
  if (owner.Size() != 0) {
    out << " - " << owner.Text(tt::kNameAt, tt::kNameWidth);
  } else if ((spirit.U8(tt::kSpiritSlots) != 0) != (spirit.U8(tt::kSpiritSlots + tt::kSpiritSlotSize) != 0)) {
    out << " - 野生";
  }
  CloseName(out);
  WriteBind(t, out);
  const int nGrade = spirit.U8(tt::kSpiritGrade);
  const int nLevel = t.data.U8(item_data::kSpiritLevel);
  out << "器灵档次：";
  out.Int(nGrade) << "\n器灵等级：";
  out.Int(nLevel) << "\n\n";
  // The experience of levels 0 to the level, as far as the row holds them.
  const CByteReader row = ResourceRow(t.host, tt::kLevelValues, nGrade + tt::kSpiritExperienceRow);
  // The subtraction is made only when the row is longer than its head, so a missing or short row
  // yields no values and both sums stay 0.
  const int nValues = row.Size() > tt::kLevelValuesAt ? static_cast<int>((row.Size() - tt::kLevelValuesAt) / 4) : 0;
  std::int64_t nBelow = 0, nTotal = 0;
  // Each value belongs to one level, so they are summed. With values 0, 100, 300 at level 2 the
  // total is 400 and the part below is 100; a stored experience of 50 is then shown as 150/400.
  for (int i = 0; i <= nLevel && i < nValues; ++i) {
    const std::int64_t n = row.I32(tt::kLevelValuesAt + 4 * static_cast<std::size_t>(i));
    nTotal += n;
    if (i < nLevel) nBelow += n;
  }
  out << "/C14器灵经验：";
  out.Int(t.data.I32(item_data::kSpiritExperience) + nBelow) << '/';
  out.Int(nTotal) << '\n';
  WriteSpiritAttributes(t, spirit, static_cast<std::int64_t>(nLevel) * (nLevel + 19), out);
  // The preview uses the same formula with the level raised by one, L * (L + 19) becoming (L + 1)
  // * (L + 20). From level 10 on it is left out.
  if (nLevel < 10) {
    out << "下一级 \n";
    WriteSpiritAttributes(t, spirit, static_cast<std::int64_t>(nLevel + 1) * (nLevel + 20), out);
  }
  WritePrice(t, out);
  WriteModuleCount(t.pItem, 1, false, out);
  WriteTimedUse(t, out);
  WriteTimedKind(t, out);
  out << '\n';
  WriteFooter(t.pItem, out);
  const std::string_view player = t.data.Text(item_data::kPlayerName, item_data::kInstanceTextWidth);
  if (t.data.U8(item_data::kOriginKind) == 5 && nGrade > 4 && !player.empty()) out << "/C30来自玩家“" << player << "”\n";
  out << "/C00";
  return true;
}

// Without the territory module the head lines, picture grid and tail lines drop out, while the
// other sections are still written.
void WriteGrid(const stTipItem& t, CTipWriter& out) {
  ITerritoryAnimal* pAnimals = t.host.HostModules().pTerritory;
  char sz[kHostTextSize];
  if (pAnimals != nullptr) {
    // Emptied before each call, as the buffer serves both head and tail lines: no earlier text can
    // be left at its start.
    sz[0] = 0;
    AppendHostText(out, sz, kHostTextSize, pAnimals->WriteHeadLines(t.rec.Data(), sz, kHostTextSize));
  }
  WriteSubTypeName(t, out);
  WriteBind(t, out);
  if (pAnimals != nullptr) {
    constexpr int kMaxRows = 16, kColumns = 8;
    unsigned char grid[kMaxRows * kColumns] = {};
    int nRows = 0, nColumns = 0;
    pAnimals->FillPictureGrid(t.rec.Data(), grid, kMaxRows, &nRows, &nColumns);
    // The module reports the size itself, so both counts are held to the array before they are
    // used as indexes.
    nRows = CByteReader::ClampCount(nRows, kMaxRows);
    nColumns = CByteReader::ClampCount(nColumns, kColumns);
    for (int r = 0; r < nRows; ++r) {
      // Rows are always 8 cells apart, even when fewer columns are shown: row 2, column 3 is byte
      // 19. The picture number is the cell plus 62, padded to three digits, so a cell of 5 becomes
      // /P067.
      for (int c = 0; c < nColumns; ++c) out.Format("/P%.3d", grid[r * kColumns + c] + 62);
      out << '\n';
    }
  }
  WriteDescription(t, out, false);
  if (pAnimals != nullptr) {
    sz[0] = 0;
    AppendHostText(out, sz, kHostTextSize, pAnimals->WriteTailLines(t.rec.Data(), sz, kHostTextSize));
  }
  WriteFooter(t.pItem, out);
}

void WriteCounter(const stTipItem& t, CTipWriter& out) {
  WriteName(t, out);
  ITipCounterModule* pCounters = FindModuleQuiet<ITipCounterModule>(t.host.IconFactory(), MV_KEY(kTipCounters));
  // The name line is already written and stays as the whole output when the module is absent.
  if (pCounters == nullptr) return;
  std::int32_t anCounters[4] = {};
  pCounters->GetCounters(anCounters);
  // Three item ids have a counter of their own; any other id shows the fourth.
  const int nIndex = t.nId == 20758010 ? 0 : t.nId == 20758040 ? 1 : t.nId == 20758020 ? 2 : 3;
  out << '\n' << T().szCounter;
  out.Int(anCounters[nIndex]) << HeaderText(1) << '\n';
}

}  // namespace item_tips
