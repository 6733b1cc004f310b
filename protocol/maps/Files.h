#pragma once
// Files and record tables of the map views: their names (stored scrambled
// in the plug-in) and the fields read from their records.
#include <cstddef>

#include "framework/Unscrambler.h"

namespace maps_files {
// Record tables loaded through the record loader.
inline constexpr auto kPortraitTable = Scramble("ResBin\\Wrp\\mv5_portrait.bin");
inline constexpr auto kMapTable = Scramble("ResBin\\Wrp\\mv5_map.bin");
inline constexpr auto kNpcTable = Scramble("ResBin\\Wrp\\mv5_npc.bin");
inline constexpr auto kGuildWarScoreTable = Scramble("ResBin\\wrp\\mv5_guildwar_comm_score.bin");

// Tables of the resource manager by type number.
constexpr int kExitTableType = 14;
constexpr int kLevelTableType = 34;

// Per-map files: the NPC file (ids 901 to 904 use map 1's), the map
// picture and its information file.
inline constexpr auto kNpcFileFormat = Scramble("map\\%d.npc");
inline constexpr auto kNpcFileMode = Scramble("r");
inline constexpr auto kNpcKeyId = Scramble("npc_id=");
inline constexpr auto kNpcKeyPos = Scramble("pos=");
inline constexpr auto kNpcKeyShow = Scramble("show=");
inline constexpr auto kPictureFormat = Scramble("map\\%d_mini.gsa");
inline constexpr auto kPictureInfoFormat = Scramble("map\\%d.inf");
// The patrol routes of map 91.
constexpr const char* kRouteFileFormat = "map\\fw%08d.lst";
constexpr int kPatrolMap = 91;
// With this file in the working folder the scene map's overlay can be
// switched on.
constexpr const char* kOverlayMarkerFile = "#map";
// Upper bound of an NPC or route file read whole.
constexpr std::size_t kMaxTextFileBytes = 1 << 20;

// Picture information file: int32 world width and height at 68 and 72.
constexpr std::size_t kInfoAtWidth = 68, kInfoAtHeight = 72, kInfoSize = 76;

// Map table: uint16 id, the name as a C text; the scene-map flag; the
// world-map label.
constexpr std::size_t kMapAtId = 0, kMapAtName = 2, kMapNameWidth = 128;
constexpr std::size_t kMapAtSceneFlag = 7207;
constexpr std::size_t kMapAtCategory = 7248, kMapAtLabelX = 7249, kMapAtLabelY = 7253;
constexpr std::size_t kMapRecordSize = 7257;

// NPC table (found with the NPC id as a 4-byte key).
constexpr std::size_t kNpcAtHiddenA = 12, kNpcAtKind = 14, kNpcAtHiddenB = 15, kNpcAtLevel = 16,
                      kNpcAtService = 33, kNpcAtName = 34, kNpcAtSecondName = 140;
constexpr std::size_t kNpcNameWidth = kNpcAtSecondName - kNpcAtName;
constexpr std::size_t kNpcRecordSize = 256;
constexpr std::size_t kNpcSecondNameWidth = kNpcRecordSize - kNpcAtSecondName;

// Portrait table (found with the id as a 4-byte key): the icon id.
constexpr std::size_t kPortraitAtIcon = 5, kPortraitRecordSize = 9;

// Exit table (type 14).
constexpr std::size_t kExitAtFrom = 36, kExitAtTo = 38, kExitAtX = 40, kExitAtY = 44, kExitRecordSize = 48;

// Guild-war score table (found with the id as a 1-byte key): eight int16
// values at 1, 3, ... 15.
constexpr std::size_t kScoreAtValues = 1, kScoreRecordSize = 17;
constexpr int kScoreGuild = 1, kScorePersonal = 2;

// Level table (type 34, found with the level as a 2-byte key): int32 at 2.
constexpr std::size_t kLevelAtExp = 2, kLevelRecordSize = 6;
}  // namespace maps_files
