// The hand-over to the updater through the shared block, and the restart
// through the launcher. The test updater (peers/TestUpdater.cpp)
// stands in for both programs and reports what it was given.
#include "login/version/Updater.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "framework/Unscrambler.h"
#include "host/ui/UICallbacks.h"
#include "login/manager/LoginTexts.h"
#include "login/version/VersionCheck.h"
#include "login/version/VersionTexts.h"
#include "platform/Files.h"
#include "platform/NamedMutex.h"
#include "tests/support/HostTest.h"
#include "peers/UpdateServer.h"

extern "C" IModule* CreateLoginMgr(IKernel* pKernel, IModuleMgr* pOwner, const char* szName);

namespace {

// shm_open wants a leading slash, which the share name itself does not carry.
const std::string kSharePath = std::string("/") + kUpdaterShareName;

std::string Hex(const unsigned char* p, std::size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  // High half first: the byte 0xAB gives "ab".
  for (std::size_t i = 0; i < n; ++i) s += {kDigits[p[i] >> 4], kDigits[p[i] & 15]};
  return s;
}

// Waits until every child has ended; false when one was still running.
bool NoChildRunning() {
  int nStatus = 0;
  // WNOHANG returns at once. ECHILD means there is no child at all; one that has ended but was not
  // reaped returns its pid and also gives false.
  return waitpid(-1, &nStatus, WNOHANG) < 0 && errno == ECHILD;
}

class UpdaterTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // Every client on the machine uses the block's one name: test
    // processes that use it take turns, each until it has ended (the
    // process-wide block lets go of the name only then).
    static platform::NamedMutex* s_pTurn = platform::CreateNamedMutex("mistvale-updater-block-test");
    ASSERT_NE(s_pTurn, nullptr);
    ASSERT_TRUE(platform::WaitNamedMutex(s_pTurn));
    // Removes a block left by a run that did not reach TearDown; otherwise BlockState could read
    // its old state.
    shm_unlink(kSharePath.c_str());
    // Runs before the module exists, so that files written here are already present when it
    // starts.
    BeforeStart();
    IModule* pModule = CreateLoginMgr(&Host().Kernel(), &Host().ModuleMgr(), "LoginMgr");
    Host().ModuleMgr().AddModule(pModule, "LoginMgr", {"LoginMgr"});
    Host().Start();
    // As the account login registers it.
    Host().UI().RegisterCallback(UICB_BOX_ANSWER, &OnUpdaterAnswer, 900, 0, 0, 0, 0);
    // These settings outlast a test, so TearDown sets them again.
    SetUpdaterWait(5, 1000);
    SetVersionQueryTimeout(1000);
  }
  void TearDown() override {
    // Blocks until no child is left, so no started program still runs while the folder and the
    // block are taken down.
    while (waitpid(-1, nullptr, 0) > 0) {
    }
    HostTest::TearDown();
    shm_unlink(kSharePath.c_str());
    SetUpdaterWait(600, 100);
    SetVersionQueryTimeout(10000);
  }
  virtual void BeforeStart() {}

  void Install(const std::string& strPath) {
    const std::string strFull = m_folder.Path() + "/" + strPath;
    ASSERT_TRUE(platform::CreateDirectories(strFull.substr(0, strFull.rfind('/')).c_str()));
    // A link is enough, since the program is told apart by the folder it runs in. It fails if the
    // path already exists, so install once per test.
    ASSERT_EQ(symlink(MV_TEST_UPDATER, strFull.c_str()), 0);
  }
  // The report of the program that ran in the folder, by line key; waits
  // for it a few seconds at most, and removes it.
  std::map<std::string, std::string> Report(const std::string& strFolder) {
    const std::string strPath = strFolder + "/updater.report";
    std::string strText;
    // Up to 5000 tries, one millisecond apart. Without a report the map stays empty, and lookups
    // then give empty strings.
    for (int i = 0; i < 5000 && !platform::ReadWholeFile(strPath.c_str(), strText); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Otherwise the next start in the same folder would be judged by this old report.
    platform::DeleteFile(strPath.c_str());
    std::map<std::string, std::string> lines;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);) {
      const std::size_t nSpace = strLine.find(' ');
      // Split at the first space only: "args -v 0" becomes the key "args" with the value "-v 0".
      lines[strLine.substr(0, nSpace)] = nSpace == std::string::npos ? "" : strLine.substr(nSpace + 1);
    }
    return lines;
  }
  // The account login's update box, confirmed or refused.
  int AnswerUpdateBox(int nAnswer) {
    // Type 2 with id 16 is the pair OnUpdaterAnswer reacts to.
    Host().UI().MessageBox("update?", "update", 2, 16, 16, 0, 0, 0, "Check Message");
    return Host().UI().AnswerMessageBox(nAnswer);
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    // The update box has type 2, so this leaves just the notices shown afterwards.
    for (const harness::RecordedCall& box : Calls("UI", "MessageBox"))
      if (box.Text("caption") == "Message" && box.Int("type") == 0) texts.push_back(box.Text("text"));
    return texts;
  }
  std::int32_t BlockState() {
    // Opens the block by name, as another process would. The state is the first four bytes; -1
    // stands for no block or one too short.
    const int fd = shm_open(kSharePath.c_str(), O_RDONLY, 0);
    if (fd < 0) return -1;
    std::int32_t n = -1;
    if (pread(fd, &n, sizeof n, 0) != sizeof n) n = -1;
    close(fd);
    return n;
  }
};

TEST_F(UpdaterTest, HandOverWritesTheBlockStartsTheUpdaterAndEnds) {
  testsupport::stUpdateReply reply;
  reply.nCode = 101;
  reply.nLatestVersion = 0x02000000;
  reply.strText1 = "client 2.0";
  reply.entries = {{7, 70}};
  testsupport::CUpdateServer server(testsupport::UpdateReplyBytes(reply));
  // The server is already running here, because its address goes into the settings.
  m_folder.Write(kUpdateSettingsFile, std::string(UnscrambleText(version_texts::kKeyVersion)) + "=1.0.0.0\n" +
                                          UnscrambleText(version_texts::kKeyServerPrefix) + "1=" + server.Address() + "\n");
  // The query has to succeed first: its answer is what the hand-over later copies into the block.
  ASSERT_EQ(QueryVersion(3), 1);
  ASSERT_TRUE(IsUpdateOffered());
  Install("liveupdate/liveupdate.exe");
  // Both the browser flag and a window handle are needed for the /webclient argument.
  Host().Pack<harness::CUiPack>().Device().m_bBrowser = true;
  Host().Pack<harness::CUiPack>().Device().m_nWebWindow = 4242;

  EXPECT_EQ(AnswerUpdateBox(1), 1);
  ASSERT_EQ(Calls("Process", "Exit").size(), 1u);
  EXPECT_EQ(Calls("Process", "Exit")[0].Int("code"), 0);
  EXPECT_TRUE(BoxTexts().empty());

  std::map<std::string, std::string> report = Report(m_folder.Path() + "/liveupdate");
  EXPECT_EQ(report["args"], "/u zoneupdate /webclient 4242");
  EXPECT_EQ(report["cwd"], m_folder.Path() + "/liveupdate");
  EXPECT_EQ(report["mode"], "600");
  EXPECT_EQ(report["size"], "2278");
  // State 1 is what the program found when it started, and 3 is the last one it reported.
  EXPECT_EQ(report["state"], "1");
  EXPECT_EQ(report["final"], "3");
  unsigned char block[kVersionAckSize];
  PackVersionAck(VersionAck(), block);
  // The block has to carry the packed answer of the query above, byte for byte.
  EXPECT_EQ(report["reply"], Hex(block, sizeof block));
}

TEST_F(UpdaterTest, AnUpdaterThatNeverTakesTheBlockGivesABox) {
  Install("liveupdate/liveupdate.exe");
  m_folder.Write("liveupdate/updater.mode", "silent");
  // A handle alone is no live window.
  Host().Pack<harness::CUiPack>().Device().m_nWebWindow = 4242;
  SetUpdaterWait(2, 50);
  // The answer counts as handled even though the hand-over fails, so the result is still 1.
  EXPECT_EQ(AnswerUpdateBox(1), 1);
  std::map<std::string, std::string> report = Report(m_folder.Path() + "/liveupdate");
  EXPECT_EQ(report["args"], "/u zoneupdate");
  EXPECT_EQ(report["state"], "1");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{UnscrambleText(version_texts::kBoxUpdaterSilent)});
  EXPECT_TRUE(Calls("Process", "Exit").empty());
  // The state stays at 1, since nobody took the block over.
  EXPECT_EQ(BlockState(), 1);
}

TEST_F(UpdaterTest, OnlyAConfirmedUpdateBoxStartsTheUpdater) {
  struct Case {
    // One refusal, one wrong id and two wrong types; each must return 0 before a block is made.
    int nType, nAnswer, nParam;
  } others[] = {{2, 0, 16}, {2, 1, 17}, {3, 1, 16}, {25, 1, 16}};
  for (const Case& c : others) {
    stBoxAnswerRecord record;
    record.nType = c.nType;
    record.nAnswer = c.nAnswer;
    record.nBoxId = c.nParam;
    EXPECT_EQ(OnUpdaterAnswer(&record, 0, 0, 0), 0) << c.nType << " " << c.nParam;
  }
  EXPECT_EQ(OnUpdaterAnswer(nullptr, 0, 0, 0), 0);
  EXPECT_EQ(BlockState(), -1) << "no block made";
  // Without the updater program: the block is written, the client goes on.
  EXPECT_EQ(AnswerUpdateBox(1), 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{UnscrambleText(version_texts::kBoxUpdaterNotStarted)});
  EXPECT_EQ(BlockState(), 1);
  EXPECT_TRUE(Calls("Process", "Exit").empty());
}

TEST(UpdaterShare, LayoutsStatesAndNames) {
  // The process id keeps this name apart from parallel runs, so the test needs no turn from the
  // fixture.
  const std::string strName = "mistvale-test-share-" + std::to_string(getpid());
  unsigned char reply[kVersionAckSize];
  // Neighbouring bytes differ, so a copy shifted by one would show. The values wrap at 256: index
  // 37 gives 259, stored as 3.
  for (std::size_t i = 0; i < sizeof reply; ++i) reply[i] = static_cast<unsigned char>(i * 7);
  // Values on both sides of the limit 150, which picks the layout. Each pass has its own object,
  // destroyed before the next reuses the name.
  for (int nVersion : {149, 150}) {
    CSigShare share;
    EXPECT_FALSE(share.SetState(1)) << "no view yet";
    EXPECT_FALSE(share.PutReply(reply));
    ASSERT_TRUE(share.Open(nVersion, strName.c_str()));
    // A second Open succeeds without changing anything: version 0 would otherwise switch the
    // layout.
    EXPECT_TRUE(share.Open(0, "ignored now"));
    EXPECT_EQ(share.Layout(), nVersion >= 150 ? 1 : 0);
    EXPECT_EQ(share.Size(), nVersion >= 150 ? 2278u : 2194u);
    EXPECT_TRUE(share.PutReply(reply));
    EXPECT_FALSE(share.PutReply(nullptr));
    EXPECT_TRUE(share.SetState(2));
    EXPECT_EQ(share.GetState(), 2);
    // From the reply to the end both layouts have 1240 bytes (2278 - 1038 and 2194 - 954), so the
    // larger one has 84 more bytes ahead of it.
    const std::size_t nOffset = nVersion >= 150 ? 1038 : 954;
    EXPECT_EQ(std::memcmp(share.View() + nOffset, reply, sizeof reply), 0);
    const int fd = shm_open(("/" + strName).c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    struct stat st {};
    fstat(fd, &st);
    close(fd);
    // Owner access only, the same 600 the updater reports.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  // The block's name is gone with the object that made it.
  EXPECT_LT(shm_open(("/" + strName).c_str(), O_RDONLY, 0), 0);
  for (const char* szBad : {"", "a/b"}) {
    CSigShare share;
    EXPECT_FALSE(share.Open(150, szBad)) << szBad;
  }
}

TEST_F(UpdaterTest, RestartStartsTheLauncherWithACheckedVersion) {
  Install("DORN/client.exe");
  // The first usable ver line wins, and blanks around the equals sign are allowed. An empty value
  // is passed over, while a value with other characters or an inner blank gives "0", so it does
  // not reach the command line.
  struct Case {
    const char* szCfg;
    const char* szVersion;
  } cases[] = {
      {"ver = 1.2.3.4\nver=9.9\n", "1.2.3.4"},
      {nullptr, "0"},
      {"ver=1.2;touch x\n", "0"},
      {"ver=1.2 3\n", "0"},
      {"ver=\nver=5\n", "5"},
  };
  // 289 characters, with "ver=7.7" starting at offset 282. A reader that takes long lines in
  // pieces must not treat such a piece as a line of its own.
  std::string strLong = "x=" + std::string(280, 'a') + "ver=7.7";
  int nQuits = 0;
  auto restart = [&]() {
    stBoxAnswerRecord record;
    record.nType = 25;
    record.nAnswer = 1;
    Host().Callback(UICB_BOX_ANSWER, 0, &record);
    // Recorded calls add up over the test, so the running total shows one quit request per
    // restart.
    EXPECT_EQ(static_cast<int>(Calls("Kernel", "PostQuitMessage").size()), ++nQuits);
  };
  for (const Case& c : cases) {
    // Needed for the case without a file, which would otherwise find the previous case's settings.
    platform::DeleteFile(kUpdateSettingsFile);
    if (c.szCfg) m_folder.Write(kUpdateSettingsFile, c.szCfg);
    restart();
    std::map<std::string, std::string> report = Report(m_folder.Path() + "/DORN");
    EXPECT_EQ(report["args"], std::string("-v ") + c.szVersion) << (c.szCfg ? c.szCfg : "no file");
    EXPECT_EQ(report["cwd"], m_folder.Path() + "/DORN");
  }
  m_folder.Write(kUpdateSettingsFile, strLong + "\n");
  restart();
  EXPECT_EQ(Report(m_folder.Path() + "/DORN")["args"], "-v 0") << "the long line's tail is no line";

  // With a live web window the browser restarts the client: nothing starts.
  while (waitpid(-1, nullptr, 0) > 0) {
  }
  Host().Pack<harness::CUiPack>().Device().m_bBrowser = true;
  Host().Pack<harness::CUiPack>().Device().m_nWebWindow = 7;
  restart();
  EXPECT_TRUE(NoChildRunning());
}

// The marker file has to exist before the host starts, so it is written in the BeforeStart hook.
// Its name alone matters here, as it is empty.
class UpdaterDebugTest : public UpdaterTest {
 protected:
  void BeforeStart() override { m_folder.Write("#49232", ""); }
};

TEST_F(UpdaterDebugTest, RestartInTheDeveloperModeOnlyQuits) {
  // A launcher and a valid version are both in place, so that a missing child can be put down to
  // the developer mode.
  Install("dorn/client.exe");
  m_folder.Write(kUpdateSettingsFile, "ver=1.0\n");
  stBoxAnswerRecord record;
  record.nType = 25;
  record.nAnswer = 1;
  Host().Callback(UICB_BOX_ANSWER, 0, &record);
  EXPECT_EQ(Calls("Kernel", "PostQuitMessage").size(), 1u);
  // Nothing was reaped before this, so even a launcher that had already ended would be noticed.
  EXPECT_TRUE(NoChildRunning());
}

}  // namespace
