#include "harness/packs/world/Actors.h"

#include "harness/core/Recorder.h"
#include "host/libs/ImageLib.h"

namespace harness {

int CActorStandIn::GetAttribute(int nAttr) {
  auto it = m_attributes.find(nAttr);
  return it == m_attributes.end() ? 0 : it->second;
}

bool CActorMgrStandIn::NeedsQuitCountdown() {
  m_recorder.Call("ActorMgr", "NeedsQuitCountdown").Int("answer", m_bQuitCountdown);
  return m_bQuitCountdown;
}

void CActorModelStandIn::GetPosition(int* pX, int* pY) {
  if (pX != nullptr) *pX = m_nX;
  if (pY != nullptr) *pY = m_nY;
}

void CActorModelStandIn::SetPosition(int x, int y) {
  m_nX = x;
  m_nY = y;
  if (m_pRecorder) m_pRecorder->Call("Model", "SetPosition").Int("x", x).Int("y", y);
}

void CActorModelStandIn::SetRotation(float fDegrees) {
  m_fRotation = fDegrees;
  if (m_pRecorder) m_pRecorder->Call("Model", "SetRotation").Real("degrees", fDegrees);
}

int CActorModelStandIn::GetFrameCount(int nAnimation) {
  auto it = m_animations.find(nAnimation);
  return it == m_animations.end() ? 0 : static_cast<int>(it->second.size());
}

int CActorModelStandIn::GetFrameDuration(int nAnimation, int nFrame) {
  auto it = m_animations.find(nAnimation);
  if (it == m_animations.end() || nFrame < 0 || nFrame >= static_cast<int>(it->second.size())) return 0;
  return it->second[static_cast<std::size_t>(nFrame)];
}

void CActorModelStandIn::Draw(int nAnimation, int nFrame) {
  if (m_pRecorder) {
    m_pRecorder->Call("Model", "Draw").Int("animation", nAnimation).Int("frame", nFrame).Int("x", m_nX).Int("y", m_nY)
        .Real("rotation", m_fRotation);
  }
}

CActorStandIn::~CActorStandIn() {
  if (m_pPicture != nullptr) m_pPicture->Release();
}

int CActorStandIn::GetNamedValue(const char* szName, int nPart) {
  auto it = m_named.find(szName ? szName : "");
  if (it == m_named.end()) return 0;
  return nPart == 0 ? it->second.first : it->second.second;
}

std::int64_t CActorStandIn::GetValue64(int nValue) {
  auto it = m_values64.find(nValue);
  return it == m_values64.end() ? 0 : it->second;
}

void CActorStandIn::GetPosition(int* pX, int* pY) {
  if (pX != nullptr) *pX = m_nX;
  if (pY != nullptr) *pY = m_nY;
}

void CActorStandIn::SetPosition(int x, int y) {
  m_nX = x;
  m_nY = y;
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetPosition").Int("gid", m_nGid).Int("x", x).Int("y", y);
}

void CActorStandIn::SetDeviceValue(int nValue) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetDeviceValue").Int("gid", m_nGid).Int("value", nValue);
}

void CActorStandIn::StopAction(int a, int b) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "StopAction").Int("gid", m_nGid).Int("a", a).Int("b", b);
}

IImage* CActorStandIn::GetModelPicture() {
  if (!m_bHasPicture) return nullptr;
  if (m_pPicture == nullptr) {
    const std::string strPath = "model\\" + std::to_string(m_nGid);
    m_pPicture = CreateIImageByPath(nullptr, strPath.c_str(), 0, 0, 0);
  }
  return m_pPicture;
}

void CActorMgrStandIn::RefreshMainActor() { m_recorder.Call("ActorMgr", "RefreshMainActor"); }

void CActorMgrStandIn::RefreshScene() { m_recorder.Call("ActorMgr", "RefreshScene"); }

IActor* CActorMgrStandIn::FindActor(std::int64_t nGid) {
  if (m_bHasMain && nGid == m_main.m_nGid) return &m_main;
  auto it = m_others.find(nGid);
  return it == m_others.end() ? nullptr : it->second.get();
}

const char* CActorMgrStandIn::GetIdTitle(std::int64_t nGid) {
  auto it = m_titles.find(nGid);
  return it == m_titles.end() ? "" : it->second.c_str();
}

CActorStandIn& CActorMgrStandIn::Other(std::int64_t nGid) {
  std::unique_ptr<CActorStandIn>& slot = m_others[nGid];
  if (!slot) {
    slot = std::make_unique<CActorStandIn>();
    slot->m_nGid = nGid;
    slot->m_pRecorder = &m_recorder;
    slot->m_model.m_pRecorder = &m_recorder;
  }
  return *slot;
}

}  // namespace harness
