#pragma once
// The host's NPC mark module (key stored scrambled): the quest mark shown
// over an NPC.
#include "host/core/Module.h"

class INpcMarkModule : public IModule {
 public:
  // 0 none; 1 to 4 the mark states of the NPC.
  virtual int GetMark(int nNpcId) = 0;
};
