#pragma once
// Keys of the host's own modules (IModuleMgr::FindModule). Keys that the
// modules store scrambled are in framework/ScrambledTexts.h.
namespace host_keys {
constexpr const char* kGameUI = "GameUI";
constexpr const char* kScript = "Script";
constexpr const char* kRemindSystem = "RemindSystem";
constexpr const char* kItemSystem = "ItemSystem";
constexpr const char* kRecordLoader = "RecordLoader";
constexpr const char* kResourceMgr = "ResourceMgr";
constexpr const char* kVFile = "VFile";
constexpr const char* kEffectMgr = "EffectMgr";
constexpr const char* kActorMgr = "Castmoor.ActorMgr";
constexpr const char* kSafeLock = "SafeLock";
constexpr const char* kSync = "Sync";
constexpr const char* kInputMgr = "InputMgr";
constexpr const char* kNetEngine = "NetEngine";
constexpr const char* kInfoSystem = "InfoSystem";
constexpr const char* kDevice = "Device";
constexpr const char* kDisplay = "Display";
constexpr const char* kNPCSystem = "NPCSystem";
constexpr const char* kImageLib = "ImageLib";
constexpr const char* kDownloadLogic = "DownloadLogic";
constexpr const char* kAutoNavi = "AutoNavi";
// The graphics quality the role-enter request reports.
constexpr const char* kBrimlet = "Brimlet";
}  // namespace host_keys
