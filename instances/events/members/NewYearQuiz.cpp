#include "instances/events/members/NewYearQuiz.h"

CNewYearQuiz::CNewYearQuiz() {}
CNewYearQuiz::~CNewYearQuiz() {}

void CNewYearQuiz::Init() {}
void CNewYearQuiz::Update(int) {}
void CNewYearQuiz::OnActivityMsg(const char*) {}
void CNewYearQuiz::OnRollResult(const char*) {}
void CNewYearQuiz::OnQuizReply(const char*) {}
void CNewYearQuiz::OnFloorEvent(const char*) {}
void CNewYearQuiz::SetClimbingFloor(EventParam) {}
int CNewYearQuiz::OnDrawPanel(void*, EventParam, EventParam, EventParam) { return 0; }
