#pragma once
// What the loading page drives in the host: the first-draw notice, the
// scene pump and the role-model factory; every call recorded.
#include <map>
#include <memory>
#include <vector>

#include "harness/core/StandInModule.h"
#include "host/core/HostObject.h"
#include "host/ui/Loading.h"

namespace harness {
class CRecorder;

class CFirstDrawStandIn : public TStandInModule<IFirstDrawSink> {
 public:
  explicit CFirstDrawStandIn(CRecorder& recorder) : m_recorder(recorder) {}
  void OnFirstDraw() override;

 private:
  CRecorder& m_recorder;
};

class CScenePumpStandIn : public TStandInModule<IScenePump> {
 public:
  explicit CScenePumpStandIn(CRecorder& recorder) : m_recorder(recorder) {}
  void Step() override;

 private:
  CRecorder& m_recorder;
};

// Makes recording models; it owns them (the host does, for the modules).
// Every model has the same actions: frame durations by action number, by
// default 0 (4 x 100 ms), 12 and 13 (6 x 150 ms each).
class CModelFactoryStandIn : public IModelFactory {
 public:
  explicit CModelFactoryStandIn(CRecorder& recorder);
  IRoleModel* Create(const char* szKey) override;
  int Created() const { return static_cast<int>(m_models.size()); }
  void SetFrames(int nAction, std::vector<int> frameMs) { m_frames[nAction] = std::move(frameMs); }
  const std::vector<int>* Frames(int nAction) const;

 private:
  CRecorder& m_recorder;
  std::map<int, std::vector<int>> m_frames;
  struct CModelDeleter {
    void operator()(IRoleModel* p) const;
  };
  std::vector<std::unique_ptr<IRoleModel, CModelDeleter>> m_models;
};

}  // namespace harness
