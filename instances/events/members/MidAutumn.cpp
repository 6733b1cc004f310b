#include "instances/events/members/MidAutumn.h"

CMidAutumn::CMidAutumn() {}
CMidAutumn::~CMidAutumn() {}

void CMidAutumn::Init() {}
void CMidAutumn::OnActivityMsg(const char*) {}
