#pragma once
// The UI callbacks the hub registers for the whole plug-in side, and the
// routing of each kind to the member that owns the widget, dialog or box;
// the hub's own widgets (the common item icon, the post-board tip, the
// widget effects of dialog 116) are drawn here.
#include "host/core/HostTypes.h"

class CRealmworks;
class IUIControl;

class CHubCallbacks {
 public:
  static void Register(CRealmworks& hub);

  static int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int OnConfirm(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int OnAmountInput(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int OnItemDrop(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

 private:
  static int DrawCommonIcon(CRealmworks& hub, void* pRecord, IUIControl* pControl);
  static int CommonIconTip(CRealmworks& hub, void* pRecord, IUIControl* pControl);
  static int PostBoardTip(CRealmworks& hub, void* pRecord);
  static int OnWidgetEffect(CRealmworks& hub, void* pRecord, IUIControl* pControl);
};
