#pragma once
// The host modules of the item logic's shared module table besides the
// item storage: recording stand-ins that answer what a test sets
// (host.set_answer(key, op, value)), the skill module with its skill
// views, the effect manager with its effect objects, and the icon module
// whose objects the views make through IModuleMgr::CreateModule.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "harness/core/AnswerService.h"
#include "framework/RecordIndex.h"
#include "harness/core/ModuleClass.h"
#include "host/ui/ItemIcon.h"
#include "host/world/Effects.h"
#include "host/world/ItemHostModules.h"
#include "host/world/SatelliteHostModules.h"
#include "host/world/SkillModule.h"

namespace harness {

class CItemSystemStandIn;

// A module the item logic only looks up, tests for presence or calls
// operations of that no Part of this build names yet.
template <class I>
class TItemHostModule : public TAnswerService<I> {
 public:
  using TAnswerService<I>::TAnswerService;
};

class CTipModuleBStandIn : public TItemHostModule<ITipModuleB> {
 public:
  using TItemHostModule::TItemHostModule;
  void OnItemLogicReady() override { Call("OnItemLogicReady"); }
};

// The three trade modules: IsTrading answers "IsTrading".
template <class I>
class TTradeStandIn : public TItemHostModule<I> {
 public:
  using TItemHostModule<I>::TItemHostModule;
  bool IsTrading() override {
    this->Call("IsTrading");
    return this->Int("IsTrading") != 0;
  }
};
// The third trade module also keeps the trade pair's time.
class CTradeStallStandIn : public TTradeStandIn<ITradeStall> {
 public:
  using TTradeStandIn::TTradeStandIn;
  void KeepTradeTime(int nTime) override { Call("KeepTradeTime").Int("time", nTime); }
};

// "TrumpSystem": the owner of container 31 ("GetTrumpOwner") and the
// player's level with it ("GetLevel", not recorded).
class CTrumpStandIn : public TItemHostModule<ITrumpSystem> {
 public:
  using TItemHostModule::TItemHostModule;
  int GetTrumpOwner() override {
    Call("GetTrumpOwner");
    return Int("GetTrumpOwner");
  }
  bool IsDialogOpen() override { return Int("IsDialogOpen") != 0; }
  int GetLevel() override { return Int("GetLevel"); }
  void TakeSection(const void* pSection) override;
  // The texts "WriteTipLinesA" and "WriteTipLinesB".
  int WriteTipLinesA(IItemInstance* pItem, char* pBuf, int nSize) override;
  int WriteTipLinesB(IItemInstance* pItem, char* pBuf, int nSize) override;
};

// "RideSystem": the mount cells are the item system's container 1907 of
// owner kRideOwner.
class CRideSystemStandIn : public TItemHostModule<IRideSystem> {
 public:
  static constexpr int kRideOwner = -1;
  CRideSystemStandIn(CRecorder& recorder, std::string strKey, CItemSystemStandIn& items)
      : TItemHostModule(recorder, std::move(strKey)), m_items(items) {}
  IItemInstance* GetMountItem(int nIndex) override;
  bool IsDialogOpen() override { return Int("IsDialogOpen") != 0; }
  // "IsCellInUse<container>_<index>" (default 0).
  bool IsCellInUse(int nContainer, int nIndex) override;

 private:
  CItemSystemStandIn& m_items;
};

// The resource-presence module: "IsPresent<res id>" (default 0).
class CResourcePresenceStandIn : public TItemHostModule<IResourcePresence> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsPresent(int nResId) override {
    Call("IsPresent").Int("res", nResId);
    return Int("IsPresent" + std::to_string(nResId)) != 0;
  }
};

// ---- the host modules of the shortcut layouts, the new-item bar and the
// cell overlays

// The name lookup: "Lookup" (name) recorded; answers "Lookup:<name>".
class CNameLookupStandIn : public TItemHostModule<INameLookup> {
 public:
  using TItemHostModule::TItemHostModule;
  int Lookup(const char* szName) override {
    const std::string strName = szName != nullptr ? szName : "";
    Call("Lookup").Text("name", strName);
    return Int("Lookup:" + strName);
  }
};

// The player's number: answers "Number".
class CPlayerNumberStandIn : public TItemHostModule<IPlayerNumber> {
 public:
  using TItemHostModule::TItemHostModule;
  int GetNumber() override { return Int("Number"); }
};

// The animation module: animations record "Animation.SetPosition" (x, y),
// "Animation.Draw" (x, y) and "Animation.Release"; "CreateAnimation" set
// to -1 makes none.
class CAnimationMgrStandIn : public TItemHostModule<IAnimationMgr> {
 public:
  using TItemHostModule::TItemHostModule;
  IAnimation* CreateAnimation(const char* szPath, int nOriginX, int nOriginY, int nScale, int nReserved,
                              std::uint32_t nColor) override;
  int Live() const { return m_nLive; }
  void Gone() { --m_nLive; }
  CCallBuilder Record(const char* szOp) { return Call(szOp); }

 private:
  int m_nLive = 0;
};

// The screen position: answers "X" and "Y".
class CScreenPositionStandIn : public TItemHostModule<IScreenPosition> {
 public:
  using TItemHostModule::TItemHostModule;
  void GetScreenPosition(int* pX, int* pY) override {
    if (pX != nullptr) *pX = Int("X");
    if (pY != nullptr) *pY = Int("Y");
  }
};

// The timer: the host's tick count, which moves with the frames.
class CTimerStandIn : public TItemHostModule<ITimer> {
 public:
  using TItemHostModule::TItemHostModule;
  std::uint32_t GetNowMs() override;
};

// The instance data the host keeps by unique id (set by the test).
class CItemDataStandIn : public TItemHostModule<IItemDataSource> {
 public:
  using TItemHostModule::TItemHostModule;
  const unsigned char* GetItemData(std::int64_t nUid) override;
  void Set(std::int64_t nUid, std::string data) {
    data.resize(kItemDataBytes, '\0');
    m_data[nUid] = std::move(data);
  }
  void Reset() {
    m_data.clear();
    m_answers.Clear();
  }

 private:
  std::map<std::int64_t, std::string> m_data;
};

// The module whose count takes the digit keys: answers "Count".
class CDigitKeysStandIn : public TItemHostModule<IDigitKeys> {
 public:
  using TItemHostModule::TItemHostModule;
  int GetCount() override { return Int("Count"); }
};

// ---- the skill module

class CSkillModuleStandIn;

// A learnt skill. Its shortcut view (GetItem) is made on first use and
// kept; the item storage releases it when it goes, or Reset does.
class CSkillObjectStandIn : public ISkillObject {
 public:
  int GetThirdValue() override { return m_nThird; }
  int GetLevel() override { return m_nLevel; }
  const void* GetRecord() override { return m_record.empty() ? nullptr : m_record.data(); }
  int GetCost(int) override { return m_nCost; }
  // The skill id at the skill's own level; the group's id at another.
  int GetSkillIdAt(int nLevel) override { return nLevel == m_nLevel ? m_nSkillId : m_nGroup * 100 + nLevel; }
  int GetKind() override { return m_nKind; }
  IItemInstance* GetItem() override;
  void SetLevel(int nLevel) override;
  int GetCurrentSkillId() override { return m_nSkillId; }
  int GetFirstThreshold(int) override { return m_nFirstThreshold; }
  int GetSecondThreshold(int) override { return m_nSecondThreshold; }

  CSkillModuleStandIn* m_pOwner = nullptr;
  int m_nGroup = 0;
  int m_nLevel = 1;
  int m_nThird = 0;
  int m_nCost = 0;
  int m_nSkillId = 0;  // set: the group's id of the level unless given
  int m_nKind = 0;
  int m_nFirstThreshold = 0;
  int m_nSecondThreshold = 0;
  std::string m_record;
  ISkillView* m_pView = nullptr;
};

// The character's skill set: records under the skill module's key as
// "SkillSet.<op>"; answers "ActiveToggle", "FallbackSkill" and
// "CastKind" (default 1) of the skill module.
class CSkillSetStandIn : public ISkillSet {
 public:
  explicit CSkillSetStandIn(CSkillModuleStandIn& owner) : m_owner(owner) {}
  int GetActiveToggle() override;
  void MarkActive(int nSkillId, int nOn) override;
  int GetCastKind(const void* pSkillRecord) override;
  void Prepare(int nSkillId, int a, int b, int c, int d) override;
  void RememberItemCast(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer) override;
  int GetFallbackSkill() override;
  std::int64_t GetRememberedTarget() override { return m_nTarget; }
  void SetRememberedTarget(std::int64_t nGid) override;

 private:
  CSkillModuleStandIn& m_owner;
  std::int64_t m_nTarget = 0;
};

// The selection of the current skill: records "Select" (skill, arg) and
// answers "Select".
class CSkillSelectorStandIn : public ISkillSelector {
 public:
  explicit CSkillSelectorStandIn(CSkillModuleStandIn& owner) : m_owner(owner) {}
  int Select(int nSkillId, int nArg) override;

 private:
  CSkillModuleStandIn& m_owner;
};

// Besides the skills and records a test sets, the cool-down facts come from
// the answers: "Stacked<id>", "StackedLength<id>" (tenths), "Modifier<key>",
// "ModifierTenths<modifier>", "Owner<id>" (default: the player's id).
class CSkillModuleStandIn : public TItemHostModule<ISkillModule> {
 public:
  CSkillModuleStandIn(CRecorder& recorder, std::string strKey, CItemSystemStandIn& items)
      : TItemHostModule(recorder, std::move(strKey)), m_items(items), m_selector(*this) {}
  ISkillObject* GetSkill(int nGroupOrId, int a, int b) override;
  ISkillView* MakeSkillView(int nGroup) override;
  const void* GetSkillRecord(int nSkillId) override;
  // The skill set unless "GetSkillSet" is set to 0 or -1.
  ISkillSet* GetSkillSet(int nNetId) override;
  // "Replace<id>" (default 0).
  int GetReplacementSkill(int nSkillId) override { return Int("Replace" + std::to_string(nSkillId)); }
  // "ConsentsTo" (default 1).
  bool ConsentsTo(int nWhich, int nGroup) override;
  // A learnt skill of a group, or null.
  CSkillObjectStandIn* Skill(int nGroup);
  // "GetSkillKey" (0).
  std::int64_t GetSkillKey(int nSkillOrGroup) override;
  void TakeShortcuts(const void* pSection) override;
  // Asked for every drawn cell: answered from the answers indexed by id.
  bool UsesStackedCoolDown(int nSkillId) override { return m_stacked.Get(nSkillId) != 0; }
  int GetStackedLength(int nSkillId, int, int) override { return static_cast<int>(m_stackedLengths.Get(nSkillId)); }
  int GetCoolDownModifier(int nFamilyKey) override { return static_cast<int>(m_modifiers.Get(nFamilyKey)); }
  int GetModifierTenths(int nModifier) override { return static_cast<int>(m_modifierTenths.Get(nModifier)); }
  std::int64_t GetSkillOwnerId(int nSkillId) override;
  ISkillSelector* GetSelector() override { return &m_selector; }

  // Host side: a learnt skill of a group, and skill records by id.
  CSkillObjectStandIn& SetSkill(int nGroup, int nLevel, int nThird, std::string record, int nKind = 0);
  void SetSkillRecord(int nSkillId, std::string record);
  // The owner of skills without an "Owner<id>" answer.
  void SetDefaultOwner(std::int64_t (*pfnOwner)(void*), void* pUser) { m_pfnOwner = pfnOwner, m_pOwnerUser = pUser; }
  int LiveViews() const { return m_nLiveViews; }
  void Reset();
  void ViewGone() { --m_nLiveViews; }
  CItemSystemStandIn& Items() { return m_items; }
  CCallBuilder Record(const char* szOp) { return Call(szOp); }
  int Answer(const std::string& strOp, int nDefault = 0) const { return Int(strOp, nDefault); }

 private:
  CItemSystemStandIn& m_items;
  CSkillSelectorStandIn m_selector;
  std::map<int, CSkillObjectStandIn> m_skills;
  std::map<int, std::string> m_records;
  // The records by id, made again on the first read after a change.
  TKeyIndex<const char*> m_recordIndex;
  bool m_bRecordsIndexed = false;
  int m_nLiveViews = 0;
  CSkillSetStandIn m_set{*this};
  CNumberedAnswers m_stacked{m_answers, "Stacked"};
  CNumberedAnswers m_stackedLengths{m_answers, "StackedLength"};
  CNumberedAnswers m_modifiers{m_answers, "Modifier"};
  CNumberedAnswers m_modifierTenths{m_answers, "ModifierTenths"};
  std::int64_t (*m_pfnOwner)(void*) = nullptr;
  void* m_pOwnerUser = nullptr;
};

// The skill time-override module: "Covers<id>" and "Tenths<id>".
class CSkillTimeOverrideStandIn : public TItemHostModule<ISkillTimeOverride> {
 public:
  using TItemHostModule::TItemHostModule;
  bool Covers(int nSkillId) override { return m_covers.Get(nSkillId) != 0; }
  int GetTenths(int, int nSkillId, int) override { return static_cast<int>(m_tenths.Get(nSkillId)); }

 private:
  CNumberedAnswers m_covers{m_answers, "Covers"};
  CNumberedAnswers m_tenths{m_answers, "Tenths"};
};

// ---- the effect manager

class CEffectMgrStandIn;

class CEffectObjectStandIn final : public IEffectObject {
 public:
  CEffectObjectStandIn(CEffectMgrStandIn& owner, std::string strFile) : m_owner(owner), m_strFile(std::move(strFile)) {}
  void Advance(unsigned nElapsedMs) override;
  void Release() override;

 private:
  ~CEffectObjectStandIn() = default;
  CEffectMgrStandIn& m_owner;
  std::string m_strFile;
};

// A highlight (CreateHighlight): recorded as Highlight.SetValue, .Place,
// .Draw and .Release; counted with the effect objects.
class CHighlightStandIn final : public IHighlight {
 public:
  explicit CHighlightStandIn(CEffectMgrStandIn& owner) : m_owner(owner) {}
  void SetValue(int nValue) override;
  void Place(int x, int y, int nWidth, int nHeight) override;
  void Draw() override;
  void Release() override;

 private:
  ~CHighlightStandIn() = default;
  CEffectMgrStandIn& m_owner;
};

// The function side of one created effect: records Prepare.
class CEffectFuncStandIn final : public IEffectFunc {
 public:
  CEffectFuncStandIn(CEffectMgrStandIn& owner, int nHandle) : m_owner(owner), m_nHandle(nHandle) {}
  void Prepare() override;

 private:
  CEffectMgrStandIn& m_owner;
  int m_nHandle;
};

// An overlay (CreateOverlay): recorded as Overlay.Reset, .AddImage,
// .SetLayerPos and .Release; while it plays, every host frame draws each
// layer's picture at the layer's point (recorded as the image's Draw).
class COverlayStandIn final : public IOverlayEffect {
 public:
  COverlayStandIn(CEffectMgrStandIn& owner, int nHandle) : m_owner(owner), m_nHandle(nHandle) {}
  void Reset() override;
  int AddImage(int nFlags, int x, int y, float fScaleX, float fScaleY, IImage* pImage) override;
  void SetLayerPos(int nLayer, int x, int y) override;
  int GetHandle() override { return m_nHandle; }
  void Release() override;

  void SetPlaying(bool bPlaying) { m_bPlaying = bPlaying; }
  void Draw();

 private:
  struct stLayer {
    int x, y;
    IImage* pImage;
  };
  CEffectMgrStandIn& m_owner;
  int m_nHandle;
  bool m_bPlaying = false;
  std::vector<stLayer> m_layers;
};

// "EffectMgr": effects by handle (CreateEffect answers -1 when "CreateEffect"
// is set to -1; a running effect has a function side unless "GetEffectFunc"
// is set to -1) and effect objects.
class CEffectMgrStandIn : public TItemHostModule<IEffectMgr> {
 public:
  using TItemHostModule::TItemHostModule;
  int CreateEffect(const char* szFile, int nMode, int nLoop, float fDelay, int nFlags, int nLayer) override;
  int Play(int nHandle, int x, int y, int nFlag) override;
  int Stop(int nHandle) override;
  int SetPos(int nHandle, int x, int y) override;
  IEffectObject* CreateEffectObject(const char* szFile, std::uint32_t nColor, int nValue) override;
  // "GetLength" (1000 when unset); an effect plays until it is stopped or
  // released, or "Ended<handle>" is set to 1.
  int GetLength(int nHandle) override;
  bool IsPlaying(int nHandle) override;
  void ReleaseEffect(int nHandle) override;
  IEffectFunc* GetEffectFunc(int nHandle) override;
  IHighlight* CreateHighlight(const char* szFile, std::uint32_t nColor, int nScale, int nValue1, int nValue2) override;
  // A flash runs until it is stopped; an overlay's handle comes from the
  // same count. "CreateFlash" or "CreateOverlay" set to -1 makes none.
  int CreateFlash() override;
  IOverlayEffect* CreateOverlay() override;

  int LiveObjects() const { return m_nLiveObjects; }
  int LiveOverlays() const { return static_cast<int>(m_overlays.size()); }
  // Each frame: the playing overlays draw their layers.
  void DrawOverlays();
  void OverlayGone(COverlayStandIn* pOverlay);
  // Effects created and not stopped.
  int RunningEffects() const { return static_cast<int>(m_running.size()); }
  void ObjectGone() { --m_nLiveObjects; }
  CCallBuilder Record(const char* szOp) { return Call(szOp); }
  void Reset();

 private:
  int m_nNextHandle = 1;
  int m_nLiveObjects = 0;
  std::map<int, std::string> m_running;
  std::map<int, std::unique_ptr<CEffectFuncStandIn>> m_funcs;
  // Alive overlays by handle; the stand-in frees those still alive at reset.
  std::map<int, std::unique_ptr<COverlayStandIn>> m_overlays;
};

// ---- the icon module

class CItemIconClass;

class CItemIconStandIn : public TStandInModule<IItemIcon> {
 public:
  explicit CItemIconStandIn(CItemIconClass& owner) : m_owner(owner) {}
  void SetIconId(int nResId) override;
  int GetIconId() override { return m_nResId; }
  int GetWidth() override;
  int GetHeight() override;
  int GetFrameCount() override;
  void Draw(int x, int y, int nFrame, int nMode, std::uint32_t nTint) override;

 private:
  CItemIconClass& m_owner;
  int m_nResId = 0;
};

// The icon module's class: CreateModule under its name makes an icon,
// UnloadModule with the icon's id frees it. Pictures are 32 x 32 with one
// frame unless host.set_icon sets them.
class CItemIconClass : public IModuleClass {
 public:
  explicit CItemIconClass(CRecorder& recorder) : m_recorder(recorder) {}
  IModule* Create(int nId) override;
  bool Destroy(int nId) override;

  struct stPicture {
    int nWidth = 32;
    int nHeight = 32;
    int nFrames = 1;
  };
  void SetPicture(int nResId, const stPicture& picture) { m_pictures[nResId] = picture; }
  const stPicture& Picture(int nResId) const;
  int Live() const { return static_cast<int>(m_icons.size()); }
  int Created() const { return m_nCreated; }
  CRecorder& Recorder() { return m_recorder; }
  void Reset();

 private:
  CRecorder& m_recorder;
  std::map<int, std::unique_ptr<CItemIconStandIn>> m_icons;
  std::map<int, stPicture> m_pictures;
  int m_nCreated = 0;
};

}  // namespace harness
