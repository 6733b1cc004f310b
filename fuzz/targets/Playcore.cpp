// The game-logic deliverable's surfaces: the game state after a world
// entry (and the login state, where most of it waits), the records of the
// messages it handles with well-formed samples, and the files of the
// client folder it reads.
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <thread>
#include <memory>

#include "fuzz/core/GarbagePeer.h"
#include "fuzz/core/Session.h"
#include "peers/ResDlPeer.h"
#include "protocol/Keys.h"
#include "protocol/game/Messages.h"
#include "protocol/login/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;
using testsupport::Put64;

std::string EnterWorld(fuzz::CRandom& rng) {
  std::string body(login_msg::kEnterWorldRecordSize, '\0');
  body[6] = static_cast<char>(rng.Int(0, 9));
  Put16(body, login_msg::kEnterWorldMapHigh, rng.Pick(std::vector<int>{0, 1, 5, 9999, 10000, 65535}));
  Put16(body, login_msg::kEnterWorldMapLow, rng.Pick(std::vector<int>{1, 901, 904, 9999, 10000}));
  body[login_msg::kEnterWorldFirstEntry] = static_cast<char>(rng.Int(0, 1));
  return body;
}

std::string MapChange(fuzz::CRandom& rng) {
  std::string body(game_msg::kMapChangeRecordSize, '\0');
  Put16(body, 0, rng.Pick(std::vector<int>{0, 1, 5, 10000}));
  Put16(body, 2, rng.Pick(std::vector<int>{1, 902, 10001 % 10000}));
  Put32(body, 4, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put32(body, 8, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  body[13] = static_cast<char>(rng.Int(0, 3));
  return body;
}

std::string Awards(fuzz::CRandom& rng) {
  std::string body(game_msg::kAwardReplySize, '\0');
  body[2] = static_cast<char>(rng.Int(0, 2));
  const int n = rng.Int(0, game_msg::kMaxAwards);
  body[4] = static_cast<char>(n);
  for (int i = 0; i < n; ++i) {
    const std::size_t o = 5 + static_cast<std::size_t>(i) * game_msg::kAwardRecordSize;
    Put64(body, o, 1000 + i);
    body[o + 8] = static_cast<char>(rng.Int(0, 3));
  }
  return body;
}

std::string LinkRecord(fuzz::CRandom& rng) {
  std::string record(game_msg::kLinkRecordSize, '\0');
  record[23] = 5;
  const int n = rng.Int(0, 3);
  record[24] = static_cast<char>(n);
  for (int i = 0; i < n; ++i) {
    const std::size_t o = 25 + static_cast<std::size_t>(i) * game_msg::kLinkEntrySize;
    Put32(record, o, rng.Int(0, 2));
    Put32(record, o + 12, rng.Chance(70) ? rng.Int(0, 8) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
    Put32(record, o + 16, rng.Chance(70) ? 8 : static_cast<std::int32_t>(rng.BoundaryInt(4)));
    Put64(record, o + 20 + 4, static_cast<std::int64_t>(rng.Chance(50) ? rng.Next() : 1700000000));
  }
  return record;
}

std::string AntiBot(fuzz::CRandom& rng) {
  std::string body(game_msg::kAntiBotRecordSize, '\0');
  body[4] = static_cast<char>(rng.Int(1, 2));
  body[13] = static_cast<char>(rng.Int(0, 9));
  Put16(body, 19, rng.Int(1, 2));
  Put32(body, 21, rng.Chance(70) ? rng.Int(0, 64) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put16(body, 4121, rng.Int(0, 6));
  return body;
}

std::string Small(fuzz::CRandom& rng, std::vector<std::string> heads) {
  std::string body(game_msg::kSmallReplySize, '\0');
  const std::string head = rng.Pick(heads);
  body.replace(0, head.size(), head);
  return body;
}

void EnterTheWorld(fuzz::CSession& s) {
  s.Host().ModuleMgr().SetState("stateGame");
  std::string body = EnterWorld(s.Rng());
  s.Host().DeliverMessage(login_msg::kRoleEnter, body, 1);
}

void Restart(fuzz::CSession& s) {
  s.Host().Stop();
  s.Host().Start();
}

std::string Ini(fuzz::CRandom& rng, const char* szSection, std::vector<const char*> keys) {
  std::string s = std::string("[") + szSection + "]\n";
  for (const char* szKey : keys) {
    if (rng.Chance(80)) s += std::string(szKey) + "=" + std::to_string(rng.BoundaryInt(4)) + "\n";
  }
  return s;
}

// ---- the local downloader, answering garbage

std::unique_ptr<fuzz::CGarbagePeer> g_pPeer;

void WriteText(const char* szPath, const std::string& strText) { std::ofstream(szPath, std::ios::binary) << strText; }

// A light client with package 1 present and 2 and 3 to fetch, whose
// downloader is the garbage peer.
void StartDownloader(fuzz::CSession& s) {
  g_pPeer = std::make_unique<fuzz::CGarbagePeer>();
  if (!g_pPeer->Start()) s.Finding("the garbage peer cannot listen on loopback");
  WriteText("resdl.cfg", "[ClientDown]\nRedVersion=1\nPort1=" + std::to_string(g_pPeer->Port()) + "\n");
  std::filesystem::create_directories("ResPackage");
  WriteText("ResPackage/ResPackage.cfg", "1.pkg 4096\n");
  WriteText("PkgToMap.txt", "1 7 11 101 102\n2 7 12 201\n3 7 13 301 302 98\n");
  WriteText("ResPackage/2.pkg", "pkg");
  Restart(s);
}
void StopDownloader(fuzz::CSession& s) {
  s.Host().Stop();
  std::printf("peer served %d connections\n", g_pPeer->Connections());
  g_pPeer.reset();
}

void DownloaderCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  std::vector<std::string> samples;
  const int nFrames = rng.Int(1, 4);
  for (int i = 0; i < nFrames; ++i) {
    switch (rng.Below(4)) {
      case 0: samples.push_back(testsupport::CResDlPeer::HeartbeatFrame()); break;
      case 1: samples.push_back(testsupport::CResDlPeer::Frame(static_cast<std::int32_t>(rng.BoundaryInt(4)), rng.Bytes(rng.Below(40)))); break;
      default:
        samples.push_back(testsupport::CResDlPeer::StatusFrame(rng.Int(-1, 4), rng.Int(0, 5), static_cast<std::int32_t>(rng.BoundaryInt(4)),
                                                               static_cast<std::int32_t>(rng.BoundaryInt(4)), rng.Text()));
    }
  }
  s.Describe("downloader: " + g_pPeer->SetGarbage(rng, samples, 300));
  // The link connects, backs off and reconnects on the host's clock.
  for (int i = 0; i < 6; ++i) {
    s.Frames(5000);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

MV_FUZZ_TARGET() {
  fuzz::stTarget t("Playcore");
  t.prepare = [](fuzz::CSession& s) {
    s.Host().AddStandIn("LoginMgr");
    s.Host().AddStandIn(keys::kMapData);
  };
  t.AddState("game", &EnterTheWorld);
  t.AddState("login", [](fuzz::CSession& s) { s.Host().ModuleMgr().SetState("login"); });

  t.AddReplies(game_msg::kReplySizes);
  t.AddSample(login_msg::kRoleEnter, &EnterWorld);
  t.AddSample(game_msg::kReEnter, &EnterWorld);
  t.AddSample(game_msg::kMapChange, &MapChange);
  t.AddSample(game_msg::kAward, &Awards);
  t.AddCount(game_msg::kAward, 4, 1, game_msg::kMaxAwards);
  t.AddSample(game_msg::kLinkButton, &LinkRecord);
  t.AddCount(game_msg::kLinkButton, 24, 1, game_msg::kMaxLinkEntries);
  t.AddSample(game_msg::kAntiBot, &AntiBot);
  t.AddCount(game_msg::kAntiBot, 4121, 2, 5);
  t.AddSample(login_msg::kOptions, [](fuzz::CRandom& rng) {
    return Small(rng, {std::string("\x37\x01\x01\x00", 4), std::string("\x37\x02\x01\x01", 4)});
  });
  t.AddSample(game_msg::kServerFlag, [](fuzz::CRandom& rng) {
    std::string body = Small(rng, {std::string("\x00\x00\x05", 3)});
    body[164] = static_cast<char>(rng.Int(0, 2));
    return body;
  });
  t.AddSample(game_msg::kQualitySetup, [](fuzz::CRandom& rng) {
    std::string body(game_msg::kSmallReplySize, '\0');
    Put32(body, 0, static_cast<std::int32_t>(rng.BoundaryInt(4)));
    Put32(body, 4, static_cast<std::int32_t>(rng.BoundaryInt(4)));
    return body;
  });

  t.AddScriptShape("lua_ReadIniInt", "ptt");
  t.AddScriptShape("lua_WriteIniInt", "pttn");
  t.AddScriptShape("lua_RoleConfig_Get", "t");
  t.AddScriptShape("lua_RoleConfig_Set", "tn");

  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{{3500, 2}, {3500, 3}, {3500, 4}, {501, 501}, {4200, 19},
                                                              {3300, 8}, {2, 201}}) {
    t.AddEvent({nClass, nId});
  }

  t.AddFile("config/systemconfig.ini",
            [](fuzz::CRandom& rng) { return Ini(rng, "SystemConfig", {"DisplayMode", "Windowed", "LimitTask", "Music"}); },
            &Restart);
  t.AddFile("systemconfig.ini",
            [](fuzz::CRandom& rng) { return Ini(rng, "SystemConfig", {"DisplayMode", "SelfNameMode", "HotKey0", "Volume"}); },
            &Restart);
  t.AddFile("RoleConfig.txt",
            [](fuzz::CRandom& rng) { return "a=" + std::to_string(rng.BoundaryInt(4)) + "\nb=2\n" + rng.Text() + "\n"; },
            [](fuzz::CSession& s) {
              s.Lua("host.call('Playcore', 'GetRoleConfig', 'a')");
              s.Lua("host.call('Playcore', 'SetRoleConfig', 'b', 3)");
            });
  t.AddFile("res/uires/uifile/credit.txt",
            [](fuzz::CRandom& rng) { return "PosX=" + std::to_string(rng.BoundaryInt(4)) + "\nline one\n" + rng.Text() + "\n"; },
            &Restart);
  t.AddFile("resdl.cfg", [](fuzz::CRandom& rng) { return Ini(rng, "ClientDown", {"RedVersion", "Port1", "Port2", "MinTipsNetSpeed"}); },
            &Restart);
  t.AddFile("ResPackage/ResPackage.cfg", [](fuzz::CRandom& rng) { return std::to_string(rng.Int(-1, 5)) + ".pkg 4096\n2.pkg\n"; },
            &Restart);
  t.AddFile("PkgToMap.txt",
            [](fuzz::CRandom& rng) {
              return "1 7 11 101 102\n" + std::to_string(rng.BoundaryInt(4)) + " 7 12 " + std::to_string(rng.BoundaryInt(4)) + "\n";
            },
            &Restart);

  t.AddCustom("peer-downloader", &DownloaderCase, &StartDownloader, &StopDownloader);
  return t;
}
