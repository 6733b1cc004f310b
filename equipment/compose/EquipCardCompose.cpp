/*
 * Drives the gem composing dialog: bag gems are put into the input cells as references,
 * classified, and matched with a charm of their level. Inputs, bag changes and replies go through
 * Refresh, which classifies, rebuilds the predicted result and then tells the UI. The animation
 * paces the composing: DrawAnimation sends the request when m_anim asks for it, OnComposeReply
 * starts the result phase, and a later draw clears the cells. The card compose is a separate
 * request with its own pending flag. OnInit has to run first, since it fills m_host.
 */
#include "equipment/compose/EquipCardCompose.h"

#include <algorithm>
#include <array>
#include <vector>

#include "contracts/Itemwise.h"
#include "equipment/common/BusyCheck.h"
#include "equipment/common/CharmSearch.h"
#include "equipment/common/CuePoster.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/GemRecords.h"
#include "equipment/common/ItemReaders.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/SkillModule.h"
#include "host/world/Social.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
using namespace equip_tables;
namespace cp = equip::compose;

constexpr int kUIOpen = 68;
constexpr int kUIUpdate = 69;
constexpr int kUICardComposed = 265;

constexpr int kRemindNotGem = 20116;
constexpr int kRemindRefusedSubType = 20036;
constexpr int kRemindLevelTooHigh = 20157;
constexpr int kRemindNotComposable = 20118;
constexpr int kRemindSuccess = 20109;

constexpr int kRefusedSubType = 51;
constexpr int kTopLevel = 9;          // gems of this level are not composed
constexpr int kCharmSubType = 112;    // its group is the gem level
constexpr int kDisplayCharmBase = 21331000;
constexpr int kNameRoom = 50;

const char* HintCannotCompose() { return MV_TEXT("当前状态下无法进行宝石合成"); }

// A gem's own attributes {kind, byte, value}, in the order of their kind.
using stAttr = std::array<int, 3>;
// Classify compares these lists, so two gems holding the same attributes in different slots have
// to come out equal. The arrays compare by kind first, then by the byte, then by the value.
std::vector<stAttr> SortedAttrs(IItemInstance* pGem) {
  const CByteReader block = EquipBlock(pGem);
  // The count comes from the item's data and is held to the room of the block, so the loop stays
  // within the attribute slots.
  const int nCount = CByteReader::ClampCount(block.U8(gem_block::kAttrCount), gem_block::kAttrRoom);
  std::vector<stAttr> attrs;
  for (int i = 0; i < nCount; ++i) {
    const std::size_t nAt = gem_block::kAttrs + gem_block::kAttrSize * static_cast<std::size_t>(i);
    attrs.push_back({block.U8(nAt), block.U8(nAt + 1), block.I16(nAt + 2)});
  }
  std::sort(attrs.begin(), attrs.end());
  return attrs;
}

bool IsBoundItem(IItemInstance* pItem) { return ItemData(pItem).U8(::item_data::kBound) != 0; }
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipCardCompose)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipCardCompose::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipCardCompose::OnRelease)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipCardCompose::OnEquipReply)
  MV_EVENT(equip::EVC_ITEM, equip::EV_BAG_CHANGED, &CEquipCardCompose::OnBagChanged)
  MV_EVENT(equip::EVC_SAFELOCK, equip::EV_SAFELOCK_REFUSED, &CEquipCardCompose::OnToolClosed)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipCardCompose, CreateEquipCardCompose)

CEquipCardCompose::CEquipCardCompose() = default;
// A module unloaded without its release event still gives its pictures back.
CEquipCardCompose::~CEquipCardCompose() {
  // m_pPredicted and the two pictures are null after their release, so running this again after
  // OnRelease does not release them twice.
  ReleasePrediction();
  ReleaseImages();
}

int CEquipCardCompose::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_host.Find(pKernel);
  m_pSkills = MV_FIND_MODULE(ISkillModule, pKernel, MV_KEY(kSkillModule));
  m_pFamily = MV_FIND_MODULE(IFamily, pKernel, keys::kFamily);
  // The state and the cells get their pointers from m_host, so m_host.Find has to come before
  // these two lines.
  m_state.SetActorMgr(m_host.pActors);
  m_cells.SetItemwise(m_host.pItemwise);
  LoadImages();
  if (m_host.pUI != nullptr) RegisterUI();
  return 0;
}

int CEquipCardCompose::OnRelease(stEvent*) {
  // Comes first, so that the UI does not call into the module while its cells and pictures are
  // being given up.
  if (m_host.pUI != nullptr) m_host.pUI->UnregisterAll(GetId());
  if (m_bOpen) Close();
  m_state.Leave();
  ReleasePrediction();
  ReleaseImages();
  return 0;
}

void CEquipCardCompose::LoadImages() {
  IDrawDevice* pDevice = MV_FIND_MODULE(IDrawDevice, GetKernel(), MV_KEY(kDrawDevice));
  // The order is fixed by the image constants of COperationAnimation, which index this table:
  // composestart.gsa at 1 is kImageStart, composeworking.gsa at 4 is kImageWorking.
  const char* const paths[COperationAnimation::kImageCount] = {
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\composeside.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\composestart.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\composesuccessside.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\composeresultside.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\composeworking.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\composesuccess.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\composefailure.gsa"),
      MV_TEXT("Res\\UIRes\\ExEquipDlg\\composesuccessshow.gsa"),
  };
  // Gives back what an earlier load left, as the pointers are overwritten below.
  ReleaseImages();
  m_anim.Images().Load(pDevice, paths, COperationAnimation::kImageCount);
  if (pDevice == nullptr) return;
  m_pImageDifferent = CreateIImageByPath(pDevice, MV_TEXT("Res\\UIRes\\ExEquipDlg\\composediffer.gsa"), 0, 0, 0);
  m_pImageIncomplete = CreateIImageByPath(pDevice, MV_TEXT("Res\\UIRes\\ExEquipDlg\\composeunknown.gsa"), 0, 0, 0);
}

void CEquipCardCompose::ReleaseImages() {
  m_anim.Images().Release();
  for (IImage** ppImage : {&m_pImageDifferent, &m_pImageIncomplete}) {
    if (*ppImage != nullptr) (*ppImage)->Release();
    *ppImage = nullptr;
  }
}

// ---- opening and closing

void CEquipCardCompose::OpenComposeDlg(int nMode) {
  if (!m_host.HasActor()) return;
  const EquipTool asked[] = {EquipTool::Refine, EquipTool::Beset};
  if (RefuseWhenBusy(GetOwner(), EquipTool::CardCompose, asked, 2, m_host.pHint, HintCannotCompose())) return;
  m_nMode = nMode;
  // The cells, the prediction and the animation are reset only once the state is entered, so a
  // refusal here leaves them as they were.
  if (m_state.Enter(kState) != CInteractionState::Result::Entered) {
    m_host.Hint(HintCannotCompose());
    return;
  }
  m_nKind = kNoCells;
  m_cells.Clear();
  ReleasePrediction();
  m_anim.SetState(kIdle);
  m_bOpen = true;
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIOpen, MV_TEXT("%d"), 1);
}

// Opening this way asks for no actor, enters no behaviour state and fires no UI event; it only
// makes sure that no other tool has the dialog cells. Closing does the full Close.
void CEquipCardCompose::SetOpen(bool bOpen) {
  if (!bOpen) {
    if (m_bOpen) Close();
    m_state.Leave();
    return;
  }
  // A dialog that is open already skips this check, but its cells are still cleared below.
  if (!m_bOpen && FindDialogCellsOwner(GetOwner(), EquipTool::CardCompose) != nullptr) {
    m_host.Hint(HintCannotCompose());
    return;
  }
  m_cells.Clear();
  m_bOpen = true;
}

// Resets the module's own side only; telling the UI is left to the caller, as in OnToolClosed.
// m_bCardComposeSent is not touched, so a card request still waiting for its reply holds back a
// second one even after the dialog is opened again.
void CEquipCardCompose::Close() {
  // Every way out leaves the cells, the state and the animation behind.
  m_cells.Clear();
  ReleasePrediction();
  m_nKind = kNoCells;
  m_anim.SetState(kIdle);
  m_bOpen = false;
  m_state.Leave();
}

int CEquipCardCompose::OnToolClosed(stEvent* pEvent) {
  // Other parameters of this event, or a dialog already closed, give 0 and change nothing.
  if (pEvent->nParam1 != equip::kToolCloseKind || pEvent->nParam2 != equip::kToolCloseSub || !m_bOpen) return 0;
  Close();
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIOpen, MV_TEXT("%d"), 0);
  return 1;
}

int CEquipCardCompose::OnBagChanged(stEvent*) {
  if (m_bOpen) Refresh(true);
  return 0;
}

// ---- the inputs

void CEquipCardCompose::PutInput(int nBagIndex, int nCell) {
  if (!m_bOpen || m_host.pItemwise == nullptr) return;
  IItemInstance* pItem = m_host.pItemwise->GetContainerItem(equip::kContainerBag, nBagIndex);
  // A stack whose every unit is in a cell already is left alone.
  if (pItem == nullptr || IsWholeStackTaken(pItem)) return;
  // A negative cell asks for the first free input; when all are taken the call does nothing.
  if (nCell < 0) {
    for (int i = 0; i < kInputs && nCell < 0; ++i) {
      if (!m_cells.Holds(i)) nCell = i;
    }
    if (nCell < 0) return;
  }
  const CByteReader record = ItemRecord(pItem);
  // The chain ends at the first test that fails, so at most one reminder is shown, and the gem
  // fields of the record are read only after IsGem has held. A gem of level 8 passes the level
  // test, one of level 9 does not.
  int nRemind = 0;
  if (!IsGem(pItem)) {
    nRemind = kRemindNotGem;
  } else if (record.I16(gem_record::kSubType) == kRefusedSubType) {
    nRemind = kRemindRefusedSubType;
  } else if (GemLevel(pItem) >= kTopLevel) {
    nRemind = kRemindLevelTooHigh;
  } else if (record.U8(gem_record::kNotComposable) != 0) {
    nRemind = kRemindNotComposable;
  }
  if (nRemind != 0) {
    m_host.Remind(nRemind);
    return;
  }
  // The old content goes only after the checks, so a refused gem leaves the cell as it was.
  // Refresh runs even if no reference could be made, and classifies the cells as they then stand.
  m_cells.Remove(nCell);
  m_cells.PlaceBagRef(nCell, nBagIndex);
  Refresh(false);
}

// An input without a gem and unequal levels both give -1. A result of 0 or more therefore proves
// that each input refers to a gem and that all have the same level, which Refresh and SendCompose
// rely on.
int CEquipCardCompose::CommonLevel() const {
  int nLevel = -1;
  for (int i = 0; i < kInputs; ++i) {
    IItemInstance* pGem = m_cells.RefTarget(i);
    if (pGem == nullptr) return -1;
    const int nGemLevel = GemLevel(pGem);
    if (i > 0 && nGemLevel != nLevel) return -1;
    nLevel = nGemLevel;
  }
  return nLevel;
}

int CEquipCardCompose::Classify() const {
  if (m_cells.Container() == nullptr) return kNoCells;
  if (CommonLevel() < 0) return kIncomplete;
  // From here on RefTarget is not null for any input, since CommonLevel has found a gem in each.
  std::vector<stAttr> attrs[kInputs];
  bool bSameCounts = true;
  for (int i = 0; i < kInputs; ++i) {
    attrs[i] = SortedAttrs(m_cells.RefTarget(i));
    bSameCounts = bSameCounts && attrs[i].size() == attrs[0].size();
  }
  if (bSameCounts) {
    for (int i = 1; i < kInputs; ++i) {
      if (attrs[i] != attrs[0]) return kDifferent;
    }
  }
  return kIdentical;
}

void CEquipCardCompose::ReleasePrediction() {
  if (m_pPredicted != nullptr) m_pPredicted->Release();
  m_pPredicted = nullptr;
}

void CEquipCardCompose::UpdatePrediction() {
  // The old prediction goes first, so each early return below leaves none rather than an outdated
  // one.
  ReleasePrediction();
  if (m_nKind != kIdentical || m_host.pItemwise == nullptr) return;
  // The last bound input, else the first one, gives the result its data.
  IItemInstance* pChosen = m_cells.RefTarget(0);
  bool bAnyBound = false;
  for (int i = 0; i < kInputs; ++i) {
    IItemInstance* pGem = m_cells.RefTarget(i);
    if (pGem != nullptr && IsBoundItem(pGem)) {
      pChosen = pGem;
      bAnyBound = true;
    }
  }
  if (pChosen == nullptr || GemLevel(pChosen) >= kTopLevel) return;
  // The last digit tells bound from unbound: a base of 1234 gives 12340, or 12341 as soon as one
  // input is bound.
  const int nResultId = ItemRecord(pChosen).I32(gem_record::kResultBase) * 10 + (bAnyBound ? 1 : 0);
  IRecordTable* pResults = m_host.pResources != nullptr ? m_host.pResources->GetTable(compose_result::kTable) : nullptr;
  if (pResults == nullptr || pResults->Find(nResultId, static_cast<int>(compose_result::kKeyWidth)) == nullptr) return;
  m_pPredicted = m_host.pItemwise->CreateItemById(nResultId);
  if (m_pPredicted == nullptr) return;
  // The input's data, but the predicted item keeps its own id.
  unsigned char data[item_data::kSize];
  ItemData(pChosen).Copy(0, data, sizeof data);
  // Writes the id low byte first over the one copied from the input: 12341 is 0x3035 and becomes
  // 0x35, 0x30, 0, 0.
  for (int i = 0; i < 4; ++i) data[item_data::kItemId + i] = static_cast<unsigned char>(nResultId >> (8 * i));
  m_pPredicted->SetData(data, static_cast<int>(sizeof data));
}

// With bNoBound the UI gets 0 as the number of bound inputs, whatever the gems are; bag changes
// and replies pass true, a new input and the end of the animation false. Classify has to come
// before UpdatePrediction, which reads m_nKind.
void CEquipCardCompose::Refresh(bool bNoBound) {
  m_nKind = Classify();
  UpdatePrediction();
  if (m_host.pUI == nullptr || m_host.pItemwise == nullptr) return;
  const int nLevel = CommonLevel();
  // The test for kShowingResult keeps a bag change during the result phase from bringing the charm
  // back; the UI gets zeros instead.
  if ((m_nKind != kIdentical && m_nKind != kDifferent) || m_anim.State() == kShowingResult || nLevel < 0) {
    m_cells.Remove(kCharmCell);
    m_host.pUI->FireUIEvent(kUIUpdate, MV_TEXT("%d, %d, %d, %d"), 0, 0, 0, 0);
    return;
  }
  int nBound = 0;
  for (int i = 0; i < kInputs && !bNoBound; ++i) nBound += IsBoundItem(m_cells.RefTarget(i)) ? 1 : 0;
  // The old charm reference gives its unit back before FindCharmCell looks through the bag.
  m_cells.Remove(kCharmCell);
  const int nCharmCell = FindCharmCell(m_host.pItemwise, kCharmSubType, nLevel, CharmChoice::BoundFirst);
  IItemInstance* pCharm = m_host.pItemwise->GetContainerItem(equip::kContainerBag, nCharmCell);
  // The id shown while the bag has no charm: level 3 gives 3 * 10 + 21331000 = 21331030. A charm
  // that is found puts its own id in its place.
  int nCharmId = nLevel * 10 + kDisplayCharmBase;
  int nCount = 0;
  if (pCharm != nullptr) {
    m_cells.PlaceBagRef(kCharmCell, nCharmCell);
    nCharmId = pCharm->GetId();
    nCount = m_host.pItemwise->CountItems(equip::kContainerBag, 0, kCharmSubType, 2, nLevel);
  } else {
    // This item is for show only: SendCompose searches the bag itself and does not read the charm
    // cell.
    m_cells.PlaceDisplay(kCharmCell, nCharmId);
  }
  const char* szName = m_host.pItemwise->GetColoredItemName(nCharmId);
  // The name goes between quotes into script text. It is cut first and escaped afterwards, since a
  // cut after the escaping could split an escape.
  const std::string strName = EscapeScriptText(GbkWholePrefix(szName != nullptr ? szName : "", kNameRoom));
  m_host.pUI->FireUIEvent(kUIUpdate, MV_TEXT("%d, %d, %d, '%s'"), pCharm != nullptr ? 1 : 0, nCount, nBound,
                         strName.c_str());
}

// ---- composing

bool CEquipCardCompose::SendCompose() {
  // Worked out anew, because the bag may have changed while the animation played. A false result
  // sends DrawAnimation back to kIdle.
  const int nLevel = CommonLevel();
  if (nLevel < 0) return false;
  if (m_cells.Container() == nullptr) {
    ReportNoDialogCells(GetKernel());
    return false;
  }
  // One entry per bag cell, counting the inputs it gives, in input order.
  int cells[kInputs], counts[kInputs];
  int nEntries = 0;
  for (int i = 0; i < kInputs; ++i) {
    const int nBagIndex = m_cells.RefBagIndex(i);
    if (nBagIndex < 0) {
      ReportNoCellView(GetKernel());
      return false;
    }
    // Gems from bag cells 5, 5 and 8 give two entries, cell 5 with count 2 and cell 8 with count
    // 1. An input adds at most one entry, so arrays of kInputs are large enough.
    int j = 0;
    while (j < nEntries && cells[j] != nBagIndex) ++j;
    if (j == nEntries) {
      cells[nEntries] = nBagIndex;
      // Starts at 0 because the increment below counts this input; j is already the index of the
      // new entry.
      counts[nEntries++] = 0;
    }
    ++counts[j];
  }
  CEquipOpReq req(equip::EQUIP_OP_GEM_COMPOSE);
  req.U8(cp::kAtMark, cp::kMark);
  for (int j = 0; j < nEntries; ++j) {
    req.Pos(cp::kAtEntries + equip::kItemPosSize * static_cast<std::size_t>(j), MakeBagPos(cells[j], counts[j]));
  }
  // A missing charm does not stop the request, which then goes out with the gem entries alone.
  const stItemPos charm = FindCharm(m_host.pItemwise, kCharmSubType, nLevel, CharmChoice::BoundFirst);
  if (!charm.IsEmpty()) req.Pos(cp::kAtEntries + equip::kItemPosSize * static_cast<std::size_t>(nEntries++), charm);
  // Written after the charm, which may have added an entry: two gem entries and a charm give 3.
  req.I16(cp::kAtCount, nEntries);
  if (m_nMode != 0) req.U8(cp::kAtFamily, cp::kFamilyMark);
  return m_routes.Send(req) >= 0;
}

void CEquipCardCompose::SendCardCompose() {
  // Without a gem there is nothing to compose; one request waits for its reply.
  if (!m_bOpen || m_bCardComposeSent) return;
  bool bAnyInput = false;
  for (int i = 0; i < kInputs; ++i) bAnyInput = bAnyInput || m_cells.RefTarget(i) != nullptr;
  if (!bAnyInput) return;
  // Unequal levels or an empty input do not stop a card compose: CommonLevel gives -1 and the
  // request carries cp::kAnyLevel.
  const int nLevel = CommonLevel();
  CEquipOpReq req(equip::EQUIP_OP_CARD_COMPOSE);
  req.U8(cp::kCardAtLevel, nLevel >= 0 ? nLevel : cp::kAnyLevel);
  // Set only when the request went out, because it is the reply that clears it; set after a failed
  // send, it would block later tries.
  if (m_routes.Send(req) >= 0) m_bCardComposeSent = true;
}

int CEquipCardCompose::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply)) return 0;
  if (reply.nOp == equip::EQUIP_OP_GEM_COMPOSE) {
    OnComposeReply(reply);
  } else if (reply.nOp == equip::EQUIP_OP_CARD_COMPOSE) {
    OnCardComposeReply(reply);
  } else {
    return 0;
  }
  return 1;
}

void CEquipCardCompose::OnComposeReply(const stEquipReply& reply) {
  const bool bError = ShowReplyError(m_host.pRemind, reply);
  // The reminders appear even if the dialog was closed in the meantime; only the steps below
  // depend on its state.
  if (!bError) m_host.Remind(kRemindSuccess);
  // The dialog plays the result of its own compose only.
  if (!m_bOpen || m_anim.State() != kWaiting) return;
  // Has to run while the state is still kWaiting, as Refresh takes its empty branch in
  // kShowingResult.
  if (m_cells.Container() != nullptr) Refresh(true);
  // Refresh sets m_nKind, so this reset has to follow it.
  m_nKind = kNoCells;
  m_anim.SetSucceeded(!bError);
  PostCue(this, bError ? equip::kCueOpError : equip::kCueOpSuccess);
  m_anim.SetState(kShowingResult);
}

void CEquipCardCompose::OnCardComposeReply(const stEquipReply& reply) {
  // Cleared before the error check, so that a refused card compose can be tried again.
  m_bCardComposeSent = false;
  if (ShowReplyError(m_host.pRemind, reply)) return;
  // An empty text, also when the reply comes after the dialog closed.
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUICardComposed, "%s", "");
}

// ---- the animation

void CEquipCardCompose::DrawAnimation(int nControl, IUIControl* pControl) {
  // Only the main control moves the states on, so the side control never leads to a send or a
  // finish.
  if (nControl != kControlMain) {
    m_anim.DrawSide(pControl);
    return;
  }
  switch (m_anim.DrawMain(pControl)) {
    case COperationAnimation::Step::Send:
      // Nothing sent: no reply will come, so the dialog does not wait.
      m_anim.SetState(SendCompose() ? kWaiting : kIdle);
      break;
    case COperationAnimation::Step::Finished:
      // Success and failure both empty the cells. This comes before Refresh, which then finds no
      // gems, drops the prediction and sends the UI zeros.
      m_cells.Clear();
      m_anim.SetState(kIdle);
      Refresh(false);
      break;
    default: break;
  }
}
