/*
 * Plays another client by holding named mutexes on separate threads. HoldMutex starts a holder and
 * blocks until its thread reports success or failure through m_nPhase; WaitReleased destroys the
 * holders, which joins their threads. Reset does the same, so it can block for the rest of a hold.
 */
#include "harness/packs/events/EventsPack.h"

#include <lua.hpp>

#include <chrono>

#include "harness/core/LuaArgs.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "platform/NamedMutex.h"

namespace harness {

CMutexHolder::CMutexHolder(std::string strName, unsigned nHoldMs) {
  // The thread uses this for m_nPhase, so the holder must stay at one address; the pack keeps
  // holders behind unique_ptr, so growth of the vector doesn't move them.
  m_thread = std::thread([this, strName, nHoldMs] {
    platform::NamedMutex* pMutex = platform::CreateNamedMutex(strName.c_str());
    if (pMutex == nullptr || !platform::WaitNamedMutex(pMutex)) {
      platform::CloseNamedMutex(pMutex);
      m_nPhase.store(kFailed);
      return;
    }
    m_nPhase.store(kHolding);
    // Wall-clock time: the platform's sleep follows the host's frame clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(nHoldMs));
    // The thread that took the mutex also releases it, and kReleased is stored last, so Done()
    // can't be true while the mutex is still held.
    platform::ReleaseNamedMutex(pMutex);
    platform::CloseNamedMutex(pMutex);
    m_nPhase.store(kReleased);
  });
}

CMutexHolder::~CMutexHolder() {
  if (m_thread.joinable()) m_thread.join();
}

bool CMutexHolder::WaitHeld() {
  while (m_nPhase.load() == kWaiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A very short hold may already be over here. Testing for kFailed instead of kHolding still
  // counts it as taken.
  return m_nPhase.load() != kFailed;
}

CEventsPack::CEventsPack(CStandInHost&) {}

bool CEventsPack::HoldMutex(const std::string& strName, unsigned nHoldMs) {
  m_holders.push_back(std::make_unique<CMutexHolder>(strName, nHoldMs));
  return m_holders.back()->WaitHeld();
}

void CEventsPack::WaitReleased() { m_holders.clear(); }

void CEventsPack::Reset() { WaitReleased(); }

namespace {

CEventsPack& Pack(lua_State* L) { return HostOf(L).Pack<CEventsPack>(); }

// host.hold_mutex(name, ms) -> true once another client holds the named
// mutex; it lets go ms milliseconds (wall clock) later.
int L_hold_mutex(lua_State* L) {
  const std::string strName = luaL_checkstring(L, 1);
  const lua_Integer nMs = luaL_checkinteger(L, 2);
  // A negative time becomes 0 rather than wrapping round to a huge unsigned hold.
  lua_pushboolean(L, Pack(L).HoldMutex(strName, nMs > 0 ? static_cast<unsigned>(nMs) : 0u));
  return 1;
}

// host.wait_mutex_released(): waits until every such holder has let go.
int L_wait_mutex_released(lua_State* L) {
  Pack(L).WaitReleased();
  return 0;
}

const luaL_Reg kFunctions[] = {{"hold_mutex", L_hold_mutex}, {"wait_mutex_released", L_wait_mutex_released}, {nullptr, nullptr}};

}  // namespace

void CEventsPack::Register(CRegistry& registry) { registry.AddFunctions(kFunctions); }

}  // namespace harness

MV_HARNESS_PACK(events, CEventsPack)
