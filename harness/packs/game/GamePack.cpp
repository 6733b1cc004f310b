#include "harness/packs/game/GamePack.h"

#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "protocol/Keys.h"
#include "protocol/game/Messages.h"

namespace harness {
namespace {

void PlaycoreManifest(std::vector<DeliverableSpec>& out) {
  out.push_back({"Playcore",
                 "libPlaycore.so",
                 {{"CreatePlaycore", "Playcore", {keys::kPlaycore}},
                  {"CreateClientDownload", "ClientDownload", {keys::kClientDownload}}}});
}

}  // namespace

CGamePack::CGamePack(CStandInHost& host) : m_services(host.Recorder(), host.DrawDevice(), host.ModuleMgr()) {}

void CGamePack::Register(CRegistry& registry) {
  m_services.Register(registry);
  registry.AddRequestSizes(game_msg::kRequestSizes);
  RegisterFunctions(registry);
}

}  // namespace harness

MV_HARNESS_PACK_DELIVERABLE(game, CGamePack, &PlaycoreManifest)
