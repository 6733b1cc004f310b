#include "items/drawlast/ItemDrawLastLogic.h"

MV_BEGIN_EVENT_MAP(CItemDrawLastLogic)
  MV_EVENT(2, 1, &CItemDrawLastLogic::OnInit)
  MV_EVENT(2, 4, &CItemDrawLastLogic::OnRelease)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CItemDrawLastLogic, CreateItemDrawLastLogic)

int CItemDrawLastLogic::OnInit(stEvent*) { return 0; }
int CItemDrawLastLogic::OnRelease(stEvent*) { return 0; }
