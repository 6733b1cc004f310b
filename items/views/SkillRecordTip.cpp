// The skill-record tooltip of the general view (kinds 9, 10, 11, 13 and
// 18): name and level, type, two columns of costs and timings, the
// description and, for skill books, the next level's description.
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/HeaderTexts.h"
#include "host/world/SkillModule.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/views/ItemViewHost.h"
#include "items/views/TipBuilders.h"
#include "items/views/TipSections.h"
#include "items/views/TipTexts.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Records.h"

namespace sk = item_records::skill;

namespace item_tips {
namespace {
constexpr int kTitleWidth = 24;
constexpr int kRowWidth = 32;

char g_szTip[kItemTipBufferSize];
std::string g_text;

// Gets the level from the low digits of the id: three digits for the families 349, 388 and 389,
// two for the rest. So 34900123 gives 123, while 30100205 gives 5.
int LevelPart(int nId) {
  const int nFamily = nId / 100000;
  return nFamily == 349 || nFamily == 388 || nFamily == 389 ? nId % 1000 : nId % 100;
}

// The format must consume exactly one int, since the value is narrowed to int before it is passed.
// Text beyond 127 bytes is cut by snprintf.
std::string Formatted(const char* szFormat, long long n) {
  char sz[128];
  std::snprintf(sz, sizeof sz, szFormat, static_cast<int>(n));
  return sz;
}
}  // namespace

const char* BuildSkillRecordTip(IItemInstance* pItem) {
  CTipWriter out(g_text);
  IItemViewHost* pHost = ItemViewHost();
  const CByteReader r = pHost != nullptr && pItem != nullptr ? pHost->Records().Reader(pItem->GetKind(), pItem->GetRecord())
                                                             : CByteReader();
  // An empty reader also covers a missing host or item, so the host may be dereferenced only after
  // this return.
  if (r.Size() == 0) return FinishTip(g_szTip, g_text, false);
  IItemViewHost& host = *pHost;
  const stTipTexts& texts = TipTexts();
  const int nId = r.I32(sk::kId);
  const int nLevel = LevelPart(nId);
  const int nMaxLevel = r.U8(sk::kMaxLevel);
  char szLevel[32] = {};
  // With a maximum level of 0 the label stays empty and only the name fills the title.
  if (nMaxLevel != 0) std::snprintf(szLevel, sizeof szLevel, "等级%d", nLevel);
  const std::string_view name = r.Text(sk::kName, sk::kNameWidth);
  // Pads the title to 24 bytes, counted in bytes and not characters: a name of 8 and a label of 6
  // leave 10 spaces.
  const int nSpaces = kTitleWidth - static_cast<int>(name.size() + std::strlen(szLevel));
  out << texts.szSkillTitleColour << texts.szSkillTitleFont << name;
  if (nLevel == nMaxLevel) {
    out << HeaderText(1);
    out.Spaces(nSpaces) << HeaderText(6) << szLevel;
  } else {
    out.Spaces(nSpaces) << szLevel;
  }
  out << texts.szSkillTitleClose << HeaderText(1) << '\n';
  const int nType = r.I8(sk::kSkillType);
  // The type is used as a 1-based index, so the range check must come before the lookup.
  if (nType >= 1 && nType <= 3) {
    out << HeaderText(6) << texts.szSkillOpen << texts.aszSkillTypes[nType - 1] << texts.szSkillClose << HeaderText(1)
        << '\n';
  }

  // Both columns are collected first because a row's padding depends on the text on each side.
  std::vector<std::string> left, right;
  if (r.I16(sk::kFirstCost) > 0) left.push_back(Formatted(texts.szFirstCost, r.I16(sk::kFirstCost)));
  if (r.I16(sk::kSecondCost) > 0) left.push_back(Formatted(texts.szSecondCost, r.I16(sk::kSecondCost)));
  if (r.U8(sk::kCostKind) == sk::kCostKindSpirit && r.I32(sk::kSpiritCost) > 0) {
    left.push_back(Formatted("%d点法宝灵力", r.I32(sk::kSpiritCost)));
  }
  const int nCast = r.I16(sk::kCastTime);
  const bool bChannel = r.I16(sk::kChannelFlag) != 0;
  if (nCast > 0) {
    // The remainder is dropped: a stored 25 shows as 2. A cast time above 0 takes precedence over
    // the instant text.
    left.push_back(Formatted(texts.szCastTime, nCast / 10));
  } else if (bChannel) {
    left.push_back(texts.szInstant);
  }
  if (r.I32(sk::kRequiredItem) > 0) {
    char sz[160];
    std::snprintf(sz, sizeof sz, texts.szRequiredItem, host.ItemLogic()->GetItemName(r.I32(sk::kRequiredItem)));
    left.push_back(sz);
  }
  if (bChannel) {
    const int nChannel = r.I16(sk::kChannelTime);
    if (nChannel > 70) {
      // Rounds up to whole units of 60: 71 gives 130 / 60 = 2, and 121 gives 3. Values from 1 to
      // 70 use the fixed short text, and 0 or less adds nothing.
      right.push_back(Formatted(texts.szChannelLong, (nChannel + 59) / 60));
    } else if (nChannel >= 1) {
      right.push_back(texts.szChannelShort);
    }
  } else if (r.U8(sk::kKind) != sk::kKindBook) {
    right.push_back(texts.szNoChannel);
  }
  ICoolDownMgr2* pCoolDowns = host.ItemLogic()->GetCoolDownMgr();
  ISkillModule* pSkills = host.HostModules().pSkill;
  if (pCoolDowns != nullptr) {
    // Without a skill module the length is still asked for, with an owner id of 0.
    const std::int64_t nKey = pSkills != nullptr ? pSkills->GetSkillOwnerId(nId) : 0;
    const int nTenths = pCoolDowns->GetLengthTenths(nId, static_cast<int>(static_cast<std::uint32_t>(nKey)),
                                                     static_cast<int>(static_cast<std::uint64_t>(nKey) >> 32));
    if (nTenths > 0) right.push_back(Formatted(texts.szCoolDown, nTenths / 10));
  }
  for (std::size_t i = 0; i < left.size() || i < right.size(); ++i) {
    const bool bLeft = i < left.size(), bRight = i < right.size();
    if (bLeft) out << left[i];
    if (bRight) {
      // Right entries end at byte 32. A left text of 10 and a right one of 8 get 14 spaces between
      // them; a missing left text counts as 0, so the right column stays aligned.
      out.Spaces(kRowWidth - static_cast<int>((bLeft ? left[i].size() : 0) + right[i].size())) << right[i];
    }
    out << '\n';
  }
  out << texts.szDescriptionTag << r.Text(sk::kDescription, sk::kDescriptionWidth) << HeaderText(1) << '\n';
  // A record id at the top of the int range has no next level.
  if (r.U8(sk::kKind) == sk::kKindBook && nLevel < nMaxLevel && nId < INT_MAX) {
    // The next level is the record with the following id, which holds because the level sits in
    // the lowest digits. If the row is missing, the block is left out.
    const CByteReader next = ResourceRow(host, item_records::tip_tables::kSkillsById, nId + 1);
    if (next.Size() != 0) {
      out << texts.szSkillSeparator << HeaderText(6) << "下一等级" << HeaderText(1) << texts.szSkillSeparator
          << texts.szDescriptionTag << next.Text(sk::kDescription, sk::kDescriptionWidth) << HeaderText(1) << '\n';
    }
  }
  return FinishTip(g_szTip, g_text, false);
}

}  // namespace item_tips
