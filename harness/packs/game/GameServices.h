#pragma once
// The host modules of the game world that the game logic finds by key, in
// one place: the stand-in host registers them with its own services, and
// tests reach each one here. Keys stored scrambled are those of
// protocol/Keys.h.
#include <map>
#include <string>

#include "harness/packs/game/DisplayServices.h"
#include "harness/packs/game/InputServices.h"
#include "harness/packs/game/ItemServices.h"
#include "harness/packs/game/SocialServices.h"
#include "harness/packs/game/WorldServices.h"

class IDrawDevice;

namespace harness {

class CModuleMgr;
class CRegistry;
class CRecorder;

class CGameServices {
 public:
  CGameServices(CRecorder& recorder, IDrawDevice& drawDevice, CModuleMgr& moduleMgr);
  // Registers every module and its answers under its key, and the two host
  // objects.
  void Register(CRegistry& registry);

  CMapLoaderStandIn mapLoader;
  CRegionBlockStandIn regionBlock;
  CCameraStandIn camera;
  CMapEventStandIn mapEvent;
  CScriptLoaderStandIn scriptLoader;
  CValueModuleStandIn logicMap;
  CValueModuleStandIn hostValue;
  CValueModuleStandIn counters;  // a host object, not a module
  CModuleDirectoryStandIn directory;
  CInputMgrStandIn input;
  CInfoSystemStandIn info;
  CDebugToolsStandIn debugTools;
  CEffectDisplayStandIn effectDisplay;
  CAvatarDisplayStandIn avatarDisplay;
  CPortraitStandIn portrait;
  CTerritoryStandIn territory;
  CItemServiceStandIn itemService;
  CStatModuleStandIn statModule;
  CFamilyStandIn family;
  CNpcSystemStandIn npc;
};

}  // namespace harness
