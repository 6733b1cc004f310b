#pragma once
// Objects each deliverable builds when it is loaded, in this order: the
// assertion stream, then the client-log trimming.
#include <fstream>

std::ofstream& AssertionStream();

// "client.log" in the working folder is deleted at load when it is larger
// than this.
constexpr long long kClientLogLimit = 1048576;
