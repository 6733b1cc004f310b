#pragma once
// The world and zone names of data table 89 (the zone table): rows of
// {uint8 world, uint8 zone, world name @2 (16 bytes), zone name @18}.
#include <string>

class IResourceMgr;

struct stZoneNames {
  bool bFound = false;
  std::string strWorld;
  std::string strZone;
};

// The first row with that world and zone id; not found without the table.
stZoneNames FindZoneNames(IResourceMgr* pTables, int nWorld, int nZone);
