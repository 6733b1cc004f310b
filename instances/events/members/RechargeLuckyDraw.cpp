#include "instances/events/members/RechargeLuckyDraw.h"

CRechargeLuckyDraw::CRechargeLuckyDraw() {}
CRechargeLuckyDraw::~CRechargeLuckyDraw() {}

void CRechargeLuckyDraw::Init() {}
void CRechargeLuckyDraw::Release() {}
void CRechargeLuckyDraw::OnMiscMsg(const char*) {}
int CRechargeLuckyDraw::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
