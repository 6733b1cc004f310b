#include "bench/BenchTargets.h"

#include "framework/kernel.h"

namespace bench {

class IBenchModule : public IModule {};

class CTwentyRowModule : public TModuleHelper<IBenchModule>, public IEventListener {
  MV_DECLARE_EVENT_MAP()

 public:
  int OnEvent(stEvent* pEvent) {
    m_nSum += static_cast<int>(pEvent->nParam1);
    return 0;
  }
  int m_nSum = 0;
};

MV_BEGIN_EVENT_MAP(CTwentyRowModule)
  MV_EVENT(2, 1, &CTwentyRowModule::OnEvent)
  MV_EVENT(2, 4, &CTwentyRowModule::OnEvent)
  MV_EVENT(2700, 1, &CTwentyRowModule::OnEvent)
  MV_EVENT(2700, 2, &CTwentyRowModule::OnEvent)
  MV_EVENT(2700, 3, &CTwentyRowModule::OnEvent)
  MV_EVENT(2700, 4, &CTwentyRowModule::OnEvent)
  MV_EVENT(2700, 5, &CTwentyRowModule::OnEvent)
  MV_EVENT(2700, 6, &CTwentyRowModule::OnEvent)
  MV_EVENT(2700, 7, &CTwentyRowModule::OnEvent)
  MV_EVENT(2700, 8, &CTwentyRowModule::OnEvent)
  MV_EVENT(3100, 9, &CTwentyRowModule::OnEvent)
  MV_EVENT(3100, 10, &CTwentyRowModule::OnEvent)
  MV_EVENT(3300, 22, &CTwentyRowModule::OnEvent)
  MV_EVENT(3300, 23, &CTwentyRowModule::OnEvent)
  MV_EVENT(3300, 24, &CTwentyRowModule::OnEvent)
  MV_EVENT(501, 1, &CTwentyRowModule::OnEvent)
  MV_EVENT(501, 2, &CTwentyRowModule::OnEvent)
  MV_EVENT(2600, 1301, &CTwentyRowModule::OnEvent)
  MV_EVENT(3900, 2, &CTwentyRowModule::OnEvent)
  MV_EVENT(kLastRowClass, kLastRowId, &CTwentyRowModule::OnEvent)
MV_END_EVENT_MAP()

BenchModule NewTwentyRowModule() {
  CTwentyRowModule* pModule = new CTwentyRowModule();
  pModule->Init(nullptr, nullptr);
  return {pModule, pModule};
}

namespace {
class CDirectHandler : public IDirectHandler {
 public:
  int Handle(stEvent* pEvent) override {
    m_nSum += static_cast<int>(pEvent->nParam1);
    return 0;
  }
  int m_nSum = 0;
};
}  // namespace

std::unique_ptr<IDirectHandler> NewDirectHandler() { return std::make_unique<CDirectHandler>(); }

}  // namespace bench
