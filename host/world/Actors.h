#pragma once
// The host's actor manager ("Castmoor.ActorMgr") and its actors.
#include <cstdint>
#include "host/core/Module.h"

class IImage;
class IActorMotion;
class IActorRoute;
class IAvatar;
class IStateObject;
class IActorAvatar;

// The character's equipment display (actor operation 28).
class IActorEquipment {
 public:
  // Operation 43: the direction the character faces.
  virtual float GetFacing() = 0;
  // Operation 145: a worn item's record shown (the actor's values c and b,
  // a byte of the item's data).
  virtual void Wear(const void* pRecord, int c, int b, int nDataByte) = 0;
  // Operation 150: a worn part cleared.
  virtual void TakeOff(int nPart, int c) = 0;

 protected:
  ~IActorEquipment() = default;
};

class IBehaviorState {
 public:
  virtual bool CanEnterState(int nState) = 0;
  virtual bool EnterState(int nState) = 0;
  virtual bool LeaveState(int nState) = 0;
  virtual bool IsInState(int nState) = 0;
  // Brings the actor's behaviour up to date after a state was left.
  virtual void Refresh() = 0;
  // Operation 7: true when the action (or state) is allowed now, with the
  // action's four values (a skill id for action 14).
  virtual bool AllowsAction(int nAction, int a, int b, int c, int d) = 0;
  // Operation 8: enters a state with its four values (a skill and a point).
  virtual void EnterStateWith(int nState, int a, int b, int x, int y) = 0;
  // Operation 11: the state that blocks the action now (0: none).
  virtual int GetBlockingState(int nAction) = 0;
  // Operation 46: a numbered flag of the actor's behaviour (0: not set).
  virtual int QueryFlag(int nKey) = 0;
  // Whether the actor carries the state's object (state 3009: its form).
  virtual bool HasState(int nState) = 0;
  // Operation 37: the state's object, or null.
  virtual IStateObject* GetStateObject(int nState) = 0;
  // Asks for a state (19 with mode 2: walk to x, y).
  virtual void RequestState(int nState, int nMode, int x, int y, int nParam) = 0;

  // Whether the state may be taken now with four values (the VIP module
  // asks with state 27), and the running action of that id, or null.
  virtual bool TestState(int nState, int a, int b, int c, int d) = 0;
  virtual IStateObject* FindState(int nAction) = 0;

 protected:
  ~IBehaviorState() = default;
};

// An actor's drawable model.
class IActorModel {
 public:
  virtual void GetPosition(int* pX, int* pY) = 0;
  virtual void SetPosition(int x, int y) = 0;
  virtual float GetRotation() = 0;
  virtual void SetRotation(float fDegrees) = 0;
  virtual int GetHeight() = 0;
  // Height of the model's anchor above its foot point.
  virtual int GetAnchorHeight() = 0;
  // Frames of an animation; 0 when the model lacks it.
  virtual int GetFrameCount(int nAnimation) = 0;
  // Milliseconds one frame of the animation is shown.
  virtual int GetFrameDuration(int nAnimation, int nFrame) = 0;
  // Draws the model at its position (-1: no animation).
  virtual void Draw(int nAnimation, int nFrame) = 0;
  // The model's effect state (15: its attached effects may be dropped).
  virtual int GetEffectState() = 0;

 protected:
  ~IActorModel() = default;
};

class IActor {
 public:
  virtual std::int64_t GetGid() = 0;
  virtual const char* GetName() = 0;
  virtual int GetAttribute(int nAttr) = 0;
  virtual void SetAttribute(int nAttr, int nValue) = 0;
  virtual int GetMapId() = 0;
  virtual IBehaviorState* GetBehaviorState() = 0;
  // Current hit points.
  virtual int GetHp() = 0;
  // True when the actor may leave the zone line now (not casting, not
  // bound to an action).
  virtual bool IsReadyToSwitch() = 0;
  // One of the two named values of the actor (nPart 0 the base, 1 the
  // bonus); 0 for an unknown name.
  virtual int GetNamedValue(const char* szName, int nPart) = 0;
  // A 64-bit numbered value (133: the level progress).
  virtual std::int64_t GetValue64(int nValue) = 0;
  virtual void GetPosition(int* pX, int* pY) = 0;
  virtual void SetPosition(int x, int y) = 0;
  // The actor's model, or null before it is built.
  virtual IActorModel* GetModel() = 0;
  // The actor's flag query and its second flag (meaning the host's).
  virtual bool GetFlag() = 0;
  virtual bool GetSecondFlag() = 0;
  // 2 character; 3 and 4 monsters; 5 an NPC.
  virtual int GetKind() = 0;
  // The head (portrait) id of a character; 0 when none.
  virtual int GetHeadId() = 0;
  virtual int GetRideState() = 0;
  // The zone the character was born in, and its profession.
  virtual int GetZoneByte() = 0;
  virtual int GetProfession() = 0;
  // The host's operation 93: a value of the device given to the actor.
  virtual void SetDeviceValue(int nValue) = 0;
  // The host's operation 51: stops the actor's current action.
  virtual void StopAction(int a, int b) = 0;
  // A picture of the actor's model, owned by the actor; null when none.
  virtual IImage* GetModelPicture() = 0;
  // The id of the actor this actor has targeted; 0 when none.
  virtual std::int64_t GetTargetId() = 0;
  // The host's operation 69: the owner under which the player's containers
  // 45 and 46 are kept.
  virtual int GetContainerOwner() = 0;
  // Slot 20: the character category equipment may require (0 = none).
  virtual int GetCategory() = 0;
  // The actor's id in the scene, the key of IActorMgr::GetActor and of the
  // team's member queries.
  virtual int GetId() = 0;
  // An NPC's kind (0 a plain NPC) and the template it was made from.
  virtual int GetNpcKind() = 0;
  virtual int GetTemplateId() = 0;
  // The actor's motion and the route it follows; null when none.
  virtual IActorMotion* GetMotion() = 0;
  virtual IActorRoute* GetRoute() = 0;
  // Operation 12: the number the server knows the actor by.
  virtual int GetNetId() = 0;
  // Operation 61: the sub-kind (for NPCs, 6 a gathering point).
  virtual int GetSubKind() = 0;
  // Operation 9: the name shown for the actor.
  virtual void SetName(const char* szName) = 0;
  // Operations 31 and 91: the look byte and the look value of the
  // appearance replies.
  virtual void SetLookByte(int nValue) = 0;
  virtual void SetLookValue(int nValue) = 0;
  // Operation 77 (0, 0): what the look refresh (3300, 26) carries.
  virtual EventParam GetLookObject(int a, int b) = 0;
  // Operation 79: true for the player's own actor.
  virtual bool IsSelf() = 0;
  // Operation 111: the partner's name; null or empty when none.
  virtual const char* GetPartnerName() = 0;
  // Operation 133: the character's money as one 64-bit amount.
  virtual std::int64_t GetMoney64() = 0;
  // Operation 154: a value some skills need (0 refuses them).
  virtual int GetValue154() = 0;
  // Operation 10: the number the per-character choices are kept under.
  virtual int GetKeyNumber() = 0;
  // Attaches an effect of the effect manager (a handle) to the actor.
  virtual void AttachEffect(int nHandle) = 0;
  // Operations 20 and 22: two values of the character's look that the
  // equipment display takes.
  virtual int GetLookValueB() = 0;
  virtual int GetLookValueC() = 0;
  // Operation 23: the role record of a world entry.
  virtual void TakeRoleRecord(const void* pRecord) = 0;
  // Operation 28: the equipment display, or null.
  virtual IActorEquipment* GetEquipment() = 0;
  // Operation 29: the worn item whose value reached its mark.
  virtual void MarkWornItem(int nItemId) = 0;
  // The two kinds of skill cast the actor can be in; each has its cast
  // record (IActorMgr::GetCastRecordA and GetCastRecordB).
  virtual bool IsCastKindA() = 0;
  virtual bool IsCastKindB() = 0;
  // True while the character may not take part in activities.
  virtual bool IsActivityBlocked() = 0;
  // True once the actor is fully in the scene (model and state loaded).
  virtual bool IsReady() = 0;
  // Shows the actor with a camp mark (0: the battlefield's holder mark).
  virtual void SetCampMark(int nMark) = 0;
  // The actor's type: 1 a player, 2 a demon copy of a character.
  virtual int GetActorType() = 0;
  // How the actor's name is shown (1: the name set with SetName).
  virtual void SetNameMode(int nMode) = 0;

  // The character's VIP level (what the host shows with it is its own).
  virtual void SetVipLevel(int nLevel) = 0;
  // Whether the actor is shown (the survival arena hides and shows them),
  // and its drawn figure, or null before it is built.
  virtual void SetDisplayFlag(int nFlag) = 0;
  virtual IActorAvatar* GetAvatar() = 0;
  // The character's gender (1 or 2), the text of its stall (empty when it
  // keeps none) and the reset of its current action.
  virtual int GetGender() = 0;
  virtual const char* GetStallText() = 0;
  virtual void ResetAction(int a, int b) = 0;
  // The character's camp (1..3 in this game).
  virtual int GetCampIndex() = 0;

 protected:
  ~IActor() = default;
};

// A point of an actor's figure that effects are attached to (the host's).
class IAttachPoint {
 protected:
  ~IAttachPoint() = default;
};

// An actor's drawn figure (IActor::GetAvatar).
class IActorAvatar {
 public:
  // Whether the figure is drawn.
  virtual void SetDisplayFlag(int nFlag) = 0;
  // A point of the figure by number (3: above the head) with three values
  // of the host's; null when the figure has none.
  virtual IAttachPoint* GetAttachPoint(int nPoint, int a, int b, int c) = 0;

 protected:
  ~IActorAvatar() = default;
};

// The timing of a skill cast as the actor manager keeps it per cast
// serial; the fourth value is the cast's start tick (-1: now).
struct stCastRecord {
  std::int32_t nValues[3] = {};
  std::int32_t nStartTick = -1;
};
static_assert(sizeof(stCastRecord) == 16, "a cast record is 16 bytes");

class IActorMgr : public IModule {
 public:
  // The player's own actor, or null before it exists.
  virtual IActor* GetMainActor() = 0;
  virtual int GetCurMapId() = 0;
  // The map the player was on before the current one.
  virtual int GetPrevMapId() = 0;
  // True when quitting now must first run the quit countdown (the player
  // is in a fight or a guarded area).
  virtual bool NeedsQuitCountdown() = 0;
  // The position-reset sequence number; counts on by 1 with every call.
  virtual unsigned NextPosResetSeq() = 0;
  // The two refreshes after a world entry (main actor, then the scene).
  virtual void RefreshMainActor() = 0;
  virtual void RefreshScene() = 0;
  // The id of the player's current target; 0 when none.
  virtual std::int64_t GetCurTargetId() = 0;
  // The actor with that id, or null.
  virtual IActor* FindActor(std::int64_t nGid) = 0;
  // The title text the manager keeps for an actor id; never null.
  virtual const char* GetIdTitle(std::int64_t nGid) = 0;
  // Collects the actors around the player that the kind mask selects
  // (257 characters, 260 NPCs); the number collected. The collection is
  // kept until the next call.
  virtual int CollectActors(int nRange, int nKindMask, int nFlag) = 0;
  // Actor i of the last collection, or null.
  virtual IActor* GetCollectedActor(int i) = 0;
  // The player's relation to the actor: 1 friend, 2 and 3 hostile, 4 family
  // (the host's codes); 0 for none.
  virtual int GetRelation(IActor* pActor) = 0;
  // The actor with that scene id (IActor::GetId), or null.
  virtual IActor* GetActor(int nActorId) = 0;
  // A patrolling NPC's state changed on the server.
  virtual void NotifyPatrolNpc(int nNpcId) = 0;
  // Operation 53: makes the actor of that id the current target.
  virtual void SetCurTarget(std::int64_t nGid) = 0;
  // Operation 60: a counter of the host: 2 reads it, 0 brings it up to date.
  virtual int SyncCounter(int nWhich) = 0;
  // Operation 12: the linked value some skills need (0: none).
  virtual int GetLinkValue() = 0;
  // Operation 106: non-zero while the partner is near.
  virtual int GetPartnerNear() = 0;
  // Operations 18 and 17: the request counter of the casts; 22 and 21 the
  // second counter; 25 registers a cast's two numbers.
  virtual int GetRequestCounter() = 0;
  virtual void SetRequestCounter(int nValue) = 0;
  virtual int GetSecondCounter() = 0;
  virtual void SetSecondCounter(int nValue) = 0;
  virtual void RegisterRequest(int nFirst, int nSecond, int nFlag) = 0;
  // Operation 117: true while the character is under attack.
  virtual bool IsUnderAttack() = 0;
  // The player's pet, or null.
  virtual IActor* GetMainPet() = 0;
  // Fills the cast record of a serial; *pGo false: the cast has no
  // cool-down to start.
  virtual void GetCastRecordA(int nSerial, stCastRecord* pRecord, bool* pGo) = 0;
  virtual void GetCastRecordB(int nSerial, stCastRecord* pRecord, bool* pGo) = 0;
  // True while the player may not act on items (a cast, a trade, a fall).
  virtual bool IsActionBlocked() = 0;
  // A display copy of the actor (host/world/Avatar.h) that the caller owns
  // and releases; null when none can be made.
  virtual IAvatar* CreateAvatar(IActor* pActor) = 0;
  // The scene id of the actor the player selected (inspected); 0 when none.
  virtual int GetSelectedActorId() = 0;
  // Whether the player may take part in activities now (the activity
  // buttons), and the player's mode number.
  virtual bool IsActivityAllowed() = 0;
  // True where the player may change its look (a place the host allows).
  virtual bool IsPlaceAllowed() = 0;
  virtual int GetPlayerMode() = 0;
  // The actor of that name around the player, or null.
  virtual IActor* FindActorByName(const char* szName) = 0;
  // The scene id of the selected actor, and selecting an actor (the host's
  // two values: show it, no move).
  virtual void SetSelectedActorId(int nActorId) = 0;
  virtual void SelectActor(IActor* pActor, int nShow, int nMove) = 0;
  // The scene id of the actor under the cursor (an item dropped into the
  // scene lands on it); 0 when none.
  virtual int GetPickedActorId() = 0;

  // A value of the actor manager by kind (kind 0 is compared with 120
  // before double experience), and whether the scene is ready.
  virtual int QueryValue(int nKind) = 0;
  virtual bool IsReady() = 0;
  // Shows an actor's changed name and look.
  virtual void RefreshActor(IActor* pActor) = 0;

  // Readies an actor for a map that changes how it is shown (the survival
  // arena's player on arrival).
  virtual void PrepareActor(IActor* pActor) = 0;
  // Whether other players are shown as usual (0: as the arena shows them).
  virtual void SetPlayerDisplay(int nFlag) = 0;
  // The actors of the scene the kind mask selects (1: the players), and
  // actor i of them (null outside).
  virtual int GetActorCount(int nKindMask, int a, int b) = 0;
  virtual IActor* GetActorAt(int i) = 0;

 protected:
  ~IActorMgr() = default;
};
