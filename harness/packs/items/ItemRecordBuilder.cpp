/*
 * Turns a map of named values into the raw bytes of one item record, laid out by a table of record
 * kinds with the offset and type of each field. BuildItemRecord finds the kind, starts from a
 * zero-filled buffer of its size, writes the given values into it in the map's order and applies a
 * requested length at the end. ItemRecordSize answers from the same table, so both functions agree
 * on a kind's normal size. The table is constant once built and nothing else is kept between
 * calls, so the calls need no order.
 */
#include "harness/packs/items/ItemRecordBuilder.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace harness {
namespace {

namespace rec = item_records;

// One row of a kind's layout. The byte width of a number follows from chType alone, which is why
// nWidth stays 0 in those rows. A text row must have nOffset + nWidth within the kind's nSize,
// because texts are copied without a check against the record's end.
struct stField {
  const char* szName;
  std::size_t nOffset;
  char chType;         // 'b' byte, 'h' int16, 'i' int32, 'l' int64, 's' text
  std::size_t nWidth;  // texts only
};

// A record layout under the name callers ask for. The rows need not cover all nSize bytes: what no
// row names stays zero, and can still be set through an "@offset" name.
struct stKind {
  const char* szKind;
  std::size_t nSize;
  std::vector<stField> fields;
};

// Built on the first call and kept for the rest of the program, so pointers into it stay valid.
// Some offsets are computed: small_map1 is the second int16 of its array, hence + 2, and lock_pet
// of net_data takes the field's distance from the start of item_data's block and adds it to the
// start of the block in the wire form. A new field needs just a row here, with a name not yet used
// in its kind and not "size" or one starting with '@', since BuildItemRecord handles those before
// it searches the rows.
const std::vector<stKind>& Kinds() {
  static const std::vector<stKind> s_kinds = {
      {"general",
       rec::general::kSize,
       {{"id", rec::general::kId, 'i', 0},
        {"icon", rec::general::kIcon, 'i', 0},
        {"alt_icon", rec::general::kAltIcon, 'h', 0},
        {"name", rec::general::kName, 's', rec::general::kNameWidth},
        {"description", rec::general::kDescription, 's', rec::general::kDescriptionWidth},
        {"class", rec::general::kClass, 'b', 0},
        {"sub_type", rec::general::kSubType, 'h', 0},
        {"key_hidden", rec::general::kKeyNameHidden, 'b', 0},
        {"max_stack", rec::general::kMaxStack, 'b', 0},
        {"uses", rec::general::kValue577, 'h', 0},
        {"no_restriction", rec::general::kNoRestriction, 'b', 0},
        {"bind_on_use", rec::general::kBindOnUse, 'b', 0},
        {"bind_type", rec::general::kBindType, 'b', 0},
        {"group", rec::general::kGroupKey, 'b', 0},
        {"extra_a", rec::general::kExtraA, 'i', 0},
        {"extra_b", rec::general::kExtraB, 'i', 0},
        {"max_level", rec::general::kMaxLevel, 'h', 0},
        {"min_level", rec::general::kMinLevel, 'h', 0},
        {"extra_key", rec::general::kExtraKey, 'h', 0},
        {"quality", rec::general::kQuality, 'b', 0},
        {"use_skill", rec::general::kUseSkill, 'i', 0},
        {"timed", rec::general::kTimed, 'b', 0},
        {"teleport", rec::general::kTeleportValue, 'i', 0},
        {"use_profession", rec::general::kUseProfession, 'b', 0},
        {"state10_ok", rec::general::kUsableInState10, 'b', 0},
        {"skip_small", rec::general::kSkipSmallMaps, 'b', 0},
        {"skip_large", rec::general::kSkipLargeMaps, 'b', 0},
        {"small_mode", rec::general::kSmallMapMode, 'b', 0},
        {"small_map0", rec::general::kSmallMaps, 'h', 0},
        {"small_map1", rec::general::kSmallMaps + 2, 'h', 0},
        {"large_mode", rec::general::kLargeMapMode, 'b', 0},
        {"large_map0", rec::general::kLargeMaps, 'h', 0},
        {"large_map1", rec::general::kLargeMaps + 2, 'h', 0},
        {"currency", rec::general::kCurrency, 'b', 0},
        {"price", rec::general::kPrice, 'i', 0},
        {"flag704", rec::general::kFlag704, 'b', 0},
        {"lock_shown", rec::general::kLockShown, 'b', 0},
        {"shortcut", rec::general::kShortcutFlag, 'b', 0},
        {"may_drop", rec::general::kMayDrop, 'b', 0},
        {"destroy_only", rec::general::kDestroyOnly, 'b', 0}}},
      {"equipment",
       rec::equipment::kSize,
       {{"id", rec::equipment::kId, 'i', 0},
        {"name", rec::equipment::kName, 's', rec::equipment::kNameWidth},
        {"class", rec::equipment::kClass, 'b', 0},
        {"sub_type", rec::equipment::kSubType, 'h', 0},
        {"text1", rec::equipment::kTexts, 's', rec::equipment::kTextWidth},
        {"icon", rec::equipment::kIcon, 'i', 0},
        {"quality", rec::equipment::kQuality, 'b', 0},
        {"profession", rec::equipment::kProfession, 'b', 0},
        {"category", rec::equipment::kCategory, 'b', 0},
        {"requirement", rec::equipment::kRequirement, 'b', 0},
        {"unique", rec::equipment::kUnique, 'b', 0},
        {"value46", rec::equipment::kValue46, 'h', 0},
        {"bind_kind", rec::equipment::kBindKind, 'b', 0},
        {"part", rec::equipment::kPart, 'b', 0},
        {"max_durability", rec::equipment::kMaxDurability, 'i', 0},
        {"sockets", rec::equipment::kSocketCount, 'b', 0},
        {"dismantlable", rec::equipment::kDismantlable, 'b', 0},
        {"saleable", rec::equipment::kSaleable, 'b', 0},
        {"bind_on_use", rec::equipment::kBindOnUse, 'b', 0},
        {"restriction1", rec::equipment::kRestriction1, 'b', 0},
        {"restriction2", rec::equipment::kRestriction2, 'b', 0},
        {"repairable", rec::equipment::kRepairable, 'b', 0},
        {"time_kind", rec::equipment::kTimeKind, 'b', 0},
        {"max_level", rec::equipment::kMaxLevel, 'h', 0},
        {"min_level", rec::equipment::kMinLevel, 'h', 0},
        {"suit", rec::equipment::kSuitId, 'i', 0},
        {"refine", rec::equipment::kRefine, 'b', 0},
        {"alt_icon", rec::equipment::kAltIcon, 'h', 0},
        {"lock_shown", rec::equipment::kLockShown, 'b', 0},
        {"growth_multiple", rec::equipment::kGrowthMultiple, 'b', 0},
        {"flag1919", rec::equipment::kFlag1919, 'b', 0},
        {"may_drop", rec::equipment::kMayDrop, 'b', 0},
        {"destroy_only", rec::equipment::kDestroyOnly, 'b', 0},
        {"pick_up", rec::equipment::kPickUpValue, 'i', 0}}},
      {"pet",
       rec::pet::kSize,
       {{"id", rec::pet::kId, 'i', 0},
        {"name", rec::pet::kName, 's', rec::pet::kNameWidth},
        {"quality", rec::pet::kQuality, 'b', 0},
        {"sub_type", rec::pet::kSubType, 'h', 0},
        {"images", rec::pet::kImageCount, 'i', 0},
        {"icon", rec::pet::kIcon, 'i', 0},
        {"alt_icon", rec::pet::kAltIcon, 'h', 0},
        {"description", rec::pet::kDescription, 's', rec::pet::kDescriptionWidth},
        {"bind_on_use", rec::pet::kBindOnUse, 'b', 0},
        {"notice1", rec::pet::kNotice1, 'b', 0},
        {"notice2", rec::pet::kNotice2, 'b', 0},
        {"level_need", rec::pet::kLevelNeed, 'h', 0},
        {"talent_key", rec::pet::kTalentKey, 'h', 0},
        {"value_a", rec::pet::kValueA, 'i', 0},
        {"value_b", rec::pet::kValueB, 'i', 0},
        {"lock_shown", rec::pet::kLockShown, 'b', 0},
        {"divine", rec::pet::kDivine, 'b', 0},
        {"level", rec::pet::kLevel, 'h', 0},
        {"may_drop", rec::pet::kMayDrop, 'b', 0},
        {"destroy_only", rec::pet::kDestroyOnly, 'b', 0}}},
      {"card",
       rec::card::kSize,
       {{"id", rec::card::kId, 'i', 0},
        {"name", rec::card::kName, 's', rec::card::kNameWidth},
        {"sub_type", rec::card::kSubType, 'i', 0},
        {"quality", rec::card::kQuality, 'b', 0},
        {"icon", rec::card::kIcon, 'i', 0},
        {"alt_icon", rec::card::kAltIcon, 'h', 0},
        {"description", rec::card::kDescription, 's', rec::card::kDescriptionWidth},
        {"bind_on_use", rec::card::kBindOnUse, 'b', 0},
        {"show_binding", rec::card::kShowBinding, 'b', 0},
        {"vanishes", rec::card::kVanishes, 'b', 0},
        {"price", rec::card::kPrice, 'i', 0},
        {"lock_shown", rec::card::kLockShown, 'b', 0},
        {"max_stack", rec::card::kMaxStack, 'b', 0},
        {"may_drop", rec::card::kMayDrop, 'b', 0},
        {"destroy_only", rec::card::kDestroyOnly, 'b', 0}}},
      {"skill",
       rec::skill::kSize,
       {{"id", rec::skill::kId, 'i', 0},
        {"name", rec::skill::kName, 's', rec::skill::kNameWidth},
        {"icon", rec::skill::kIcon, 'i', 0},
        {"kind", rec::skill::kKind, 'b', 0},
        {"profession", rec::skill::kProfession, 'h', 0},
        {"cool_class", rec::skill::kCoolDownClass, 'b', 0},
        {"cast_kind", rec::skill::kShortcutCastKind, 'b', 0},
        {"rule_flags", rec::skill::kRuleFlags, 'h', 0},
        {"target", rec::skill::kTargetTemplate, 'i', 0},
        {"cast_flags", rec::skill::kCastFlags, 'h', 0},
        {"limit_value", rec::skill::kLimitValue, 'i', 0},
        {"effect0", rec::skill::kEffectCodes, 'h', 0},
        {"effect1", rec::skill::kEffectCodes + rec::skill::kEffectCodeStride, 'h', 0},
        {"max_level", rec::skill::kMaxLevel, 'b', 0},
        {"profession_byte", rec::skill::kProfessionByte, 'b', 0},
        {"cost_kind", rec::skill::kCostKind, 'b', 0},
        {"spirit_cost", rec::skill::kSpiritCost, 'i', 0},
        {"channel", rec::skill::kChannelFlag, 'h', 0},
        {"channel_time", rec::skill::kChannelTime, 'h', 0},
        {"second_cost", rec::skill::kSecondCost, 'h', 0},
        {"first_cost", rec::skill::kFirstCost, 'h', 0},
        {"required_item", rec::skill::kRequiredItem, 'i', 0},
        {"skill_type", rec::skill::kSkillType, 'b', 0},
        {"cast_time", rec::skill::kCastTime, 'h', 0},
        {"cool_down", rec::skill::kCoolDown, 'i', 0},
        {"description", rec::skill::kDescription, 's', rec::skill::kDescriptionWidth}}},
      {"battle_mount",
       rec::battle_mount::kSize,
       {{"id", 0, 'i', 0},
        {"icon", rec::battle_mount::kIcon, 'i', 0},
        {"name", rec::battle_mount::kName, 's', rec::battle_mount::kNameWidth},
        {"quality", rec::battle_mount::kQuality, 'b', 0},
        {"alt_icon", rec::battle_mount::kAltIcon, 'h', 0},
        {"bind_on_use", rec::battle_mount::kBindOnUse, 'b', 0},
        {"notice1", rec::battle_mount::kNotice1, 'b', 0},
        {"notice2", rec::battle_mount::kNotice2, 'b', 0},
        {"divine", rec::battle_mount::kDivine, 'b', 0}}},
      {"effect",
       rec::item_effect::kSize,
       {{"id", rec::item_effect::kItemId, 'i', 0}, {"effect", rec::item_effect::kEffect, 'i', 0}}},
      {"value", 8, {{"id", 0, 'i', 0}, {"value", rec::fifteen_values::kValue, 'i', 0}}},
      // The instance data of one item (stItemData) and its wire form.
      {"item_data",
       item_data::kSize,
       {{"uid", item_data::kUid, 'l', 0},
        {"cell", item_data::kCell, 'b', 0},
        {"data_kind", item_data::kDataKind, 'b', 0},
        {"id", item_data::kItemId, 'i', 0},
        {"count", item_data::kCount, 'b', 0},
        {"bound", item_data::kBound, 'b', 0},
        {"durability", item_data::kBlock + equip_data::kDurability, 'i', 0},
        {"max_durability", item_data::kBlock + equip_data::kMaxDurability, 'i', 0},
        {"time_kind", item_data::kTimeLimited, 'b', 0},
        {"seconds", item_data::kRemainSeconds, 'i', 0},
        {"byte25", 25, 'b', 0},
        {"lock_general", item_data::kLockTimeGeneral, 'i', 0},
        {"bind_kind", 90, 'b', 0},
        {"lock_battle_mount", item_data::kLockTimeBattleMount, 'i', 0},
        {"equip_time_kind", 182, 'b', 0},
        {"equip_seconds", 183, 'i', 0},
        {"lock_equip", item_data::kLockTimeEquip, 'i', 0},
        {"lock_card", item_data::kLockTimeCard, 'i', 0},
        {"lock_pet", item_data::kLockTimePet, 'i', 0}}},
      {"net_data",
       item_net_data::kSize,
       {{"uid", item_net_data::kUid, 'l', 0},
        {"id", item_net_data::kItemId, 'i', 0},
        {"data_kind", item_net_data::kDataKind, 'b', 0},
        {"count", item_net_data::kCount, 'b', 0},
        {"cell", item_net_data::kCell, 'b', 0},
        {"bound", item_net_data::kBound, 'b', 0},
        {"lock_pet", item_net_data::kBlock + item_data::kLockTimePet - item_data::kBlock, 'i', 0}}},
  };
  return s_kinds;
}

// Exact, case-sensitive search. The result points into the static table, so callers neither free
// it nor need to copy it; an unknown name gives null.
const stKind* FindKind(const std::string& strKind) {
  for (const stKind& kind : Kinds()) {
    if (strKind == kind.szKind) return &kind;
  }
  return nullptr;
}

// Writes the low nBytes of the value, lowest byte first: 300 (0x012C) as two bytes becomes 2C 01.
// Higher bytes are dropped, so 300 as one byte becomes 2C. Bytes that would fall past the end of
// the record are left out, which lets "@offset" names pass any offset. nBytes may be at most 8, or
// the shift would exceed the 64-bit value.
void PutInt(std::string& out, std::size_t nAt, std::int64_t nValue, std::size_t nBytes) {
  for (std::size_t i = 0; i < nBytes && nAt + i < out.size(); ++i) {
    // The cast to unsigned comes before the shift so that negative values give their two's
    // complement bytes: -1 fills the field with FF.
    out[nAt + i] = static_cast<char>((static_cast<std::uint64_t>(nValue) >> (8 * i)) & 0xFF);
  }
}

}  // namespace

// Gives the table's size, or 0 for an unknown kind; a "size" entry passed to BuildItemRecord has
// no influence on it.
int ItemRecordSize(const std::string& strKind) {
  const stKind* pKind = FindKind(strKind);
  return pKind != nullptr ? static_cast<int>(pKind->nSize) : 0;
}

// Returns false for an unknown kind or field name, with a message if pError is given; *pOut is
// then left as it was, because the record is assembled in a local string and moved out at the end.
// pOut must not be null. The map hands out names in sorted order and '@' sorts before lower-case
// letters, so a table field overwrites "@offset" bytes at the same place. Among "@offset" names
// the order is that of text: "@100" comes before "@20".
bool BuildItemRecord(const std::string& strKind, const std::map<std::string, ItemFieldValue>& fields,
                     std::string* pOut, std::string* pError) {
  const stKind* pKind = FindKind(strKind);
  if (pKind == nullptr) {
    if (pError != nullptr) *pError = "unknown record kind " + strKind;
    return false;
  }
  // The zero fill gives fields that are not mentioned the value 0 and ends texts shorter than
  // their field.
  std::string out(pKind->nSize, '\0');
  for (const auto& [strName, value] : fields) {
    // Not a field but the wanted length of the result, applied after the loop. Without this skip
    // it would be rejected as an unknown field.
    if (strName == "size") continue;
    if (!strName.empty() && strName[0] == '@') {
      // A field of the record's arrays by its offset: "@822:b" (a byte, h
      // or i for 16 and 32 bits) or "@604" (raw bytes).
      const std::size_t nColon = strName.find(':');
      // The number parse stops at the colon, so "@822:b" gives 822; a name without digits after
      // the '@' gives 0.
      const std::size_t nAt = static_cast<std::size_t>(std::strtoul(strName.c_str() + 1, nullptr, 10));
      // The letter behind the colon picks the type. With no colon, or nothing after it, the value
      // is taken as raw bytes: "@822:b" gives 'b', "@604" gives 's'.
      const char chType = nColon != std::string::npos && nColon + 1 < strName.size() ? strName[nColon + 1] : 's';
      if (chType == 's') {
        const std::string* pText = std::get_if<std::string>(&value);
        // Copies the bytes as they are, zero bytes included, adds no terminator and stops at the
        // record's end. A number under a raw name writes nothing.
        for (std::size_t i = 0; pText != nullptr && i < pText->size() && nAt + i < out.size(); ++i) out[nAt + i] = (*pText)[i];
        continue;
      }
      const std::int64_t* pNumber = std::get_if<std::int64_t>(&value);
      // Letters other than b and h take four bytes here, so eight-byte values are written through
      // table fields of type 'l'. A text value counts as 0.
      PutInt(out, nAt, pNumber != nullptr ? *pNumber : 0, chType == 'b' ? 1 : chType == 'h' ? 2 : 4);
      continue;
    }
    const stField* pField = nullptr;
    // The search runs on after a match, so of two rows with the same name the later one would win.
    for (const stField& field : pKind->fields) {
      if (strName == field.szName) pField = &field;
    }
    // A misspelt name fails the whole build instead of leaving its field silently at zero.
    if (pField == nullptr) {
      if (pError != nullptr) *pError = "unknown field " + strName + " of " + strKind;
      return false;
    }
    if (pField->chType == 's') {
      // A text fills at most its field; one that fills it has no terminator.
      const std::string* pText = std::get_if<std::string>(&value);
      // A number given for a text field is written as its decimal digits, 12 as "12".
      const std::string text = pText != nullptr ? *pText : std::to_string(std::get<std::int64_t>(value));
      // Cuts at the field's width so the next field stays intact: "sword" in a field of four bytes
      // becomes "swor".
      const std::size_t n = text.size() < pField->nWidth ? text.size() : pField->nWidth;
      std::memcpy(&out[pField->nOffset], text.data(), n);
      continue;
    }
    // A text given for a numeric field stores 0 and is not reported as an error.
    const std::int64_t* pNumber = std::get_if<std::int64_t>(&value);
    const std::int64_t n = pNumber != nullptr ? *pNumber : 0;
    // The table's letters give 1, 2, 8 or, for 'i', 4 bytes.
    const std::size_t nBytes = pField->chType == 'b' ? 1 : pField->chType == 'h' ? 2 : pField->chType == 'l' ? 8 : 4;
    PutInt(out, pField->nOffset, n, nBytes);
  }
  // Resizing comes last, so values are placed against the kind's own size: bytes added by a larger
  // "size" are zero and cannot be set by a field, while a smaller one cuts off values already
  // written.
  auto itSize = fields.find("size");
  if (itSize != fields.end()) {
    // A "size" given as text is ignored and the record keeps its normal length.
    if (const std::int64_t* pSize = std::get_if<std::int64_t>(&itSize->second)) {
      // For the 8-byte "value" kind, 10 appends two zero bytes and 4 leaves just the id. Zero and
      // negative sizes give an empty record; the test keeps a negative number from turning into a
      // huge unsigned length.
      out.resize(static_cast<std::size_t>(*pSize > 0 ? *pSize : 0), '\0');
    }
  }
  *pOut = std::move(out);
  return true;
}

}  // namespace harness
