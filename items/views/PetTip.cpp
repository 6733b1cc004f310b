// The pet tooltip: the pet record, its growth record (resource table 8),
// the pet part of the instance data and the values of the host's pet
// modules.
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/Helpers.h"
#include "framework/HeaderTexts.h"
#include "host/world/ItemTipModules.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/texts/ItemTextTables.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/PetItem.h"
#include "items/views/TipBuilders.h"
#include "items/views/TipSections.h"
#include "items/views/TipTexts.h"
#include "items/views/TipWriter.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace pr = item_records::pet;
namespace pd = pet_data;
namespace tt = item_records::tip_tables;

namespace {
constexpr int kGradeRequest = 1691;
constexpr int kImageBase = 74;
// Compared with the band value divided by 100000, so 21300000 to 21399999 match.
constexpr int kBandWithLabel = 213;
constexpr std::size_t kTalentNameChars = 99;

// One text and one output buffer serve every pet view, so building a tooltip overwrites what the
// previous build left there.
char g_szTip[kItemTipBufferSize];
std::string g_text;
}  // namespace

// Appends the sections in display order to g_text and lets FinishTip turn it into the result. Null
// means that the host, the pet record, the resource module or the growth row is absent; without
// the pet logic module the tooltip is just that module's name. An item without pet data still gets
// a tooltip, with the sections under bPet left out and the growth lines reduced to computed
// values.
const char* CPetItem::BuildTip(stItemTipRecord* pTipRecord, bool bOneLine, int) {
  IItemViewHost* pHost = ItemViewHost();
  const CByteReader r = Record();
  if (pHost == nullptr || r.Size() == 0 || pHost->HostModules().pResources == nullptr) return nullptr;
  IItemViewHost& host = *pHost;
  const CByteReader growth = item_tips::ResourceRow(host, tt::kPetGrowth, m_pItem->GetId());
  if (growth.Size() == 0) return nullptr;
  CTipWriter out(g_text);
  IPetruneLogic* pLogic = FindModuleQuiet<IPetruneLogic>(host.IconFactory(), keys::kPetruneLogic);
  if (pLogic == nullptr) {
    out << "Petrune2.PetruneLogic";
    return FinishTip(g_szTip, g_text, bOneLine);
  }
  const item_tips::stTipTexts& t = item_tips::TipTexts();
  const CByteReader data = item_view::DataOf(m_pItem);
  const bool bPet = HasPetData();

  // 1. The grade, one more when the caller asks for it; the growth the
  // pet logic computes for it.
  int nGrade = bPet ? data.I8(pd::kGrade) : 0;
  // Only this tooltip shows the raised grade; the instance data is not changed.
  if (pTipRecord != nullptr && pTipRecord->nKind == kGradeRequest && pTipRecord->nArg == 1) ++nGrade;
  std::int32_t anComputed[4] = {};
  // The clamp holds only the computation to grades 0 to 5. The title and the picture use nGrade as
  // it is, so a stored 5 raised on request shows 6 with the growth of grade 5.
  pLogic->ComputeGrowth(growth.Data(), std::clamp(nGrade, 0, 5), anComputed);

  // 2. Title.
  out << t.szPetTitle << item_view::QualityIndexTag(growth.I8(tt::kGrowthQuality));
  if (r.U8(pr::kDivine) != 0) out << "神·";
  out << r.Text(pr::kName, pr::kNameWidth);
  // The rebirth count decides whether the grade appears, but the number printed is nGrade. The
  // comma operator keeps the label and the number under the one if.
  if (data.U8(pd::kRebirthCount) > 0) out << t.szPetGrade, out.Int(nGrade);
  out << t.szPetTitleEnd << '\n';

  // 3. Restrictions.
  bool bAny = false;
  if (data.I32(pd::kBandValue) / 100000 == kBandWithLabel) out << t.szPetBand, bAny = true;
  // The offsets follow the order of aszPetRestrictions, not of the record: 561 belongs to the last
  // text. A zero byte is what prints a restriction, so reordering one list alone would pair texts
  // with the wrong bytes.
  static const std::size_t kRestrictionBytes[4] = {560, 562, 563, 561};
  for (int i = 0; i < 4; ++i) {
    if (r.U8(kRestrictionBytes[i]) != 0) continue;
    // bAny may already be set by the band label, so the separator also divides that label from the
    // first restriction.
    if (bAny) out << t.szCurrencySeparator;
    out << t.aszPetRestrictions[i];
    bAny = true;
  }
  if (bAny) out << '\n';

  // 4. Binding and notices.
  if (bPet) out << (data.U8(item_data::kBound) != 0 ? t.szBound : t.szBindOnPickup) << '\n';
  // The first notice has priority: the second is looked at only when the first byte is not 0, and
  // it needs exactly 1.
  if (r.U8(pr::kNotice1) == 0) {
    out << t.szNotice1 << '\n';
  } else if (r.U8(pr::kNotice2) == 1) {
    out << t.szNotice2 << '\n';
  }

  // 5. and 6. Level, grade picture, training level.
  if (bPet) {
    if (data.I16(pd::kLevel) > 0) out << t.szPetLevel, out.Int(data.I16(pd::kLevel));
    // The picture number is the base plus the grade with at least three digits: grade 3 writes
    // /P077. Grade 0 has no picture.
    if (nGrade != 0) out.Spaces(7).Format("/P%.3d", kImageBase + nGrade);
    out << '\n';
    if (IPetRebirth* pRebirth = host.HostModules().pPetRebirth) {
      const char* szText = pRebirth->GetTrainingText(data.I16(pd::kTrainingLevel));
      out << "培养等级   " << (szText != nullptr ? szText : "") << '\n';
    }
  }

  // 7. to 10. Requirement, values, kind, level.
  IActor* pPlayer = host.MainActor();
  const int nNeed = r.I16(pr::kLevelNeed);
  // Without a player the level counts as 0, so any requirement above 0 gets header text 7 in
  // front; header text 1 after the number ends that stretch.
  if ((pPlayer != nullptr ? pPlayer->GetAttribute(103) : 0) < nNeed) out << HeaderText(7);
  out << t.szPetLevelNeed;
  out.Int(nNeed) << HeaderText(1) << '\n' << t.szPetValueA;
  out.Int(r.I32(pr::kValueA)) << '\n' << t.szPetValueB;
  out.Int(r.I32(pr::kValueB)) << '\n';
  const int nKind = growth.I32(tt::kGrowthKind);
  if (nKind != 0) {
    out << t.szPetKindOpen << (nKind == 34100000 || nKind == 34100001 ? t.szPetKindFirst : t.szPetKindSecond)
        << t.szPetKindClose << '\n';
  }
  out << t.szPetShownLevel;
  out.Int(GetLevel()) << "\n\n";

  // 11. Stats.
  if (bPet) {
    std::int32_t anStats[4] = {};
    pLogic->ComputeStats(m_pItem, anStats);
    out.Format("气血    %-7d", anStats[0]).Format("力量    %-7d", anStats[1]) << '\n';
    out.Format("精神    %-7d", anStats[2]).Format("智慧    %-7d", anStats[3]) << '\n' << t.szPetStatValue;
    out.Int(data.I16(pd::kStatValue)) << "\n\n";
  }

  // 12. Category.
  out << HeaderText(6);
  const int nCategory = data.U8(pd::kCategory);
  // A category outside 1 to 5 writes no line, which also keeps the name lookup within those
  // numbers.
  if (nCategory >= 1 && nCategory <= 5) out << t.szPetCategory << item_texts::PetCategoryName(nCategory) << '\n';

  // 13. Learnt list, rebirth, growth lines.
  if (bPet) {
    // The count byte comes from the instance data, so it is clamped before it steps through the
    // entries and the label array. An entry of 0 is skipped without shifting the labels of those
    // after it.
    const int nLearnt = CByteReader::ClampCount(data.U8(pd::kLearntCount), pd::kLearntShown);
    for (int i = 0; i < nLearnt; ++i) {
      const int n = data.U8(pd::kLearnt + static_cast<std::size_t>(i));
      if (n != 0) out << t.aszPetLearnt[i], out.Int(n) << '\n';
    }
    const int nRebirths = data.U8(pd::kRebirthCount);
    // Only these two counts have the line, and it shows the next one: 7 prints 8 with bonus 39, 8
    // prints 9 with bonus 199.
    if (nRebirths == 7 || nRebirths == 8) {
      out << t.szPetRebirth;
      out.Int(nRebirths + 1) << t.szCurrencySeparator << t.szPetRebirthValue;
      out.Int(data.I16(pd::kRebirthValue)) << t.szCurrencySeparator << t.szPetRebirthBonus;
      out.Int(nRebirths == 7 ? 39 : 199) << '\n';
    }
  }
  out << HeaderText(6) << t.szPetGrowthHead << '\n' << HeaderText(8);
  for (int i = 0; i < 4; ++i) {
    out << t.aszPetGrowth[i];
    if (!bPet) {
      out.Int(anComputed[i]) << '\n';
      continue;
    }
    const std::int32_t nGrowth = data.I32(pd::kGrowth[i]);
    char szGrowth[48];
    // The subtraction is done in 64 bits because two 32-bit values can differ by more than 32
    // signed bits hold. A computed 1200 against a current 1150 shows 1150 with 50 still to gain;
    // an equal or higher current value gets the other mark. The longest result has 31 characters,
    // so it fits szGrowth.
    if (static_cast<std::int64_t>(anComputed[i]) - nGrowth >= 1) {
      std::snprintf(szGrowth, sizeof szGrowth, "%d(/C27%lld/C16)", nGrowth,
                    static_cast<long long>(anComputed[i]) - nGrowth);
    } else {
      std::snprintf(szGrowth, sizeof szGrowth, "%d(满)", nGrowth);
    }
    out.Format("%-4d", data.I32(pd::kAptitude[i])) << t.szPetAptitude;
    out.Format("%-5s", szGrowth) << '\n';
  }

  // 14. and 15. Talent and its text.
  const int nLevel = bPet ? data.I16(pd::kLevel) : 0;
  // The growth row holds three talent numbers, four bytes apart, chosen by level: 39 reads the
  // first, 40 to 69 the second, 70 and above the third. Without pet data the level is 0, which
  // takes the first.
  const int nTalent = growth.I32(tt::kGrowthTalents + (nLevel < 40 ? 0 : nLevel < 70 ? 4 : 8));
  if (nTalent > 0) {
    int nSize = 0;
    const void* pTalent = pLogic->GetTalentRecord(nTalent, &nSize);
    // A size of 0 or less becomes an empty reader instead of a huge unsigned length.
    const CByteReader talent(pTalent, nSize > 0 ? static_cast<std::size_t>(nSize) : 0);
    out << HeaderText(6) << t.szPetTalent << t.szPetTalentTag
        << item_tips::CutText(talent.Text(tt::kNameAt, talent.Size()), kTalentNameChars) << '\n';
  }
  IPetSkillModule* pPetSkills = FindModuleQuiet<IPetSkillModule>(host.IconFactory(), MV_KEY(kPetSkill));
  const int nTalentKey = r.I16(pr::kTalentKey);
  // The text is found by the pet record's own key, not by nTalent, so it can appear without a
  // talent line. It is also tied to the skill module being present, although the row comes from
  // the resource tables.
  if (pPetSkills != nullptr && nTalentKey > 0) {
    const CByteReader text = item_tips::ResourceRow(host, tt::kTable48, nTalentKey);
    if (text.Size() != 0) out << text.Text(tt::kTalentText, tt::kTalentTextWidth) << '\n';
  }

  // 16. Skills and the last line.
  if (bPet) {
    if (pPetSkills != nullptr) {
      out << HeaderText(6) << t.szPetSkills << '\n';
      for (int i = 0; i < pd::kSkillSlotsRead; ++i) {
        const std::size_t nAt = pd::kSkillSlots + static_cast<std::size_t>(i) * pd::kSkillSlotSize;
        // The first byte of a slot must be 1 for the slot to count; the skill number lies in the
        // bytes right after it.
        if (data.U8(nAt) != 1) continue;
        const char* szName = pPetSkills->GetSkillName(data.I32(nAt + 1));
        out.Format("%-16s", szName != nullptr ? szName : "");
      }
      out << '\n' << HeaderText(6) << "进化技能/C10";
      const int nEvolutions = CByteReader::ClampCount(data.U8(pd::kEvolutionCount), pd::kEvolutionRoom);
      for (int i = 0; i < nEvolutions; ++i) {
        const int nSkill = data.I32(pd::kEvolutions + static_cast<std::size_t>(i) * pd::kEvolutionSize);
        const char* szName = pPetSkills->GetSkillName(nSkill);
        char szEntry[96];
        // The last two digits of the skill number go in the brackets: 1203 shows 3. A name too
        // long for szEntry is cut.
        std::snprintf(szEntry, sizeof szEntry, "%s(%d)", szName != nullptr ? szName : "", nSkill % 100);
        // Breaking before every even index puts two entries on a line, and the first break also
        // ends the heading.
        if (i % 2 == 0) out << '\n';
        out.Format("%-16s", szEntry);
      }
    }
    out << "\n\n";
    const std::int32_t nLastA = data.I32(pd::kLastA), nLastB = data.I32(pd::kLastB);
    out << (nLastA != 0 ? HeaderText(1) : HeaderText(7));
    if (nLastB < 1) {
      out << t.szPetLastNone << t.szPetLastNone2;
    } else {
      out << t.szPetLast;
      // The first number is rounded up and the second down: 250 and 250 show 3 and 2. The 64-bit
      // sum keeps the added 99 from overflowing near the 32-bit maximum.
      out.Int((static_cast<std::int64_t>(nLastA) + 99) / 100) << t.szPetLastSeparator;
      out.Int(nLastB / 100);
    }
    out << '\n';
  }

  // 17. and 18. Description, count and footer.
  const std::string_view description = r.Text(pr::kDescription, pr::kDescriptionWidth);
  if (!description.empty()) out << "\n\n" << t.szPetDescriptionTag << description << t.szPetDescriptionEnd << '\n';
  out << HeaderText(1);
  item_tips::WriteModuleCount(m_pItem, 1, false, out);
  item_tips::WriteFooter(m_pItem, out);
  return FinishTip(g_szTip, g_text, bOneLine);
}
