#pragma once
// The light client's package files: "ResPackage\ResPackage.cfg" lists the
// packages present, "PkgToMap.txt" every package with the maps it holds.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Lines are read up to this many characters; the rest of a longer line is
// ignored.
constexpr std::size_t kPackageLineMax = 255;

// What "PkgToMap.txt" says. A line counts when its first word is a package
// id of 1 or more and it has at least four words: package id, a number we
// do not use, the package's number, then the map resource ids (those above
// 0). A package listed on several lines keeps the number of its first
// line and gathers the maps of all of them.
struct stPackageCatalog {
  std::vector<int> packages;                     // distinct package ids, file order
  std::map<int, int> packageNumbers;             // package id -> its number
  std::map<int, int> mapToPackage;               // map resource id -> package id (first line wins)
  std::map<int, std::vector<int>> packageMaps;   // package id -> its maps, file order, each once
};

void ParsePackageMap(const std::string& strText, stPackageCatalog& catalog);

// The package ids of "ResPackage.cfg": the first word of each line read as
// "<id>.pkg"; other lines are skipped. Each id once, file order.
std::vector<int> ParsePresentPackages(const std::string& strText);

// The leading decimal integer of a word (optional sign, then digits),
// clamped to the int range; false when the word does not start with one.
bool ParseLeadingInt(const std::string& strWord, int* pValue, std::size_t* pEnd = nullptr);
