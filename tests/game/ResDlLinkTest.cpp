/*
 * Drives the downloader link over a real loopback connection while a manual clock decides its
 * waits and timeouts. The test thread plays the host: it pushes records into the outgoing ring and
 * drains the incoming ring into m_records, while the link's network thread exchanges them with the
 * peer as frames. A link record reports the outcome of a connection attempt, the current tick for
 * success and 0 for failure, and the tests wait for it before they go on. Real time only bounds
 * how long a test waits, so the clock must be advanced before an attempt or a timeout can happen.
 */
#include "game/resdl/ResDlLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/ByteReader.h"
#include "platform/Clock.h"
#include "platform/Socket.h"
#include "peers/ResDlPeer.h"
#include "tests/support/TempClientFolder.h"

namespace {

using testsupport::CResDlPeer;
using testsupport::stPeerFrame;
using SteadyClock = std::chrono::steady_clock;

// The start is not zero; a first connection reports 5000 + 10000 = 15000, which cannot be taken
// for the 0 of a failure.
constexpr std::uint32_t kStart = 5000;

// A loopback port nobody listens on.
int ClosedPort() {
  int nPort = 0;
  // Port 0 lets the system pick a free port; closing the listener at once leaves a number to
  // connect to with no listener behind it.
  const int fd = platform::TcpListenLoopback(0, &nPort);
  platform::CloseSocket(fd);
  return nPort;
}

void RealSleep(int nMs) { std::this_thread::sleep_for(std::chrono::milliseconds(nMs)); }

TEST(ResDlLinkPorts, ReadFromTheConfigFile) {
  testsupport::CTempClientFolder folder;
  struct {
    const char* szName;
    const char* szCfg;  // null: no file
    int anPorts[3];
  } const cases[] = {
      {"no file", nullptr, {5150, 5150, 5150}},
      {"no section", "[Other]\nPort1=6000\n", {5150, 5150, 5150}},
      {"all three", "[ClientDown]\nPort1=6000\nPort2=6001\nPort3=6002\n", {6000, 6001, 6002}},
      {"absent keys repeat the previous", "[ClientDown]\nPort1=6000\nPort3=6002\n", {6000, 6000, 6002}},
      {"only the last", "[ClientDown]\nPort3=7000\n", {5150, 5150, 7000}},
      {"zero and below", "[ClientDown]\nPort1=0\nPort2=-3\nPort3=6002\n", {5150, 5150, 6002}},
      {"a zero repeated", "[clientdown]\nport1=0\n", {5150, 5150, 5150}},
      {"value 1", "[ClientDown]\nPort1=1\n", {1, 1, 1}},
  };
  // The cases share one folder and one file name, so the case without a file has to come first. An
  // absent port takes the one before it, starting from 5150, and a port of zero or below becomes
  // 5150.
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.szName);
    if (tc.szCfg) folder.Write("resdl.cfg", tc.szCfg);
    int anPorts[3] = {};
    CResDlLink::ReadPorts("resdl.cfg", anPorts);
    EXPECT_EQ(anPorts[0], tc.anPorts[0]);
    EXPECT_EQ(anPorts[1], tc.anPorts[1]);
    EXPECT_EQ(anPorts[2], tc.anPorts[2]);
  }
}

TEST(ResDlLinkPorts, ReconnectWaitGrowsByTwoSecondsAnAttempt) {
  EXPECT_EQ(CResDlLink::ReconnectWaitMs(0), 10000u);
  EXPECT_EQ(CResDlLink::ReconnectWaitMs(1), 12000u);
  EXPECT_EQ(CResDlLink::ReconnectWaitMs(2), 14000u);
  EXPECT_EQ(CResDlLink::ReconnectWaitMs(25), 60000u);
  // 10000 + 2000 * 4294967295 does not fit in 32 bits; the wait is held at the largest signed
  // value and does not wrap to a short one.
  EXPECT_EQ(CResDlLink::ReconnectWaitMs(0xFFFFFFFFu), 2147483647u);
}

// Holds one link and one peer for a test. m_records keeps what was read since the test began, so
// the counts taken from it are totals, not news since the last call.
class ResDlLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock turns manual before the link exists, so the link sees no real tick from its
    // creation on.
    platform::SetManualClock(true, kStart);
    m_link = std::make_unique<CResDlLink>();
  }
  void TearDown() override {
    // The link stops while the peer and the manual clock are still in place, so its network thread
    // does not run on into real time.
    m_link->StopLink();
    m_peer.Stop();
    platform::SetManualClock(false);
  }

  void Begin(int nPort1, int nPort2, int nPort3) {
    const int anPorts[3] = {nPort1, nPort2, nPort3};
    m_link->SetPorts(anPorts);
    ASSERT_TRUE(m_link->StartLink());
  }

  // Reads the incoming ring as the host thread does, until the predicate
  // holds or nMs of real time have passed.
  bool ReadUntil(const std::function<bool()>& predicate, int nMs = 3000) {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(nMs);
    for (;;) {
      while (const stResDl2ClientPkg* p = m_link->Incoming().Front()) {
        // The record is copied before Pop, which gives the slot back to the writing thread.
        m_records.push_back(*p);
        m_link->Incoming().Pop();
      }
      // The ring is drained before the predicate is asked, and the predicate is asked before the
      // deadline is checked. A limit of 0 ms therefore still makes one full pass, which
      // ExpectQuiet relies on.
      if (predicate()) return true;
      if (SteadyClock::now() >= deadline) return false;
      RealSleep(1);
    }
  }

  // Looks only at records already gathered in m_records; what still sits in the ring is not seen
  // until ReadUntil runs.
  std::vector<std::uint32_t> LinkTicks() const {
    std::vector<std::uint32_t> ticks;
    for (const auto& rec : m_records) {
      if (rec.nType == kResDlLink) ticks.push_back(ReadLinkTick(rec));
    }
    return ticks;
  }
  std::vector<stResDl2ClientPkg> Records(std::int32_t nType) const {
    std::vector<stResDl2ClientPkg> out;
    for (const auto& rec : m_records) {
      if (rec.nType == nType) out.push_back(rec);
    }
    return out;
  }
  bool WaitLinkRecords(std::size_t nCount) {
    return ReadUntil([&] { return LinkTicks().size() >= nCount; });
  }

  // Nothing new for a while (the manual clock stands still meanwhile).
  void ExpectQuiet(std::size_t nLinkRecords, int nConnections) {
    // Real time for the network thread to act on the last clock step, if it wrongly would.
    RealSleep(30);
    // One pass that empties the ring into m_records, without waiting.
    ReadUntil([] { return true; }, 0);
    EXPECT_EQ(LinkTicks().size(), nLinkRecords);
    EXPECT_EQ(m_peer.Connections(), nConnections);
  }

  // Starts the link on the peer's port and lets the first wait run out.
  void Connect(int nReceiveBuffer = 0) {
    // The peer must listen first, since its port number is known only then.
    ASSERT_TRUE(m_peer.Start(nReceiveBuffer));
    Begin(m_peer.Port(), m_peer.Port(), m_peer.Port());
    platform::AdvanceClock(CResDlLink::kFirstWaitMs);
    ASSERT_TRUE(WaitLinkRecords(1));
    ASSERT_TRUE(m_peer.WaitForConnections(1, 3000));
    ASSERT_TRUE(m_link->IsConnected());
  }

  // Does not drain the incoming ring, so records that arrived before the loss stay there for a
  // later ReadUntil.
  bool WaitDisconnected() {
    return m_peer.WaitFor([&] { return !m_link->IsConnected(); }, 3000);
  }

  // After a loss of the connection, the next attempt comes exactly one
  // reconnect wait later and finds a buffer with nothing left over.
  void ExpectReconnectAfter(std::uint32_t nWaitMs, int nConnections) {
    const std::size_t nLinks = LinkTicks().size();
    // One millisecond short of the wait: no attempt may be made yet. nConnections counts the new
    // connection too, hence one less here.
    platform::AdvanceClock(nWaitMs - 1);
    ExpectQuiet(nLinks, nConnections - 1);
    platform::AdvanceClock(1);
    ASSERT_TRUE(WaitLinkRecords(nLinks + 1));
    // The manual clock has not moved since the attempt, so the reported tick can be compared
    // exactly.
    EXPECT_EQ(LinkTicks().back(), platform::GetTickCount());
    ASSERT_TRUE(m_peer.WaitForConnections(nConnections, 3000));
    // Counted before sending, so the wait below ends on the new status and not on an older one.
    const std::size_t nStatus = Records(kResDlStatus).size();
    ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(77, kResDlProgress, 10, 20, "fresh")));
    ASSERT_TRUE(ReadUntil([&] { return Records(kResDlStatus).size() > nStatus; }));
    stResDlStatus status;
    ASSERT_TRUE(ReadStatus(Records(kResDlStatus).back(), status));
    // Bytes left from the lost connection would stand in front of this frame and spoil its fields.
    EXPECT_EQ(status.nId, 77);
    EXPECT_EQ(status.nA, 10);
    EXPECT_STREQ(status.szText, "fresh");
  }

  std::unique_ptr<CResDlLink> m_link;
  CResDlPeer m_peer;
  std::vector<stResDl2ClientPkg> m_records;
};

TEST_F(ResDlLinkTest, ConnectsAfterTenSecondsAndExchangesRecords) {
  ASSERT_TRUE(m_peer.Start());
  Begin(m_peer.Port(), m_peer.Port(), m_peer.Port());
  platform::AdvanceClock(9999);
  ExpectQuiet(0, 0);
  platform::AdvanceClock(1);
  ASSERT_TRUE(WaitLinkRecords(1));
  EXPECT_EQ(LinkTicks(), std::vector<std::uint32_t>{kStart + 10000});
  ASSERT_TRUE(m_peer.WaitForConnections(1, 3000));

  // Host to downloader: each record goes out as one frame, byte for byte.
  stClient2ResDlPkg rec;
  MakeHeartbeat(rec, 1234, 56);
  ASSERT_EQ(m_link->Outgoing().Push(rec), 0);
  const std::int32_t ids[3] = {7, 8, 9};
  MakePackageList(rec, ids, 3);
  ASSERT_EQ(m_link->Outgoing().Push(rec), 0);
  ASSERT_TRUE(MakePackageRequest(rec, 8, "/client"));
  ASSERT_EQ(m_link->Outgoing().Push(rec), 0);
  ASSERT_TRUE(m_peer.WaitForFrames(3, 3000));
  const std::vector<stPeerFrame> frames = m_peer.Frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].nType, 9527);
  // 1234 is 0x04D2 and 56 is 0x38, low byte first. The length is given because the text holds zero
  // bytes.
  EXPECT_EQ(frames[0].body, std::string("\xD2\x04\0\0\x38\0\0\0", 8));
  EXPECT_EQ(frames[1].nType, 9528);
  ASSERT_EQ(frames[1].body.size(), 4104u);
  EXPECT_EQ(frames[1].body.substr(0, 16), std::string("\x03\0\0\0\x07\0\0\0\x08\0\0\0\x09\0\0\0", 16));
  // After the count and three ids, 16 bytes in all, the rest of the 4104 bytes is zero.
  EXPECT_EQ(frames[1].body.find_first_not_of('\0', 16), std::string::npos);
  EXPECT_EQ(frames[2].nType, 9529);
  ASSERT_EQ(frames[2].body.size(), 264u);
  EXPECT_EQ(frames[2].body.substr(0, 12), std::string("\x08\0\0\0/client\0", 12));
  // No part of a further frame is waiting, so the three records gave exactly three frames.
  EXPECT_EQ(m_peer.PendingBytes(), 0u);

  // Downloader to host: statuses and heartbeats come out as records, in order.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(8, kResDlProgress, 2500, 40) + CResDlPeer::HeartbeatFrame() +
                             CResDlPeer::StatusFrame(8, kResDlTipText, 0, 0, "tip") + CResDlPeer::Frame(4242, "??")));
  // The link record from connecting and the four frames sent together make five. The frame of
  // unknown type 4242 is passed on like the others.
  ASSERT_TRUE(ReadUntil([&] { return m_records.size() >= 5; }));
  ASSERT_EQ(m_records.size(), 5u);
  EXPECT_EQ(m_records[1].nType, kResDlStatus);
  EXPECT_EQ(m_records[2].nType, kResDlHeartbeat);
  EXPECT_EQ(m_records[3].nType, kResDlStatus);
  EXPECT_EQ(m_records[4].nType, 4242);
  stResDlStatus status;
  ASSERT_TRUE(ReadStatus(m_records[1], status));
  EXPECT_EQ(status.nId, 8);
  EXPECT_EQ(status.nKind, kResDlProgress);
  EXPECT_EQ(status.nA, 2500);
  EXPECT_EQ(status.nB, 40);
  ASSERT_TRUE(ReadStatus(m_records[3], status));
  EXPECT_STREQ(status.szText, "tip");
}

TEST_F(ResDlLinkTest, TriesThePortsInOrderAndBacksOffWhenAllAreClosed) {
  const int nClosedA = ClosedPort();
  const int nClosedB = ClosedPort();
  Begin(nClosedA, nClosedB, ClosedPort());
  // 10 s, then 12 s, then 14 s: each failure reported with 0.
  std::uint32_t nWaits[] = {10000, 12000, 14000};
  for (std::size_t i = 0; i < 3; ++i) {
    platform::AdvanceClock(nWaits[i] - 1);
    ExpectQuiet(i, 0);
    platform::AdvanceClock(1);
    ASSERT_TRUE(WaitLinkRecords(i + 1));
    EXPECT_EQ(LinkTicks()[i], 0u);
  }
  // The ports are changed while the link is stopped.
  m_link->StopLink();

  // The third port answers: the first two are passed over.
  ASSERT_TRUE(m_peer.Start());
  const int anPorts[3] = {nClosedA, nClosedB, m_peer.Port()};
  m_link->SetPorts(anPorts);
  ASSERT_TRUE(m_link->StartLink());
  // Forgets the three failures, so that index 0 below is the attempt made after the restart.
  m_records.clear();
  // The attempt count survives the restart: the wait is now 16 s.
  platform::AdvanceClock(15999);
  ExpectQuiet(0, 0);
  // Three attempts so far give 10000 + 3 * 2000 = 16000 ms; the clock has not moved since the last
  // of them.
  platform::AdvanceClock(1);
  ASSERT_TRUE(WaitLinkRecords(1));
  EXPECT_EQ(LinkTicks()[0], platform::GetTickCount());
  EXPECT_TRUE(m_peer.WaitForConnections(1, 3000));
}

TEST_F(ResDlLinkTest, SilenceBeyondSixtySecondsDropsTheConnection) {
  Connect();
  // A heartbeat from the downloader renews the connection's life.
  platform::AdvanceClock(50000);
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::HeartbeatFrame() + CResDlPeer::Frame(1, "x")));
  // The second frame follows the heartbeat in the stream, so its arrival shows that the heartbeat
  // has been dealt with before the clock moves on.
  ASSERT_TRUE(ReadUntil([&] { return Records(kResDlHeartbeat).size() == 1 && Records(1).size() == 1; }));
  platform::AdvanceClock(60000);
  RealSleep(30);
  // Exactly 60000 ms of silence is still allowed; the next millisecond ends the connection.
  EXPECT_TRUE(m_link->IsConnected());
  platform::AdvanceClock(1);
  ASSERT_TRUE(WaitDisconnected());
  EXPECT_TRUE(m_peer.WaitFor([&] { return m_peer.ClosedByClient() == 1; }, 3000));
  ExpectReconnectAfter(CResDlLink::ReconnectWaitMs(1), 2);
}

// Whatever the downloader sends, the records before the fault arrive, the
// connection is dropped, and the next one starts with an empty buffer.
TEST_F(ResDlLinkTest, BadStreamsDropTheConnectionAndTheNextStartsClean) {
  std::string negative = CResDlPeer::Frame(9529, std::string(8, 'n'));
  negative[4] = '\xF0';
  negative[7] = '\xFF';  // length -16
  // One byte more than a whole status of 16 + 512 = 528 bytes.
  std::string tooLong = CResDlPeer::Frame(9529, std::string(529, 'L'));
  struct {
    const char* szName;
    std::string bytes;
    bool bClose;  // the peer closes after sending
  } const cases[] = {
      {"negative length", negative, false},
      {"length above the largest record", tooLong, false},
      {"closed mid-frame", CResDlPeer::StatusFrame(1, 1, 1, 1).substr(0, 300), true},
  };
  Connect();
  int nConnections = 1;
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.szName);
    const std::size_t nStatus = Records(kResDlStatus).size();
    // A good status goes in front of the fault in the same send; it must still reach the host.
    ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::StatusFrame(5, kResDlProgress, 1, 2) + tc.bytes));
    if (tc.bClose) m_peer.CloseConnection();
    ASSERT_TRUE(WaitDisconnected());
    // WaitDisconnected left the ring alone, so the status is read only now, after the connection
    // is gone.
    ASSERT_TRUE(ReadUntil([&] { return Records(kResDlStatus).size() == nStatus + 1; }));
    // Successful connections count as attempts too: the waits here are 12, 14 and 16 seconds, and
    // connecting does not bring them back to 10.
    ExpectReconnectAfter(CResDlLink::ReconnectWaitMs(static_cast<std::uint32_t>(nConnections)), nConnections + 1);
    ++nConnections;
  }
}

TEST_F(ResDlLinkTest, HundredFramesInOneBurstAllArriveInOrder) {
  Connect();
  std::string burst;
  for (int i = 0; i < 100; ++i) burst += CResDlPeer::StatusFrame(i + 1, kResDlProgress, i, 0);
  ASSERT_TRUE(m_peer.SendRaw(burst));
  // A slow reader: the ring fills and the link waits for room.
  ASSERT_TRUE(ReadUntil(
      [&] {
        // Runs once for each pass of ReadUntil, which slows the draining of the ring.
        RealSleep(1);
        return Records(kResDlStatus).size() >= 100;
      },
      10000));
  const auto statuses = Records(kResDlStatus);
  // The exact count rules out doubled frames, and the ids below rule out lost or swapped ones.
  ASSERT_EQ(statuses.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    stResDlStatus status;
    ASSERT_TRUE(ReadStatus(statuses[static_cast<std::size_t>(i)], status));
    EXPECT_EQ(status.nId, i + 1);
    EXPECT_EQ(status.nA, i);
  }
  // A host that reads slowly is no reason to drop the connection.
  EXPECT_TRUE(m_link->IsConnected());
}

TEST_F(ResDlLinkTest, FrameSentOneByteAtATimeIsAssembled) {
  Connect();
  const std::string frame = CResDlPeer::Frame(9529, std::string("\x09\0\0\0\x03\0\0\0", 8) + std::string(24, 'b'));
  for (char c : frame) {
    ASSERT_TRUE(m_peer.SendRaw(std::string(1, c)));
    RealSleep(1);
  }
  // The heartbeat marks the end: once it is read, the frame sent before it must have been
  // completed.
  ASSERT_TRUE(m_peer.SendRaw(CResDlPeer::HeartbeatFrame()));
  ASSERT_TRUE(ReadUntil([&] { return Records(kResDlHeartbeat).size() == 1; }));
  const auto statuses = Records(kResDlStatus);
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0].nLen, 32);
  EXPECT_EQ(std::string(statuses[0].body + 8, 24), std::string(24, 'b'));
  // The body was 8 + 24 = 32 bytes; the byte after it reads zero, not a leftover.
  EXPECT_EQ(statuses[0].body[32], 0);
}

// Fills the outgoing direction until the network thread is stuck in a send.
bool FillUntilStuck(CResDlLink& link) {
  stClient2ResDlPkg rec;
  const std::int32_t ids[1] = {1};
  // The package list is the longest of the three outgoing records, so it fills the socket buffers
  // with the fewest pushes.
  MakePackageList(rec, ids, 1);
  const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
  auto fullSince = SteadyClock::now();
  while (SteadyClock::now() < deadline) {
    // An accepted push restarts the 100 ms count. Only a ring that stays full that long shows that
    // the network thread has stopped taking records.
    if (link.Outgoing().Push(rec) == 0) {
      fullSince = SteadyClock::now();
    } else if (SteadyClock::now() - fullSince > std::chrono::milliseconds(100)) {
      return true;
    } else {
      RealSleep(1);
    }
  }
  return false;
}

TEST_F(ResDlLinkTest, PeerThatNeverReadsLosesTheConnectionOnACutFrame) {
  // A small receive buffer at the peer makes the sends block sooner.
  Connect(2048);
  m_peer.SetReading(false);
  // A send that has only partly gone out when its time runs out closes the
  // connection; one that could not start keeps it (the stream is whole).
  bool bDropped = false;
  for (int nRound = 0; nRound < 3 && !bDropped; ++nRound) {
    ASSERT_TRUE(FillUntilStuck(*m_link));
    // The time limit of a send runs on the manual clock, so the blocked send ends only through
    // this step.
    platform::AdvanceClock(CResDlLink::kSocketTimeoutMs);
    bDropped = WaitDisconnected();
  }
  ASSERT_TRUE(bDropped);
  // What reached the downloader is whole frames and then the cut one,
  // never a new frame glued to a cut one.
  m_peer.SetReading(true);
  // The peer meets the close only after it has read the bytes queued before it, so reading has to
  // be on again.
  ASSERT_TRUE(m_peer.WaitFor([&] { return m_peer.ClosedByClient() == 1; }, 3000));
  // The bytes left over at the close are the beginning of the cut frame.
  EXPECT_GT(m_peer.PendingBytesAtLastClose(), 0u);
  for (const stPeerFrame& frame : m_peer.Frames()) {
    ASSERT_EQ(frame.nType, 9528);
    ASSERT_EQ(frame.body.size(), 4104u);
  }
  EXPECT_EQ(m_peer.Connections(), 1);
  ExpectReconnectAfter(CResDlLink::ReconnectWaitMs(1), 2);
}

TEST_F(ResDlLinkTest, StopsQuicklyEvenInsideABlockedSend) {
  Connect(2048);
  m_peer.SetReading(false);
  ASSERT_TRUE(FillUntilStuck(*m_link));
  const auto t0 = SteadyClock::now();
  m_link->StopLink();
  // The manual clock was not advanced, so the send cannot have timed out: the stop itself ended
  // it.
  EXPECT_LT(SteadyClock::now() - t0, std::chrono::milliseconds(200));
  EXPECT_FALSE(m_link->IsRunning());
  EXPECT_FALSE(m_link->IsConnected());
  // Both rings are empty and as new.
  EXPECT_EQ(m_link->Outgoing().Front(), nullptr);
  EXPECT_EQ(m_link->Incoming().Front(), nullptr);
  stClient2ResDlPkg rec;
  MakeHeartbeat(rec, 1, 1);
  // An eight-slot ring takes seven records, so seven accepted pushes show that nothing of the old
  // fill is left.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(m_link->Outgoing().Push(rec), 0);

  // A restart keeps the reconnect timing: the wait begun at the stop runs on.
  m_link->StopLink();
  m_peer.SetReading(true);
  ASSERT_TRUE(m_link->StartLink());
  // A second start is refused while the link runs.
  EXPECT_FALSE(m_link->StartLink());
  ExpectReconnectAfter(CResDlLink::ReconnectWaitMs(1), 2);
}

TEST_F(ResDlLinkTest, StaleRecordsAreNotSentOnANewConnection) {
  Begin(ClosedPort(), ClosedPort(), ClosedPort());
  stClient2ResDlPkg rec;
  MakeHeartbeat(rec, 1, 1);
  // Fills the ring before any connection exists.
  for (int i = 0; i < 7; ++i) ASSERT_EQ(m_link->Outgoing().Push(rec), 0);
  platform::AdvanceClock(10000);
  ASSERT_TRUE(WaitLinkRecords(1));
  // With all three ports closed nothing could be sent, so the room in the ring comes from the
  // attempt discarding what was queued before it.
  EXPECT_FALSE(m_link->Outgoing().IsFull());
  EXPECT_EQ(m_link->Outgoing().Push(rec), 0);
}

}  // namespace
