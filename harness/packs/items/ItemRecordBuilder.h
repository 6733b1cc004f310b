#pragma once
// Item table records built from named fields (protocol/items/Records.h),
// for host.item_record and the C++ tests: a record of the kind's size,
// zero-filled, with the named fields written at their offsets.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace harness {

using ItemFieldValue = std::variant<std::int64_t, std::string>;

// Kinds: "general", "equipment", "pet", "card", "skill", "battle_mount",
// "item_data" (an instance's 299 bytes), "net_data" (their 319-byte wire form),
// "effect" (the item-effect table), "value" (the table of fifteen values).
// Fields by name; "size" cuts or extends the record. False with *pError
// for an unknown kind or field.
bool BuildItemRecord(const std::string& strKind, const std::map<std::string, ItemFieldValue>& fields,
                     std::string* pOut, std::string* pError);
// The record size of a kind; 0 for an unknown kind.
int ItemRecordSize(const std::string& strKind);

}  // namespace harness
