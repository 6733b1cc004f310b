// Item events from the server and the host: the role data sync, money,
// confirmations, shortcut keys, expiry and attribute changes (not built
// yet: every event changes nothing).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"

int CItemwise::OnItemSync(stEvent*) { return 0; }
int CItemwise::OnDataReady(stEvent*) { return 0; }
int CItemwise::OnMoneyUpdate(stEvent*) { return 0; }
int CItemwise::OnBoxAnswer(stEvent*) { return 0; }
int CItemwise::OnSkillReset(stEvent*) { return 0; }
int CItemwise::OnEquipConfirm(stEvent*) { return 0; }
int CItemwise::OnShortcutKey(stEvent*) { return 0; }
int CItemwise::OnItemExpired(stEvent*) { return 0; }
int CItemwise::OnRemindAnswer(stEvent*) { return 0; }
int CItemwise::OnRefreshValues(stEvent*) { return 0; }
int CItemwise::OnItemReply123(stEvent*) { return 0; }
int CItemwise::OnShowTimeLock(stEvent*) { return 0; }
int CItemwise::OnRemindAnswer2(stEvent*) { return 0; }
int CItemwise::OnAction1816(stEvent*) { return 0; }
int CItemwise::OnItemAttrUpdate(stEvent*) { return 0; }
