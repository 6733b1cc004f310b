#pragma once
// The Milky-Way dating.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/ImageSet.h"
#include "instances/events/members/MilkyBeans.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;

class CMilkyDating : public CHubMember, public CSingleton<CMilkyDating> {
 public:
  CMilkyDating();
  ~CMilkyDating();
  CMilkyDating(const CMilkyDating&) = delete;
  CMilkyDating& operator=(const CMilkyDating&) = delete;

  void Init();
  void Update(int nElapsedMs);
  // Sub-operation 32.
  void OnActivityMsg(const char* pPayload);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int lua_QueryMilkyDating(lua_State* L);
  static int lua_QueryMilkyPick(lua_State* L);
  static int lua_ResizeGame(lua_State* L);

  bool IsActive() const { return m_bActive != 0; }
  const CMilkyBeans& Beans() const { return m_beans; }

 private:
  void CheckActivity();
  // The beans for a screen of w x h; a playing overlay starts again on it.
  void LayOut(int nWidth, int nHeight);
  void SendOp(int nOp, int nFirst, int nSecond);

  unsigned char m_bActive = 0;
  // Index = bean colour; the evening picture last.
  CImageSet m_images;
  CMilkyBeans m_beans;
};
