#include "instances/events/members/BrickDig.h"

CBrickDig::CBrickDig() {}
CBrickDig::~CBrickDig() {}

void CBrickDig::Init() {}
void CBrickDig::Release() {}
void CBrickDig::Update(int) {}
void CBrickDig::OnActivityMsg(const char*) {}
void CBrickDig::OnMiscMsg(stEvent*) {}
void CBrickDig::OnDayChange() {}
void CBrickDig::OnEnterMap() {}
int CBrickDig::OnDrawWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CBrickDig::OnHitWidget(void*, EventParam, EventParam, EventParam) { return 0; }
int CBrickDig::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
int CBrickDig::OnAmountInput(void*, EventParam, EventParam, EventParam) { return 0; }
