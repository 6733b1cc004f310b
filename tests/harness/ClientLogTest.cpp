// Loading a deliverable deletes a "client.log" of more than 1 MiB in the
// working folder, and leaves anything else alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/HostTest.h"

namespace {

class ClientLog : public testsupport::HostTest {};

TEST_F(ClientLog, OnlyALogLargerThanOneMebibyteIsDeletedAtLoad) {
  const struct {
    long long nBytes;  // -1: no file
    bool bKept;
  } cases[] = {{1048576, true}, {1048577, false}, {0, true}, {-1, false}, {1048575, true}, {3000000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nBytes);
    if (c.nBytes >= 0) {
      m_folder.Write("client.log", std::string(static_cast<std::size_t>(c.nBytes), 'x'));
    } else {
      std::remove("client.log");
    }
    // A fresh host, so the library is loaded (and its load-time work run)
    // anew.
    m_host = std::make_unique<harness::CStandInHost>();
    const harness::DeliverableSpec* pSpec = harness::FindDeliverable("TestPlugin");
    ASSERT_NE(pSpec, nullptr);
    ASSERT_EQ(m_host->LoadLibrary(pSpec->strLibrary, {}), 0);
    EXPECT_EQ(m_folder.Exists("client.log"), c.bKept);
    std::string data;
    if (c.bKept) {
      ASSERT_TRUE(m_folder.Read("client.log", data));
      EXPECT_EQ(static_cast<long long>(data.size()), c.nBytes) << "the kept log is untouched";
    }
    m_host.reset();
  }
}

}  // namespace
