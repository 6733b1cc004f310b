/*
 * Plays the actors of the game for tests: a manager with one main actor and the actors a test
 * adds, along with their states, models, equipment and avatars. Requests from the modules mostly
 * go to the recorder, while queries answer from fields and maps, with 0, null or an empty string
 * where there is no entry. Other makes an actor on first use; m_others owns it by id and m_added
 * keeps the order of creation for searches and indexed lists. Reset destroys the actors and wires
 * up a new main one, so actor pointers taken earlier become invalid.
 */
#include "harness/packs/world/Actors.h"

#include "harness/core/Recorder.h"
#include "host/data/ItemSystem.h"
#include "host/libs/ImageLib.h"

namespace harness {

// An attribute without an entry reads as 0, the same as one set to 0.
int CActorStandIn::GetAttribute(int nAttr) {
  auto it = m_attributes.find(nAttr);
  return it == m_attributes.end() ? 0 : it->second;
}

void CStateObjectStandIn::Notify(int a, int b, int c, int d, int e) {
  // The recorder pointer may be null; the notification then leaves no trace.
  if (m_pRecorder) {
    m_pRecorder->Call("Behaviour", "StateNotify").Int("state", m_nState).Int("a", a).Int("b", b).Int("c", c)
        .Int("d", d).Int("e", e);
  }
}

bool CBehaviorStateStandIn::LeaveState(int nState) {
  if (m_pRecorder) m_pRecorder->Call("Behaviour", "LeaveState").Int("state", nState);
  // Both sets are cleared together, as EnterStateWith fills both. The result comes from m_states
  // alone and is false when the actor was not in the state.
  m_entered.erase(nState);
  return m_states.erase(nState) != 0;
}

// m_refusedActions maps an action to the state that blocks it. An entry 7 -> 12 makes this false
// for action 7 and makes GetBlockingState(7) answer 12; actions without an entry are allowed.
bool CBehaviorStateStandIn::AllowsAction(int nAction, int, int, int, int) { return m_refusedActions.count(nAction) == 0; }

// Takes effect at once and without asking AllowsAction. Entering a state twice is recorded twice
// but held once, since both containers keep a key a single time.
void CBehaviorStateStandIn::EnterStateWith(int nState, int a, int b, int x, int y) {
  if (m_pRecorder) {
    m_pRecorder->Call("Behaviour", "EnterState").Int("state", nState).Int("a", a).Int("b", b).Int("x", x).Int("y", y);
  }
  m_entered.insert(nState);
  m_states.insert(nState);
}

int CBehaviorStateStandIn::GetBlockingState(int nAction) {
  auto it = m_refusedActions.find(nAction);
  // 0 stands for no blocking state.
  return it == m_refusedActions.end() ? 0 : it->second;
}

int CBehaviorStateStandIn::QueryFlag(int nKey) {
  auto it = m_flags.find(nKey);
  return it == m_flags.end() ? 0 : it->second;
}

void CActorStandIn::SetName(const char* szName) {
  // Null becomes an empty name. The stored name is the one FindActorByName compares with.
  m_strName = szName ? szName : "";
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetName").Int("gid", m_nGid).Text("name", m_strName);
}

void CActorStandIn::SetVipLevel(int nLevel) {
  // The level goes to the recorder only and the actor does not keep it, so a test checks the
  // record and not the actor.
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetVipLevel").Int("gid", m_nGid).Int("level", nLevel);
}

void CActorStandIn::SetLookByte(int nValue) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetLookByte").Int("gid", m_nGid).Int("value", nValue);
}

void CActorStandIn::SetLookValue(int nValue) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetLookValue").Int("gid", m_nGid).Int("value", nValue);
}

// The look object is the actor itself in the stand-in.
EventParam CActorStandIn::GetLookObject(int, int) { return reinterpret_cast<EventParam>(this); }

void CActorStandIn::SetNameMode(int nMode) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetNameMode").Int("gid", m_nGid).Int("mode", nMode);
}

void CActorStandIn::AttachEffect(int nHandle) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "AttachEffect").Int("gid", m_nGid).Int("handle", nHandle);
}

void CActorMgrStandIn::Reset() {
  // These two lists hold plain pointers into m_others, so they are emptied before the actors they
  // point to are destroyed.
  m_collected.clear();
  m_added.clear();
  m_others.clear();
  m_pMain = std::make_unique<CActorStandIn>();
  // The actor's parts have recorder pointers of their own. One that is left out here would drop
  // its calls silently.
  m_pMain->m_pRecorder = &m_recorder;
  m_pMain->m_model.m_pRecorder = &m_recorder;
  m_pMain->m_states.m_pRecorder = &m_recorder;
  m_pMain->m_bSelf = true;
  // The states keep their own copy of the id for their records, so code that changes the actor's
  // id later has to change this one too.
  m_pMain->m_states.m_nGid = m_pMain->m_nGid;
  m_pMain->m_equipment.m_pRecorder = &m_recorder;
  m_bHasMain = true;
  m_nCurMapId = 10001;
  m_nPrevMapId = 0;
  m_bQuitCountdown = false;
  m_nTargetId = 0;
  m_titles.clear();
  m_nPetId = 0;
  m_casts.clear();
  m_nCounter = m_nLinkValue = m_nPartnerNear = 0;
  m_nRequestCounter = m_nSecondCounter = 0;
  m_bUnderAttack = false;
  m_nSelectedActorId = 0;
  m_nPickedActorId = 0;
  m_bActionBlocked = false;
  m_bAvatars = true;
  m_nPosResetSeq = 1;
}

void CActorMgrStandIn::SetCurTarget(std::int64_t nGid) {
  // The target is recorded and then kept, without a check that an actor with this id exists.
  m_recorder.Call("ActorMgr", "SetCurTarget").Int("gid", nGid);
  m_nTargetId = nGid;
}

void CActorEquipmentStandIn::Wear(const void* pRecord, int c, int b, int nDataByte) {
  if (m_pRecorder) {
    // Logs whether a record was given, not its address or contents.
    m_pRecorder->Call("Equipment", "Wear").Int("record", pRecord != nullptr).Int("c", c).Int("b", b).Int("byte", nDataByte);
  }
}

void CActorEquipmentStandIn::TakeOff(int nPart, int c) {
  if (m_pRecorder) m_pRecorder->Call("Equipment", "TakeOff").Int("part", nPart).Int("c", c);
}

void CActorStandIn::TakeRoleRecord(const void* pRecord) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "TakeRoleRecord").Int("gid", m_nGid).Int("record", pRecord != nullptr);
}

void CActorStandIn::MarkWornItem(int nItemId) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "MarkWornItem").Int("gid", m_nGid).Int("id", nItemId);
}

int CActorMgrStandIn::SyncCounter(int nWhich) {
  m_recorder.Call("ActorMgr", "SyncCounter").Int("which", nWhich);
  // The same counter is returned for whichever one is asked; nWhich shows up only in the record.
  return m_nCounter;
}

void CActorMgrStandIn::RegisterRequest(int nFirst, int nSecond, int nFlag) {
  m_recorder.Call("ActorMgr", "RegisterRequest").Int("first", nFirst).Int("second", nSecond).Int("flag", nFlag);
}

IAvatar* CActorMgrStandIn::CreateAvatar(IActor* pActor) {
  // No avatar is made without an actor or when a test has switched avatars off. The attempt is
  // recorded either way, with made = 0 in those cases.
  const bool bMade = pActor != nullptr && m_bAvatars;
  m_recorder.Call("ActorMgr", "CreateAvatar").Int("made", bMade);
  // The caller owns the new avatar and gives it back with Release.
  return bMade ? new CAvatarStandIn(m_recorder) : nullptr;
}

CAvatarStandIn::CAvatarStandIn(CRecorder& recorder) : m_recorder(recorder) {}
void CAvatarStandIn::SetFlag(signed char nFlag) { m_recorder.Call("Avatar", "SetFlag").Int("flag", nFlag); }
void CAvatarStandIn::ClearParts() { m_recorder.Call("Avatar", "ClearParts"); }
void CAvatarStandIn::WearPart(int nPart, IItemInstance* pItem) {
  // An empty slot is recorded as id 0.
  m_recorder.Call("Avatar", "WearPart").Int("part", nPart).Int("id", pItem != nullptr ? pItem->GetId() : 0);
}
void CAvatarStandIn::GetPosition(int* pX, int* pY) {
  if (pX != nullptr) *pX = m_nX;
  if (pY != nullptr) *pY = m_nY;
}
void CAvatarStandIn::SetPosition(int x, int y) {
  m_nX = x;
  m_nY = y;
  m_recorder.Call("Avatar", "SetPosition").Int("x", x).Int("y", y);
}
void CAvatarStandIn::SetRotation(int nDegrees) {
  m_nRotation = nDegrees;
  m_recorder.Call("Avatar", "SetRotation").Int("degrees", nDegrees);
}
void CAvatarStandIn::Render() {
  // Logs the position and rotation set last, so one entry shows where and how the avatar would
  // have been drawn.
  m_recorder.Call("Avatar", "Render").Int("x", m_nX).Int("y", m_nY).Int("degrees", m_nRotation);
}
void CAvatarStandIn::Release() {
  m_recorder.Call("Avatar", "Release");
  // The object deletes itself, so it has to come from new, and neither the caller nor this method
  // may touch it afterwards. The record comes first because it needs m_recorder, a member.
  delete this;
}

bool CActorMgrStandIn::NeedsQuitCountdown() {
  m_recorder.Call("ActorMgr", "NeedsQuitCountdown").Int("answer", m_bQuitCountdown);
  return m_bQuitCountdown;
}

void CActorModelStandIn::GetPosition(int* pX, int* pY) {
  // Either pointer may be null when the caller wants just one coordinate.
  if (pX != nullptr) *pX = m_nX;
  if (pY != nullptr) *pY = m_nY;
}

void CActorModelStandIn::SetPosition(int x, int y) {
  m_nX = x;
  m_nY = y;
  if (m_pRecorder) m_pRecorder->Call("Model", "SetPosition").Int("x", x).Int("y", y);
}

void CActorModelStandIn::SetRotation(float fDegrees) {
  m_fRotation = fDegrees;
  if (m_pRecorder) m_pRecorder->Call("Model", "SetRotation").Real("degrees", fDegrees);
}

int CActorModelStandIn::GetFrameCount(int nAnimation) {
  auto it = m_animations.find(nAnimation);
  // An animation is stored as its list of frame durations, so the list's length is the frame
  // count: {100, 80, 120} has 3 frames.
  return it == m_animations.end() ? 0 : static_cast<int>(it->second.size());
}

int CActorModelStandIn::GetFrameDuration(int nAnimation, int nFrame) {
  auto it = m_animations.find(nAnimation);
  // The iterator is tested first because the size may be read only from an existing entry. With 3
  // frames the valid numbers are 0 to 2; frame 3, a negative frame or an unknown animation gives
  // 0.
  if (it == m_animations.end() || nFrame < 0 || nFrame >= static_cast<int>(it->second.size())) return 0;
  return it->second[static_cast<std::size_t>(nFrame)];
}

void CActorModelStandIn::Draw(int nAnimation, int nFrame) {
  if (m_pRecorder) {
    // The position and rotation come from the earlier setters, so they have to be called before
    // Draw to appear here.
    m_pRecorder->Call("Model", "Draw").Int("animation", nAnimation).Int("frame", nFrame).Int("x", m_nX).Int("y", m_nY)
        .Real("rotation", m_fRotation);
  }
}

CActorStandIn::~CActorStandIn() {
  // Gives up the picture that GetModelPicture made; it is null when none was ever asked for.
  if (m_pPicture != nullptr) m_pPicture->Release();
}

int CActorStandIn::GetNamedValue(const char* szName, int nPart) {
  auto it = m_named.find(szName ? szName : "");
  if (it == m_named.end()) return 0;
  // A named value is a pair: part 0 reads the first number and any other part the second.
  return nPart == 0 ? it->second.first : it->second.second;
}

std::int64_t CActorStandIn::GetValue64(int nValue) {
  auto it = m_values64.find(nValue);
  return it == m_values64.end() ? 0 : it->second;
}

void CActorStandIn::GetPosition(int* pX, int* pY) {
  if (pX != nullptr) *pX = m_nX;
  if (pY != nullptr) *pY = m_nY;
}

void CActorStandIn::SetPosition(int x, int y) {
  m_nX = x;
  m_nY = y;
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetPosition").Int("gid", m_nGid).Int("x", x).Int("y", y);
}

void CActorStandIn::SetDeviceValue(int nValue) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetDeviceValue").Int("gid", m_nGid).Int("value", nValue);
}

void CActorStandIn::StopAction(int a, int b) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "StopAction").Int("gid", m_nGid).Int("a", a).Int("b", b);
}

IImage* CActorStandIn::GetModelPicture() {
  if (!m_bHasPicture) return nullptr;
  // Made on the first request and kept, so later calls return the same picture. The actor releases
  // it in its destructor, and callers only borrow it.
  if (m_pPicture == nullptr) {
    // The path uses the id at the time of the first call; for id 42 it is the folder "model", a
    // backslash and 42.
    const std::string strPath = "model\\" + std::to_string(m_nGid);
    m_pPicture = CreateIImageByPath(nullptr, strPath.c_str(), 0, 0, 0);
  }
  return m_pPicture;
}

void CActorMgrStandIn::RefreshMainActor() { m_recorder.Call("ActorMgr", "RefreshMainActor"); }

void CActorMgrStandIn::RefreshScene() { m_recorder.Call("ActorMgr", "RefreshScene"); }

IActor* CActorMgrStandIn::FindActor(std::int64_t nGid) {
  // m_bHasMain decides whether the main actor can be found, so a test can hide it without
  // destroying the object. The other actors are found here even when m_bAround is false.
  if (m_bHasMain && nGid == m_pMain->m_nGid) return m_pMain.get();
  auto it = m_others.find(nGid);
  return it == m_others.end() ? nullptr : it->second.get();
}

const char* CActorMgrStandIn::GetIdTitle(std::int64_t nGid) {
  auto it = m_titles.find(nGid);
  // The pointer belongs to the stored title and lasts until that entry is changed or Reset clears
  // the map.
  return it == m_titles.end() ? "" : it->second.c_str();
}

// A pet id of 0 means no pet. An id that no actor carries gives null as well, through FindActor.
IActor* CActorMgrStandIn::GetMainPet() { return m_nPetId != 0 ? FindActor(m_nPetId) : nullptr; }

void CActorMgrStandIn::CastRecord(const char* szKind, int nSerial, stCastRecord* pRecord, bool* pGo) {
  m_recorder.Call("ActorMgr", "GetCastRecord").Text("kind", szKind).Int("serial", nSerial);
  auto it = m_casts.find(nSerial);
  // An unknown serial leaves both outputs untouched, so the caller has to set them beforehand.
  if (it == m_casts.end()) return;
  // Only the start tick is filled in; other fields of the caller's record keep what they had.
  if (pRecord != nullptr) pRecord->nStartTick = it->second.nStartTick;
  if (pGo != nullptr) *pGo = it->second.bGo;
}

CActorStandIn& CActorMgrStandIn::Other(std::int64_t nGid) {
  // A reference to the map's slot, so filling it below stores the actor. Later calls with the same
  // id find it filled and return the same actor.
  std::unique_ptr<CActorStandIn>& slot = m_others[nGid];
  if (!slot) {
    slot = std::make_unique<CActorStandIn>();
    slot->m_nGid = nGid;
    // The scene id starts as the low 32 bits of the id: 0x100000005 gives 5. Two ids that share
    // these bits therefore start with the same scene id.
    slot->m_nActorId = static_cast<int>(nGid & 0xFFFFFFFF);
    slot->m_pRecorder = &m_recorder;
    slot->m_model.m_pRecorder = &m_recorder;
    slot->m_states.m_pRecorder = &m_recorder;
    slot->m_states.m_nGid = nGid;
    // Added once per actor, which keeps m_added free of duplicates. The pointer stays good as the
    // map grows, because the actor lives on the heap.
    m_added.push_back(slot.get());
    slot->m_equipment.m_pRecorder = &m_recorder;
  }
  return *slot;
}

int CActorMgrStandIn::CollectActors(int, int nKindMask, int) {
  // The list is built anew on each call, so indexes for GetCollectedActor hold only until the next
  // one. The main actor is not in m_added and is never collected.
  m_collected.clear();
  for (CActorStandIn* pActor : m_added) {
    if (!pActor->m_bAround) continue;
    // Mask 257 lets through kind 2 and mask 260 kind 5; with another mask the kind is not looked
    // at.
    if (nKindMask == 257 && pActor->m_nKind != 2) continue;
    if (nKindMask == 260 && pActor->m_nKind != 5) continue;
    m_collected.push_back(pActor);
  }
  return static_cast<int>(m_collected.size());
}

IActor* CActorMgrStandIn::GetCollectedActor(int i) {
  // An index outside the last collection gives null, which lets a caller run until it gets null.
  return i >= 0 && i < static_cast<int>(m_collected.size()) ? m_collected[static_cast<std::size_t>(i)] : nullptr;
}

int CActorMgrStandIn::GetRelation(IActor* pActor) {
  // Every actor the modules see comes from this manager.
  return pActor != nullptr ? static_cast<CActorStandIn*>(pActor)->m_nRelation : 0;
}

// Cast records name actors by the low half of their id, which is their
// scene id unless a test sets another.
IActor* CActorMgrStandIn::GetActor(int nActorId) {
  // The main actor answers to its scene id or to the low half of its id: 0x100000007 matches 7.
  // The unsigned casts let a low half above 0x7FFFFFFF match the negative int that has the same
  // bits.
  if (m_bHasMain && (m_pMain->m_nActorId == nActorId ||
                     static_cast<std::uint32_t>(m_pMain->m_nGid) == static_cast<std::uint32_t>(nActorId))) {
    return m_pMain.get();
  }
  for (CActorStandIn* pActor : m_added) {
    // Other actors match by scene id alone, and the earliest added wins when two share one.
    if (pActor->m_nActorId == nActorId) return pActor;
  }
  return nullptr;
}

void CActorMgrStandIn::NotifyPatrolNpc(int nNpcId) { m_recorder.Call("ActorMgr", "NotifyPatrolNpc").Int("npc", nNpcId); }

// The form (state 3009) when a test gave one; else the object of a state
// the actor is in.
IStateObject* CBehaviorStateStandIn::GetStateObject(int nState) {
  // A form of 0 or more answers even when the actor is not in the state; a negative one means none
  // was given.
  if (nState == kFormState && m_nForm >= 0) {
    m_form.m_nValue = m_nForm;
    return &m_form;
  }
  if (!IsInState(nState)) return nullptr;
  // The object is made on the first request and reused. References into a std::map survive later
  // inserts, so pointers handed out for other states stay valid.
  CStateObjectStandIn& object = m_objects[nState];
  object.m_pRecorder = m_pRecorder;
  object.m_nState = nState;
  return &object;
}

void CBehaviorStateStandIn::RequestState(int nState, int nMode, int x, int y, int nParam) {
  if (m_pRecorder == nullptr) return;
  // The request is only recorded, under the service name "Actor"; the state is not entered, so
  // IsInState does not change through it.
  m_pRecorder->Call("Actor", "RequestState")
      .Int("gid", m_nGid)
      .Int("state", nState)
      .Int("mode", nMode)
      .Int("x", x)
      .Int("y", y)
      .Int("param", nParam);
}

void CActorMotionStandIn::GetPos(int* pX, int* pY) {
  if (!m_bOwnPos) {
    // Without a position of its own the motion follows the actor, so moving the actor is enough to
    // move both.
    m_actor.GetPosition(pX, pY);
    return;
  }
  if (pX != nullptr) *pX = m_nX;
  if (pY != nullptr) *pY = m_nY;
}

void CActorStandIn::SetCampMark(int nMark) {
  if (m_pRecorder != nullptr) m_pRecorder->Call("Actor", "SetCampMark").Int("gid", m_nGid).Int("mark", nMark);
}

IActor* CActorMgrStandIn::FindActorByName(const char* szName) {
  if (szName == nullptr) return nullptr;
  // The main actor is tried first, whether or not it is marked as around.
  if (m_bHasMain && m_pMain->m_strName == szName) return m_pMain.get();
  for (CActorStandIn* pActor : m_added) {
    // Other actors count only while they are around; among equal names the one added first is
    // returned.
    if (pActor->m_bAround && pActor->m_strName == szName) return pActor;
  }
  return nullptr;
}

void CActorMgrStandIn::SetSelectedActorId(int nActorId) {
  m_nSelectedActorId = nActorId;
  m_recorder.Call("ActorMgr", "SetSelectedActorId").Int("id", nActorId);
}

void CActorMgrStandIn::SelectActor(IActor* pActor, int nShow, int nMove) {
  // Selecting is recorded but does not change m_nSelectedActorId, which is set through
  // SetSelectedActorId. A null actor is logged as gid 0.
  m_recorder.Call("ActorMgr", "SelectActor")
      .Int("gid", pActor != nullptr ? pActor->GetGid() : 0)
      .Int("show", nShow)
      .Int("move", nMove);
}

void CActorMgrStandIn::RefreshActor(IActor* pActor) {
  m_recorder.Call("ActorMgr", "RefreshActor").Int("gid", pActor != nullptr ? pActor->GetGid() : 0);
}

void CActorMgrStandIn::PrepareActor(IActor* pActor) {
  m_recorder.Call("ActorMgr", "PrepareActor").Int("gid", pActor != nullptr ? pActor->GetGid() : 0);
}

void CActorMgrStandIn::SetPlayerDisplay(int nFlag) { m_recorder.Call("ActorMgr", "SetPlayerDisplay").Int("flag", nFlag); }

int CActorMgrStandIn::GetActorCount(int nKindMask, int, int) {
  m_recorder.Call("ActorMgr", "GetActorCount").Int("mask", nKindMask);
  // Counts the added actors without applying the mask or m_bAround, so it matches the index range
  // of GetActorAt but can exceed what CollectActors returns.
  return static_cast<int>(m_added.size());
}

IActor* CActorMgrStandIn::GetActorAt(int i) {
  // Indexes follow the order of creation and leave out the main actor; one out of range gives
  // null.
  return i >= 0 && i < static_cast<int>(m_added.size()) ? m_added[static_cast<std::size_t>(i)] : nullptr;
}

void CActorStandIn::SetDisplayFlag(int nFlag) {
  if (m_pRecorder) m_pRecorder->Call("Actor", "SetDisplayFlag").Int("gid", m_nGid).Int("flag", nFlag);
}

void CActorAvatarStandIn::SetDisplayFlag(int nFlag) {
  // The avatar part has no recorder of its own and uses that of its actor, logging under the
  // service "ActorAvatar".
  if (m_actor.m_pRecorder) {
    m_actor.m_pRecorder->Call("ActorAvatar", "SetDisplayFlag").Int("gid", m_actor.m_nGid).Int("flag", nFlag);
  }
}

IAttachPoint* CActorAvatarStandIn::GetAttachPoint(int nPoint, int, int, int) {
  if (m_actor.m_pRecorder) {
    m_actor.m_pRecorder->Call("ActorAvatar", "GetAttachPoint").Int("gid", m_actor.m_nGid).Int("point", nPoint);
  }
  // One shared point object serves all point numbers, so the record is what tells which was asked
  // for. It belongs to this object and the caller must not delete it.
  return m_bPoints ? &m_point : nullptr;
}

}  // namespace harness

namespace harness {
void CActorStandIn::ResetAction(int a, int b) {
  // The entry holds just the two parameters, so a test cannot tell from it which actor was meant.
  if (m_pRecorder != nullptr) m_pRecorder->Call("Actor", "ResetAction").Int("a", a).Int("b", b);
}
}  // namespace harness
