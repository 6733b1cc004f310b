#pragma once
// The new-year quiz, its climbing and its dice roll.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class CNewYearQuiz : public CHubMember, public CSingleton<CNewYearQuiz> {
 public:
  CNewYearQuiz();
  ~CNewYearQuiz();
  CNewYearQuiz(const CNewYearQuiz&) = delete;
  CNewYearQuiz& operator=(const CNewYearQuiz&) = delete;

  void Init();
  void Update(int nElapsedMs);
  // Sub-operation 81, the payload from byte 5.
  void OnActivityMsg(const char* pPayload);
  // (2700, 117) type 6, the payload from byte 3.
  void OnRollResult(const char* pPayload);
  // (2700, 52).
  void OnQuizReply(const char* pPayload);
  // (2700, 19).
  void OnFloorEvent(const char* pPayload);
  // (3500, 101).
  void SetClimbingFloor(EventParam nParam2);
  // Every dialog the hub paints.
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
};
