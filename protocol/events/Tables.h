#pragma once
// Record tables of the hub's events, by the file names they are loaded from.

namespace events_tables {

// The scheduled events' table (IRecordLoader::LoadTable); the plug-in keeps
// the name scrambled. Rows: id @0, notice flag @1, period type @2, begin
// text @3 (48 bytes), end text from 51 to the row's end.
inline constexpr char kScheduleFile[] = "ResBin\\Wrp\\PreffleTime.wrp";

}  // namespace events_tables
