#pragma once
// Marriage and wedding venues.
#include <cstdint>
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CMarriage : public CHubMember, public CSingleton<CMarriage> {
 public:
  CMarriage();
  ~CMarriage();
  CMarriage(const CMarriage&) = delete;
  CMarriage& operator=(const CMarriage&) = delete;

  void Init();
  void Update(int nElapsedMs);
  void Release();
  // (2700, 124).
  void OnMarriageMsg(const char* pPayload);
  // (2700, 160) replies other than result 0 with type 1 or 2.
  void OnCustomizeMsg(const char* pPayload);
  // (3300, 17).
  int OnItemTaken(EventParam nParam1, EventParam nParam2, EventParam nParam3, EventParam nParam4);
  // (5900, 2).
  void OnNpcFunction(stEvent* pEvent);
  void OnEnterMap(int nMapType);
  // Activity group 13.
  void OnActivityMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // The stMarriageInfo record; null before it is known.
  const std::uint8_t* GetMarriageInfo();
};
