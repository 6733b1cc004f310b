// What the built libraries hold: each plug-in exports exactly its
// factories, and texts stored scrambled never appear in plain form.
#include <elf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "framework/Unscrambler.h"
#include "harness/core/Manifest.h"
#include "platform/Files.h"
#include "protocol/Keys.h"
#include "tests/support/HostTest.h"

namespace {

template <class T>
bool ReadAt(const std::string& file, std::uint64_t nOffset, T& out) {
  if (nOffset > file.size() || sizeof(T) > file.size() - nOffset) return false;
  std::memcpy(&out, file.data() + nOffset, sizeof(T));
  return true;
}

// The names of the symbols a shared library offers to others: defined, of
// global or weak binding and default visibility, in .dynsym. False when the
// file is no 64-bit ELF file or its tables run outside it.
bool ExportedSymbols(const std::string& file, std::set<std::string>& names, std::string& strError) {
  Elf64_Ehdr header;
  if (!ReadAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)) {
    strError = "not a 64-bit ELF file";
    return false;
  }
  auto section = [&](std::uint64_t nIndex, Elf64_Shdr& out) {
    return nIndex < header.e_shnum && ReadAt(file, header.e_shoff + nIndex * sizeof(Elf64_Shdr), out);
  };
  bool bFound = false;
  for (std::uint64_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr dynsym, strtab;
    if (!section(i, dynsym)) {
      strError = "section header outside the file";
      return false;
    }
    if (dynsym.sh_type != SHT_DYNSYM) continue;
    if (!section(dynsym.sh_link, strtab) || dynsym.sh_entsize != sizeof(Elf64_Sym) ||
        strtab.sh_offset > file.size() || strtab.sh_size > file.size() - strtab.sh_offset) {
      strError = "symbol or string table outside the file";
      return false;
    }
    bFound = true;
    for (std::uint64_t n = 0; n < dynsym.sh_size / sizeof(Elf64_Sym); ++n) {
      Elf64_Sym sym;
      if (!ReadAt(file, dynsym.sh_offset + n * sizeof(Elf64_Sym), sym) || sym.st_name >= strtab.sh_size) {
        strError = "symbol outside the file";
        return false;
      }
      const unsigned char nBind = ELF64_ST_BIND(sym.st_info);
      if (sym.st_shndx == SHN_UNDEF || (nBind != STB_GLOBAL && nBind != STB_WEAK) ||
          ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) {
        continue;
      }
      const char* szName = file.data() + strtab.sh_offset + sym.st_name;
      names.insert(std::string(szName, strnlen(szName, strtab.sh_size - sym.st_name)));
    }
  }
  if (!bFound) strError = "no dynamic symbol table";
  return bFound;
}

std::string ReadLibrary(const std::string& strPath) {
  std::string file;
  EXPECT_TRUE(platform::ReadWholeFile(strPath.c_str(), file)) << strPath;
  return file;
}

class LibraryFile : public testsupport::HostTest {
 protected:
  std::string PathOf(const std::string& strLibrary) { return Host().LibraryDir() + "/" + strLibrary; }
};

TEST_F(LibraryFile, EveryPluginExportsExactlyItsFactories) {
  ASSERT_FALSE(harness::Deliverables().empty());
  for (const harness::DeliverableSpec& deliverable : harness::Deliverables()) {
    SCOPED_TRACE(deliverable.strLibrary);
    std::set<std::string> wanted(deliverable.extraExports.begin(), deliverable.extraExports.end());
    for (const harness::ModuleSpec& module : deliverable.modules) wanted.insert(module.strFactory);
    std::set<std::string> exported;
    std::string strError;
    ASSERT_TRUE(ExportedSymbols(ReadLibrary(PathOf(deliverable.strLibrary)), exported, strError)) << strError;
    EXPECT_EQ(exported, wanted);
  }
}

TEST_F(LibraryFile, TheImageLibraryExportsItsCreationFunctionsAndTheTestControl) {
  std::set<std::string> exported;
  std::string strError;
  ASSERT_TRUE(ExportedSymbols(ReadLibrary(PathOf("libMediabank2.so")), exported, strError)) << strError;
  EXPECT_EQ(exported, (std::set<std::string>{"CreateIImageByPath", "CreateGrayIImageByPath", "CreateIImageByData",
                                             "CreateStaticIImageByData", "MediabankStandInControl"}));
}

TEST_F(LibraryFile, TheSymbolReaderRefusesBrokenFiles) {
  std::string file = ReadLibrary(PathOf("libmistvale_testplugin.so"));
  std::set<std::string> names;
  std::string strError;
  ASSERT_TRUE(ExportedSymbols(file, names, strError));
  EXPECT_TRUE(names.count("CreateTestTicker"));
  const std::string broken[] = {file.substr(0, 40), file.substr(0, file.size() / 2), std::string("\x7F" "ELF", 4)};
  for (const std::string& b : broken) {
    names.clear();
    EXPECT_FALSE(ExportedSymbols(b, names, strError));
  }
}

TEST_F(LibraryFile, TextsStoredScrambledAreNotInThePluginInPlainForm) {
  for (const char* szLibrary : {"libmistvale_testplugin.so", "libmistvale_testplugin2.so"}) {
    SCOPED_TRACE(szLibrary);
    const std::string file = ReadLibrary(PathOf(szLibrary));
    // The plug-in writes these with MV_TEXT; plain texts it writes as they are.
    for (const std::string& strPlain : {std::string("lua_Test_") + "Scrambled", std::string("stored ") + "scrambled",
                                       std::string("/C0") + "2"}) {
      EXPECT_EQ(file.find(strPlain), std::string::npos) << strPlain;
    }
    EXPECT_NE(file.find(Scramble("stored scrambled").text), std::string::npos);
    EXPECT_NE(file.find("lua_Test_FireGodBless"), std::string::npos);
  }
  // The plug-in answers the scrambled texts in plain form at run time.
  LoadAndStart("TestPlugin");
  EXPECT_EQ(LuaString("lua_Test_Scrambled()"), "stored scrambled");
}

// A module key the plug-ins store scrambled is in no plug-in in plain form
// (a key some plug-in keeps plain is marked so in protocol/Keys.h).
TEST_F(LibraryFile, KeysStoredScrambledAreInNoPluginInPlainForm) {
  for (const char* szLibrary : {"libLogonry.so", "libPlaycore.so", "libItemwise.so", "libChartwise.so", "libGearwright.so", "libRealmworks.so"}) {
    SCOPED_TRACE(szLibrary);
    const std::string file = ReadLibrary(PathOf(szLibrary));
    for (const keys::stKeyRow& row : keys::kAll) {
      if (row.eStored != keys::Stored::scrambled) continue;
      // As a text of its own: not the tail of a longer name (a class name
      // of the debug information, such as IInputMgr).
      const std::string strText = std::string(row.szText) + '\0';
      bool bPlain = false;
      for (std::size_t n = file.find(strText); n != std::string::npos && !bPlain; n = file.find(strText, n + 1)) {
        const char chBefore = n == 0 ? '\0' : file[n - 1];
        bPlain = !(std::isalnum(static_cast<unsigned char>(chBefore)) || chBefore == '_' || chBefore == '.');
      }
      EXPECT_FALSE(bPlain) << row.szText;
    }
  }
}

}  // namespace
