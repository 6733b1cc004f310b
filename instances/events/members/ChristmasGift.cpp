#include "instances/events/members/ChristmasGift.h"

CChristmasGift::CChristmasGift() {}
CChristmasGift::~CChristmasGift() {}

void CChristmasGift::Init() {}
void CChristmasGift::OnActivityMsg(const char*) {}
