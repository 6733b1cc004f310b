// The images of the item-logic module: those its start makes for the cell
// drawing, and the cache of item images the other modules draw.
#include <cstdio>

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "items/itemwise/Itemwise.h"
#include "items/records/RecordRows.h"
#include "protocol/items/CellImages.h"
#include "protocol/items/Records.h"

namespace {
constexpr const char* kSourceFile = ".\\Itemwise";
constexpr int kLineBackgrounds = 2768;
constexpr int kLineMarks = 2780;
constexpr int kFirstImageKind = 1;
constexpr int kLastImageKind = 14;

// A null device or null path gives null without reaching the image library, so callers have a
// single failure value to test.
IImage* LoadImage(IDrawDevice* pDevice, const char* szPath, unsigned char nGray = 0) {
  return pDevice != nullptr && szPath != nullptr ? CreateIImageByPath(pDevice, szPath, nGray, 0, 0) : nullptr;
}

// Paths stored scrambled, one per image.
template <std::size_t N>
bool LoadAll(IImage* (&apImages)[N], IDrawDevice* pDevice, const char* const (&pszScrambled)[N]) {
  // Each slot is loaded even after an earlier one failed, so one bad image costs only its own
  // slot, which stays null. The result is true only if every slot was filled. Slots are
  // overwritten without a release, which is why CreateStartImages calls ReleaseStartImages first.
  bool bAll = true;
  for (std::size_t i = 0; i < N; ++i) {
    apImages[i] = LoadImage(pDevice, UnscrambleText(pszScrambled[i]));
    bAll = bAll && apImages[i] != nullptr;
  }
  return bAll;
}

template <std::size_t N>
void ReleaseAll(IImage* (&apImages)[N]) {
  // The loop variable is a reference to the array slot, so the null is written back to the array
  // and a second call finds nothing to release.
  for (IImage*& pImage : apImages) {
    if (pImage != nullptr) pImage->Release();
    pImage = nullptr;
  }
}

// The path formats of the item images by kind (1 to 14); kind 14 has none.
const char* ImageFormat(int nKind) {
  // Each format takes exactly one int, the number GetItemImage or GetItemImage2 prints into it. A
  // format for a new kind has to keep to that.
  switch (nKind) {
    case 1: return MV_TEXT("res\\icon\\item\\%d.gsa");
    case 2: return MV_TEXT("res\\icon\\pet\\%d_1.gsa");
    case 3: return MV_TEXT("res\\icon\\pet\\%d_2.gsa");
    case 4: return MV_TEXT("res\\icon\\pet\\%d_3.gsa");
    case 5: return MV_TEXT("res\\icon\\head\\%d.gsa");
    case 6: return MV_TEXT("res\\icon\\npc\\%d.gsa");
    case 7: return MV_TEXT("res\\icon\\skill\\%d.gsa");
    case 8: return MV_TEXT("res\\icon\\buff\\%d.gsa");
    case 9: return MV_TEXT("res\\icon\\title\\%d.gsa");
    case 10: return MV_TEXT("res\\icon\\mount\\%d.gsa");
    case 11: return MV_TEXT("res\\icon\\card\\%d.gsa");
    case 12: return MV_TEXT("res\\icon\\mark\\%d.gsa");
    case 13: return MV_TEXT("res\\icon\\misc\\%d.gsa");
    default: return nullptr;
  }
}
}  // namespace

// Releasing first lets this run again without leaking the earlier images. Only the backgrounds and
// marks report a failed load; in the other groups a failure shows just as a null pointer, which
// users of StartImage must expect.
void CItemwise::CreateStartImages() {
  stItemShared& shared = ItemShared();
  IDrawDevice* pDevice = shared.modules.pDrawDevice;
  ReleaseStartImages();
  if (!LoadAll(m_apBackgrounds, pDevice, item_images::kBackgrounds)) MV_REPORT_FAILED_AT(GetKernel(), kSourceFile, kLineBackgrounds);
  if (!LoadAll(m_apMarks, pDevice, item_images::kMarks)) MV_REPORT_FAILED_AT(GetKernel(), kSourceFile, kLineMarks);
  shared.pGlobalImage = LoadImage(pDevice, UnscrambleText(item_images::kGlobal));
  LoadAll(m_apOwnImages, pDevice, item_images::kOwn);
  LoadAll(m_apFurther, pDevice, item_images::kFurther);
  m_pWarehouseImage = LoadImage(pDevice, "res\\uires\\StorageSystem\\仓库到期提示大.gsa");
}

// Every image of the start goes, the shared one too: nothing draws after
// the release.
void CItemwise::ReleaseStartImages() {
  ReleaseAll(m_apBackgrounds);
  ReleaseAll(m_apMarks);
  ReleaseAll(m_apOwnImages);
  ReleaseAll(m_apFurther);
  if (m_pWarehouseImage != nullptr) m_pWarehouseImage->Release();
  m_pWarehouseImage = nullptr;
  stItemShared& shared = ItemShared();
  if (shared.pGlobalImage != nullptr) shared.pGlobalImage->Release();
  shared.pGlobalImage = nullptr;
}

// The pointer returned is borrowed: no reference is added, and it is dead after
// ReleaseStartImages. The counts bound nIndex and must not exceed the lengths of the arrays, so
// with 8 marks index 7 is the last and index 8 gives null.
IImage* CItemwise::StartImage(int nGroup, int nIndex) const {
  auto pick = [nIndex](IImage* const* apImages, int nCount) { return nIndex >= 0 && nIndex < nCount ? apImages[nIndex] : nullptr; };
  switch (nGroup) {
    case IMAGES_BACKGROUND: return pick(m_apBackgrounds, 3);
    case IMAGES_MARK: return pick(m_apMarks, 8);
    case IMAGES_FURTHER: return pick(m_apFurther, 11);
    case IMAGES_OWN: return pick(m_apOwnImages, 2);
    case IMAGES_WAREHOUSE: return nIndex == 0 ? m_pWarehouseImage : nullptr;
    default: return nullptr;
  }
}

// ---- the image cache

IImage* CItemwise::CachedImage(int nKind, int nKey, int nGray, const char* szPath) {
  // Appends without looking for an equal entry; the callers search the cache first. A failed load
  // or a null path is stored too, as an entry with a null image, so the same request is not tried
  // again until ReleaseImageCache empties the cache.
  stItemImageEntry entry;
  entry.nKind = nKind;
  entry.nKey = nKey;
  entry.nGray = static_cast<std::uint8_t>(nGray);
  entry.pImage = szPath != nullptr ? LoadImage(ItemModules().pDrawDevice, szPath, entry.nGray) : nullptr;
  m_imageCache.push_back(entry);
  return entry.pImage;
}

// Resolves kind and key to a file number, prints the path and loads through CachedImage. A kind
// outside 1 to 14 is refused before the cache and leaves no entry. The image stays owned by the
// cache.
IImage* CItemwise::GetItemImage(int nKind, int nKey, int nGray) {
  if (nKind < kFirstImageKind || nKind > kLastImageKind) return nullptr;
  // Entries keep the gray value as a byte, so the search has to narrow it the same way. A gray of
  // 256 becomes 0 and shares the entry of 0.
  const std::uint8_t nGrayByte = static_cast<std::uint8_t>(nGray);
  for (const stItemImageEntry& entry : m_imageCache) {
    // A match ends the search even when its image is null, which is how a remembered failure is
    // answered.
    if (entry.nKind == nKind && entry.nKey == nKey && entry.nGray == nGrayByte) return entry.pImage;
  }
  bool bHasNumber = false;
  int nNumber = 0;
  IResourceMgr* pResources = ItemModules().pResources;
  int nSize = 0;
  if (nKind == 1 || nKind == 5) {
    const void* p = pResources != nullptr ? pResources->GetIconRecord(nKey, &nSize) : nullptr;
    if (p != nullptr) bHasNumber = true, nNumber = CByteReader(p, static_cast<std::size_t>(nSize)).I32(8);
  } else if (nKind == 6) {
    const void* p = pResources != nullptr ? pResources->GetNpcRecord(nKey, &nSize) : nullptr;
    if (p != nullptr) bHasNumber = true, nNumber = CByteReader(p, static_cast<std::size_t>(nSize)).I32(5);
  } else if (nKind >= 2 && nKind <= 4) {
    // Kinds 2, 3 and 4 read the same number from the pet's row and differ only in the suffix of
    // the file. A number of 25 gives 25_1.gsa for kind 2 and 25_3.gsa for kind 4.
    IRecordTable* pPets = m_records.Table(item_tables::TABLE_PET_IMAGES);
    if (const void* p = pPets != nullptr ? pPets->Find(nKey, 4) : nullptr) {
      bHasNumber = true;
      nNumber = RowReader(pPets, p).I32(item_records::pet::kImageCount);
    }
  } else if (nKind <= 13) {
    // Kinds 7 to 13 use the key itself as the file number. Kind 14 gets no number and ends as a
    // null entry.
    bHasNumber = true, nNumber = nKey;
  }
  char szPath[260];
  const char* szFormat = ImageFormat(nKind);
  // szPath is uninitialised until the print succeeds, so it may be passed on only when bPath is
  // true.
  const bool bPath = bHasNumber && szFormat != nullptr && SafeSprintf(szPath, sizeof szPath, szFormat, nNumber) >= 0;
  return CachedImage(nKind, nKey, nGray, bPath ? szPath : nullptr);
}

// Searches the same cache as GetItemImage, but for kind 6 takes the key as the file number with no
// NPC record read: key 412 gives 412.gsa in the npc folder.
IImage* CItemwise::GetItemImage2(int nKind, int nKey, int nGray) {
  const std::uint8_t nGrayByte = static_cast<std::uint8_t>(nGray);
  for (const stItemImageEntry& entry : m_imageCache) {
    if (entry.nKind == nKind && entry.nKey == nKey && entry.nGray == nGrayByte) return entry.pImage;
  }
  char szPath[260];
  const bool bPath = nKind == 6 && SafeSprintf(szPath, sizeof szPath, ImageFormat(6), nKey) >= 0;
  return CachedImage(nKind, nKey, nGray, bPath ? szPath : nullptr);
}

// Pointers handed out by GetItemImage and GetItemImage2 are dead after this, as they carry no
// reference of their own. Remembered failures go as well, so the next request loads afresh.
void CItemwise::ReleaseImageCache() {
  while (!m_imageCache.empty()) {
    if (m_imageCache.front().pImage != nullptr) m_imageCache.front().pImage->Release();
    m_imageCache.erase(m_imageCache.begin());
  }
}
