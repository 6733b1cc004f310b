/*
 * Runs the dialog that casts a new bless on an equipment and lets the player apply the result.
 * Moving a bag item into the dialog tests it, keeps a reference to it and settles which charms may
 * be used. A cast reply is stored first and shown when the effect's step reports true; applying it
 * is a second request. Each request remembers the equipment it was sent for, so a reply for one no
 * longer placed changes nothing on show. Replacing or removing the equipment must go through
 * ReleaseEquipRef and ForgetPlacement together.
 */
#include "equipment/godbless/EquipGodBlessCast.h"

#include "contracts/Itemwise.h"
#include "equipment/common/BoundedText.h"
#include "equipment/common/CharmSearch.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/ItemReaders.h"
#include "framework/GbkText.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/Effects.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
using namespace equip_tables;
namespace gb = equip::godbless;

constexpr int kItemTypeEquip = 2;
constexpr int kItemKindCharm = 1;
constexpr int kLockStateLocked = 1;
// Compared with the sum of both money amounts read in Cast: 999 is refused, 1000 is enough.
constexpr long long kCastSilver = 1000;
constexpr const char* kCastEffectFile = "TX60_31103.eff";
constexpr int kCastEffectRepeat = -1;
constexpr int kCastEffectScale = 80;

// UI events.
constexpr int kUIOpenDialog = 477;
constexpr int kUIEnableButton = 479;
constexpr int kUICurrentBless = 480;
constexpr int kUILatestBless = 481;
constexpr int kUIButtonState = 482;
constexpr int kUIChooseCharm = 483;
// The first state is sent when an equipment is placed or a result was applied, the second when a
// latest bless is shown.
constexpr int kButtonPlaced = 1, kButtonResult = 2;

// Reminders.
constexpr int kRemindNotEquip = 54136;
constexpr int kRemindTimeLocked = 20158;
constexpr int kRemindCannotCast = 55104;
constexpr int kRemindNoCharm = 20176;
constexpr int kRemindNoSilver = 20175;
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipGodBlessCast)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipGodBlessCast::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipGodBlessCast::OnRelease)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_FUNCTION, &CEquipGodBlessCast::OnNpcFunction)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_MOVED, &CEquipGodBlessCast::OnItemMoved)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipGodBlessCast::OnEquipReply)
  MV_EVENT(equip::EVC_CONFIRM, equip::EV_BOX_ANSWER, &CEquipGodBlessCast::OnBoxAnswer)
  MV_EVENT(equip::EVC_NPC, equip::EV_CHOICE_PICKED, &CEquipGodBlessCast::OnChoicePicked)
  MV_EVENT(equip::EVC_NPC, equip::EV_CHOICE_CLOSED, &CEquipGodBlessCast::OnChoiceClosed)
  MV_EVENT(equip::EVC_NPC, equip::EV_CHOICE_CONFIRMED, &CEquipGodBlessCast::OnChoiceConfirmed)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipGodBlessCast, CreateEquipGodBlessCast)

CEquipGodBlessCast::CEquipGodBlessCast() = default;

// Releasing again after OnRelease does no harm, because ReleaseEquipRef sets the pointer to null.
CEquipGodBlessCast::~CEquipGodBlessCast() { ReleaseEquipRef(); }

// A missing module does not stop the start. The pointers may therefore stay null, and the methods
// test the ones they use.
int CEquipGodBlessCast::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pGameUI = MV_FIND_MODULE(IGameUI, pKernel, keys::kGameUI);
  m_pActorMgr = MV_FIND_MODULE(IActorMgr, pKernel, keys::kActorMgr);
  m_pItemwise = MV_FIND_MODULE(IItemwise, pKernel, keys::kItemwise);
  m_pItemSystem = MV_FIND_MODULE(IItemSystem, pKernel, keys::kItemSystem);
  m_pRemindSystem = MV_FIND_MODULE(IRemindSystem, pKernel, keys::kRemindSystem);
  m_pResourceMgr = MV_FIND_MODULE(IResourceMgr, pKernel, keys::kResourceMgr);
  m_pEffectMgr = MV_FIND_MODULE(IEffectMgr, pKernel, keys::kEffectMgr);
  m_pInfoSystem = MV_FIND_MODULE(IInfoSystem, pKernel, MV_KEY(kInfoSystem));
  m_castEffect.SetEffectMgr(m_pEffectMgr);
  if (m_pGameUI != nullptr) RegisterUI();
  return 0;
}

int CEquipGodBlessCast::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  m_castEffect.Stop();
  ReleaseEquipRef();
  ForgetPlacement();
  return 0;
}

int CEquipGodBlessCast::OnNpcFunction(stEvent* pEvent) {
  if (pEvent->nParam2 == equip::kNpcGodBlessCast && m_pGameUI != nullptr) {
    m_pGameUI->FireUIEvent(kUIOpenDialog, MV_TEXT("%d"), 1);
  }
  return 0;
}

// Handles moves between the bag and the dialog's cell while the dialog is open. An item that fails
// TestEquip leaves the equipment placed before untouched, and moving anything out of the cell
// clears the dialog whatever the target is.
int CEquipGodBlessCast::OnItemMoved(stEvent* pEvent) {
  if (m_pRemindSystem == nullptr || m_pItemwise == nullptr || !m_bDlgOpen) return 0;
  const int nSource = static_cast<int>(pEvent->nParam1);
  const int nIndex = static_cast<int>(pEvent->nParam2);
  const int nTarget = static_cast<int>(pEvent->nParam3);
  if (nSource == equip::kElementBag && nTarget == kElementCell) {
    if (TestEquip(nIndex)) SelectEquip(nIndex);
    return 1;
  }
  if (nSource == kElementCell) {
    ClearDialog();
    return 1;
  }
  return 0;
}

// Reads the bag cell anew instead of using the reference, so callers see the item as it is now,
// for example with the bless just applied.
IItemInstance* CEquipGodBlessCast::PlacedEquip() const {
  if (m_pEquipRef == nullptr || m_pItemwise == nullptr) return nullptr;
  return m_pItemwise->GetContainerItem(equip::kContainerBag, m_nEquipIndex);
}

int CEquipGodBlessCast::PlacedCharmSubType() const {
  if (m_pEquipRef == nullptr) return 0;
  return ItemRecord(m_pEquipRef).I16(equip_record::kBlessCharmSubType);
}

// The first failing check decides the reminder, so at most one is shown. An item whose stack is
// already taken is refused without a reminder.
bool CEquipGodBlessCast::TestEquip(int nBagIndex) {
  if (m_pItemwise == nullptr) return false;
  IItemInstance* pItem = m_pItemwise->GetContainerItem(equip::kContainerBag, nBagIndex);
  if (pItem == nullptr) return false;
  int nRemind = 0;
  if (pItem->GetKind() != kItemTypeEquip) {
    nRemind = kRemindNotEquip;
  } else if (m_pItemwise->GetTimeLockState(pItem) == kLockStateLocked) {
    nRemind = kRemindTimeLocked;
  } else if (ItemRecord(pItem).I16(equip_record::kBlessCharmSubType) == 0) {
    nRemind = kRemindCannotCast;
  }
  if (nRemind != 0) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(nRemind, 0);
    return false;
  }
  // An equipment whose stack is placed elsewhere already stays where it is.
  return !IsWholeStackTaken(pItem);
}

void CEquipGodBlessCast::SelectEquip(int nBagIndex) {
  if (m_pItemwise == nullptr || m_pItemSystem == nullptr) return;
  IItemInstance* pItem = m_pItemwise->GetContainerItem(equip::kContainerBag, nBagIndex);
  if (pItem == nullptr) return;
  // The old placement goes first, because the member holds a single reference and would otherwise
  // lose it unreleased. If the new reference cannot be made, the dialog is left with no equipment
  // and index -1.
  ReleaseEquipRef();
  ForgetPlacement();
  m_pEquipRef = CreateCellReference(m_pItemwise, equip::kContainerBag, nBagIndex);
  if (m_pEquipRef == nullptr) return;
  m_nEquipIndex = nBagIndex;
  // Needs the reference and the index, both set above, to find the equipment. It also sets
  // m_nBlessKind, which UpdateCharmText below depends on.
  ShowCurrentBless();
  FireText(kUILatestBless, MV_TEXT("'%s'"), "");
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIButtonState, "%d", kButtonPlaced);
  // A bound equipment loses nothing by a bound charm, so that mode is chosen without asking. For
  // an unbound one the player has to decide, since a bound charm would bind it.
  if (ItemData(pItem).U8(::item_data::kBound) != 0) {
    m_nCharmMode = kModeBoundFirst;
    UpdateCharmText();
  } else {
    m_nCharmMode = kModeUnchosen;
    ShowChoicePrompt();
  }
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIEnableButton, MV_TEXT("%d"), 1);
}

void CEquipGodBlessCast::ReleaseEquipRef() {
  if (m_pEquipRef != nullptr) m_pEquipRef->Release();
  m_pEquipRef = nullptr;
  m_nEquipIndex = -1;
}

// Drops everything that belongs to the equipment placed until now. With the sent marks cleared, a
// reply still on its way fails IsSentForPlaced and its result is not shown, even if the same item
// returns to the same cell.
void CEquipGodBlessCast::ForgetPlacement() {
  m_bHasLatest = false;
  m_nLatestCount = 0;
  m_castEffect.DropPending();
  m_castSent = {};
  m_applySent = {};
}

// Empties the dialog and disables its button. The charm mode is left as it is, because SelectEquip
// sets it anew for the next equipment.
void CEquipGodBlessCast::ClearDialog() {
  ReleaseEquipRef();
  ForgetPlacement();
  if (m_pGameUI == nullptr) return;
  m_pGameUI->FireUIEvent(kUIEnableButton, MV_TEXT("%d"), 0);
  FireText(kUIChooseCharm, "'%s'", "");
  m_pGameUI->FireUIEvent(kUICurrentBless, MV_TEXT("'%s', '%s'"), "", "");
}

// The format brings the quotes and this adds the escaping, so callers pass plain text.
void CEquipGodBlessCast::FireText(int nEventId, const char* szFormat, const char* szText) {
  if (m_pGameUI == nullptr) return;
  m_pGameUI->FireUIEvent(nEventId, szFormat, EscapeScriptText(szText).c_str());
}

void CEquipGodBlessCast::ShowChoicePrompt() {
  if (m_pInfoSystem == nullptr) return;
  // The last argument comes back as nParam1 of the choice events, which is how the three handlers
  // tell this prompt from others.
  m_pInfoSystem->ShowChoice("\\n\\n使用已绑定的天赐铸造符进行天赐铸造，铸造后的装备将变成绑定。",
                            "优先使用/C20已绑定/C00的天赐铸造符", "使用/C20未绑定/C00的天赐铸造符", kChoicePrompt);
}

void CEquipGodBlessCast::UpdateCharmText() {
  if (m_pItemwise == nullptr || m_pGameUI == nullptr) return;
  CBoundedText text(CBlessText::kRoom);
  // The mode is passed on as the nMode of BlessCharmId, which knows only 1 and 0. Any other mode,
  // or a charm kind outside its table, gives 0 and so the text for no chosen material.
  const int nCharmId = BlessCharmId(m_nBlessKind, m_nCharmMode);
  if (nCharmId == 0) {
    text.Append("当前使用材料：未选择铸造材料");
  } else {
    // A name cut short by its buffer must not take the "×" into its last character.
    const std::string strName(GbkWholePrefix(NullToEmpty(m_pItemwise->GetColoredItemName(nCharmId))));
    text.AppendFormat(m_nCharmMode == kModeBoundFirst ? "优先使用材料：%s×1" : "当前使用材料：%s×1", strName.c_str());
  }
  FireText(kUIChooseCharm, "'%s'", text.CStr());
}

// Shows the bless the equipment carries now and refreshes m_nBlessKind from its record. Without an
// equipment or a needed module it still fires the event, with an empty text, so old lines do not
// stay.
void CEquipGodBlessCast::ShowCurrentBless() {
  if (m_pGameUI == nullptr) return;
  IItemInstance* pEquip = PlacedEquip();
  const CByteReader record = ItemRecord(pEquip);
  m_nBlessKind = record.I16(equip_record::kBlessCharmSubType);
  // May come to point into m_blessText, so it has to be used before the next Build.
  const char* szText = "";
  if (pEquip != nullptr && m_pResourceMgr != nullptr && m_pItemwise != nullptr) {
    const CByteReader block = EquipBlock(pEquip);
    stBlessEntry entries[equip_block::kBlessRoom];
    const int nEntries =
        ReadBlessEntries(block, equip_block::kBlessCount, equip_block::kBlessEntries, equip_block::kBlessRoom,
                         BlessCount::Signed, entries);
    IItemwise* pItemwise = m_pItemwise;
    szText = m_blessText.Build(entries, nEntries, record, m_pResourceMgr->GetTable(bless_range::kTable),
                               [pItemwise](int nAttr) { return pItemwise->GetIdName(nAttr); });
  }
  m_pGameUI->FireUIEvent(kUICurrentBless, MV_TEXT("'%s', '%s'"), EscapeScriptText(szText).c_str(),
                         BlessColourTag(m_nBlessKind));
}

// Works like ShowCurrentBless but takes the entries from the last cast reply. The ranges still
// come from the placed equipment's record.
void CEquipGodBlessCast::ShowLatestBless() {
  const char* szText = "";
  IItemInstance* pEquip = PlacedEquip();
  if (pEquip != nullptr && m_pResourceMgr != nullptr && m_pItemwise != nullptr) {
    const CByteReader record = ItemRecord(pEquip);
    IItemwise* pItemwise = m_pItemwise;
    szText = m_blessText.Build(m_latestBless, m_nLatestCount, record, m_pResourceMgr->GetTable(bless_range::kTable),
                               [pItemwise](int nAttr) { return pItemwise->GetIdName(nAttr); });
  }
  FireText(kUILatestBless, MV_TEXT("'%s'"), szText);
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIButtonState, "%d", kButtonResult);
}

int CEquipGodBlessCast::OnBoxAnswer(stEvent* pEvent) {
  switch (static_cast<int>(pEvent->nParam1)) {
    case equip::kAnswerGodBlessCast: Cast(); return 1;
    case equip::kAnswerGodBlessApply: ApplyLatest(); return 1;
    default: return 0;
  }
}

// Notes the bag index together with the item id. The index alone would also fit another item put
// into the same cell.
CEquipGodBlessCast::stSentFor CEquipGodBlessCast::SentForPlaced() const {
  stSentFor sent;
  sent.bActive = true;
  sent.nIndex = m_nEquipIndex;
  sent.nItemId = m_pEquipRef != nullptr ? m_pEquipRef->GetId() : 0;
  return sent;
}

bool CEquipGodBlessCast::IsSentForPlaced(const stSentFor& sent) const {
  return sent.bActive && m_pEquipRef != nullptr && sent.nIndex == m_nEquipIndex &&
         sent.nItemId == m_pEquipRef->GetId();
}

// Sends one cast request after checking, in this order, the charm mode, the placed equipment, a
// cast in flight, the charm and the silver. While no mode is chosen it asks again and sends
// nothing.
void CEquipGodBlessCast::Cast() {
  if (m_nCharmMode == kModeUnchosen) {
    ShowChoicePrompt();
    return;
  }
  if (m_pEquipRef == nullptr || m_pItemwise == nullptr) return;
  // One cast at a time: a repeated confirmation waits for the reply.
  if (IsSentForPlaced(m_castSent)) return;
  // The first amount is widened before the addition, so the sum of two large amounts is made in 64
  // bits.
  const long long nSilver = static_cast<long long>(m_pItemwise->GetMoney3()) + m_pItemwise->GetMoney4();
  const stItemPos equipPos = RefPosition(m_pEquipRef);
  // Any mode but bound-first searches for unbound charms only, so a player who chose unbound
  // charms never has a bound one used instead.
  const CharmChoice choice = m_nCharmMode == kModeBoundFirst ? CharmChoice::BoundFirst : CharmChoice::UnboundOnly;
  const stItemPos charmPos = FindCharm(m_pItemwise, PlacedCharmSubType(), 0, choice, equipPos.bCount);
  // A position without this marker means that no fitting charm was found.
  if (charmPos.bSub != equip::kPosSub) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindNoCharm, 0);
    return;
  }
  if (nSilver < kCastSilver) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindNoSilver, 0);
    return;
  }
  CEquipOpReq req(equip::EQUIP_OP_GODBLESS_CAST);
  req.Pos(gb::kCastAtCharm, charmPos).Pos(gb::kCastAtEquip, equipPos);
  // Marked only when the send succeeded; a failed one leaves the player free to confirm again.
  if (m_routes.Send(req) >= 0) m_castSent = SentForPlaced();
}

void CEquipGodBlessCast::ApplyLatest() {
  if (m_pEquipRef == nullptr) return;
  // Only a latest bless of the placed equipment is applied, once.
  if (!m_bHasLatest || IsSentForPlaced(m_applySent)) return;
  CEquipOpReq req(equip::EQUIP_OP_GODBLESS_CHOOSE);
  req.Pos(gb::kApplyAtEquip, RefPosition(m_pEquipRef)).U8(gb::kApplyAtChoice, gb::kApplyChoice);
  if (m_routes.Send(req) >= 0) m_applySent = SentForPlaced();
}

int CEquipGodBlessCast::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply)) return 0;
  if (reply.nOp == equip::EQUIP_OP_GODBLESS_CAST) {
    OnCastReply(reply);
  } else if (reply.nOp == equip::EQUIP_OP_GODBLESS_CHOOSE) {
    OnApplyReply(reply);
  } else {
    return 0;
  }
  return 1;
}

void CEquipGodBlessCast::OnCastReply(const stEquipReply& reply) {
  // Has to be asked before the mark is cleared in the next line, or it would always be false. The
  // clearing comes before the early returns so that an error also allows a new cast.
  const bool bForPlaced = IsSentForPlaced(m_castSent);
  m_castSent = {};
  // An error is shown even if the equipment has left the dialog, and an earlier latest bless is
  // then kept.
  if (ShowReplyError(m_pRemindSystem, reply)) return;
  // A result for an equipment that has left the dialog is not shown.
  if (!bForPlaced) return;
  // The entries start right behind the one-byte count, and at most kLatestRoom of them are stored.
  m_nLatestCount = ReadBlessEntries(reply.body, gb::kReplyAtLatest, gb::kReplyAtLatest + 1, gb::kLatestRoom,
                                    BlessCount::Unsigned, m_latestBless);
  m_bHasLatest = true;
  // The result is not shown here; StepEffect does that once the effect's step returns true.
  m_castEffect.Play(kCastEffectFile, kCastEffectRepeat, kCastEffectScale);
}

// On success the latest bless has become the current one. It is dropped so that it cannot be
// applied twice, the equipment's own bless is read again and the dialog returns to its state after
// placing.
void CEquipGodBlessCast::OnApplyReply(const stEquipReply& reply) {
  const bool bForPlaced = IsSentForPlaced(m_applySent);
  m_applySent = {};
  if (ShowReplyError(m_pRemindSystem, reply)) return;
  if (!bForPlaced) return;
  m_bHasLatest = false;
  m_castEffect.DropPending();
  ShowCurrentBless();
  FireText(kUILatestBless, MV_TEXT("'%s'"), "");
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIButtonState, "%d", kButtonPlaced);
}

// Advances the cast effect and, when Step returns true, enables the button and shows both texts.
// The two calls share m_blessText, which works because each fires its text before the next one
// builds.
void CEquipGodBlessCast::StepEffect(int x, int y, int nWidth, int nHeight) {
  if (!m_castEffect.Step(x, y, nWidth, nHeight)) return;
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUIEnableButton, MV_TEXT("%d"), 1);
  ShowLatestBless();
  ShowCurrentBless();
}

// Only acknowledges the pick. The charm mode changes when the choice is confirmed or closed.
int CEquipGodBlessCast::OnChoicePicked(stEvent* pEvent) {
  if (pEvent->nParam1 != kChoicePrompt) return 0;
  PostGlobalEvent(equip::EVC_NPC, equip::EV_CHOICE_ACK, 1, 0, 0, 0, false);
  return 1;
}

int CEquipGodBlessCast::OnChoiceClosed(stEvent* pEvent) {
  if (pEvent->nParam1 != kChoicePrompt) return 0;
  // Closing the prompt counts as no choice, so the next Cast shows it again.
  m_nCharmMode = kModeUnchosen;
  UpdateCharmText();
  return 1;
}

int CEquipGodBlessCast::OnChoiceConfirmed(stEvent* pEvent) {
  if (pEvent->nParam1 != kChoicePrompt) return 0;
  // 1 stands for the prompt's first option, bound charms first; any other value is taken as
  // unbound only.
  m_nCharmMode = pEvent->nParam2 == 1 ? kModeBoundFirst : kModeUnbound;
  UpdateCharmText();
  return 1;
}
