#pragma once
// Donation.
#include <cstdint>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
struct lua_State;

class CDonate : public CHubMember, public CSingleton<CDonate> {
 public:
  CDonate();
  ~CDonate();
  CDonate(const CDonate&) = delete;
  CDonate& operator=(const CDonate&) = delete;

  void Init();
  void Release();
  // Group 30.
  void OnActivityMsg(const char* pPayload);

  static int lua_QueryDonateInfo(lua_State* L);
  static int lua_DonateMoney(lua_State* L);

 private:
  void QueryTotal();
  void Donate(int nAmount);

  IGameUI* m_pGameUI = nullptr;
  // The last total query; a flag rather than a tick of 0 marks "never",
  // so a query right after the clock starts is not refused.
  std::uint32_t m_nLastQueryTick = 0;
  bool m_bQueried = false;
};
