/*
 * Runs the trade page where one equipment is given for another, with the page's item cells as its
 * working state. Placing an equipment checks it against the rule table, puts a reference into the
 * given cell and asks the server for a preview. The reply fills the preview, material and card
 * cells, provided the page still shows the pair it was asked for. The exchange itself goes out
 * only once that preview is there. The container and index of the given equipment are set and
 * cleared together, with -1 for none.
 */
#include "equipment/exchange/EquipExchange.h"

#include "contracts/Itemwise.h"
#include "equipment/common/BoundedText.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipOpReq.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/ExchangeRules.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/ToolCells.h"
#include "framework/GbkText.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/TradePage.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
using namespace equip_tables;
namespace ex = equip::exchange;
namespace rule = exchange_rule;

constexpr int kItemTypeEquip = 2;
constexpr int kUICutOff = 112;
constexpr int kRemindNotEquip = 54136;
constexpr int kRemindNoRule = 54137;
// The material text: four lines of 260 bytes, the first two shown.
constexpr int kTextLines = 4;
constexpr std::size_t kLineRoom = 260;
constexpr int kCardKind1 = 1, kCardKind2 = 2;
// The count follows the 4-byte item id inside a card entry of the rule row.
constexpr std::size_t kCardAtCount = 4;
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipExchange)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipExchange::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipExchange::OnRelease)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipExchange::OnEquipReply)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipExchange, CreateEquipExchange)

int CEquipExchange::OnInit(stEvent*) {
  // The lookups come first and RegisterUI after them, so no callback or script function is
  // registered for a half-started module. RegisterUI itself relies on m_pGameUI being set.
  IKernel* pKernel = GetKernel();
  // Without any of them the page cannot work: the start stops at the first
  // missing, which goes to the assertion report (not the log).
  const auto missing = [](int nLine) {
    ReportAssert("false", kExchangeSource, nLine);
    return 0;
  };
  if ((m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, MV_KEY(kGameUI))) == nullptr) return missing(__LINE__);
  if ((m_pResourceMgr = FindModuleQuiet<IResourceMgr>(pKernel, MV_KEY(kResourceMgr))) == nullptr) return missing(__LINE__);
  if ((m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pKernel, MV_KEY(kRemindSystem))) == nullptr) return missing(__LINE__);
  if ((m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise)) == nullptr) return missing(__LINE__);
  if ((m_pTradePage = FindModuleQuiet<ITradePage>(pKernel, MV_KEY(kTradePage))) == nullptr) return missing(__LINE__);
  RegisterUI();
  m_pRuleTable = m_pResourceMgr->GetTable(exchange_tables::kRuleTable);
  return 0;
}

int CEquipExchange::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  return 0;
}

// Only the pointer is handed out and the reader's size is lost, so a caller has to keep within the
// rule row by itself.
const unsigned char* CEquipExchange::FindRuleById(int nId) { return FindExchangeRule(m_pRuleTable, nId).Data(); }

const unsigned char* CEquipExchange::FindRuleByMaterial(int nId) {
  return FindExchangeRuleByMaterial(m_pRuleTable, nId).Data();
}

bool CEquipExchange::IsPageShown() const {
  return m_pTradePage != nullptr && m_pTradePage->IsPageShown(kTradePageEquipExchange);
}

// Null while the item module or its item system is missing, which is why the methods test the page
// before using it.
IItemContainer* CEquipExchange::Page() const {
  IItemSystem* pItems = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  return pItems != nullptr ? pItems->GetContainer(kPage, 0) : nullptr;
}

IItemInstance* CEquipExchange::PageItem(int nCell) const {
  IItemContainer* pPage = Page();
  return pPage != nullptr ? pPage->GetItem(nCell) : nullptr;
}

IItemInstance* CEquipExchange::GivenEquip() const { return RefTargetItem(m_pItemwise, PageItem(kCellGiven)); }

// Checks run from the item itself to its rule and then to the wanted equipment, and a refusal
// leaves whatever was given before in place. Only after the reference is in the cell are the
// container and index stored. They must be set before RequestPreview, which sends nothing while
// either is -1.
void CEquipExchange::PlaceEquip(int nContainer, int nIndex) {
  if (m_pTradePage == nullptr || m_pItemwise == nullptr) return;
  IItemSystem* pItems = m_pItemwise->GetItemSystem();
  if (pItems == nullptr) return;
  IItemInstance* pItem = pItems->GetItem(nContainer, 0, nIndex);
  if (pItem == nullptr || pItem->GetView() == nullptr || pItem->GetKind() != kItemTypeEquip) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindNotEquip, 0);
    return;
  }
  const CByteReader rule = FindExchangeRule(m_pRuleTable, pItem->GetId());
  bool bAllowed = rule.Size() != 0;
  if (bAllowed) {
    // With nothing in the wanted cell a rule row is enough. Otherwise the wanted item must be
    // among the materials that the row lists.
    if (IItemInstance* pWanted = PageItem(kCellWanted)) {
      bAllowed = false;
      for (std::size_t k = 0; k < rule::kMaterialCount; ++k) {
        if (rule.I32(rule::kAtMaterials + rule::kMaterialSize * k) == pWanted->GetId()) bAllowed = true;
      }
    }
  }
  if (!bAllowed) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindNoRule, 0);
    return;
  }
  // An equipment given already stays where it is.
  if (IsWholeStackTaken(pItem)) return;
  if (!PlaceCellReference(Page(), kCellGiven, m_pItemwise, nContainer, nIndex)) {
    ReportAssert("pRefItem", kExchangeSource, __LINE__);
    return;
  }
  m_nEquipIndex = nIndex;
  m_nEquipContainer = nContainer;
  // A new equipment starts a new exchange, so an earlier one still waiting for its reply no longer
  // blocks SendUpgrade.
  m_bUpgradeSent = false;
  RequestPreview();
}

void CEquipExchange::RemoveEquip() {
  if (IItemContainer* pPage = Page()) pPage->RemoveItem(kCellGiven);
  // The given cell is empty by now, so this request ends in CancelExchange, which clears the
  // preview cells and the text. The resets below still matter when RequestPreview returns early
  // for a missing module.
  RequestPreview();
  m_nEquipContainer = -1;
  m_nEquipIndex = -1;
}

// Asks for the preview of the pair now in the cells. A pair that cannot be exchanged, because a
// cell is empty, the reference's data holds no item id or the wanted item has no row in the
// receivable table, resets the page instead.
void CEquipExchange::RequestPreview() {
  if (m_pItemwise == nullptr || m_pResourceMgr == nullptr) return;
  IItemInstance* pGiven = PageItem(kCellGiven);
  IItemInstance* pWanted = PageItem(kCellWanted);
  IRecordTable* pReceivable = m_pResourceMgr->GetTable(exchange_tables::kReceivableTable);
  if (pGiven == nullptr || pWanted == nullptr || ItemData(pGiven).I32(item_data::kItemId) == 0 ||
      pReceivable == nullptr || pReceivable->Find(pWanted->GetId(), exchange_tables::kKeyWidth) == nullptr) {
    CancelExchange();
    return;
  }
  if (m_nEquipContainer == -1 || m_nEquipIndex == -1) return;
  if (SendOp(equip::EQUIP_OP_EXCHANGE) < 0) return;
  // The pair is noted only after a successful send, and ShowPreview compares the reply with it,
  // since the player may change either cell before the answer comes.
  m_previewFor.bActive = true;
  m_previewFor.nIndex = m_nEquipIndex;
  m_previewFor.nGivenId = pGiven->GetId();
  m_previewFor.nWantedId = pWanted->GetId();
}

// Clears cell 3 and cells 8 to 12, the card's included. The wanted and the given cell are left
// alone, so this can run before a new preview is put up.
void CEquipExchange::EmptyPreviewCells() {
  IItemContainer* pPage = Page();
  if (pPage == nullptr) return;
  pPage->RemoveItem(kCellPreview);
  for (int nCell = kCellFirstMaterial; nCell <= kCellLast; ++nCell) pPage->RemoveItem(nCell);
}

// Takes back everything the given equipment brought to the page: its reference, the preview cells,
// the stored position, the pending marks and the text. The wanted cell and m_nChosenItemId stay,
// as they belong to the choice from the list.
void CEquipExchange::CancelExchange() {
  if (IItemContainer* pPage = Page()) pPage->RemoveItem(kCellGiven);
  EmptyPreviewCells();
  m_nEquipContainer = -1;
  m_nEquipIndex = -1;
  m_previewFor = {};
  m_bUpgradeSent = false;
  FireCutOff("", "");
}

int CEquipExchange::SendOp(int nOp) {
  // The mapping writes through the pointer, so it gets a copy. m_nEquipContainer must keep its own
  // number for later requests and for the tests against -1.
  int nContainer = m_nEquipContainer, nFlag = 0;
  if (m_pItemwise != nullptr) m_pItemwise->MapContainerRef(&nContainer, 0, &nFlag);
  CEquipOpReq req(nOp);
  req.I32(ex::kAtChosenId, m_nChosenItemId)
      .U8(ex::kAtMark1, ex::kMark)
      .U8(ex::kAtContainer, nContainer)
      .U8(ex::kAtIndex, m_nEquipIndex)
      .U8(ex::kAtMark2, ex::kMark);
  return CEquipRoutes(this).Send(req);
}

void CEquipExchange::SendUpgrade() {
  // Only a complete exchange goes out, once until its answer: an item
  // chosen, the given equipment still in its bag cell and its preview shown.
  if (m_bUpgradeSent || m_nChosenItemId == 0 || m_nEquipContainer == -1 || m_nEquipIndex == -1) return;
  IItemInstance* pGiven = PageItem(kCellGiven);
  IItemInstance* pEquip = GivenEquip();
  // The bag cell may hold something else since the equipment was placed. Comparing the id of the
  // bag item with that of the reference stops the exchange from taking a different item.
  if (pGiven == nullptr || pEquip == nullptr || pEquip->GetId() != pGiven->GetId() ||
      PageItem(kCellPreview) == nullptr) {
    return;
  }
  // The mark is set only when the request went out, so a failed send can be tried again at once.
  if (SendOp(equip::EQUIP_OP_EXCHANGE_UPGRADE) >= 0) m_bUpgradeSent = true;
}

int CEquipExchange::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply) || !IsReplyFor(reply, {equip::EQUIP_OP_EXCHANGE_UPGRADE, equip::EQUIP_OP_EXCHANGE})) {
    return 0;
  }
  if (reply.nOp == equip::EQUIP_OP_EXCHANGE_UPGRADE) {
    // Cleared for success and error alike, because either one is the answer SendUpgrade waits for.
    m_bUpgradeSent = false;
    ShowReplyError(m_pRemindSystem, reply);
    return 1;
  }
  if (ShowReplyError(m_pRemindSystem, reply)) return 1;
  ShowPreview(reply);
  return 1;
}

// Puts up the server's result. The checks come before the cells are emptied, so a late or short
// reply leaves the page as it was.
void CEquipExchange::ShowPreview(const stEquipReply& reply) {
  IItemContainer* pPage = Page();
  IItemInstance* pWanted = PageItem(kCellWanted);
  IItemInstance* pGiven = PageItem(kCellGiven);
  if (pPage == nullptr || pWanted == nullptr || pGiven == nullptr) {
    ReportAssert("pItem", kExchangeSource, __LINE__);
    return;
  }
  // A preview for a pair the page no longer shows is not put up.
  if (!m_previewFor.bActive || m_previewFor.nIndex != m_nEquipIndex || m_previewFor.nGivenId != pGiven->GetId() ||
      m_previewFor.nWantedId != pWanted->GetId()) {
    return;
  }
  // SetData below is given a fixed size, so the whole item image has to lie within the reply.
  if (!reply.body.Has(ex::kReplyAtItemImage, item_data::kSize) || m_pItemwise == nullptr) return;
  EmptyPreviewCells();
  if (IItemInstance* pPreview = m_pItemwise->CreateItem(pWanted->GetKind(), pWanted->GetId())) {
    pPreview->SetData(reply.body.Data() + ex::kReplyAtItemImage, static_cast<int>(item_data::kSize));
    // The page takes over the new item only when it accepts it. On a refusal the item is still
    // ours and must be released.
    if (!pPage->PlaceItem(kCellPreview, pPreview, 1)) pPreview->Release();
  }
  std::string lines[kTextLines];
  int nLines = 0;
  const int nNextCell = FillMaterials(pPage, pWanted->GetId(), pGiven->GetId(), lines, &nLines);
  FillCard(pPage, nNextCell);
  FireCutOff(lines[0].c_str(), lines[1].c_str());
}

// Compares the requirement rows of both equipments. Each wanted entry is reduced by what the given
// equipment's row holds of the same item, and entries with nothing left to need take no cell.
int CEquipExchange::FillMaterials(IItemContainer* pPage, int nWantedId, int nGivenId, std::string* pLines,
                                  int* pLineCount) {
  namespace req = exchange_tables;
  IRecordTable* pTable = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(req::kRequirementTable) : nullptr;
  int nCell = kCellFirstMaterial;
  // A table with rows shorter than the expected layout is not read at all, and the first material
  // cell is returned as free.
  if (pTable == nullptr || pTable->GetRowSize() < static_cast<int>(req::kReqRowSize)) return nCell;
  const std::size_t nRowSize = static_cast<std::size_t>(pTable->GetRowSize());
  const CByteReader wanted(pTable->Find(nWantedId, req::kKeyWidth), nRowSize);
  const CByteReader given(pTable->Find(nGivenId, req::kKeyWidth), nRowSize);
  for (int i = 0; i < req::kReqEntryCount && wanted.Size() != 0; ++i) {
    const std::size_t nAt = req::kReqEntries + req::kReqEntrySize * i;
    const int nId = wanted.I32(nAt + req::kReqEntryId);
    const int nCount = wanted.I32(nAt + req::kReqEntryAmount);
    if (nId <= 0) continue;
    // Counted in 64 bits, since a subtraction from an extreme table value could overflow an int.
    long long nNeed = nCount;
    if (nId == nGivenId) {
      // The given equipment is one of them.
      nNeed = static_cast<long long>(nCount) - 1;
    } else {
      for (int j = 0; j < req::kReqEntryCount && given.Size() != 0; ++j) {
        const std::size_t nGivenAt = req::kReqEntries + req::kReqEntrySize * j;
        if (given.I32(nGivenAt + req::kReqEntryId) != nId) continue;
        const int nBrought = given.I32(nGivenAt + req::kReqEntryAmount);
        nNeed = static_cast<long long>(nCount) - nBrought;
        if (*pLineCount < kTextLines) {
          const std::string strName(GbkWholePrefix(NullToEmpty(m_pItemwise->GetColoredItemName(nId))));
          CBoundedText line(kLineRoom);
          line.AppendFormat("%s/C00×%d", strName.c_str(), nBrought);
          pLines[(*pLineCount)++] = line.Text();
        }
        break;
      }
    }
    // The cell advances only after a successful placement, so a refused item leaves no gap.
    // Materials use cells 8 to 11; after four of them the returned cell is 12, which FillCard may
    // still use.
    if (nNeed > 0 && nCell <= kCellLastMaterial && PutNewItem(pPage, nCell, nId, nCount)) ++nCell;
  }
  return nCell;
}

// Adds the upgrade card that the rule row names for the given equipment's grade, 1 or 2; other
// grades get none. It reads the given cell without a test and so depends on ShowPreview having
// found an item there.
void CEquipExchange::FillCard(IItemContainer* pPage, int nCell) {
  const int nKind = EquipGrade(GivenEquip(), m_pRuleTable);
  if (nKind != kCardKind1 && nKind != kCardKind2) return;
  const CByteReader rule = FindExchangeRule(m_pRuleTable, PageItem(kCellGiven)->GetId());
  const std::size_t nAt = nKind == kCardKind1 ? rule::kAtCard1 : rule::kAtCard2;
  const int nId = rule.I32(nAt);
  const int nCount = rule.I16(nAt + kCardAtCount);
  if (nId > 0 && nCount > 0 && nCell <= kCellLast) PutNewItem(pPage, nCell, nId, nCount);
}

// Creates an item and hands it to the page, releasing it when the page refuses. m_pItemwise is not
// tested here, so callers must have done so.
bool CEquipExchange::PutNewItem(IItemContainer* pPage, int nCell, int nId, int nCount) {
  IItemInstance* pItem = m_pItemwise->CreateItem(m_pItemwise->GetItemType(nId), nId);
  if (pItem == nullptr) return false;
  if (!pPage->PlaceItem(nCell, pItem, nCount)) {
    pItem->Release();
    return false;
  }
  return true;
}

void CEquipExchange::FireCutOff(const char* szLine1, const char* szLine2) {
  if (m_pGameUI == nullptr) return;
  // The texts go into quoted script arguments, so a quote in an item name must be escaped or it
  // would end the argument early. The temporary strings live until the call returns.
  m_pGameUI->FireUIEvent(kUICutOff, "'%s', '%s'", EscapeScriptText(szLine1).c_str(), EscapeScriptText(szLine2).c_str());
}
