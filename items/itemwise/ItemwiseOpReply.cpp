// The reply to the item operation request (2700, 8): the container blocks
// of operation 0, the bag and extension sizes, the trade pair, the worn
// value of cell 18, the forwarded results of operation 1, the refusals and
// the numbered result. Whatever the reply, the reply flag is set and
// (3300, 12) posted at the end: the UI waits for them.
#include <cstring>
#include <vector>

#include "host/world/ActorParts.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "protocol/Events.h"
#include "protocol/Keys.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"

namespace {
namespace rep = item_reply;

constexpr int kBag = 1;
constexpr int kWorn = 3;
constexpr int kExtCells = 123;
constexpr int kExtMinCells = 4;
constexpr int kExtMaxCells = 18;
constexpr int kUiEventBagSlots = 192;
constexpr int kLogLevel = 2;
constexpr const char* kSourceFile = "Itemwise_EventHandler";
constexpr int kBagSizeLine = 287;
constexpr int kExtSizeLine = 302;
// The worn cell whose value the reply of operation 17 carries.
constexpr int kValueCell = 18;
constexpr int kValueMark = 600;
constexpr int kEquipShown = 8;
constexpr int kReplyDone = 12;
// The behaviour state a refused action may be waiting in, and what follows.
constexpr int kWaitingState = 27;
constexpr int kAfterWaitState = 18;
constexpr int kActionClass = 2600;
constexpr int kActionResend = 1806;
// The pet panel's question after the pet blocks.
constexpr int kPanelClass = 2900;
constexpr int kPanelId = 9;
constexpr int kTeleportSkill = 37100303;
constexpr int kRemindText = 53000;

struct stForward {
  int nKind;     // the byte at kForwardKind
  int nMsgNo;    // the message it is forwarded as
  bool bInner;   // carries an inner result of its own (int16 at 11)
  std::size_t nInnerBytes;  // bytes copied from 11 bytes further on when the inner result is 0
  std::size_t nInnerFrom;
  bool bTailByte;           // the failed form also copies the byte after the five ints
};
// Outer forms copy the result, the byte at 24 and three ints (at 3 for
// messages 26 and 13, at 7 for 14); inner forms copy from 11 bytes later.
constexpr stForward kForwards[] = {
    {1, 26, false, 0, 0, false},   {2, 26, true, 95, 14, false}, {3, 14, false, 0, 0, false},
    {4, 14, true, 348, 18, true},  {7, 13, false, 0, 0, false},  {8, 13, true, 95, 14, true},
};
constexpr std::size_t kInnerShift = 11;
constexpr std::size_t kFiveInts = 20;

const stForward* ForwardOf(int nKind) {
  for (const stForward& f : kForwards) {
    if (f.nKind == nKind) return &f;
  }
  return nullptr;
}
}  // namespace

// Re-packs a forwarded result of operation 1 into a fresh record of its
// own message and sends it; true when it carried a non-zero inner result.
static bool ForwardResult(CItemwise& self, const CByteReader& body) {
  const stForward* pForward = ForwardOf(body.U8(rep::kForwardKind));
  if (pForward == nullptr) return false;
  std::vector<unsigned char> message(rep::kForwardSize, 0);
  CByteWriter w(message.data(), message.size());
  bool bInnerFailed = false;
  if (!pForward->bInner) {
    const std::size_t nInts = pForward->nMsgNo == 14 ? 7 : 3;
    w.I16(0, body.I16(rep::kResult)).U8(2, body.U8(rep::kForwardByte));
    w.I32(nInts, body.I32(rep::kForwardInt1)).I32(nInts + 4, body.I32(rep::kForwardInt2)).I32(nInts + 8, body.I32(rep::kForwardInt3));
  } else {
    const std::int16_t nInner = body.I16(rep::kForwardInner);
    bInnerFailed = nInner != 0;
    w.I16(0, nInner).U8(2, body.U8(rep::kForwardInnerOp));
    const std::size_t nBytes = !bInnerFailed ? pForward->nInnerBytes : kFiveInts + (pForward->bTailByte ? 1 : 0);
    std::vector<unsigned char> part(nBytes, 0);
    body.Copy(pForward->nInnerFrom, part.data(), nBytes);
    w.Bytes(pForward->nInnerFrom - kInnerShift, part.data(), nBytes);
  }
  if (!pForward->bInner && body.I32(rep::kForwardInt2) == kTeleportSkill) {
    const stItemModules& m = ItemModules();
    if (m.pActorMgr != nullptr && m.pActorMgr->IsUnderAttack() && m.pRemind != nullptr) {
      m.pRemind->ShowText(0, kRemindText, "%s", "正在被攻击，无法传送");
    }
  }
  const EventParam pMessage = reinterpret_cast<EventParam>(message.data());
  self.SendEvent(events::kServerMessage, pForward->nMsgNo, pMessage, pMessage, 0, 0);
  return bInnerFailed;
}

// The refused action a waiting behaviour state holds is sent again, and
// the character leaves that state.
static void EndWaitingState(CItemwise& self) {
  IActor* pPlayer = self.MainActor();
  IBehaviorState* pStates = pPlayer != nullptr ? pPlayer->GetBehaviorState() : nullptr;
  if (pStates == nullptr || !pStates->IsInState(kWaitingState)) return;
  if (IStateObject* pState = pStates->GetStateObject(kWaitingState)) {
    int nValue = 0;
    pState->ReadValue(1, &nValue, 0, 0, 0);
    if (nValue != 0) self.SendEvent(kActionClass, kActionResend, nValue, 1, 0, 0);
  }
  pStates->LeaveState(kWaitingState);
  pStates->EnterStateWith(kAfterWaitState, 0, 0, 0, 0);
}

static void LogSize(CItemwise& self, int nLine, int nSize) {
  ILogger* pLogger = self.Kernel() != nullptr ? self.Kernel()->GetLogger() : nullptr;
  if (pLogger != nullptr) pLogger->Write(kLogLevel, kSourceFile, nLine, MV_TEXT("格数%d超出上限"), nSize);
}

int CItemwise::OnItemOpAck(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pBody == nullptr) return 0;
  const stItemModules& m = ItemModules();
  const CByteReader body(pBody, rep::kRecordSize);
  const int nResult = body.I16(rep::kResult);
  const int nOp = body.U8(rep::kOp);
  if (nOp == rep::OP_EQUIP) SendEvent(rep::kEquipReplyClass, rep::kEquipReplyId, pEvent->nParam2, 0, 0, 0);

  bool bStopped = false;
  if (nResult != 0) {
    const char* szRefusal = nullptr;
    if (nOp == rep::OP_TRADE_PAIR || nOp == rep::OP_BAG_SIZE) szRefusal = MV_TEXT("操作失败");
    if (nOp == rep::OP_EXT_SIZE) szRefusal = "银票不足，无法升级神技背包格数！";
    if (nOp == rep::OP_RENT) szRefusal = "金钱不足，无法租赁该仓库！";
    if (szRefusal != nullptr) {
      if (m.pText != nullptr) m.pText->ShowText(szRefusal);
      bStopped = true;
    }
  }
  if (!bStopped && ((nOp == rep::OP_STATE && nResult != 0) || nResult == rep::kResultInState)) EndWaitingState(*this);
  if (!bStopped && nResult == 0) {
    switch (nOp) {
      case rep::OP_BAG_SIZE: OnBagSize(body); break;
      case rep::OP_EXT_SIZE: OnExtSize(body); break;
      case rep::OP_TRADE_PAIR: {
        std::int64_t nSeconds = 0, nMicro = 0;
        if (m.pSync != nullptr) m.pSync->GetServerTime(&nSeconds, &nMicro, 0);
        SetTradePair(static_cast<int>(nSeconds), body.I32(rep::kPairValue));
        break;
      }
      case rep::OP_CONTAINERS: OnContainerBlocks(body); break;
      case rep::OP_WORN_VALUE: OnWornValue(body); break;
      default: break;
    }
  }
  bool bInnerFailed = false;
  if (!bStopped && nOp == rep::OP_FORWARD) bInnerFailed = ForwardResult(*this, body);
  if (!bStopped && nResult != 0 && !bInnerFailed && m.pRemind != nullptr) m.pRemind->ShowRemind(nResult, 0);
  ContainerState().bReplyFlag = true;
  PostEvent(item_events::kItemClass, kReplyDone, 0, 0, 0, 0, false);
  return 0;
}

// The bag's open cells: 24 to 120 are taken; more is logged and taken as
// the full bag; fewer change nothing.
void CItemwise::OnBagSize(const CByteReader& body) {
  const int nSize = body.I32(rep::kBagSize);
  SetBagExtra(body.I32(rep::kBagValue));
  if (nSize < item_section::kBagMinCells) return;
  int nCells = nSize;
  if (nSize > item_section::kBagCells) {
    LogSize(*this, kBagSizeLine, nSize);
    nCells = item_section::kBagCells;
  }
  if (IItemContainer* pBag = GetContainer(kBag)) pBag->SetSize(nCells);
  if (IGameUI* pUI = ItemModules().pUI) pUI->FireUIEvent(kUiEventBagSlots, "%d,%d,%d", nCells, BagExtra(), item_section::kBagCells);
}

void CItemwise::OnExtSize(const CByteReader& body) {
  const int nSize = body.I8(rep::kExtSize);
  if (nSize < kExtMinCells) return;
  int nCells = nSize;
  if (nSize > kExtMaxCells) {
    LogSize(*this, kExtSizeLine, nSize);
    nCells = kExtMaxCells;
  }
  if (IItemContainer* pCells = GetContainer(kExtCells)) pCells->SetSize(nCells);
}

void CItemwise::OnContainerBlocks(const CByteReader& body) {
  const int nBlocks = CByteReader::ClampCount(body.I8(rep::kBlockCount), rep::kMaxBlocks);
  for (int i = 0; i < nBlocks; ++i) {
    const CByteReader block = body.Sub(rep::kBlocks + static_cast<std::size_t>(i) * rep::kBlockSize, rep::kBlockSize);
    const CByteReader section = block.Sub(1, rep::kBlockSize - 1);
    switch (block.U8(0)) {
      case rep::BLOCK_BAG: UpdateBag(section); break;
      case rep::BLOCK_SHORTCUTS: UpdateShortcuts(section); break;
      case rep::BLOCK_WORN:
        UpdateWorn(section);
        if (IWornNotice* pNotice = FindModuleQuiet<IWornNotice>(GetKernel(), MV_KEY(kWornNotice))) pNotice->OnWornChanged();
        break;
      case rep::BLOCK_PETS:
      case rep::BLOCK_PET_STORE: {
        const bool bPets = block.U8(0) == rep::BLOCK_PETS;
        const std::size_t nValueAt = bPets ? rep::kPetBlockValue : rep::kStoreBlockValue;
        IPetPanel* pPanel = FindModuleQuiet<IPetPanel>(GetKernel(), MV_KEY(kPetPanel));
        if (pPanel == nullptr || block.U8(rep::kBlockFlag) == 0 || block.I32(nValueAt) <= 0) break;
        const EventParam nAnswer = pPanel->Ask(kPanelClass, kPanelId, bPets ? 3 : 5, 0, 0, 0);
        SendKernelCommand(nAnswer, 0, 0, 0, 0, 0, 0);
        if (!bPets) pPanel->Refresh(1);
        break;
      }
      default: break;
    }
  }
}

// The value of worn cell 18 for the item that is there; nothing when the
// cell is empty.
void CItemwise::OnWornValue(const CByteReader& body) {
  const stItemModules& m = ItemModules();
  IItemContainer* pWorn = GetContainer(kWorn);
  IItemInstance* pItem = pWorn != nullptr ? pWorn->GetItem(kValueCell) : nullptr;
  if (pItem == nullptr) return;
  std::int16_t nValue = body.I16(rep::kWornValue);
  SendEvent(item_events::kItemClass, kEquipShown, reinterpret_cast<EventParam>(pItem), 0, 0, 1);
  if (m.pText != nullptr) m.pText->PassRecord(&nValue, 1);
  SendEvent(item_events::kItemClass, kEquipShown, reinterpret_cast<EventParam>(pItem), 1, 0, 1);
  if (nValue >= kValueMark) {
    if (IActor* pPlayer = MainActor()) pPlayer->MarkWornItem(pItem->GetId());
  }
}
