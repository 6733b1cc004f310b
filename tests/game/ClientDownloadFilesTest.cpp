// The light client's package files, read directly.
#include "game/download/ClientDownloadFiles.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ClientDownloadFiles, PackageMapKeepsOnlyLinesThatCount) {
  const std::string strLongLine = "9 1 4 91 " + std::string(300, '7') + " 92";
  const std::string strText =
      "5 1 2 10 11\r\n"
      "6 1 2\n"              // three words
      "-7 1 2 30\n"          // negative package
      "0 1 2 40\n"           // package 0 stands for none
      "x 1 2 50\n"           // no number
      "5 9 9 12 10 -3 0\n"   // package 5 again: more maps, its number stays
      "8  1  3   80 10\n"    // runs of blanks; map 10 stays with package 5
      "\n" +
      strLongLine + "\n";    // cut after 255 characters: 92 is lost
  stPackageCatalog catalog;
  ParsePackageMap(strText, catalog);
  EXPECT_EQ(catalog.packages, (std::vector<int>{5, 8, 9}));
  EXPECT_EQ(catalog.packageNumbers, (std::map<int, int>{{5, 2}, {8, 3}, {9, 4}}));
  EXPECT_EQ(catalog.packageMaps[5], (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(catalog.packageMaps[8], (std::vector<int>{80, 10}));
  EXPECT_EQ(catalog.packageMaps[9], (std::vector<int>{91, INT_MAX}));  // the long word saturates
  EXPECT_EQ(catalog.mapToPackage,
            (std::map<int, int>{{10, 5}, {11, 5}, {12, 5}, {80, 8}, {91, 9}, {INT_MAX, 9}}));
  EXPECT_EQ(catalog.packageMaps.count(6), 0u);
}

TEST(ClientDownloadFiles, PresentPackagesAreTheFirstWordsNamingAPackage) {
  EXPECT_EQ(ParsePresentPackages("1.pkg 100\r\n2.PKG\nfoo.pkg\n3\n 4.pkg\n1.pkg\n-2.pkg x\n"),
            (std::vector<int>{1, 2, 4, -2}));
  EXPECT_TRUE(ParsePresentPackages("").empty());
}

TEST(ClientDownloadFiles, LeadingIntegersSaturate) {
  const struct {
    const char* szWord;
    bool bOk;
    int nValue;
  } cases[] = {
      {"12abc", true, 12}, {"-3", true, -3}, {"+4", true, 4},           {"abc", false, 0},
      {"-", false, 0},     {"", false, 0},   {"99999999999", true, INT_MAX}, {"-99999999999", true, INT_MIN},
  };
  for (const auto& c : cases) {
    int nValue = 0;
    EXPECT_EQ(ParseLeadingInt(c.szWord, &nValue), c.bOk) << c.szWord;
    if (c.bOk) {
      EXPECT_EQ(nValue, c.nValue) << c.szWord;
    }
  }
}

}  // namespace
