#pragma once
// What the other deliverables call of the game-logic deliverable: the
// game-logic module, registered under "Playcore".
#include <cstdint>

#include "host/core/Module.h"

class IPlaycore : public IModule {
 public:
  // Value of a key in the character configuration file; 0 when absent.
  virtual int GetRoleConfig(const char* szKey) = 0;
  // Stores the key and rewrites the file.
  virtual void SetRoleConfig(const char* szKey, int nValue) = 0;
  // The map of the last world entry or map change as the server sent it;
  // 1 after a fall-back to map 1; 0 before the first entry.
  virtual int GetCurMapId() = 0;
  // Round trip to the game server in milliseconds; 0 when unknown. Cheap.
  virtual int GetNetDelay() = 0;
  // Writes {width, height} of the display mode into pOut[0..1]; returns pOut.
  virtual int* GetScreenSize(int* pOut) = 0;
  // Writes {width, height} of the UI into pOut[0..1]; returns pOut.
  virtual int* GetUISize(int* pOut) = 0;
  // The server time in whole seconds, corrected by half the delay.
  virtual std::int64_t GetSyncTime() = 0;
};

// The client-download module, registered under "ClientDownload": which
// resource packages and maps a light client has, and the background
// download of the missing ones through the local downloader.
class IClientDownload : public IModule {
 public:
  // True while the client is a light client with packages missing.
  virtual bool IsLightClient() = 0;
  // True when the map resource id nMapResId may be used: not a light
  // client, no package for the id, or its package present. Otherwise false
  // after telling the host (3500, 126, 3, id), and with bShowTip after
  // showing the map's name and download percentage.
  virtual bool IsPackageReady(int nMapResId, bool bShowTip) = 0;
  // True when the map may be entered (see IsPackageReady; a false answer
  // has shown the tip already, so the caller only refuses). Map 0 asks for
  // resource 98. Permissive without the host's resource tables.
  virtual bool IsMapReady(int nMapId) = 0;
  // Restarts the downloader link's network thread; false when it could not
  // be started.
  virtual bool StartNetThread() = 0;
  // Forgets the package being downloaded and its progress; 1.
  virtual int ClearDownloadStatus() = 0;
  // Reads resdl.cfg again: true when [ClientDown] RedVersion is 1.
  virtual bool ReadLightClientFlag() = 0;
  // 1 stop the link, 2 StartNetThread, 3 ClearDownloadStatus, 4 tell the
  // server the ready maps, 5 pause for nArg ms (-1: keep the countdown),
  // 6 heartbeat delay override = nArg (0: the game logic's delay) and a
  // heartbeat at once; other commands do nothing. Always true.
  virtual bool DownloadCommand(int nCmd, int nArg, ...) = 0;
};
