#pragma once
// Host objects that are not modules, found with IModuleMgr::FindObject.
class IRoleModel;

class IHostObject {
 public:
  // A new object of the kind named by szKey, or null; a model object for
  // the role-model factory.
  virtual IRoleModel* CreateModel(const char* szKey) = 0;

 protected:
  ~IHostObject() = default;
};

// A character model shown on the role selection; owned by the host.
class IRoleModel {
 public:
  virtual void SetKind(int nBodyType, int nProfession) = 0;
  virtual void Reset(int nFlag) = 0;
  // Attaches a look part (its look-part record) in a colour.
  virtual void AttachPart(const void* pPartRecord, int nProfession, int nBodyType, int nColour) = 0;
  virtual void Update(unsigned nElapsedMs) = 0;

 protected:
  ~IRoleModel() = default;
};
