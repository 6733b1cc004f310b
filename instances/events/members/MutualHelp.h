/*
 * Declares the hub member that owns the mutual help tasks and connects their scripts, widgets and
 * server messages. The task list is private and is reached by index, while each task carries the
 * id used towards the server.
 */
#pragma once
// Mutual help tasks.
#include <memory>
#include <vector>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/ItemIcon.h"
#include "instances/hub/core/HubMember.h"

class IDrawDevice;
class IGameUI;
class ILoginMgr;
class IRemindSystem;
class IResourceMgr;
class ISafeLock;
class IVFile;
struct lua_State;

class CMutualHelp : public CHubMember, public CSingleton<CMutualHelp> {
 public:
  CMutualHelp();
  ~CMutualHelp();
  CMutualHelp(const CMutualHelp&) = delete;
  CMutualHelp& operator=(const CMutualHelp&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Group 23.
  void OnActivityMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int lua_GetMutualHelpItemInfo(lua_State* L);
  static int lua_IssueTask(lua_State* L);
  static int lua_RefreshTaskInfo(lua_State* L);
  static int lua_TakeMutualHelpTask(lua_State* L);

 private:
  // One task as shown in the dialog. Everything but btn_issue is set when the list is built;
  // btn_issue stays 0 until a server reply fills it.
  struct stTask {
    char actname[32] = {};
    int nId = 0;
    int nGold = 0;
    // XP before the level factor; ShownXp multiplies it for display.
    int nXpBase = 0;
    int nUnused = 0;
    int btn_issue = 0;
    CItemIcon icon;
  };

  void BuildTasks();
  void SendSimple(int nOp);
  void IssueTask(int nIndex);
  int ShownXp(const stTask& task) const;
  // The pointer is valid only until ReleaseTasks clears the list.
  stTask* TaskAt(long long nIndex);
  void ReleaseTasks();

  IGameUI* m_pGameUI = nullptr;
  IDrawDevice* m_pRenderer = nullptr;
  ILoginMgr* m_pNet = nullptr;
  IVFile* m_pFiles = nullptr;
  IRemindSystem* m_pTips = nullptr;
  IResourceMgr* m_pTables = nullptr;
  IItemwise* m_pItemwise = nullptr;
  ISafeLock* m_pSafeLock = nullptr;
  // Icons are owned by address (item instances), so the tasks never move.
  std::vector<std::unique_ptr<stTask>> m_tasks;
};
