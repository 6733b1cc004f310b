// A client process that crashes on purpose, for the crash reporting tests:
//   mistvale-crash-child null|stack
// It keeps a host log, sets crash reporting up as the login manager does,
// stores an account number, then dereferences null or overflows its stack.
#include <cstring>

#include "harness/core/StandInHost.h"
#include "login/crash/CrashReport.h"

namespace {

// Volatile both ways: the compiler can neither see that it is null nor
// drop the store.
volatile int* volatile g_pNull = nullptr;

__attribute__((noinline, no_sanitize("undefined"))) void CrashByNull() { *g_pNull = 1; }

volatile int g_nDepthLimit = -1;

__attribute__((noinline)) int Recurse(int n) {
  volatile char pad[512];
  pad[n % 512] = static_cast<char>(n);
  if (n == g_nDepthLimit) return 0;
  return Recurse(n + 1) + pad[0];
}

}  // namespace

int main(int argc, char** argv) {
  const char* szMode = argc > 1 ? argv[1] : "";
  harness::CStandInHost host;
  host.Kernel().GetLogCenter()->Print("MistvaleLog", "child log line %d", 1);
  SetCrashLogKernel(&host.Kernel());
  SetupCrashReport();
  SetCrashUserId(kProvisionalCrashUserId);
  SetCrashUserId(123456789);
  CrashFilter();
  host.Kernel().GetLogCenter()->Print("MistvaleLog", "crashing by %s", szMode);
  if (std::strcmp(szMode, "null") == 0) CrashByNull();
  if (std::strcmp(szMode, "stack") == 0) return Recurse(0);
  return 0;
}
