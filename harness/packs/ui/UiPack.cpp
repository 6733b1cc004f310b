#include "harness/packs/ui/UiPack.h"

#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "protocol/Keys.h"

namespace harness {

CUiPack::CUiPack(CStandInHost& host)
    : m_window(host.Recorder()), m_device(host.Recorder(), &m_window), m_display(&host.Recorder()),
      m_remind(host.Recorder()) {
  // The kernel gets the address of a member, so it must not use the window after the pack is gone.
  host.Kernel().SetMainWnd(&m_window);
}

void CUiPack::Register(CRegistry& registry) {
  registry.AddModule(keys::kRemindSystem, &m_remind);
  registry.AddModule(keys::kDevice, &m_device);
  registry.AddModule(keys::kDisplay, &m_display);
  RegisterFunctions(registry);
}

}  // namespace harness

MV_HARNESS_PACK(ui, CUiPack)
