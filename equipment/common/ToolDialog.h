#pragma once
// What the dialogs of the god-skill upgrade and the Xianli tools share:
// the behaviour check of their opening, and one failed-check report for
// the group of host modules they find at start.
#include <initializer_list>

#include "equipment/common/InteractionState.h"

class IGameUI;
class IHintSystem;
class IItemwise;
class IKernel;
class ILoginMgr;
class IRecordLoader;
class IRemindSystem;
class IResourceMgr;
class ISafeLock;

// Asks nAsk and enters nEnter for the player's actor: true when the dialog
// may open (the state is entered, or there is no actor to ask); false when
// the actor refuses or has no behaviour state to ask.
bool EnterDialogState(CInteractionState& state, IActorMgr* pActorMgr, int nAsk, int nEnter);

// One "Assert File:%s Line:%d" report at the caller's line when any of the
// modules found is missing.
void ReportMissingModules(IKernel* pKernel, std::initializer_list<const void*> modules, const char* szFile, int nLine);
#define MV_REPORT_MISSING(pKernel, ...) ::ReportMissingModules((pKernel), {__VA_ARGS__}, __FILE__, __LINE__)

// The host modules both dialogs find at start: one report under the
// dialog's source name and line when any of the first seven is missing, one
// at its own line for the safe lock; the record loader is found quietly.
struct stDialogHostModules {
  IGameUI* pGameUI = nullptr;
  IItemwise* pItemwise = nullptr;
  ILoginMgr* pLoginMgr = nullptr;
  IHintSystem* pHintSystem = nullptr;
  IActorMgr* pActorMgr = nullptr;
  IRemindSystem* pRemindSystem = nullptr;
  IResourceMgr* pResourceMgr = nullptr;
  ISafeLock* pSafeLock = nullptr;
  IRecordLoader* pRecordLoader = nullptr;
};
stDialogHostModules FindDialogHostModules(IKernel* pKernel, const char* szSource, int nLine, int nSafeLockLine);
