#include "instances/events/members/PulseTrain.h"

CPulseTrain::CPulseTrain() {}
CPulseTrain::~CPulseTrain() {}

void CPulseTrain::Init() {}
void CPulseTrain::Release() {}
void CPulseTrain::Update(int) {}
void CPulseTrain::OnMiscMsg(const char*) {}
int CPulseTrain::OnWidgetTip(void*, EventParam, EventParam, EventParam) { return 0; }
int CPulseTrain::OnItemDrop(void*, EventParam, EventParam, EventParam) { return 0; }
int CPulseTrain::GetBattlePower() { return 0; }
