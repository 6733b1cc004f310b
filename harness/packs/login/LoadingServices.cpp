#include "harness/packs/login/LoadingServices.h"

#include <string>

#include "protocol/Keys.h"
#include "harness/core/Recorder.h"

namespace harness {

void CFirstDrawStandIn::OnFirstDraw() { m_recorder.Call("FirstDraw", "OnFirstDraw"); }

void CScenePumpStandIn::Step() { m_recorder.Call("ScenePump", "Step"); }

namespace {
class CRoleModelStandIn final : public IRoleModel {
 public:
  CRoleModelStandIn(CRecorder& recorder, const CModelFactoryStandIn& factory, int nNumber)
      : m_recorder(recorder), m_factory(factory), m_nNumber(nNumber) {}
  void SetKind(int nBodyType, int nProfession) override {
    m_recorder.Call("RoleModel", "SetKind").Int("model", m_nNumber).Int("body", nBodyType).Int("prof", nProfession);
  }
  void Reset(int nFlag) override { m_recorder.Call("RoleModel", "Reset").Int("model", m_nNumber).Int("flag", nFlag); }
  void AttachPart(const void* pPartRecord, int nProfession, int nBodyType, int nColour) override {
    std::int32_t nKey = 0;
    if (pPartRecord != nullptr) {
      const unsigned char* p = static_cast<const unsigned char*>(pPartRecord);
      nKey = static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    }
    m_recorder.Call("RoleModel", "AttachPart").Int("model", m_nNumber).Int("part", nKey).Int("prof", nProfession)
        .Int("body", nBodyType).Int("colour", nColour);
  }
  void Update(unsigned nElapsedMs) override {
    m_recorder.Call("RoleModel", "Update").Int("model", m_nNumber).Int("ms", nElapsedMs);
  }
  void SetPosition(int x, int y) override {
    m_recorder.Call("RoleModel", "SetPosition").Int("model", m_nNumber).Int("x", x).Int("y", y);
  }
  void SetDirection(int nDegrees) override {
    m_recorder.Call("RoleModel", "SetDirection").Int("model", m_nNumber).Int("degrees", nDegrees);
  }
  int GetFrameCount(int nAction) override {
    const std::vector<int>* pFrames = m_factory.Frames(nAction);
    return pFrames ? static_cast<int>(pFrames->size()) : 0;
  }
  int GetFrameMs(int nAction, int nFrame) override {
    const std::vector<int>* pFrames = m_factory.Frames(nAction);
    if (pFrames == nullptr || nFrame < 0 || nFrame >= static_cast<int>(pFrames->size())) return 0;
    return (*pFrames)[static_cast<std::size_t>(nFrame)];
  }
  void Draw(int nAction, int nFrame) override {
    m_recorder.Call("RoleModel", "Draw").Int("model", m_nNumber).Int("action", nAction).Int("frame", nFrame);
  }

 private:
  CRecorder& m_recorder;
  const CModelFactoryStandIn& m_factory;
  int m_nNumber;
};
}  // namespace

CModelFactoryStandIn::CModelFactoryStandIn(CRecorder& recorder) : m_recorder(recorder) {
  m_frames[0] = {100, 100, 100, 100};
  m_frames[12] = {150, 150, 150, 150, 150, 150};
  m_frames[13] = {150, 150, 150, 150, 150, 150};
}

const std::vector<int>* CModelFactoryStandIn::Frames(int nAction) const {
  auto it = m_frames.find(nAction);
  return it == m_frames.end() ? nullptr : &it->second;
}

void CModelFactoryStandIn::CModelDeleter::operator()(IRoleModel* p) const {
  delete static_cast<CRoleModelStandIn*>(p);
}

IRoleModel* CModelFactoryStandIn::Create(const char* szKey) {
  const bool bKnown = szKey != nullptr && std::string(szKey) == keys::kRoleModel;
  m_recorder.Call("ModelFactory", "Create").Text("key", szKey).Int("created", bKnown);
  if (!bKnown) return nullptr;
  m_models.emplace_back(new CRoleModelStandIn(m_recorder, *this, static_cast<int>(m_models.size()) + 1));
  return m_models.back().get();
}

}  // namespace harness
