#pragma once
// The host modules of the game world that the game logic finds by key, in
// one place: the stand-in host registers them with its own services, and
// tests reach each one here. Keys stored scrambled are those of
// protocol/Keys.h.
#include <map>
#include <string>

#include "harness/DisplayServices.h"
#include "harness/InputServices.h"
#include "harness/ItemServices.h"
#include "harness/SocialServices.h"
#include "harness/WorldServices.h"

class IDrawDevice;

namespace harness {

class CModuleMgr;
class CRecorder;

class CGameServices {
 public:
  CGameServices(CRecorder& recorder, IDrawDevice& drawDevice, CModuleMgr& moduleMgr);
  // Registers every module under its key (ids from nNextId on) and the two
  // host objects.
  void Register(CModuleMgr& mgr, int& nNextId);
  // The answers of the service under that key; null for other keys.
  CAnswers* Answers(const std::string& strKey);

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

 private:
  std::map<std::string, IAnswerable*> m_byKey;
};

}  // namespace harness
