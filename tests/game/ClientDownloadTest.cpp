// The client-download module through the stand-in host, with the local
// downloader played by a loopback peer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/ByteReader.h"
#include "protocol/Keys.h"
#include "contracts/Playcore.h"
#include "host/ui/UIVar.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Socket.h"
#include "tests/game/PlaycoreTest.h"
#include "peers/ResDlPeer.h"

namespace gametest {
namespace {

using testsupport::CResDlPeer;
using testsupport::stPeerFrame;

constexpr const char* kTip = "UI.gameui.ClientDowntips";

// Message 159 as the server reads it.
std::string ReadyMapsBody(bool bLight, const std::vector<int>& maps) {
  std::string body(5 + 2 * maps.size(), '\0');
  body[0] = bLight ? 1 : 0;
  Put32(body, 1, static_cast<std::int64_t>(maps.size()));
  for (std::size_t i = 0; i < maps.size(); ++i) Put16(body, 5 + 2 * i, maps[i]);
  return body;
}

int ClosedPort() {
  int nPort = 0;
  platform::CloseSocket(platform::TcpListenLoopback(0, &nPort));
  return nPort;
}

class ClientDownloadTest : public PlaycoreTest {
 protected:
  ClientDownloadTest() { m_bStartInSetUp = false; }
  void BeforeStart() override {
    Host().UI().AddControl(kTip);
    // Map names (16-bit key, text from byte 2) and maps (32-bit key, the
    // map's resource id at byte 39).
    harness::CRecordTable& names = Host().ResourceMgr().AddTable(0, 34);
    for (const auto& [nId, szName] : std::vector<std::pair<int, const char*>>{
             {101, "Stonebridge"}, {201, "Mistwood"}, {301, "Ashfall"}, {98, "Haven"}}) {
      std::string row(34, '\0');
      Put16(row, 0, nId);
      row.replace(2, std::string(szName).size(), szName);
      names.AddRow(row);
    }
    harness::CRecordTable& maps = Host().ResourceMgr().AddTable(12, 48);
    for (const auto& [nMap, nRes] : std::vector<std::pair<int, int>>{{50001, 201}, {50002, 101}, {50003, 999}}) {
      std::string row(48, '\0');
      Put32(row, 0, nMap);
      Put16(row, 39, nRes);
      maps.AddRow(row);
    }
  }
  void TearDown() override {
    HostTest::TearDown();
    m_peer.Stop();
  }

  // A light client with package 1 present and 2 and 3 to fetch; the
  // downloader listens behind a closed first port.
  void WriteLightClient(const std::string& strExtraCfg = "") {
    ASSERT_TRUE(m_peer.Start());
    m_folder.Write("resdl.cfg", "[ClientDown]\nRedVersion=1\nPort1=" + std::to_string(ClosedPort()) +
                                    "\nPort2=" + std::to_string(m_peer.Port()) + "\n" + strExtraCfg);
    m_folder.Write("ResPackage/ResPackage.cfg", "1.pkg 4096\n");
    m_folder.Write("PkgToMap.txt", "1 7 11 101 102\n2 7 12 201\n3 7 13 301 302 98\n");
    m_folder.Write("ResPackage/2.pkg", "pkg");
    m_folder.Write("ResPackage/3.pkg", "pkg");
  }
  void Start() { LoadAndStart("Playcore"); }

  IClientDownload* Cd() { return ModuleAs<IClientDownload>(Host().Module("ClientDownload")); }

  // Message 159 cut to what its count covers.
  std::string LastReadyMaps() const {
    const std::vector<std::string> bodies = Sent(159);
    if (bodies.empty()) return "";
    const std::int64_t nCount = CByteReader(bodies.back().data(), bodies.back().size()).I32(1);
    return bodies.back().substr(0, 5 + 2 * static_cast<std::size_t>(nCount));
  }
  // (3500, 126, kind, value) events, as {kind, value}.
  std::vector<std::pair<std::int64_t, std::int64_t>> DownloadEvents() const {
    std::vector<std::pair<std::int64_t, std::int64_t>> events;
    for (const harness::RecordedCall& call : Events("SendEvent", 3500, 126)) events.push_back({call.Int("p1"), call.Int("p2")});
    return events;
  }
  std::vector<std::string> Texts(int nStyle) const {
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) {
      if (call.Int("style") == nStyle) texts.push_back(call.Text("text"));
    }
    return texts;
  }
  std::string TipText() {
    stUIVar var;
    return Host().UI().Control(kTip)->Lookup(UIVAR_TEXT, 0, var) ? var.strValue : "";
  }
  std::vector<std::string> PeerFrames(std::int32_t nType) const {
    std::vector<std::string> bodies;
    for (const stPeerFrame& frame : m_peer.Frames()) {
      if (frame.nType == nType) bodies.push_back(frame.body);
    }
    return bodies;
  }
  // The packages asked for since the last package list: a request may
  // also slip out just before the list, when the connection is new.
  std::vector<std::int64_t> RequestedIds() const {
    std::vector<std::int64_t> ids;
    for (const stPeerFrame& frame : m_peer.Frames()) {
      if (frame.nType == 9528) ids.clear();
      if (frame.nType == 9529) ids.push_back(CByteReader(frame.body.data(), frame.body.size()).I32(0));
    }
    return ids;
  }

  // Runs frames that do not move the clock until the predicate holds (or a
  // few seconds of real time have passed): the network thread works in
  // real time meanwhile.
  bool Pump(const std::function<bool()>& predicate) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
      Host().Frame(0);
      if (predicate()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // A tip text that shows the module has read everything sent before it.
  void SendMarker(const std::string& strMarker) {
    ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(0, 3, 0, 0, strMarker)));
    ASSERT_TRUE(Pump([&] { return TipText().find(strMarker) != std::string::npos; })) << TipText();
  }
  // The current request is repeated exactly nMs later, not before.
  void ExpectRequestAgainAfter(std::uint32_t nMs) {
    const std::size_t nRequests = RequestedIds().size();
    Host().Frame(nMs - 1);
    SendMarker("waiting #" + std::to_string(nRequests));
    EXPECT_EQ(RequestedIds().size(), nRequests);
    Host().Frame(1);
    ASSERT_TRUE(Pump([&] { return RequestedIds().size() == nRequests + 1; }));
  }
  // Lets the first reconnect wait run out; the downloader then has the
  // package list and the first request.
  void Connect() {
    Host().Frame(10000);
    ASSERT_TRUE(Pump([&] { return !PeerFrames(9528).empty() && !RequestedIds().empty(); }));
  }

  CResDlPeer m_peer;
};

TEST_F(ClientDownloadTest, CompleteOrFullClientsDownloadNothing) {
  const struct {
    const char* szName;
    const char* szCfg;     // null: no resdl.cfg
    bool bMarker;          // "./mapalready" present before the start
    bool bMissing;         // PkgToMap lists a package that is not present
    const char* szMarker;  // the marker's text after the start
    std::size_t nMessages;
  } cases[] = {
      {"no config", nullptr, false, true, nullptr, 1},
      {"full client", "[ClientDown]\nRedVersion=0\n", false, true, nullptr, 1},
      {"marker present", "[ClientDown]\nRedVersion=1\n", true, true, "3\n", 1},
      // Every package present: complete now, for this and later starts.
      {"nothing missing", "[ClientDown]\nRedVersion=1\n", false, false, "2\n", 2},
  };
  bool bFirst = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    if (!bFirst) {
      TearDown();
      platform::DeleteFile("mapalready");
      platform::DeleteFile("resdl.cfg");
      SetUp();
    }
    bFirst = false;
    if (c.szCfg) m_folder.Write("resdl.cfg", c.szCfg);
    if (c.bMarker) m_folder.Write("mapalready", "3\n");
    m_folder.Write("ResPackage/ResPackage.cfg", "1.pkg\n");
    m_folder.Write("PkgToMap.txt", c.bMissing ? "1 0 11 101 102\n2 0 12 201\n" : "1 0 11 101 102\n");
    Start();
    EXPECT_FALSE(Cd()->IsLightClient());
    ASSERT_EQ(Sent(159).size(), c.nMessages);
    for (const std::string& body : Sent(159)) EXPECT_EQ(body.substr(0, 5), ReadyMapsBody(false, {}));
    std::string strMarker;
    EXPECT_EQ(platform::ReadWholeFile("mapalready", strMarker), c.szMarker != nullptr);
    if (c.szMarker) {
      EXPECT_EQ(strMarker, c.szMarker);
    }
    EXPECT_TRUE(Cd()->IsMapReady(50001));
    EXPECT_TRUE(Cd()->IsPackageReady(201, true));
    Host().Frame(10000, 2);
    EXPECT_TRUE(DownloadEvents().empty());
    EXPECT_TRUE(Texts(53108).empty());
  }
}

TEST_F(ClientDownloadTest, WithoutResourceTablesNothingIsLoadedOrSent) {
  WriteLightClient();
  Host().RemoveKey("ResourceMgr");
  Start();
  EXPECT_FALSE(Cd()->IsLightClient());
  EXPECT_TRUE(Sent(159).empty());
  EXPECT_TRUE(Cd()->IsMapReady(50001));
  EXPECT_FALSE(platform::FileExists("mapalready"));
}

TEST_F(ClientDownloadTest, DownloadsEachMissingPackageAndCompletes) {
  WriteLightClient();
  Start();
  ASSERT_TRUE(Cd()->IsLightClient());
  EXPECT_EQ(Sent(159).size(), 1u);
  EXPECT_EQ(LastReadyMaps(), ReadyMapsBody(true, {101, 102}));

  // The first frame in the game page shows the tip once.
  Connect();
  ASSERT_GE(DownloadEvents().size(), 1u);
  EXPECT_EQ(DownloadEvents()[0], (std::pair<std::int64_t, std::int64_t>{1, 2}));
  EXPECT_EQ(TipText(), "/C27总资源下载进度：33.33%/C00  ");
  const std::vector<std::string> lists = PeerFrames(9528);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].substr(0, 16), std::string("\x03\0\0\0\x01\0\0\0\x02\0\0\0\x03\0\0\0", 16));
  const std::string request = PeerFrames(9529).back();
  ASSERT_EQ(request.size(), 264u);
  CByteReader reader(request.data(), request.size());
  EXPECT_EQ(reader.I32(0), 2);
  EXPECT_EQ(reader.TextString(4, 260), platform::ClientFolder());
  const std::vector<std::string> logs = LoggerTexts();
  EXPECT_NE(std::find(logs.begin(), logs.end(), "重连成功"), logs.end());

  // Progress and the downloader's tip text reach the tip control.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 1, 5000, 20)));
  ASSERT_TRUE(Pump([&] { return TipText() == "/C34总资源下载进度：50.00%/C00  "; })) << TipText();
  SendMarker("almost there");
  EXPECT_EQ(TipText(), "/C34总资源下载进度：50.00%/C00  almost there");

  // Done: the package is mounted, its maps are ready, the next one is asked for.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 2, 0, 0)));
  ASSERT_TRUE(Pump([&] { return RequestedIds().back() == 3; }));
  const auto opens = Calls("VFile", "OpenPackage");
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].Text("path"), platform::ClientFolder() + "/ResPackage/2.pkg");
  EXPECT_EQ(Calls("VFile", "ReleasePackage").size(), 1u);
  EXPECT_EQ(Texts(53109), std::vector<std::string>{"Mistwood"});
  EXPECT_EQ(LastReadyMaps(), ReadyMapsBody(true, {101, 102, 201}));
  EXPECT_TRUE(Cd()->IsLightClient());

  // Late progress of the finished package changes nothing.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 1, 9000, 20)));
  SendMarker("late");
  EXPECT_EQ(TipText(), "/C27总资源下载进度：66.67%/C00  late");

  // The downloader answers the last one by itself.
  m_peer.SetAnswerRequests(30);
  Host().Frame(30000);  // the request timed out meanwhile: asked again, answered
  ASSERT_TRUE(Pump([&] { return !Cd()->IsLightClient(); }));
  std::string strMarker;
  ASSERT_TRUE(platform::ReadWholeFile("mapalready", strMarker));
  EXPECT_EQ(strMarker, "6\n");
  EXPECT_EQ(LastReadyMaps(), ReadyMapsBody(false, {}));
  EXPECT_EQ(DownloadEvents().back(), (std::pair<std::int64_t, std::int64_t>{2, 6}));
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").back().Int("id"), 53112);
  stUIVar shown;
  ASSERT_TRUE(Host().UI().Control(kTip)->Lookup(UIVAR_SHOWN, 0, shown));
  EXPECT_EQ(shown.dValue, 0.0);
  std::vector<std::int64_t> navi;
  for (const auto& call : Calls("AutoNavi", "SetMapAvailable")) navi.push_back(call.Int("map"));
  EXPECT_EQ(navi, (std::vector<std::int64_t>{201, 301, 302, 98}));
  EXPECT_EQ(Host().VFile().OpenPackages(), 0);
  // The link is closed for good.
  EXPECT_TRUE(m_peer.WaitFor([&] { return m_peer.ClosedByClient() >= 1; }, 3000));
  EXPECT_TRUE(Cd()->IsMapReady(0));
}

TEST_F(ClientDownloadTest, MapsOfMissingPackagesAreRefusedWithATip) {
  WriteLightClient();
  Start();
  const struct {
    const char* szCall;
    bool bReady;
    const char* szTip;  // style 53108; null: none
    int nEventId;       // (3500, 126, 3, id); 0: none
  } cases[] = {
      {"IsMapReady(50001)", false, "Mistwood 66.67", 201},  // package 2, first in line
      {"IsMapReady(50002)", true, nullptr, 0},              // package 1 is present
      {"IsMapReady(50003)", true, nullptr, 0},              // resource without a package
      {"IsMapReady(50004)", true, nullptr, 0},              // no map record
      {"IsMapReady(0)", false, "Haven 100.00", 98},         // map 0 stands for 98, package 3
      {"IsPackageReady(301, false)", false, nullptr, 301},
      {"IsPackageReady(302, true)", false, nullptr, 302},   // no name record: no tip
      {"lua_ClientDown_IsSafeMapID(201)", false, nullptr, 201},
      {"lua_ClientDown_IsSafeMapID(101)", true, nullptr, 0},
      {"lua_ClientDown_IsSafeMapID(1e300)", true, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCall);
    Host().Recorder().Clear();
    const std::string strCall = c.szCall;
    bool bReady = false;
    if (strCall.rfind("lua_", 0) == 0) {
      bReady = LuaNumber(strCall) == 1;
    } else if (strCall.rfind("IsMapReady", 0) == 0) {
      bReady = Cd()->IsMapReady(std::stoi(strCall.substr(11)));
    } else {
      bReady = Cd()->IsPackageReady(std::stoi(strCall.substr(15)), strCall.find("true") != std::string::npos);
    }
    EXPECT_EQ(bReady, c.bReady);
    EXPECT_EQ(Texts(53108), c.szTip ? std::vector<std::string>{c.szTip} : std::vector<std::string>{});
    const auto events = DownloadEvents();
    if (c.nEventId != 0) {
      EXPECT_EQ(events, (std::vector<std::pair<std::int64_t, std::int64_t>>{{3, c.nEventId}}));
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
  // Without an argument the script function answers nothing; a numeric
  // text is a number.
  EXPECT_EQ(LuaNumber("select('#', lua_ClientDown_IsSafeMapID())"), 0);
  EXPECT_EQ(LuaNumber("lua_ClientDown_IsSafeMapID('201')"), 0);
}

TEST_F(ClientDownloadTest, StatusesCountForTheCurrentOrARequestedPackage) {
  WriteLightClient();
  Start();
  Connect();
  ASSERT_EQ(RequestedIds().back(), 2);
  // Done or progress for packages never asked for, or done for id 0.
  for (const std::string& frame : {CResDlPeer::StatusFrame(3, 2, 0, 0), CResDlPeer::StatusFrame(0, 2, 0, 0),
                                   CResDlPeer::StatusFrame(-1, 2, 0, 0), CResDlPeer::StatusFrame(9, 1, 9000, 50),
                                   CResDlPeer::StatusFrame(3, 1, 9000, 50)}) {
    ASSERT_TRUE(m_peer.SendRaw(frame));
  }
  SendMarker("marker");
  EXPECT_TRUE(Calls("VFile", "OpenPackage").empty());
  EXPECT_EQ(TipText(), "/C27总资源下载进度：33.33%/C00  marker");
  // A text that fills its field is cut before the field's last byte.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(0, 3, 0, 0, std::string(512, 'x'))));
  ASSERT_TRUE(Pump([&] { return TipText().find('x') != std::string::npos; }));
  EXPECT_EQ(TipText(), "/C27总资源下载进度：33.33%/C00  " + std::string(511, 'x'));
  // Progress without a package id is the current package's: value and
  // speed apply (each unless -1), and package 2 stays the one asked for.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(0, 1, 9000, 50)));
  SendMarker("id 0");
  EXPECT_EQ(TipText(), "/C34总资源下载进度：63.33%/C00  id 0");
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(0, 1, -1, 3)));
  SendMarker("slow");
  EXPECT_EQ(TipText(), "/C27总资源下载进度：63.33%/C00  slow");
  EXPECT_EQ(Texts(53114), std::vector<std::string>{"3"});
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 2, 0, 0)));
  ASSERT_TRUE(Pump([&] { return !Calls("VFile", "OpenPackage").empty(); }));
  EXPECT_NE(Calls("VFile", "OpenPackage")[0].Text("path").find("2.pkg"), std::string::npos);
  EXPECT_TRUE(Cd()->IsLightClient());
}

TEST_F(ClientDownloadTest, SilenceOrAnUnopenablePackageRepeatsTheRequest) {
  WriteLightClient();
  Start();
  Connect();
  m_peer.SetAnswerHeartbeats(true);
  // No answer for 30 seconds: asked again.
  ExpectRequestAgainAfter(30000);

  // The downloader says done, but the package file cannot be opened:
  // nothing to wait for, so the request is repeated after the same time.
  platform::DeleteFile("ResPackage/2.pkg");
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 2, 0, 0)));
  ASSERT_TRUE(Pump([&] { return !Calls("VFile", "OpenPackage").empty(); }));
  EXPECT_EQ(Calls("VFile", "OpenPackage")[0].Int("ok"), 0);
  ExpectRequestAgainAfter(30000);
  EXPECT_EQ(RequestedIds(), (std::vector<std::int64_t>{2, 2, 2}));
}

TEST_F(ClientDownloadTest, PausesAndCommands) {
  WriteLightClient();
  Start();
  Connect();
  // The downloader pauses for 50 seconds, then the request is repeated.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 4, 0, 0)));
  SendMarker("paused");
  ExpectRequestAgainAfter(50000);

  // 5: a pause of our own; 3: the status is forgotten and asked for again.
  EXPECT_TRUE(Cd()->DownloadCommand(5, 1000));
  ExpectRequestAgainAfter(1000);
  EXPECT_TRUE(Cd()->DownloadCommand(3, 0));
  ASSERT_TRUE(Pump([&] { return RequestedIds().size() == 4; }));

  // 6: a heartbeat at once, with the delay given; 4: message 159 again.
  EXPECT_TRUE(Cd()->DownloadCommand(6, 77));
  ASSERT_TRUE(Pump([&] {
    const std::vector<std::string> beats = PeerFrames(9527);
    return !beats.empty() && CByteReader(beats.back().data(), beats.back().size()).I32(4) == 77;
  }));
  const std::size_t nMessages = Sent(159).size();
  EXPECT_TRUE(Cd()->DownloadCommand(4, 0));
  EXPECT_EQ(Sent(159).size(), nMessages + 1);
  EXPECT_TRUE(Cd()->DownloadCommand(42, 0));

  // 1 stops the link, 2 starts it again: it reconnects after the wait.
  EXPECT_TRUE(Cd()->DownloadCommand(1, 0));
  ASSERT_TRUE(m_peer.WaitFor([&] { return m_peer.ClosedByClient() >= 1; }, 3000));
  EXPECT_TRUE(Cd()->DownloadCommand(2, 0));
  Host().Frame(12000);
  ASSERT_TRUE(Pump([&] { return m_peer.Connections() == 2 && PeerFrames(9528).size() == 2; }));
}

TEST_F(ClientDownloadTest, SlowDownloadsAreToldAtTheirOwnPace) {
  WriteLightClient();
  Start();
  Connect();
  m_peer.SetAnswerHeartbeats(true);
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 1, 1000, 3)));
  ASSERT_TRUE(Pump([&] { return !Texts(53114).empty(); }));
  EXPECT_EQ(Texts(53114), std::vector<std::string>{"3"});
  EXPECT_EQ(DownloadEvents().back(), (std::pair<std::int64_t, std::int64_t>{4, 3}));
  EXPECT_EQ(TipText(), "/C27总资源下载进度：36.67%/C00  ");
  // Slow again soon after: neither the tip nor the report repeats.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 1, 2000, 4)));
  SendMarker("m");
  EXPECT_EQ(Texts(53114).size(), 1u);
  // Two minutes later the tip comes again; the report waits half an hour.
  for (int i = 0; i < 24; ++i) {
    const std::size_t nBeats = PeerFrames(9527).size();
    Host().Frame(5000);
    ASSERT_TRUE(Pump([&] { return PeerFrames(9527).size() > nBeats; }));
  }
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 1, 3000, 4)));
  ASSERT_TRUE(Pump([&] { return Texts(53114).size() == 2; }));
  EXPECT_EQ(Texts(53114).back(), "4");
  std::size_t nReports = 0;
  for (const auto& event : DownloadEvents()) nReports += event.first == 4 ? 1 : 0;
  EXPECT_EQ(nReports, 1u);
  // A speed at or above the threshold is no slow download.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 1, 4000, 5)));
  ASSERT_TRUE(Pump([&] { return TipText() == "/C34总资源下载进度：46.67%/C00  m"; })) << TipText();
}

TEST_F(ClientDownloadTest, ThresholdOfSlowDownloadsComesFromTheConfig) {
  WriteLightClient("MinTipsNetSpeed=3\n");
  Start();
  Connect();
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 1, 0, 3)));
  ASSERT_TRUE(Pump([&] { return TipText().rfind("/C34", 0) == 0; })) << TipText();
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 1, 0, 2)));
  ASSERT_TRUE(Pump([&] { return !Texts(53114).empty(); }));
  EXPECT_EQ(Texts(53114), std::vector<std::string>{"2"});
}

TEST_F(ClientDownloadTest, MessagesStayWithinTheirRecords) {
  ASSERT_TRUE(m_peer.Start());
  m_folder.Write("resdl.cfg", "[ClientDown]\nRedVersion=1\nPort1=" + std::to_string(m_peer.Port()) + "\n");
  m_folder.Write("ResPackage/ResPackage.cfg", "1.pkg\n");
  // Package 1 holds 600 maps over several lines, one of them too wide for
  // message 159; 1100 packages are missing, one of them listed twice,
  // besides lines that do not count.
  std::string strText = "1 0 0 70000\n";
  for (int nLine = 0; nLine < 15; ++nLine) {
    strText += "1 0 0";
    for (int i = 1; i <= 40; ++i) strText += " " + std::to_string(nLine * 40 + i);
    strText += "\n";
  }
  for (int i = 2; i <= 1101; ++i) strText += std::to_string(i) + " 0 0 " + std::to_string(100000 + i) + "\n";
  strText += "2 0 0 5\n0 0 0 6\n-4 0 0 7\n5 0 0\n";
  m_folder.Write("PkgToMap.txt", strText);
  Start();
  const std::string body = LastReadyMaps();
  ASSERT_EQ(body.size(), 5u + 2 * 512);
  EXPECT_EQ(body[0], 1);
  CByteReader maps(body.data(), body.size());
  for (int i = 0; i < 512; ++i) ASSERT_EQ(maps.U16(5 + 2 * static_cast<std::size_t>(i)), i + 1) << i;

  Connect();
  const std::string list = PeerFrames(9528).back();
  CByteReader reader(list.data(), list.size());
  EXPECT_EQ(reader.I32(0), 1024);
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(reader.I32(4 + 4 * i), i + 1) << i;
}

TEST_F(ClientDownloadTest, UnreachableDownloaderIsTriedAgain) {
  m_folder.Write("resdl.cfg", "[ClientDown]\nRedVersion=1\nPort1=" + std::to_string(ClosedPort()) + "\n");
  m_folder.Write("PkgToMap.txt", "2 0 0 201\n");
  Start();
  auto Failures = [&] {
    const std::vector<std::string> logs = LoggerTexts();
    return std::count(logs.begin(), logs.end(), std::string("重连失败"));
  };
  Host().Frame(10000);
  ASSERT_TRUE(Pump([&] { return Failures() == 1; }));
  Host().Frame(11999);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  Host().Frame(0);
  EXPECT_EQ(Failures(), 1);
  Host().Frame(1);
  ASSERT_TRUE(Pump([&] { return Failures() == 2; }));
}

TEST_F(ClientDownloadTest, MountingWaitsAndStoppingLetsGo) {
  WriteLightClient();
  Lua("host.set_package_ready_after(1000)");
  Start();
  Connect();
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 2, 0, 0)));
  ASSERT_TRUE(Pump([&] { return Calls("VFile", "IsPackageReady").size() >= 2; }));
  // The same package done again is not opened twice; nothing new is asked
  // for while the package is mounted.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(2, 2, 0, 0)));
  SendMarker("mounting");
  Host().Frame(40000);
  SendMarker("still mounting");
  EXPECT_EQ(Calls("VFile", "OpenPackage").size(), 1u);
  EXPECT_EQ(RequestedIds().size(), 1u);
  EXPECT_EQ(Host().VFile().OpenPackages(), 1);

  Host().Stop();
  EXPECT_EQ(Host().VFile().OpenPackages(), 0);
  EXPECT_EQ(Calls("VFile", "ReleasePackage").size(), 1u);
  EXPECT_TRUE(m_peer.WaitFor([&] { return m_peer.ClosedByClient() >= 1; }, 3000));
  EXPECT_EQ(LuaString("tostring(lua_ClientDown_IsSafeMapID)"), "nil");
}

}  // namespace
}  // namespace gametest
