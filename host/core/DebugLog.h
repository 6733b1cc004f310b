#pragma once
// The host's debug-log module (key stored scrambled).
#include <cstdint>

#include "host/core/Module.h"

class IDebugLog : public IModule {
 public:
  // A delay the developer set; the map data waits 100 + 2 x this many
  // milliseconds between rebuilds of its point list.
  virtual int GetRefreshDelay() = 0;
  // A diagnostic line.
  virtual void Print(const char* szFormat, ...) MV_PRINTF_METHOD(2, 3) = 0;
  // The 64-bit id of a player known by his two id numbers or his name; 0
  // when unknown. *pOnline tells whether he is online.
  virtual std::int64_t FindPlayerByIds(int nIdA, int nIdB, int* pOnline) = 0;
  virtual std::int64_t FindPlayerByName(const char* szName, int* pOnline, int nFlag) = 0;
  // The name of a known player; never null (empty when unknown).
  virtual const char* GetPlayerName(std::int64_t nPlayerId) = 0;
  // Answers a relation request of that player (accepted 1 or 0, a flag).
  virtual void AnswerRelation(std::int64_t nPlayerId, int nAccepted, int nFlag) = 0;
};
