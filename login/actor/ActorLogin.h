#pragma once
// The character screen: gives the UI scripts the role list, creates,
// checks the name of, deletes and enters roles, answers the server's
// replies in the role-selection state, and draws the role previews and the
// selection markers.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "framework/kernel.h"
#include "contracts/Logonry.h"
#include "host/ui/RoleSelect.h"
#include "contracts/Logonry.h"

class IConnModule;
class IDrawDevice;
class IGameUI;
class IImage;
class IRecordTable;
class IScript;


// The name check sends at most this many bytes and a terminator.
constexpr int kNameCheckBytes = 31;
// A creation name longer than this is refused before anything is copied; up
// to this many bytes fill the name field whole.
constexpr int kCreateNameLimit = 32;

class IActorLogin : public IModule {
 public:
  // Shows the role list page, stops the account login's time-out and tells
  // the host the window size; the size event's result.
  virtual int Activate() = 0;
  virtual IScript* GetUIScript() = 0;
  virtual ILoginMgr* GetLoginMgr() = 0;
};

// Process-wide state of the character screen.
struct stCreateState {
  stRoleInfo role;           // the role being created
  bool bAutoCreate = false;  // send the create request once the name is accepted
  int nZone = 0;             // zone choice 0 to 3
  int nProfession = 2;       // shown by the creation choice drawing
  int nBody = 1;
  int nPreviewAngle[3] = {90, 90, 90};
};
inline stCreateState g_create;
// Milliseconds counted by Update, modulo 4026531839.
inline std::uint32_t g_nModuleClock = 0;
// From construction until the stop event.
inline bool g_bActorLoginAlive = false;

// The quality code of the role-enter request: "Brimlet"'s level times 2
// plus the low byte of its flags, 0 without it.
std::uint8_t GetQualityCode(IKernel* pKernel);

class CActorLogin : public TModuleHelper<IActorLogin>,
                    public IEventListener,
                    public IUpdateAble,
                    public IGameSystemHook,
                    public CSingleton<CActorLogin> {
  MV_DECLARE_EVENT_MAP()

 public:
  CActorLogin();
  ~CActorLogin() override;

  int Activate() override;
  IScript* GetUIScript() override;
  ILoginMgr* GetLoginMgr() override;
  int Update(unsigned nElapsedMs) override;

  int PrepareScene() override;
  int HookSlot1() override { return 0; }
  int HookSlot2() override { return 0; }
  int HookSlot3() override { return 0; }
  int HookSlot4() override { return 0; }
  int HookSlot5() override { return 0; }

  // Requests of the script functions.
  void EnterWithRole(int nIndex);
  // False when nothing was sent.
  bool SendRoleCreate();
  void SendRoleDelete(int nIndex);
  void SendNameCheck(const char* szName);
  void SendRoleRequest(int nKind);
  // Logout through the login manager's event, addressed to it (kinds 1 and 3).
  void RequestLogout(int nKind);

  // Where a role is: the location table's text for the map, with the zone.
  std::string BuildLocationText(int nMapId, int nZoneId);
  // The n-th look number for a body type and profession (the icons drawn
  // every frame), looked up once.
  int LookNumber(int nBody, int nProf, int n);

  IGameUI* UI();
  IConnModule* ConnModule();
  IDrawDevice* DrawDevice() const { return m_pDraw; }
  bool InRoleSelection();
  bool CreateSent() const { return m_bCreateSent; }
  // An image of the module's own, made on first use (ImageId).
  IImage* Image(int nImage);
  // A box of the character screen ("Check Message", the screen's caption).
  void ShowBox(const char* szText, int nType);

  // Images of the module.
  enum ImageId : int {
    IMG_CHOICE_MALE,
    IMG_CHOICE_FEMALE,
    IMG_MARK_ANIM_32,
    IMG_MARK_ANIM_33,
    IMG_MARK_ANIM_34,
    IMG_MARK_STILL_32,
    IMG_MARK_STILL_33,
    IMG_MARK_STILL_34,
    IMG_MARK_GLOW,
    IMG_MARK_BASE,
    IMG_CREATE_FRAME,
    IMG_CREATE_HIGHLIGHT,
    IMG_ANIM_52,
    IMG_ANIM_53,
    IMG_COUNT
  };

 private:
  template <class I>
  I* Find(const char* szKey) {
    IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
    return pMgr ? ModuleAs<I>(pMgr->FindModule(szKey)) : nullptr;
  }

  int OnServerMessage(stEvent* pEvent);
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);

  int OnRoleEnterReply(stEvent* pEvent);
  void OnCreateReply(const CByteReader& body);
  void OnDeleteReply(const CByteReader& body);
  void OnNameCheckReply(const CByteReader& body);
  void OnRoleRequestReply(const CByteReader& body);
  void ShowRequestPanel();
  void SendRoleEnter(int nIndex);
  void SwitchToRoleZone(int nIndex);
  void RegisterUi(IGameUI* pUI);
  void ReleaseImages();

  IRoleEnterSink* m_pEnterSink = nullptr;
  IDrawDevice* m_pDraw = nullptr;
  IModule* m_pModelSource = nullptr;
  bool m_bRoleEntered = false;
  bool m_bZoneGuard = false;
  bool m_bCreateSent = false;
  unsigned char m_abRoleReq[25] = {};
  IRecordTable* m_pLocationTable = nullptr;
  // The last location text, by map and zone.
  int m_nLocationMap = -1;
  int m_nLocationZone = -1;
  std::string m_strLocation;
  std::map<std::tuple<int, int, int>, int> m_lookNumbers;
  IImage* m_images[IMG_COUNT] = {};
  // Made once: a picture that failed to load is not asked for every frame.
  bool m_bImageTried[IMG_COUNT] = {};
};

// Registers the 31 script functions (ActorLoginScript.cpp) and the UI
// callbacks (ActorLoginDraw.cpp).
void RegisterActorLoginScriptFuncs(IGameUI* pUI, int nModuleId);
void RegisterActorLoginCallbacks(IGameUI* pUI, int nModuleId);
