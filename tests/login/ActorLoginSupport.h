#pragma once
// Set-up of the character screen tests: Logonry with a server list, the
// record tables the screen reads and roles with look parts.
#include <string>
#include <vector>

#include "host/ui/UICallbacks.h"
#include "login/actor/ActorLoginTexts.h"
#include "platform/Files.h"
#include "tests/login/LoginTestSupport.h"

namespace actortest {
using testsupport::Put16;
using testsupport::Put32;

struct LookPart {
  int nPart = 0;
  int nColour = 0;
};

// A role entry with look items, model value and privilege byte.
inline std::string RoleWithLooks(const logintest::RoleSpec& role, const std::vector<LookPart>& looks = {},
                                 int nModelValue = 0, int nPrivilege = 0) {
  std::string e = logintest::RoleEntry(role);
  Put32(e, 55, static_cast<std::uint32_t>(looks.size()));
  for (std::size_t j = 0; j < looks.size(); ++j) {
    Put32(e, 59 + j * 319 + 8, static_cast<std::uint32_t>(looks[j].nPart));
    e[59 + j * 319 + 29] = static_cast<char>(looks[j].nColour);
  }
  Put16(e, 6120, static_cast<std::uint32_t>(nModelValue));
  e[6145] = static_cast<char>(nPrivilege);
  return e;
}

inline std::string RoleBlock(const std::vector<std::string>& entries) {
  std::string b = logintest::RoleListBlock({}, static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) b.replace(2 + i * login_msg::kRoleEntrySize, login_msg::kRoleEntrySize, entries[i]);
  return b;
}

class ActorLoginTest : public logintest::LoginTest {
 protected:
  void BeforeStart() override {
    const std::string strList =
        "ServerList = {\n"
        "  { group = 'East', name = 'East One', id = 1, addr = { '10.0.0.1:7001' } },\n"
        "  { group = 'East', name = 'East Two', id = 2, addr = { '10.0.0.2:7002' } },\n"
        "}\n";
    platform::WriteFileAtomic(UnscrambleText(login_texts::kServerListScript1), strList.data(), strList.size());
    AddTables();
  }

  // Role looks {prof, body, hidden, number}; professions 1 to 3 (levels 1
  // and 10 of profession 1); look parts {id, kind}; map locations.
  void AddTables() {
    auto& looks = Host().RecordLoader().AddTable(UnscrambleText(login_texts::kRoleLookTable), 64);
    struct Look {
      int nProf, nBody, nHidden;
      const char* szNumber;
    } lookRows[] = {{1, 1, 0, "101"}, {0, 1, 0, "102"}, {1, 1, 1, "103"}, {2, 1, 0, "201"}, {1, 2, 0, "111"}};
    for (const Look& l : lookRows) {
      std::string row(64, '\0');
      row[32] = static_cast<char>(l.nProf);
      row[33] = static_cast<char>(l.nBody);
      row[38] = static_cast<char>(l.nHidden);
      row[47] = 1;
      row.replace(48, std::string(l.szNumber).size(), l.szNumber);
      looks.AddRow(row);
    }
    auto& profs = Host().RecordLoader().AddTable(UnscrambleText(login_texts::kProfessionTable), 1 + 150 * 52);
    std::string prof1(1 + 150 * 52, '\0');
    auto entry = [&prof1](int i, int nLevel, int a, int b, int c, int d, int nHp, int nMp) {
      const std::size_t o = 1 + static_cast<std::size_t>(i) * 52;
      Put16(prof1, o, static_cast<std::uint32_t>(nLevel));
      Put16(prof1, o + 2, static_cast<std::uint32_t>(a));
      Put16(prof1, o + 4, static_cast<std::uint32_t>(b));
      Put16(prof1, o + 6, static_cast<std::uint32_t>(c));
      Put16(prof1, o + 8, static_cast<std::uint32_t>(d));
      Put32(prof1, o + 10, static_cast<std::uint32_t>(nHp));
      Put32(prof1, o + 14, static_cast<std::uint32_t>(nMp));
    };
    entry(0, 1, 10, 11, 12, 13, 500, 300);
    entry(1, 10, 20, 21, 22, 23, 900, 600);
    profs.AddRow(prof1);
    profs.AddRow(std::string());
    profs.AddRow(std::string());
    auto& parts = Host().RecordLoader().AddTable(UnscrambleText(login_texts::kLookPartTable), 247);
    for (auto [nId, nKind] : std::vector<std::pair<int, int>>{{5001, 1}, {5002, 18}, {14120500, 3}, {14110000, 3}}) {
      std::string row(247, '\0');
      Put32(row, 0, static_cast<std::uint32_t>(nId));
      row[49] = static_cast<char>(nKind);
      parts.AddRow(row);
    }
    auto& places = Host().RecordLoader().AddTable(UnscrambleText(actor_texts::kLocationTable), 34);
    for (auto [nKey, szText] : std::vector<std::pair<int, const char*>>{{1, "长安城"}, {82, "演武场"}}) {
      std::string row(34, '\0');
      Put16(row, 0, static_cast<std::uint32_t>(nKey));
      row.replace(2, std::string(szText).size(), szText);
      places.AddRow(row);
    }
  }

  // The roles arrive and the client is on the character screen.
  void EnterRoleScreen(const std::vector<std::string>& entries) {
    std::string block = RoleBlock(entries);
    Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
    SetState(login_texts::kStateSelectRole);
  }
  void EnterRoleScreen(const std::vector<logintest::RoleSpec>& roles) {
    std::vector<std::string> entries;
    for (const auto& r : roles) entries.push_back(RoleWithLooks(r));
    EnterRoleScreen(entries);
  }

  static std::string Fn(const char* szScrambled) { return UnscrambleText(szScrambled); }
  // A field of a table a script function returns: Field("RoleInfo(0)", kKeyName).
  std::string FieldText(const std::string& strCall, const char* szKey) {
    return LuaString("tostring(" + strCall + "." + Fn(szKey) + ")");
  }
  double FieldNumber(const std::string& strCall, const char* szKey) {
    return LuaNumber(strCall + "." + Fn(szKey));
  }
  int ModuleId() { return Host().Module("Logonry.ActorLogin")->GetId(); }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& box : Boxes()) out.push_back(box.Text("text"));
    return out;
  }
};

}  // namespace actortest
