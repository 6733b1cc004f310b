#include "instances/events/members/MilkyDating.h"

CMilkyDating::CMilkyDating() {}
CMilkyDating::~CMilkyDating() {}

void CMilkyDating::Init() {}
void CMilkyDating::Update(int) {}
void CMilkyDating::OnActivityMsg(const char*) {}
int CMilkyDating::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
