#pragma once
// The item logic's shared module table: the host modules CItemwise looks
// up at its start, kept for the deliverable's life and read by every other
// module and view of the deliverable instead of looking them up again,
// with the few further globals the Parts keep beside them. A pointer is
// null when its module was not found; everything that uses one tests it.
#include <map>
#include <utility>

#include "contracts/Gearwright.h"
#include "contracts/Logonry.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/net/DownloadLogic.h"
#include "host/net/NetEngine.h"
#include "host/net/SafeLock.h"
#include "host/net/Sync.h"
#include "host/ui/Device.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/Effects.h"
#include "host/world/ItemHostModules.h"
#include "host/world/SkillModule.h"
#include "host/world/Social.h"

class IImage;
class IItemInstance;
class IProgressObject;

struct stItemModules {
  IGameUI* pUI = nullptr;                     // 1
  IItemSystem* pItemSystem = nullptr;         // 2
  IModule* pActorView = nullptr;              // 3, only tested for presence
  ILoginMgr* pLoginMgr = nullptr;             // 4
  ITextModule* pText = nullptr;               // 5
  IDrawDevice* pDrawDevice = nullptr;         // 6
  IToggleModule* pToggle = nullptr;           // 7
  IScript* pScript = nullptr;                 // 8
  ITipModule* pTipA = nullptr;                // 9
  ISkillModule* pSkill = nullptr;             // 10
  IRemindSystem* pRemind = nullptr;           // 11
  IUseNotice* pUseNotice = nullptr;           // 12
  IInputMgr* pInput = nullptr;                // 13
  IModule* pObject = nullptr;                 // 14, only tested for presence
  IActorMgr* pActorMgr = nullptr;             // 15
  IModule* pActorEffects = nullptr;           // 16, only tested for presence
  IResourceMgr* pResources = nullptr;         // 17
  ITradeStall* pTradeStall = nullptr;         // 18
  IModule* pMember = nullptr;                 // 19, only tested for presence
  IMapPosition* pPosition = nullptr;          // 20
  IModule* pCellPainter = nullptr;            // 21, handed to the cell drawing
  IModule* pIdle = nullptr;                   // 22, not read after the lookup
  IEquipValue* pEquipValue = nullptr;         // 23
  ISync* pSync = nullptr;                     // 24
  IProgressModule* pProgress = nullptr;       // 25
  IShortcutSide* pShortcutSide = nullptr;     // 26
  ITipModuleB* pTipB = nullptr;               // 27
  IDownloadLogic* pDownload = nullptr;        // 28
  ISkillEngine* pSkillEngine = nullptr;       // 29
  IEffectMgr* pEffects = nullptr;             // 30
  IDevice* pDevice = nullptr;                 // 31, only tested for presence
  ISafeLock* pSafeLock = nullptr;             // 32
  IRideSystem* pRides = nullptr;              // 33
  IAchieveSystem* pAchievements = nullptr;    // 34
  IPetEquipLogic* pPetEquip = nullptr;        // 35
  IHpMpContainer* pHpMp = nullptr;            // 36
  ITerritoryAnimal* pTerritory = nullptr;     // 37
  IPetRebirth* pPetRebirth = nullptr;         // 38
  IBattleRideSystem* pBattleRides = nullptr;  // 39
  ITradeNPCSystem* pTradeNpc = nullptr;       // 40
  ITradeP2PSystem* pTradeP2P = nullptr;       // 41
  IRecordLoader* pRecordLoader = nullptr;     // 42
  IPKLogic* pPK = nullptr;                    // 43
  IBehaviorStateMgr* pBehavior = nullptr;     // 44
  IMentorUILogic* pMentor = nullptr;          // 45
  ITrumpSystem* pTrump = nullptr;             // 46
  INetEngine* pNet = nullptr;                 // 47
  INPCSystem* pNpc = nullptr;                 // 48
};

// The globals beside the module table.
struct stItemShared {
  stItemModules modules;
  // The progress object of the use with progress (null between uses).
  IProgressObject* pProgress = nullptr;
  // The image and the effect handle made at the start for the cell
  // drawing (-1: none).
  IImage* pGlobalImage = nullptr;
  int nGlobalEffect = -1;
  // The instance (with its view) of item 20200380, drawn by the cell
  // drawing; owned by the item-logic module.
  IItemInstance* pPlaceholderItem = nullptr;
  // The overlay effect's switch and count, set by the use flow.
  bool bOverlayOn = false;
  int nOverlayCount = 0;
  // The values the script functions keep (IItemwise slots 40 and 41).
  int nScriptValue = 0;
  bool bScriptFlag = false;
  // The cell of the equipment drag in progress (IItemwise slot 62).
  int nPendingContainer = -1;
  int nPendingIndex = -1;
  // The first 11 characters of the last name sent for checking.
  char szNameCheck[12] = {};
  // The toggle maps of the item skills, keyed by (skill id, second key),
  // and the current toggle effect's handle (-1: none).
  std::map<std::pair<int, int>, int> toggleCleared;
  std::map<std::pair<int, int>, int> toggleEffects;
  int nToggleEffect = -1;
};

// The deliverable's one table (each deliverable has its own copy).
stItemShared& ItemShared();
inline const stItemModules& ItemModules() { return ItemShared().modules; }

// Fills the module table in its order, reporting the failures on the log
// centre of the kernel as the table says.
void FindItemModules(IKernel* pKernel, stItemShared& shared);
