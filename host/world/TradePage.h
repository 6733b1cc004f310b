#pragma once
// The host's page module of the trade NPC dialog (key stored scrambled):
// which of its pages is shown.
#include "host/core/Module.h"

// Pages of the trade NPC dialog.
constexpr int kTradePageEquipExchange = 4;

class ITradePage : public IModule {
 public:
  // The host's operation 24: true while the page is shown.
  virtual bool IsPageShown(int nPage) = 0;

 protected:
  ~ITradePage() = default;
};
