// Record files through the stand-in host's file service: the layout, bad
// files read within their bytes, merging, and two client processes merging
// into one file at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "framework/ByteReader.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/events/EventsPack.h"
#include "instances/events/common/RecordFile.h"
#include "tests/instances/events/TwoClients.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempClientFolder.h"

namespace {

constexpr const char* kPath = "./Config/Original/EventTest.dat";
constexpr const char* kMagic = "Mv5EventTest";
constexpr std::size_t kRecordSize = 8;

// The defaults give a file that is not shared and keeps 30 records. The tests with two clients
// pass bShared as true, and the last one also raises the limit so that no record is dropped for
// lack of room.
stRecordFileLayout TestLayout(std::size_t nMaxRecords = 30, bool bShared = false) {
  stRecordFileLayout fileLayout;
  fileLayout.szPath = kPath;
  fileLayout.szMagic = kMagic;
  fileLayout.nVersion = 2;
  fileLayout.nRecordSize = kRecordSize;
  fileLayout.nMaxRecords = nMaxRecords;
  fileLayout.bShared = bShared;
  return fileLayout;
}

// The bytes are written lowest first by shifting, whatever the byte order of the machine. The cast
// to unsigned keeps negative numbers defined: -1 becomes four 0xFF bytes.
std::string Int32(std::int32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF);
  return s;
}
// Every record has exactly 8 bytes: "b" is filled up with seven zeros, and a longer text is cut.
std::string Record(const std::string& text) {
  std::string s = text.substr(0, kRecordSize);
  s.resize(kRecordSize, '\0');
  return s;
}
// A file of the layout: magic (as given, its terminator included), version,
// count, then the record bytes.
std::string FileBytes(const std::string& magic, std::int32_t nVersion, std::int32_t nCount, const std::string& body) {
  return magic + std::string(1, '\0') + Int32(nVersion) + Int32(nCount) + body;
}
// The key is the record's text without its zero filling, so a record made from "A0" has the key
// "A0".
std::string KeyOfText(const std::string& record) { return std::string(CByteReader(record.data(), record.size()).Text(0, record.size())); }

class RecordFileTest : public testsupport::HostTest {
 protected:
  // The list starts with a stale record, so a failed read passes the tests only if it empties the
  // list too. A new CRecordFile is used each time, and Read's result is kept in m_bRead for the
  // caller to check.
  RecordList ReadBack(std::size_t nMaxRecords = 30) {
    CRecordFile file(TestLayout(nMaxRecords));
    RecordList records{Record("stale")};
    m_bRead = file.Read(&Host().VFile(), records);
    return records;
  }
  bool m_bRead = false;
};

TEST_F(RecordFileTest, WrittenRecordsReadBackInOrderWithTheLayout) {
  CRecordFile file(TestLayout());
  // The third record is longer than 8 bytes on purpose: Write cuts it to "long rec" itself.
  ASSERT_TRUE(file.Write(&Host().VFile(), {Record("b"), Record("a"), std::string("long record cut")}));
  std::string bytes;
  ASSERT_TRUE(m_folder.Read("Config/Original/EventTest.dat", bytes));
  EXPECT_EQ(bytes, FileBytes(kMagic, 2, 3, Record("b") + Record("a") + Record("long rec")));
  const RecordList records = ReadBack();
  EXPECT_TRUE(m_bRead);
  EXPECT_EQ(records, (RecordList{Record("b"), Record("a"), Record("long rec")}));
}

TEST_F(RecordFileTest, BadFilesGiveTheRecordsWithinTheirBytesOrNone) {
  const std::string two = Record("one") + Record("two");
  struct Case {
    const char* szWhat;
    std::string bytes;  // empty with bFolder: a folder at the path
    bool bFolder;
    bool bRead;
    std::size_t nRecords;
  };
  // A wrong header gives no records and a failed read, while a wrong count is limited by the bytes
  // present. For example, a count of 5 over 16 bytes gives 16 / 8 = 2 records, and 19 bytes also
  // give 2. A count of 0x7FFFFFFF would overflow an int if it were multiplied by the record size.
  const Case cases[] = {
      {"empty file", "", false, false, 0},
      {"header cut short", std::string(kMagic) + std::string(1, '\0') + Int32(2), false, false, 0},
      {"another version", FileBytes(kMagic, 3, 2, two), false, false, 0},
      {"magic a prefix of ours", FileBytes("Mv5EventTes", 2, 2, two), false, false, 0},
      {"ours with more before the terminator", FileBytes("Mv5EventTestX", 2, 2, two), false, false, 0},
      {"count past the bytes", FileBytes(kMagic, 2, 5, two), false, true, 2},
      {"count at the int limit", FileBytes(kMagic, 2, 0x7FFFFFFF, two), false, true, 2},
      {"negative count", FileBytes(kMagic, 2, -1, two), false, true, 0},
      {"last record cut short", FileBytes(kMagic, 2, 3, two + "abc"), false, true, 2},
      {"more records than the owner keeps", FileBytes(kMagic, 2, 40, std::string(40 * kRecordSize, 'r')), false, true, 30},
      {"a folder", "", true, false, 0},
  };
  for (const Case& c : cases) {
    // The case before may have left a file or a folder here, and either would get in the way of
    // the other kind.
    std::filesystem::remove_all(m_folder.Path() + "/Config/Original/EventTest.dat");
    if (c.bFolder) {
      std::filesystem::create_directories(m_folder.Path() + "/Config/Original/EventTest.dat");
    } else {
      m_folder.Write("Config/Original/EventTest.dat", c.bytes);
    }
    const RecordList records = ReadBack();
    EXPECT_EQ(m_bRead, c.bRead) << c.szWhat;
    EXPECT_EQ(records.size(), c.nRecords) << c.szWhat;
    // Checking the second record shows that the records are read at the right offset, not just
    // counted.
    if (c.nRecords == 2) {
      EXPECT_EQ(records[1], Record("two")) << c.szWhat;
    }
  }
  std::filesystem::remove_all(m_folder.Path() + "/Config/Original/EventTest.dat");
  EXPECT_TRUE(ReadBack().empty()) << "a missing file";
  EXPECT_FALSE(m_bRead);
  CRecordFile file(TestLayout());
  RecordList records;
  EXPECT_FALSE(file.Read(nullptr, records)) << "no file service";
}

TEST_F(RecordFileTest, AMergeKeepsEveryKeyOnceInKeyOrderAndTheFileWinsATie) {
  m_folder.Write("Config/Original/EventTest.dat",
                 FileBytes(kMagic, 2, 2, Record("c-file") + Record("a-file")));
  CRecordFile file(TestLayout());
  // Only the first letter is the key, so "a-file" and "a-own" collide although their bytes differ.
  const auto keyOf = [](const std::string& record) { return KeyOfText(record).substr(0, 1); };
  RecordList records{Record("b-own"), Record("a-own")};
  ASSERT_TRUE(file.MergeAndWrite(&Host().VFile(), records, keyOf, nullptr));
  // The list passed in is also the result: it now holds the merged records, sorted, though the
  // file had c before a.
  EXPECT_EQ(records, (RecordList{Record("a-file"), Record("b-own"), Record("c-file")}));
  EXPECT_EQ(ReadBack(), records);

  // The owner's last step trims the list, or keeps the old file.
  RecordList more{Record("d-own")};
  // The step sees the merged list a, b, c, d before it is written, so erasing the first leaves b,
  // c and d in the file. Returning false, as below, stops the write and makes MergeAndWrite return
  // false.
  ASSERT_TRUE(file.MergeAndWrite(&Host().VFile(), more, keyOf, [](RecordList& list) {
    list.erase(list.begin());
    return true;
  }));
  EXPECT_EQ(ReadBack(), (RecordList{Record("b-own"), Record("c-file"), Record("d-own")}));
  RecordList skipped{Record("e-own")};
  EXPECT_FALSE(file.MergeAndWrite(&Host().VFile(), skipped, keyOf, [](RecordList&) { return false; }));
  EXPECT_EQ(ReadBack().size(), 3u);
}

TEST_F(RecordFileTest, ASharedFileWaitsForTheMutexAnotherClientHolds) {
  CRecordFile file(TestLayout(30, true));
  file.OpenMutex();
  // The other client holds the mutex under the file's magic for 300 ms, so the merge below has to
  // wait.
  ASSERT_TRUE(Host().Pack<harness::CEventsPack>().HoldMutex(kMagic, 300));
  const auto t0 = std::chrono::steady_clock::now();
  RecordList records{Record("mine")};
  ASSERT_TRUE(file.MergeAndWrite(&Host().VFile(), records, KeyOfText, nullptr));
  // The clock starts a little after the hold began, so the bound is 200 ms and not the full 300.
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count(), 200);
  EXPECT_EQ(ReadBack(), RecordList{Record("mine")});
}

// Two client processes, each its own stand-in host on the one client folder,
// merge their records into the same shared file at once, many times.
TEST(RecordFileTwoClients, EveryRecordOfBothClientsSurvives) {
  // The folder is made before the fork, so both children work on the same one; each makes its host
  // only after the fork.
  testsupport::CTempClientFolder folder;
  constexpr int kMerges = 40;
  EXPECT_TRUE(eventstest::RunTwoClientsAtOnce([](int nClient) {
    harness::CStandInHost host;
    CRecordFile file(TestLayout(1000, true));
    file.OpenMutex();
    for (int i = 0; i < kMerges; ++i) {
      // Each merge brings one new record, A0 to A39 or B0 to B39, and nothing of the earlier ones.
      // They survive only if every merge reads the file again while it holds the mutex.
      RecordList records{Record(std::string(1, static_cast<char>('A' + nClient)) + std::to_string(i))};
      // 3 tells a failed merge apart from the 2 a child returns when its gate fails.
      if (!file.MergeAndWrite(&host.VFile(), records, KeyOfText, nullptr)) return 3;
    }
    return 0;
  }));
  std::string bytes;
  ASSERT_TRUE(folder.Read("Config/Original/EventTest.dat", bytes));
  // The magic has 12 characters, so this is 12 + 1 + 8 + 80 * 8 = 661 bytes.
  ASSERT_EQ(bytes.size(), std::strlen(kMagic) + 1 + 8 + 2 * kMerges * kRecordSize) << "a well-formed file of every record";
  // The count follows the magic, its terminator and the 4-byte version, at byte 17; the records
  // start at byte 21.
  EXPECT_EQ(CByteReader(bytes.data(), bytes.size()).I32(std::strlen(kMagic) + 5), 2 * kMerges);
  std::set<std::string> keys;
  for (std::size_t at = std::strlen(kMagic) + 9; at < bytes.size(); at += kRecordSize) {
    keys.insert(KeyOfText(bytes.substr(at, kRecordSize)));
  }
  for (int nClient = 0; nClient < 2; ++nClient) {
    for (int i = 0; i < kMerges; ++i) {
      // A set hides duplicates, but with exactly 80 records in the file and 80 different keys
      // found, none can be there twice.
      EXPECT_EQ(keys.count(std::string(1, static_cast<char>('A' + nClient)) + std::to_string(i)), 1u) << nClient << "/" << i;
    }
  }
}

}  // namespace
