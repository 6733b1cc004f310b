#pragma once
// The anniversary skill-mind game and awards.
#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/EffectSlot.h"
#include "instances/events/common/ImageSet.h"
#include "instances/hub/core/HubMember.h"

class IDrawDevice;
class IEffectMgr;
struct lua_State;

class CAniversary : public CHubMember, public CSingleton<CAniversary> {
 public:
  static constexpr int kItems = 12;
  static constexpr int kAwards = 27;
  static constexpr int kAwardItems = 16;
  // Colours of the items; an item shows one of the three camps or none.
  enum : int { kRed = 0, kYellow = 1, kBlue = 2, kNeutral = 3 };
  // The game's states: 0..2 colours change (the script's choice), 3 the
  // locked items fly to the target, 6 idle.
  enum : int { kStateFree = 0, kStateFlying = 3, kStateIdle = 6 };
  // Award states.
  enum : int { kAwardNone = 0, kAwardClaimable = 1, kAwardClaimed = 2 };

  struct stMindItem {
    int nColour = kRed;
    int x = 0;  // the current position, from the widget's origin
    int y = 0;
    unsigned char bLocked = 0;
  };

  CAniversary();
  ~CAniversary();
  CAniversary(const CAniversary&) = delete;
  CAniversary& operator=(const CAniversary&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Sub-operation 124.
  void OnAwardReply(const char* pPayload);
  // Group 24.
  void OnMindReply(const char* pPayload);
  void OnDayChange();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  static int lua_InitItemPos(lua_State* L);
  static int lua_BeginMind(lua_State* L);
  static int lua_ShowSkillMind(lua_State* L);
  static int lua_QueryAwards(lua_State* L);
  static int lua_GetButtonStat(lua_State* L);

  int State() const { return m_nState; }
  const stMindItem& Item(int i) const { return m_items[i]; }
  int PlayerColour() const { return m_nPlayerColour; }
  bool IsGlowing() const { return m_glow.IsPlaying(); }

 private:
  // The requests' kinds as the script and the replies name them.
  void SendMindRequest(int nKind);
  void SendAwardRequest(int nAward);

  void ShowGame(bool bShow);
  void BeginMind(int nKind);
  void StartGlow();
  void ChangeColours(int nElapsedMs);
  void Fly();
  void ResetItems();
  // Locks items of the player's colour until nCount are locked; the rest
  // take the other colours.
  void ApplyLockCount(int nCount);
  int LockedCount() const;
  // The experience the server grants for n locked items (0 without its row).
  int ExperienceFor(int nLocked) const;

  void UpdateAwardStates(unsigned nClaimedMask);
  void ReadAwardItems();

  IDrawDevice* m_pRenderer = nullptr;
  IEffectMgr* m_pEffects = nullptr;
  stMindItem m_items[kItems];
  CImageSet m_colours;
  int m_nState = kStateIdle;
  CEffectSlot m_glow;
  int m_nPlayerColour = kRed;
  int m_nFirstCounter = 10;
  int m_nSecondCounter = 10;
  int m_anAwardItem[kAwardItems] = {};
  int m_anAwardState[kAwards] = {};
};
