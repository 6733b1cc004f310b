// The alarm clock's file as bytes: the four versions, refusals, counts
// beyond the bytes, texts without their terminator, and version 4 read
// back as it was written.
#include <gtest/gtest.h>

#include "instances/activities/mon4act/AlarmFile.h"
#include "tests/instances/activities/Mon4ActTest.h"

namespace mon4acttest {
namespace {

// Builds alarm files in memory, parses them and compares the resulting header and records, ending
// with a file that is written, read again and written once more. The builder takes the version,
// switch, highest index and records, plus an optional count that may disagree with the records
// stored.
TEST(AlarmFile, EachVersionReadsItsHeader) {
  const struct {
    int nVersion;
    bool bSwitch, bMaxIndex;
  } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, true, true}};
  for (const auto& c : cases) {
    stAlarmFile file;
    ASSERT_TRUE(ParseAlarmFile(AlarmFileBytes(c.nVersion, 0, 77, {{3, 1205, "甲", 4, 7, 9, 20270101, 12, "乙"}}), 1000, file))
        << c.nVersion;
    EXPECT_EQ(file.bHasSwitch, c.bSwitch);
    // The stored switch is 0 in these files, so the 1 expected for version 1 is the default of a
    // header without that field. Likewise, records before version 4 get the id -1 and an empty
    // second text.
    EXPECT_EQ(file.nSwitch, c.bSwitch ? 0 : 1);
    EXPECT_EQ(file.bHasMaxIndex, c.bMaxIndex);
    ASSERT_EQ(file.records.size(), 1u);
    const stAlarmUnit& a = file.records[0];
    EXPECT_EQ(a.nWDay, 3);
    EXPECT_EQ(a.nTime, 1205);
    EXPECT_STREQ(a.szText, "甲");
    EXPECT_EQ(a.nRemindCount, 4);
    EXPECT_EQ(a.nInterval, 7);
    EXPECT_EQ(a.nMinLevel, 9);
    EXPECT_EQ(a.nLastDate, 20270101);
    EXPECT_EQ(a.nId, c.nVersion == 4 ? 12 : -1);
    EXPECT_STREQ(a.szText2, c.nVersion == 4 ? "乙" : "");
  }
}

TEST(AlarmFile, RefusesAnotherMagicOrVersionAndReadsOnlyWholeRecords) {
  std::string prefixed = AlarmFileBytes(4, 1, 0, {});
  // Nine leading bytes must match in full: a zero byte at index 6 or a different byte at index 8
  // is enough for a refusal.
  prefixed.replace(0, 9, std::string("Mv5Ala\0rm", 9));
  std::string longer = AlarmFileBytes(4, 1, 0, {});
  longer[8] = 'X';
  stAlarmFile file;
  for (const std::string& bytes : {std::string(), std::string("Mv5Alarm"), prefixed, longer, AlarmFileBytes(0, 1, 0, {}),
                                   AlarmFileBytes(5, 1, 0, {}), AlarmFileBytes(-1, 1, 0, {})}) {
    // The failure message prints the number at offset 9; sixteen zero bytes are appended so that
    // even the empty input can be read there.
    EXPECT_FALSE(ParseAlarmFile(bytes, 1000, file)) << testsupport::Get32(bytes + std::string(16, '\0'), 9);
  }
  // A count past the bytes, a negative count, a full table.
  const std::vector<stStoredAlarm> three = {{1, 1, "a"}, {2, 2, "b"}, {3, 3, "c"}};
  // The stored count is an upper bound, not a promise. With 0x7FFFFFFF and three records, three
  // are read; one byte less leaves two whole records; -5 reads none; a limit of 2 stops after two.
  const struct {
    int nCount, nMax;
    std::size_t nCut, nRead;
  } cases[] = {{0x7FFFFFFF, 1000, 0, 3}, {0x7FFFFFFF, 1000, 1, 2}, {-5, 1000, 0, 0}, {3, 2, 0, 2}, {2, 1000, 0, 2}};
  for (const auto& c : cases) {
    std::string bytes = AlarmFileBytes(3, 1, 0, three, c.nCount);
    bytes.resize(bytes.size() - c.nCut);
    ASSERT_TRUE(ParseAlarmFile(bytes, c.nMax, file));
    EXPECT_EQ(file.records.size(), c.nRead) << c.nCount << " " << c.nCut;
  }
}

TEST(AlarmFile, Version4RoundTripsAndTextsWithoutTerminatorAreCutOnACharacter) {
  // The first text is 62 single bytes plus a two-byte character, 64 in all with no terminator.
  // Keeping 63 would split the character, so 62 remain; the second text can keep 63.
  stStoredAlarm full{6, 2359, std::string(62, 'x') + "长", 5, 30, 100, 20261231, 99, std::string(64, 'y')};
  stAlarmFile file;
  ASSERT_TRUE(ParseAlarmFile(AlarmFileBytes(4, 0, 99, {full}), 1000, file));
  const stAlarmUnit& a = file.records[0];
  EXPECT_EQ(std::string(a.szText), std::string(62, 'x'));  // a character does not fit in 63 bytes
  EXPECT_EQ(std::string(a.szText2), std::string(63, 'y'));
  const std::string written = WriteAlarmFile(0, 99, {&a});
  stAlarmFile again;
  ASSERT_TRUE(ParseAlarmFile(written, 1000, again));
  EXPECT_EQ(again.nVersion, 4);
  EXPECT_EQ(again.nSwitch, 0);
  EXPECT_EQ(again.nMaxIndex, 99);
  ASSERT_EQ(again.records.size(), 1u);
  // Comparing the bytes of a second write covers the whole record without naming its fields.
  EXPECT_EQ(WriteAlarmFile(0, 99, {&again.records[0]}), written);
  EXPECT_EQ(written.size(), 25u + 156u);
}

}  // namespace
}  // namespace mon4acttest
