// The login deliverable's surfaces: its client states, the records of the
// events it handles, well-formed role lists and replies to mutate, and the
// files of the client folder it reads at start.
#include "fuzz/core/Session.h"
#include "login/account/AccountLoginTexts.h"
#include "login/actor/ActorLoginTexts.h"
#include "login/manager/LoginTexts.h"
#include "protocol/Events.h"
#include "protocol/login/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

std::string RoleEntry(fuzz::CRandom& rng, int i) {
  std::string e(login_msg::kRoleEntrySize, '\0');
  const std::string strName = rng.Chance(70) ? "Role" + std::to_string(i) : rng.Text();
  e.replace(0, std::min<std::size_t>(strName.size(), 32), strName.substr(0, 32));
  Put32(e, 32, 100 + i);
  e[44] = static_cast<char>(rng.Int(0, 6));
  e[45] = static_cast<char>(rng.Chance(50) ? 80 : rng.Int(0, 90));
  Put16(e, 46, rng.Int(1, 150));
  e[48] = static_cast<char>(rng.Int(1, 3));
  e[49] = static_cast<char>(rng.Int(1, 2));
  Put32(e, 51, rng.Chance(50) ? 101 : rng.Int(0, 300));
  const int nLooks = rng.Int(0, 19);
  Put32(e, 55, nLooks);
  for (int j = 0; j < nLooks; ++j) Put32(e, 59 + static_cast<std::size_t>(j) * 319 + 8, rng.Pick(std::vector<int>{5001, 5002, 14110000}));
  Put16(e, 6120, rng.Chance(50) ? 0 : 600);
  Put32(e, 6124, 1700000000 - i);
  Put16(e, 6142, rng.Pick(std::vector<int>{1, 10001, 10082, 81, 0}));
  return e;
}

std::string RoleList(fuzz::CRandom& rng) {
  std::string b(login_msg::kRoleListBlockSize, '\0');
  const int n = rng.Int(0, 12);
  Put16(b, 0, n);
  for (int i = 0; i < n; ++i) b.replace(2 + static_cast<std::size_t>(i) * login_msg::kRoleEntrySize, login_msg::kRoleEntrySize, RoleEntry(rng, i));
  b[73754] = static_cast<char>(rng.Int(0, 9));
  Put32(b, 73755, rng.Chance(50) ? 0 : 1699990000);
  b[73759] = 10, b[73760] = 1;
  b[73787] = 10, b[73788] = static_cast<char>(rng.Int(0, 2));
  Put32(b, 73791, 1700000000);
  return b;
}

// A login result: success with a role list, or one of the result codes.
std::string LoginResult(fuzz::CRandom& rng) {
  std::string body(login_msg::kLoginResultSize, '\0');
  const int nCode = rng.Pick(std::vector<int>{0, 0, 1035, 21220, 21222, 21229, 21230, 7});
  Put16(body, 0, nCode);
  if (nCode == 0) body.replace(2, login_msg::kRoleListBlockSize, RoleList(rng));
  if (nCode == 21220) {
    Put32(body, 2, static_cast<std::int32_t>(rng.BoundaryInt(4)));
    body[6] = static_cast<char>(rng.Pick(std::vector<int>{7, 18, 100, 9}));
  }
  if (nCode == 21230) Put16(body, 2, rng.Pick(std::vector<int>{1152, 1153, 1154}));
  return body;
}

std::string Code(fuzz::CRandom& rng, std::size_t nSize, std::vector<int> codes) {
  std::string body(nSize, '\0');
  Put16(body, 0, rng.Pick(codes));
  return body;
}

void SetState(fuzz::CSession& s, const char* szScrambled) {
  s.Host().ModuleMgr().SetState(std::string(UnscrambleText(szScrambled)));
}

void GiveRoles(fuzz::CSession& s) {
  std::string block = RoleList(s.Rng());
  s.Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
}

std::string IpLocations(fuzz::CRandom& rng) {
  const int n = rng.Int(0, 4);
  std::string file(4 + 28 * static_cast<std::size_t>(n), '\0');
  Put32(file, 0, n);
  for (int i = 0; i < n; ++i) {
    const std::size_t o = 4 + 28 * static_cast<std::size_t>(i);
    Put32(file, o, 0x0A000000u + static_cast<std::uint32_t>(i) * 0x10000u);
    Put32(file, o + 4, 0x0A00FFFFu + static_cast<std::uint32_t>(i) * 0x10000u);
    file.replace(o + 8, 4, "浙江");
    file.replace(o + 15, 4, rng.Chance(50) ? "杭州" : "NULL");
  }
  return file;
}

std::string ServerList(fuzz::CRandom& rng) {
  std::string s = "ServerList = {\n";
  const int n = rng.Int(0, 4);
  for (int i = 0; i < n; ++i) {
    s += "  { group = " + std::string(rng.Chance(70) ? "'East'" : "'" + rng.Text().substr(0, 8) + "'") +
         ", name = 'Zone" + std::to_string(i) + "', id = " + std::to_string(rng.BoundaryInt(4)) +
         ", addr = { '10.0.0." + std::to_string(i) + ":" + std::to_string(rng.Int(0, 70000)) + "' } },\n";
  }
  return s + "}\n";
}

// Files the modules read when they start: a stop and a start reads them again.
void Restart(fuzz::CSession& s) {
  s.Host().Stop();
  s.Host().Start();
}

}  // namespace

MV_FUZZ_TARGET() {
  fuzz::stTarget t("Logonry");
  t.prepare = [](fuzz::CSession& s) {
    // Tables the character screen and the account login read, so their
    // paths are reached; the fuzzed records do the rest.
    auto& looks = s.Host().RecordLoader().AddTable(UnscrambleText(login_texts::kRoleLookTable), 64);
    std::string look(64, '\0');
    look[32] = 1, look[33] = 1, look[47] = 1;
    look.replace(48, 3, "101");
    looks.AddRow(look);
    auto& profs = s.Host().RecordLoader().AddTable(UnscrambleText(login_texts::kProfessionTable), 1 + 150 * 52);
    std::string prof(1 + 150 * 52, '\0');
    Put16(prof, 1, 1);
    profs.AddRow(prof);
    s.Host().RecordLoader().AddTable(UnscrambleText(login_texts::kLookPartTable), 247).AddRow(std::string(247, '\0'));
    auto& places = s.Host().RecordLoader().AddTable(UnscrambleText(actor_texts::kLocationTable), 34);
    std::string place(34, '\0');
    Put16(place, 0, 1);
    places.AddRow(place);
    auto& bans = s.Host().RecordLoader().AddTable(UnscrambleText(account_texts::kBanReasonTable), 48);
    std::string ban(48, '\0');
    ban[0] = 7;
    ban.replace(16, 8, "it's \\'x");
    bans.AddRow(ban);
  };
  t.AddState("login", [](fuzz::CSession& s) { SetState(s, login_texts::kStateLogin); });
  t.AddState("roles", [](fuzz::CSession& s) {
    GiveRoles(s);
    SetState(s, login_texts::kStateSelectRole);
  });
  t.AddState("game", [](fuzz::CSession& s) {
    GiveRoles(s);
    SetState(s, login_texts::kStateGame);
  });

  t.AddReplies(login_msg::kReplySizes);
  t.AddSample(1, &LoginResult);
  t.AddCount(1, 2, 2, static_cast<int>(login_msg::kMaxRoles));
  t.AddSample(login_msg::kRoleCreate, [](fuzz::CRandom& rng) {
    std::string body = Code(rng, login_msg::kCreateReplySize, {0, 1021, 21223, 21232, 21224, 21225, 21228});
    body.replace(2, login_msg::kRoleEntrySize, RoleEntry(rng, 9));
    return body;
  });
  t.AddSample(login_msg::kRoleDelete, [](fuzz::CRandom& rng) {
    std::string body = Code(rng, login_msg::kDeleteReplySize, {0, 21237, 5});
    body.replace(2, 5, "Role0");
    return body;
  });
  t.AddSample(login_msg::kRoleName, [](fuzz::CRandom& rng) { return Code(rng, login_msg::kNameReplySize, {0, 21228, 1033, 21223}); });
  t.AddSample(login_msg::kRoleEnter, [](fuzz::CRandom& rng) {
    return Code(rng, login_msg::kEnterWorldRecordSize, {0, 21219, 21221, 1035});
  });
  t.AddSample(login_msg::kRoleRequest, [](fuzz::CRandom& rng) {
    std::string body(login_msg::kRoleReqReplySize, '\0');
    body[4] = static_cast<char>(rng.Int(1, 3));
    Put32(body, 13, static_cast<std::int32_t>(rng.BoundaryInt(4)));
    return body;
  });

  // Records one module hands another, and host events with plain values.
  t.AddEvent({2200, 3, 1, login_msg::kRoleListBlockSize});
  t.AddEvent({2200, 6, 1, login_msg::kRoleEntrySize});
  t.AddSample(-2200 * 100000 - 3, &RoleList);
  t.AddCount(-2200 * 100000 - 3, 0, 2, static_cast<int>(login_msg::kMaxRoles));
  t.AddCount(-2200 * 100000 - 3, 2 + 55, 4, 19);
  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{{2, 2}, {2200, 2}, {2200, 4}, {2200, 5}, {3, 16}, {2200, 13},
                                                              {501, 501}, {3500, 124}, {2200, 7}, {2200, 8}, {2200, 9},
                                                              {2200, 10}, {5700, 5704}}) {
    t.AddEvent({nClass, nId});
  }

  t.AddFile(UnscrambleText(login_texts::kIpLocationFile), &IpLocations, &Restart);
  t.AddFile("ui/serverlist.lua", &ServerList, [](fuzz::CSession& s) {
    Restart(s);
    s.Host().SendEvent(2200, 2);
  });
  t.AddFile("config/login.dat", [](fuzz::CRandom& rng) { return std::to_string(rng.BoundaryInt(4)); },
            [](fuzz::CSession& s) { s.Host().SendEvent(2700, login_msg::kConnectionId, 9); });
  t.AddFile("NetBarConfig.ini",
            [](fuzz::CRandom& rng) { return "[NetBarConfig]\nNetBarLevel=" + std::to_string(rng.BoundaryInt(4)) + "\n"; },
            [](fuzz::CSession& s) { s.Host().SendEvent(2700, login_msg::kConnectionId, 9); });
  t.AddFile("config/systemconfig.ini",
            [](fuzz::CRandom& rng) { return "[System]\nnIsSendRSInfo=" + std::to_string(rng.BoundaryInt(4)) + "\n"; },
            &Restart);
  return t;
}
