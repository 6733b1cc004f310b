#pragma once
// The 22 marker icons of the map data, by their index (the order they are
// made in); the views pass these to IMapData::DrawDirectionIcon.

constexpr int kMarkerIconCount = 22;
// Marker icons by role (indexes into the 22).
enum MarkerIcon : int {
  ICON_NPC = 0,
  ICON_TRACKED = 1,
  ICON_FRIEND = 3,
  ICON_MARK_C = 4,
  ICON_MARK_D = 5,
  ICON_NPC_KIND4 = 6,
  ICON_SELF_ARROW = 7,
  ICON_EXIT = 8,
  ICON_NPC_LIT = 10,
  ICON_TEAM_ARROW = 12,
  ICON_NPC_KIND8 = 13,
  ICON_NPC_KIND1 = 14,
  ICON_NPC_KIND3 = 15,
  ICON_NPC_KIND13 = 16,
  ICON_MARK_B = 17,
  ICON_MARK_A = 18,
  ICON_GOAL_ARROW = 19,
  ICON_SPECIAL = 20,
  ICON_SPECIAL_ARROW = 21,
};
