#pragma once
// The module half of every host service the stand-in offers: host modules
// are found by key like plug-in modules, so each implements the seventeen
// module operations (trivially: the host owns them).
#include <string>

#include "host/core/Module.h"

namespace harness {

template <class I>
class TStandInModule : public I {
 public:
  int Init(IKernel*, IModuleMgr*) override { return 0; }
  void Release() override {}
  void Destroy() override {}
  IModuleMgr* GetOwner() override { return nullptr; }
  void SetName(const char* szName) override { m_strName = szName ? szName : ""; }
  const char* GetName() override { return m_strName.c_str(); }
  void SetId(int nId) override { m_nId = nId; }
  int GetId() override { return m_nId; }
  int GetState() override { return 1; }
  int GetVersion() override { return 0x100; }
  int PostEvent(int, int, EventParam, EventParam, EventParam, EventParam, bool) override { return -1; }
  int SendEvent(int, int, EventParam, EventParam, EventParam, EventParam) override { return -1; }
  int PostGlobalEvent(int, int, EventParam, EventParam, EventParam, EventParam, bool) override { return -1; }
  int SendGlobalEvent(int, int, EventParam, EventParam, EventParam, EventParam) override { return -1; }
  int PostKernelCommand(EventParam, EventParam, EventParam, EventParam, EventParam, EventParam, EventParam,
                        bool) override {
    return -1;
  }
  int SendKernelCommand(EventParam, EventParam, EventParam, EventParam, EventParam, EventParam,
                        EventParam) override {
    return -1;
  }
  int OnCommand(EventParam, EventParam, EventParam, EventParam, EventParam, EventParam) override { return 0; }

  virtual ~TStandInModule() = default;

 private:
  std::string m_strName;
  int m_nId = 0;
};

}  // namespace harness
