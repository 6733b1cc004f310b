#include "harness/packs/equipment/EquipmentPack.h"

#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"

namespace harness {
namespace {

// The deliverable's twenty modules, in the order of its exports.
void GearwrightManifest(std::vector<DeliverableSpec>& out) {
  // An entry's names can't be worked out from one another: CreateEquipSuit goes with
  // EquipSuitSystem, not EquipSuit. Each one has to be spelled out along with its key.
  out.push_back({"Gearwright",
                 "libGearwright.so",
                 {{"CreateEquipAttrRepair", "EquipAttrRepair", {keys::kEquipAttrRepair}},
                  {"CreateEquipBeset", "EquipBeset", {keys::kEquipBeset}},
                  {"CreateEquipCardCompose", "EquipCardCompose", {keys::kEquipCardCompose}},
                  {"CreateEquipCardDecompose", "EquipCardDecompose", {keys::kEquipCardDecompose}},
                  {"CreateEquipEmbroider", "EquipEmbroider", {keys::kEquipEmbroider}},
                  {"CreateEquipExchange", "EquipExchange", {keys::kEquipExchange}},
                  {"CreateEquipGodBlessCast", "EquipGodBlessCast", {keys::kEquipGodBlessCast}},
                  {"CreateEquipLock", "EquipLock", {keys::kEquipLock}},
                  {"CreateEquipAttrMerge", "EquipAttrMerge", {keys::kEquipAttrMerge}},
                  {"CreateEquipRaise", "EquipRaise", {keys::kEquipRaise}},
                  {"CreateEquipRefine", "EquipRefine", {keys::kEquipRefine}},
                  {"CreateEquipSplit", "EquipSplit", {keys::kEquipSplit}},
                  {"CreateEquipSuit", "EquipSuitSystem", {keys::kEquipSuitSystem}},
                  {"CreateEquipUpdateSkill", "EquipUpdateSkill", {keys::kEquipUpdateSkill}},
                  {"CreateEquipXianli", "EquipXianli", {keys::kEquipXianli}},
                  {"CreateFightingCapabilitySystem", "FightingCapabilitySystem", {keys::kFightingCapabilitySystem}},
                  {"CreateHpMpContainer", "HpMpContainer", {keys::kHpMpContainer}},
                  {"CreateReputationSystem", "ReputationSystem", {keys::kReputationSystem}},
                  {"CreateStoneSplit", "StoneSplit", {keys::kStoneSplit}},
                  {"CreateEquipOther", "EquipOther", {keys::kEquipOther}}}});
}

}  // namespace

// The host's recorder, draw device and event manager are all used here, so they must be ready
// before the pack is built. The taps receive the addresses of m_route and m_prompts, which ties
// them to this object staying where it is.
CEquipmentPack::CEquipmentPack(CStandInHost& host)
    : m_host(host),
      m_route(host.Recorder(), host),
      m_prompts(host),
      m_hint(host.Recorder(), keys::kHintSystem),
      m_itemUse(host.Recorder(), keys::kItemUseService),
      m_wearCheck(host.Recorder(), keys::kWearCheck),
      m_sendParam(host.Recorder(), keys::kSendParam),
      m_tradePage(host.Recorder(), keys::kTradePage),
      m_stats(host.Recorder(), &host.DrawDevice()) {
  host.EventMgr().AddHostTap(equip::EVC_HOSTREQUEST, equip::EV_HOSTREQUEST_EQUIP, &m_route);
  host.EventMgr().AddHostTap(equip::EVC_NPC, equip::EV_CHOICE_ACK, &m_prompts);
}

void CEquipmentPack::Register(CRegistry& registry) {
  registry.AddModule(keys::kHintSystem, &m_hint);
  registry.AddAnswers(keys::kHintSystem, &m_hint.Answers());
  RegisterAnswerServices(registry, m_tradePage);
  RegisterAnswerServices(registry, m_itemUse, m_wearCheck, m_sendParam);
  registry.AddRequestSizes(equip::kRequestSizes);
  m_stats.Register(registry);
  RegisterFunctions(registry);
}

// Delivery ignores the frame's length: one call hands over everything due, however many
// milliseconds passed.
void CEquipmentPack::OnFrame(unsigned) { m_route.DeliverDue(); }

void CEquipmentPack::Reset() {
  m_route.Reset();
  m_prompts.Reset();
  m_hint.Answers().Clear();
  m_stats.Reset();
  m_tradePage.Answers().Clear();
  m_itemUse.Answers().Clear();
  m_wearCheck.Answers().Clear();
  m_sendParam.Answers().Clear();
  m_host.EventMgr().ClearWatches();
}

}  // namespace harness

MV_HARNESS_PACK_DELIVERABLE(equipment, CEquipmentPack, &GearwrightManifest)
