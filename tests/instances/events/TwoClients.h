#pragma once
// Two client processes at once: each child runs the step with its number
// (0 or 1) after a gate both wait on opens, so they start together; the
// step's result is the child's exit code. No gtest assertion runs in a
// child. True when both ended with 0.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace eventstest {

inline bool RunTwoClientsAtOnce(const std::function<int(int nClient)>& step) {
  int gate[2];
  if (pipe(gate) != 0) return false;
  pid_t children[2] = {-1, -1};
  for (int nClient = 0; nClient < 2; ++nClient) {
    children[nClient] = fork();
    if (children[nClient] < 0) return false;
    if (children[nClient] != 0) continue;
    close(gate[1]);
    char c;
    if (read(gate[0], &c, 1) != 0) _exit(2);  // both start when the gate closes
    _exit(step(nClient));
  }
  close(gate[0]);
  close(gate[1]);
  bool bAll = true;
  for (pid_t nChild : children) {
    int nStatus = 0;
    bAll = waitpid(nChild, &nStatus, 0) == nChild && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0 && bAll;
  }
  return bAll;
}

}  // namespace eventstest
