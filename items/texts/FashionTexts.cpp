/*
 * Looks attributes up in one fixed table and formats gem names from an item's raw instance data.
 * Find serves the other lookups, and ForEachGemSocket is the one walk over the sockets, shared by
 * HasGemSocket, which stops at the first hit, and GemList, which visits them all.
 */
#include "items/texts/FashionTexts.h"

#include "framework/ByteReader.h"
#include "protocol/items/EquipSets.h"

namespace fashion_texts {
namespace {

namespace etd = equip_text_data;

// Row 21 must stay first, as MaxValue falls back to the first row.
constexpr stFashionAttr kRows[] = {
    {21, 120, 68, 100, 20721010},    {18, 120, 68, 100, 20721011},    {26, 60, 34, 50, 20721012},
    {25, 60, 34, 50, 20721013},      {5, 2000, 1140, 1670, 20721014}, {6, 3000, 1710, 2505, 20721015},
    {14, 100, 57, 83, 20721016},     {62, 160, 91, 134, 20721017},    {63, 240, 137, 200, 20721018},
};

// The colour tag and the reset tag around a coloured name: 4 bytes each.
constexpr std::size_t kTag = 4;

}  // namespace

const stFashionAttr* Find(int nAttr) {
  for (const stFashionAttr& row : kRows) {
    if (row.nAttr == nAttr) return &row;
  }
  return nullptr;
}

int MaxValue(int nAttr) {
  const stFashionAttr* pRow = Find(nAttr);
  return pRow != nullptr ? pRow->nMax : kRows[0].nMax;
}

const char* ColorTag(int nAttr, int nValue) {
  const stFashionAttr* pRow = Find(nAttr);
  if (pRow == nullptr) return "/C00";
  // For attribute 21, values below 68 or above 120 give /C34, 68 to 99 /C37, 100 to 119 /C40 and
  // exactly 120 /C17.
  if (nValue < pRow->nSecond || nValue > pRow->nMax) return "/C34";
  if (nValue < pRow->nThird) return "/C37";
  return nValue < pRow->nMax ? "/C40" : "/C17";
}

// Calls fn(the socket's offset) for each of the first three gem sockets;
// stops when fn returns false.
template <class Fn>
void ForEachGemSocket(const CByteReader& data, Fn&& fn) {
  const int nSockets = CByteReader::ClampCount(data.I8(etd::kSocketCount), etd::kSocketsRead);
  for (int i = 0; i < nSockets; ++i) {
    const std::size_t nAt = etd::kSockets + etd::kSocketSize * static_cast<std::size_t>(i);
    if (data.U8(nAt) == etd::kGemSocket && !fn(nAt)) return;
  }
}

bool HasGemSocket(const CByteReader& data) {
  bool bFound = false;
  ForEachGemSocket(data, [&bFound](std::size_t) {
    bFound = true;
    return false;
  });
  return bFound;
}

std::string GemList(const CByteReader& data, const std::function<std::string(int nGemId)>& colouredName) {
  std::string out;
  ForEachGemSocket(data, [&](std::size_t nAt) {
    // The attribute number is the signed byte right after the socket's kind byte.
    const stFashionAttr* pRow = Find(data.I8(nAt + 1));
    if (pRow == nullptr) return true;
    std::string name = colouredName(pRow->nGem);
    // Anything of 8 bytes or less has no text between its two tags.
    if (name.size() <= 2 * kTag) return true;
    name.insert(kTag, "【");
    // The size is taken anew after the first insert: /C17abc/C00 becomes /C17【abc】/C00.
    name.insert(name.size() - kTag, "】");
    out += name;
    return true;
  });
  return out;
}

}  // namespace fashion_texts
