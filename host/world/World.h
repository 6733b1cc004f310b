#pragma once
// Host modules of the game world that the game logic drives: the map
// loader, the region blocking, the camera, the map-event module, the
// script loader and small value sources. Their keys are stored scrambled
// (protocol/Keys.h), except "LogicMap".
#include <string>

#include "host/core/HostObject.h"
#include "host/core/Module.h"

class IMapLoader : public IModule {
 public:
  // Loads the map file at the path; true when it loaded.
  virtual bool LoadMap(const char* szPath) = 0;
  // Size of the loaded map in world pixels.
  virtual int GetMapWidth() = 0;
  virtual int GetMapHeight() = 0;
  // A readable account of the loader's state (developer dump).
  virtual void DumpState(std::string& strOut) = 0;
};

// Dynamic blocking areas of a map.
class IRegionBlock : public IModule {
 public:
  // Loads the blocking data that belongs to the map file; true on success.
  virtual bool LoadBlocking(const char* szMapPath) = 0;
};

class ICamera : public IModule {
 public:
  virtual void SetWorldBounds(int x, int y, int nWidth, int nHeight) = 0;
  virtual void SetViewport(int x, int y, int nWidth, int nHeight) = 0;
  virtual void CenterOn(int x, int y) = 0;
  // The world position of the screen's top-left corner.
  virtual void GetOrigin(int* pX, int* pY) = 0;
};

// Told about map changes; (1, 0, 3000) when the actor manager's map was not
// the map just entered.
class IMapEvent : public IModule {
 public:
  virtual int Notify(int nKind, int nParam, int nValue) = 0;
};

// Loads a UI script file into the UI's Lua state.
class IScriptLoader : public IModule {
 public:
  virtual bool LoadScript(const char* szFile) = 0;
};

// A host object that offers numbered integer values: "LogicMap" (values 0
// and 1, the logic-map position), the counter object (0 to 2) and the
// value module of the character view (value 0).
class IValueSource : public IHostObject {
 public:
  virtual int GetValue(int nIndex) = 0;

 protected:
  ~IValueSource() = default;
};

class ILogicMap : public IModule, public IValueSource {};

// Finds host modules by key like the module manager; reached through
// IModuleMgr::FindObject.
class IModuleDirectory : public IHostObject {
 public:
  virtual IModule* FindModule(const char* szKey) = 0;

 protected:
  ~IModuleDirectory() = default;
};
