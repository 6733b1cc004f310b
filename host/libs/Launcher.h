#pragma once
// The launcher's libraries as the launcher-ticket login uses them: the
// library entry "Invoke", the interface it hands out, the event sink the
// client gives it, and the launcher login record that the client fills and
// hands on to the connection module unchanged.
#include <cstddef>
#include <cstdint>

// Slots in order; the client relies on nothing else of the launcher.
class IDornProxyEvent {
 public:
  virtual void OnNotice() = 0;       // 0: does nothing
  virtual void OnValue(int n) = 0;   // 1: does nothing
  virtual void OnReadAgain() = 0;    // 2: the client reads the login again
  virtual void OnQuit() = 0;         // 3: the client quits

 protected:
  ~IDornProxyEvent() = default;
};

// Getters take the value's id; sizes are in bytes for byte values and in
// char16_t units for wide texts: the capacity on entry, what was written on
// return. Wide texts may lack a terminator within that size.
class IDornProxy {
 public:
  // 0: fills the whole launcher record (the SDK library); non-zero on success.
  virtual int FillRecord(void* pRecord) = 0;
  virtual void Start() = 0;                                // 1: once, right after Invoke
  virtual void Close() = 0;                                // 2: closes the launcher connection
  virtual void Stop() = 0;                                 // 3: before the interface is released
  virtual void SetEventSink(IDornProxyEvent* pSink) = 0;   // 4: null clears it
  virtual void Release() = 0;                              // 5: the pointer is dead afterwards
  virtual void Notify() = 0;                               // 6: the client's notice
  virtual void EndRead() = 0;                              // 7: after every getter sequence
  virtual void Reserved8() = 0;                            // 8: not used
  virtual bool GetInt(int nId, std::int32_t* pOut) = 0;                                  // 9
  virtual bool GetBytes(int nId, void* pBuffer, std::int32_t* pSize) = 0;                // 10
  virtual bool GetText(int nId, char16_t* pBuffer, std::int32_t* pSize) = 0;             // 11
  // 12: with a null buffer only *pSize is given back (the value's size).
  virtual bool GetZoneBytes(int nId, void* pBuffer, std::int32_t* pSize, int nZone) = 0;
  virtual bool GetZoneText(int nId, char16_t* pBuffer, std::int32_t* pSize, int nZone) = 0;  // 13
  virtual bool GetZoneInt(int nId, std::int32_t* pOut, int nZone) = 0;                       // 14

 protected:
  ~IDornProxy() = default;
};

namespace launcher {
constexpr const char* kEntryName = "Invoke";
constexpr int kInterfaceNumber = 1382;
// "Invoke": stores the interface at *ppOut, or leaves it null.
using InvokeFunc = int (*)(int nInterface, IDornProxy** ppOut);

// The launcher login record (byte offsets).
constexpr std::size_t kRecordSize = 52024;
constexpr std::size_t kReadyFlag = 0;     // int32; written by the host side only
constexpr std::size_t kZoneCount = 4;     // int32, 0 to kMaxZones
constexpr std::size_t kSelectedZone = 8;  // int32, 1-based
constexpr std::size_t kGroupText = 12;    // char[64]
constexpr std::size_t kGroupTextSize = 64;
constexpr std::size_t kZones = 272;       // kMaxZones zone records
constexpr std::size_t kZoneSize = 396;
constexpr int kMaxZones = 128;
constexpr std::size_t kAccount = 50984;   // int32 account number
constexpr std::size_t kValue16 = 50988;   // 16 bytes
constexpr std::size_t kValue16Size = 16;
constexpr std::size_t kBytes1 = 51032;    // uint8 count, then 128 bytes
constexpr std::size_t kBytes2 = 51290;    // uint8 count, then 128 bytes
constexpr std::size_t kByteStringSize = 128;

// A zone record, from its start.
constexpr std::size_t kZoneAddr = 0;      // char[64]
constexpr std::size_t kZoneName = 64;     // char[64]
constexpr std::size_t kZoneTextSize = 64;
constexpr std::size_t kZonePort = 128;    // int32
constexpr std::size_t kZoneWorld = 132;   // int32: byte 0 world id, byte 1 zone id
constexpr std::size_t kZoneBlobLen = 136; // int32, 0 to kZoneBlobMax
constexpr std::size_t kZoneBlob = 140;    // a server address text of kZoneBlobLen bytes
constexpr std::size_t kZoneBlobMax = 256;

constexpr std::size_t ZoneOffset(int nIndex) { return kZones + static_cast<std::size_t>(nIndex) * kZoneSize; }
static_assert(ZoneOffset(kMaxZones) <= kAccount, "the zones end before the account number");
}  // namespace launcher

// The record as one block of bytes: it goes to the host unchanged.
struct stLauncherRecord {
  unsigned char bytes[launcher::kRecordSize];
};
static_assert(sizeof(stLauncherRecord) == launcher::kRecordSize, "the launcher record is 52024 bytes");
