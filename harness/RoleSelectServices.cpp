/*
 * Stands in for the modules the character screen talks to and keeps the state of its interface
 * elements by path. Register must run before Answers can find anything, since it fills the map
 * from key to answers while it enters the modules in the module manager. The element buffers are
 * independent of that and come into being on first use.
 */
#include "harness/RoleSelectServices.h"

#include "protocol/Keys.h"
#include "harness/ModuleMgr.h"
#include "protocol/Keys.h"

namespace harness {

int CRoleSceneStandIn::SetViewMode(int nMode, int nFlags) {
  Call("SetViewMode").Int("mode", nMode).Int("flags", nFlags);
  return 0;
}

void CRoleSceneStandIn::SetDrawDevice(IDrawDevice* pDevice) {
  // Records whether it was the host's own device, not an address, so that recordings of two runs
  // can be compared. Null gives 0.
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

void CRoleSelectServices::Register(CModuleMgr& mgr, int& nNextId) {
  struct Entry {
    IModule* pModule;
    const std::string* pKey;
    IAnswerable* pAnswers;
  };
  const Entry entries[] = {{&scene, &scene.Key(), &scene},
                           {&modelSource, &modelSource.Key(), &modelSource},
                           {&enterSink, &enterSink.Key(), &enterSink},
                           {&brimlet, &brimlet.Key(), &brimlet}};
  for (const Entry& entry : entries) {
    entry.pModule->SetName(entry.pKey->c_str());
    // nNextId belongs to the caller and moves on by four here, so ids given out afterwards do not
    // collide with these.
    entry.pModule->SetId(nNextId++);
    mgr.RegisterKey(*entry.pKey, entry.pModule);
    m_byKey[*entry.pKey] = entry.pAnswers;
  }
}

CAnswers* CRoleSelectServices::Answers(const std::string& strKey) {
  auto it = m_byKey.find(strKey);
  return it == m_byKey.end() ? nullptr : &it->second->Answers();
}

stUIStateBuffer& CRoleSelectServices::Element(const std::string& strPath, int nType) {
  auto it = m_elements.find(strPath);
  if (it == m_elements.end()) {
    it = m_elements.emplace(strPath, stUIStateBuffer()).first;
    // The type counts only when the element is created; a later call with another nType returns
    // the element unchanged.
    it->second.nType = nType;
  }
  return it->second;
}

stUIStateBuffer* CRoleSelectServices::FindElement(const std::string& strPath) {
  auto it = m_elements.find(strPath);
  return it == m_elements.end() ? nullptr : &it->second;
}

}  // namespace harness
