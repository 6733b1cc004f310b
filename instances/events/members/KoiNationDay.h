/*
 * Declares the hub member that casts a koi item dropped on an NPC and shows an evening overlay on
 * certain maps. The remembered koi and the overlay are not members but file-level state beside the
 * methods.
 */
#pragma once
// Koi forwarding and the national-day evening.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/ImageSet.h"
#include "instances/hub/core/HubMember.h"

class IEffectMgr;
class IGameUI;
struct lua_State;

class CKoiNationDay : public CHubMember, public CSingleton<CKoiNationDay> {
 public:
  CKoiNationDay();
  ~CKoiNationDay();
  CKoiNationDay(const CKoiNationDay&) = delete;
  CKoiNationDay& operator=(const CKoiNationDay&) = delete;

  void Init();
  void Update(int nElapsedMs);
  // Sub-operation 40.
  void OnActivityMsg(const char* pPayload);
  void OnDayChange();
  // 1 = taken.
  int OnItemDrop(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // The member's own drop callback, for drops anywhere in the scene.
  static int OnSceneItemDrop(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int lua_KoiTrans(lua_State* L);
  static int lua_ResizeNationDayScreen(lua_State* L);

 private:
  void RememberAndCast(int nContainer, int nIndex);

  IGameUI* m_pGameUI = nullptr;
  IEffectMgr* m_pEffects = nullptr;
  // Set by Update from the current map, about every 5000 ms; the overlay also needs a state on the
  // main actor.
  unsigned char m_bEvening = 0;
  CImageSet m_evening;
};
