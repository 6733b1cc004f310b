#pragma once
// The alarm clock's save file "./Config/Original/Alarm.dat" as bytes: the
// four versions it is read in, and version 4, the one it is written in.
#include <string>
#include <vector>

#include "instances/activities/mon4act/AlarmUnit.h"

struct stAlarmFile {
  int nVersion = 0;
  bool bHasSwitch = false;  // versions 2 to 4
  int nSwitch = 1;
  bool bHasMaxIndex = false;  // versions 3 and 4
  int nMaxIndex = 0;
  // The records present, in file order: no more than the file holds
  // whole, nor than nMaxRecords.
  std::vector<stAlarmUnit> records;
};

// False for another magic (a prefix of it or a longer text included) or a
// version other than 1 to 4. A count larger than the records the bytes
// hold reads those there are.
bool ParseAlarmFile(const std::string& bytes, int nMaxRecords, stAlarmFile& out);

// Version 4: magic, 4, the switch, the count, the highest default id,
// then the alarms' stored fields, 156 bytes each.
std::string WriteAlarmFile(int nSwitch, int nMaxIndex, const std::vector<const stAlarmUnit*>& alarms);

// The file's size for a count, to read no more than the records a table
// can take.
std::size_t AlarmFileBytesFor(int nRecords);
