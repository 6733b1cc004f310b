// "Substitute.dat", one per character under "./Config/Account": the
// chosen activity of each run slot with its two options.
#include <cstring>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "framework/Helpers.h"
#include "host/data/VFile.h"
#include "instances/activities/vip/MV5VIP.h"
#include "platform/Files.h"

namespace {
namespace file = substitute_file;
}  // namespace

std::string CMV5VIP::SubstitutePath() const {
  const stMV5VIPProcess& proc = MV5VIPProcess();
  std::string strKey;
  MakeGidKey(proc.nCharLow, proc.nCharHigh, strKey);
  char szPath[260];
  SafeSprintf(szPath, sizeof szPath, "%s/%s%s", file::kFolder, strKey.c_str(), file::kName);
  return szPath;
}

bool CMV5VIP::LoadSubstitute() {
  if (m_pFile == nullptr || m_pActorMgr == nullptr) return false;
  IActor* pMain = m_pActorMgr->GetMainActor();
  if (pMain == nullptr) return false;
  stMV5VIPProcess& proc = MV5VIPProcess();
  const std::int64_t nGid = pMain->GetGid();
  const int nLow = static_cast<int>(static_cast<std::uint32_t>(nGid));
  const int nHigh = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(nGid) >> 32));
  if (proc.bRunFileLoaded && proc.bCharKnown && proc.nCharLow == nLow && proc.nCharHigh == nHigh) return false;
  if (proc.bCharKnown) {
    // Another character now plays: the slots go into the previous one's
    // file, and the new one starts from its own.
    SaveSubstitute();
    for (stActStunt& run : m_aRuns) run = stActStunt();
    m_bRunsReceived = 0;
    proc.bRunsRestored = 0;
  }
  proc.nCharLow = nLow;
  proc.nCharHigh = nHigh;
  proc.bCharKnown = true;
  proc.bRunFileLoaded = 1;
  const std::string strPath = SubstitutePath();
  if (!m_pFile->Exists(strPath.c_str(), 3)) return false;
  IVFileStream* pStream = m_pFile->Open(strPath.c_str(), VFILE_READ);
  if (pStream == nullptr) return false;
  char szMagic[32] = {};
  pStream->Read(szMagic, static_cast<int>(file::kMagicSize));
  const bool bOk = std::memcmp(szMagic, file::kMagic, file::kMagicSize) == 0;
  if (bOk) {
    for (stActStunt& run : m_aRuns) {
      // Each value into zeroed bytes: a short file gives zeros.
      unsigned char slot[file::kSlotSize] = {};
      pStream->Read(slot, 4);
      pStream->Read(slot + 4, 1);
      pStream->Read(slot + 5, 1);
      const CByteReader r(slot, sizeof slot);
      const int nId = r.I32(0);
      run.nActID = nId;
      run.bDoubleXP = r.U8(4);
      run.bRepeatExe = r.U8(5);
      if (RunRow(nId) != nullptr) run.SetName(NameById(nId));
    }
  }
  pStream->Close();
  return bOk;
}

void CMV5VIP::SaveSubstitute() {
  // Only for a character a run list has named: never under a placeholder.
  if (m_pFile == nullptr || m_pActorMgr == nullptr || !MV5VIPProcess().bCharKnown) return;
  platform::CreateDirectories(file::kFolder);
  const std::string strPath = SubstitutePath();
  IVFileStream* pStream = m_pFile->Open(strPath.c_str(), VFILE_WRITE);
  if (pStream == nullptr) return;
  unsigned char bytes[file::kSize] = {};
  CByteWriter w(bytes, sizeof bytes);
  w.Bytes(0, file::kMagic, file::kMagicSize);
  for (int i = 0; i < kSlots; ++i) {
    const std::size_t nAt = file::kSlotAt + file::kSlotSize * static_cast<std::size_t>(i);
    w.I32(nAt, m_aRuns[i].nActID).U8(nAt + 4, m_aRuns[i].bDoubleXP).U8(nAt + 5, m_aRuns[i].bRepeatExe);
  }
  pStream->Write(bytes, static_cast<int>(sizeof bytes));
  pStream->Close();
}
