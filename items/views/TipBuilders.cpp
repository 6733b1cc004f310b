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
  COMPOSITE_ESSENCE,
  COMPOSITE_STONE_GEAR,
  COMPOSITE_LIST,
};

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

bool IsCounterItem(int nId) { return nId == 20758010 || nId == 20758020 || nId == 20758030 || nId == 20758040; }

void WriteKindLine(const char* szLabel, CTipWriter& out) { out << szLabel << '\n'; }

void WriteGeneric(const stTipItem& t, CTipWriter& out) {
  WriteName(t, out);
  WriteSubTypeName(t, out);
  WriteBind(t, out);
  WriteDescription(t, out, false);
  WriteLevelRange(t, out, false);
  WritePrice(t, out);
  WriteModuleCount(t.pItem, 1, false, out);
  WriteTimedUse(t, out);
  WriteTimedKind(t, out);
}

void WriteListComposite(const stTipItem& t, CTipWriter& out) {
  WriteName(t, out);
  WriteClassName(t, out);
  WriteBind(t, out);
  if (t.rec.U8(item_records::general::kPriceAllowed) == 0) out << TipTexts().szNotForSale << '\n';
  WriteDescription(t, out, false);
  WriteCountsLine(t, out);
  WriteList(t, out);
  WritePrice(t, out);
  WriteTimedUse(t, out);
  WriteTimedKind(t, out);
}

void WriteComposite(stTipItem& t, Composite eComposite, CTipWriter& out) {
  const stTipTexts& texts = TipTexts();
  switch (eComposite) {
    case COMPOSITE_GENERIC:
      WriteGeneric(t, out);
      break;
    case COMPOSITE_SKILL_ITEM:
      WriteName(t, out);
      WriteKindLine(texts.szKindSkillItem, out);
      WriteSkillFamily(t, out);
      WriteBind(t, out);
      WriteDescription(t, out, false);
      WriteProfessionLine(t, out);
      WriteLevelRange(t, out, false);
      WritePrice(t, out);
      break;
    case COMPOSITE_SKILL_BOOK:
      WriteSkillBook(t, out);
      WriteLevelRange(t, out, true);
      WritePrice(t, out);
      break;
    case COMPOSITE_KIND_LABEL: {
      WriteName(t, out);
      WriteKindLine(texts.szKindLabel, out);
      const int s = t.nSubType;
      if (s == 40 || s == 42) WriteKindLine(texts.aszSubTypeLabels[0], out);
      if (s == 41 || s == 43) WriteKindLine(texts.aszSubTypeLabels[1], out);
      if (s == 45 || s == 46) WriteKindLine(texts.aszSubTypeLabels[2], out);
      WriteBind(t, out);
      WriteDescription(t, out, false);
      WriteLevelRange(t, out, true);
      WritePrice(t, out);
      break;
    }
    case COMPOSITE_SUB_TYPED:
      WriteName(t, out);
      WriteKindLine(texts.szKindSubTyped, out);
      WriteSubTypeName(t, out);
      WriteBind(t, out);
      WriteDescription(t, out, false);
      WriteLevelRange(t, out, true);
      WritePrice(t, out);
      WriteTimedUse(t, out);
      WriteTimedKind(t, out);
      break;
    case COMPOSITE_CONSUMABLE:
    case COMPOSITE_CONSUMABLE_TERRITORY:
      WriteName(t, out, {}, t.nSubType == 128 ? texts.szPrefix128 : nullptr);
      WriteBind(t, out);
      WriteRemainingUses(t, out);
      WriteDescription(t, out, true);
      WriteLevelRange(t, out, false);
      WritePrice(t, out);
      WriteModuleCount(t.pItem, 1, false, out);
      WriteTimedUse(t, out);
      WriteTimedKind(t, out);
      if (eComposite == COMPOSITE_CONSUMABLE_TERRITORY) WriteTerritory(t, out);
      break;
    case COMPOSITE_THREE_VALUE:
      WriteName(t, out);
      WriteBind(t, out);
      WriteThreeValues(t, out);
      WriteDescription(t, out, false);
      break;
    case COMPOSITE_TARGET:
      WriteName(t, out);
      WriteBind(t, out);
      WriteTargetLines(t, out);
      WriteDescription(t, out, false);
      break;
    case COMPOSITE_CHECK:
      WriteName(t, out);
      WriteBind(t, out);
      WriteRemainingUses(t, out);
      WriteDescription(t, out, true);
      WriteLevelRange(t, out, false);
      WritePrice(t, out);
      WriteTimedUse(t, out);
      WriteTimedKind(t, out);
      WriteCheckLine(t, out);
      break;
    case COMPOSITE_BEAD:
      WriteName(t, out);
      WriteSubTypeName(t, out);
      WriteBind(t, out);
      WriteBeadBlock(t, out);
      WriteLevelRange(t, out, false);
      WritePrice(t, out);
      WriteTimedUse(t, out);
      WriteTimedKind(t, out);
      break;
    case COMPOSITE_USES:
      WriteName(t, out);
      WriteSubTypeName(t, out);
      WriteBind(t, out);
      WriteRemainingUses(t, out);
      WriteDescription(t, out, false);
      WriteLevelRange(t, out, false);
      WritePrice(t, out);
      WriteModuleCount(t.pItem, 1, false, out);
      WriteTimedUse(t, out);
      WriteTimedKind(t, out);
      break;
    case COMPOSITE_MODULE:
      WriteName(t, out);
      WriteSubTypeName(t, out);
      WriteBind(t, out);
      WriteModuleLines(t, out, false);
      WriteLevelRange(t, out, false);
      WriteModuleLines(t, out, true);
      WriteDescription(t, out, false);
      WritePrice(t, out);
      WriteModuleCount(t.pItem, 1, false, out);
      WriteTimedUse(t, out);
      WriteTimedKind(t, out);
      break;
    case COMPOSITE_BOOK:
      WriteName(t, out);
      WriteSubTypeName(t, out);
      WriteBind(t, out);
      WriteBookExperience(t, out);
      WriteBookExperienceLine(t, out);
      WriteLevelNeed(t, out);
      WritePrice(t, out);
      WriteTimedUse(t, out);
      WriteTimedKind(t, out);
      break;
    case COMPOSITE_ESSENCE:
      if (!WriteEssence(t, out)) WriteGeneric(t, out);
      break;
    case COMPOSITE_STONE_GEAR:
      WriteStoneGear(t, out);
      break;
    case COMPOSITE_LIST:
      WriteListComposite(t, out);
      break;
  }
}

// The builders' buffers, one each, and their texts.
struct stBuilderBuffer {
  char szTip[kItemTipBufferSize] = {};
  std::string text;
};
stBuilderBuffer g_dispatched, g_list, g_spirit, g_generic;

}  // namespace

void WriteItemTip(IItemInstance* pItem, std::string& text) {
  CTipWriter out(text);
  IItemViewHost* pHost = ItemViewHost();
  if (pItem == nullptr || pHost == nullptr) return;
  const int nKind = pItem->GetKind();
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

// The kind-5 composite of the general view is the list builder: the only
// composite with the item class line.
const char* BuildKind5Tip(IItemInstance* pItem) {
  CTipWriter out(g_list.text);
  IItemViewHost* pHost = ItemViewHost();
  if (pItem != nullptr && pHost != nullptr) {
    stTipItem t = MakeTipItem(*pHost, pItem);
    WriteComposite(t, COMPOSITE_LIST, out);
    WriteFooter(pItem, out);
  }
  return FinishTip(g_list.szTip, g_list.text, false);
}

// The result is 1 when the spirit's record was found and its tooltip
// written, else 0.
const char* BuildWeaponSpiritTip(IItemInstance* pItem, int* pResult) {
  CTipWriter out(g_spirit.text);
  IItemViewHost* pHost = ItemViewHost();
  bool bWritten = false;
  if (pItem != nullptr && pHost != nullptr) bWritten = WriteWeaponSpirit(MakeTipItem(*pHost, pItem), out);
  if (pResult != nullptr) *pResult = bWritten ? 1 : 0;
  return FinishTip(g_spirit.szTip, g_spirit.text, false);
}

const char* BuildGenericTip(IItemInstance* pItem) {
  CTipWriter out(g_generic.text);
  IItemViewHost* pHost = ItemViewHost();
  if (pItem != nullptr && pHost != nullptr) {
    WriteGeneric(MakeTipItem(*pHost, pItem), out);
    WriteFooter(pItem, out);
  }
  return FinishTip(g_generic.szTip, g_generic.text, false);
}

}  // namespace item_tips
