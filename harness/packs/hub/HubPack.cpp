#include "harness/packs/hub/HubPack.h"

#include <cstring>

#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/maps/MapsPack.h"
#include "protocol/Keys.h"
#include "protocol/hub/Messages.h"

namespace harness {
namespace {

// One row per factory of the library; the activity modules add theirs.
void RealmworksManifest(std::vector<DeliverableSpec>& out) {
  // Each row holds a factory name, the module name and the list of keys it goes with; here every
  // list has a single key.
  out.push_back({"Realmworks",
                 "libRealmworks.so",
                 {
                     {"CreateRealmworks", "Realmworks", {keys::kRealmworks}},
                     {"CreateMon4Act", "Mon4Act", {keys::kMon4Act}},
                     {"CreateMV5VIP", "MV5VIP", {keys::kMV5VIP}},
                     {"CreatePBufActivities", "PBufActivities", {keys::kPBufActivities}},
                     {"CreateShiTuTongLe", "ShiTuTongLe", {keys::kShiTuTongLe}},
                     {"CreateSiZiLianZhu", "SiZiLianZhu", {keys::kSiZiLianZhu}},
                     {"CreateHuShenTai", "HuShenTai", {keys::kHuShenTai}},
                     {"CreateTianYuan", "TianYuan", {keys::kTianYuan}},
                     {"CreatePHorseRace", "PHorseRace", {keys::kPHorseRace}},
                     {"CreatePChallengeDemons", "PChallengeDemons", {keys::kPChallengeDemons}},
                     {"CreateGrowthHelper", "GrowthHelper", {keys::kGrowthHelper}},
                     {"CreateSurvivor", "Survivor", {keys::kSurvivor}},
                 }});
}

}  // namespace

// The team logic keeps a reference to the maps pack's team, so the host must be able to supply
// that pack when this one is built, and the team must outlive this pack.
CHubPack::CHubPack(CStandInHost& host)
    : m_teamLogic(host.Recorder(), keys::kTeamLogic, host.Pack<CMapsPack>().Team()),
      m_bosomBuddy(host.Recorder(), keys::kBosomBuddyUILogic),
      m_gameMap(host.Recorder(), keys::kGameMap),
      m_talk(host.Recorder(), keys::kTalkSystem),
      m_mall(host.Recorder(), keys::kMallSystem),
      m_presence(host.Recorder(), keys::kHubPresence),
      m_messageOutput(host.Recorder(), keys::kMessageOutput) {}

void CHubPack::Register(CRegistry& registry) {
  // The same seven services are listed again in Reset. One added here but not there would carry
  // its answers over a reset.
  RegisterAnswerServices(registry, m_teamLogic, m_bosomBuddy, m_gameMap, m_talk, m_mall, m_presence, m_messageOutput);
  registry.AddRequestSizes(hub_msg::kRequestSizes);
}

void CHubPack::Reset() {
  // The element type is spelled out because the pointers have different types and a common base
  // cannot be deduced from a bare list. Only the answers are cleared; the team behind m_teamLogic
  // is not touched.
  for (IAnswerable* p : std::initializer_list<IAnswerable*>{&m_teamLogic, &m_bosomBuddy, &m_gameMap, &m_talk, &m_mall,
                                                            &m_presence, &m_messageOutput}) {
    p->Answers().Clear();
  }
}

}  // namespace harness

MV_HARNESS_PACK_DELIVERABLE(hub, CHubPack, &RealmworksManifest)

namespace harness {

int CMallStandIn::GetDailyLeft(const void* pGoodsRow, int nReserved) {
  std::int32_t nGoodsId = 0;
  // memcpy reads the leading four bytes whatever the row's alignment; a null row leaves the goods
  // id at 0.
  if (pGoodsRow != nullptr) std::memcpy(&nGoodsId, pGoodsRow, sizeof(nGoodsId));
  Call("GetDailyLeft").Int("goods", nGoodsId).Int("reserved", nReserved);
  const std::string strPerGoods = "GetDailyLeft" + std::to_string(nGoodsId);
  // The general answer is looked up first and serves as the default of the specific one. With only
  // "GetDailyLeft" set to 3, goods 501 gives 3; setting "GetDailyLeft501" to 0 as well gives 0 for
  // those goods alone.
  return Int(strPerGoods, Int("GetDailyLeft", -1));
}

}  // namespace harness
