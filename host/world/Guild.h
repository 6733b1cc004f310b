#pragma once
// The host's guild module (key stored scrambled).
#include "host/core/Module.h"

class IGuild {
 public:
  virtual const char* GetName() = 0;

 protected:
  ~IGuild() = default;
};

class IGuildModule : public IModule {
 public:
  // The player's guild, or null.
  virtual IGuild* GetMyGuild() = 0;
};
