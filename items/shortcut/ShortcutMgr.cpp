#include "items/shortcut/ShortcutMgr.h"

MV_BEGIN_EVENT_MAP(CShortcutMgr)
  MV_EVENT(2, 1, &CShortcutMgr::OnInit)
  MV_EVENT(2, 4, &CShortcutMgr::OnRelease)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CShortcutMgr, CreateShortcutMgr)

int CShortcutMgr::OnInit(stEvent*) { return 0; }
int CShortcutMgr::OnRelease(stEvent*) { return 0; }
