#pragma once
// Reading the container sections the server sends (protocol/items/ItemOps.h):
// every count clamped to the records the section has room for.
#include "framework/ByteReader.h"
#include "protocol/items/ItemOps.h"

namespace item_sections {

// The record count at nCountAt, clamped to the 299-byte records that fit
// after the section's nHeader bytes and to nMax.
inline int RecordCount(const CByteReader& section, std::size_t nCountAt, std::size_t nHeader, int nMax) {
  const std::size_t nSize = section.Size();
  const int nRoom = nSize > nHeader ? static_cast<int>((nSize - nHeader) / item_section::kRecordSize) : 0;
  return CByteReader::ClampCount(section.I8(nCountAt), nRoom < nMax ? nRoom : nMax);
}

// Record i of the records that start at nFirst.
inline CByteReader Record(const CByteReader& section, std::size_t nFirst, int i) {
  return section.Sub(nFirst + static_cast<std::size_t>(i) * item_section::kRecordSize, item_section::kRecordSize);
}

// An entry of a shortcut section.
struct stShortcut {
  int nCell = 0;
  int nKind = 0;
  int nId = 0;
};
inline stShortcut Shortcut(const CByteReader& section, int i) {
  namespace sec = item_section;
  const CByteReader entry =
      section.Sub(sec::kShortcutEntries + static_cast<std::size_t>(i) * sec::kShortcutEntrySize, sec::kShortcutEntrySize);
  return {entry.U8(sec::kShortcutCell), entry.I8(sec::kShortcutKind), entry.I32(sec::kShortcutId)};
}
// The entries a shortcut section has room for (at most 32).
inline int ShortcutRoom(const CByteReader& section) {
  namespace sec = item_section;
  const int nRoom = section.Size() > sec::kShortcutEntries
                        ? static_cast<int>((section.Size() - sec::kShortcutEntries) / sec::kShortcutEntrySize)
                        : 0;
  return nRoom < sec::kMaxShortcuts ? nRoom : sec::kMaxShortcuts;
}

}  // namespace item_sections
