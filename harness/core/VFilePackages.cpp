// The file service's resource packages: opening one stands for mounting it
// into the host's resources, which takes a while.
#include <algorithm>
#include <string>

#include "harness/core/Recorder.h"
#include "harness/core/Services.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace harness {

// Compares addresses only and never reads through pPackage, so a released or unknown pointer
// simply gives null.
CVFile::stPackage* CVFile::FindPackage(IVFilePackage* pPackage) const {
  for (const std::unique_ptr<stPackage>& p : m_packages) {
    if (p.get() == pPackage) return p.get();
  }
  return nullptr;
}

IVFilePackage* CVFile::OpenPackage(const char* szPath) {
  // Absolute, and inside the client folder: the host mounts nothing else.
  const std::string strPath = szPath != nullptr ? szPath : "";
  const std::string strFolder = platform::ClientFolder();
  // The slash is part of the comparison: with the folder "/c", "/c/a.pak" passes and "/cd/a.pak"
  // does not.
  bool bOk = !strFolder.empty() && strPath.compare(0, strFolder.size() + 1, strFolder + "/") == 0;
  if (bOk) {
    const std::string strInside = strPath.substr(strFolder.size() + 1);
    bOk = platform::IsInsideClientFolder(strInside.c_str()) && platform::FileExists(strInside.c_str());
  }
  m_recorder.Call("VFile", "OpenPackage").Text("path", strPath).Int("ok", bOk);
  if (!bOk) return nullptr;
  auto package = std::make_unique<stPackage>();
  package->strPath = strPath;
  package->nAsksLeft = m_nPackageReadyAfter;
  m_packages.push_back(std::move(package));
  // The list owns the package. Its address stays valid while the list grows, until ReleasePackage.
  return m_packages.back().get();
}

bool CVFile::IsPackageReady(IVFilePackage* pPackage) {
  stPackage* p = FindPackage(pPackage);
  bool bReady = p != nullptr && p->nAsksLeft <= 0;
  // Only an ask that answers false counts down: with 2 asks set, the answers are false, false,
  // then true.
  if (p != nullptr && !bReady) --p->nAsksLeft;
  m_recorder.Call("VFile", "IsPackageReady").Text("path", p ? p->strPath : "").Int("ready", bReady);
  return bReady;
}

void CVFile::ReleasePackage(IVFilePackage* pPackage) {
  stPackage* p = FindPackage(pPackage);
  m_recorder.Call("VFile", "ReleasePackage").Text("path", p ? p->strPath : "").Int("known", p != nullptr);
  // For an unknown package p is null and matches no entry, so nothing is erased and only the call
  // is recorded.
  m_packages.erase(std::remove_if(m_packages.begin(), m_packages.end(),
                                  [&](const std::unique_ptr<stPackage>& q) { return q.get() == p; }),
                   m_packages.end());
}

}  // namespace harness
