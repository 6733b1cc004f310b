#include "harness/packs/items/CellHostStandIns.h"

#include "protocol/Keys.h"
#include "protocol/items/Keys.h"

namespace harness {

const void* CTextModuleStandIn::GetAppearance(int* pSize) {
  Call("GetAppearance");
  if (pSize != nullptr) *pSize = static_cast<int>(m_appearance.size());
  return m_appearance.empty() ? nullptr : m_appearance.data();
}

bool CShortcutSideStandIn::KnowsItem(std::int64_t nUid) {
  Call("KnowsItem").Int("uid", nUid);
  return Int("KnowsItem", 1) != 0;
}

bool CSubBagStateStandIn::IsSubBagOpen(int nSubBag) {
  Call("IsSubBagOpen").Int("sub", nSubBag);
  return Int("IsSubBagOpen" + std::to_string(nSubBag)) != 0;
}

bool CItemMarkerStandIn::Accepts(int nItemId, const char* szSubTypeName) {
  Call("Accepts").Int("id", nItemId).Text("name", szSubTypeName != nullptr ? szSubTypeName : "");
  return Int("Accepts" + std::to_string(nItemId)) != 0;
}

namespace {
namespace ik = itemwise_keys;
const char* Entry(int nEntry) { return ik::ModuleKeyText(ik::ModuleEntry(nEntry)); }
}  // namespace

stCellHostStandIns::stCellHostStandIns(CRecorder& recorder)
    : text(recorder, Entry(ik::MOD_TEXT)),
      shortcutSide(recorder, Entry(ik::MOD_SHORTCUT_SIDE)),
      subBags(recorder, keys::kSubBagState),
      shownItem(recorder, keys::kShownItem),
      marker(recorder, keys::kItemMarker) {}

void stCellHostStandIns::Register(CRegistry& registry) {
  RegisterAnswerServices(registry, text, shortcutSide, subBags, shownItem, marker);
}

}  // namespace harness
