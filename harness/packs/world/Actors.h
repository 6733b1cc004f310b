#pragma once
// The actor manager ("Castmoor.ActorMgr") with one main actor whose values
// a test sets. Reads are not recorded (the modules poll them often).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <set>
#include <string>

#include "harness/core/StandInModule.h"
#include "host/world/ActorParts.h"
#include "host/world/Actors.h"
#include "host/world/Avatar.h"

namespace harness {
class CRecorder;

// The object of a state: answers its value and records what it is told
// ("Behaviour" StateNotify).
class CStateObjectStandIn : public IStateObject {
 public:
  int GetValue() override { return m_nValue; }
  int ReadValue(int, int* pValue, int, int, int) override {
    if (pValue != nullptr) *pValue = m_nValue;
    return 1;
  }
  void Notify(int a, int b, int c, int d, int e) override;
  int GetParam(int nIndex) override {
    auto it = m_params.find(nIndex);
    return it != m_params.end() ? it->second : 0;
  }
  int m_nValue = 0;
  std::map<int, int> m_params;
  int m_nState = 0;
  CRecorder* m_pRecorder = nullptr;
  int GetRemainingMs() override { return m_nRemainingMs; }
  int m_nRemainingMs = 0;
  int GetLevel() override { return m_nLevel; }
  int m_nLevel = 0;
};

// The states an actor is in: those a test put it in and those the modules
// entered (the ones a module entered and has not left can be read back);
// its form (state 3009) has a value when a test gives one (m_nForm 0 or
// more). RequestState is recorded as "Actor".
class CBehaviorStateStandIn : public IBehaviorState {
 public:
  void Refresh() override { ++m_nRefreshes; }
  int m_nRefreshes = 0;
  bool CanEnterState(int nState) override { return m_refused.count(nState) == 0; }
  bool EnterState(int nState) override {
    m_entered.insert(nState);
    return m_states.insert(nState).second;
  }
  // Recorded as "Behaviour" LeaveState.
  bool LeaveState(int nState) override;
  bool IsInState(int nState) override { return m_states.count(nState) != 0; }
  // A state the actor is in without a module having entered it.
  void PutInState(int nState) { m_states.insert(nState); }
  void Clear() {
    m_states.clear();
    m_entered.clear();
  }
  // The states CanEnterState refuses.
  void SetRefused(std::set<int> refused) { m_refused = std::move(refused); }
  const std::set<int>& EnteredStates() const { return m_entered; }
  // Operation 7 refuses the actions blocked here, naming the blocking state
  // (operation 11); EnterStateWith is recorded as "Behaviour" EnterState.
  bool AllowsAction(int nAction, int a, int b, int c, int d) override;
  void EnterStateWith(int nState, int a, int b, int x, int y) override;
  int GetBlockingState(int nAction) override;
  int QueryFlag(int nKey) override;
  // Actions AllowsAction refuses, with the state that blocks each.
  std::map<int, int> m_refusedActions;
  std::map<int, int> m_flags;
  // The objects of the states the actor is in, by state.
  std::map<int, CStateObjectStandIn> m_objects;
  // The form when a test gave one; any other state the actor is in.
  bool HasState(int nState) override { return nState == kFormState ? m_nForm >= 0 : IsInState(nState); }
  IStateObject* GetStateObject(int nState) override;
  void RequestState(int nState, int nMode, int x, int y, int nParam) override;

  // TestState refuses the states in m_testRefused; FindState gives the
  // timed actions a test put in m_actions (their remaining ms in the object).
  bool TestState(int nState, int, int, int, int) override { return m_testRefused.count(nState) == 0; }
  IStateObject* FindState(int nAction) override {
    auto it = m_actions.find(nAction);
    return it != m_actions.end() ? &it->second : nullptr;
  }
  std::set<int> m_testRefused;
  std::map<int, CStateObjectStandIn> m_actions;

  static constexpr int kFormState = 3009;
  int m_nForm = -1;
  CRecorder* m_pRecorder = nullptr;
  std::int64_t m_nGid = 0;

 private:
  std::set<int> m_states;
  std::set<int> m_entered;
  std::set<int> m_refused;
  CStateObjectStandIn m_form;
};

class CActorStandIn;

// An actor's drawn figure: SetDisplayFlag (`gid`, `flag`) and
// GetAttachPoint (`gid`, `point`) recorded as "ActorAvatar"; it has every
// attach point unless m_bPoints is false.
class CActorAvatarStandIn : public IActorAvatar {
 public:
  explicit CActorAvatarStandIn(CActorStandIn& actor) : m_actor(actor) {}
  void SetDisplayFlag(int nFlag) override;
  IAttachPoint* GetAttachPoint(int nPoint, int a, int b, int c) override;
  bool m_bPoints = true;

 private:
  struct stPoint : IAttachPoint {};
  CActorStandIn& m_actor;
  stPoint m_point;
};

// Where an actor is drawn (its own position unless a test moves it apart)
// and where it faces.
class CActorMotionStandIn : public IActorMotion {
 public:
  explicit CActorMotionStandIn(CActorStandIn& actor) : m_actor(actor) {}
  void GetPos(int* pX, int* pY) override;
  float GetFacing() override { return m_fFacing; }
  bool IsReady() override { return m_bReady; }
  bool m_bReady = true;
  bool m_bOwnPos = false;
  int m_nX = 0, m_nY = 0;
  float m_fFacing = 0;

 private:
  CActorStandIn& m_actor;
};

class CActorRouteStandIn : public IActorRoute {
 public:
  int GetPointCount() override { return static_cast<int>(m_points.size()); }
  const stWorldPos* GetPoint(int i) override {
    return i >= 0 && i < GetPointCount() ? &m_points[static_cast<std::size_t>(i)] : nullptr;
  }
  const stWorldPos* GetTargetPos() override { return m_bHasTarget ? &m_target : nullptr; }
  std::vector<stWorldPos> m_points;
  bool m_bHasTarget = false;
  stWorldPos m_target;
};

// The character's equipment display: calls recorded as "Equipment".
class CActorEquipmentStandIn : public IActorEquipment {
 public:
  float GetFacing() override { return m_fFacing; }
  void Wear(const void* pRecord, int c, int b, int nDataByte) override;
  void TakeOff(int nPart, int c) override;

  CRecorder* m_pRecorder = nullptr;
  float m_fFacing = 0;
};

// A model whose values a test sets; placing, turning and drawing it are
// recorded as service "Model".
class CActorModelStandIn : public IActorModel {
 public:
  void GetPosition(int* pX, int* pY) override;
  void SetPosition(int x, int y) override;
  float GetRotation() override { return m_fRotation; }
  void SetRotation(float fDegrees) override;
  int GetHeight() override { return m_nHeight; }
  int GetAnchorHeight() override { return m_nAnchor; }
  int GetFrameCount(int nAnimation) override;
  int GetFrameDuration(int nAnimation, int nFrame) override;
  void Draw(int nAnimation, int nFrame) override;
  int GetEffectState() override { return m_nEffectState; }

  CRecorder* m_pRecorder = nullptr;
  int m_nEffectState = 0;
  int m_nX = 3200, m_nY = 2400;
  float m_fRotation = 0;
  int m_nHeight = 120, m_nAnchor = 100;
  std::map<int, std::vector<int>> m_animations;  // animation -> frame durations
};

class CActorStandIn : public IActor {
 public:
  ~CActorStandIn();
  std::int64_t GetGid() override { return m_nGid; }
  const char* GetName() override { return m_strName.c_str(); }
  int GetAttribute(int nAttr) override;
  void SetAttribute(int nAttr, int nValue) override { m_attributes[nAttr] = nValue; }
  int GetMapId() override { return m_nMapId; }
  IBehaviorState* GetBehaviorState() override { return m_bHasStates ? &m_states : nullptr; }
  int GetHp() override { return m_nHp; }
  bool IsReadyToSwitch() override { return m_bReady; }
  int GetNamedValue(const char* szName, int nPart) override;
  // Recorded as "Actor" SetVipLevel (`gid`, `level`).
  void SetVipLevel(int nLevel) override;
  std::int64_t GetValue64(int nValue) override;
  void GetPosition(int* pX, int* pY) override;
  void SetPosition(int x, int y) override;
  IActorModel* GetModel() override { return m_bHasModel ? &m_model : nullptr; }
  bool GetFlag() override { return m_bFlag; }
  bool GetSecondFlag() override { return m_bSecondFlag; }
  int GetKind() override { return m_nKind; }
  int GetHeadId() override { return m_nHeadId; }
  int GetRideState() override { return m_nRideState; }
  int GetZoneByte() override { return m_nZone; }
  int GetProfession() override { return m_nProfession; }
  void SetDeviceValue(int nValue) override;
  void StopAction(int a, int b) override;
  // Made on first use through the stand-in image library.
  IImage* GetModelPicture() override;
  std::int64_t GetTargetId() override { return m_nTargetId; }
  int GetContainerOwner() override { return m_nContainerOwner; }
  int GetNetId() override { return m_nNetId; }
  int GetSubKind() override { return m_nSubKind; }
  void SetName(const char* szName) override;
  void SetLookByte(int nValue) override;
  void SetLookValue(int nValue) override;
  EventParam GetLookObject(int a, int b) override;
  bool IsSelf() override { return m_bSelf; }
  const char* GetPartnerName() override { return m_bHasPartner ? m_strPartner.c_str() : nullptr; }
  std::int64_t GetMoney64() override { return m_nMoney64; }
  int GetValue154() override { return m_nValue154; }
  int GetKeyNumber() override { return m_nKeyNumber; }
  void AttachEffect(int nHandle) override;

  int m_nNetId = 7001, m_nSubKind = 0;
  bool m_bSelf = false;
  bool m_bHasPartner = false;
  std::string m_strPartner;
  std::int64_t m_nMoney64 = 0;
  int m_nValue154 = 0, m_nKeyNumber = 0;
  int GetId() override { return m_nActorId; }
  int GetNpcKind() override { return m_nNpcKind; }
  int GetTemplateId() override { return m_nTemplateId; }
  IActorMotion* GetMotion() override { return m_bHasMotion ? &m_motion : nullptr; }
  IActorRoute* GetRoute() override { return m_bHasRoute ? &m_route : nullptr; }
  int GetCategory() override { return m_nCategory; }
  int GetLookValueB() override { return m_nLookB; }
  int GetLookValueC() override { return m_nLookC; }
  void TakeRoleRecord(const void* pRecord) override;
  IActorEquipment* GetEquipment() override { return m_bHasEquipment ? &m_equipment : nullptr; }
  void MarkWornItem(int nItemId) override;

  int m_nLookB = 0, m_nLookC = 0;
  bool m_bHasEquipment = true;
  CActorEquipmentStandIn m_equipment;
  bool IsCastKindA() override { return m_nCastKind == 1; }
  bool IsCastKindB() override { return m_nCastKind == 2; }
  bool IsActivityBlocked() override { return m_bActivityBlocked; }
  bool m_bActivityBlocked = false;
  bool IsReady() override { return m_bSceneReady; }
  // Recorded as "Actor" SetCampMark (gid, mark).
  void SetCampMark(int nMark) override;
  int GetActorType() override { return m_nActorType; }
  // Recorded as "Actor" SetNameMode (gid, mode).
  void SetNameMode(int nMode) override;
  int m_nActorType = 1;
  bool m_bSceneReady = true;
  int GetGender() override { return m_nGender; }
  const char* GetStallText() override { return m_strStall.c_str(); }
  // Recorded as Actor ResetAction (a, b).
  void ResetAction(int a, int b) override;
  int m_nGender = 1;
  std::string m_strStall;
  int GetCampIndex() override { return m_nCampIndex; }
  int m_nCampIndex = 1;
  // Recorded as "Actor" SetDisplayFlag (`gid`, `flag`); the figure is there
  // unless m_bHasAvatar is false.
  void SetDisplayFlag(int nFlag) override;
  IActorAvatar* GetAvatar() override { return m_bHasAvatar ? &m_avatar : nullptr; }
  bool m_bHasAvatar = true;
  CActorAvatarStandIn m_avatar{*this};

  CRecorder* m_pRecorder = nullptr;
  int m_nCastKind = 0;  // 0 neither, 1 kind A, 2 kind B
  std::map<std::string, std::pair<int, int>> m_named;
  std::map<int, std::int64_t> m_values64;
  int m_nX = 3200, m_nY = 2400;
  bool m_bHasModel = true;
  CActorModelStandIn m_model;
  bool m_bFlag = false, m_bSecondFlag = false;
  int m_nKind = 2, m_nHeadId = 0, m_nRideState = 0, m_nZone = 0, m_nProfession = 1;
  bool m_bHasPicture = true;
  IImage* m_pPicture = nullptr;
  std::int64_t m_nTargetId = 0;
  int m_nContainerOwner = 0;
  int m_nCategory = 0;
  std::int64_t m_nGid = 0x0000000200000001LL;
  std::string m_strName = "Tester";
  int m_nMapId = 10001;
  int m_nHp = 100;
  bool m_bReady = true;
  bool m_bHasStates = true;
  CBehaviorStateStandIn m_states;
  std::map<int, int> m_attributes;
  // What the map views read: the scene id (the gid's low half unless set),
  // an NPC's kind and template, the player's relation to the actor, its
  // motion and route, and whether it is around the player.
  int m_nActorId = 1;
  int m_nNpcKind = 0;
  int m_nTemplateId = 0;
  int m_nRelation = 0;
  bool m_bHasMotion = true;
  CActorMotionStandIn m_motion{*this};
  bool m_bHasRoute = false;
  CActorRouteStandIn m_route;
  bool m_bAround = true;
};

// A display copy of the main actor (IActorMgr::CreateAvatar): records
// everything under "Avatar" and keeps its position and rotation.
class CAvatarStandIn final : public IAvatar {
 public:
  explicit CAvatarStandIn(CRecorder& recorder);
  void SetFlag(signed char nFlag) override;
  void ClearParts() override;
  void WearPart(int nPart, IItemInstance* pItem) override;
  void GetPosition(int* pX, int* pY) override;
  void SetPosition(int x, int y) override;
  int GetRotation() override { return m_nRotation; }
  void SetRotation(int nDegrees) override;
  void Render() override;
  void Release() override;

 private:
  ~CAvatarStandIn() = default;
  CRecorder& m_recorder;
  int m_nX = 0, m_nY = 0, m_nRotation = 0;
};

class CActorMgrStandIn : public TStandInModule<IActorMgr> {
 public:
  explicit CActorMgrStandIn(CRecorder& recorder) : m_recorder(recorder) { Reset(); }
  // Back to how the host starts: a fresh main actor, no others, every
  // answer at its default.
  void Reset();
  IActor* GetMainActor() override { return m_bHasMain ? m_pMain.get() : nullptr; }
  int GetCurMapId() override { return m_nCurMapId; }
  int GetPrevMapId() override { return m_nPrevMapId; }
  bool NeedsQuitCountdown() override;
  unsigned NextPosResetSeq() override { return m_nPosResetSeq++; }
  void RefreshMainActor() override;
  void RefreshScene() override;
  std::int64_t GetCurTargetId() override { return m_nTargetId; }
  IActor* FindActor(std::int64_t nGid) override;
  const char* GetIdTitle(std::int64_t nGid) override;
  void SetCurTarget(std::int64_t nGid) override;
  int SyncCounter(int nWhich) override;
  int GetLinkValue() override { return m_nLinkValue; }
  int GetPartnerNear() override { return m_nPartnerNear; }
  int m_nCounter = 0, m_nLinkValue = 0, m_nPartnerNear = 0;
  // The other actors around the player, in the order they were added:
  // mask 257 the characters (kind 2), 260 the NPCs (kind 5), others all.
  int CollectActors(int nRange, int nKindMask, int nFlag) override;
  IActor* GetCollectedActor(int i) override;
  int GetRelation(IActor* pActor) override;
  IActor* GetActor(int nActorId) override;
  void NotifyPatrolNpc(int nNpcId) override;
  int GetRequestCounter() override { return m_nRequestCounter; }
  void SetRequestCounter(int nValue) override { m_nRequestCounter = nValue; }
  int GetSecondCounter() override { return m_nSecondCounter; }
  void SetSecondCounter(int nValue) override { m_nSecondCounter = nValue; }
  void RegisterRequest(int nFirst, int nSecond, int nFlag) override;
  bool IsUnderAttack() override { return m_bUnderAttack; }
  int m_nRequestCounter = 0, m_nSecondCounter = 0;
  bool m_bUnderAttack = false;
  IActor* GetMainPet() override;
  int GetSelectedActorId() override { return m_nSelectedActorId; }
  // The main actor or another one around the player by name.
  IActor* FindActorByName(const char* szName) override;
  // Both recorded as "ActorMgr" (actor id; gid, show, move).
  void SetSelectedActorId(int nActorId) override;
  void SelectActor(IActor* pActor, int nShow, int nMove) override;
  // Recorded as "ActorMgr" RefreshActor (gid).
  void RefreshActor(IActor* pActor) override;
  // Recorded as "ActorMgr" PrepareActor (`gid`) and SetPlayerDisplay
  // (`flag`); GetActorCount (recorded with `mask`) and GetActorAt give the
  // other actors in the order they were added, whatever the mask.
  void PrepareActor(IActor* pActor) override;
  void SetPlayerDisplay(int nFlag) override;
  int GetActorCount(int nKindMask, int a, int b) override;
  IActor* GetActorAt(int i) override;
  int m_nSelectedActorId = 0;
  int GetPickedActorId() override { return m_nPickedActorId; }
  int m_nPickedActorId = 0;
  bool IsActivityAllowed() override { return m_bActivityAllowed; }
  bool IsPlaceAllowed() override { return m_bPlaceAllowed; }
  bool m_bPlaceAllowed = true;
  int GetPlayerMode() override { return m_nPlayerMode; }
  bool m_bActivityAllowed = true;
  int m_nPlayerMode = 0;
  int QueryValue(int nKind) override { return m_values.count(nKind) ? m_values[nKind] : 0; }
  bool IsReady() override { return m_bReady; }
  std::map<int, int> m_values;
  bool m_bReady = true;
  void GetCastRecordA(int nSerial, stCastRecord* pRecord, bool* pGo) override { CastRecord("A", nSerial, pRecord, pGo); }
  void GetCastRecordB(int nSerial, stCastRecord* pRecord, bool* pGo) override { CastRecord("B", nSerial, pRecord, pGo); }
  bool IsActionBlocked() override { return m_bActionBlocked; }
  // Recorded as ActorMgr CreateAvatar; none without an actor or when
  // m_bAvatars is false.
  IAvatar* CreateAvatar(IActor* pActor) override;
  bool m_bActionBlocked = false;
  bool m_bAvatars = true;

  // The player's pet (another actor), or none (0).
  void SetMainPet(std::int64_t nGid) { m_nPetId = nGid; }
  // What the cast records of a serial give: the start tick and the go flag
  // (a serial not set: the record as it came, go untouched).
  struct stCast {
    std::int32_t nStartTick = -1;
    bool bGo = true;
  };
  void SetCast(int nSerial, const stCast& cast) { m_casts[nSerial] = cast; }

  // Another actor (a target); made on first use.
  CActorStandIn& Other(std::int64_t nGid);
  void SetTarget(std::int64_t nGid) { m_nTargetId = nGid; }
  void SetTitle(std::int64_t nGid, const std::string& strTitle) { m_titles[nGid] = strTitle; }
  unsigned m_nPosResetSeq = 1;
  // Test side.
  CActorStandIn& Main() { return *m_pMain; }
  void SetHasMainActor(bool b) { m_bHasMain = b; }
  void SetMapIds(int nCur, int nPrev) {
    m_nCurMapId = nCur;
    m_nPrevMapId = nPrev;
  }
  void SetQuitCountdown(bool b) { m_bQuitCountdown = b; }

 private:
  CRecorder& m_recorder;
  std::unique_ptr<CActorStandIn> m_pMain;
  bool m_bHasMain = true;
  int m_nCurMapId = 10001;
  int m_nPrevMapId = 0;
  bool m_bQuitCountdown = false;
  std::int64_t m_nTargetId = 0;
  std::map<std::int64_t, std::unique_ptr<CActorStandIn>> m_others;
  std::vector<CActorStandIn*> m_added;      // the others in the order they were made
  std::vector<CActorStandIn*> m_collected;  // the last CollectActors
  std::map<std::int64_t, std::string> m_titles;
  std::int64_t m_nPetId = 0;
  std::map<int, stCast> m_casts;
  void CastRecord(const char* szKind, int nSerial, stCastRecord* pRecord, bool* pGo);
};

}  // namespace harness
