#pragma once
// The host's connection module (its key is stored scrambled): the link to
// the login and zone servers.
#include "host/core/Module.h"

class IConnModule : public IModule {
 public:
  // Closes the connection nConnId (the server said goodbye).
  virtual int Close(int nConnId) = 0;
  // Moves the role (64-bit id as two halves) to the zone nZoneId.
  virtual int SwitchZone(int nZoneId, int nRoleIdLow, int nRoleIdHigh) = 0;
  // Connects to the zone server at szAddr ("host:port") with the 72 bytes
  // of zone connection data of the server's reply.
  virtual int ConnectZone(const void* pZoneData, const char* szAddr) = 0;
  // The value the role-enter request carries as its third field.
  virtual int GetEnterParam() = 0;
  // The internet-café level of the player's address.
  virtual int SetNetBarLevel(int nLevel) = 0;
  // The launcher login record the connection uses (host/libs/Launcher.h), or
  // null for an account login without the launcher. The host may write the
  // record's ready flag.
  virtual void SetLauncherRecord(void* pRecord) = 0;
  // Where to connect and as whom: the host connects and reports it with
  // (2700, 2701).
  virtual void SetConnectText(const char* szText) = 0;
  // Sends the login request: the 378-byte account record, the 58-byte
  // ticket record, the internet-café level, the value of the local login
  // file, two reserved values and the time the server has to answer (ms).
  virtual int Login(const void* pAccount, const void* pTicket, int nNetBarLevel, int nFileValue, int nReserved1,
                    int nReserved2, int nTimeoutMs) = 0;
  // Non-zero when the host can take a launcher login.
  virtual int IsLauncherReady() = 0;
  // Hands a filled launcher record over; 0 when the host refuses it.
  virtual int SubmitLauncherRecord(void* pRecord) = 0;
  // The server answered the role-enter request.
  virtual void OnRoleEnterReply() = 0;

 protected:
  ~IConnModule() = default;
};

