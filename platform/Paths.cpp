#include "platform/Paths.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/GbkText.h"

namespace platform {

namespace {

bool Exists(const std::string& strPath) {
  struct stat st;
  return lstat(strPath.c_str(), &st) == 0;
}

std::vector<std::string> SplitComponents(const std::string& strPath) {
  std::vector<std::string> parts;
  std::size_t nStart = 0;
  while (nStart <= strPath.size()) {
    std::size_t nEnd = strPath.find('/', nStart);
    if (nEnd == std::string::npos) nEnd = strPath.size();
    if (nEnd > nStart) parts.push_back(strPath.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
  return parts;
}

// "\\" to "/", repeated separators collapsed, a leading "./" dropped.
std::string Normalise(const char* szPath) {
  std::string strIn(szPath);
  std::string strOut;
  strOut.reserve(strIn.size());
  for (std::size_t i = 0; i < strIn.size();) {
    std::size_t n = GbkCharLen(strIn, i);
    if (n == 2) {
      strOut.append(strIn, i, 2);
    } else {
      char c = strIn[i] == '\\' ? '/' : strIn[i];
      if (!(c == '/' && !strOut.empty() && strOut.back() == '/')) strOut.push_back(c);
    }
    i += n;
  }
  while (strOut.size() >= 2 && strOut[0] == '.' && strOut[1] == '/') strOut.erase(0, 2);
  // ".\\" alone names the folder itself.
  if (strOut.empty() && !strIn.empty()) strOut = ".";
  return strOut;
}

// The entry of folder strDir whose name equals strName ignoring case; the
// smallest such name when several do, so the choice does not depend on
// the order of the folder listing.
bool FindNoCase(const std::string& strDir, const std::string& strName, std::string& strFound) {
  DIR* pDir = opendir(strDir.empty() ? "." : strDir.c_str());
  if (pDir == nullptr) return false;
  bool bFound = false;
  while (dirent* pEntry = readdir(pDir)) {
    std::string_view name(pEntry->d_name);
    if (GbkEqualNoCase(name, strName) && (!bFound || name < strFound)) {
      strFound.assign(name);
      bFound = true;
    }
  }
  closedir(pDir);
  return bFound;
}

std::string MatchNoCase(const std::string& strMapped) {
  bool bAbsolute = !strMapped.empty() && strMapped[0] == '/';
  bool bTrailing = strMapped.size() > 1 && strMapped.back() == '/';
  std::vector<std::string> parts = SplitComponents(strMapped);
  std::string strResult = bAbsolute ? "/" : "";
  bool bMatching = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& strPart = parts[i];
    std::string strDir = strResult;
    if (!strResult.empty() && strResult.back() != '/') strResult.push_back('/');
    std::string strFound;
    if (bMatching && strPart != "." && strPart != ".." && !Exists(strResult + strPart) &&
        FindNoCase(strDir, strPart, strFound)) {
      strResult += strFound;
    } else {
      strResult += strPart;
      // Below a component that does not exist nothing can match.
      if (bMatching && !Exists(strResult)) bMatching = false;
    }
  }
  if (bTrailing) strResult.push_back('/');
  return strResult;
}

bool RealPath(const std::string& strPath, std::string& strOut) {
  char* szReal = realpath(strPath.c_str(), nullptr);
  if (szReal == nullptr) return false;
  strOut = szReal;
  free(szReal);
  return true;
}

bool IsUnder(const std::string& strPath, const std::string& strRoot) {
  if (strRoot == "/") return !strPath.empty() && strPath[0] == '/';
  return strPath == strRoot ||
         (strPath.size() > strRoot.size() && strPath.compare(0, strRoot.size(), strRoot) == 0 &&
          strPath[strRoot.size()] == '/');
}

}  // namespace

std::string MapPath(const char* szPath) {
  try {
    if (szPath == nullptr) return std::string();
    std::string strMapped = Normalise(szPath);
    if (strMapped.empty() || Exists(strMapped)) return strMapped;
    return MatchNoCase(strMapped);
  } catch (...) {
    return std::string();
  }
}

std::string ClientFolder() {
  try {
    std::vector<char> buffer(PATH_MAX);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
      if (errno != ERANGE) return std::string();
      buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
  } catch (...) {
    return std::string();
  }
}

bool IsInsideClientFolder(const char* szPath) {
  try {
    if (szPath == nullptr || szPath[0] == '\0') return false;
    if (szPath[0] == '/' || szPath[0] == '\\') return false;
    if (szPath[1] == ':') return false;  // "C:" and friends

    std::string strMapped = MapPath(szPath);
    std::vector<std::string> parts = SplitComponents(strMapped);
    int nDepth = 0;
    for (const std::string& strPart : parts) {
      if (strPart == "..") {
        if (--nDepth < 0) return false;
      } else if (strPart != ".") {
        ++nDepth;
      }
    }

    std::string strRoot;
    if (!RealPath(ClientFolder(), strRoot)) return false;

    // Longest prefix that exists (a dangling symlink counts: lstat sees it).
    std::string strPrefix = strRoot;
    std::size_t nExisting = 0;
    for (; nExisting < parts.size(); ++nExisting) {
      std::string strNext = strPrefix + "/" + parts[nExisting];
      if (!Exists(strNext)) break;
      strPrefix = strNext;
    }
    // realpath fails on a dangling or looping link: its target is unknown.
    std::string strResolved;
    if (!RealPath(strPrefix, strResolved)) return false;
    // The rest does not exist yet; it can only be created as plain names. A
    // ".." among them is refused: once the folders before it exist, the
    // kernel resolves the rest through the links it then meets.
    for (std::size_t i = nExisting; i < parts.size(); ++i) {
      if (parts[i] == "..") {
        return false;
      } else if (parts[i] != ".") {
        if (strResolved.back() != '/') strResolved.push_back('/');
        strResolved += parts[i];
      }
    }
    return IsUnder(strResolved, strRoot);
  } catch (...) {
    return false;
  }
}

bool ResolvesInsideClientFolder(const std::string& strExistingPath) {
  try {
    std::string strRoot, strResolved;
    return RealPath(ClientFolder(), strRoot) && RealPath(strExistingPath.empty() ? "." : strExistingPath, strResolved) &&
           IsUnder(strResolved, strRoot);
  } catch (...) {
    return false;
  }
}

std::string RealPath(const char* szPath) {
  std::string strReal;
  return (szPath != nullptr && RealPath(std::string(szPath), strReal)) ? strReal : std::string();
}

std::string ClientPath(const char* szName) {
  try {
    if (szName == nullptr) return std::string();
    return ClientFolder() + "/" + MapPath(szName);
  } catch (...) {
    return std::string();
  }
}

}  // namespace platform
