#include "game/resdl/RingBuffer.h"

#include "framework/Helpers.h"
#include "platform/Files.h"

void LogRingBufferUse(int nSize, int nMaxUse) {
  // Developer switch: lets a developer see how close the rings came to full.
  if (!platform::FileExists("#yfk#47233")) return;
  char szLine[96];
  const int nLen = SafeSprintf(szLine, sizeof szLine, "buffersize = %d ; maxusesize = %d\n", nSize, nMaxUse);
  if (nLen > 0) platform::AppendToFile("ringbuf.txt", szLine, static_cast<std::size_t>(nLen));
}
