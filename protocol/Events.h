#pragma once
// Event classes and the ids that more than one side names: the host's
// lifecycle events, the server's messages and the notices one module sends
// another. A module's event map names its own ids where it handles them.
namespace events {

// (2, id): the host's module notices.
constexpr int kModule = 2;
constexpr int kStart = 1;            // every module starts
constexpr int kRelease = 4;          // every module releases
constexpr int kDisplayChanged = 201;

// (2700, message number): a server message, its body in the second
// parameter (the host's record for that number), and the link's notices.
constexpr int kServerMessage = 2700;
constexpr int kLinkDown = 2703;      // the connection to the server was lost
constexpr int kLinkBack = 2708;      // it is back after a reconnect

// (2200, id): the login flow between the login modules and the host.
constexpr int kLoginFlow = 2200;
constexpr int kRoleList = 3;         // p1: the role list block
constexpr int kLoginStep = 4;        // p1: the flag the answer is written to

// (3500, id): the game logic's notices to the host.
constexpr int kGameNotice = 3500;
// (6200, id): the background download.
constexpr int kDownload = 6200;
// (501, 501): a key went down (p1: the virtual key code).
constexpr int kKeyClass = 501;
constexpr int kKeyDown = 501;

}  // namespace events
