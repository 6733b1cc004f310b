// Saving and loading the alarms through the host's file service.
#include <climits>

#include "instances/activities/mon4act/AlarmFile.h"
#include "instances/activities/mon4act/Mon4Act.h"

namespace {
// Reads at most nMax bytes of the stream.
std::string ReadStream(IVFileStream* pStream, std::size_t nMax) {
  std::string bytes;
  char chunk[4096];
  while (bytes.size() < nMax) {
    const std::size_t nWant = std::min(sizeof chunk, nMax - bytes.size());
    const int nRead = pStream->Read(chunk, static_cast<int>(nWant));
    if (nRead <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(std::min<int>(nRead, static_cast<int>(nWant))));
  }
  return bytes;
}
}  // namespace

int CMon4Act::SaveAlarms() {
  if (s_host.pFiles == nullptr) return -1;
  IVFileStream* pStream = s_host.pFiles->Open(alarm_file::kPath, VFILE_WRITE);
  if (pStream == nullptr) return -1;
  // Every alarm of the install is kept, whichever character is playing.
  std::vector<const stAlarmUnit*> alarms;
  for (const std::unique_ptr<stAlarmUnit>& pSlot : m_vecAlarms) {
    if (pSlot != nullptr) alarms.push_back(pSlot.get());
  }
  const std::string bytes = WriteAlarmFile(m_nAlarmSwitch, m_nMaxIndex, alarms);
  pStream->Write(bytes.data(), static_cast<int>(bytes.size()));
  pStream->Close();
  return 0;
}

int CMon4Act::LoadAlarms() {
  if (s_host.pFiles == nullptr || !s_host.pFiles->Exists(alarm_file::kPath, 3)) return -1;
  IVFileStream* pStream = s_host.pFiles->Open(alarm_file::kPath, VFILE_READ);
  if (pStream == nullptr) return -1;
  // No more than a full table's worth of records is read.
  const std::string bytes = ReadStream(pStream, AlarmFileBytesFor(kAlarmSlots));
  pStream->Close();
  stAlarmFile file;
  if (!ParseAlarmFile(bytes, kAlarmSlots, file)) return -1;
  if (file.bHasSwitch) m_nAlarmSwitch = file.nSwitch;
  for (const stAlarmUnit& alarm : file.records) AddAlarm(alarm);
  if (file.bHasMaxIndex) m_nMaxIndex = file.nMaxIndex;
  if (!file.bHasMaxIndex) {
    MergeDefaultAlarms(alarm_file::kFirstNewDefault);
  } else if (file.nMaxIndex < INT_MAX) {
    MergeDefaultAlarms(file.nMaxIndex + 1);
  }
  return 0;
}
