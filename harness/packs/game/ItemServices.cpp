/*
 * Answers item and stat queries from data a test puts in place. Icons are created on first request
 * and kept until the service is destroyed, while the lookups of hovered, worn and shown items
 * return false and leave the output untouched when nothing is set. The stat methods build a key
 * from stat and item id and look it up with Int.
 */
#include "harness/packs/game/ItemServices.h"

#include <cstring>

#include "host/ui/GameUI.h"
#include "host/libs/ImageLib.h"

namespace harness {

CItemServiceStandIn::~CItemServiceStandIn() {
  // The cache holds one reference per image; an entry is null if its image could not be created.
  for (auto& entry : m_icons) {
    if (entry.second != nullptr) entry.second->Release();
  }
}

IImage* CItemServiceStandIn::GetIcon(int nKind, int nId, bool bFlag) {
  Call("GetIcon").Int("kind", nKind).Int("id", nId).Int("flag", bFlag);
  // operator[] adds a null slot for a new key, and the reference lets the assignment below fill
  // it. A failed creation leaves the slot null, so the next request tries again.
  IImage*& pIcon = m_icons[std::make_tuple(nKind, nId, bFlag)];
  if (pIcon == nullptr) {
    // Kind 3, id 120 with the flag set gives "icon\3\120g".
    const std::string strPath = "icon\\" + std::to_string(nKind) + "\\" + std::to_string(nId) + (bFlag ? "g" : "");
    pIcon = CreateIImageByPath(m_pDevice, strPath.c_str(), 0, 0, 0);
  }
  return pIcon;
}

bool CItemServiceStandIn::GetHoveredItem(stItemRef* pOut) {
  if (!m_bHovered) return false;
  if (pOut) *pOut = m_hovered;
  return true;
}

bool CItemServiceStandIn::GetWornItemFor(const stItemRef& item, stItemRef* pOut) {
  auto it = m_worn.find(item.nItemId);
  if (it == m_worn.end()) return false;
  if (pOut) *pOut = it->second;
  return true;
}

bool CItemServiceStandIn::GetControlItem(IUIControl* pControl, stItemRef* pOut) {
  if (pControl == nullptr) return false;
  auto it = m_shown.find(pControl->GetPath());
  if (it == m_shown.end()) return false;
  if (pOut) *pOut = it->second;
  return true;
}

int CItemServiceStandIn::GetGroupStats(int nGroup, unsigned char* pOut, int nMax) {
  auto it = m_groups.find(nGroup);
  if (it == m_groups.end() || pOut == nullptr || nMax <= 0) return 0;
  // An entry is 4 bytes and nMax counts entries, so pOut needs room for nMax * 4 bytes. A 10-byte
  // string holds 2 whole entries; its last 2 bytes are not copied.
  const int nCount = static_cast<int>(it->second.size() / 4) < nMax ? static_cast<int>(it->second.size() / 4) : nMax;
  std::memcpy(pOut, it->second.data(), static_cast<std::size_t>(nCount) * 4);
  return nCount;
}

namespace {
std::string Op(const char* szName, int nStat, int nItem) {
  return std::string(szName) + std::to_string(nStat) + "_" + std::to_string(nItem);
}
}  // namespace

int CStatModuleStandIn::GetStatWith(int nStat, const stItemRef* pItem) {
  // Stat 5 with item 120 looks up "StatWith5_120"; a null item looks up "StatWith5_0".
  return Int(Op("StatWith", nStat, pItem ? pItem->nItemId : 0));
}

int CStatModuleStandIn::GetItemContribution(int nStat, const stItemRef& item) {
  return Int(Op("Contribution", nStat, item.nItemId));
}

int CStatModuleStandIn::GetItemEffect(int nStat, const stItemRef& item) { return Int(Op("Effect", nStat, item.nItemId)); }

}  // namespace harness
