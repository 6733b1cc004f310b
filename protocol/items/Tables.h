#pragma once
// The record tables the item logic opens at its start, in the order it
// opens them: files of the record loader (names stored scrambled) or
// resource tables by number. Tests build fixtures under the same names.
#include "framework/Unscrambler.h"

namespace item_tables {

enum ItemTable : int {
  TABLE_GENERAL = 0,
  TABLE_EQUIPMENT,
  TABLE_CARD,
  TABLE_PET,
  TABLE_SKILL,
  TABLE_SIXTH,
  TABLE_PET_IMAGES,  // a second handle of the pet table file
  TABLE_FIFTEEN_VALUES,
  TABLE_NINTH,
  TABLE_AUX,
  TABLE_ELEVENTH,
  TABLE_TWELFTH,
  TABLE_RES_80,
  TABLE_RES_129,
  TABLE_RES_85,
  TABLE_RES_106,
  TABLE_RES_108,
  TABLE_COUNT
};

inline constexpr auto kFileGeneral = Scramble("ResBin\\Wrp\\mv5_item_general.bin");
inline constexpr auto kFileEquipment = Scramble("ResBin\\Wrp\\mv5_item_equip.bin");
inline constexpr auto kFileCard = Scramble("ResBin\\Wrp\\mv5_item_card.bin");
inline constexpr auto kFilePet = Scramble("ResBin\\Wrp\\mv5_item_pet.bin");
inline constexpr auto kFileSkill = Scramble("ResBin\\Wrp\\mv5_skill.bin");
inline constexpr auto kFileSixth = Scramble("ResBin\\Wrp\\mv5_item_misc.bin");
inline constexpr auto kFileFifteenValues = Scramble("ResBin\\Wrp\\mv5_item_values.bin");
inline constexpr auto kFileNinth = Scramble("ResBin\\Wrp\\mv5_item_table9.bin");
inline constexpr auto kFileAux = Scramble("ResBin\\Wrp\\mv5_item_aux.bin");
inline constexpr auto kFileEleventh = Scramble("ResBin\\Wrp\\mv5_item_table11.bin");
inline constexpr auto kFileTwelfth = Scramble("ResBin\\Wrp\\mv5_item_table12.bin");
// The item-effect table, opened by its full path as written.
inline constexpr auto kFileItemEffect = Scramble("ResBin\\Wrp\\mv5_item_effect.bin");
// The head-decoration upgrade table, named plainly; loaded and freed by
// the equipment tooltip.
inline constexpr char kFileHeadDecoration[] = "ResBin\\Wrp\\mv5_head_decorate_upgrade.bin";

// How each table of the start is opened: a file of the record loader, or
// a resource table by number.
struct stTableSource {
  const char* szScrambledFile;  // null for a resource table
  int nResourceTable;
};

inline const stTableSource& TableSource(ItemTable eTable) {
  static const stTableSource s_sources[TABLE_COUNT] = {
      {kFileGeneral, 0},   {kFileEquipment, 0}, {kFileCard, 0},  {kFilePet, 0},
      {kFileSkill, 0},     {kFileSixth, 0},     {kFilePet, 0},   {kFileFifteenValues, 0},
      {kFileNinth, 0},     {kFileAux, 0},       {kFileEleventh, 0}, {kFileTwelfth, 0},
      {nullptr, 80},       {nullptr, 129},      {nullptr, 85},   {nullptr, 106},
      {nullptr, 108},
  };
  return s_sources[eTable];
}

}  // namespace item_tables
