#include "items/newarrival/NewArrivalBarLogic.h"

MV_BEGIN_EVENT_MAP(CNewArrivalBarLogic)
  MV_EVENT(2, 1, &CNewArrivalBarLogic::OnInit)
  MV_EVENT(2, 4, &CNewArrivalBarLogic::OnRelease)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CNewArrivalBarLogic, CreateNewArrivalBarLogic)

int CNewArrivalBarLogic::OnInit(stEvent*) { return 0; }
int CNewArrivalBarLogic::OnRelease(stEvent*) { return 0; }
