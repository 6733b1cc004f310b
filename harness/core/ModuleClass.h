#pragma once
// A host module class: objects the plug-ins make with
// IModuleMgr::CreateModule (name) and unload with IModuleMgr::UnloadModule
// (name, id), such as the icons of item cells. A pack registers one per
// name (CRegistry::AddModuleClass).
class IModule;

namespace harness {

class IModuleClass {
 public:
  virtual ~IModuleClass() = default;
  // A new object with the id the module manager gives it; null when none.
  virtual IModule* Create(int nId) = 0;
  // Frees the object of that id; false when there is none.
  virtual bool Destroy(int nId) = 0;
};

}  // namespace harness
