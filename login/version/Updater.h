#pragma once
// Handing over to the updater: the version query's reply goes into a block
// of shared memory that the updater opens by name, the updater is started,
// and once it has taken the block the client ends itself. Also the restart
// through the launcher after a failed launcher login.
#include <cstddef>
#include <cstdint>

#include "host/core/Module.h"
#include "platform/SharedMemory.h"

constexpr const char* kUpdaterShareName = "BA3DAB30_5205_9465_1A45_4B87123A44D7";
// The updater as the command line names it, relative to the client folder.
constexpr const char* kUpdaterProgram = "liveupdate\\liveupdate.exe";

// Updaters from this version on read the larger block.
constexpr int kUpdaterVersionLargeBlock = 150;
constexpr std::size_t kUpdaterBlockSize = 2278;
constexpr std::size_t kUpdaterReplyOffset = 1038;
constexpr std::size_t kUpdaterOldBlockSize = 2194;
constexpr std::size_t kUpdaterOldReplyOffset = 954;

// The block's first int32.
enum : std::int32_t {
  UPDATER_STATE_WRITTEN = 1,  // the client has written the block
  UPDATER_STATE_TAKEN = 2,    // the updater has taken it
  UPDATER_STATE_ENDING = 3,   // the client is ending
};

// A named block of shared memory, readable and writable by its owner only.
// Mapped on first use; unmapped in the destructor, which also removes the
// name when this object created it.
class CShareMem {
 public:
  CShareMem() = default;
  ~CShareMem();
  CShareMem(const CShareMem&) = delete;
  CShareMem& operator=(const CShareMem&) = delete;

  // Opens or creates the block of nSize bytes (a smaller one is grown).
  // False for a bad name or a block of another user.
  bool Map(const char* szName, std::size_t nSize);
  unsigned char* View() const { return m_pView; }
  std::size_t Size() const { return m_nSize; }

 private:
  platform::SharedMemory* m_pMapping = nullptr;
  unsigned char* m_pView = nullptr;
  std::size_t m_nSize = 0;
};

class CSigShare : public CShareMem {
 public:
  // Maps on the first call, in the layout of the updater version; later
  // calls only tell whether a view exists.
  bool Open(int nUpdaterVersion, const char* szName);
  // False without a view.
  bool SetState(std::int32_t nState);
  // 0 without a view.
  std::int32_t GetState() const;
  // Copies the 1240-byte reply block to the layout's offset.
  bool PutReply(const void* pBlock);
  // 1 for the 2278-byte layout.
  int Layout() const { return m_nLayout; }

 private:
  int m_nLayout = 0;
};

// The process-wide block.
CSigShare& UpdaterShare();

// The update box's answer. The account login registers it as its
// message-box answer callback (kind 33, element 0). It acts on a confirmed
// box of type 2 with parameter 16 and answers 1 then, also when the
// hand-over fails; any other answer gives 0.
int OnUpdaterAnswer(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

// Starts the launcher with the version of "update.cfg" and quits (only
// quits in the developer mode); the login manager calls it after the
// player confirmed the launcher-failure box.
void RestartThroughLauncher();

// How long the hand-over waits for the updater to take the block: nPolls
// looks, nIntervalMs of real time apart (default 100 x 600 ms).
void SetUpdaterWait(std::uint32_t nIntervalMs, int nPolls);
