// The embroidery module's requests: each goes out only when it is
// complete, by the route of the operation table.
#include <algorithm>
#include <vector>

#include "contracts/Itemwise.h"
#include "equipment/common/ConfirmBox.h"
#include "equipment/common/ItemPos.h"
#include "equipment/embroider/EquipEmbroider.h"
#include "host/data/ItemSystem.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace embroider_item;
namespace emb = equip::embroider;
namespace mat = equip_tables::fashion_material;

// Turns the dialog's choices into embroidery requests. The senders check the mode, hole, costume
// and managers they need, look up materials in the bag where the operation uses them, and show a
// reminder when one is missing. They then write bag positions and the hole into a CEquipOpReq and
// hand it to Send, the one way out to the route table. Opening a hole can pause halfway: the
// finished request waits in m_PendingOpen, with m_pendingFor naming its costume, until
// SendPendingOpen is called.
constexpr int kRemindNoFashion = 55185;
constexpr int kRemindTooFewOpenMaterials = 55179;
constexpr int kRemindNoEmbroidMaterial = 55182;
constexpr int kRemindNoClearMaterial = 55183;
constexpr int kRemindNoCutTool = 55184;

// Materials picked by the item logic: bound ones only, unbound ones only,
// or both with the bound ones first.
constexpr int kPickUnbound = 1, kPickBoth = 2;

// Hole numbers come straight from scripts, so the senders test them here; the -1 that stands for
// no chosen hole fails too.
bool IsHole(int nHole) { return nHole >= 0 && nHole < equip_tables::fashion::kHoleRoom; }
}  // namespace

stItemPos CEquipEmbroider::FashionPos() const { return MakeBagPos(m_nFashionIndex, 1); }

int CEquipEmbroider::Send(const CEquipOpReq& req) {
  const int nResult = m_routes.Send(req, emb::kGuardA, emb::kGuardB);
  // Only a request that was not refused (a result of 0 or more) is noted, by cell and by item; a
  // negative result leaves the slot's earlier note as it was.
  if (nResult >= 0 && HasSentSlot(req.Op())) m_sentFor[SentSlot(req.Op())].Set(m_nFashionIndex, ChosenFashion());
  return nResult;
}

void CEquipEmbroider::SendSplit() {
  if (m_nDlgMode != MODE_SPLIT || m_pRemindSystem == nullptr) return;
  if (ChosenFashion() == nullptr) return ShowRemind(kRemindNoFashion);
  CEquipOpReq req(equip::EQUIP_OP_EMBROID_SPLIT);
  req.Pos(emb::kAtFashion, FashionPos());
  Send(req);
}

void CEquipEmbroider::SendOpenHole(int nHole) {
  if (m_pItemwise == nullptr || m_pRemindSystem == nullptr || !IsHole(nHole)) return;
  IItemInstance* pFashion = ChosenFashion();
  if (pFashion == nullptr) return;
  // Drops an older request still waiting for its box before this attempt can end in a reminder, so
  // a late answer cannot send it.
  m_pendingFor.Clear();
  const int nNeeded = HoleMaterialCount(nHole);
  CEquipOpReq req(equip::EQUIP_OP_EMBROID_OPEN);
  req.Pos(emb::kAtFashion, FashionPos()).U8(emb::kAtHole, nHole);
  std::vector<int> cells, amounts;
  auto pick = [&](int nChoice) {
    return m_pItemwise->CollectItems(mat::kClass, mat::kOpenHole, &cells, &amounts, nNeeded, nChoice, true) == 0 &&
           !cells.empty();
  };
  auto fill = [&]() {
    // The smallest of the three sizes keeps the loop inside both vectors and inside the request's
    // cell room, and the count written matches the positions that follow: two cells give a count
    // of 2 and positions at kOpenAtCells and one kItemPosSize further.
    const std::size_t nCells = std::min({cells.size(), amounts.size(), static_cast<std::size_t>(emb::kOpenCellRoom)});
    req.I16(emb::kOpenAtCellCount, static_cast<int>(nCells));
    for (std::size_t i = 0; i < nCells; ++i) {
      req.Pos(emb::kOpenAtCells + equip::kItemPosSize * i, MakeBagPos(cells[i], amounts[i]));
    }
  };
  // An unbound costume tries unbound materials alone first, which needs no question. A bound
  // costume skips this and goes straight to the mixed pick, which uses up bound materials first.
  if (!IsBound(pFashion) && pick(kPickUnbound)) {
    fill();
    Send(req);
    return;
  }
  if (!pick(kPickBoth)) return ShowRemind(kRemindTooFewOpenMaterials);
  fill();
  if (IsBound(pFashion)) {
    Send(req);
    return;
  }
  // Bound materials would bind the costume: the player confirms first.
  m_PendingOpen = req;
  // Ties the waiting request to both the cell and the item, so that another costume put in the
  // same cell does not match.
  m_pendingFor.Set(m_nFashionIndex, pFashion);
  ShowConfirmBox(m_pGameUI, "使用了已绑定的织女梭，使用后时装将会/C27与角色绑定/C00，是否确认使用？", "提示", 1,
                 kBoxOpenHole, kBoxOpenHole);
}

void CEquipEmbroider::SendPendingOpen() {
  // Sent once, and only for the costume it was built for.
  const bool bForChosen = IsForChosen(m_pendingFor);
  // The mark is read above before it is cleared here, and cleared before sending, so a second
  // answer finds no request waiting.
  m_pendingFor.Clear();
  if (bForChosen) Send(m_PendingOpen);
}

void CEquipEmbroider::SendEmbroid(int nHole) {
  if (m_pItemwise == nullptr || m_pRemindSystem == nullptr || !IsHole(nHole) || ChosenFashion() == nullptr) return;
  const int nMaterial = CollectMaterials(MAT_EMBROID).First();
  if (nMaterial == -1) return ShowRemind(kRemindNoEmbroidMaterial);
  CEquipOpReq req(equip::EQUIP_OP_EMBROID);
  req.Pos(emb::kAtFashion, FashionPos()).U8(emb::kAtHole, nHole).Pos(emb::kAtMaterial, MakeBagPos(nMaterial, 1));
  Send(req);
}

void CEquipEmbroider::SendChangeAttr(int nHole) {
  if (m_pItemwise == nullptr || m_pRemindSystem == nullptr || !IsHole(nHole) || ChosenFashion() == nullptr) return;
  const int nMaterial = CollectMaterials(MAT_EMBROID).First();
  if (nMaterial == -1) return ShowRemind(kRemindNoEmbroidMaterial);
  const int nClear = CollectMaterials(MAT_CLEAR).First();
  if (nClear == -1) return ShowRemind(kRemindNoClearMaterial);
  // Noted only once both materials are found; lua_GetOffer and SendResetAttr later read the hole
  // from here.
  m_nChosenHole = nHole;
  CEquipOpReq req(equip::EQUIP_OP_EMBROID_ATTR);
  req.Pos(emb::kAtFashion, FashionPos())
      .U8(emb::kAtHole, nHole)
      .Pos(emb::kAtMaterial, MakeBagPos(nMaterial, 1))
      .Pos(emb::kAttrAtClearMaterial, MakeBagPos(nClear, 1));
  Send(req);
}

// The hole is the one SendChangeAttr noted, not an argument, so nothing goes out after
// lua_ForgetOffer has set it to -1. Choice 1 keeps; other values, such as 0 or 2, are sent as
// kResetDrop.
void CEquipEmbroider::SendResetAttr(int nChoice) {
  if (ChosenFashion() == nullptr || !IsHole(m_nChosenHole)) return;
  CEquipOpReq req(equip::EQUIP_OP_EMBROID_RESET);
  req.Pos(emb::kAtFashion, FashionPos())
      .U8(emb::kAtHole, m_nChosenHole)
      .U8(emb::kResetAtChoice, nChoice == 1 ? emb::kResetKeep : emb::kResetDrop);
  Send(req);
}

void CEquipEmbroider::SendClearOrCut(int nOp, int nHole) {
  if (m_pItemwise == nullptr || m_pRemindSystem == nullptr || m_pLoginMgr == nullptr || m_pSafeLock == nullptr ||
      !IsHole(nHole) || ChosenFashion() == nullptr) {
    return;
  }
  const bool bClear = nOp == equip::EQUIP_OP_EMBROID_CLEAR;
  // The tool chosen with the costume, when it is one for this operation;
  // else the first such tool of the bag.
  int nTool = m_nSecondIndex;
  // A cut tool chosen while clearing fails this test, and the bag is searched for a clear tool
  // instead.
  if (!IsMaterial(BagItem(nTool), bClear ? mat::kClear : mat::kCut)) {
    nTool = CollectMaterials(bClear ? MAT_CLEAR : MAT_CUT).First();
  }
  if (nTool == -1) return ShowRemind(bClear ? kRemindNoClearMaterial : kRemindNoCutTool);
  CEquipOpReq req(nOp);
  req.Pos(emb::kAtFashion, FashionPos()).U8(emb::kAtHole, nHole).Pos(emb::kAtTool, MakeBagPos(nTool, 1));
  Send(req);
}

// Unlike clearing and cutting, this does not search the bag: the item at m_nSecondIndex is used,
// or nothing is sent.
void CEquipEmbroider::SendTransfer(int nHole) {
  if (m_pItemwise == nullptr || m_pRemindSystem == nullptr || m_pLoginMgr == nullptr || m_pSafeLock == nullptr ||
      !IsHole(nHole) || ChosenFashion() == nullptr || BagItem(m_nSecondIndex) == nullptr) {
    return;
  }
  CEquipOpReq req(equip::EQUIP_OP_EMBROID_TRANSFER);
  req.Pos(emb::kAtFashion, FashionPos()).U8(emb::kAtHole, nHole).Pos(emb::kAtTool, MakeBagPos(m_nSecondIndex, 1));
  Send(req);
}

void CEquipEmbroider::SendAttrChange() {
  if (m_pItemwise == nullptr || m_nDlgMode != MODE_ATTR_CHANGE) return;
  // Panel cell 1 gives and cell 0 receives, the same order as the panel's tip texts; swapping them
  // would reverse the change.
  const int nGiving = m_pItemwise->GetPanelBagIndex(1);
  const int nReceiving = m_pItemwise->GetPanelBagIndex(0);
  // Both costumes must be on the panel.
  if (BagItem(nGiving) == nullptr || BagItem(nReceiving) == nullptr) return;
  CEquipOpReq req(equip::EQUIP_OP_EMBROID_ATTR_CHANGE);
  req.Pos(emb::kChangeAtGiving, MakeBagPos(nGiving, 1)).Pos(emb::kChangeAtReceiving, MakeBagPos(nReceiving, 1));
  Send(req);
}
