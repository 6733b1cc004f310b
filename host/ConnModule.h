#pragma once
// The host's connection module (its key is stored scrambled): the link to
// the login and zone servers.
#include "Module.h"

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
  // The server answered the role-enter request.
  virtual void OnRoleEnterReply() = 0;

 protected:
  ~IConnModule() = default;
};

