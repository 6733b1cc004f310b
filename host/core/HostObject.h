#pragma once
// Host objects that are not modules, found with IModuleMgr::FindObject by a
// key that names their kind; the caller casts to the kind's interface.
class IHostObject {
 protected:
  ~IHostObject() = default;
};

template <class T>
inline T* HostObjectAs(IHostObject* pObject) {
  return static_cast<T*>(pObject);
}

class IRoleModel;

// The role-model factory the role selection builds its character models
// with.
class IModelFactory : public IHostObject {
 public:
  // A new object of the kind named by szKey, or null.
  virtual IRoleModel* Create(const char* szKey) = 0;

 protected:
  ~IModelFactory() = default;
};

// A character model shown on the role selection; owned by the host.
class IRoleModel {
 public:
  virtual void SetKind(int nBodyType, int nProfession) = 0;
  virtual void Reset(int nFlag) = 0;
  // Attaches a look part (its look-part record) in a colour.
  virtual void AttachPart(const void* pPartRecord, int nProfession, int nBodyType, int nColour) = 0;
  virtual void Update(unsigned nElapsedMs) = 0;
  // Placement on screen (the model's foot point) and facing in degrees.
  virtual void SetPosition(int x, int y) = 0;
  virtual void SetDirection(int nDegrees) = 0;
  // Frames of an action and how long each one shows; 0 frames when the
  // model has no such action.
  virtual int GetFrameCount(int nAction) = 0;
  virtual int GetFrameMs(int nAction, int nFrame) = 0;
  virtual void Draw(int nAction, int nFrame) = 0;

 protected:
  ~IRoleModel() = default;
};
