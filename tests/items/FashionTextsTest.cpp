// The fashion attributes: maxima, colour tags by value, and the gem list of
// an expired socketed equipment item's notice.
#include <gtest/gtest.h>

#include <string>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "items/texts/FashionTexts.h"
#include "protocol/items/EquipSets.h"
#include "protocol/items/Messages.h"

namespace {

namespace ft = fashion_texts;
namespace etd = equip_text_data;

TEST(FashionTexts, MaximaAndColourTags) {
  // The values sit on both sides of a step. For attribute 26 the tag is /C34 at 33, /C37 from 34,
  // /C40 from 50 and /C17 at exactly 60, while 61 falls back to /C34.
  const struct {
    int nAttr, nValue;
    const char* szTag;
  } cases[] = {
      {26, 0, "/C34"},  {26, 33, "/C34"}, {26, 34, "/C37"}, {26, 49, "/C37"}, {26, 50, "/C40"},
      {26, 59, "/C40"}, {26, 60, "/C17"}, {26, 61, "/C34"}, {6, 1710, "/C37"}, {6, 2505, "/C40"},
      {6, 3000, "/C17"}, {63, 199, "/C37"},
      // Not a fashion attribute: the reset tag, whatever came before.
      {99, 50, "/C00"}, {0, 0, "/C00"},
  };
  for (const auto& c : cases) EXPECT_STREQ(ft::ColorTag(c.nAttr, c.nValue), c.szTag) << c.nAttr << " " << c.nValue;
  // Number 99 is no fashion attribute and still answers 120, as -1 does, so MaxValue cannot tell
  // whether an attribute belongs to the set.
  const std::pair<int, int> maxima[] = {{21, 120}, {25, 60}, {5, 2000}, {14, 100}, {62, 160}, {63, 240}, {99, 120}, {-1, 120}};
  for (const auto& [nAttr, nMax] : maxima) EXPECT_EQ(ft::MaxValue(nAttr), nMax) << nAttr;
}

// Equipment data with sockets {kind, attribute}.
std::string SocketData(int nCount, std::initializer_list<std::pair<int, int>> sockets) {
  // Zero-filled to the full size, so a socket that is not listed reads as kind 0 and attribute 0.
  std::string data(item_data::kSize, '\0');
  CByteWriter w(reinterpret_cast<unsigned char*>(data.data()), data.size());
  // The count is written apart from the sockets, so a case can state one that does not match them;
  // 0xFF is the byte read back as negative.
  w.U8(etd::kSocketCount, static_cast<std::uint32_t>(nCount));
  std::size_t nAt = etd::kSockets;
  for (const auto& [nKind, nAttr] : sockets) {
    w.U8(nAt, static_cast<std::uint32_t>(nKind));
    w.U8(nAt + 1, static_cast<std::uint32_t>(nAttr));
    nAt += etd::kSocketSize;
  }
  return data;
}

TEST(FashionTexts, TheGemListTakesTheFirstThreeGemSockets) {
  // The last digit of the gem id becomes the colour tag, so the expected text shows which id was
  // asked for. The brackets go inside the two tags: /C01宝石/C00 becomes /C01【宝石】/C00. A bare /C05
  // has no room for them.
  auto name = [](int nGem) { return nGem == 20721012 ? std::string("/C05") : "/C0" + std::to_string(nGem % 10) + "宝石/C00"; };
  const struct {
    const char* szCase;
    std::string data;
    std::string list;
  } cases[] = {
      {"four gem sockets: the fourth is not read", SocketData(4, {{2, 21}, {2, 18}, {2, 5}, {2, 6}}),
       "/C00【宝石】/C00/C01【宝石】/C00/C04【宝石】/C00"},
      {"other socket kinds and attributes outside the table add nothing", SocketData(3, {{1, 21}, {2, 99}, {2, 14}}),
       "/C06【宝石】/C00"},
      {"a name too short for the brackets adds nothing", SocketData(1, {{2, 26}}), ""},
      {"a negative count reads none", SocketData(0xFF, {{2, 21}}), ""},
  };
  for (const auto& c : cases) {
    const CByteReader data(c.data.data(), c.data.size());
    EXPECT_EQ(ft::GemList(data, name), c.list) << c.szCase;
  }
  auto hasGem = [](const std::string& data) { return ft::HasGemSocket(CByteReader(data.data(), data.size())); };
  // Attribute 99 adds nothing to GemList, yet counts here, because the kind 2 is enough.
  EXPECT_TRUE(hasGem(SocketData(2, {{1, 21}, {2, 99}}))) << "a gem socket whatever its attribute";
  EXPECT_FALSE(hasGem(SocketData(2, {{1, 21}, {3, 18}})));
  EXPECT_FALSE(hasGem(SocketData(4, {{1, 21}, {1, 18}, {1, 5}, {2, 6}})))
      << "a gem in the fourth socket is not read";
}

}  // namespace
