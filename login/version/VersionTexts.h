#pragma once
// Texts of the version check and the updater hand-over that the code keeps
// scrambled; the tests write "update.cfg" with the same key names.
#include "framework/Unscrambler.h"

namespace version_texts {
// Keys of "update.cfg". A server key is the prefix and a number (0..199).
inline constexpr auto kKeyVersion = Scramble("ver");
inline constexpr auto kKeyServerPrefix = Scramble("host");
inline constexpr auto kKeyPort = Scramble("port");

// The executable whose version record goes into the query.
inline constexpr auto kExeVersionPath = Scramble("kvdova.exe");
// The updater's working folder, in the client folder.
inline constexpr auto kUpdaterFolder = Scramble("liveupdate");

// Boxes of the hand-over.
inline constexpr auto kBoxUpdaterSilent = Scramble("更新程序没有响应，请稍后重新启动客户端。");
inline constexpr auto kBoxUpdaterNotStarted = Scramble("无法启动更新程序，请重新安装客户端。");
}  // namespace version_texts
