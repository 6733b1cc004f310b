/*
 * Writes the single sections of item tooltips. MakeTipItem bundles host, item, record and instance
 * data, and the section writers read from that bundle and append to the caller's writer; many
 * return without a line when their data or host module is missing. Record fields describe the item
 * type and data fields the single item, so several sections choose between the two. Lock and
 * unlock times are measured against the server's clock.
 */
#include "items/views/TipSections.h"

#include <cstring>
#include <ctime>

#include "framework/Helpers.h"
#include "framework/HeaderTexts.h"
#include "host/world/ItemTipModules.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/records/RecordRows.h"
#include "items/texts/ItemTextTables.h"
#include "items/texts/TextCopy.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipBuilders.h"
#include "items/views/TipTexts.h"
#include "items/views/TipWriter.h"
#include "platform/Clock.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace gen = item_records::general;

namespace item_tips {
namespace {
constexpr int kClassConsumable = ':';  // 58
constexpr int kLevelAttribute = 103;
constexpr int kSubTypePetLevel = 23;
// Sub-types above this one get no name line.
constexpr int kLastKeyName = 285;
constexpr std::size_t kNameChars = 31;
constexpr std::size_t kTableTextChars = 258;

const stTipTexts& T() { return TipTexts(); }

// The line of a value with its bounds: "none" bounds are -1, 0 and 1.
bool IsBound(int nBound) { return nBound > 1; }


// Writes nothing if the time cannot be converted or the formatted text does not fit into 64 bytes.
void WriteDate(std::int64_t nTime, const char* szFormat, CTipWriter& out) {
  const std::time_t t = static_cast<std::time_t>(nTime);
  std::tm tm{};
  char sz[64];
  if (platform::LocalTime(t, tm) && std::strftime(sz, sizeof sz, szFormat, &tm) != 0) out << sz;
}

}  // namespace

CByteReader ResourceRow(IItemViewHost& host, int nTable, int nKey, int nWidth) {
  IResourceMgr* pResources = host.HostModules().pResources;
  IRecordTable* pTable = pResources != nullptr ? pResources->GetTable(nTable) : nullptr;
  // A missing manager, table or row all reach RowReader as a null row, so callers need no check of
  // their own before asking for the size.
  return RowReader(pTable, pTable != nullptr ? pTable->Find(nKey, nWidth) : nullptr);
}

// Trusts neither the terminator nor the reported length alone. With "abc" in the buffer, a claim
// of 10 keeps 3 bytes and a claim of 2 at most 2. A claim of 0 or less, as from a failed call,
// appends nothing.
void AppendHostText(CTipWriter& out, const char* pBuf, int nSize, int nWritten) {
  const std::size_t nLen = pBuf != nullptr ? strnlen(pBuf, static_cast<std::size_t>(nSize > 0 ? nSize : 0)) : 0;
  const std::size_t nClaimed = nWritten > 0 ? static_cast<std::size_t>(nWritten) : 0;
  out << CutText(std::string_view(pBuf, nLen), nClaimed);
}

// Class and sub-type are copied out of the record once, because nearly every section branches on
// them. The id comes from the item itself, so it is known even when the record is not.
stTipItem MakeTipItem(IItemViewHost& host, IItemInstance* pItem) {
  stTipItem t{host, pItem, item_view::RecordOf(host, ITEM_TYPE_CONSUMABLE, pItem), item_view::DataOf(pItem)};
  t.nId = pItem != nullptr ? pItem->GetId() : 0;
  t.nClass = t.rec.I8(gen::kClass);
  t.nSubType = t.rec.I16(gen::kSubType);
  return t;
}

// Sub-type 23 is measured against the pet's level, the rest against the player's. A missing actor
// counts as level 0 and so fails a minimum above 0.
int PlayerLevel(IItemViewHost& host, int nSubType) {
  IActor* pActor = nSubType == kSubTypePetLevel ? host.MainPet() : host.MainActor();
  return pActor != nullptr ? pActor->GetAttribute(kLevelAttribute) : 0;
}

// Without the sync module the time is 0, and every positive lock time then counts as still ahead
// in WriteFooter.
std::int64_t ServerNow(IItemViewHost& host) {
  std::int64_t nSeconds = 0, nMicro = 0;
  if (ISync* pSync = host.HostModules().pSync) pSync->GetServerTime(&nSeconds, &nMicro, 0);
  return nSeconds;
}

// A plain byte cut can fall between the two bytes of a GBK character, so the length is taken from
// GbkPrefixLength.
std::string_view CutText(std::string_view text, std::size_t nMax) { return text.substr(0, GbkPrefixLength(text, nMax)); }

void WriteName(const stTipItem& t, CTipWriter& out, std::string_view name, const char* szPrefix) {
  const int nQuality = t.rec.I8(gen::kQuality);
  out << T().szNameOpen;
  if (nQuality >= 0 && nQuality <= 4) out << item_view::QualityTag(nQuality);
  if (szPrefix != nullptr) out << szPrefix;
  // The 31-byte limit applies to the record's name only. A name passed in, such as a skill book's
  // composed title, is written whole.
  out << (name.empty() ? CutText(t.rec.Text(gen::kName, gen::kNameWidth), kNameChars) : name);
  out << HeaderText(1) << '\n' << T().szNameClose;
}

void WriteSubTypeName(const stTipItem& t, CTipWriter& out) {
  if (t.rec.U8(gen::kKeyNameHidden) != 0 || t.nSubType > kLastKeyName) return;
  out << t.host.ItemLogic()->GetKeyName(t.nSubType) << '\n';
}

void WriteClassName(const stTipItem& t, CTipWriter& out) { out << item_texts::ClassName(t.nClass) << '\n'; }

void WriteBind(const stTipItem& t, CTipWriter& out) {
  // An item already bound shows that alone, whatever binding its record prescribes.
  if (t.data.U8(item_data::kBound) != 0) {
    out << T().szBound << '\n';
    return;
  }
  const int nKind = t.rec.U8(gen::kBindKind);
  if (nKind == 0) return;
  const bool bSecondKind = t.nSubType == 230 || t.nSubType == 262;
  // The bind-on-equip line is reserved for sub-types 230 and 262 with kind 2. For other sub-types
  // every nonzero kind reads as bind on pickup, and kinds above 2 on those two sub-types give no
  // line.
  if (nKind == 1 || !bSecondKind) {
    out << T().szBindOnPickup << '\n';
  } else if (nKind == 2) {
    out << T().szBindOnEquip << '\n';
  }
}

void WriteDescription(const stTipItem& t, CTipWriter& out, bool bWithItem) {
  const std::string_view description = t.rec.Text(gen::kDescription, gen::kDescriptionWidth);
  auto line = [&] {
    if (!description.empty()) out << description << '\n';
  };
  if (!bWithItem) {
    line();
    return;
  }
  const int nValue = t.data.I32(item_data::kParamValue);
  // For these three ids the description serves as the label of the item's field 1. If that field
  // is 0 or -1, the description is left out as well.
  if (t.nId == 20740391 || t.nId == 20740392 || t.nId == 20740393) {
    const int nField = t.pItem->GetField(1);
    if (nField != 0 && nField != -1) out << T().szLabelTag << description << nField << HeaderText(1) << '\n';
  } else if (t.nClass == kClassConsumable && t.nSubType == 229) {
    out << T().szParamLine;
    out.Int(nValue) << '\n';
    line();
  } else {
    line();
  }
  if (t.nClass != kClassConsumable) return;
  // The key byte has a different use per sub-type: for 212 it selects an attribute name and its
  // maximum, for 253 a line of the text table.
  const int nKey = t.data.U8(item_data::kParamKey);
  if (t.nSubType == 212) {
    out << '\n' << t.host.ItemLogic()->GetIdName(nKey) << T().szFashionValue;
    out.Int(nValue).Format("（1-%d）", t.host.ItemLogic()->GetFashionAttrMaxValue(nKey)) << HeaderText(1) << '\n';
  } else if (t.nSubType == 253) {
    const char* szText = t.host.ItemLogic()->GetTableText(nKey);
    const std::string_view text = CutText(szText != nullptr ? szText : "", kTableTextChars);
    // The precision argument is required because the cut view need not end at a terminator.
    out.Format("/C30使用：获得%d%.*s", nValue, static_cast<int>(text.size()), text.data()) << '\n';
  }
}

// The level-range line: met when the level is at least a minimum above 0
// and at most a maximum; a maximum of -1, 0 or 1 is none, shown and
// checked alike.
static void WriteLevelLine(CTipWriter& out, const char* szPrefix, const char* szLabel, int nMin, int nMax, bool bMet) {
  // The minimum is printed even when it is no real bound: 0 and 50 give both numbers, 20 and 0
  // give 20 alone, and 1 and 1 give no line.
  if (!IsBound(nMax) && !IsBound(nMin)) return;
  out << (bMet ? HeaderText(1) : HeaderText(7));
  if (szPrefix != nullptr) out << szPrefix;
  out << szLabel;
  out.Int(nMin);
  if (IsBound(nMax)) out << T().szSeparator, out.Int(nMax);
  // Only the unmet line switches back, because a met line already uses header text 1.
  if (!bMet) out << HeaderText(1);
  out << '\n';
}

void WriteLevelRange(const stTipItem& t, CTipWriter& out, bool bWithPrefix) {
  const int nMin = t.rec.I16(gen::kMinLevel);
  const int nMax = t.rec.I16(gen::kMaxLevel);
  const int nLevel = PlayerLevel(t.host, t.nSubType);
  // With bounds of 20 and 50, level 55 fails on the maximum. With 20 and 1 it passes, because a
  // maximum of 1 is none.
  const bool bMet = (nMin <= 0 || nLevel >= nMin) && (!IsBound(nMax) || nLevel <= nMax);
  WriteLevelLine(out, bWithPrefix ? T().szLevelPrefix : nullptr, T().szLevelRange, nMin, nMax, bMet);
}

void WriteLevelNeed(const stTipItem& t, CTipWriter& out) {
  const int nMin = t.rec.I16(gen::kMinLevel);
  // For sub-type 209 the maximum lies one below the item's own parameter: a value of 60 allows
  // levels up to 59.
  const int nMax = t.nSubType == 209 ? t.data.I32(item_data::kParamValue) - 1 : t.rec.I16(gen::kMaxLevel);
  const int nLevel = PlayerLevel(t.host, t.nSubType);
  // A maximum below 2 is none, for the colour as for the shape.
  const bool bRed = nLevel < nMin || (IsBound(nMax) && nMax < nLevel);
  WriteLevelLine(out, nullptr, "等级需求     ", nMin, nMax, !bRed);
}

void WritePrice(const stTipItem& t, CTipWriter& out) {
  ITradeNPCSystem* pTrade = t.host.HostModules().pTradeNpc;
  // The trade module is needed even when the price ends up coming from the record.
  if (t.rec.U8(gen::kPriceAllowed) == 0 || pTrade == nullptr) return;
  int nPrice = pTrade->GetItemPrice(t.pItem);
  // Only an exact 0 falls back to the record. A negative answer from the trade module is kept and
  // suppresses the line below.
  if (nPrice == 0) nPrice = t.rec.I32(gen::kPrice);
  // No price from either: no line.
  if (nPrice <= 0) return;
  static const char* const kCurrencies[4] = {"银两", "银票", "金子", "金券"};
  int nCurrency = t.rec.I8(gen::kCurrency);
  // The clamp keeps the index inside the four names: -1 becomes 0 and 7 becomes 3. Sub-types 121
  // and 223 then override whatever the record says.
  nCurrency = nCurrency < 0 ? 0 : nCurrency > 3 ? 3 : nCurrency;
  if (t.nSubType == 121 || t.nSubType == 223) nCurrency = 1;
  out << HeaderText(1) << T().szPrice;
  out.Int(nPrice) << T().szCurrencySeparator << kCurrencies[nCurrency] << '\n';
}

void WriteModuleCount(IItemInstance* pItem, int nFlag, bool bNewLine, CTipWriter& out) {
  IItemViewHost* pHost = ItemViewHost();
  if (pHost == nullptr || pItem == nullptr) return;
  IItemCounter* pCounter = FindModuleQuiet<IItemCounter>(pHost->IconFactory(), MV_KEY(kItemCounter));
  // A missing counting service is treated as a count of 0, which writes nothing, not even the
  // leading line end.
  const int nCount = pCounter != nullptr ? pCounter->CountItem(pItem, 0, nFlag) : 0;
  if (nCount < 1) return;
  if (bNewLine) out << '\n';
  out << HeaderText(6) << T().szCount;
  out.Int(nCount) << '\n';
}

void WriteDuration(int nSeconds, CTipWriter& out) {
  // Rounds up, adding in 64 bits so that a duration near the int limit cannot overflow. 90000
  // seconds give 176399 / 86400 = 2 days.
  const auto up = [nSeconds](int nUnit) { return static_cast<int>((static_cast<std::int64_t>(nSeconds) + nUnit - 1) / nUnit); };
  if (nSeconds >= 86400) {
    out.Format(T().szDays, up(86400));
  } else if (nSeconds >= 3600) {
    // Rounding happens within the chosen unit: 3601 seconds show as 2 hours, while 3599 show as 60
    // minutes.
    out.Format(T().szHours, up(3600));
  } else if (nSeconds <= 100) {
    // Up to 100 the seconds are shown as they are; 101 already becomes 2 minutes.
    out.Format(T().szSeconds, nSeconds);
  } else {
    out.Format(T().szMinutes, up(60));
  }
}

void WriteTimedUse(const stTipItem& t, CTipWriter& out) {
  // Data without an item (a preview) has no time of its own to show.
  const int nRecordKind = t.rec.U8(gen::kTimed);
  if (nRecordKind == 0 || t.data.I32(item_data::kItemId) == 0) return;
  int nKind = nRecordKind, nSeconds = 0;
  std::size_t nDateAt = item_data::kExpiryDate;
  // The data kind tells which layout holds the time fields. For kinds other than 0 and 1 the
  // seconds stay 0, so the unlimited line is shown.
  switch (t.data.U8(item_data::kDataKind)) {
    case 0:
      nKind = t.data.U8(item_data::kTimeLimited), nSeconds = t.data.I32(item_data::kRemainSeconds);
      break;
    case 1:
      nKind = t.data.U8(item_data::kTimedKindEquip), nSeconds = t.data.I32(item_data::kTimedSecondsEquip);
      nDateAt = item_data::kTimedDateEquip;
      break;
    default: break;
  }
  // Tested before the kind, so even a kind that shows a date needs seconds left to show it.
  if (nSeconds <= 0) {
    out << HeaderText(7) << T().szTimedUnlimited << HeaderText(1) << '\n';
  } else if (nKind == 4) {
    out << T().szTimedLeft;
    WriteDuration(nSeconds, out);
    out << '\n';
  } else if (nKind >= 5 && nKind <= 8) {
    out << T().szTimedUntil;
    WriteDate(t.data.I32(nDateAt), T().szDateFormat, out);
    out << '\n';
  } else {
    out << T().szTimedOther;
    WriteDuration(nSeconds, out);
    out << '\n';
  }
}

void WriteTimedKind(const stTipItem& t, CTipWriter& out) {
  const int nKind = t.rec.U8(gen::kTimed);
  if (nKind == 0) return;
  // The name table is consulted up to kind 8; larger values share one text.
  out << T().szTimedKind << (nKind <= 8 ? item_texts::TimeKindName(nKind) : T().szTimedKindOther) << '\n';
}

void WriteRemainingUses(const stTipItem& t, CTipWriter& out) {
  if (t.nClass == kClassConsumable && (t.nSubType == 211 || t.nSubType == 212)) return;
  const int nDone = t.rec.I32(gen::kExtraA);
  const int nAllowed = t.rec.I32(gen::kExtraB);
  // The two record values decide only whether the line appears. The number shown is the item's own
  // parameter, and data without an item id, such as a preview, shows none.
  if (nAllowed == 0 || nDone >= nAllowed || t.data.I32(item_data::kItemId) == 0) return;
  out << T().szRemainingUses;
  out.Int(t.data.I32(item_data::kParamValue)) << HeaderText(1) << '\n';
}

void WriteBookExperience(const stTipItem& t, CTipWriter& out) {
  const std::string_view description = t.rec.Text(gen::kDescription, gen::kDescriptionWidth);
  // A preview of sub-type 209 has no item id and therefore takes the plain description branch.
  if (t.nSubType == 209 && t.data.I32(item_data::kItemId) != 0) {
    out << "/C01已注入经验的有字天书，小于/C00/C16";
    out.Int(t.data.I32(item_data::kParamValue)) << "/C00/C01" << description << HeaderText(1) << '\n';
  } else {
    out << T().szLabelTag << description << HeaderText(1) << '\n';
  }
}

void WriteBookExperienceLine(const stTipItem& t, CTipWriter& out) {
  out << "/C16本书经验     ";
  if (t.nSubType == 208) {
    out << "空";
  } else {
    out.Format(T().szBookExperience, 200, 0);
  }
  out << '\n';
}

void WriteSkillFamily(const stTipItem& t, CTipWriter& out) {
  ISkillModule* pSkills = t.host.HostModules().pSkill;
  if (pSkills == nullptr) return;
  ISkillObject* pEntry = pSkills->GetSkill(item_ids::SkillGroup(t.rec.I32(gen::kUseSkill)), 1, 0);
  // A skill without an entry, or of kind 0, 1 or 6, gets no family line.
  if (pEntry != nullptr && pEntry->GetKind() > 1 && pEntry->GetKind() != 6) out << T().szSkillFamily << '\n';
}

void WriteProfessionLine(const stTipItem& t, CTipWriter& out) {
  const int nProfession =
      ResourceRow(t.host, item_records::tip_tables::kSkillsById, t.rec.I32(gen::kUseSkill)).U8(item_records::skill::kProfessionByte);
  ILoginMgr* pLogin = t.host.HostModules().pLoginMgr;
  // A profession of 0 or less means no restriction to show, and without a player there is nobody
  // to check against.
  if (nProfession <= 0 || t.host.MainActor() == nullptr) return;
  const char* szName = pLogin != nullptr ? pLogin->GetProfessionName(nProfession) : nullptr;
  out << (t.host.ItemLogic()->CheckProfession(nProfession) ? HeaderText(1) : HeaderText(7)) << T().szProfession
      << (szName != nullptr ? szName : "") << HeaderText(1) << '\n';
}

void WriteSkillBook(const stTipItem& t, CTipWriter& out) {
  int nSkill = t.data.I32(item_data::kSkillOfItem);
  // The skill stored in the item's data wins; only sub-type 48 falls back to the skill in the
  // record.
  if (nSkill <= 0 && t.nSubType == 48) nSkill = t.rec.I32(gen::kUseSkill);
  ISkillModule* pSkills = t.host.HostModules().pSkill;
  const void* pSkill = pSkills != nullptr && nSkill > 0 ? pSkills->GetSkillRecord(nSkill) : nullptr;
  // Without a skill record the section shrinks to the plain item name and bind line.
  if (pSkill == nullptr) {
    WriteName(t, out);
    WriteBind(t, out);
    return;
  }
  const CByteReader skill(pSkill, item_records::skill::kSize);
  // Names are copied into strings because the calls below need terminated text, which a view does
  // not promise.
  const std::string skillName(skill.Text(item_records::skill::kName, item_records::skill::kNameWidth));
  const std::string itemName(CutText(t.rec.Text(gen::kName, gen::kNameWidth), kNameChars));
  char szBook[160];
  std::snprintf(szBook, sizeof szBook, T().szBookName, itemName.c_str(), skillName.c_str());
  WriteName(t, out, szBook);
  WriteBind(t, out);
  out << HeaderText(8) << skillName << T().szFashionValue
      << skill.Text(item_records::skill::kDescription, item_records::skill::kDescriptionWidth) << HeaderText(1) << '\n';
  const std::string description(t.rec.Text(gen::kDescription, gen::kDescriptionWidth));
  const char* szReplaced = t.host.ItemLogic()->ReplaceText(description.c_str(), T().szSkillMarker, skillName.c_str());
  // The item's description contains a marker that is replaced by the skill's name. A null or empty
  // result writes no line.
  if (szReplaced != nullptr && szReplaced[0] != 0) out << szReplaced << '\n';
  const CByteReader parts = ResourceRow(t.host, item_records::tip_tables::kBookParts, nSkill);
  int nShown = 0;
  for (int i = 0; i < item_records::tip_tables::kBookPartCount && parts.Size() != 0; ++i) {
    const int nPart = parts.U8(item_records::tip_tables::kBookPartBytes + static_cast<std::size_t>(i));
    // Values above 18 are unused slots. They do not raise the shown count, so gaps do not disturb
    // the grouping by three.
    if (nPart > 18) continue;
    if (nShown == 0) {
      // The heading is written with the first valid part, so a book without parts shows none. The
      // fourth part finds a count of 3 and starts a new line with 13 spaces.
      out << T().szBookParts;
    } else if (nShown % 3 == 0) {
      out << '\n';
      out.Spaces(13);
    } else {
      out << ' ';
    }
    out << item_texts::PartName(nPart);
    ++nShown;
  }
  if (nShown != 0) out << '\n';
}

void WriteThreeValues(const stTipItem& t, CTipWriter& out) {
  out << T().szThreeValueA;
  out.Int(t.data.I32(item_data::kParamValue)) << '\n' << T().szThreeValueB;
  // Widened before the multiplication: 1000000000 times 3 does not fit into an int.
  out.Int(static_cast<long long>(t.rec.I32(gen::kExtraA)) * 3) << '\n' << T().szThreeValueC;
  out.Int(t.rec.I32(gen::kExtraB)) << T().szThreeValueSuffix << '\n';
}

void WriteTargetLines(const stTipItem& t, CTipWriter& out) {
  ITradeNPCSystem* pTrade = t.host.HostModules().pTradeNpc;
  const int nParam = t.data.I32(item_data::kParamValue);
  const int nValue = pTrade != nullptr ? pTrade->GetItemValue(t.nId) : -1;
  // A value of -1 stands for no value and hides the comparison line.
  if (nValue != -1) {
    // Text 0 is for a value equal to the parameter, 1 for one below and 2 for one above: value 30
    // against parameter 50 picks text 1.
    out << T().aszTarget[nValue == nParam ? 0 : nValue < nParam ? 1 : 2];
    out.Int(nValue) << HeaderText(1) << '\n';
  }
  if (nParam != 0) {
    out << T().szTargetParam;
    out.Int(nParam) << '\n';
  }
}

void WriteCheckLine(const stTipItem& t, CTipWriter& out) {
  IAchieveSystem* pAchievements = t.host.HostModules().pAchievements;
  // The same record field that other sections read as a number is used as the achievement id here.
  if (pAchievements != nullptr && pAchievements->IsAchieved(t.rec.I32(gen::kExtraA))) {
    out << T().szCheckTag << T().szCheckText << HeaderText(1) << '\n';
  }
}

void WriteModuleLines(const stTipItem& t, CTipWriter& out, bool bSecond) {
  ITrumpSystem* pTrump = t.host.HostModules().pTrump;
  if (pTrump == nullptr) return;
  char sz[kHostTextSize] = {};
  const int n = bSecond ? pTrump->WriteTipLinesB(t.pItem, sz, kHostTextSize) : pTrump->WriteTipLinesA(t.pItem, sz, kHostTextSize);
  // The returned length is only a claim, so the text passes through AppendHostText, which bounds
  // it by the buffer.
  AppendHostText(out, sz, kHostTextSize, n);
}

void WriteCountsLine(const stTipItem& t, CTipWriter& out) {
  IMentorUILogic* pMentor = t.host.HostModules().pMentor;
  if (t.nSubType != 144 || pMentor == nullptr) return;
  // Start at 0 so that the line has defined numbers even if the call leaves them untouched.
  int nFirst = 0, nSecond = 0;
  pMentor->GetItemCounts(t.nId, &nFirst, &nSecond);
  out << T().szCounts;
  out.Int(nFirst) << T().szSeparator;
  out.Int(nSecond) << '\n';
}

void WriteList(const stTipItem& t, CTipWriter& out) {
  IItemListModule* pList = FindModuleQuiet<IItemListModule>(t.host.IconFactory(), MV_KEY(kItemList));
  if (pList == nullptr) return;
  constexpr int kMaxListed = 32;
  int anIds[kMaxListed] = {}, anCounts[kMaxListed] = {};
  int n = pList->ListItems(t.rec.Data(), anIds, anCounts, kMaxListed);
  // The returned count is limited to the array size before it drives the loop.
  n = CByteReader::ClampCount(n, kMaxListed);
  for (int i = 0; i < n; ++i) {
    if (i != 0) out << T().szListSeparator;
    out << t.host.ItemLogic()->GetItemName(anIds[i]);
    // A count of 0 means the name stands alone, without brackets.
    if (anCounts[i] != 0) out << T().szListOpen, out.Int(anCounts[i]) << T().szListClose;
  }
  if (n != 0) out << '\n';
}

void WriteTerritory(const stTipItem& t, CTipWriter& out) {
  out << "\n\n/C30" << t.data.Text(item_data::kTerritoryText, item_data::kInstanceTextWidth) << "领地所属" << '\n';
}

void WriteBeadBlock(const stTipItem& t, CTipWriter& out) {
  namespace bd = item_records::bead;
  IRecordTable* pTable = t.host.Records().Table(item_tables::TABLE_TWELFTH);
  const CByteReader bead = RowReader(pTable, pTable != nullptr ? pTable->Find(t.nId, 4) : nullptr);
  bool bFromData = true;
  // The item's own values are used only if all four capacities are nonzero. One zero switches the
  // whole block to the record, so the two sources are never mixed.
  for (std::size_t nAt : item_data::kBeadCapacities) bFromData = bFromData && t.data.I32(nAt) != 0;
  std::int64_t anCurrent[4], anCapacity[4], anRegen[4];
  for (int i = 0; i < 4; ++i) {
    if (bFromData) {
      anCurrent[i] = t.data.I32(item_data::kBeadCurrents[i]);
      anCapacity[i] = t.data.I32(item_data::kBeadCapacities[i]);
      anRegen[i] = t.data.I16(item_data::kBeadRegenerations[i]);
    } else {
      anCapacity[i] = bead.I32(bd::kCapacities[i]);
      anRegen[i] = bead.I16(bd::kRegenerations[i]);
      // The record has no current amounts, so a tenth of the capacity stands in: 5000 shows as
      // 500.
      anCurrent[i] = static_cast<std::int64_t>(static_cast<double>(anCapacity[i]) * 0.1);
    }
  }
  IHpMpContainer* pReserve = t.host.HostModules().pHpMp;
  IItemSystem* pItems = t.host.ItemSystem();
  // A uid of 0 is excluded, or an item without one could match an equipped bead that has none
  // either.
  if (pReserve != nullptr && pItems != nullptr && t.pItem->GetUid() != 0) {
    IItemInstance* pBead = pItems->GetItem(1, 0, pReserve->GetContainerBagIndex());
    if (pBead != nullptr && pBead->GetUid() == t.pItem->GetUid()) out << "/C00已装备使用，可通过永乐城药店老板卸载\n";
  }
  out << "/C00生效间隔  ";
  // The interval comes from the record even when the amounts come from the item.
  out.Int(bead.U8(bd::kInterval)) << "秒\n";
  for (int nOwner = 0; nOwner < 2; ++nOwner) {
    out << (nOwner == 0 ? "/C34角色\n" : "/C34宠物\n");
    // The arrays are ordered as player life, player mana, pet life, pet mana, so the pet's pair
    // sits at 2 and 3.
    const int hp = nOwner * 2, mp = nOwner * 2 + 1;
    out << "/C00生命储量:  ";
    out.Int(anCurrent[hp]) << '/';
    out.Int(anCapacity[hp]) << "\n生命恢复:  ";
    out.Int(anRegen[hp]) << "\n法力储量:  ";
    out.Int(anCurrent[mp]) << '/';
    out.Int(anCapacity[mp]) << "\n法力恢复:  ";
    out.Int(anRegen[mp]) << '\n';
  }
}

void WriteMountBonus(const stTipItem& t, CTipWriter& out) {
  const int nQuality = t.rec.I8(gen::kQuality);
  // The bonuses add up: quality 2 shows one line, 3 shows two and 4 shows all three.
  if (nQuality < 2 || nQuality > 4) return;
  out << "\n\n/C00减少坐骑被击落概率 ＋5%\n";
  if (nQuality >= 3) out << "/C00坐骑移动速度       ＋5%\n";
  if (nQuality >= 4) out << "/C00减少上坐骑时间     ＋0.5秒\n";
}

// Each kind keeps its lock time at a different place, and class 74 keeps it in the record behind a
// hide flag. Besides a time the result may be -1 or -2, which WriteFooter shows as fixed lock
// texts, and 0 when there is no data.
int ItemLockTime(IItemViewHost& host, IItemInstance* pItem) {
  const CByteReader data = item_view::DataOf(pItem);
  if (data.Size() == 0) return 0;
  switch (pItem->GetKind()) {
    case ITEM_TYPE_EQUIPMENT: return data.I32(item_data::kLockTimeEquip);
    case ITEM_TYPE_PET: return data.I32(item_data::kLockTimePet);
    case ITEM_TYPE_CARD: return data.I32(item_data::kLockTimeCard);
    case ITEM_TYPE_BATTLE_MOUNT: return data.I32(item_data::kLockTimeBattleMount);
    case ITEM_TYPE_CLASS_74: {
      const CByteReader r = item_view::RecordOf(host, ITEM_TYPE_CLASS_74, pItem);
      return r.Size() != 0 && r.U8(gen::kTerritoryLockHidden) == 0 ? r.I32(gen::kTerritoryLock) : 0;
    }
    default: return data.I32(item_data::kLockTimeGeneral);
  }
}

void WriteFooter(IItemInstance* pItem, CTipWriter& out) {
  IItemViewHost* pHost = ItemViewHost();
  if (pHost == nullptr || pItem == nullptr) return;
  const stTipTexts& texts = T();
  const std::int64_t nNow = ServerNow(*pHost);
  const std::int64_t nLock = ItemLockTime(*pHost, pItem);
  if (nLock == -1) {
    out << texts.szLocked << '\n';
  } else if (nLock == -2) {
    out << texts.szLockedSecond << '\n';
  } else if (nLock > nNow) {
    const std::int64_t nLeft = nLock - nNow;
    // With 93784 seconds left this gives 1 day, 2 hours and 3 minutes. Seconds are dropped, so a
    // lock in its last minute shows 0 minutes.
    const int nDays = static_cast<int>(nLeft / 86400), nHours = static_cast<int>(nLeft % 86400 / 3600);
    const int nMinutes = static_cast<int>(nLeft % 3600 / 60);
    out << texts.szUnlocking;
    if (nLeft >= 86400) {
      out.Format(texts.szLockDaysHoursMinutes, nDays, nHours, nMinutes);
    } else if (nLeft < 3600) {
      out.Format(texts.szLockMinutes, nMinutes);
    } else {
      out.Format(texts.szLockHoursMinutes, nHours, nMinutes);
    }
    out << texts.szUnlockingEnd << '\n';
  } else {
    const CByteReader r = pHost->Records().Reader(pItem->GetKind(), pItem->GetRecord());
    // Reached when no lock is running, including a lock time of 0. The record's flag then decides
    // whether the passed text appears, and its offset depends on the kind.
    std::size_t nFlagAt = gen::kLockShown;
    switch (pItem->GetKind()) {
      case ITEM_TYPE_EQUIPMENT: nFlagAt = item_records::equipment::kLockShown; break;
      case ITEM_TYPE_PET: nFlagAt = item_records::pet::kLockShown; break;
      case ITEM_TYPE_CARD: nFlagAt = item_records::card::kLockShown; break;
      default: break;
    }
    if (r.U8(nFlagAt) != 0) out << texts.szLockPassed << '\n';
  }
  const CByteReader data = item_view::DataOf(pItem);
  const unsigned nLayout = data.U8(item_data::kDataKind);
  // Guards the index into the table of unlock offsets. This date is independent of the lock above,
  // so both can be shown.
  if (nLayout >= 4) return;
  const std::int64_t nUnlock = data.I32(item_data::kUnlockTime[nLayout]);
  if (nUnlock <= nNow) return;
  const std::time_t t = static_cast<std::time_t>(nUnlock);
  std::tm tm{};
  if (!platform::LocalTime(t, tm)) return;
  // The calendar structure counts years from 1900 and months from 0, hence the two corrections.
  out.Format(texts.szUnlockDate, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour) << '\n';
}

}  // namespace item_tips
