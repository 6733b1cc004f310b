#include "items/cooldown/CoolDownMgr2.h"

MV_BEGIN_EVENT_MAP(CCoolDownMgr2)
  MV_EVENT(2, 1, &CCoolDownMgr2::OnInit)
  MV_EVENT(2, 4, &CCoolDownMgr2::OnRelease)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CCoolDownMgr2, CreateCoolDownMgr2)

int CCoolDownMgr2::OnInit(stEvent*) { return 0; }
int CCoolDownMgr2::OnRelease(stEvent*) { return 0; }
