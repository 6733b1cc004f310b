// A launcher library of ours for the launcher-ticket login: it exports
// "Invoke", hands out an interface of scripted values, records the calls it
// gets, and lets the test fire the event sink. Its control functions are
// for the test, which opens the same file.
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "host/libs/Launcher.h"

// C linkage keeps the names unmangled and default visibility keeps them exported, so both can be
// looked up by plain name in the loaded library.
#define MV_LAUNCHER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// nReportedSize replaces the true size in a size query when it is 0 or more, so a test can script
// a size that disagrees with the data.
struct stZoneBytes {
  std::string bytes;
  int nReportedSize = -1;
};

// One state serves all proxies and the control functions, guarded by its mutex. Mind the key
// order: the zone maps use {zone, id}, while failing uses {operation, id, zone}.
struct stState {
  std::mutex mutex;
  std::map<int, int> ints;
  std::map<int, std::string> bytes;
  std::map<int, std::u16string> texts;
  std::map<std::pair<int, int>, int> zoneInts;
  std::map<std::pair<int, int>, std::u16string> zoneTexts;
  std::map<std::pair<int, int>, stZoneBytes> zoneBytes;
  std::set<std::tuple<int, int, int>> failing;
  std::string fill;
  int nFillResult = 0;
  bool bNoInterface = false;
  std::string calls;
  int nLive = 0;
  IDornProxyEvent* pSink = nullptr;
  // While set, the first getter waits (a read that is still running).
  bool bHold = false;
  std::condition_variable held;
};

// Built on first use. It takes no lock: callers lock State().mutex themselves, and the helpers
// Record and Fails rely on that, since locking this mutex twice on one thread would hang.
stState& State() {
  static stState s_state;
  return s_state;
}

// Calls are joined by commas in the order they came, for example "Invoke:1,4,9:5" for a creation,
// a sink and an integer read, if 1 was the number asked for.
void Record(const std::string& strCall) {
  stState& s = State();
  if (!s.calls.empty()) s.calls += ",";
  s.calls += strCall;
}

// An entry with zone 0 covers every zone: {12, 7, 0} fails id 7 everywhere, while {12, 7, 3} fails
// it in zone 3 only.
bool Fails(int nOp, int nId, int nZone) {
  const stState& s = State();
  return s.failing.count({nOp, nId, 0}) != 0 || (nZone != 0 && s.failing.count({nOp, nId, nZone}) != 0);
}

// Operation 12, id 7, zone 3 reads "12:7@3"; zone 0 leaves out the "@" part.
std::string Name(int nOp, int nId, int nZone = 0) {
  std::string out = std::to_string(nOp) + ":" + std::to_string(nId);
  if (nZone != 0) out += "@" + std::to_string(nZone);
  return out;
}

// Copies what fits the caller's size; the size comes back as what was written.
template <class T>
bool PutValue(const std::basic_string<T>& value, T* pBuffer, std::int32_t* pSize) {
  if (pBuffer == nullptr || pSize == nullptr || *pSize < 0) return false;
  // Sizes count elements, not bytes: five UTF-16 units into room for three copies three units, 6
  // bytes, and reports 3. Cut values still succeed, and no terminator is added.
  const std::size_t n = value.size() < static_cast<std::size_t>(*pSize) ? value.size() : static_cast<std::size_t>(*pSize);
  std::memcpy(pBuffer, value.data(), n * sizeof(T));
  *pSize = static_cast<std::int32_t>(n);
  return true;
}

// Holds no data of its own, so several proxies share the same values and sink. Each method logs
// its operation number, 0 to 14, and the getters log a call even when it then fails; those numbers
// are also what TestLauncher_Fail takes.
class CTestProxy final : public IDornProxy {
 public:
  int FillRecord(void* pRecord) override {
    std::lock_guard<std::mutex> lock(State().mutex);
    Record("0");
    if (pRecord != nullptr && !State().fill.empty()) {
      // A short fill leaves the rest of the caller's record as it was; a long one is cut at
      // kRecordSize. The scripted result is returned in either case, even for a null record.
      const std::size_t n = State().fill.size() < launcher::kRecordSize ? State().fill.size() : launcher::kRecordSize;
      std::memcpy(pRecord, State().fill.data(), n);
    }
    return State().nFillResult;
  }
  void Start() override { Simple("1"); }
  void Close() override { Simple("2"); }
  void Stop() override { Simple("3"); }
  // Only the pointer is kept. The sink must stay alive until it is replaced or cleared with null,
  // as TestLauncher_FireSink calls through it.
  void SetEventSink(IDornProxyEvent* pSink) override {
    std::lock_guard<std::mutex> lock(State().mutex);
    Record(pSink ? "4" : "4:null");
    State().pSink = pSink;
  }
  // The object deletes itself, so the caller's pointer is dead afterwards. Lowering nLive lets the
  // test see whether each proxy handed out was released.
  void Release() override {
    {
      std::lock_guard<std::mutex> lock(State().mutex);
      Record("5");
      --State().nLive;
    }
    delete this;
  }
  void Notify() override { Simple("6"); }
  void EndRead() override { Simple("7"); }
  void Reserved8() override { Simple("8"); }
  bool GetInt(int nId, std::int32_t* pOut) override {
    std::unique_lock<std::mutex> lock(State().mutex);
    // The wait gives up the mutex, so TestLauncher_Hold and the setters can get in meanwhile.
    // After 10 seconds the read goes on even if still held. The call is logged only after the
    // wait, so a held read does not show in the log yet.
    State().held.wait_for(lock, std::chrono::seconds(10), [] { return !State().bHold; });
    Record(Name(9, nId));
    auto it = State().ints.find(nId);
    if (Fails(9, nId, 0) || it == State().ints.end() || pOut == nullptr) return false;
    *pOut = it->second;
    return true;
  }
  bool GetBytes(int nId, void* pBuffer, std::int32_t* pSize) override {
    std::lock_guard<std::mutex> lock(State().mutex);
    Record(Name(10, nId));
    auto it = State().bytes.find(nId);
    if (Fails(10, nId, 0) || it == State().bytes.end()) return false;
    return PutValue(it->second, static_cast<char*>(pBuffer), pSize);
  }
  bool GetText(int nId, char16_t* pBuffer, std::int32_t* pSize) override {
    std::lock_guard<std::mutex> lock(State().mutex);
    Record(Name(11, nId));
    auto it = State().texts.find(nId);
    if (Fails(11, nId, 0) || it == State().texts.end()) return false;
    return PutValue(it->second, pBuffer, pSize);
  }
  bool GetZoneBytes(int nId, void* pBuffer, std::int32_t* pSize, int nZone) override {
    std::lock_guard<std::mutex> lock(State().mutex);
    Record(Name(12, nId, nZone) + (pBuffer ? "" : "?"));
    auto it = State().zoneBytes.find({nZone, nId});
    if (Fails(12, nId, nZone) || it == State().zoneBytes.end() || pSize == nullptr) return false;
    // A null buffer asks for the size alone and is logged with a trailing "?". With 4 bytes stored
    // and 100 reported, the query says 100, while a read with room for 100 copies 4 and says 4.
    if (pBuffer == nullptr) {
      *pSize = it->second.nReportedSize >= 0 ? it->second.nReportedSize : static_cast<std::int32_t>(it->second.bytes.size());
      return true;
    }
    return PutValue(it->second.bytes, static_cast<char*>(pBuffer), pSize);
  }
  bool GetZoneText(int nId, char16_t* pBuffer, std::int32_t* pSize, int nZone) override {
    std::lock_guard<std::mutex> lock(State().mutex);
    Record(Name(13, nId, nZone));
    auto it = State().zoneTexts.find({nZone, nId});
    if (Fails(13, nId, nZone) || it == State().zoneTexts.end()) return false;
    return PutValue(it->second, pBuffer, pSize);
  }
  bool GetZoneInt(int nId, std::int32_t* pOut, int nZone) override {
    std::lock_guard<std::mutex> lock(State().mutex);
    Record(Name(14, nId, nZone));
    auto it = State().zoneInts.find({nZone, nId});
    if (Fails(14, nId, nZone) || it == State().zoneInts.end() || pOut == nullptr) return false;
    *pOut = it->second;
    return true;
  }

 private:
  void Simple(const char* szCall) {
    std::lock_guard<std::mutex> lock(State().mutex);
    Record(szCall);
  }
};

}  // namespace

// Every request is logged, refused ones too. On 0 the out pointer is left untouched; on 1 the
// caller owns the proxy until it calls Release.
MV_LAUNCHER_EXPORT int Invoke(int nInterface, IDornProxy** ppOut) {
  std::lock_guard<std::mutex> lock(State().mutex);
  Record("Invoke:" + std::to_string(nInterface));
  if (ppOut == nullptr || nInterface != launcher::kInterfaceNumber || State().bNoInterface) return 0;
  *ppOut = new CTestProxy();
  ++State().nLive;
  return 1;
}

// Clears the scripted values, the failures and the log. The live count, the sink and the hold flag
// stay, so a proxy not yet released is still counted.
MV_LAUNCHER_EXPORT void TestLauncher_Reset() {
  stState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.ints.clear();
  s.bytes.clear();
  s.texts.clear();
  s.zoneInts.clear();
  s.zoneTexts.clear();
  s.zoneBytes.clear();
  s.failing.clear();
  s.fill.clear();
  s.nFillResult = 0;
  s.bNoInterface = false;
  s.calls.clear();
}
MV_LAUNCHER_EXPORT void TestLauncher_SetInt(int nId, int nValue) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().ints[nId] = nValue;
}
// The explicit size lets the data contain zero bytes. It must not be negative, since the cast
// would turn it into a huge length.
MV_LAUNCHER_EXPORT void TestLauncher_SetBytes(int nId, const char* pData, int nSize) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().bytes[nId] = std::string(pData, static_cast<std::size_t>(nSize));
}
// nUnits counts char16_t units, not bytes.
MV_LAUNCHER_EXPORT void TestLauncher_SetText(int nId, const char16_t* pText, int nUnits) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().texts[nId] = std::u16string(pText, static_cast<std::size_t>(nUnits));
}
MV_LAUNCHER_EXPORT void TestLauncher_SetZoneInt(int nZone, int nId, int nValue) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().zoneInts[{nZone, nId}] = nValue;
}
MV_LAUNCHER_EXPORT void TestLauncher_SetZoneText(int nZone, int nId, const char16_t* pText, int nUnits) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().zoneTexts[{nZone, nId}] = std::u16string(pText, static_cast<std::size_t>(nUnits));
}
// A negative nReported makes size queries give the true size.
MV_LAUNCHER_EXPORT void TestLauncher_SetZoneBytes(int nZone, int nId, const char* pData, int nSize, int nReported) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().zoneBytes[{nZone, nId}] = stZoneBytes{std::string(pData, static_cast<std::size_t>(nSize)), nReported};
}
// nOp is the number the method writes to the log, such as 9 for GetInt. Failures add up until a
// reset.
MV_LAUNCHER_EXPORT void TestLauncher_Fail(int nOp, int nId, int nZone) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().failing.insert({nOp, nId, nZone});
}
MV_LAUNCHER_EXPORT void TestLauncher_SetFill(const char* pData, int nSize, int nResult) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().fill = std::string(pData, static_cast<std::size_t>(nSize));
  State().nFillResult = nResult;
}
MV_LAUNCHER_EXPORT void TestLauncher_SetNoInterface(int b) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().bNoInterface = b != 0;
}
// Valid until the next call.
MV_LAUNCHER_EXPORT const char* TestLauncher_Calls() {
  // The copy keeps the returned text steady while other threads go on logging; a pointer into the
  // live log could dangle at the next append. Reading does not empty the log.
  static std::string s_copy;
  std::lock_guard<std::mutex> lock(State().mutex);
  s_copy = State().calls;
  return s_copy.c_str();
}
MV_LAUNCHER_EXPORT int TestLauncher_Live() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().nLive;
}
MV_LAUNCHER_EXPORT void TestLauncher_FireSink(int nSlot) {
  IDornProxyEvent* pSink = nullptr;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    // The pointer is copied out and the lock dropped before the call, because a sink that calls
    // back into the proxy needs the same mutex and would hang. The event runs on the caller's
    // thread.
    pSink = State().pSink;
  }
  if (pSink == nullptr) return;
  switch (nSlot) {
    case 0: pSink->OnNotice(); break;
    case 1: pSink->OnValue(1); break;
    case 2: pSink->OnReadAgain(); break;
    case 3: pSink->OnQuit(); break;
    default: break;
  }
}
MV_LAUNCHER_EXPORT void TestLauncher_Hold(int b) {
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().bHold = b != 0;
  }
  // Waiters recheck the flag when woken, so notifying is harmless when the hold has just been set.
  State().held.notify_all();
}
