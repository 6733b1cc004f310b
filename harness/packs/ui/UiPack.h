#pragma once
// The host's window, device, display and reminders (harness/packs/ui/README.md).
#include "harness/core/Pack.h"
#include "harness/packs/ui/Device.h"
#include "harness/packs/ui/RemindSystemStandIn.h"

namespace harness {

class CUiPack : public IPack {
 public:
  explicit CUiPack(CStandInHost& host);
  void Register(CRegistry& registry) override;

  CHostWindow& Window() { return m_window; }
  CDeviceStandIn& Device() { return m_device; }
  CDisplayStandIn& Display() { return m_display; }
  CRemindSystemStandIn& Remind() { return m_remind; }

 private:
  void RegisterFunctions(CRegistry& registry);

  // Declared before m_device, which stores its address: the window is built first and destroyed
  // last.
  CHostWindow m_window;
  CDeviceStandIn m_device;
  CDisplayStandIn m_display;
  CRemindSystemStandIn m_remind;
};

}  // namespace harness
