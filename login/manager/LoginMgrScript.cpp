// The login manager's script functions.
#include <lua.hpp>

#include <cstring>

#include "protocol/Keys.h"
#include "host/world/Actors.h"
#include "host/ui/Device.h"
#include "host/ui/GameUI.h"
#include "protocol/Keys.h"
#include "host/ui/RemindSystem.h"
#include "login/text/CharStr.h"
#include "login/manager/LoginHooks.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"
#include "platform/Shell.h"

// Exposes the login manager to Lua as static functions and registers them with the game UI. Each
// function that needs the manager fetches the singleton anew and copes with its absence, as
// scripts may call at any time. Arguments are read from the Lua stack, the work is passed to the
// manager's own methods, and the returned number tells Lua how many results were pushed. Being a
// friend, the struct also reaches private members such as the zone list and QuitRequest.
struct CLoginMgrScript {
  static CLoginMgr* Self() { return CLoginMgr::GetSingleton(); }

  static int GetDriverType(lua_State* L) {
    CLoginMgr* pSelf = Self();
    auto* pDisplay = pSelf ? pSelf->FindQuiet<IDisplay>(keys::kDisplay) : nullptr;
    // A missing manager or display module reads as driver type 0 in the script.
    lua_pushinteger(L, pDisplay ? pDisplay->GetDriverType() : 0);
    return 1;
  }
  static int GetCurZoneID(lua_State* L) {
    CLoginMgr* pSelf = Self();
    // The combined id holds the zone in bits 8 to 15 and the world in the low byte: 773 is 3 * 256
    // + 5, so zone 3 here and world 5 in GetCurWorldID.
    lua_pushinteger(L, pSelf ? (pSelf->GetCurZoneWorldId() >> 8) & 0xFF : 0);
    return 1;
  }
  static int GetCurWorldID(lua_State* L) {
    CLoginMgr* pSelf = Self();
    lua_pushinteger(L, pSelf ? pSelf->GetCurZoneWorldId() & 0xFF : 0);
    return 1;
  }
  static int Logout(lua_State* L) {
    if (CLoginMgr* pSelf = Self()) pSelf->Logout(static_cast<int>(lua_tointeger(L, 1)));
    return 0;
  }
  // The ids come back as separate Lua results, not as a table, so the script sees as many values
  // as there are matching zones, possibly none.
  static int ZoneIds(lua_State* L) {
    CLoginMgr* pSelf = Self();
    if (pSelf == nullptr || !pSelf->m_zones.Exists()) return 0;
    int nPushed = 0;
    for (const stZoneInfo& zone : pSelf->m_zones.List()->zones) {
      if (zone.nZoneId < 1 || zone.nZoneId > 5) continue;
      // Lua promises a C function only a limited number of free stack slots, so room is requested
      // before each push; if that fails, the ids pushed so far are returned.
      if (!lua_checkstack(L, 1)) break;
      lua_pushinteger(L, zone.nZoneId);
      ++nPushed;
    }
    return nPushed;
  }
  // The script can tell three outcomes apart: false when no zone is pending, true when the switch
  // was made, and no result at all when it could not be made.
  static int CommitZone(lua_State* L) {
    CLoginMgr* pSelf = Self();
    if (pSelf == nullptr) return 0;
    if (pSelf->m_zones.PendingZoneId() == 0) {
      lua_pushboolean(L, 0);
      return 1;
    }
    // The order matters: without a character selection the switch is not even tried, and the
    // pending zone stays as it was.
    if (!login_hooks::HasCharacterSelection() || !pSelf->CommitZoneSwitch()) return 0;
    lua_pushboolean(L, 1);
    return 1;
  }
  static int QuitRequest(lua_State*) {
    if (CLoginMgr* pSelf = Self()) pSelf->QuitRequest(1);
    return 0;
  }
  static int QuitRequestLauncher(lua_State*) {
    if (CLoginMgr* pSelf = Self()) pSelf->QuitRequest(2);
    return 0;
  }
  static int Query(lua_State*) {
    if (CLoginMgr* pSelf = Self()) SendRequest(pSelf, login_msg::kQuery, [](CByteWriter&) {});
    return 0;
  }
  static int Jump(lua_State* L, int nOp) {
    // A missing or non-numeric argument is read as 0 by lua_tointeger and is sent as such.
    if (CLoginMgr* pSelf = Self()) pSelf->SendJumpZone(nOp, static_cast<int>(lua_tointeger(L, 1)));
    return 0;
  }
  static int JumpQueue(lua_State* L) { return Jump(L, 3); }
  static int JumpCancel(lua_State* L) { return Jump(L, 4); }
  static int JumpSeat(lua_State* L) { return Jump(L, 6); }
  static int JumpGo(lua_State* L) { return Jump(L, 1); }
  static int CanSwitchLine(lua_State* L) {
    CLoginMgr* pSelf = Self();
    IActorMgr* pActors = pSelf ? pSelf->FindQuiet<IActorMgr>(keys::kActorMgr) : nullptr;
    IActor* pActor = pActors ? pActors->GetMainActor() : nullptr;
    IBehaviorState* pStates = pActor ? pActor->GetBehaviorState() : nullptr;
    // With no main actor or no state object there is nothing that could forbid the switch, so the
    // answer is 1.
    if (pStates == nullptr) {
      lua_pushinteger(L, 1);
      return 1;
    }
    // Being in one of these states is enough to refuse, and then IsReadyToSwitch is not asked.
    const bool bBusy = pStates->IsInState(10) || pStates->IsInState(7) || pStates->IsInState(1) ||
                       pStates->IsInState(38);
    if (!bBusy && pActor->IsReadyToSwitch()) {
      lua_pushinteger(L, 1);
      return 1;
    }
    // The reminder is shown on refusal only; if its module is absent the script still gets its 0.
    if (auto* pRemind = pSelf->FindQuiet<IRemindSystem>(keys::kRemindSystem)) pRemind->ShowRemind(21413, 0);
    lua_pushinteger(L, 0);
    return 1;
  }
  static int GetEnterCount(lua_State* L) {
    CLoginMgr* pSelf = Self();
    lua_pushinteger(L, pSelf ? pSelf->GetEnterCount() : 0);
    return 1;
  }
  static int SetEnterCount(lua_State* L) {
    // A script that passes 0, or nothing at all, also sets off the quality report in
    // CLoginMgr::SetEnterCount.
    if (CLoginMgr* pSelf = Self()) pSelf->SetEnterCount(static_cast<int>(lua_tointeger(L, 1)));
    return 0;
  }
  static int Quit(lua_State*) {
    if (CLoginMgr* pSelf = Self()) pSelf->Quit();
    return 0;
  }
  static int QuitLauncher(lua_State*) {
    CLoginMgr* pSelf = Self();
    if (pSelf == nullptr) return 0;
    // The proxy is closed first, while the program is still running normally; Quit starts the
    // shutdown.
    login_hooks::CloseLauncherProxy();
    pSelf->Quit();
    return 0;
  }
  // The result buffer holds 260 bytes: longer cuts are limited to 259.
  static int ShortenText(lua_State* L) {
    // Lua also counts a number as a string here, so a number as first argument is shortened like
    // text.
    if (lua_gettop(L) != 2 || !lua_isstring(L, 1)) {
      lua_pushnil(L);
      return 1;
    }
    char szResult[260];
    const lua_Number dLen = lua_tonumber(L, 2);
    // The limits are applied before the conversion, because turning a double too large for an int
    // into one is undefined. A length of 300 becomes 259, 12.7 becomes 12 and 0.5 becomes 0.
    int nLen = dLen >= 259 ? 259 : dLen < 1 ? 0 : static_cast<int>(dLen);
    // Length 0 is answered with an empty string here, without calling TruncateText.
    if (nLen == 0) {
      szResult[0] = 0;
    } else {
      TruncateText(szResult, nLen, reinterpret_cast<const unsigned char*>(lua_tostring(L, 1)), true);
    }
    lua_pushstring(L, szResult);
    return 1;
  }
  static int Open(lua_State* L) {
    // Only web addresses: a UI text must never start a program or a file.
    if (lua_isstring(L, 1)) platform::OpenWebAddress(lua_tostring(L, 1));
    return 0;
  }
  // Keeps its registered name callable, so a script that uses it gets no results instead of an
  // error.
  static int Nothing(lua_State*) { return 0; }
};

void CLoginMgr::RegisterScriptFuncs() {
  struct Fn {
    const char* szName;
    ScriptFunc pFunc;
  };
  using S = CLoginMgrScript;
  const Fn fns[] = {
      {"lua_LoginMgr_GetDriverType", &S::GetDriverType},
      {"lua_GetCurZoneID", &S::GetCurZoneID},
      {"lua_GetCurWorldID", &S::GetCurWorldID},
      {UnscrambleText(login_texts::kFnLogout), &S::Logout},
      {UnscrambleText(login_texts::kFnZoneIds), &S::ZoneIds},
      {UnscrambleText(login_texts::kFnCommitZone), &S::CommitZone},
      {UnscrambleText(login_texts::kFnQuitRequest), &S::QuitRequest},
      {UnscrambleText(login_texts::kFnQuitRequestLauncher), &S::QuitRequestLauncher},
      {UnscrambleText(login_texts::kFnQuery), &S::Query},
      {UnscrambleText(login_texts::kFnJumpQueue), &S::JumpQueue},
      {UnscrambleText(login_texts::kFnJumpCancel), &S::JumpCancel},
      {UnscrambleText(login_texts::kFnJumpSeat), &S::JumpSeat},
      {UnscrambleText(login_texts::kFnJumpGo), &S::JumpGo},
      {UnscrambleText(login_texts::kFnCanSwitchLine), &S::CanSwitchLine},
      {UnscrambleText(login_texts::kFnGetEnterCount), &S::GetEnterCount},
      {UnscrambleText(login_texts::kFnSetEnterCount), &S::SetEnterCount},
      {UnscrambleText(login_texts::kFnQuit), &S::Quit},
      {UnscrambleText(login_texts::kFnQuitLauncher), &S::QuitLauncher},
      {UnscrambleText(login_texts::kFnShortenText), &S::ShortenText},
      {UnscrambleText(login_texts::kFnOpen), &S::Open},
      {UnscrambleText(login_texts::kFnNothing), &S::Nothing},
  };
  // The UI pointer is used without a test, so it must be set before registration; the functions
  // are registered under this module's id.
  for (const Fn& fn : fns) m_pUI->RegisterScriptFunc(fn.szName, fn.pFunc, GetId());
}

void CLoginMgr::SendJumpZone(int nOp, int nValue) {
  // The body is two bytes, operation and value. JumpQueue with 2 sends 3 and 2; a value above 255
  // loses its upper bits, so 258 also arrives as 2.
  SendRequest(this, login_msg::kZoneLine, [&](CByteWriter& w) {
    w.U8(0, static_cast<std::uint8_t>(nOp)).U8(1, static_cast<std::uint8_t>(nValue));
  });
}
