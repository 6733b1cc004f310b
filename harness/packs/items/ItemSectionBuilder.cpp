/*
 * Builds the byte blocks a server would send for item containers, a role entry and the container
 * reply. Each block is a string given its size first and then filled at fixed offsets by small
 * shared helpers for integers, byte strings, counts and record lists. Counts and capacities are
 * written without a check against the records, so a block may contradict itself.
 */
#include "harness/packs/items/ItemSectionBuilder.h"

#include "protocol/items/ItemOps.h"

namespace harness {
namespace {

// Writes the low nBytes of nValue, lowest byte first, and drops what falls past the end, so the
// block must already have its size. 300 in one byte becomes 44, and -1 in four bytes becomes FF FF
// FF FF.
void Put(std::string& out, std::size_t nAt, std::int64_t nValue, std::size_t nBytes) {
  for (std::size_t i = 0; i < nBytes && nAt + i < out.size(); ++i) {
    out[nAt + i] = static_cast<char>((static_cast<std::uint64_t>(nValue) >> (8 * i)) & 0xFF);
  }
}

// Lays bytes at nAt, cut to nRoom bytes and to the block.
void Lay(std::string& out, std::size_t nAt, const std::string& part, std::size_t nRoom) {
  for (std::size_t i = 0; i < part.size() && i < nRoom && nAt + i < out.size(); ++i) out[nAt + i] = part[i];
}

// Only the exact value kCountOfRecords asks for the real number. Any other passes through, so -1
// with three records ends up as the byte FF.
int CountOf(int nCount, std::size_t nRecords) {
  return nCount == kCountOfRecords ? static_cast<int>(nRecords) : nCount;
}

std::string Records(std::string out, std::size_t nFirst, const std::vector<std::string>& records) {
  // Callers pass a header of exactly nFirst bytes, so the resize keeps it and adds zeroed room.
  // Record i starts at nFirst + i * kRecordSize even when an earlier record is short or too long.
  out.resize(nFirst + records.size() * item_section::kRecordSize, '\0');
  for (std::size_t i = 0; i < records.size(); ++i) {
    Lay(out, nFirst + i * item_section::kRecordSize, records[i], item_section::kRecordSize);
  }
  return out;
}

}  // namespace

std::string BagSection(int nCapacity, int nExtra, const std::vector<std::string>& records, int nCount) {
  std::string out(item_section::kBagRecords, '\0');
  Put(out, item_section::kBagCount, CountOf(nCount, records.size()), 1);
  Put(out, item_section::kBagCapacity, nCapacity, 4);
  Put(out, item_section::kBagExtra, nExtra, 4);
  return Records(out, item_section::kBagRecords, records);
}

std::string PlainSection(const std::vector<std::string>& records, int nCount) {
  std::string out(item_section::kPlainRecords, '\0');
  Put(out, item_section::kPlainCount, CountOf(nCount, records.size()), 1);
  return Records(out, item_section::kPlainRecords, records);
}

std::string ShortcutSection(const std::vector<stShortcutEntryIn>& entries, int nCount) {
  std::string out(item_section::kShortcutEntries + entries.size() * item_section::kShortcutEntrySize, '\0');
  Put(out, item_section::kShortcutCount, CountOf(nCount, entries.size()), 1);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t nAt = item_section::kShortcutEntries + i * item_section::kShortcutEntrySize;
    Put(out, nAt + item_section::kShortcutCell, entries[i].nCell, 1);
    Put(out, nAt + item_section::kShortcutKind, entries[i].nKind, 1);
    Put(out, nAt + item_section::kShortcutId, entries[i].nId, 4);
  }
  return out;
}

std::string RoleData(const stRoleDataIn& in) {
  namespace ri = item_role::items;
  std::string out(item_role::kSize, '\0');
  const std::size_t nItems = item_role::kRoleRecord;
  // The room of each part is the distance to the offset of the next, so an overlong bag can't
  // reach the worn items.
  Lay(out, nItems + ri::kBag, in.bag, ri::kWorn - ri::kBag);
  Lay(out, nItems + ri::kWorn, in.worn, ri::kShortcuts - ri::kWorn);
  Lay(out, nItems + ri::kShortcuts, in.shortcuts, ri::kPetCapacity - ri::kShortcuts);
  Put(out, nItems + ri::kPetCapacity, in.nPetCapacity, 1);
  Put(out, nItems + ri::kPetCount, CountOf(in.nPetCount, in.pets.size()), 1);
  // Records past the room are laid on as a server would write them (over
  // what follows), within the block.
  for (std::size_t i = 0; i < in.pets.size(); ++i) {
    Lay(out, nItems + ri::kPetRecords + i * ri::kPetRecordSize, in.pets[i], ri::kPetRecordSize);
  }
  // Written after the pets, so where a surplus pet record reaches one of these fields, the field's
  // own value stands.
  const std::size_t anMoneyAt[4] = {item_role::kMoney1, item_role::kMoney2, item_role::kMoney3, item_role::kMoney4};
  for (int i = 0; i < 4; ++i) Put(out, anMoneyAt[i], in.anMoney[i], 4);
  Put(out, item_role::kPairTime, in.nPairTime, 4);
  Put(out, item_role::kPairValue, in.nPairValue, 4);
  Put(out, item_role::kFirstEntry, in.bFirstEntry ? 1 : 0, 1);
  Put(out, item_role::kBeadFlag, in.bHasBead ? 1 : 0, 1);
  Put(out, item_role::kBeadIndex, in.nBeadIndex, 1);
  return out;
}

std::string ContainerReply(int nResult, const std::vector<stReplyBlock>& blocks, int nCount) {
  std::string out(item_reply::kBlocks + blocks.size() * item_reply::kBlockSize, '\0');
  Put(out, item_reply::kResult, nResult, 2);
  Put(out, item_reply::kOp, item_reply::OP_CONTAINERS, 1);
  Put(out, item_reply::kBlockCount, CountOf(nCount, blocks.size()), 1);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Blocks have a fixed stride: one kind byte, then the section, cut or zero-padded to the
    // remaining kBlockSize - 1 bytes.
    const std::size_t nAt = item_reply::kBlocks + i * item_reply::kBlockSize;
    Put(out, nAt, blocks[i].nKind, 1);
    Lay(out, nAt + 1, blocks[i].section, item_reply::kBlockSize - 1);
  }
  return out;
}

}  // namespace harness
