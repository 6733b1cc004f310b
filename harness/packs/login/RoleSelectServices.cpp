#include "harness/packs/login/RoleSelectServices.h"

#include "harness/core/Registry.h"

#include "protocol/Keys.h"
#include "harness/core/ModuleMgr.h"
#include "protocol/Keys.h"

namespace harness {

int CRoleSceneStandIn::SetViewMode(int nMode, int nFlags) {
  Call("SetViewMode").Int("mode", nMode).Int("flags", nFlags);
  return 0;
}

void CRoleSceneStandIn::SetDrawDevice(IDrawDevice* pDevice) {
  Call("SetDrawDevice").Int("device", pDevice != nullptr && pDevice == m_pHostDevice ? 1 : 0);
}

void CRoleSceneStandIn::SetModelSource(IModule* pSource) {
  Call("SetModelSource").Text("source", pSource ? pSource->GetName() : "");
}

void CRoleEnterSinkStandIn::OnRoleEntered(int nValue1, int nValue2) {
  Call("OnRoleEntered").Int("a", nValue1).Int("b", nValue2);
}

int CBrimletStandIn::GetQualityLevel() {
  Call("GetQualityLevel");
  return Int("GetQualityLevel");
}

int CBrimletStandIn::GetQualityFlags() {
  Call("GetQualityFlags");
  return Int("GetQualityFlags");
}

CRoleSelectServices::CRoleSelectServices(CRecorder& recorder, IDrawDevice* pHostDevice)
    : scene(recorder, keys::kRoleScene, pHostDevice),
      modelSource(recorder, keys::kModelSource),
      enterSink(recorder, keys::kEnterSink),
      brimlet(recorder, keys::kBrimlet) {}

void CRoleSelectServices::Register(CRegistry& registry) {
  RegisterAnswerServices(registry, scene, modelSource, enterSink, brimlet);
}

stUIStateBuffer& CRoleSelectServices::Element(const std::string& strPath, int nType) {
  auto it = m_elements.find(strPath);
  if (it == m_elements.end()) {
    it = m_elements.emplace(strPath, stUIStateBuffer()).first;
    it->second.nType = nType;
  }
  return it->second;
}

stUIStateBuffer* CRoleSelectServices::FindElement(const std::string& strPath) {
  auto it = m_elements.find(strPath);
  return it == m_elements.end() ? nullptr : &it->second;
}

}  // namespace harness
