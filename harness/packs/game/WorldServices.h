#pragma once
// Stand-ins of the game world's host modules: map loader, region blocking,
// camera, map events, script loader, the logic map and the host value
// module, and the two host objects found by FindObject (module directory,
// counters). Each records its calls and answers what a test set.
#include <string>

#include "harness/core/AnswerService.h"
#include "host/world/World.h"

namespace harness {

class CModuleMgr;

// LoadMap succeeds unless "LoadMap:<path>" is set to 0; the map size is
// "GetMapWidth" / "GetMapHeight" (6400 x 4800).
class CMapLoaderStandIn : public TAnswerService<IMapLoader> {
 public:
  using TAnswerService::TAnswerService;
  bool LoadMap(const char* szPath) override;
  int GetMapWidth() override { return Int("GetMapWidth", 6400); }
  int GetMapHeight() override { return Int("GetMapHeight", 4800); }
  void DumpState(std::string& strOut) override { strOut += "map loader: " + m_strLoaded + "\n"; }

 private:
  std::string m_strLoaded;
};

// Succeeds unless "LoadBlocking" is set to 0.
class CRegionBlockStandIn : public TAnswerService<IRegionBlock> {
 public:
  using TAnswerService::TAnswerService;
  bool LoadBlocking(const char* szMapPath) override;
};

// Its origin is "OriginX" / "OriginY".
class CCameraStandIn : public TAnswerService<ICamera> {
 public:
  using TAnswerService::TAnswerService;
  void SetWorldBounds(int x, int y, int nWidth, int nHeight) override;
  void SetViewport(int x, int y, int nWidth, int nHeight) override;
  void CenterOn(int x, int y) override;
  void GetOrigin(int* pX, int* pY) override;
};

class CMapEventStandIn : public TAnswerService<IMapEvent> {
 public:
  using TAnswerService::TAnswerService;
  int Notify(int nKind, int nParam, int nValue) override;
};

class CScriptLoaderStandIn : public TAnswerService<IScriptLoader> {
 public:
  using TAnswerService::TAnswerService;
  bool LoadScript(const char* szFile) override;
};

// A module or object of numbered values: "GetValue<n>".
class CValueModuleStandIn : public TAnswerService<ILogicMap> {
 public:
  using TAnswerService::TAnswerService;
  int GetValue(int nIndex) override { return Int("GetValue" + std::to_string(nIndex)); }
};

class CModuleDirectoryStandIn : public IModuleDirectory {
 public:
  explicit CModuleDirectoryStandIn(CModuleMgr& mgr) : m_mgr(mgr) {}
  IModule* FindModule(const char* szKey) override;

 private:
  CModuleMgr& m_mgr;
};

}  // namespace harness
