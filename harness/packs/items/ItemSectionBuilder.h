#pragma once
// The container sections the server sends (protocol/items/ItemOps.h), the
// role data block of a world entry and the container blocks of a reply to
// message 8, built from records for host.* functions and the C++ tests.
// Counts default to the number of records given; a count given otherwise
// is written as it stands (a test of a server that lies).
#include <string>
#include <vector>

namespace harness {

constexpr int kCountOfRecords = -1000;

// Bag form: count, capacity, extra value, the 299-byte records.
std::string BagSection(int nCapacity, int nExtra, const std::vector<std::string>& records,
                       int nCount = kCountOfRecords);
// Plain form: count, records.
std::string PlainSection(const std::vector<std::string>& records, int nCount = kCountOfRecords);
// Shortcut form: count, entries {cell, kind, id}.
struct stShortcutEntryIn {
  int nCell = 0;
  int nKind = 0;
  int nId = 0;
};
std::string ShortcutSection(const std::vector<stShortcutEntryIn>& entries, int nCount = kCountOfRecords);

// The role data block: each part laid at its place (parts longer than
// their room are cut); the pet records are 319-byte wire records, each at
// the start of its 2998-byte pet record; more than the five the part has
// room for run on over the parts after it.
struct stRoleDataIn {
  std::string bag, worn, shortcuts;
  int nPetCapacity = 0;
  std::vector<std::string> pets;
  int nPetCount = kCountOfRecords;
  int anMoney[4] = {};  // money 1 to 4
  int nPairTime = 0, nPairValue = 0;
  bool bFirstEntry = false;
  bool bHasBead = false;
  int nBeadIndex = 0;
};
std::string RoleData(const stRoleDataIn& in);

// The body of (2700, 8) operation 0: result, operation 0, the block count
// and the blocks {server container kind, section}.
struct stReplyBlock {
  int nKind = 0;
  std::string section;
};
std::string ContainerReply(int nResult, const std::vector<stReplyBlock>& blocks, int nCount = kCountOfRecords);

}  // namespace harness
