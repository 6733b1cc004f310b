#include "instances/events/members/Donate.h"

CDonate::CDonate() {}
CDonate::~CDonate() {}

void CDonate::Init() {}
void CDonate::Release() {}
void CDonate::OnActivityMsg(const char*) {}
