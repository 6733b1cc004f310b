/*
 * Turns an item into tooltip text. The dispatcher first sorts out the view kinds with layouts of
 * their own, then maps the record's class byte and sub-type to a composite, whose table row names
 * the sections to write in order. The footer follows the composite. The builders that return text
 * run the same steps into static buffers and hand back a pointer into them, so a result is
 * overwritten by the next call of the same builder.
 */
#include "items/views/TipBuilders.h"

#include "contracts/Itemwise.h"
#include "framework/HeaderTexts.h"
#include "items/records/ItemRecords.h"
#include "items/views/ItemViewHost.h"
#include "items/views/TipSections.h"
#include "items/views/TipTexts.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Records.h"

namespace item_tips {
namespace {

// The composite builders, each a fixed sequence of sections.
enum Composite : int {
  // The values double as row indexes into kComposites, so a new composite needs its row at the
  // same position there.
  COMPOSITE_GENERIC,
  COMPOSITE_SKILL_ITEM,
  COMPOSITE_SKILL_BOOK,
  COMPOSITE_KIND_LABEL,
  COMPOSITE_SUB_TYPED,
  COMPOSITE_CONSUMABLE,
  COMPOSITE_CONSUMABLE_TERRITORY,
  COMPOSITE_THREE_VALUE,
  COMPOSITE_TARGET,
  COMPOSITE_CHECK,
  COMPOSITE_BEAD,
  COMPOSITE_USES,
  COMPOSITE_MODULE,
  COMPOSITE_BOOK,
  // Has a builder that can decline the item, in which case the generic row is used.
  COMPOSITE_ESSENCE,
  COMPOSITE_STONE_GEAR,
  // Must stay last, because the row count check is computed from it. Choose does not return it; it
  // is reached through BuildKind5Tip.
  COMPOSITE_LIST,
};

// The class byte is compared as a character, and a sub-type has meaning only within its class.
// Class ':' with sub-type 154 gives the check composite, but 154 under 'D' gives the generic one.
// Unlisted classes and sub-types fall to a default, so every item with a record gets a composite.
Composite Choose(int nClass, int nSubType) {
  switch (nClass) {
    case '=': return nSubType == 48 ? COMPOSITE_SKILL_BOOK : COMPOSITE_SKILL_ITEM;
    case '>': return COMPOSITE_KIND_LABEL;
    case 'C': return nSubType == 230 ? COMPOSITE_STONE_GEAR : COMPOSITE_SUB_TYPED;
    case ':':
      switch (nSubType) {
        case 78: return COMPOSITE_THREE_VALUE;
        case 10: return COMPOSITE_TARGET;
        case 154: return COMPOSITE_CHECK;
        case 262: return COMPOSITE_BEAD;
        case 268: return COMPOSITE_CONSUMABLE_TERRITORY;
        default: return COMPOSITE_CONSUMABLE;
      }
    case 'D': return COMPOSITE_GENERIC;
    case '3': return COMPOSITE_USES;
    case 'F': return COMPOSITE_MODULE;
    case '8': return nSubType == 208 || nSubType == 209 ? COMPOSITE_BOOK : COMPOSITE_GENERIC;
    case 'H': return nSubType == 259 || nSubType == 260 ? COMPOSITE_ESSENCE : COMPOSITE_GENERIC;
    default: return COMPOSITE_GENERIC;
  }
}

// These four ids bypass the composites: the dispatcher writes their counter text and returns
// without a footer.
bool IsCounterItem(int nId) { return nId == 20758010 || nId == 20758020 || nId == 20758030 || nId == 20758040; }

// The sections of the composites, in the order the composites list them.
enum Section : unsigned char {
  // Has to be 0: the entries a table row leaves out are zero-initialised and thereby end the row.
  S_END = 0,
  S_NAME,
  S_NAME_PREFIX_128,     // the name, with a prefix for sub-type 128
  S_BOOK,                // the skill book's name, bind and learned-skill block
  S_SUB_TYPE_NAME,
  S_CLASS_NAME,
  S_BIND,
  S_KIND_SKILL_ITEM,     // a kind label of each composite that has one
  S_KIND_LABEL,
  S_KIND_SUB_TYPED,
  S_SUB_TYPE_LABEL,      // sub-types 40/42, 41/43, 45/46
  S_SKILL_FAMILY,
  S_NOT_FOR_SALE,        // the fixed line of a list item without the price flag
  S_DESCRIPTION,
  S_DESCRIPTION_WITH_ITEM,
  S_PROFESSION,
  S_LEVEL_RANGE,
  S_LEVEL_RANGE_PREFIX,
  S_LEVEL_NEED,
  S_PRICE,
  S_MODULE_COUNT,
  S_TIMED_USE,
  S_TIMED_KIND,
  S_REMAINING_USES,
  S_THREE_VALUES,
  S_TARGET_LINES,
  S_CHECK_LINE,
  S_BEAD_BLOCK,
  S_MODULE_LINES_A,
  S_MODULE_LINES_B,
  S_BOOK_EXPERIENCE,
  S_BOOK_EXPERIENCE_LINE,
  S_COUNTS_LINE,
  S_LIST,
  S_TERRITORY,
};

// The longest row, that of the module composite, has 11 sections, which leaves room for its
// terminator. A row of all 14 would still end, because the loop in WriteComposite is bounded by
// the array.
constexpr int kMaxSections = 14;
// Each composite's sections (up to the first S_END).
const Section kComposites[][kMaxSections] = {
    /* GENERIC */ {S_NAME, S_SUB_TYPE_NAME, S_BIND, S_DESCRIPTION, S_LEVEL_RANGE, S_PRICE, S_MODULE_COUNT, S_TIMED_USE,
                   S_TIMED_KIND},
    /* SKILL_ITEM */ {S_NAME, S_KIND_SKILL_ITEM, S_SKILL_FAMILY, S_BIND, S_DESCRIPTION, S_PROFESSION, S_LEVEL_RANGE,
                      S_PRICE},
    /* SKILL_BOOK */ {S_BOOK, S_LEVEL_RANGE_PREFIX, S_PRICE},
    /* KIND_LABEL */ {S_NAME, S_KIND_LABEL, S_SUB_TYPE_LABEL, S_BIND, S_DESCRIPTION, S_LEVEL_RANGE_PREFIX, S_PRICE},
    /* SUB_TYPED */ {S_NAME, S_KIND_SUB_TYPED, S_SUB_TYPE_NAME, S_BIND, S_DESCRIPTION, S_LEVEL_RANGE_PREFIX, S_PRICE,
                     S_TIMED_USE, S_TIMED_KIND},
    /* CONSUMABLE */ {S_NAME_PREFIX_128, S_BIND, S_REMAINING_USES, S_DESCRIPTION_WITH_ITEM, S_LEVEL_RANGE, S_PRICE,
                      S_MODULE_COUNT, S_TIMED_USE, S_TIMED_KIND},
    /* CONSUMABLE_TERRITORY */ {S_NAME_PREFIX_128, S_BIND, S_REMAINING_USES, S_DESCRIPTION_WITH_ITEM, S_LEVEL_RANGE,
                                S_PRICE, S_MODULE_COUNT, S_TIMED_USE, S_TIMED_KIND, S_TERRITORY},
    /* THREE_VALUE */ {S_NAME, S_BIND, S_THREE_VALUES, S_DESCRIPTION},
    /* TARGET */ {S_NAME, S_BIND, S_TARGET_LINES, S_DESCRIPTION},
    /* CHECK */ {S_NAME, S_BIND, S_REMAINING_USES, S_DESCRIPTION_WITH_ITEM, S_LEVEL_RANGE, S_PRICE, S_TIMED_USE,
                 S_TIMED_KIND, S_CHECK_LINE},
    /* BEAD */ {S_NAME, S_SUB_TYPE_NAME, S_BIND, S_BEAD_BLOCK, S_LEVEL_RANGE, S_PRICE, S_TIMED_USE, S_TIMED_KIND},
    /* USES */ {S_NAME, S_SUB_TYPE_NAME, S_BIND, S_REMAINING_USES, S_DESCRIPTION, S_LEVEL_RANGE, S_PRICE,
                S_MODULE_COUNT, S_TIMED_USE, S_TIMED_KIND},
    /* MODULE */ {S_NAME, S_SUB_TYPE_NAME, S_BIND, S_MODULE_LINES_A, S_LEVEL_RANGE, S_MODULE_LINES_B, S_DESCRIPTION,
                  S_PRICE, S_MODULE_COUNT, S_TIMED_USE, S_TIMED_KIND},
    /* BOOK */ {S_NAME, S_SUB_TYPE_NAME, S_BIND, S_BOOK_EXPERIENCE, S_BOOK_EXPERIENCE_LINE, S_LEVEL_NEED, S_PRICE,
                S_TIMED_USE, S_TIMED_KIND},
    /* ESSENCE and STONE_GEAR have builders of their own */ {},
    {},
    /* LIST */ {S_NAME, S_CLASS_NAME, S_BIND, S_NOT_FOR_SALE, S_DESCRIPTION, S_COUNTS_LINE, S_LIST, S_PRICE,
                S_TIMED_USE, S_TIMED_KIND},
};
// Proves the number of rows only. Two rows in swapped places would compile and give items the
// wrong layout.
static_assert(sizeof kComposites / sizeof kComposites[0] == COMPOSITE_LIST + 1, "one row per composite");

void WriteKindLine(const char* szLabel, CTipWriter& out) { out << szLabel << '\n'; }

// Maps one table entry to its writer. Some writers serve two entries that differ in an argument,
// so a new variant needs an entry here and not a second writer. Many sections write nothing when
// their data is absent, so a row lists what may appear, not what must.
void WriteSection(const stTipItem& t, Section eSection, CTipWriter& out) {
  const stTipTexts& texts = TipTexts();
  switch (eSection) {
    case S_END: break;
    case S_NAME: WriteName(t, out); break;
    case S_NAME_PREFIX_128: WriteName(t, out, {}, t.nSubType == 128 ? texts.szPrefix128 : nullptr); break;
    case S_BOOK: WriteSkillBook(t, out); break;
    case S_SUB_TYPE_NAME: WriteSubTypeName(t, out); break;
    case S_CLASS_NAME: WriteClassName(t, out); break;
    case S_BIND: WriteBind(t, out); break;
    case S_KIND_SKILL_ITEM: WriteKindLine(texts.szKindSkillItem, out); break;
    case S_KIND_LABEL: WriteKindLine(texts.szKindLabel, out); break;
    case S_KIND_SUB_TYPED: WriteKindLine(texts.szKindSubTyped, out); break;
    case S_SUB_TYPE_LABEL: {
      const int s = t.nSubType;
      // Other sub-types give -1 and no line: 42 takes label 0, 43 label 1 and 46 label 2, while 44
      // takes none.
      const int nLabel = s == 40 || s == 42 ? 0 : s == 41 || s == 43 ? 1 : s == 45 || s == 46 ? 2 : -1;
      if (nLabel >= 0) WriteKindLine(texts.aszSubTypeLabels[nLabel], out);
      break;
    }
    case S_SKILL_FAMILY: WriteSkillFamily(t, out); break;
    case S_NOT_FOR_SALE:
      // WritePrice needs this same flag to be nonzero, so a list item cannot show both this line
      // and a price.
      if (t.rec.U8(item_records::general::kPriceAllowed) == 0) WriteKindLine(texts.szNotForSale, out);
      break;
    case S_DESCRIPTION: WriteDescription(t, out, false); break;
    case S_DESCRIPTION_WITH_ITEM: WriteDescription(t, out, true); break;
    case S_PROFESSION: WriteProfessionLine(t, out); break;
    case S_LEVEL_RANGE: WriteLevelRange(t, out, false); break;
    case S_LEVEL_RANGE_PREFIX: WriteLevelRange(t, out, true); break;
    case S_LEVEL_NEED: WriteLevelNeed(t, out); break;
    case S_PRICE: WritePrice(t, out); break;
    case S_MODULE_COUNT: WriteModuleCount(t.pItem, 1, false, out); break;
    case S_TIMED_USE: WriteTimedUse(t, out); break;
    case S_TIMED_KIND: WriteTimedKind(t, out); break;
    case S_REMAINING_USES: WriteRemainingUses(t, out); break;
    case S_THREE_VALUES: WriteThreeValues(t, out); break;
    case S_TARGET_LINES: WriteTargetLines(t, out); break;
    case S_CHECK_LINE: WriteCheckLine(t, out); break;
    case S_BEAD_BLOCK: WriteBeadBlock(t, out); break;
    // The module text comes in two halves because the level range stands between them in the row.
    case S_MODULE_LINES_A: WriteModuleLines(t, out, false); break;
    case S_MODULE_LINES_B: WriteModuleLines(t, out, true); break;
    case S_BOOK_EXPERIENCE: WriteBookExperience(t, out); break;
    case S_BOOK_EXPERIENCE_LINE: WriteBookExperienceLine(t, out); break;
    case S_COUNTS_LINE: WriteCountsLine(t, out); break;
    case S_LIST: WriteList(t, out); break;
    case S_TERRITORY: WriteTerritory(t, out); break;
  }
}

void WriteComposite(stTipItem& t, Composite eComposite, CTipWriter& out) {
  // A true result means that the essence text is complete, so no table section may follow it.
  if (eComposite == COMPOSITE_ESSENCE && WriteEssence(t, out)) return;
  if (eComposite == COMPOSITE_STONE_GEAR) {
    // Stone gear has no fallback: its table row is empty, and falling through would add nothing.
    WriteStoneGear(t, out);
    return;
  }
  // An essence without data or attribute table is a generic item.
  const Composite eRow = eComposite == COMPOSITE_ESSENCE ? COMPOSITE_GENERIC : eComposite;
  for (Section eSection : kComposites[eRow]) {
    // Stops at the first terminator. A section placed after one in a row would never be written.
    if (eSection == S_END) break;
    WriteSection(t, eSection, out);
  }
}

// The builders' buffers, one each, and their texts.
struct stBuilderBuffer {
  char szTip[kItemTipBufferSize] = {};
  std::string text;
};
// Separate buffers let the text of one builder stay valid while another runs, for instance when
// two tips are compared. They are plain globals without a lock, so the builders are not to be run
// on several threads at once.
stBuilderBuffer g_dispatched, g_list, g_spirit, g_generic;

}  // namespace

// The text goes to the caller's string, so a view can use the dispatcher with a buffer of its own.
// Four paths leave without the common footer: equipment and battle mounts, weapon spirits, class
// 74 items and counter items.
void WriteItemTip(IItemInstance* pItem, std::string& text) {
  CTipWriter out(text);
  IItemViewHost* pHost = ItemViewHost();
  if (pItem == nullptr || pHost == nullptr) return;
  const int nKind = pItem->GetKind();
  // Tested before the item is gathered, since nothing is written for these two kinds.
  if (nKind == ITEM_TYPE_EQUIPMENT || nKind == ITEM_TYPE_BATTLE_MOUNT) return;
  stTipItem t = MakeTipItem(*pHost, pItem);
  if (nKind == ITEM_TYPE_WEAPON_SPIRIT) {
    WriteWeaponSpirit(t, out);
    return;
  }
  if (nKind == ITEM_TYPE_CLASS_74) {
    WriteGrid(t, out);
    return;
  }
  // An item without its record has nothing to show but its lock.
  if (t.rec.Size() != 0) {
    // The id test has to precede Choose, which sees only class and sub-type and would pick a
    // composite for these items.
    if (IsCounterItem(t.nId)) {
      WriteCounter(t, out);
      return;
    }
    WriteComposite(t, Choose(t.nClass, t.nSubType), out);
  }
  WriteFooter(pItem, out);
}

const char* BuildItemTip(IItemInstance* pItem) {
  WriteItemTip(pItem, g_dispatched.text);
  return FinishTip(g_dispatched.szTip, g_dispatched.text, false);
}

// A composite called by a view directly, with the footer, into its own
// buffer.
const char* BuildComposite(Composite eComposite, IItemInstance* pItem, stBuilderBuffer& buffer) {
  // Unlike the dispatcher, this path tests neither the kind nor the presence of a record: the
  // caller has already decided on the composite. With a null item or host it still finishes the
  // buffer and returns it.
  CTipWriter out(buffer.text);
  IItemViewHost* pHost = ItemViewHost();
  if (pItem != nullptr && pHost != nullptr) {
    stTipItem t = MakeTipItem(*pHost, pItem);
    WriteComposite(t, eComposite, out);
    WriteFooter(pItem, out);
  }
  return FinishTip(buffer.szTip, buffer.text, false);
}

// The kind-5 composite of the general view is the list builder: the only
// composite with the item class line.
const char* BuildKind5Tip(IItemInstance* pItem) { return BuildComposite(COMPOSITE_LIST, pItem, g_list); }

// The result is 1 when the spirit's record was found and its tooltip
// written, else 0.
const char* BuildWeaponSpiritTip(IItemInstance* pItem, int* pResult) {
  CTipWriter out(g_spirit.text);
  IItemViewHost* pHost = ItemViewHost();
  bool bWritten = false;
  // The footer is not added, as in the dispatcher's own weapon-spirit branch.
  if (pItem != nullptr && pHost != nullptr) bWritten = WriteWeaponSpirit(MakeTipItem(*pHost, pItem), out);
  // The result is set on every path, so a caller that passes a pointer gets 0 for a null item too.
  // A null pointer means that the result is not wanted.
  if (pResult != nullptr) *pResult = bWritten ? 1 : 0;
  return FinishTip(g_spirit.szTip, g_spirit.text, false);
}

// Skips Choose, so even an item of class '=' gets the generic layout here.
const char* BuildGenericTip(IItemInstance* pItem) { return BuildComposite(COMPOSITE_GENERIC, pItem, g_generic); }

}  // namespace item_tips
