// Item names and colours of the item-logic module: quality tags and colour
// values, coloured and link names in their 256-byte buffers, names in the
// caller's buffer, and the key and id names of the static tables.
#include <cstring>
#include <string>

#include "framework/HeaderTexts.h"
#include "items/itemwise/Itemwise.h"
#include "items/texts/ItemTextTables.h"
#include "items/texts/TextCopy.h"
#include "protocol/items/Records.h"

namespace {
constexpr int kNameBufferSize = 256;
char g_szColoredName[kNameBufferSize];
char g_szLinkName[kNameBufferSize];

const char* DefaultName() { return MV_TEXT("未知物品"); }
// The coloured name of an equipment, pet or card item: its colour text and
// its name, then the reset tag.
const char* ColouredFormat() { return MV_TEXT("%s%s/C00"); }

// The colour text before a coloured name: header texts 1 to 8 for
// qualities 1 to 8; quality 0 gets no colour tag.
const char* NameColour(int nQuality) { return nQuality >= 1 && nQuality <= 8 ? HeaderText(nQuality) : ""; }

bool IsGeneralNameType(int nType) {
  switch (nType) {
    case ITEM_TYPE_CONSUMABLE: case ITEM_TYPE_QUEST: case ITEM_TYPE_PACKAGE: case ITEM_TYPE_ITEM_SKILL:
    case ITEM_TYPE_MOUNT: case ITEM_TYPE_CLASS_70: case ITEM_TYPE_WEAPON_SPIRIT:
      return true;
    default:
      return false;
  }
}

// Appends at most 255 bytes of a text, as the name buffers do per part.
void AppendCut(std::string& s, std::string_view text) { s.append(text.substr(0, GbkPrefixLength(text, kNameBufferSize - 1))); }
}  // namespace

const char* CItemwise::GetQualityTag(int nQuality) {
  return m_aszQualityTags[static_cast<unsigned>(nQuality) <= 4u ? nQuality : 0];
}

const char* CItemwise::GetQualityTagById(int nId) { return GetQualityTag(m_records.Quality(nId)); }

int CItemwise::GetQualityColor(int nQuality) {
  return m_anQualityColors[static_cast<unsigned>(nQuality) <= 4u ? nQuality : 0];
}

int CItemwise::GetInstanceQuality(IItemInstance* pItem) {
  if (pItem == nullptr || m_records.RecordOf(pItem->GetId()) == nullptr) return -1;
  if (pItem->GetKind() == ITEM_TYPE_EQUIPMENT) {
    IItem* pView = pItem->GetView();
    return pView != nullptr ? static_cast<IEquipItem*>(pView)->GetQuality() : -1;
  }
  return GetItemQuality(pItem->GetId());
}

const char* CItemwise::GetKeyName(int nKey) { return item_texts::KeyName(nKey); }
const char* CItemwise::GetIdName(int nId) { return item_texts::AttributeName(nId); }

namespace {
// The coloured name as GetColoredItemName and GetItemLinkName build it.
void BuildColouredName(CItemwise& module, CItemRecords& records, int nId, bool bLink, char* pOut) {
  const int nType = records.TypeOf(nId);
  const std::string_view name = records.Name(nId);
  std::string s;
  if (IsGeneralNameType(nType) && records.RecordIn(nType, nId) != nullptr) {
    AppendCut(s, module.GetQualityTag(records.Quality(nId)));
    if (bLink) s += "【";
    AppendCut(s, name);
    if (bLink) s += "】";
    AppendCut(s, module.GetQualityTag(0));
  } else {
    const int nQuality = records.Quality(nId);
    const bool bColoured = (nType == ITEM_TYPE_EQUIPMENT || nType == ITEM_TYPE_PET || nType == ITEM_TYPE_CARD) &&
                           !name.empty() && nQuality >= 0 && nQuality <= 8;
    char szName[kNameBufferSize];
    CopyGbkText(szName, sizeof szName, bColoured ? name : std::string_view(DefaultName()));
    char szText[kNameBufferSize];
    SafeSprintf(szText, sizeof szText, ColouredFormat(), bColoured ? NameColour(nQuality) : module.GetQualityTag(0),
                szName);
    s = szText;
  }
  CopyGbkText(pOut, kNameBufferSize, s);
}
}  // namespace

const char* CItemwise::GetColoredItemName(int nId) {
  BuildColouredName(*this, m_records, nId, false, g_szColoredName);
  return g_szColoredName;
}

const char* CItemwise::GetItemLinkName(int nId) {
  BuildColouredName(*this, m_records, nId, true, g_szLinkName);
  return g_szLinkName;
}

char* CItemwise::FormatItemName(int nId, char* pBuf, unsigned* pLen) {
  if (pBuf == nullptr || pLen == nullptr || nId == 0) return nullptr;
  if (*pLen < static_cast<unsigned>(kNameBufferSize)) {
    *pLen = kNameBufferSize;
    return nullptr;
  }
  const std::size_t nSize = *pLen;
  std::memset(pBuf, 0, nSize);
  CopyGbkText(pBuf, nSize, DefaultName());
  const int nType = m_records.TypeOf(nId);
  const CByteReader r = m_records.Reader(nType, m_records.RecordIn(nType, nId));
  if (r.Size() == 0) return pBuf;
  std::string_view name;
  int nQuality = 0;
  if (IsGeneralNameType(nType) || nType == ITEM_TYPE_CLASS_74) {
    name = r.Text(item_records::general::kName, item_records::general::kNameWidth);
    nQuality = r.I8(item_records::general::kQuality);
  } else if (nType == ITEM_TYPE_EQUIPMENT) {
    name = r.Text(item_records::equipment::kName, item_records::equipment::kNameWidth);
    nQuality = r.I8(item_records::equipment::kQuality);
  } else if (nType == ITEM_TYPE_PET) {
    name = r.Text(item_records::pet::kName, item_records::pet::kNameWidth);
    nQuality = r.I8(item_records::pet::kQuality);
  } else if (nType == ITEM_TYPE_CARD) {
    name = r.Text(item_records::card::kName, item_records::card::kNameWidth);
    nQuality = r.I8(item_records::card::kQuality);
  } else {
    return pBuf;
  }
  const std::string text = std::string(nQuality >= 1 && nQuality <= 8 ? NameColour(nQuality) : "/C00") +
                           std::string(name) + "/C00";
  CopyGbkText(pBuf, nSize, text);
  return pBuf;
}
