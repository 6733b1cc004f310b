// The equipment tooltip: title with refine level, binding, restrictions,
// requirements, attack and attribute lines with their refine bonus, extra
// and fashion attributes, soul skill, sockets, suit, head-decoration
// growth, durability, price, count, time limit and the common footer.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "framework/Helpers.h"
#include "framework/HeaderTexts.h"
#include "host/world/ItemTipModules.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/records/RecordRows.h"
#include "items/texts/ItemTextTables.h"
#include "items/views/EquipItem.h"
#include "items/views/ItemViewHost.h"
#include "items/views/TipBuilders.h"
#include "items/views/TipSections.h"
#include "items/views/TipTexts.h"
#include "items/views/TipWriter.h"
#include "platform/Clock.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"
#include "protocol/items/Tables.h"

namespace eq = item_records::equipment;
namespace ed = equip_data;
namespace tt = item_records::tip_tables;
using item_tips::stTipTexts;

namespace {
constexpr int kLevelAttribute = 103;
constexpr int kAttrColumn = 12;
constexpr int kSuitPieceColumn = 16;
constexpr int kGrowthColumn = 22;

// Shared by all equipment views: each tooltip is built in the same two buffers, so a text has to
// be used before the next one is built, and on the same thread.
char g_szTip[kItemTipBufferSize];
std::string g_text;

// The kinds of the record's base values (items without filled data).
constexpr int kBaseKinds[8] = {16, 17, 19, 20, 25, 26, 5, 6};

// One growth line shows (nFactor * growth + nBase) / 10 in whole numbers. A base of 5 rounds to
// the nearest: factor 5 at growth 3 gives (15 + 5) / 10 = 2, where a base of 0 would give 1.
struct stGrowthAttr {
  int nKind, nBase, nFactor;
};
constexpr stGrowthAttr kGrowthAttrs[8] = {{5, 0, 500}, {6, 0, 250}, {23, 0, 10}, {22, 0, 10},
                                          {25, 5, 5},  {26, 5, 5},  {14, 0, 10}, {68, 5, 5}};
// What is subtracted from the growth within a band to get the level inside its grade. The values
// change at indices 2, 5, 9 and 14, the same places as kFirsts in GradeName; the two tables must
// be changed together.
constexpr int kGradeBases[20] = {0, 0, 20, 20, 20, 50, 50, 50, 50, 90, 90, 90, 90, 90, 140, 140, 140, 140, 140, 140};
const char* GradeName(int nIndex) {
  static const char* const kNames[5] = {"黑铁", "青铜", "白银", "黄金", "钻石"};
  // Indices 0 to 19: two of the first, then three, four, five and six.
  static const int kFirsts[5] = {0, 2, 5, 9, 14};
  int nName = 0;
  for (int i = 0; i < 5; ++i) {
    // The last start not above the index wins: index 8 passes 0, 2 and 5 but not 9, so it takes
    // the third name.
    if (nIndex >= kFirsts[i]) nName = i;
  }
  return kNames[nName];
}

// One tooltip of one equipment view.
class CEquipTip {
 public:
  // Record, block, fill state and refine level are read once here, so all sections work from the
  // same values. The object holds references and a raw block pointer and must not outlive the view
  // or its instance.
  CEquipTip(CEquipItem& view, IItemViewHost& host, CTipWriter& out, int nMode)
      : m_view(view), m_host(host), m_out(out), m_t(item_tips::TipTexts()), m_nMode(nMode),
        m_r(view.Record()), m_block(view.Block()), m_pBlock(view.BlockData()), m_data(item_view::DataOf(view.GetItem())),
        m_bFilled(view.IsFilled()), m_nRefine(view.ShownRefineLevel()) {}

  // False when the suit section needs the skill module and it is missing
  // (the whole text is then its notice).
  bool Write(const stItemTipRecord* pTipRecord);

 private:
  // An entry of the instance's block as it is shown (converted once).
  item_view::stShownAttr OwnAttribute(std::size_t nAt) const {
    return item_view::ShownOwnAttribute(m_pBlock, m_block.Size(), nAt);
  }
  void Title();
  void Glyphs();
  void Binding();
  void Restrictions();
  void Advance();
  void LevelRequirement();
  void TypeAndProfession();
  void FurtherRequirement();
  void AttackPairs();
  void Singles();
  void Extras();
  void Fashions();
  void Soul();
  void Sockets();
  bool Suit();
  void HeadDecoration(const stItemTipRecord* pTipRecord);
  void Durability();
  void Price();
  void TimeLimit();

  int RefineBonus();
  void AttributeLine(const item_view::stShownAttr& attr, const char* szTag, bool bRefine);
  void Percent(const item_view::stShownAttr& attr) {
    if (attr.nFlag == attr_entry::kFlagPercent) m_out << m_t.szPercent;
  }
  const char* AttrName(int nKind) { return m_host.ItemLogic()->GetIdName(nKind); }

  CEquipItem& m_view;
  IItemViewHost& m_host;
  CTipWriter& m_out;
  const stTipTexts& m_t;
  int m_nMode;
  CByteReader m_r, m_block;
  unsigned char* m_pBlock;  // the same block, written back where an entry converts once
  CByteReader m_data;
  bool m_bFilled;
  int m_nRefine;
  // Starts at -1 rather than 0 because 0 is a valid sum and would otherwise be computed again for
  // each line.
  int m_nRefineBonus = -1;  // computed at first use
};

// The order of the calls is the layout of the tooltip. When Suit fails it has already replaced the
// text with a notice, so returning at once keeps later sections from being added to it.
bool CEquipTip::Write(const stItemTipRecord* pTipRecord) {
  Title();
  Glyphs();
  Binding();
  if (m_r.U8(eq::kUnique) != 0) m_out << m_t.szUnique << '\n';
  Restrictions();
  Advance();
  LevelRequirement();
  TypeAndProfession();
  FurtherRequirement();
  AttackPairs();
  Singles();
  Extras();
  Fashions();
  Soul();
  Sockets();
  if (!Suit()) return false;
  HeadDecoration(pTipRecord);
  Durability();
  Price();
  item_tips::WriteModuleCount(m_view.GetItem(), m_nMode != 2 ? 1 : 0, true, m_out);
  TimeLimit();
  item_tips::WriteFooter(m_view.GetItem(), m_out);
  return true;
}

void CEquipTip::Title() {
  // NameQuality is clamped to 0 to 4, so it can index the tags without a check.
  const char* szColour = m_t.aszTitleTags[m_view.NameQuality()];
  m_out << m_t.szNameOpen << szColour;
  // Measured after the colour tag, so the category's column at 20 depends on the prefix, name,
  // suit marker and refine level only.
  const std::size_t nStart = m_out.Size();
  const int nSoul = m_block.I32(ed::kSoulId);
  // The soul's prefix comes from a resource table and stands before the name, in the same colour.
  if (nSoul != 0) m_out << item_tips::ResourceRow(m_host, tt::kSoulPrefixes, nSoul).Text(tt::kNameAt, tt::kNameWidth);
  char szName[128] = {}, szTag[16] = {};
  m_view.GetNameAndQuality(szName, sizeof szName, szTag, sizeof szTag);
  m_out << szName;
  if (m_r.I32(eq::kSuitId) >= 1) m_out << m_t.szSuitMarker;
  if (m_nRefine >= 1) m_out.Format(" +%d", m_nRefine);
  const int nCategory = m_r.U8(eq::kCategory);
  if (nCategory != 0) {
    m_out.PadFrom(nStart, 20) << szColour << (nCategory == 2 ? m_t.szCategory2 : m_t.szCategoryOther);
  }
  m_out << HeaderText(1) << '\n';
}

void CEquipTip::Glyphs() {
  m_out << m_t.szNameClose;
  if (m_nRefine < 1) return;
  // One glyph is written per refine level, and the level also picks which: 1 to 3 the first, 4 to
  // 6 the second, 7 and above the third. Level 5 gives five of the second.
  const char* szGlyph = m_t.aszRefineGlyphs[m_nRefine <= 3 ? 0 : m_nRefine <= 6 ? 1 : 2];
  for (int i = 0; i < m_nRefine; ++i) m_out << szGlyph;
  m_out << '\n';
}

// An item already bound shows just that. Otherwise an item with a non-zero uid follows its own
// block, and one without a uid follows the record, except in mode 1, where nothing is shown. Bind
// kinds other than 1 and 2 write no line.
void CEquipTip::Binding() {
  auto byKind = [this](int nKind) {
    if (nKind == 1) m_out << m_t.szBindOnPickup << '\n';
    if (nKind == 2) m_out << m_t.szBindOnEquip << '\n';
  };
  if (m_data.U8(item_data::kBound) != 0) {
    m_out << m_t.szBound << '\n';
  } else if (m_data.I64(item_data::kUid) != 0) {
    byKind(m_block.U8(ed::kBindKind));
  } else if (m_nMode != 1) {
    byKind(m_r.U8(eq::kBindKind));
  }
}

void CEquipTip::Restrictions() {
  // These record flags are permissions: 0 means the restriction applies and is written.
  const bool b1 = m_r.U8(eq::kRestriction1) == 0, b2 = m_r.U8(eq::kRestriction2) == 0;
  if (b1 || b2) {
    if (m_r.I8(eq::kClass) == 6) m_out << m_t.szClassRestriction << ' ';
    if (b1) m_out << m_t.szRestriction1;
    if (b2) m_out << (b1 ? " " : "") << m_t.szRestriction2;
    m_out << '\n';
  }
  const bool bNoRepair = m_r.U8(eq::kRepairable) == 0, bNoDismantle = m_r.U8(eq::kDismantlable) == 0;
  if (bNoRepair) m_out << "不可修理";
  if (bNoDismantle) m_out << (bNoRepair ? " " : "") << "不可拆解";
  if (bNoRepair || bNoDismantle) m_out << '\n';
  // This line break is written even when no restriction was, and separates the heading from what
  // follows.
  m_out << '\n';
}

void CEquipTip::Advance() {
  if (m_r.U8(eq::kRestriction1) == 0) return;
  m_out << HeaderText(6) << "晋级进度   ";
  m_out.Int(m_view.GetAdvanceProgress()) << "%\n" << HeaderText(1) << "精炼等级   +";
  // GetAdvanceLevel may store the refine level in the instance's data, so merely showing this
  // tooltip can change the block.
  m_out.Int(m_view.GetAdvanceLevel()) << '\n';
}

// The bounds of the level requirement: below 1 is open.
void CEquipTip::LevelRequirement() {
  IActor* pPlayer = m_host.MainActor();
  const int nLevel = pPlayer != nullptr ? pPlayer->GetAttribute(kLevelAttribute) : 0;
  const int nMin = m_r.I16(eq::kMinLevel), nMax = m_r.I16(eq::kMaxLevel);
  // The same test as the level check in CheckEquip, always against the player. Keep the two alike,
  // or the colour will disagree with what the check decides.
  const bool bUnmet = (nMin >= 1 && nLevel < nMin) || (nMax >= 1 && nLevel > nMax);
  m_out << (bUnmet ? HeaderText(7) : HeaderText(1)) << "等级需求   ";
  if (nMin >= 1) {
    m_out.Int(nMin);
  } else {
    m_out << m_t.szNoLevel;
  }
  if (nMax >= 1) m_out << m_t.szDash, m_out.Int(nMax);
  m_out << m_t.szLevelClose;
  // A minimum of three digits takes one space less, which keeps what follows in its column.
  m_out.Spaces(nMin >= 100 ? 3 : 4) << m_t.szLevelClose;
}

void CEquipTip::TypeAndProfession() {
  const char* szType = item_texts::EquipSubTypeName(m_r.I16(eq::kSubType));
  m_out << '\n' << "装备类型   " << (szType != nullptr ? szType : "未知装备") << '\n';
  const int nProfession = m_r.U8(eq::kProfession);
  m_out << (m_host.ItemLogic()->CheckProfession(nProfession) ? HeaderText(1) : HeaderText(7)) << "职业需求   ";
  ILoginMgr* pLogin = m_host.HostModules().pLoginMgr;
  // Names are asked for only up to profession 3; a higher value or a missing login module leaves
  // the label without a name.
  if (nProfession <= 3 && pLogin != nullptr) {
    const char* szName = pLogin->GetProfessionName(nProfession);
    if (szName != nullptr) m_out << szName;
  }
  m_out << '\n' << HeaderText(1);
}

void CEquipTip::FurtherRequirement() {
  const int nRequired = m_r.I8(eq::kRequirement);
  if (nRequired < 1) return;
  IItemCounter* pCounter = FindModuleQuiet<IItemCounter>(m_host.IconFactory(), MV_KEY(kItemCounter));
  // Without the counter module the player's value counts as 0, so any requirement of 1 or more is
  // shown as unmet.
  const int nValue = pCounter != nullptr ? pCounter->GetRequirementValue() : 0;
  m_out << (nValue < nRequired ? HeaderText(7) : HeaderText(1)) << m_t.szRequirement;
  m_out.Int(nRequired) << HeaderText(1) << "\n\n";
}

// The bonus is the sum of the table rows from level 1 up to the refine level, not the last row
// alone: rows of 2, 3 and 4 give 9 at refine 3. It is kept because several lines show the same
// number.
int CEquipTip::RefineBonus() {
  if (m_nRefineBonus >= 0) return m_nRefineBonus;
  int nSum = 0;
  for (int nLevel = 1; nLevel <= m_nRefine; ++nLevel) {
    nSum += item_tips::ResourceRow(m_host, tt::kRefineBonus, nLevel).I16(tt::kRefineBonusValue);
  }
  m_nRefineBonus = nSum;
  return nSum;
}

// Base values 0 to 3 form two ranges: 0 with 1, and 2 with 3. A filled block keeps them in 4-byte
// attribute entries, the record as plain 2-byte numbers, hence the different strides.
void CEquipTip::AttackPairs() {
  for (int nPair = 0; nPair < 2; ++nPair) {
    int nFirst = 0, nSecond = 0;
    if (m_bFilled) {
      nFirst = m_block.U16(ed::kBaseAttrs + 4 * static_cast<std::size_t>(nPair * 2) + attr_entry::kValue);
      nSecond = m_block.U16(ed::kBaseAttrs + 4 * static_cast<std::size_t>(nPair * 2 + 1) + attr_entry::kValue);
    } else {
      nFirst = m_r.I16(eq::kBaseValues + 2 * static_cast<std::size_t>(nPair * 2));
      nSecond = m_r.I16(eq::kBaseValues + 2 * static_cast<std::size_t>(nPair * 2 + 1));
    }
    // The second value decides alone: a pair whose second value is 0 is left out even if the first
    // is not.
    if (nSecond == 0) continue;
    m_out << m_t.aszPairLabels[nPair];
    m_out.Int(nFirst) << m_t.szDash;
    m_out.Int(nSecond);
    if (m_nRefine >= 1) m_out << m_t.szRefineOpen, m_out.Int(RefineBonus()) << m_t.szRefineClose;
    m_out << '\n';
  }
}

// Leaves the line open so callers can add a limit, a colour or the line break themselves. The
// column starts after the tag, and a null tag writes none.
void CEquipTip::AttributeLine(const item_view::stShownAttr& attr, const char* szTag, bool bRefine) {
  if (szTag != nullptr) m_out << szTag;
  const std::size_t nStart = m_out.Size();
  m_out << AttrName(attr.nKind);
  m_out.PadFrom(nStart, kAttrColumn) << m_t.szValueLabel;
  m_out.Int(attr.nValue);
  Percent(attr);
  if (bRefine && m_nRefine >= 1) m_out << m_t.szRefineOpen, m_out.Int(RefineBonus()) << m_t.szRefineClose;
}

void CEquipTip::Singles() {
  // Starts at 4 because AttackPairs has shown the first four values.
  for (int i = 4; i < ed::kBaseAttrCount; ++i) {
    item_view::stShownAttr attr;
    if (m_bFilled) {
      attr = OwnAttribute(ed::kBaseAttrs + 4 * static_cast<std::size_t>(i));
    } else {
      // The record keeps only the numbers, so the kind comes from the value's position; kBaseKinds
      // must therefore cover every index of this loop.
      attr.nKind = kBaseKinds[i];
      attr.nValue = m_r.I16(eq::kBaseValues + 2 * static_cast<std::size_t>(i));
    }
    if (attr.nKind < 0 || attr.nValue == 0) continue;
    AttributeLine(attr, nullptr, true);
    m_out << '\n';
  }
}

void CEquipTip::Extras() {
  const int nCount = CByteReader::ClampCount(m_block.I8(ed::kExtraCount), ed::kExtraRoom);
  // The record's extras stand in when there is no block, or when unfilled data lists none. Filled
  // equipment with a count of 0 really has no extras and must not show the record's.
  const bool bRecord = m_block.Size() == 0 || (nCount == 0 && !m_bFilled);
  const CByteReader& r = bRecord ? m_r : m_block;
  const std::size_t nFirst = bRecord ? eq::kExtras : ed::kExtras;
  const int n = bRecord ? eq::kExtraCount : nCount;
  for (int i = 0; i < n; ++i) {
    const std::size_t nAt = nFirst + 4 * static_cast<std::size_t>(i);
    // Record entries are only read, while block entries go through OwnAttribute, which may write
    // the converted entry back.
    const item_view::stShownAttr attr = bRecord ? item_view::ShownAttribute(r, nAt) : OwnAttribute(nAt);
    // Empty entries (and the zeros of a record without extras) show nothing.
    if (attr.nKind < 0 || attr.nValue == 0) continue;
    AttributeLine(attr, HeaderText(2), false);
    m_out << HeaderText(1) << '\n';
  }
}

void CEquipTip::Fashions() {
  // Two entries fit before the bind kind, and the record keeps two keys.
  const int nCount = CByteReader::ClampCount(m_block.I8(ed::kFashionCount), ed::kFashionRoom);
  for (int i = 0; i < nCount; ++i) {
    const item_view::stShownAttr attr = OwnAttribute(ed::kFashions + 4 * static_cast<std::size_t>(i));
    // Fashion entry i is limited by the row that the record's key i names; the two lists run in
    // step.
    const CByteReader maxima =
        item_tips::ResourceRow(m_host, tt::kFashionMaxima, m_r.I32(eq::kFashionKeys + 4 * static_cast<std::size_t>(i)));
    int nMax = 0;
    for (int e = 0; e < tt::kFashionEntryCount && maxima.Size() != 0; ++e) {
      const std::size_t nAt = tt::kFashionEntries + static_cast<std::size_t>(e) * tt::kFashionEntrySize;
      // The limit is 1.6 times the table's value with the fraction dropped: 33 gives 52.8 and is
      // shown as 52. If no entry has the attribute's kind, the limit stays 0.
      if (maxima.I8(nAt) == attr.nKind) nMax = static_cast<int>(1.6f * static_cast<float>(maxima.U16(nAt + 2)));
    }
    AttributeLine(attr, HeaderText(6), false);
    m_out << "(上限";
    m_out.Int(nMax) << ")" << HeaderText(1) << '\n';
  }
}

void CEquipTip::Soul() {
  const int nSoul = m_block.I32(ed::kSoulId);
  ISkillModule* pSkills = m_host.HostModules().pSkill;
  // No soul, no skill module or no skill record simply leaves the section out, unlike Suit, where
  // a missing skill module replaces the whole tooltip.
  const void* pSkill = nSoul != 0 && pSkills != nullptr ? pSkills->GetSkillRecord(nSoul) : nullptr;
  if (pSkill == nullptr) return;
  const CByteReader skill(pSkill, item_records::skill::kSize);
  m_out << '\n' << HeaderText(8) << m_t.szSoulOpen << skill.Text(item_records::skill::kName, item_records::skill::kNameWidth)
        << m_t.szSoulSeparator << skill.Text(item_records::skill::kDescription, item_records::skill::kDescriptionWidth)
        << '\n' << HeaderText(1);
  if (skill.U8(item_records::skill::kKind) == item_records::skill::kKindSoul) {
    m_out << HeaderText(8) << m_t.szSoulNotice << '\n' << HeaderText(1);
  }
}

void CEquipTip::Sockets() {
  int nSockets = 0, nFilled = 0, nShown = 0;
  if (m_bFilled) {
    nSockets = CByteReader::ClampCount(m_block.I8(ed::kSockets), ed::kSocketRoom);
    // The filled count cannot exceed the sockets. Unfilled data leaves it at 0, so the first loop
    // is skipped and all sockets of the record appear empty.
    nFilled = CByteReader::ClampCount(m_block.I8(ed::kFilledSockets), nSockets);
  } else {
    nSockets = CByteReader::ClampCount(m_r.I8(eq::kSocketCount), ed::kSocketRoom);
  }
  if (nSockets < 1) return;
  m_out << '\n';
  // Sockets without entries are passed over and not counted. With three sockets, two filled, and
  // entry counts of 1, 0 and 2, the first and third are listed and one empty mark follows.
  for (int i = 0; i < nSockets && nShown < nFilled; ++i) {
    const std::size_t nSocketAt = ed::kSocketRecords + static_cast<std::size_t>(i) * ed::kSocketSize;
    const CByteReader socket = m_block.Sub(nSocketAt, ed::kSocketSize);
    const int nEntries = CByteReader::ClampCount(socket.U8(0), ed::kSocketEntryRoom);
    if (nEntries < 1) continue;
    m_out << m_t.szSocketFilled;
    for (int e = 0; e < nEntries; ++e) {
      // A socket starts with its count byte, so entry e lies 1 + 4 * e bytes in. The offset is
      // given from the start of the block because OwnAttribute works on the whole block.
      const item_view::stShownAttr attr =
          socket.Size() != 0 ? OwnAttribute(nSocketAt + 1 + 4 * static_cast<std::size_t>(e)) : item_view::stShownAttr{};
      // Further entries of the same socket go on lines of their own, indented by four spaces under
      // the first.
      if (e > 0) m_out << '\n', m_out.Spaces(4);
      char szValue[32];
      item_view::FormatAttributeValue(attr, szValue, sizeof szValue);
      m_out << HeaderText(2) << AttrName(attr.nKind) << m_t.szValueLabel << szValue;
      Percent(attr);
    }
    m_out << '\n';
    ++nShown;
  }
  for (int i = nShown; i < nSockets; ++i) {
    m_out << m_t.szSocketEmpty << HeaderText(5) << m_t.szSocketEmptyLabel;
    if (i + 1 < nSockets) m_out << ' ';
  }
  m_out << HeaderText(1) << '\n';
}

// Returns true when there is no suit to show. False means the text has been replaced by a notice
// and Write must stop.
bool CEquipTip::Suit() {
  const int nSuit = m_r.I32(eq::kSuitId);
  if (nSuit < 1) return true;
  const CByteReader suit = item_tips::ResourceRow(m_host, tt::kSuits, nSuit);
  ISkillModule* pSkills = m_host.HostModules().pSkill;
  if (pSkills == nullptr) {
    // Assigning to the text discards every section written so far.
    m_out.Text() = "NULL pSkillLogic";
    return false;
  }
  std::vector<int> members, worn, allA, reachedA, allB, reachedBC;
  stEquipSetRequest request;
  request.nSetId = nSuit;
  // The request holds only pointers to these lists, so they must stay alive until
  // CheckEquipRequest has returned.
  request.pMembers = &members, request.pWorn = &worn, request.pAllA = &allA, request.pReachedA = &reachedA;
  request.pAllB = &allB, request.pReachedBC = &reachedBC;
  request.nFlags = m_nMode == 2 ? 3 : 1;
  m_host.ItemLogic()->CheckEquipRequest(request);
  auto has = [](const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); };
  m_out << '\n' << HeaderText(8) << suit.Text(tt::kNameAt, tt::kNameWidth) << m_t.szSuitCount;
  m_out.Int(static_cast<long long>(members.size())) << m_t.szSuitWorn;
  m_out.Int(static_cast<long long>(worn.size())) << m_t.szSuitClose << '\n';
  for (std::size_t i = 0; i < members.size(); ++i) {
    // The column counts the name, not its colour tag.
    m_out << (has(worn, members[i]) ? HeaderText(8) : HeaderText(5));
    const std::size_t nStart = m_out.Size();
    m_out << item_tips::ResourceRow(m_host, tt::kSuitPieces, members[i]).Text(tt::kNameAt, tt::kNameWidth);
    // Pieces stand two to a line: even positions are padded to the second column, odd ones end the
    // line. The last of an odd number ends its line too, so three pieces take two lines.
    if (i % 2 == 0 && i + 1 < members.size()) {
      m_out.PadFrom(nStart, kSuitPieceColumn);
    } else {
      m_out << '\n';
    }
  }
  for (std::size_t k = 0; k < allA.size(); ++k) {
    // An A value is an attribute entry kept as an int.
    unsigned char bytes[4];
    // Made unsigned before shifting so a negative value splits into the same four bytes, lowest
    // first, as ShownAttribute would read from stored data.
    const std::uint32_t n = static_cast<std::uint32_t>(allA[k]);
    for (int b = 0; b < 4; ++b) bytes[b] = static_cast<unsigned char>(n >> (8 * b));
    const item_view::stShownAttr attr = item_view::ShownAttribute(CByteReader(bytes, sizeof bytes), 0);
    if (allA[k] == 0 || attr.nKind < 0) continue;
    m_out << (has(reachedA, allA[k]) ? HeaderText(8) : HeaderText(5)) << m_t.szSuitAttr;
    // The number shown is the position in the list plus one. Skipped entries still count, so the
    // entry at index 3 shows 4 even if those before it were empty.
    m_out.Int(static_cast<long long>(k + 1)) << m_t.szSuitAttrPieces;
    AttributeLine(attr, nullptr, false);
    m_out << '\n';
  }
  int nPosition = 0;
  for (int nSkill : allB) {
    if (nSkill == 0) continue;
    const void* pSkill = pSkills->GetSkillRecord(nSkill);
    if (pSkill == nullptr) {
      m_out.Text() = "NULL pSkillDesc";
      return false;
    }
    m_out << (has(reachedBC, nSkill) ? HeaderText(8) : HeaderText(5)) << m_t.szSuitSkill;
    // Unlike the attributes above, skills are numbered by how many have been shown, so a 0 in the
    // list leaves no gap.
    m_out.Int(++nPosition) << m_t.szSuitSkillSeparator
                           << CByteReader(pSkill, item_records::skill::kSize)
                                  .Text(item_records::skill::kDescription, item_records::skill::kDescriptionWidth)
                           << '\n';
  }
  return true;
}

void CEquipTip::HeadDecoration(const stItemTipRecord* pTipRecord) {
  // The growth section appears only in modes 2 and 3 or for a tip record of kind 3, and only for
  // the head-decoration sub type.
  const bool bAsked = m_nMode == 2 || m_nMode == 3 || (pTipRecord != nullptr && pTipRecord->nKind == 3);
  if (m_r.I16(eq::kSubType) != eq::kSubTypeHeadDecoration || !bAsked) return;
  IDecorationModule* pDecorations = FindModuleQuiet<IDecorationModule>(m_host.IconFactory(), MV_KEY(kDecoration));
  stDecorationGrowth growth;
  if (pDecorations == nullptr || !pDecorations->GetGrowth(m_view.GetItem(), &growth)) return;
  int nMaxPower = 0;
  if (IRecordLoader* pLoader = m_host.HostModules().pRecordLoader) {
    IRecordTable* pTable = pLoader->LoadTable(item_tables::kFileHeadDecoration);
    if (pTable != nullptr) {
      // The power is copied out before the table is freed, since the row must not be read after
      // that. Without loader or table the maximum stays 0.
      nMaxPower = RowReader(pTable, pTable->Find(growth.nGrowth, tt::kHeadDecorationKeyWidth)).I16(tt::kHeadDecorationPower);
      pLoader->FreeTable(item_tables::kFileHeadDecoration);
    }
  }
  const int nGrowth = growth.nGrowth < 0 ? 0 : growth.nGrowth;
  const int nInBand = nGrowth % 200;
  // Growth runs in bands of 200, split into tens. Growth 437 is stage 437 / 200 + 1 = 3 with 37 in
  // the band; (37 - 1) / 10 gives index 3, hence the second grade name, and 37 - 20 gives level
  // 17.
  const int nIndex = std::clamp((nInBand - 1) / 10, 0, 19);
  char szMultiple[32];
  // The record keeps the multiple in hundredths: 150 is written as 1.50.
  std::snprintf(szMultiple, sizeof szMultiple, "%.2f", m_r.U8(eq::kGrowthMultiple) / 100.0);
  // Writes one label and pads it, then hands back the writer so the caller can append the value.
  // The column is counted after the colour code.
  auto line = [this](const char* szLabel) -> CTipWriter& {
    m_out << "/C34";
    const std::size_t nStart = m_out.Size();
    m_out << szLabel;
    return m_out.PadFrom(nStart, kGrowthColumn);
  };
  line("灵阶").Int(nGrowth / 200 + 1) << '\n';
  line("灵级") << GradeName(nIndex) << '\n';
  line("等级").Int(nInBand - kGradeBases[nIndex]) << '\n';
  line("灵力值").Int(growth.nSpiritPower) << '/';
  m_out.Int(nMaxPower) << '\n';
  line("增幅倍数") << szMultiple << '\n';
  m_out << "/C00成长属性\n成长属性为基础值的" << szMultiple << "倍\n/C34";
  for (const stGrowthAttr& attr : kGrowthAttrs) {
    m_out << AttrName(attr.nKind) << '+';
    // Widened to 64 bits before multiplying, because a factor of 500 times a large growth could
    // overflow an int. The multiple is written beside the base value, not multiplied in.
    m_out.Int((static_cast<long long>(attr.nFactor) * nGrowth + attr.nBase) / 10) << m_t.szGrowthMark << szMultiple << '\n';
  }
  m_out << "/C00";
}

void CEquipTip::Durability() {
  // A maximum of -1 marks equipment without durability, which gets no line at all.
  if (m_r.I32(eq::kMaxDurability) == -1) return;
  // The view's getters already turn hundredths into shown units and fall back to the record for
  // unfilled data, so nothing is converted here.
  const int nDurability = m_view.GetDurability();
  if (nDurability == 0) m_out << HeaderText(7);
  m_out << m_t.szDurability;
  m_out.Int(nDurability) << m_t.szSeparator;
  m_out.Int(m_view.GetMaxDurability());
  if (nDurability == 0) m_out << HeaderText(1);
  m_out << '\n';
}

void CEquipTip::Price() {
  ITradeNPCSystem* pTrade = m_host.HostModules().pTradeNpc;
  if (pTrade == nullptr) return;
  // Equipment that cannot be sold shows a notice in place of a price. Without the trade module
  // neither is written.
  if (m_r.U8(eq::kSaleable) == 0) {
    m_out << m_t.szNotForSale << '\n';
    return;
  }
  m_out << m_t.szPrice;
  m_out.Int(pTrade->GetItemPrice(m_view.GetItem())) << m_t.szUnit << '\n';
}

void CEquipTip::TimeLimit() {
  // The kind comes from the record but the remaining seconds and expiry from the block, so there
  // is nothing to show without a block.
  const int nKind = m_r.U8(eq::kTimeKind);
  if (nKind == 0 || m_block.Size() == 0) return;
  m_out << '\n';
  const int nSeconds = m_block.I32(ed::kRemainSeconds);
  // While time is left, kind 4 shows a countdown, kinds 5 to 8 the expiry as a local date, and the
  // others a plain duration. Kinds 1 to 3 also get a line naming the kind.
  if (nSeconds >= 1) {
    if (nKind == 4) {
      m_out << HeaderText(6) << m_t.szTimedLeft;
      item_tips::WriteDuration(nSeconds, m_out);
      m_out << m_t.szTimedLeftEnd << '\n';
    } else if (nKind >= 5 && nKind <= 8) {
      const std::time_t t = static_cast<std::time_t>(m_block.I32(ed::kExpiry));
      std::tm tm{};
      char sz[64];
      m_out << m_t.aszTitleTags[m_view.NameQuality()];
      // The date is written only if both the conversion and the formatting succeed; strftime
      // returns 0 when the text does not fit, and the buffer is then not usable.
      if (platform::LocalTime(t, tm) && std::strftime(sz, sizeof sz, m_t.szDateFormat, &tm) != 0) m_out << sz;
      m_out << HeaderText(1) << '\n';
    } else {
      m_out << m_t.szTimedOther;
      item_tips::WriteDuration(nSeconds, m_out);
      m_out << '\n';
    }
    if (nKind >= 1 && nKind <= 3) m_out << m_t.szTimeKindLabel << item_texts::TimeKindName(nKind) << '\n';
  } else if (m_block.I32(ed::kRanOut) != 0) {
    m_out << HeaderText(7) << m_t.szExpired << HeaderText(1) << '\n';
  }
}
}  // namespace

// Gives null without a host, instance, record or main actor. The result of Write is not needed,
// because on failure the text already holds the notice to show, and it is finished like any other
// tooltip.
const char* CEquipItem::BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int nMode) {
  IItemViewHost* pHost = ItemViewHost();
  if (pHost == nullptr || m_pItem == nullptr || Record().Size() == 0 || pHost->MainActor() == nullptr) return nullptr;
  CTipWriter out(g_text);
  CEquipTip(*this, *pHost, out, nMode).Write(pTipRecord);
  return FinishTip(g_szTip, g_text, bOneLine);
}
