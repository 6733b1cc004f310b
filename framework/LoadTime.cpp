#include "framework/LoadTime.h"

#include "platform/Files.h"

namespace {
// Created at load and never opened: assertion reports are discarded.
std::ofstream g_assertionStream;

struct ClientLogTrimmer {
  ClientLogTrimmer() {
    const long long nSize = platform::FileSize("client.log");
    if (nSize > kClientLogLimit) platform::DeleteFile("client.log");
  }
};
ClientLogTrimmer g_clientLogTrimmer;
}  // namespace

std::ofstream& AssertionStream() { return g_assertionStream; }
