#include "harness/packs/items/ItemsPack.h"

#include "contracts/Itemwise.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "host/world/Actors.h"
#include "protocol/Keys.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Keys.h"

namespace harness {
namespace {
namespace ik = itemwise_keys;

const char* Key(int nEntry) { return ik::ModuleKeyText(ik::ModuleEntry(nEntry)); }

// Skills belong to the player unless a test says otherwise.
std::int64_t PlayerId(void* pHost) {
  // The cast is right only for a CStandInHost pointer, which is what the constructor passes along
  // with this function. The actor manager is looked up on each call, so a change of player is
  // noticed; without a player the id is 0.
  IActorMgr* pActors = ModuleAs<IActorMgr>(static_cast<CStandInHost*>(pHost)->Module(keys::kActorMgr));
  IActor* pPlayer = pActors != nullptr ? pActors->GetMainActor() : nullptr;
  return pPlayer != nullptr ? pPlayer->GetGid() : 0;
}
}  // namespace

// m_skills and m_rides are handed m_items, so m_items must be declared before them in the class:
// members are built in order of declaration, whatever the order of this list.
CItemsPack::CItemsPack(CStandInHost& host)
    : m_host(host),
      m_items(host.Recorder()),
      m_skills(host.Recorder(), Key(ik::MOD_SKILL), m_items),
      m_effects(host.Recorder(), keys::kEffectMgr),
      m_icons(host.Recorder()),
      m_tipB(host.Recorder(), Key(ik::MOD_TIP_B)),
      m_tradeStall(host.Recorder(), Key(ik::MOD_TRADE_STALL)),
      m_tradeNpc(host.Recorder(), Key(ik::MOD_TRADE_NPC)),
      m_tradeP2P(host.Recorder(), Key(ik::MOD_TRADE_P2P)),
      m_trump(host.Recorder(), Key(ik::MOD_TRUMP)),
      m_rides(host.Recorder(), Key(ik::MOD_RIDES), m_items),
      m_presence(host.Recorder(), keys::kResourceCheck),
      m_cellHosts(host.Recorder()),
      m_text(host.Recorder(), Key(ik::MOD_TEXT)),
      m_shortcutSide(host.Recorder(), Key(ik::MOD_SHORTCUT_SIDE)),
      m_skillEngine(host.Recorder(), Key(ik::MOD_SKILL_ENGINE)),
      m_battleRides(host.Recorder(), Key(ik::MOD_BATTLE_RIDES)),
      m_roleData(host.Recorder(), keys::kRoleData),
      m_pets(host.Recorder(), keys::kPetModule),
      m_wornNotice(host.Recorder(), keys::kWornNotice),
      m_petPanel(host.Recorder(), keys::kPetPanel),
      m_riding(host.Recorder(), keys::kRidingModule),
      m_roleExtra(host.Recorder(), keys::kRoleExtra),
      m_arrangeBlockers{{host.Recorder(), keys::kArrangeBlocker1},
                        {host.Recorder(), keys::kArrangeBlocker2},
                        {host.Recorder(), keys::kArrangeBlocker3}},
      m_tradeDialog(host.Recorder(), keys::kTradeDialog),
      m_actionGuard(host.Recorder(), keys::kActionGuard),
      m_equipDialog(host.Recorder(), keys::kEquipDialog),
      m_elementEntries(host.Recorder(), keys::kElementEntries),
      m_tipValue84(host.Recorder(), keys::kTipValue84),
      m_tipValue1204(host.Recorder(), keys::kTipValue1204),
      m_dragNotice(host.Recorder(), keys::kDragNotice),
      m_skillCast(host.Recorder(), keys::kItemSkillCast),
      m_achievements(host.Recorder(), Key(ik::MOD_ACHIEVEMENTS)),
      m_mentor(host.Recorder(), Key(ik::MOD_MENTOR)),
      m_territory(host.Recorder(), Key(ik::MOD_TERRITORY)),
      m_petRebirth(host.Recorder(), Key(ik::MOD_PET_REBIRTH)),
      m_petLogic(host.Recorder(), keys::kPetruneLogic),
      m_petSkills(host.Recorder(), keys::kPetSkill),
      m_counter(host.Recorder(), keys::kItemCounter),
      m_list(host.Recorder(), keys::kItemList),
      m_tipCounters(host.Recorder(), keys::kTipCounters),
      m_decoration(host.Recorder(), keys::kDecoration),
      m_timeOverride(host.Recorder(), keys::kSkillTimeOverride),
      m_names(host.Recorder(), keys::kNameLookup),
      m_playerNumber(host.Recorder(), keys::kPlayerNumber),
      m_animations(host.Recorder(), keys::kAnimationMgr),
      m_screen(host.Recorder(), keys::kScreenPosition),
      m_timer(host.Recorder(), keys::kTimer),
      m_itemData(host.Recorder(), keys::kItemData),
      m_digitKeys(host.Recorder(), keys::kDigitKeys) {
  // Reset adds this container again with the same three values, so a change has to be made in both
  // places.
  m_items.AddContainer(1907, CRideSystemStandIn::kRideOwner, 8);
  // Hands over a function instead of an id, because the player may not exist yet while the pack is
  // being built.
  m_skills.SetDefaultOwner(&PlayerId, &host);
  // From here on the modules go into m_plain. AddPlain serves those that need no class of their
  // own, AddOwned those that have one. All must be added before Register walks the list.
  AddPlain<IModule>(Key(ik::MOD_ACTOR_VIEW));
  AddOwned<CToggleModuleStandIn>(Key(ik::MOD_TOGGLE));
  AddOwned<CTipModuleStandIn>(Key(ik::MOD_TIP_A));
  AddOwned<CUseNoticeStandIn>(Key(ik::MOD_USE_NOTICE));
  AddPlain<IModule>(Key(ik::MOD_OBJECT));
  AddPlain<IModule>(Key(ik::MOD_ACTOR_EFFECTS));
  AddPlain<IModule>(Key(ik::MOD_MEMBER));
  AddOwned<CMapPositionStandIn>(Key(ik::MOD_POSITION));
  AddOwned<CGatherStandIn>(Key(ik::MOD_CELL_PAINTER));
  AddPlain<IModule>(Key(ik::MOD_IDLE));
  AddOwned<CEquipValueStandIn>(Key(ik::MOD_EQUIP_VALUE));
  AddPlain<IProgressModule>(Key(ik::MOD_PROGRESS));
  AddOwned<CPetEquipStandIn>(Key(ik::MOD_PET_EQUIP));
  AddOwned<CPKLogicStandIn>(Key(ik::MOD_PK));
  AddOwned<CBehaviorStateMgrStandIn>(Key(ik::MOD_BEHAVIOR));
  // The modules the item use asks besides the shared table.
  for (const char* szKey : {MV_KEY(kUseDialog1), MV_KEY(kUseDialog2), MV_KEY(kUseDialog3), MV_KEY(kUseDialog4),
                            MV_KEY(kUseDialog5), MV_KEY(kUseDialog6), MV_KEY(kUseDialog7), MV_KEY(kUseDialog8),
                            MV_KEY(kUseDialog9), keys::kSkillSoulMgr}) {
    // Each of the ten keys gets its own object, so answers set for one dialog do not show up in
    // another.
    AddOwned<CUseDialogStandIn>(szKey);
  }
  AddOwned<CEquipGuardStandIn>(MV_KEY(kEquipGuard));
  AddOwned<CMapViewStandIn>(MV_KEY(kMapView));
  AddOwned<CChoiceStoreStandIn>(MV_KEY(kChoiceStore));
}

// The views the instances hold may be the skill module's: the storage goes
// first, while the other stand-ins are still there.
CItemsPack::~CItemsPack() { m_items.DestroyEverything(); }

// Wraps a bare interface in TItemHostModule, which supplies the recording and the answers.
template <class I>
void CItemsPack::AddPlain(const char* szKey) {
  AddOwned<TItemHostModule<I>>(szKey);
}

template <class T>
void CItemsPack::AddOwned(const char* szKey) {
  auto pModule = std::make_unique<T>(m_host.Recorder(), szKey);
  // Taken before the move, since pModule is empty afterwards. The entry keeps both the owning
  // pointer, used for the answers, and this one, used as the module.
  IModule* pAsModule = pModule.get();
  m_plain.push_back({std::move(pModule), pAsModule, szKey});
}

// Runs on a fully built pack and hands out plain pointers to its members, so the pack must outlive
// the registry's use of them.
void CItemsPack::Register(CRegistry& registry) {
  registry.AddRequestSizes(item_msg::kRequestSizes);
  registry.AddModule(keys::kItemSystem, &m_items);
  registry.AddModule(Key(ik::MOD_SKILL), &m_skills);
  registry.AddAnswers(Key(ik::MOD_SKILL), &m_skills.Answers());
  registry.AddModule(keys::kEffectMgr, &m_effects);
  registry.AddAnswers(keys::kEffectMgr, &m_effects.Answers());
  // Registered as a class and not as a module, and without answers.
  registry.AddModuleClass(keys::kItemIcon, &m_icons);
  // The same object is passed twice because the registry needs two different bases of it: IModule
  // for the lookup and IAnswerable for host.set_answer.
  auto add = [&registry](const std::string& strKey, IModule* pModule, IAnswerable* pAnswers) {
    registry.AddModule(strKey, pModule);
    registry.AddAnswers(strKey, &pAnswers->Answers());
  };
  add(m_tipB.Key(), &m_tipB, &m_tipB);
  add(m_tradeStall.Key(), &m_tradeStall, &m_tradeStall);
  add(m_tradeNpc.Key(), &m_tradeNpc, &m_tradeNpc);
  add(m_tradeP2P.Key(), &m_tradeP2P, &m_tradeP2P);
  add(m_trump.Key(), &m_trump, &m_trump);
  add(m_rides.Key(), &m_rides, &m_rides);
  add(m_presence.Key(), &m_presence, &m_presence);
  m_cellHosts.Register(registry);
  add(m_text.Key(), &m_text, &m_text);
  add(m_shortcutSide.Key(), &m_shortcutSide, &m_shortcutSide);
  add(m_skillEngine.Key(), &m_skillEngine, &m_skillEngine);
  add(m_battleRides.Key(), &m_battleRides, &m_battleRides);
  add(m_roleData.Key(), &m_roleData, &m_roleData);
  add(m_pets.Key(), &m_pets, &m_pets);
  add(m_wornNotice.Key(), &m_wornNotice, &m_wornNotice);
  add(m_petPanel.Key(), &m_petPanel, &m_petPanel);
  add(m_riding.Key(), &m_riding, &m_riding);
  add(m_roleExtra.Key(), &m_roleExtra, &m_roleExtra);
  for (COpenQueryStandIn& blocker : m_arrangeBlockers) add(blocker.Key(), &blocker, &blocker);
  add(m_tradeDialog.Key(), &m_tradeDialog, &m_tradeDialog);
  add(m_actionGuard.Key(), &m_actionGuard, &m_actionGuard);
  add(m_equipDialog.Key(), &m_equipDialog, &m_equipDialog);
  add(m_elementEntries.Key(), &m_elementEntries, &m_elementEntries);
  add(m_tipValue84.Key(), &m_tipValue84, &m_tipValue84);
  add(m_tipValue1204.Key(), &m_tipValue1204, &m_tipValue1204);
  add(m_dragNotice.Key(), &m_dragNotice, &m_dragNotice);
  add(m_skillCast.Key(), &m_skillCast, &m_skillCast);
  add(m_achievements.Key(), &m_achievements, &m_achievements);
  add(m_mentor.Key(), &m_mentor, &m_mentor);
  add(m_territory.Key(), &m_territory, &m_territory);
  add(m_petRebirth.Key(), &m_petRebirth, &m_petRebirth);
  add(m_petLogic.Key(), &m_petLogic, &m_petLogic);
  add(m_petSkills.Key(), &m_petSkills, &m_petSkills);
  add(m_counter.Key(), &m_counter, &m_counter);
  add(m_list.Key(), &m_list, &m_list);
  add(m_tipCounters.Key(), &m_tipCounters, &m_tipCounters);
  add(m_decoration.Key(), &m_decoration, &m_decoration);
  add(m_timeOverride.Key(), &m_timeOverride, &m_timeOverride);
  add(m_names.Key(), &m_names, &m_names);
  add(m_playerNumber.Key(), &m_playerNumber, &m_playerNumber);
  add(m_animations.Key(), &m_animations, &m_animations);
  add(m_screen.Key(), &m_screen, &m_screen);
  add(m_timer.Key(), &m_timer, &m_timer);
  add(m_itemData.Key(), &m_itemData, &m_itemData);
  add(m_digitKeys.Key(), &m_digitKeys, &m_digitKeys);
  // Covers everything the constructor put in through AddPlain and AddOwned, so a module added
  // there needs no line of its own here.
  for (stPlainModule& plain : m_plain) add(plain.strKey, plain.pModule, plain.pOwner.get());
  RegisterFunctions(registry);
}

void CItemsPack::OnFrame(unsigned) { m_effects.DrawOverlays(); }

void CItemsPack::Reset() {
  // Goes before the clearing of m_givenRecords, because items may still point at those bytes.
  m_items.Reset();
  m_givenRecords.clear();
  // The storage was just reset, so the ride container from the constructor is set up again.
  m_items.AddContainer(1907, CRideSystemStandIn::kRideOwner, 8);
  m_skills.Reset();
  m_effects.Reset();
  m_icons.Reset();
  m_skillCast.Reset();
  m_shortcutSide.Reset();
  m_roleData.ClearBlock();
  m_pets.ClearPets();
  // These have just their answers emptied, which is why the common base IAnswerable is enough to
  // reach them.
  for (IAnswerable* pAnswers : std::initializer_list<IAnswerable*>{&m_timeOverride, &m_names, &m_playerNumber,
                                                                    &m_animations, &m_screen, &m_digitKeys}) {
    pAnswers->Answers().Clear();
  }
  m_itemData.Reset();
}

// Asks the host each time and keeps no pointer, so the result follows the loading of the item
// library and is null without it.
IItemwise* CItemsPack::ItemLogic() { return ModuleAs<IItemwise>(m_host.Module(keys::kItemwise)); }

// Makes an item and places it in a cell, trying three ways in turn: a full item from the item
// logic, a bare instance with the logic's type and record, and, with no logic loaded, a bare
// instance of nKind. Returns null when nothing was placed.
IItemInstance* CItemsPack::PutItem(int nContainer, int nOwner, int nIndex, int nId, int nCount, int nKind) {
  CItemContainerStandIn* pContainer = m_items.Container(nContainer, nOwner);
  // Checked before anything is created, so a bad cell leaves no instance behind. A container of
  // size 8 takes indexes 0 to 7.
  if (pContainer == nullptr || nIndex < 0 || nIndex >= pContainer->GetSize()) return nullptr;
  IItemwise* pLogic = ItemLogic();
  IItemInstance* pItem = pLogic != nullptr ? pLogic->CreateItemById(nId) : nullptr;
  if (pItem == nullptr && pLogic != nullptr) {
    // No view for the id's type: a bare instance of that type with its record.
    const int nType = pLogic->GetItemType(nId);
    // The type comes from the item logic here and nKind is ignored, so that the record fetched
    // below fits the instance.
    pItem = m_items.NewInstance(nType, nId);
    pItem->SetRecord(pLogic->GetItemRecord(nId), pLogic->GetRecordSize(nType));
  } else if (pItem == nullptr) {
    pItem = m_items.NewInstance(nKind, nId);
  }
  if (!pContainer->PlaceItem(nIndex, pItem, nCount)) {
    // The new instance is still ours when the cell refuses it, so it is released here. After a
    // successful placement no release follows, and the caller must not add one.
    pItem->Release();
    return nullptr;
  }
  return pItem;
}

void CItemsPack::GiveRecord(IItemInstance* pItem, const std::string& record) {
  if (pItem == nullptr) return;
  // The bytes are first stored in the pack, because the caller's string may be a temporary, as it
  // is in put_item.
  pItem->SetRecord(KeepBytes(record), static_cast<int>(record.size()));
}

// The pointer is good until Reset clears the list. Adding further records must not move the stored
// strings, since a short string can hold its bytes inside the object itself.
const void* CItemsPack::KeepBytes(const std::string& bytes) { return m_givenRecords.emplace_back(bytes).data(); }

// Describes the library to load: each entry names a creator function, its class and the module
// keys it serves. CreateItemwise serves two keys, and the first of them is the one ItemLogic looks
// up.
void ItemwiseManifest(std::vector<DeliverableSpec>& out) {
  out.push_back({"Itemwise",
                 "libItemwise.so",
                 {{"CreateItemwise", "Itemwise", {keys::kItemwise, keys::kItemwiseSecond}},
                  {"CreateCoolDownMgr2", "CoolDownMgr2", {keys::kCoolDownMgr2}},
                  {"CreateShortcutMgr", "ShortcutMgr", {keys::kShortcutMgr}},
                  {"CreateNewArrivalBarLogic", "NewArrivalBarLogic", {keys::kNewArrivalBarLogic}},
                  {"CreateItemDrawLastLogic", "ItemDrawLastLogic", {keys::kItemDrawLastLogic}}}});
}

}  // namespace harness

MV_HARNESS_PACK_DELIVERABLE(items, CItemsPack, &ItemwiseManifest)
