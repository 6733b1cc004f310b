#pragma once
// Records exchanged with the local resource downloader. On the wire both
// directions use one frame: int32 type, int32 body length, the body; all
// little-endian. In the rings a record keeps type and length as plain ints
// and its body as the wire bytes.
#include <cstdint>

// Record types.
constexpr std::int32_t kResDlHeartbeat = 9527;    // both ways: liveness
constexpr std::int32_t kResDlPackageList = 9528;  // to the downloader: the packages we know
constexpr std::int32_t kResDlRequest = 9529;      // to the downloader: fetch one package
constexpr std::int32_t kResDlStatus = 9529;       // from the downloader: progress of a package
constexpr std::int32_t kResDlLink = 9530;         // made by the link itself after a connection attempt

constexpr int kResDlFrameHeader = 8;
constexpr int kResDlOutBodySize = 4104;  // largest body we send (the package list)
constexpr int kResDlInBodySize = 528;    // largest body we accept (a status)

constexpr int kResDlMaxPackageIds = 1024;
constexpr int kResDlFolderSize = 260;   // folder field of a request, terminator included
constexpr int kResDlStatusTextSize = 512;

// Status kinds.
constexpr std::int32_t kResDlProgress = 1;
constexpr std::int32_t kResDlDone = 2;
constexpr std::int32_t kResDlTipText = 3;
constexpr std::int32_t kResDlPause = 4;

// A record on its way to the downloader.
struct stClient2ResDlPkg {
  std::int32_t nType;
  std::int32_t nLen;  // body bytes to send, 0..kResDlOutBodySize
  char body[kResDlOutBodySize];
};

// A record from the downloader (or the link's own 9530). Body bytes past
// nLen are zero.
struct stResDl2ClientPkg {
  std::int32_t nType;
  std::int32_t nLen;  // 0..kResDlInBodySize
  char body[kResDlInBodySize];
};

// Heartbeat: our tick count and the delay to the game server in ms.
void MakeHeartbeat(stClient2ResDlPkg& rec, std::uint32_t nTick, std::int32_t nDelayMs);

// Package list: the first nCount ids (clamped to 0..1024) and, as the count,
// the number of ids filled in; the rest of the id array is zero.
void MakePackageList(stClient2ResDlPkg& rec, const std::int32_t* pIds, int nCount);

// Request for one package, to be stored under szFolder (the client
// folder). False, and nothing built, when the folder does not fit its
// 259 bytes: a cut path would name another folder.
bool MakePackageRequest(stClient2ResDlPkg& rec, std::int32_t nPackageId, const char* szFolder);

// A status record read out of its body.
struct stResDlStatus {
  std::int32_t nId;
  std::int32_t nKind;  // kResDlProgress .. kResDlPause
  std::int32_t nA;     // progress in 1/10000 (progress)
  std::int32_t nB;     // speed (progress)
  char szText[kResDlStatusTextSize];  // tip text, always terminated
};

// False when the record is not a status.
bool ReadStatus(const stResDl2ClientPkg& rec, stResDlStatus& status);

// The value of a link record: the tick of the connection, 0 when the
// attempt failed.
std::uint32_t ReadLinkTick(const stResDl2ClientPkg& rec);
