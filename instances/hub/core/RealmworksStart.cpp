// The hub's start and release: the host modules looked up once, the count
// images, the registrations, the heap members and every member's Init and
// Release in their fixed orders.
#include <new>

#include "framework/DateTime.h"
#include "framework/Helpers.h"
#include "instances/hub/core/HubTexts.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/ui/HubCallbacks.h"
#include "instances/hub/ui/HubScript.h"
#include "protocol/Keys.h"

namespace {

// Looks up one host module by key through the quiet variant. A missing module shows up only as a
// null result, so the caller decides which absences are worth reporting.
template <class I>
I* Find(IModuleMgr* pMgr, const char* szKey) {
  return FindModuleQuiet<I>(pMgr, szKey);
}

}  // namespace

// Every lookup in its order and with its key; a missing module stays null.
// The draw device is looked up twice; the first lookup is returned.
IDrawDevice* CRealmworks::FindHostModules() {
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  m_pUI = Find<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_pDebugLog = Find<IDebugLog>(pMgr, MV_KEY(kDebugLog));
  m_pPresence = Find<IModule>(pMgr, MV_KEY(kHubPresence));
  m_pNet = Find<ILoginMgr>(pMgr, MV_KEY(kLoginMgrSecond));
  m_pActorMgr = Find<IActorMgr>(pMgr, MV_KEY(kActorMgr));
  m_pTables = Find<IResourceMgr>(pMgr, MV_KEY(kResourceMgr));
  m_pTips = Find<IRemindSystem>(pMgr, MV_KEY(kRemindSystem));
  m_pNpc = Find<INPCSystem>(pMgr, MV_KEY(kNPCSystem));
  IDrawDevice* pDrawDevice = Find<IDrawDevice>(pMgr, MV_KEY(kDrawDevice));
  m_pEffectMgr = Find<IEffectMgr>(pMgr, MV_KEY(kEffectMgr));
  m_pActorAttach = Find<IEntityMgr>(pMgr, MV_KEY(kEntityMgr));
  m_pTickSource = Find<IDevice>(pMgr, MV_KEY(kDevice));
  m_pRenderer = Find<IDrawDevice>(pMgr, MV_KEY(kDrawDevice));
  m_pScreen = Find<IDisplay>(pMgr, MV_KEY(kDisplay));
  m_pItemSystem = Find<IItemSystem>(pMgr, keys::kItemSystem);
  m_pItemwise = Find<IItemwise>(pMgr, MV_KEY(kItemwiseSecond));
  m_pServerClock = Find<ISync>(pMgr, MV_KEY(kSync));
  m_pNetRelay = Find<ISafeLock>(pMgr, MV_KEY(kSafeLock));
  m_pActivityReport = Find<IHuShenTai>(pMgr, MV_KEY(kHuShenTai));
  m_pPlaycore = Find<IPlaycore>(pMgr, keys::kPlaycore);
  m_pTeamLogic = Find<ITeamModule>(pMgr, keys::kTeamLogic);
  m_pBosomBuddy = Find<IBosomBuddyUILogic>(pMgr, keys::kBosomBuddyUILogic);
  m_pAutoNavi = Find<IAutoNavi>(pMgr, keys::kAutoNavi);
  m_pGameMap = Find<IGameMap>(pMgr, keys::kGameMap);
  m_pMapData = Find<IMapData>(pMgr, MV_KEY(kMapData));
  m_pRideSystem = Find<IRideSystem>(pMgr, keys::kRideSystem);
  m_pInputMgr = Find<IInputMgr>(pMgr, keys::kInputMgr);
  m_pScript = Find<IScript>(pMgr, keys::kScript);
  m_pTalkSystem = Find<ITalkSystem>(pMgr, keys::kTalkSystem);
  m_pMallSystem = Find<IMallSystem>(pMgr, keys::kMallSystem);
  m_pFileSystem = Find<IVFile>(pMgr, MV_KEY(kVFile));
  // The assertion only reports. The lookups after it still run and the pointer stays null, so code
  // that uses the map data has to test it.
  if (m_pMapData == nullptr) ReportAssert(425);
  m_pFamily = Find<IFamily>(pMgr, MV_KEY(kFamily));
  m_pAchieve = Find<IAchieveSystem>(pMgr, keys::kAchieveSystem);
  if (m_pFamily == nullptr) ReportAssert(428);
  return pDrawDevice;
}

// Needs m_pRenderer, so it runs after FindHostModules. An image that could not be made stays null
// in its slot, and ReleaseCaches skips such slots.
void CRealmworks::CreateNumberImages() {
  const char* aszPaths[3] = {hub_texts::NumberImage1(), hub_texts::NumberImage2(), hub_texts::NumberImage3()};
  for (int i = 0; i < 3; ++i) m_apNumberImage[i] = CreateIImageByPath(m_pRenderer, aszPaths[i], 0, 0, 0);
  if (m_apNumberImage[0] == nullptr || m_apNumberImage[1] == nullptr || m_apNumberImage[2] == nullptr) {
    ReportAssert(434);
  }
}

// The order matters: the host modules come first because everything below borrows them, then the
// UI registrations, the heap members, and last the Init calls, whose members reach the host
// through the hub's accessors.
int CRealmworks::OnInit(stEvent* pEvent) {
  // A second start without a stop first lets go of what the first made.
  if (m_bStarted) OnRelease(pEvent);
  m_bStarted = true;
  IDrawDevice* pDrawDevice = FindHostModules();
  SetServerTimeService(m_pServerClock);
  CreateNumberImages();
  // Registration needs the UI module. Without one the three steps are skipped, but the rest of the
  // start still runs.
  if (m_pUI != nullptr) {
    CHubScript::RegisterLeading(*this);
    CHubCallbacks::Register(*this);
    CHubScript::RegisterTrailing(*this);
  }
  // One report covers the whole required set. Modules left out of this test, such as the item
  // system, the net relay or the mall system, may be null without a report from here, so their
  // users must check for themselves.
  if (m_pUI == nullptr || m_pDebugLog == nullptr || m_pPresence == nullptr || m_pEffectMgr == nullptr ||
      m_pActorAttach == nullptr || m_pTickSource == nullptr || m_pNet == nullptr || m_pNpc == nullptr ||
      m_pActorMgr == nullptr || m_pTables == nullptr || pDrawDevice == nullptr || m_pRenderer == nullptr || m_pTips == nullptr ||
      m_pScreen == nullptr || m_pItemwise == nullptr || m_pServerClock == nullptr || m_pAchieve == nullptr ||
      m_pTalkSystem == nullptr) {
    ReportAssert(597);
  }
  // CEstimation keeps these pointers for its whole life, so it is built after the lookups and
  // built anew at each start. The nothrow form turns a failed allocation into null, which the
  // later uses test for.
  m_pEstimation = new (std::nothrow)
      CEstimation(m_pUI, m_pNet, m_pNpc, m_pActorMgr, m_pTables, m_pRenderer, m_pItemwise, m_pDebugLog, m_pNetRelay);
  if (m_pEstimation == nullptr) ReportAssert(602);
  m_pPWorldActivity = new (std::nothrow) CPWorldActivity(m_pUI, m_pActorMgr, m_pServerClock, m_pTables, m_pRenderer,
                                                         m_pTips, m_pDebugLog, m_pAchieve);
  if (m_pPWorldActivity == nullptr) ReportAssert(607);

  m_familyBattle.Init();
  m_marriage.Init();
  m_luckyDraw.Init();
  m_teamPWorld.Init();
  m_newYearPray.Init();
  m_rechargeLuckyDraw.Init();
  m_newYearQuiz.Init();
  m_rechargePK.Init();
  m_mutualHelp.Init();
  m_milkyDating.Init();
  m_xosBattle.Init();
  m_midAutumn.Init();
  m_financePlan.Init();
  m_fairySmelt.Init();
  m_springAct.Init();
  m_happy7.Init();
  m_aniversary.Init();
  m_schoolActivity.Init();
  m_brickDig.Init();
  m_koiNationDay.Init();
  m_pulseTrain.Init();
  m_christmasGift.Init();
  m_vigourShop.Init();
  m_donate.Init();

  // The script functions are registered under GetId(), the same id OnRelease hands to
  // UnregisterAll. Registering under another id would leave them behind after the release.
  if (m_pEstimation != nullptr) {
    m_pEstimation->CreateDialog(pEvent);
    m_pEstimation->RegisterScriptFunctions(GetId());
  }
  m_nPostBoardValue = 0;
  // Update reads byte 2 of this record as the sign of a running countdown, so zeroing it stops a
  // countdown left over from an earlier start.
  std::memset(m_stPWorldTimer, 0, sizeof m_stPWorldTimer);
  m_dwPWorldTimerTick = 0;
  m_pvpBattle.Init(GetKernel());
  m_preffle.Init(GetKernel());
  return 0;
}

// Ends both handles an effect can hold, the played one and the created one. Each is set to -1
// afterwards, so a second call does nothing. The map entry stays; the caller decides whether to
// erase it.
void CRealmworks::StopWidgetEffect(stWidgetEffect& effect) {
  if (effect.nHandle != -1) {
    if (m_pEffectMgr != nullptr) m_pEffectMgr->Stop(effect.nHandle);
    effect.nHandle = -1;
  }
  if (effect.nEffect != -1) {
    if (m_pEffectMgr != nullptr) m_pEffectMgr->ReleaseEffect(effect.nEffect);
    effect.nEffect = -1;
  }
}

// The caches own their item views and effects; the count images are
// released here too, nothing else would free them.
void CRealmworks::ReleaseCaches() {
  // The map holds plain pointers, so clearing it alone would not release the item views. An entry
  // whose creation failed holds null and is skipped.
  for (auto& entry : m_mapCommonIcon) {
    if (entry.second.pItem != nullptr) entry.second.pItem->Release();
  }
  m_mapCommonIcon.clear();
  for (auto& entry : m_mapWidgetEffect) StopWidgetEffect(entry.second);
  m_mapWidgetEffect.clear();
  // The loop takes the slots by reference so that the null lands in the array itself. A second
  // release then finds nothing to free.
  for (IImage*& pImage : m_apNumberImage) {
    if (pImage != nullptr) pImage->Release();
    pImage = nullptr;
  }
}

// The UI registrations go first, while the objects behind their callbacks still exist; deleting
// CEstimation before that would leave registered functions pointing at freed memory.
int CRealmworks::OnRelease(stEvent* pEvent) {
  m_bStarted = false;
  if (m_pUI != nullptr) m_pUI->UnregisterAll(GetId());
  // The dialog is taken down while its CEstimation is still alive. The singleton is null when none
  // was built, for example after a failed allocation.
  if (CEstimation* pEstimation = CSingleton<CEstimation>::GetSingleton()) pEstimation->ReleaseDialog(pEvent);
  delete m_pEstimation;
  m_pEstimation = nullptr;
  delete m_pPWorldActivity;
  m_pPWorldActivity = nullptr;
  // Stopping the widget effects needs m_pEffectMgr, which is still set because the release does
  // not clear the host pointers.
  ReleaseCaches();

  // By now both heap members are gone, so a Release that asks the hub for GetEstimation() or
  // GetPWorldActivity() gets null.
  m_familyBattle.Release();
  m_marriage.Release();
  m_luckyDraw.Release();
  m_teamPWorld.Release();
  m_newYearPray.Release();
  m_rechargeLuckyDraw.Release();
  m_rechargePK.Release();
  m_mutualHelp.Release();
  m_pvpBattle.Release();
  m_fairySmelt.Release();
  m_financePlan.Release();
  m_springAct.Release();
  m_happy7.Release();
  m_aniversary.Release();
  m_schoolActivity.Release();
  m_pulseTrain.Release();
  m_brickDig.Release();
  m_vigourShop.Release();
  m_donate.Release();
  return 0;
}
