#pragma once
// The host modules the character screen drives: the scene, the module
// feeding it models, the role-entry sink and "Brimlet"; and the value
// blocks of the screen's drawn elements. Each module records its calls
// under its key and answers what a test set.
#include <map>
#include <string>

#include "harness/core/AnswerService.h"
#include "host/ui/RoleSelect.h"
#include "host/ui/UICallbacks.h"

namespace harness {

class CModuleMgr;
class CRegistry;

class CRoleSceneStandIn : public TAnswerService<IRoleScene> {
 public:
  CRoleSceneStandIn(CRecorder& recorder, std::string strKey, IDrawDevice* pHostDevice)
      : TAnswerService(recorder, std::move(strKey)), m_pHostDevice(pHostDevice) {}
  int SetViewMode(int nMode, int nFlags) override;
  void SetDrawDevice(IDrawDevice* pDevice) override;
  void SetModelSource(IModule* pSource) override;

 private:
  IDrawDevice* m_pHostDevice;
};

class CRoleEnterSinkStandIn : public TAnswerService<IRoleEnterSink> {
 public:
  using TAnswerService::TAnswerService;
  void OnRoleEntered(int nValue1, int nValue2) override;
};

// Answers "GetQualityLevel" and "GetQualityFlags" (0).
class CBrimletStandIn : public TAnswerService<IBrimlet> {
 public:
  using TAnswerService::TAnswerService;
  int GetQualityLevel() override;
  int GetQualityFlags() override;
};

class CRoleSelectServices {
 public:
  CRoleSelectServices(CRecorder& recorder, IDrawDevice* pHostDevice);
  // Registers the modules and their answers under their keys.
  void Register(CRegistry& registry);
  // The value block of the drawn element at a control path, made on first
  // use with the type given.
  stUIStateBuffer& Element(const std::string& strPath, int nType);
  stUIStateBuffer* FindElement(const std::string& strPath);

  CRoleSceneStandIn scene;
  TAnswerService<IModule> modelSource;
  CRoleEnterSinkStandIn enterSink;
  CBrimletStandIn brimlet;

 private:
  std::map<std::string, stUIStateBuffer> m_elements;
};

}  // namespace harness
