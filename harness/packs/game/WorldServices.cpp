/*
 * Implements the world services as recorders with settable answers. Loading calls record their
 * argument and report success by default, camera setters only record, and the module directory
 * passes lookups on to the module manager.
 */
#include "harness/packs/game/WorldServices.h"

#include "harness/core/ModuleMgr.h"

namespace harness {

bool CMapLoaderStandIn::LoadMap(const char* szPath) {
  const std::string strPath = szPath ? szPath : "";
  // The path is part of the answer key, so one map can be made to fail while others still load. A
  // null path is treated as empty and looks up "LoadMap:".
  const bool bOk = Int("LoadMap:" + strPath, 1) != 0;
  Call("LoadMap").Text("path", strPath).Int("ok", bOk);
  // A failed load keeps the earlier path, so DumpState still names the last map that loaded.
  if (bOk) m_strLoaded = strPath;
  return bOk;
}

bool CRegionBlockStandIn::LoadBlocking(const char* szMapPath) {
  const bool bOk = Int("LoadBlocking", 1) != 0;
  Call("LoadBlocking").Text("path", szMapPath).Int("ok", bOk);
  return bOk;
}

void CCameraStandIn::SetWorldBounds(int x, int y, int nWidth, int nHeight) {
  Call("SetWorldBounds").Int("x", x).Int("y", y).Int("w", nWidth).Int("h", nHeight);
}

void CCameraStandIn::SetViewport(int x, int y, int nWidth, int nHeight) {
  Call("SetViewport").Int("x", x).Int("y", y).Int("w", nWidth).Int("h", nHeight);
}

void CCameraStandIn::CenterOn(int x, int y) { Call("CenterOn").Int("x", x).Int("y", y); }

void CCameraStandIn::GetOrigin(int* pX, int* pY) {
  if (pX) *pX = Int("OriginX");
  if (pY) *pY = Int("OriginY");
}

int CMapEventStandIn::Notify(int nKind, int nParam, int nValue) {
  Call("Notify").Int("kind", nKind).Int("param", nParam).Int("value", nValue);
  return 0;
}

bool CScriptLoaderStandIn::LoadScript(const char* szFile) {
  Call("LoadScript").Text("file", szFile);
  // The file name is not part of the key, so setting this answer to 0 fails every script.
  return Int("LoadScript", 1) != 0;
}

IModule* CModuleDirectoryStandIn::FindModule(const char* szKey) { return m_mgr.FindModule(szKey); }

}  // namespace harness
