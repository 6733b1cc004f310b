#pragma once
// Two client processes on one computer at once: each child runs its part
// with a stand-in host of its own on the test's client folder, and both
// start together when the gate closes. A child makes no gtest assertions:
// its exit code reports (0 when all went well).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace eventstest {

inline void RunTwoClients(const std::function<int(int nClient)>& client) {
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  pid_t children[2] = {-1, -1};
  for (int nClient = 0; nClient < 2; ++nClient) {
    children[nClient] = fork();
    ASSERT_GE(children[nClient], 0);
    if (children[nClient] != 0) continue;
    close(gate[1]);
    char c;
    if (read(gate[0], &c, 1) != 0) _exit(2);
    _exit(client(nClient));
  }
  close(gate[0]);
  close(gate[1]);
  for (pid_t nChild : children) {
    int nStatus = 0;
    ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
  }
}

}  // namespace eventstest
