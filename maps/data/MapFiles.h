#pragma once
// Reading the map data's text files: the per-map NPC files and the patrol
// routes. The parsers are pure so that their bounds can be tested alone.
#include <string>
#include <vector>

class IVFile;

// One NPC block of an NPC file.
struct stNpcFileEntry {
  int nId = 0;
  int nX = 0;
  int nY = 0;
  int nShow = 0;  // the scene map's display value
};

// One patrol route (the patrol mode is read and not kept).
struct stPatrolRoute {
  int nId = 0;
  int nIndex = 0;
  int nX = 0;
  int nY = 0;
  int nDir = 0;
};

// File mode bits from a mode text: r 1, w 2, t 4.
int FileModeFromText(const char* szMode);

// Reads a whole file through the file service into strOut, at most
// nMaxBytes of it; false when it cannot be opened or is empty.
bool ReadTextFile(IVFile* pFiles, const char* szPath, int nMode, std::size_t nMaxBytes, std::string& strOut);

// Blocks of (id key, integer), (position key, two integers), (display key,
// integer); each key is searched from the previous one on. The first
// missing key or unreadable value ends the parse; the blocks before it are
// kept.
std::vector<stNpcFileEntry> ParseNpcFile(const std::string& strText, const char* szKeyId, const char* szKeyPos,
                                         const char* szKeyShow);

// Blocks "id N", "index N", "init_pos X Y", "init_dir N", "patrol_mode N";
// ends like ParseNpcFile.
std::vector<stPatrolRoute> ParseRouteFile(const std::string& strText);
