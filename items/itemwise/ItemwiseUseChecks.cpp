// The use checks: the skill condition of an item's use-skill, the rules by
// item kind, the behaviour states, expiry, the gathering limit, the level
// range, the directly-usable test, the watch armed after a use and the
// level-range items. Every refusal names itself with a numbered reminder.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "contracts/Playcore.h"
#include "framework/Helpers.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseUse.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "items/records/RecordRows.h"
#include "items/texts/TextCopy.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {

namespace gen = item_records::general;
namespace sk = item_records::skill;

// Attributes of the player's actor.
constexpr int kAttrLevel = 103;
// Attribute 105 is also the second row of kRestored, so an item that restores this row refills the
// value skill costs are tested against.
constexpr int kAttrCost = 105;  // compared with a skill's cost
// The restored values and their maximums: 104/5, 105/6, 106/7.
constexpr int kRestored[3][2] = {{104, 5}, {105, 6}, {106, 7}};

// Behaviour states and actions.
constexpr int kStateSilenced = 34;
constexpr int kStateBusy = 10;
constexpr int kActionUseItem = 6;
constexpr int kFlagNoTeleport = 3189;

// Items of this sub-type get past state 34 in both CheckUseCondition and CheckUseState; the two
// exemptions must stay in step.
constexpr int kSubTypeQuietSkill = 243;
constexpr int kSubTypeTeleport = 9;
constexpr int kActorNpc = 5;
constexpr int kSubKindGathering = 6;
// Splits map ids in two: below it an id is looked up in the small-map list as it is, from it on
// only id / 10000 is looked up in the large-map list.
constexpr int kLargeMapFrom = 10000;
constexpr int kSpecialItemId = 20201318;  // the gathered spirit
constexpr int kSpiritLimit = 3;

// Needs the singleton to exist, as it is dereferenced without a test. The two change hooks below
// test GetSingleton() themselves instead of calling this.
CItemwise& Self() { return *CItemwise::GetSingleton(); }

IRemindSystem* Remind() { return ItemModules().pRemind; }

// A numbered reminder, shown only when asked.
void ShowWhenAsked(bool bShow, int nReminder) {
  if (bShow && Remind() != nullptr) Remind()->ShowRemind(nReminder, 0);
}
// Returns false in every case, so a check can show its reason and refuse in one return statement;
// bShow only decides whether the player sees it.
bool Refuse(bool bShow, int nReminder) {
  ShowWhenAsked(bShow, nReminder);
  return false;
}

// A null actor counts as being in no state, so a state rule does not refuse for want of a player.
bool ActorInState(IActor* pActor, int nState) {
  return itemwise_use::InState(pActor != nullptr ? pActor->GetBehaviorState() : nullptr, nState);
}

// A skill record of resource table 3 (the use checks' skill records).
CByteReader SkillRecord(int nSkillId) {
  IResourceMgr* pResources = ItemModules().pResources;
  IRecordTable* pTable = pResources != nullptr ? pResources->GetTable(item_records::kTableSkills) : nullptr;
  return RowReader(pTable, pTable != nullptr ? pTable->Find(nSkillId, 4) : nullptr);
}

CByteReader NpcRecord(int nTemplateId) {
  IResourceMgr* pResources = ItemModules().pResources;
  int nSize = 0;
  const void* p = pResources != nullptr ? pResources->GetNpcRecord(nTemplateId, &nSize) : nullptr;
  // A null record or a size of zero or less becomes an empty reader, which callers recognise by
  // Size() == 0.
  return CByteReader(p, p != nullptr && nSize > 0 ? static_cast<std::size_t>(nSize) : 0);
}

bool IsGatheringPoint(IActor* pActor) {
  return pActor != nullptr && pActor->GetKind() == kActorNpc && pActor->GetSubKind() == kSubKindGathering;
}

// Whether a value is among the first nCount int16 entries of a list.
bool InMapList(const CByteReader& r, std::size_t nList, int nCount, int nValue) {
  // The caller must keep nCount within the list: CheckMount reads only 6 entries of the large-map
  // list, while the general rules read kMapListSize.
  for (int i = 0; i < nCount; ++i) {
    if (r.I16(nList + 2 * static_cast<std::size_t>(i)) == nValue) return true;
  }
  return false;
}

// A list that allows (mode 1) refuses what it lacks; one that forbids
// (mode 0) refuses what it holds; other modes refuse nothing.
bool ListRefuses(int nMode, bool bInList) { return (nMode == 1 && !bInList) || (nMode == 0 && bInList); }

// The general item rules of kinds 1 and 8 (state 10, the map lists, the
// teleports).
enum GeneralRule { RULE_REFUSED, RULE_PASSED, RULE_DECIDED };

GeneralRule Refused(bool bShow, int nReminder) {
  ShowWhenAsked(bShow, nReminder);
  return RULE_REFUSED;
}

// RULE_DECIDED when the teleport's map readiness decides the whole check
// (the answer in *pAnswer).
GeneralRule CheckGeneralRules(const CByteReader& r, bool bShow, IActor* pPlayer, int nMap, bool* pAnswer) {
  // Only the value 1 lifts the state 10 ban here, whereas CheckMount lets any value but 0 lift it.
  if (r.U8(gen::kUsableInState10) != 1 && ActorInState(pPlayer, kStateBusy)) return Refused(bShow, 51025);
  // The skip flag switches the whole list off, whatever its mode. With mode 1 and a list of 12 and
  // 15, map 12 passes and map 13 is refused; with mode 0 it is the other way round.
  if (r.U8(gen::kSkipSmallMaps) == 0 && nMap < kLargeMapFrom &&
      ListRefuses(r.U8(gen::kSmallMapMode), InMapList(r, gen::kSmallMaps, gen::kMapListSize, nMap))) {
    return Refused(bShow, 20711);
  }
  // The list holds int16 values, so large maps are matched by group: map 40030012 is looked up as
  // 4003, and one entry covers all 10000 ids of that group.
  if (r.U8(gen::kSkipLargeMaps) == 0 && nMap >= kLargeMapFrom &&
      ListRefuses(r.U8(gen::kLargeMapMode), InMapList(r, gen::kLargeMaps, gen::kMapListSize, nMap / 10000))) {
    return Refused(bShow, 20711);
  }
  // The rest concerns teleports only; other sub-types have passed by now and go on to the checks
  // of their kind.
  if (r.I16(gen::kSubType) != kSubTypeTeleport) return RULE_PASSED;
  // Shown whatever the caller asked: the player must know why no teleport.
  IBehaviorState* pStates = pPlayer != nullptr ? pPlayer->GetBehaviorState() : nullptr;
  if (pStates != nullptr && pStates->QueryFlag(kFlagNoTeleport) != 0) return Refused(true, 21411);
  IPKLogic* pPK = ItemModules().pPK;
  if (pPK != nullptr && pPK->GetState() != 0) return Refused(true, 21413);
  IClientDownload* pDownload = FindModuleQuiet<IClientDownload>(Self().Kernel(), keys::kClientDownload);
  // Only a light client has to ask for map readiness, and items of the group kGroupNeedsTarget are
  // left out of the question.
  if (pDownload != nullptr && pDownload->IsLightClient() && r.I8(gen::kGroupKey) != gen::kGroupNeedsTarget) {
    // The second extra value takes precedence and the first is the fallback: with kExtraB 0 and
    // kExtraA 1200 the question is about map 1200.
    const int nTarget = r.I32(gen::kExtraB) != 0 ? r.I32(gen::kExtraB) : r.I32(gen::kExtraA);
    *pAnswer = pDownload->IsMapReady(nTarget);
    // Ends the check in CheckItemUsable, so the level and profession tests of CheckConsumable and
    // CheckItemSkill do not run for such a teleport, and an unready map is refused without a
    // reminder from here.
    return RULE_DECIDED;
  }
  return RULE_PASSED;
}

bool CheckConsumable(const CByteReader& r, bool bShow, IActor* pPlayer) {
  // With no record or no player there is nothing to compare, so the item passes; CheckItemSkill
  // and CheckMount do the same.
  if (r.Size() == 0 || pPlayer == nullptr) return true;
  if (r.I16(gen::kMinLevel) > pPlayer->GetAttribute(kAttrLevel)) return Refuse(bShow, 51018);
  if (!Self().CheckProfession(r.U8(gen::kUseProfession))) return Refuse(bShow, 51020);
  constexpr int kClassSkillBound = 61;
  // For this class the skill behind the item can bring a profession of its own, so both the item's
  // and the skill's must fit. A skill profession of 0 sets no condition.
  if (r.I8(gen::kClass) == kClassSkillBound) {
    const CByteReader skill = SkillRecord(r.I32(gen::kUseSkill));
    const int nProfession = skill.U8(sk::kProfessionByte);
    if (nProfession > 0 && !Self().CheckProfession(nProfession)) return Refuse(bShow, 51020);
  }
  return true;
}

bool CheckItemSkill(const CByteReader& r, bool bShow, IActor* pPlayer) {
  constexpr int kClassRestoring = 51;
  IHpMpContainer* pReserve = ItemModules().pHpMp;
  // These three sub-types are refused while the reserve they belong to still holds something. This
  // comes before the test for a missing player because it needs only the record and the reserve
  // module.
  if (r.Size() != 0 && pReserve != nullptr && pReserve->HasContainerItem() && r.I8(gen::kClass) == kClassRestoring) {
    const int nSubType = r.I16(gen::kSubType);
    if (nSubType == 264 && pReserve->GetReserve(101) > 0) return Refuse(bShow, 55391);
    if (nSubType == 265 && pReserve->GetReserve(102) > 0) return Refuse(bShow, 55392);
    // Sub-type 123 looks at two reserves together: it is usable only when the sum of 103 and 104
    // is not above 0.
    if (nSubType == 123 && pReserve->GetReserve(104) + pReserve->GetReserve(103) > 0) return Refuse(bShow, 55393);
  }
  if (r.Size() == 0 || pPlayer == nullptr) return true;
  const int nLevel = pPlayer->GetAttribute(kAttrLevel);
  const int nMin = r.I16(gen::kMinLevel), nMax = r.I16(gen::kMaxLevel);
  // A bound of 0 or less is switched off. With minimum 30 and maximum 0, level 29 is refused with
  // 51018 and every level from 30 up passes.
  if (nMin > 0 && nMin > nLevel) return Refuse(bShow, 51018);
  if (nMax > 0 && nLevel > nMax) return Refuse(bShow, 51019);
  const int nGroup = r.I8(gen::kGroupKey);
  const int nUseSkill = r.I32(gen::kUseSkill);
  // An item with neither a group nor a skill restores nothing, so the tests for full values below
  // cannot apply.
  if (nGroup == 0 && nUseSkill == 0) return true;
  // The restored values come from two sources that add up: the item's group sets at most one here,
  // and the effect codes of its skill may set more below.
  bool abRestores[3] = {nGroup == gen::kGroupRestoresA, nGroup == gen::kGroupRestoresB, nGroup == gen::kGroupRestoresC};
  const CByteReader skill = SkillRecord(nUseSkill);
  // The flags are compared as a whole here, so a record with further bits set is not read as an
  // effect list; CheckUseCondition tests single bits of the same field.
  if (skill.I16(sk::kRuleFlags) == sk::kRuleEffectList) {
    for (int i = 0; i < sk::kEffectCodeCount; ++i) {
      const int nCode = skill.I16(sk::kEffectCodes + sk::kEffectCodeStride * static_cast<std::size_t>(i));
      // Codes 2001 to 2003 map to the rows of kRestored. Code 2002 sets entry 1, which compares
      // attribute 105 with its maximum, attribute 6, and refuses with 51022 when they are equal.
      if (nCode >= 2001 && nCode <= 2003) abRestores[nCode - 2001] = true;
    }
  }
  static const int kFull[3] = {51021, 51022, 51023};
  for (int i = 0; i < 3; ++i) {
    // One full value is enough to refuse, even if another that the item restores is not full. The
    // lowest row decides which reminder shows.
    if (abRestores[i] && pPlayer->GetAttribute(kRestored[i][0]) == pPlayer->GetAttribute(kRestored[i][1])) {
      return Refuse(bShow, kFull[i]);
    }
  }
  return true;
}

bool CheckMount(const CByteReader& r, bool bShow, IActor* pPlayer, int nMap) {
  if (r.Size() == 0 || pPlayer == nullptr) return true;
  const int nMin = r.I16(gen::kMinLevel);
  if (nMin != 0 && nMin > pPlayer->GetAttribute(kAttrLevel)) return Refuse(bShow, 20727);
  if (!Self().CheckProfession(r.U8(gen::kUseProfession))) return Refuse(bShow, 20715);
  const int nSmallMode = r.U8(gen::kSmallMapMode);
  // For mounts any mode but 0 makes the list one of allowed maps, and large maps are tested too,
  // by their last four digits: map 40030012 is looked up as 12.
  if (nSmallMode != 0 && !InMapList(r, gen::kSmallMaps, gen::kMapListSize, nMap % 10000)) return Refuse(bShow, 20712);
  constexpr int kMountGroups = 6;
  // Maps below 10000 have group 0 here, so with this mode set they pass only if 0 is among the
  // first six entries.
  if (r.U8(gen::kLargeMapMode) != 0 && !InMapList(r, gen::kLargeMaps, kMountGroups, nMap / 10000)) {
    return Refuse(bShow, 20712);
  }
  // A list that allows has already refused above, since for these maps nMap % 10000 is nMap
  // itself. What is left to refuse here is a map held by a forbidding list, mode 0.
  if (r.U8(gen::kSkipSmallMaps) == 0 && nMap < kLargeMapFrom &&
      ListRefuses(nSmallMode, InMapList(r, gen::kSmallMaps, gen::kMapListSize, nMap))) {
    return Refuse(bShow, 20712);
  }
  // Mounts are allowed in two large map groups without their skip flag.
  if (r.U8(gen::kSkipLargeMaps) == 0 && nMap >= kLargeMapFrom && nMap / 10000 != 4003 && nMap / 10000 != 4012) {
    return Refuse(bShow, 20712);
  }
  if (r.U8(gen::kUsableInState10) == 0 && ActorInState(pPlayer, kStateBusy)) return Refuse(bShow, 20713);
  return true;
}

// Named callbacks of the item system's data-change hook.
void HookDataCheck(const unsigned char* pOld, const unsigned char* pNew) {
  // The hook receives only the old and new data, so it finds the module through the singleton each
  // time and does nothing once that is gone.
  if (CItemwise* pSelf = CItemwise::GetSingleton()) {
    pSelf->CheckItemDataChange(reinterpret_cast<const stItemData*>(pOld), reinterpret_cast<const stItemData*>(pNew));
  }
}
void HookGainEffect(const unsigned char* pOld, const unsigned char* pNew) {
  if (CItemwise* pSelf = CItemwise::GetSingleton()) {
    pSelf->PlayGainEffect(reinterpret_cast<const stItemData*>(pOld), reinterpret_cast<const stItemData*>(pNew));
  }
}

// The row of resource table 85 of an item id (its id field must match).
CByteReader UseWatchRow(int nItemId) {
  IResourceMgr* pResources = ItemModules().pResources;
  IRecordTable* pTable = pResources != nullptr ? pResources->GetTable(item_records::use_watch::kTable) : nullptr;
  const CByteReader r = RowReader(pTable, pTable != nullptr ? pTable->Find(nItemId, 4) : nullptr);
  // The empty reader stands for "no row": the entry loops of GetConfirmRemind and ArmAfterUseWatch
  // test its size and then run no round.
  return r.Size() != 0 && r.I32(item_records::use_watch::kItemId) == nItemId ? r : CByteReader();
}

}  // namespace

// ---- IItemwise

bool CItemwise::CheckUseCondition(int nSkillId, bool bShow, int* pReminder, int nItemId) {
  // Cleared before anything can fail. Only the cost refusal below fills it in, so a false result
  // with 0 here means some other reason.
  if (pReminder != nullptr) *pReminder = 0;
  const stItemModules& m = ItemModules();
  const CByteReader r = SkillRecord(nSkillId);
  IActor* pPlayer = MainActor();
  if (r.Size() == 0 || pPlayer == nullptr || m.pSkill == nullptr) return false;
  const std::string strName = r.TextString(sk::kName, sk::kNameWidth);
  // Two ways to be exempt from state 34: the item's sub-type, asked only when an item id was
  // given, or the cast flags of the skill itself.
  const bool bQuiet = (nItemId != 0 && GetItemSubType(nItemId) == kSubTypeQuietSkill) || r.I16(sk::kCastFlags) == sk::kCastQuiet;

  // The cost of the learnt skill of the group, else the record's.
  const int nGroup = item_ids::SkillGroup(nSkillId);
  const int nRecordCost = r.I16(sk::kFirstCost);
  ISkillObject* pLearnt = m.pSkill->GetSkill(nGroup, 1, 1);
  const int nCost = pLearnt != nullptr ? pLearnt->GetCost(0) : nRecordCost;
  // The record's cost decides whether a cost is tested at all, and the learnt skill's cost is the
  // amount. With record 30, learnt 50 and attribute 40 the use is refused; with record 0 it passes
  // whatever the learnt cost.
  if (nRecordCost > 0 && pPlayer->GetAttribute(kAttrCost) < nCost) {
    if (pReminder != nullptr) *pReminder = 20311;
    if (bShow && m.pRemind != nullptr) m.pRemind->ShowText(3, 20311, MV_TEXT("%s所需的消耗不足"), strName.c_str());
    return false;
  }
  const int nType = r.U8(sk::kKind);
  if ((nType == 21 || nType == 26) && !m.pSkill->ConsentsTo(1, nGroup)) return false;
  if (ActorInState(pPlayer, kStateSilenced) && !bQuiet) {
    if (bShow && m.pRemind != nullptr) m.pRemind->ShowText(3, 20319, MV_TEXT("%s"), MV_TEXT("当前状态下不能使用"));
    return false;
  }

  IActor* pTarget = itemwise_use::ChosenTarget();
  IItemSkillCast* pCast = itemwise_use::ItemSkillCastModule();
  if (pCast != nullptr && pTarget != nullptr) {
    const void* pCastRecord = pCast->GetCastRecord(nSkillId);
    // GetCastRecord returns a bare pointer, so the length is taken from the skill layout; the
    // record behind it must be at least sk::kSize bytes long.
    const CByteReader c(pCastRecord, pCastRecord != nullptr ? sk::kSize : 0);
    const int nTemplate = pTarget->GetTemplateId();
    if (pCastRecord != nullptr && pTarget->GetKind() == kActorNpc) {
      const int nMeant = c.I32(sk::kTargetTemplate);
      // A target the cast record names passes at once and skips all later tests. The record may
      // name a whole family: 480506 accepts every template from 48050600 to 48050699.
      if (nMeant == nTemplate || nMeant == nTemplate / 100) return true;
    }
    if (IsGatheringPoint(pTarget)) {
      const int nRequired = NpcRecord(nTemplate).I32(item_records::npc::kRequiredSkill);
      // The required skill may be given in full or without its last two digits: 371004 accepts
      // 37100401. A point that requires nothing accepts only 37100401 here; other skills need the
      // cast record's leave below.
      bool bPassed = (nRequired != 0 && (nSkillId == nRequired || nSkillId / 100 == nRequired)) ||
                     (nRequired == 0 && nSkillId == 37100401);
      if (!bPassed && pCastRecord != nullptr) {
        bPassed = pCast->GetTargetKind(pCastRecord) == 2 || (c.I16(sk::kRuleFlags) & sk::kRuleAnyTarget) != 0;
      }
      if (!bPassed) return Refuse(bShow, 20312);
    }
  }
  // Runs with a null target as well; CheckGatherLimit then leaves out its target tests and lets
  // the skill pass.
  if ((r.I16(sk::kRuleFlags) & sk::kRuleGathering) != 0 && !itemwise_use::CheckGatherLimit(pTarget, bShow, pPlayer)) {
    return false;
  }
  if (nSkillId == 37101201 && (m.pActorMgr == nullptr || m.pActorMgr->GetLinkValue() == 0)) return false;
  if (nSkillId == 37100201 && pTarget != nullptr && pTarget->GetKind() == kActorNpc && pTarget->GetSubKind() != 0) {
    const CByteReader npc = NpcRecord(pTarget->GetTemplateId());
    if (npc.Size() != 0 && npc.I32(item_records::npc::kValue74) == 0) return Refuse(bShow, 21505);
  }
  // The partner skills: their reminders are shown whatever was asked.
  const int nFamily = nSkillId / 100;
  // The last two digits are dropped, so skills 36520300 to 36520599 all fall under the partner
  // rules.
  if (nFamily >= 365203 && nFamily <= 365205) {
    const char* szPartner = pPlayer->GetPartnerName();
    if (szPartner == nullptr || szPartner[0] == 0) return Refuse(true, 55383);
    std::int64_t nFound = 0;
    int nFlag = 0;
    // The lists are asked in this order and the first hit ends the search, so nFlag belongs to the
    // list that knew the name. A partner found in none of them is not refused here but still has
    // to pass the nearness test.
    for (int nList : {0, 5, 6}) {
      if (m.pText == nullptr) break;
      nFound = m.pText->FindName(szPartner, &nFlag, nList);
      if (nFound != 0) break;
    }
    if (nFound != 0 && nFlag == 0) return Refuse(true, 20889);
    if (m.pActorMgr == nullptr || m.pActorMgr->GetPartnerNear() == 0 || m.pActorMgr->GetCurMapId() > 10000) {
      return Refuse(true, 55382);
    }
  }
  if (r.I16(sk::kCastFlags) == sk::kCastNeedsValue154 && pPlayer->GetValue154() == 0) return Refuse(bShow, 51519);
  const int nRequiredItem = r.I32(sk::kRequiredItem);
  // The field counts as a needed item only when its id is of the item class; other values set no
  // condition. The item must be in the bag, but nothing is taken from it here.
  if (item_ids::IdClass(nRequiredItem) == item_ids::kClassItem && !FindBagItem(nRequiredItem, nullptr, nullptr)) {
    return Refuse(bShow, 20317);
  }
  return true;
}

bool CItemwise::CheckItemUsable(IItem* pView, bool bShow) {
  IItemInstance* pItem = pView != nullptr ? pView->GetItem() : nullptr;
  if (pItem == nullptr) return false;
  const int nId = pItem->GetId();
  if (nId >= 20747698 && nId <= 20747701) return false;
  IActorMgr* pActors = ItemModules().pActorMgr;
  if ((nId == 20504500 || nId == 20504501) && pActors != nullptr && pActors->SyncCounter(2) < 9572) {
    pActors->SyncCounter(0);
  }
  const int nKind = pItem->GetKind();
  const CByteReader r = m_records.Reader(nKind, pItem->GetRecord());
  IActor* pPlayer = MainActor();
  const int nMap = pActors != nullptr ? pActors->GetCurMapId() : 0;

  // The shared rules run before those of the kind, so a forbidden map is reported ahead of a level
  // that is too low. Mounts have map rules of their own in CheckMount.
  if ((nKind == ITEM_TYPE_CONSUMABLE || nKind == ITEM_TYPE_ITEM_SKILL) && r.Size() != 0) {
    bool bMapReady = false;
    const GeneralRule eRule = CheckGeneralRules(r, bShow, pPlayer, nMap, &bMapReady);
    if (eRule == RULE_REFUSED) return false;
    if (eRule == RULE_DECIDED) return bMapReady;
  }
  switch (nKind) {
    case ITEM_TYPE_CONSUMABLE:
      return CheckConsumable(r, bShow, pPlayer);
    case ITEM_TYPE_ITEM_SKILL:
      return CheckItemSkill(r, bShow, pPlayer);
    case ITEM_TYPE_MOUNT:
      return CheckMount(r, bShow, pPlayer, nMap);
    case ITEM_TYPE_EQUIPMENT: {
      IEquipItem* pEquip = static_cast<IEquipItem*>(pView);
      // The first question is asked without a message; CanEquip is reached only when it passes and
      // does its own reporting.
      if (pEquip->CheckEquip(true, false)) return pEquip->CanEquip(true, bShow);
      // Asked again so that it shows why.
      pEquip->CheckEquip(true, bShow);
      return false;
    }
    default:
      return true;
  }
}

bool CItemwise::CheckUseState(IItem* pView) {
  const stItemModules& m = ItemModules();
  IActor* pPlayer = MainActor();
  IBehaviorState* pStates = pPlayer != nullptr ? pPlayer->GetBehaviorState() : nullptr;
  IItemInstance* pItem = pView != nullptr ? pView->GetItem() : nullptr;
  if (m.pActorMgr == nullptr || m.pRemind == nullptr || pStates == nullptr || pItem == nullptr) return false;
  // The key is matched against the sub-types under which LoadUseStateTable filed its rows. These
  // rules come before the general action test, so an item's own reminder takes precedence.
  const auto it = UseState().stateRules.find(GetItemField(pItem, 0));
  if (it != UseState().stateRules.end()) {
    for (const stStateRule& rule : it->second) {
      // Rules are tried in table order and the first state that holds decides, so one reminder
      // shows even when several states apply.
      if (!pStates->IsInState(rule.nState)) continue;
      m.pRemind->ShowRemind(rule.nReminder, 0);
      return false;
    }
  }
  if (pStates->AllowsAction(kActionUseItem, 0, 0, 0, 0)) return true;
  const int nBlocking = pStates->GetBlockingState(kActionUseItem);
  // The exemption covers only the case where state 34 is reported as the blocking one; any other
  // blocking state still stops these items.
  if (nBlocking == kStateSilenced && GetItemSubType(pItem->GetId()) == kSubTypeQuietSkill) return true;
  const char* szName = m.pBehavior != nullptr ? m.pBehavior->GetStateName(nBlocking, 0) : nullptr;
  // Without a name for the state the use is still refused, just with no text.
  if (szName != nullptr) m.pRemind->ShowText(0, 53001, "%s 使用物品", szName);
  return false;
}

bool CItemwise::IsItemExpired(IItemInstance* pItem, bool bNotify) {
  if (pItem == nullptr) return false;
  const int nKind = pItem->GetKind();
  const CByteReader data(pItem->GetData(), item_data::kSize);
  bool bExpired = false;
  if (nKind == ITEM_TYPE_EQUIPMENT) {
    // Both parts are needed: a timed item with 0 seconds left has expired, while an untimed one
    // with 0 seconds has not. Equipment keeps flag and seconds in fields of its own; kinds not
    // listed here never expire.
    bExpired = data.U8(item_data::kTimedKindEquip) != 0 && data.I32(item_data::kTimedSecondsEquip) <= 0;
  } else if (nKind == ITEM_TYPE_CONSUMABLE || nKind == ITEM_TYPE_MOUNT || nKind == ITEM_TYPE_ITEM_SKILL ||
             nKind == ITEM_TYPE_QUEST) {
    bExpired = data.U8(item_data::kTimeLimited) != 0 && data.I32(item_data::kRemainSeconds) <= 0;
  }
  if (!bExpired) return false;
  IGameUI* pUI = ItemModules().pUI;
  if (bNotify && pUI != nullptr) {
    if (IsSocketedSpecialEquip(pItem)) {
      ShowGemNotice(pItem);
    } else {
      pUI->MessageBox(MV_TEXT("物品已过期"), MV_TEXT("提示"), 19, 0, 0, 0, 0, 0, "Check Message");
    }
  }
  return true;
}

bool CItemwise::MarkExpiredCell(int nContainer, int nIndex, bool bNotify) {
  IItemSystem* pItems = GetItemSystem();
  IItem* pView = pItems != nullptr ? pItems->GetContainerView(nContainer, 0, nIndex) : nullptr;
  IItemInstance* pItem = pView != nullptr ? pView->GetItem() : nullptr;
  if (pItem == nullptr || !IsItemExpired(pItem, bNotify)) return false;
  // Written only for an expired item, so a false result leaves the cell remembered earlier as it
  // was.
  UseState().rememberedCell = stRememberedCell{nContainer, -1, nIndex};
  return true;
}

// Writes nothing at all when there is no room.
char* CItemwise::GetTable3Text(char* pBuf, int nSize, int nId) {
  if (pBuf == nullptr || nSize <= 0) return pBuf;
  pBuf[0] = 0;
  if (nId <= 0) return pBuf;
  const std::string_view name = SkillRecord(nId).Text(sk::kName, sk::kNameWidth);
  // The strict comparison keeps room for the closing zero: a name of 20 bytes needs a buffer of
  // 21. A longer name is not cut short; the buffer keeps the empty text set above.
  if (name.size() < static_cast<std::size_t>(nSize)) CopyGbkText(pBuf, static_cast<std::size_t>(nSize), name);
  return pBuf;
}

// ---- the steps of the use

namespace itemwise_use {

bool CheckGatherLimit(IActor* pTarget, bool bShow, IActor* pPlayer) {
  CByteReader npc;
  if (pTarget != nullptr) {
    npc = NpcRecord(pTarget->GetTemplateId());
    // A target that is no gathering point must at least have a record that requires a skill. A
    // gathering point gets past this even without a record.
    if (!IsGatheringPoint(pTarget) && (npc.Size() == 0 || npc.I32(item_records::npc::kRequiredSkill) == 0)) {
      return Refuse(bShow, 20366);
    }
    IGatherModule* pGather = ModuleAs<IGatherModule>(ItemModules().pCellPainter);
    const int nTemplate = pTarget->GetTemplateId();
    // A remaining count of 0 matters only for templates that are limited at all, so the limit is
    // asked first.
    if (pGather != nullptr && pGather->IsLimited(nTemplate) && pGather->GetRemaining(nTemplate) == 0) {
      return Refuse(bShow, 20366);
    }
  }
  const int nNpcId = npc.I32(item_records::npc::kId);
  if (npc.Size() != 0 && (nNpcId == 48050609 || nNpcId == 48050610 || nNpcId == 48050611)) {
    CItemwise& self = Self();
    std::vector<int> indices, counts;
    int nHeld = 0;
    if (self.FindBagItems(kSpecialItemId, 0, &indices, &counts, nullptr)) {
      for (std::size_t i = 0; i < indices.size() && i < counts.size(); ++i) {
        // Expired pieces do not count towards the limit, and the check stays silent about them:
        // two good and five expired ones give 2, and gathering goes on.
        if (!self.IsItemExpired(self.GetContainerItem(1, indices[i]), false)) nHeld += counts[i];
      }
    }
    if (nHeld >= kSpiritLimit) {
      if (Remind() != nullptr) Remind()->ShowText(0, 53000, "%s", "背包中精魄已经超过3个，不能继续采集");
      return false;
    }
  }
  if (pPlayer != nullptr && IsGatheringPoint(pTarget) && ActorInState(pPlayer, kStateBusy)) return Refuse(bShow, 20376);
  return true;
}

bool IsDirectlyUsable(IItem* pView) {
  IItemInstance* pItem = pView != nullptr ? pView->GetItem() : nullptr;
  if (pItem == nullptr) return false;
  const int nKind = pItem->GetKind();
  if (nKind == ITEM_TYPE_QUEST || nKind == ITEM_TYPE_CARD) return false;
  constexpr int kSubTypeNotUsable = 219;
  return !(nKind == ITEM_TYPE_CONSUMABLE && Self().GetItemSubType(pItem->GetId()) == kSubTypeNotUsable);
}

bool IsOutOfLevelRange(const CByteReader& r) {
  // Items of any other class or sub-type give false before a module is asked.
  if (r.I8(gen::kClass) != 56 || r.I16(gen::kSubType) != 23) return false;
  ITipModule* pTip = ItemModules().pTipA;
  ITipLevelSource* pSource = pTip != nullptr ? pTip->GetLevelSource() : nullptr;
  IActor* pPlayer = Self().MainActor();
  if (pSource == nullptr || pPlayer == nullptr) return false;
  const int nLevel = pSource->GetLevel();
  const int nMax = r.I16(gen::kMaxLevel);
  return r.I16(gen::kMinLevel) <= nLevel && (nMax < 0 || nLevel <= nMax) && nLevel - pPlayer->GetAttribute(kAttrLevel) < 5;
}

bool GetConfirmRemind(int nItemId, int* pReminder) {
  namespace uw = item_records::use_watch;
  if (pReminder != nullptr) *pReminder = 0;
  const CByteReader r = UseWatchRow(nItemId);
  // The first entry of the confirming kind wins. An item without a row runs no round, so the
  // result is false and the reminder stays 0.
  for (int i = 0; i < uw::kEntryCount && r.Size() != 0; ++i) {
    const CByteReader entry = r.Sub(uw::kEntries + uw::kEntrySize * static_cast<std::size_t>(i), uw::kEntrySize);
    if (entry.U8(uw::kKind) != uw::kKindConfirm) continue;
    if (pReminder != nullptr) *pReminder = entry.I32(uw::kValue1);
    return true;
  }
  return false;
}

bool ArmAfterUseWatch(IItemInstance* pItem) {
  namespace uw = item_records::use_watch;
  if (pItem == nullptr) return false;
  const CByteReader r = UseWatchRow(pItem->GetId());
  for (int i = 0; i < uw::kEntryCount && r.Size() != 0; ++i) {
    const CByteReader entry = r.Sub(uw::kEntries + uw::kEntrySize * static_cast<std::size_t>(i), uw::kEntrySize);
    const int nKind = entry.U8(uw::kKind);
    if (nKind != uw::kKindFieldWatch && nKind != uw::kKindGainEffect) continue;
    CItemwise& self = Self();
    // Holds one watch at a time: arming another item overwrites it. It is stored before the hook
    // is set, so the hook finds the values and the unique id in place.
    self.WatchedGain() = stWatchedGain{entry.I32(uw::kValue1), entry.I32(uw::kValue2), pItem->GetUid()};
    if (IItemSystem* pItems = self.GetItemSystem()) {
      // The entry's kind picks the hook. Only the first entry of either kind is used, so a row
      // with both arms just the one that comes first.
      pItems->SetChangeHook(nKind == uw::kKindFieldWatch ? &HookDataCheck : &HookGainEffect);
    }
    return true;
  }
  return false;
}

void UseLevelRangeItem(int nContainer, const CByteReader& r, int nIndex) {
  CItemwise& self = Self();
  const stItemModules& m = ItemModules();
  IActor* pPlayer = self.MainActor();
  if (pPlayer == nullptr) return;
  IBehaviorState* pStates = pPlayer->GetBehaviorState();
  // Asked here directly, without the sub-type rules and the state 34 exemption of CheckUseState.
  if (pStates != nullptr && !pStates->AllowsAction(kActionUseItem, 0, 0, 0, 0)) {
    if (m.pText != nullptr) m.pText->ShowText(MV_TEXT("当前状态下不能使用物品"));
    return;
  }
  const int nLevel = pPlayer->GetAttribute(kAttrLevel);
  IItemSystem* pItems = self.GetItemSystem();
  IItem* pView = pItems != nullptr ? pItems->GetContainerView(nContainer, 0, nIndex) : nullptr;
  IItemInstance* pItem = pView != nullptr ? pView->GetItem() : nullptr;
  if (pItem == nullptr) return;
  const CByteReader data(pItem->GetData(), item_data::kSize);
  if (data.I64(item_data::kUid) == 0) return;
  const int nSubType = r.I16(gen::kSubType);
  if (nSubType == 209) {
    // Sub-type 209 takes its limit from the item's own data, not from the record, so two items
    // with the same id can differ. The level must be below it: with limit 60, level 59 goes on and
    // 60 gets the reminder.
    if (nLevel < data.I32(item_data::kLevelLimit)) {
      // The cell is remembered before the notice goes out, so it is already known when an answer
      // to the notice needs it.
      self.UseState().rememberedCell = stRememberedCell{nContainer, 0, nIndex};
      self.SendLevelRangeNotice();
    } else if (m.pRemind != nullptr) {
      m.pRemind->ShowRemind(24693, 0);
    }
    return;
  }
  if (nSubType != 208) return;
  const int nMax = r.I16(gen::kMaxLevel);
  // A maximum of -1 means no upper bound; any other value, 0 included, is taken as a real limit.
  if (nLevel < r.I16(gen::kMinLevel) || (nMax != -1 && nLevel > nMax)) {
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(24694, 0);
    return;
  }
  // This number appears only in the question, while the money test uses kMoneyNeeded. The two are
  // not derived from each other, so a new price means changing both.
  constexpr std::int64_t kPrice = 200;
  constexpr std::int64_t kMoneyNeeded = 2000000;
  char szPrice[30] = {};
  SafeSprintf(szPrice, 30, MV_TEXT("%lld两"), static_cast<long long>(kPrice));
  if (pPlayer->GetMoney64() >= kMoneyNeeded) {
    char szQuestion[256] = {};
    SafeSprintf(szQuestion, sizeof szQuestion, MV_TEXT("使用需要花费%s，确定花费%s吗？"), szPrice, szPrice);
    // Only asks: no money or item is touched here. Container and index travel with the box so that
    // the answer can be tied to this cell.
    if (m.pUI != nullptr) m.pUI->MessageBox(szQuestion, "Message", 1, 29, 29, nContainer, nIndex, 0, "Check Message");
  } else if (m.pRemind != nullptr) {
    m.pRemind->ShowRemind(24691, 0);
  }
}

void WatchFieldsOf(std::int64_t nUid, const CByteReader& fields) {
  CItemwise& self = Self();
  stWatchedField* pFields = self.WatchedFields();
  // The source fields lie packed, a kind followed by its text. The member sizes are added up
  // because sizeof of the whole struct could include padding and shift the second and third field.
  constexpr std::size_t kFieldSize = sizeof(stWatchedField::nKind) + sizeof(stWatchedField::szText);
  for (std::size_t i = 0; i < 3; ++i) {
    const CByteReader field = fields.Sub(i * kFieldSize, kFieldSize);
    pFields[i].nKind = field.U8(0);
    // Cleared first, so a shorter or missing text leaves nothing behind from the item watched
    // before.
    std::memset(pFields[i].szText, 0, sizeof pFields[i].szText);
    // The size test keeps the unsigned subtraction from wrapping to a huge length when the field
    // is empty.
    field.Copy(1, pFields[i].szText, field.Size() > 1 ? std::min(field.Size() - 1, sizeof pFields[i].szText) : 0);
  }
  // Fields and id are in place before the hook is set, so the first change reported is compared
  // with this item's values.
  self.SetWatchedFieldsUid(nUid);
  if (IItemSystem* pItems = self.GetItemSystem()) pItems->SetChangeHook(&HookDataCheck);
}

void LoadUseStateTable() {
  namespace sr = item_records::state_rule;
  auto& rules = Self().UseState().stateRules;
  // Makes a second load replace the rules instead of adding each row twice.
  rules.clear();
  IResourceMgr* pResources = ItemModules().pResources;
  ForEachRow(pResources != nullptr ? pResources->GetTable(sr::kTable) : nullptr,
             [&rules](const void*, const CByteReader& r) {
               // Rows of one sub-type keep their table order, which CheckUseState relies on to
               // choose the reminder.
               rules[r.I16(sr::kSubType)].push_back({r.I8(sr::kState), r.I32(sr::kReminder)});
             });
}

}  // namespace itemwise_use
