/*
 * Declares the singleton that links the gift dialog's Lua calls to the activity messages and keeps
 * the last state received per button.
 */
#pragma once
// The Christmas gift.
#include <vector>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
struct lua_State;

class CChristmasGift : public CHubMember, public CSingleton<CChristmasGift> {
 public:
  CChristmasGift();
  ~CChristmasGift();
  CChristmasGift(const CChristmasGift&) = delete;
  CChristmasGift& operator=(const CChristmasGift&) = delete;

  void Init();
  // Sub-operation 143.
  void OnActivityMsg(const char* pPayload);

  static int lua_ChristmasGift(lua_State* L);
  static int lua_ResizeChristmasGiftScreen(lua_State* L);

 private:
  IGameUI* m_pGameUI = nullptr;
  // Indexed by button from 0; rewritten by an accepted reply of kind 1 or 2.
  std::vector<int> m_states;
};
