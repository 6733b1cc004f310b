#pragma once
// Little-endian packing of records for scenarios (Lua 5.1 has no
// string.pack). Format items, blanks between them ignored:
//   b B  int8 / uint8      h H  int16 / uint16     i I  int32 / uint32
//   l    int64             f    float32            zN   text in N bytes (cut, zero-filled)
//   sN   N raw bytes (cut or zero-filled)          xN   N zero bytes
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace harness {

using PackValue = std::variant<std::int64_t, double, std::string>;

// False (with a reason) for a bad format or a value of the wrong kind.
bool PackBytes(const std::string& strFormat, const std::vector<PackValue>& values, std::string& out,
               std::string& strError);
// Reads the items from offset nOffset; items past the end read as 0 / "".
bool UnpackBytes(const std::string& strFormat, const std::string& bytes, std::size_t nOffset,
                 std::vector<PackValue>& out, std::string& strError);

}  // namespace harness
