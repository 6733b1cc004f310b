#include "instances/events/members/LuckyDraw.h"

CLuckyDraw::CLuckyDraw() {}
CLuckyDraw::~CLuckyDraw() {}

void CLuckyDraw::Init() {}
void CLuckyDraw::Release() {}
void CLuckyDraw::Update(int) {}
void CLuckyDraw::OnResult(stEvent*) {}
void CLuckyDraw::OnOpenNotice(stEvent*) {}
void CLuckyDraw::OnBagSlot(stEvent*) {}
int CLuckyDraw::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CLuckyDraw::OnHitWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CLuckyDraw::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
