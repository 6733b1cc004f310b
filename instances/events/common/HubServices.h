#pragma once
// The hub's services as its events reach them: the live hub is fetched at
// every call (an event never keeps it), then one of its accessors; null
// when there is no hub yet or the host lacks the service, and the step
// that needs it does nothing. A service the hub has not cached is looked
// up by its key through the hub's kernel.
#include "framework/Helpers.h"
#include "framework/ModuleBase.h"
#include "instances/hub/core/Realmworks.h"
#include "protocol/Keys.h"

namespace hub_services {

inline CRealmworks* Hub() { return CSingleton<CRealmworks>::GetSingleton(); }

// One accessor of the live hub, else the host's module of that key:
// HubService(&CRealmworks::GetNetModule, MV_KEY(kLoginMgr)).
template <class I>
I* HubService(I* (CRealmworks::*pAccessor)() const, const char* szKey) {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr) return nullptr;
  if (I* pService = (pHub->*pAccessor)()) return pService;
  return FindModuleQuiet<I>(pHub->GetKernel(), szKey);
}

// The module id the events register their script functions and UI
// callbacks under: the hub's, -1 without it.
inline int HubModuleId() {
  CRealmworks* pHub = Hub();
  return pHub != nullptr ? pHub->GetId() : -1;
}

inline ILoginMgr* Net() { return HubService(&CRealmworks::GetNetModule, MV_KEY(kLoginMgr)); }
inline ISafeLock* NetRelay() { return HubService(&CRealmworks::GetNetRelay, MV_KEY(kSafeLock)); }
inline IRemindSystem* Tips() { return HubService(&CRealmworks::GetTipsModule, MV_KEY(kRemindSystem)); }
inline IGameUI* UI() { return HubService(&CRealmworks::GetUIModule, MV_KEY(kGameUI)); }
inline IScript* Script() { return HubService(&CRealmworks::GetScript, MV_KEY(kScript)); }
inline IItemwise* Itemwise() { return HubService(&CRealmworks::GetItemwise, MV_KEY(kItemwise)); }
inline IEffectMgr* Effects() { return HubService(&CRealmworks::GetEffectMgr, MV_KEY(kEffectMgr)); }
inline IVFile* Files() { return HubService(&CRealmworks::GetFileSystem, MV_KEY(kVFile)); }
inline IDrawDevice* Renderer() { return HubService(&CRealmworks::GetRenderer, MV_KEY(kDrawDevice)); }
inline IDebugLog* DebugLog() { return HubService(&CRealmworks::GetDebugLog, MV_KEY(kDebugLog)); }
inline IResourceMgr* Tables() { return HubService(&CRealmworks::GetTableMgr, MV_KEY(kResourceMgr)); }
inline IActorMgr* Actors() { return HubService(&CRealmworks::GetActorMgr, MV_KEY(kActorMgr)); }

// A diagnostic line on the debug-log service; nothing without it. The
// lines carry nothing any step reads, so no step waits for them.
void DebugLine(const char* szFormat, ...) MV_PRINTF_FUNC(1, 2);

// Registers a script function under the hub's id; nothing without the UI.
inline void RegisterScript(IGameUI* pUI, const char* szName, ScriptFunc pFunc) {
  if (pUI != nullptr) pUI->RegisterScriptFunc(szName, pFunc, HubModuleId());
}

}  // namespace hub_services
