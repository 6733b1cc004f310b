#pragma once
// The vigour shop and its buy records.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CVigourShop : public CHubMember, public CSingleton<CVigourShop> {
 public:
  CVigourShop();
  ~CVigourShop();
  CVigourShop(const CVigourShop&) = delete;
  CVigourShop& operator=(const CVigourShop&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Group 29.
  void OnActivityMsg(const char* pPayload);
  // Chat broadcast 25078, from the chat id on.
  void OnBroadcast(const char* pPayload);
  // Box 57.
  int OnConfirm(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnAmountInput(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
