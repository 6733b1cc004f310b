/*
 * Plays the host modules the items lean on: the ride system, the skill module, the effect manager
 * and the icon class. Calls are recorded with their arguments, and a test steers the results
 * through answers, where a negative or zero one makes a creation fail. Created objects keep a
 * reference to their manager and report back to it, so the manager has to outlive them. Some
 * objects delete themselves in Release, while overlays, effect functions and icons are owned by
 * maps in their manager and end when their entry is erased.
 */
#include "harness/packs/items/ItemHostStandIns.h"

#include "harness/packs/items/ItemSystemStandIn.h"
#include "harness/packs/items/ItemTipStandIns.h"
#include "host/libs/ImageLib.h"
#include "platform/Clock.h"

namespace harness {

// The text comes from the answer set under the method's own name; the instance asked about plays
// no part in it.
int CTrumpStandIn::WriteTipLinesA(IItemInstance*, char* pBuf, int nSize) {
  Call("WriteTipLinesA");
  return WriteAnswerText(m_answers.Text("WriteTipLinesA"), pBuf, nSize);
}

int CTrumpStandIn::WriteTipLinesB(IItemInstance*, char* pBuf, int nSize) {
  Call("WriteTipLinesB");
  return WriteAnswerText(m_answers.Text("WriteTipLinesB"), pBuf, nSize);
}

IItemInstance* CRideSystemStandIn::GetMountItem(int nIndex) {
  Call("GetMountItem").Int("index", nIndex);
  // The mount comes from the live item storage, container 1907 under kRideOwner, and not from an
  // answer, so a test has to place an item there to get one.
  return m_items.GetItem(1907, kRideOwner, nIndex);
}

// ---- the host modules of the new-item bar

namespace {
// Remembers its last position so that Draw can record where it would appear. The private
// destructor leaves Release as the only way to end it.
class CAnimationStandIn final : public IAnimation {
 public:
  explicit CAnimationStandIn(CAnimationMgrStandIn& owner) : m_owner(owner) {}
  void SetPosition(int x, int y) override {
    m_owner.Record("Animation.SetPosition").Int("x", x).Int("y", y);
    m_nX = x;
    m_nY = y;
  }
  void Draw() override { m_owner.Record("Animation.Draw").Int("x", m_nX).Int("y", m_nY); }
  void Release() override {
    m_owner.Record("Animation.Release");
    // The owner is told before the delete, because m_owner is a member and is gone afterwards.
    m_owner.Gone();
    delete this;
  }

 private:
  ~CAnimationStandIn() = default;
  CAnimationMgrStandIn& m_owner;
  int m_nX = 0, m_nY = 0;
};
}  // namespace

IAnimation* CAnimationMgrStandIn::CreateAnimation(const char* szPath, int nOriginX, int nOriginY, int nScale, int,
                                                  std::uint32_t nColor) {
  Call("CreateAnimation")
      .Text("path", szPath != nullptr ? szPath : "")
      .Int("x", nOriginX)
      .Int("y", nOriginY)
      .Int("scale", nScale)
      .Int("color", nColor);
  // The call is recorded before this check, so a refused creation still shows in the record but is
  // not counted in m_nLive.
  if (Int("CreateAnimation") < 0) return nullptr;
  ++m_nLive;
  return new CAnimationStandIn(*this);
}

// Real time from the platform clock, neither recorded nor settable through an answer.
std::uint32_t CTimerStandIn::GetNowMs() { return platform::GetTickCount(); }

const unsigned char* CItemDataStandIn::GetItemData(std::int64_t nUid) {
  auto it = m_data.find(nUid);
  // The pointer leads into the stored string and holds only as long as that entry is left
  // unchanged.
  return it == m_data.end() ? nullptr : reinterpret_cast<const unsigned char*>(it->second.data());
}

bool CRideSystemStandIn::IsCellInUse(int nContainer, int nIndex) {
  Call("IsCellInUse").Int("container", nContainer).Int("index", nIndex);
  // Each cell has its own answer: container 5, index 3 reads IsCellInUse5_3, and a cell without
  // one counts as free.
  return Int("IsCellInUse" + std::to_string(nContainer) + "_" + std::to_string(nIndex)) != 0;
}

void CTrumpStandIn::TakeSection(const void* pSection) { Call("TakeSection").Int("section", pSection != nullptr); }

// ---- the skill module

namespace {

// The view the skill module makes for a skill shortcut: its instance (kind
// 16) comes from the item storage; releasing the view unhooks it.
class CSkillViewStandIn final : public ISkillView {
 public:
  CSkillViewStandIn(CSkillModuleStandIn& owner, int nGroup) : m_owner(owner), m_nGroup(nGroup) {
    // Instance and view point at each other from the start, so either one leads to the other.
    m_pItem = owner.Items().NewInstance(16, nGroup);
    m_pItem->SetView(this);
  }
  void Release() override {
    m_owner.Record("SkillView.Release").Int("group", m_nGroup);
    // The instance may have been given another view since; only a link that still leads here is
    // cut. The instance itself is not released by this.
    if (m_pItem != nullptr && m_pItem->GetView() == this) m_pItem->SetView(nullptr);
    m_owner.ViewGone();
    delete this;
  }
  void Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) override {
    m_owner.Record("SkillView.Draw").Int("group", m_nGroup).Int("x", pCell ? pCell->x : 0).Int("flags", nFlags);
  }
  void Update(int) override {}
  const char* BuildTip(stItemTipRecord*, bool, int) override { return ""; }
  IItemInstance* GetItem() override { return m_pItem; }
  // Moves the view to another instance and fills that one in. Null only drops the view's own
  // pointer; the instance it had before is not touched in either case.
  void Attach(IItemInstance* pItem, const void* pRecord, int nCount) override {
    m_pItem = pItem;
    if (pItem == nullptr) return;
    // Record pointers passed here are taken as 951 bytes long, the size SetSkill and
    // SetSkillRecord pad their records to.
    pItem->SetRecord(pRecord, 951);
    pItem->SetField(ITEM_FIELD_STACK_COUNT, nCount);
    pItem->SetView(this);
  }
  IItemIcon* GetIcon(int) override { return nullptr; }
  void SetThirdValue(int nValue) override { m_owner.Record("SkillView.SetThirdValue").Int("value", nValue); }
  void SetLevel(int nLevel) override { m_owner.Record("SkillView.SetLevel").Int("level", nLevel); }
  void Setup(int nLevel, const void* pRecord) override {
    m_owner.Record("SkillView.Setup").Int("level", nLevel).Int("record", pRecord != nullptr);
  }

 private:
  CSkillModuleStandIn& m_owner;
  int m_nGroup;
  IItemInstance* m_pItem = nullptr;
};

}  // namespace

IItemInstance* CSkillObjectStandIn::GetItem() {
  // The view is made on the first request and then kept, so later calls give the same instance. If
  // MakeSkillView refuses, m_pView stays null and the next call tries again.
  if (m_pView == nullptr && m_pOwner != nullptr) m_pView = m_pOwner->MakeSkillView(m_nGroup);
  return m_pView != nullptr ? m_pView->GetItem() : nullptr;
}

void CSkillObjectStandIn::SetLevel(int nLevel) {
  if (m_pOwner != nullptr) m_pOwner->Record("Skill.SetLevel").Int("group", m_nGroup).Int("level", nLevel);
  m_nLevel = nLevel;
}

int CSkillSelectorStandIn::Select(int nSkillId, int nArg) {
  m_owner.Record("Select").Int("skill", nSkillId).Int("arg", nArg);
  return m_owner.Answer("Select");
}

// Looks the number up among the keys SetSkill stored, which are groups. The object lives in
// m_skills, so the pointer ends with Reset.
ISkillObject* CSkillModuleStandIn::GetSkill(int nGroupOrId, int a, int b) {
  Call("GetSkill").Int("id", nGroupOrId).Int("a", a).Int("b", b);
  auto it = m_skills.find(nGroupOrId);
  return it == m_skills.end() ? nullptr : &it->second;
}

std::int64_t CSkillModuleStandIn::GetSkillOwnerId(int nSkillId) {
  const std::string strOp = "Owner" + std::to_string(nSkillId);
  // -1 marks an answer that was not set, so setting -1 explicitly has the same effect: the owner
  // function is asked, and without one the result is 0.
  const std::int64_t nUnset = -1;
  const std::int64_t nOwner = m_answers.Get(strOp, nUnset);
  if (nOwner != nUnset) return nOwner;
  return m_pfnOwner != nullptr ? m_pfnOwner(m_pOwnerUser) : 0;
}

ISkillView* CSkillModuleStandIn::MakeSkillView(int nGroup) {
  Call("MakeSkillView").Int("group", nGroup);
  // Only an answer of 0 refuses the view. The count goes up just for views really made, and
  // ViewGone is called back from their Release.
  if (Int("MakeSkillView", 1) == 0) return nullptr;
  ++m_nLiveViews;
  return new CSkillViewStandIn(*this, nGroup);
}


void CSkillModuleStandIn::TakeShortcuts(const void* pSection) {
  const unsigned char* p = static_cast<const unsigned char*>(pSection);
  // The first byte is read as a signed count, so 200 is recorded as -56. A null section is
  // recorded as -1.
  Call("TakeShortcuts").Int("count", p != nullptr ? static_cast<signed char>(p[0]) : -1);
}

// A read, polled by the cool-down drawing: not recorded.
const void* CSkillModuleStandIn::GetSkillRecord(int nSkillId) {
  // The index holds pointers into the strings of m_records, so it is rebuilt on the first read
  // after a change. Code that alters m_records has to clear m_bRecordsIndexed, as SetSkillRecord
  // and Reset do.
  if (!m_bRecordsIndexed) {
    m_recordIndex.Reserve(m_records.size());
    for (const auto& entry : m_records) m_recordIndex.Insert(static_cast<std::uint32_t>(entry.first), entry.second.data());
    m_bRecordsIndexed = true;
  }
  const char* const* ppRecord = m_recordIndex.Find(static_cast<std::uint32_t>(nSkillId));
  return ppRecord != nullptr ? *ppRecord : nullptr;
}

ISkillSet* CSkillModuleStandIn::GetSkillSet(int nNetId) {
  Call("GetSkillSet").Int("net_id", nNetId);
  // One set serves every net id; an answer of 0 or less gives null instead.
  return Int("GetSkillSet", 1) > 0 ? &m_set : nullptr;
}

bool CSkillModuleStandIn::ConsentsTo(int nWhich, int nGroup) {
  Call("ConsentsTo").Int("which", nWhich).Int("group", nGroup);
  return Int("ConsentsTo", 1) != 0;
}

CSkillObjectStandIn* CSkillModuleStandIn::Skill(int nGroup) {
  auto it = m_skills.find(nGroup);
  return it == m_skills.end() ? nullptr : &it->second;
}

// The toggle, the cast kind and the fallback skill are answers of the owning module, so they are
// set under its key and the reads leave no record here.
int CSkillSetStandIn::GetActiveToggle() { return m_owner.Answer("ActiveToggle", 0); }

void CSkillSetStandIn::MarkActive(int nSkillId, int nOn) {
  m_owner.Record("SkillSet.MarkActive").Int("skill", nSkillId).Int("on", nOn);
}

int CSkillSetStandIn::GetCastKind(const void*) { return m_owner.Answer("CastKind", 1); }

void CSkillSetStandIn::Prepare(int nSkillId, int a, int b, int c, int d) {
  m_owner.Record("SkillSet.Prepare").Int("skill", nSkillId).Int("a", a).Int("b", b).Int("c", c).Int("d", d);
}

void CSkillSetStandIn::RememberItemCast(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer) {
  m_owner.Record("SkillSet.RememberItemCast").Int("skill", nSkillId).Int("item", nItemId).Int("container", nContainer)
      .Int("index", nIndex).Int("sub", nSubContainer);
}

int CSkillSetStandIn::GetFallbackSkill() { return m_owner.Answer("FallbackSkill", 0); }

void CSkillSetStandIn::SetRememberedTarget(std::int64_t nGid) {
  m_nTarget = nGid;
  m_owner.Record("SkillSet.SetRememberedTarget").Int("gid", nGid);
}

std::int64_t CSkillModuleStandIn::GetSkillKey(int nSkillOrGroup) {
  Call("GetSkillKey").Int("id", nSkillOrGroup);
  return m_answers.Get("GetSkillKey", 0);
}

CSkillObjectStandIn& CSkillModuleStandIn::SetSkill(int nGroup, int nLevel, int nThird, std::string record, int nKind) {
  // Setting a group again reuses its object, so pointers from GetSkill stay good and a view
  // already made is kept.
  CSkillObjectStandIn& skill = m_skills[nGroup];
  skill.m_nKind = nKind;
  skill.m_pOwner = this;
  skill.m_nGroup = nGroup;
  skill.m_nLevel = nLevel;
  skill.m_nThird = nThird;
  // Only an id still at 0 is derived: group 12 at level 3 gives 1203. A nonzero id stays as it is
  // when the group is set again.
  if (skill.m_nSkillId == 0) skill.m_nSkillId = nGroup * 100 + nLevel;
  // Skill records are read as 951-byte records.
  if (!record.empty()) record.resize(951, '\0');
  skill.m_record = std::move(record);
  return skill;
}

void CSkillModuleStandIn::SetSkillRecord(int nSkillId, std::string record) {
  // Skill records are read as 951-byte records.
  record.resize(951, '\0');
  m_records[nSkillId] = std::move(record);
  m_bRecordsIndexed = false;
}

void CSkillModuleStandIn::Reset() {
  // A kept view goes with its instance.
  for (auto& entry : m_skills) {
    ISkillView* pView = entry.second.m_pView;
    if (pView == nullptr) continue;
    // This has to run before m_skills is cleared, since the entries hold the only pointers used to
    // find the views. A view without an instance is released directly.
    if (IItemInstance* pItem = pView->GetItem()) {
      pItem->Release();
    } else {
      pView->Release();
    }
  }
  m_skills.clear();
  m_records.clear();
  m_bRecordsIndexed = false;
  m_answers.Clear();
}

// ---- the effect manager

void CEffectObjectStandIn::Advance(unsigned nElapsedMs) {
  m_owner.Record("EffectObject.Advance").Text("file", m_strFile).Int("ms", nElapsedMs);
}

void CEffectObjectStandIn::Release() {
  m_owner.Record("EffectObject.Release").Text("file", m_strFile);
  m_owner.ObjectGone();
  delete this;
}

int CEffectMgrStandIn::CreateEffect(const char* szFile, int nMode, int nLoop, float fDelay, int nFlags, int nLayer) {
  const std::string strFile = szFile != nullptr ? szFile : "";
  // The handle is chosen before the call is recorded so that the record can show it. A negative
  // answer gives -1 and uses up no number; effects, flashes and overlays draw from the same
  // counter, so their handles never coincide.
  const int nHandle = Int("CreateEffect", 0) < 0 ? -1 : m_nNextHandle++;
  Call("CreateEffect")
      .Text("file", strFile)
      .Int("mode", nMode)
      .Int("loop", nLoop)
      .Real("delay", fDelay)
      .Int("flags", nFlags)
      .Int("layer", nLayer)
      .Int("handle", nHandle);
  if (nHandle >= 0) m_running[nHandle] = strFile;
  return nHandle;
}

int CEffectMgrStandIn::Play(int nHandle, int x, int y, int nFlag) {
  Call("Play").Int("handle", nHandle).Int("x", x).Int("y", y).Int("flag", nFlag);
  // Only overlays have something to switch on; for other handles the call is just recorded.
  if (auto it = m_overlays.find(nHandle); it != m_overlays.end()) it->second->SetPlaying(true);
  return 0;
}

int CEffectMgrStandIn::Stop(int nHandle) {
  Call("Stop").Int("handle", nHandle);
  // An overlay is only paused here and stays in its map until its own Release or a Reset. The
  // running entry and the effect function are dropped, so a pointer from GetEffectFunc ends here.
  if (auto it = m_overlays.find(nHandle); it != m_overlays.end()) it->second->SetPlaying(false);
  m_running.erase(nHandle);
  m_funcs.erase(nHandle);
  return 0;
}

int CEffectMgrStandIn::SetPos(int nHandle, int x, int y) {
  Call("SetPos").Int("handle", nHandle).Int("x", x).Int("y", y);
  return 0;
}

IEffectObject* CEffectMgrStandIn::CreateEffectObject(const char* szFile, std::uint32_t nColor, int nValue) {
  const std::string strFile = szFile != nullptr ? szFile : "";
  Call("CreateEffectObject").Text("file", strFile).Int("color", nColor).Int("value", nValue);
  if (Int("CreateEffectObject", 0) < 0) return nullptr;
  ++m_nLiveObjects;
  return new CEffectObjectStandIn(*this, strFile);
}

// Works only for a handle that is in m_running. The function object is made once per handle and
// owned by the manager, so repeated calls give the same pointer until Stop, ReleaseEffect or
// Reset.
IEffectFunc* CEffectMgrStandIn::GetEffectFunc(int nHandle) {
  if (m_running.count(nHandle) == 0 || Int("GetEffectFunc", 0) < 0) return nullptr;
  std::unique_ptr<CEffectFuncStandIn>& pFunc = m_funcs[nHandle];
  if (!pFunc) pFunc = std::make_unique<CEffectFuncStandIn>(*this, nHandle);
  return pFunc.get();
}

IHighlight* CEffectMgrStandIn::CreateHighlight(const char* szFile, std::uint32_t nColor, int nScale, int nValue1,
                                               int nValue2) {
  Call("CreateHighlight").Text("file", szFile != nullptr ? szFile : "").Int("color", nColor).Int("scale", nScale)
      .Int("value1", nValue1).Int("value2", nValue2);
  if (Int("CreateHighlight", 0) < 0) return nullptr;
  // Highlights and effect objects share this count, and both report through ObjectGone when
  // released.
  ++m_nLiveObjects;
  return new CHighlightStandIn(*this);
}

void CHighlightStandIn::SetValue(int nValue) { m_owner.Record("Highlight.SetValue").Int("value", nValue); }
void CHighlightStandIn::Place(int x, int y, int nWidth, int nHeight) {
  m_owner.Record("Highlight.Place").Int("x", x).Int("y", y).Int("w", nWidth).Int("h", nHeight);
}
void CHighlightStandIn::Draw() { m_owner.Record("Highlight.Draw"); }
void CHighlightStandIn::Release() {
  m_owner.Record("Highlight.Release");
  m_owner.ObjectGone();
  delete this;
}

void CEffectFuncStandIn::Prepare() { m_owner.Record("EffectFunc.Prepare").Int("handle", m_nHandle); }

int CEffectMgrStandIn::GetLength(int nHandle) {
  Call("GetLength").Int("handle", nHandle);
  return Int("GetLength", 1000);
}

bool CEffectMgrStandIn::IsPlaying(int nHandle) {
  // An effect runs from its creation, without waiting for Play, until it is stopped or released. A
  // test can end it earlier: a nonzero Ended7 makes handle 7 report that it is over while its
  // entry stays.
  return m_running.count(nHandle) != 0 && Int("Ended" + std::to_string(nHandle)) == 0;
}

void CEffectMgrStandIn::ReleaseEffect(int nHandle) {
  Call("ReleaseEffect").Int("handle", nHandle);
  m_running.erase(nHandle);
  m_funcs.erase(nHandle);
}

int CEffectMgrStandIn::CreateFlash() {
  const int nHandle = Int("CreateFlash", 0) < 0 ? -1 : m_nNextHandle++;
  Call("CreateFlash").Int("handle", nHandle);
  if (nHandle >= 0) m_running[nHandle] = "flash";
  return nHandle;
}

IOverlayEffect* CEffectMgrStandIn::CreateOverlay() {
  const int nHandle = Int("CreateOverlay", 0) < 0 ? -1 : m_nNextHandle++;
  Call("CreateOverlay").Int("handle", nHandle);
  if (nHandle < 0) return nullptr;
  std::unique_ptr<COverlayStandIn>& pOverlay = m_overlays[nHandle];
  // The manager keeps ownership and the caller gets a plain pointer, which is given back through
  // the overlay's Release and must not be deleted.
  pOverlay = std::make_unique<COverlayStandIn>(*this, nHandle);
  return pOverlay.get();
}

void CEffectMgrStandIn::DrawOverlays() {
  for (auto& [nHandle, pOverlay] : m_overlays) pOverlay->Draw();
}

// Erasing the entry destroys the overlay, so the pointer is dead once this returns.
void CEffectMgrStandIn::OverlayGone(COverlayStandIn* pOverlay) { m_overlays.erase(pOverlay->GetHandle()); }

void COverlayStandIn::Reset() {
  m_owner.Record("Overlay.Reset").Int("handle", m_nHandle);
  m_layers.clear();
}

int COverlayStandIn::AddImage(int nFlags, int x, int y, float fScaleX, float fScaleY, IImage* pImage) {
  // The layer number is the count before the push: the first image is layer 0, the next one layer
  // 1, and Reset starts again at 0.
  const int nLayer = static_cast<int>(m_layers.size());
  // Just the pointer is kept, and Draw uses it later, so the image has to live as long as its
  // layer. The scales are recorded but not stored.
  m_layers.push_back({x, y, pImage});
  m_owner.Record("Overlay.AddImage")
      .Int("handle", m_nHandle)
      .Int("flags", nFlags)
      .Int("x", x)
      .Int("y", y)
      .Real("sx", fScaleX)
      .Real("sy", fScaleY)
      .Int("image", pImage != nullptr)
      .Int("layer", nLayer);
  return nLayer;
}

void COverlayStandIn::SetLayerPos(int nLayer, int x, int y) {
  m_owner.Record("Overlay.SetLayerPos").Int("handle", m_nHandle).Int("layer", nLayer).Int("x", x).Int("y", y);
  // A layer number out of range is recorded above but moves nothing.
  if (nLayer >= 0 && static_cast<std::size_t>(nLayer) < m_layers.size()) {
    m_layers[static_cast<std::size_t>(nLayer)].x = x;
    m_layers[static_cast<std::size_t>(nLayer)].y = y;
  }
}

void COverlayStandIn::Draw() {
  // Nothing is drawn until Play has been called with this overlay's handle, and Stop silences it
  // again. Layers are drawn in the order they were added.
  if (!m_bPlaying) return;
  for (const stLayer& layer : m_layers) {
    if (layer.pImage != nullptr) layer.pImage->Draw(layer.x, layer.y, 0);
  }
}

void COverlayStandIn::Release() {
  m_owner.Record("Overlay.Release").Int("handle", m_nHandle);
  m_owner.OverlayGone(this);  // frees this
}

// The handle counter is left alone, so effects made after a reset get numbers that were not used
// before it.
void CEffectMgrStandIn::Reset() {
  m_overlays.clear();
  m_running.clear();
  m_funcs.clear();
  m_answers.Clear();
}

// ---- the icon module

void CItemIconStandIn::SetIconId(int nResId) {
  m_owner.Recorder().Call("ItemIcon", "SetIconId").Int("icon", GetId()).Int("res", nResId);
  m_nResId = nResId;
}
// Size and frame count are looked up on each call and not stored in the icon, so a new resource id
// or a changed picture shows at once.
int CItemIconStandIn::GetWidth() { return m_owner.Picture(m_nResId).nWidth; }
int CItemIconStandIn::GetHeight() { return m_owner.Picture(m_nResId).nHeight; }
int CItemIconStandIn::GetFrameCount() { return m_owner.Picture(m_nResId).nFrames; }

void CItemIconStandIn::Draw(int x, int y, int nFrame, int nMode, std::uint32_t nTint) {
  m_owner.Recorder()
      .Call("ItemIcon", "Draw")
      .Int("icon", GetId())
      .Int("res", m_nResId)
      .Int("x", x)
      .Int("y", y)
      .Int("frame", nFrame)
      .Int("mode", nMode)
      .Int("tint", nTint);
}

IModule* CItemIconClass::Create(int nId) {
  auto pIcon = std::make_unique<CItemIconStandIn>(*this);
  pIcon->SetId(nId);
  // The plain pointer is taken before the move, which leaves pIcon empty. An icon already stored
  // under this id is destroyed by the assignment.
  IModule* pModule = pIcon.get();
  m_icons[nId] = std::move(pIcon);
  ++m_nCreated;
  m_recorder.Call("ItemIcon", "Create").Int("icon", nId);
  return pModule;
}

bool CItemIconClass::Destroy(int nId) {
  m_recorder.Call("ItemIcon", "Unload").Int("icon", nId);
  // True only if an icon had this id; the call is recorded either way.
  return m_icons.erase(nId) != 0;
}

const CItemIconClass::stPicture& CItemIconClass::Picture(int nResId) const {
  // Static because the result is a reference: an unknown resource id needs a default picture that
  // outlives the call.
  static const stPicture s_default;
  auto it = m_pictures.find(nResId);
  return it == m_pictures.end() ? s_default : it->second;
}

void CItemIconClass::Reset() {
  m_icons.clear();
  m_pictures.clear();
}

}  // namespace harness
