/*
 * Keeps the player's equipment suits in step between the server, a preview container and an avatar
 * dressed from that container. OnInit looks up the host modules the other methods work through.
 * Server records reach m_suits through OnSuitReply; choosing a suit fills the preview with copies
 * of its items, and RefreshPreview dresses the avatar from them. Saving runs the other way, from
 * the preview into m_suits and out through SendSave. Wearing a single item goes through
 * m_pendingWear, which PlaceIntoPreview sets, SendWearRequest sends and OnEquipReply uses up.
 * Copies are tied to the real items by unique id alone.
 */
#include "equipment/suit/EquipSuitSystem.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "contracts/Itemwise.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/ItemPos.h"
#include "equipment/common/ItemReaders.h"
#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "host/data/ItemSystem.h"
#include "host/libs/ImageLib.h"
#include "host/net/NetEngine.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/Avatar.h"
#include "host/world/Effects.h"
#include "host/world/EquipHostModules.h"
#include "host/world/SatelliteHostModules.h"
#include "host/world/StatHostModules.h"
#include "protocol/Keys.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"

namespace {
namespace su = equip::suit;

constexpr int kKindEquip = 2;
// Types passed to Container(). The UI code passes its own element numbers 1 and 67 for the bag and
// the preview, so the two sets of values must stay equal.
constexpr int kContainerBag = 1, kContainerWorn = 3, kContainerPreview = 67;
constexpr int kSendTimeout = 10000;
// The data of a copy whose real item is not with the player: its part at 8.
constexpr std::size_t kPlaceholderPart = 8;

// Failed lookups are reported under the module's own source name.
constexpr const char* kSourceFile = ".\\EquipSuitSystem";
// Fixed values reported together with kSourceFile, one for each lookup, so a report tells which
// module was not found.
constexpr int kLineResources = 133, kLinePosition = 136, kLineEffects = 139, kLineWearCheck = 142, kLineEntity = 145;

// Joins the two halves of a unique id that scripts and other modules pass as ints.
std::uint64_t UidOf(int nLo, int nHi) {
  // Each half becomes unsigned before it is widened; otherwise a negative low half would fill the
  // high bits with ones. With nLo = -1 and nHi = 1 the result is 0x00000001FFFFFFFF.
  return static_cast<std::uint32_t>(nLo) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(nHi)) << 32;
}

// A name cut to nRoom - 1 bytes on a character boundary and terminated.
void CopyName(char* pOut, std::size_t nRoom, std::string_view name) {
  // GBK characters may take two bytes, so a plain cut could leave half of one at the end. nRoom
  // must be at least 1, or the subtraction wraps around.
  const std::string_view whole = GbkWholePrefix(name, nRoom - 1);
  std::memcpy(pOut, whole.data(), whole.size());
  // Zeroes the rest of the field, which is at least one byte and so ends the text. A 5 byte name
  // in a room of 32 is followed by 27 zeros, and nothing of a longer earlier name remains.
  std::memset(pOut + whole.size(), 0, nRoom - whole.size());
}
}  // namespace

// OnForgetAvatar serves two events, and both make the next refresh build a new avatar. Replies
// reach OnSuitReply and OnEquipReply, while the two item events keep the preview copies up to
// date.
MV_BEGIN_EVENT_MAP(CEquipSuitSystem)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipSuitSystem::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipSuitSystem::OnRelease)
  MV_EVENT(2700, equip::MSG_ITEM, &CEquipSuitSystem::OnSuitReply)
  MV_EVENT(2700, 3, &CEquipSuitSystem::OnForgetAvatar)
  MV_EVENT(equip::EVC_SCENE, equip::EV_SCENE_CHANGED, &CEquipSuitSystem::OnForgetAvatar)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipSuitSystem::OnEquipReply)
  MV_EVENT(equip::EVC_ITEM, equip::EV_BAG_CHANGED, &CEquipSuitSystem::OnBagChanged)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_DATA_CHANGED, &CEquipSuitSystem::OnItemChanged)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipSuitSystem, CreateEquipSuit)

CEquipSuitSystem::CEquipSuitSystem() = default;

// OnRelease has set the avatar and slot image to null if it ran, so they are not released twice.
// The highlight is released here and nowhere else.
CEquipSuitSystem::~CEquipSuitSystem() {
  if (m_pAvatar != nullptr) m_pAvatar->Release();
  if (m_pHighlight != nullptr) m_pHighlight->Release();
  if (m_pSlotImage != nullptr) m_pSlotImage->Release();
}

// Looks up the host modules, then creates the images and registers the UI. A missing module is at
// most reported: its pointer stays null, the features that need it drop out, and the result is
// still 0.
int CEquipSuitSystem::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pNet = FindModuleQuiet<INetEngine>(pKernel, keys::kNetEngine);
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
  m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pKernel, keys::kRemindSystem);
  m_pDrawDevice = FindModuleQuiet<IDrawDevice>(pKernel, MV_KEY(kDrawDevice));
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, keys::kActorMgr);
  // This lookup, like the screen position one below, checks that the module is present; the
  // pointer is not kept.
  if (FindModuleQuiet<IModule>(pKernel, keys::kResourceMgr) == nullptr) {
    MV_REPORT_FAILED_AT(pKernel, kSourceFile, kLineResources);
  }
  m_pEffectMgr = FindModuleQuiet<IEffectMgr>(pKernel, keys::kEffectMgr);
  if (m_pEffectMgr == nullptr) MV_REPORT_FAILED_AT(pKernel, kSourceFile, kLineEffects);
  if (FindModuleQuiet<IModule>(pKernel, MV_KEY(kScreenPosition)) == nullptr) {
    MV_REPORT_FAILED_AT(pKernel, kSourceFile, kLinePosition);
  }
  m_pWearCheck = FindModuleQuiet<IWearCheck>(pKernel, MV_KEY(kWearCheck));
  if (m_pWearCheck == nullptr) MV_REPORT_FAILED_AT(pKernel, kSourceFile, kLineWearCheck);
  m_pSendParam = FindModuleQuiet<ISendParam>(pKernel, MV_KEY(kSendParam));
  m_pEntity = FindModuleQuiet<IEntityMgr>(pKernel, MV_KEY(kEntityMgr));
  if (m_pEntity == nullptr) MV_REPORT_FAILED_AT(pKernel, kSourceFile, kLineEntity);
  // The null tests here and on the slot image keep a repeated init from creating a second object
  // and losing the first.
  if (m_pEffectMgr != nullptr && m_pHighlight == nullptr) {
    m_pHighlight = m_pEffectMgr->CreateHighlight(MV_TEXT("res\\uires\\effect\\suit_select.eff"), 0xFFFFFFFFu, 100, 0,
                                                 -1);
  }
  // RegisterUI uses m_pGameUI without testing it, so the test has to be made here.
  if (m_pGameUI != nullptr) RegisterUI();
  if (m_pDrawDevice != nullptr && m_pSlotImage == nullptr) {
    m_pSlotImage = CreateIImageByPath(m_pDrawDevice, MV_TEXT("res\\uires\\uifile\\suit_slot.tga"), 0, 0, 0);
  }
  m_pendingWear = {};
  return 0;
}

// Removes the callbacks and script functions that RegisterUI entered under this module's id, then
// drops the images. The pointers are set to null because the destructor tests them again.
int CEquipSuitSystem::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  if (m_pSlotImage != nullptr) m_pSlotImage->Release();
  m_pSlotImage = nullptr;
  if (m_pAvatar != nullptr) m_pAvatar->Release();
  m_pAvatar = nullptr;
  return 0;
}

// ---- the player's items by unique id

IItemContainer* CEquipSuitSystem::Container(int nType) const {
  // A container that is found therefore implies that m_pItemwise is set; LoadSuitIntoPreview
  // relies on this.
  IItemSystem* pSystem = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  return pSystem != nullptr ? pSystem->GetContainer(nType, 0) : nullptr;
}

// Searches the worn items first and then the bag, so a worn item is the one reported. The output
// pointers may be null, and they keep their old values when nothing is found.
IItemInstance* CEquipSuitSystem::FindByUid(std::uint64_t nUid, bool bWornToo, int* pContainer, int* pIndex) const {
  for (int nType : {kContainerWorn, kContainerBag}) {
    if (nType == kContainerWorn && !bWornToo) continue;
    IItemContainer* pContainer2 = Container(nType);
    const int nSize = pContainer2 != nullptr ? pContainer2->GetSize() : 0;
    for (int i = 0; i < nSize; ++i) {
      IItemInstance* pItem = pContainer2->GetItem(i);
      // Cells may be empty, so the null test must come before the id is read.
      if (pItem == nullptr || static_cast<std::uint64_t>(pItem->GetUid()) != nUid) continue;
      if (pContainer != nullptr) *pContainer = nType;
      if (pIndex != nullptr) *pIndex = i;
      return pItem;
    }
  }
  return nullptr;
}

int CEquipSuitSystem::HasItem(int nIdLo, int nIdHi) {
  return FindByUid(UidOf(nIdLo, nIdHi), true, nullptr, nullptr) != nullptr ? 1 : 0;
}

// Returns 1 and fills the position, or returns 0 and leaves the outputs untouched. The containers
// searched have no sub-position here, so pSub receives 0.
int CEquipSuitSystem::FindItem(int nIdLo, int nIdHi, int* pContainer, int* pSub, int* pIndex, bool bWornToo) {
  if (FindByUid(UidOf(nIdLo, nIdHi), bWornToo, pContainer, pIndex) == nullptr) return 0;
  if (pSub != nullptr) *pSub = 0;
  return 1;
}

// ---- keys

int CEquipSuitSystem::GetSuitOfKey(unsigned nKey) {
  // Without this test a key of 0xFFFFFFFF would turn into -1 and match the first suit that has no
  // key. If two suits hold the same key, the lower suit number is returned.
  if (nKey >= static_cast<unsigned>(kKeyCount)) return -1;
  for (int s = 0; s < kSuitCount; ++s) {
    if (m_suits[s].nKey == static_cast<int>(nKey)) return s;
  }
  return -1;
}

// A valid nIndex binds the key to that suit, replacing the suit's earlier key. A negative nIndex
// takes the key away from every suit that has it, and an nIndex of kSuitCount or more changes
// nothing.
void CEquipSuitSystem::SetSuitKey(unsigned nKey, int nIndex) {
  if (nKey >= static_cast<unsigned>(kKeyCount)) return;
  if (nIndex >= 0 && nIndex < kSuitCount) {
    m_suits[nIndex].nKey = static_cast<int>(nKey);
  } else if (nIndex < 0) {
    for (stSuit& suit : m_suits) {
      if (suit.nKey == static_cast<int>(nKey)) suit.nKey = -1;
    }
  }
}

// Selects the suit and asks the server to put it on. The result is 1 even when the key has no
// suit.
int CEquipSuitSystem::SelectSuitByKey(unsigned nKey) {
  const int nSuit = GetSuitOfKey(nKey);
  if (nSuit >= 0) {
    SelectSuit(nSuit);
    SendWear(nSuit);
  }
  return 1;
}

// Makes the suit current and shows it. The container is filled before the avatar is refreshed,
// because RefreshPreview dresses the avatar from the container. Callers pass a number already
// checked against kSuitCount, which keeps m_nCurrent a valid index.
void CEquipSuitSystem::SelectSuit(int nSuit) {
  m_nCurrent = nSuit;
  LoadSuitIntoPreview(nSuit);
  ResyncPreview();
  RefreshPreview();
}

// ---- the preview

IItemInstance* CEquipSuitSystem::MakeCopy(IItemInstance* pReal, int nItemId, std::uint64_t nUid, int nPart) const {
  IItemInstance* pCopy = m_pItemwise != nullptr ? m_pItemwise->CreateItem(kKindEquip, nItemId) : nullptr;
  if (pCopy == nullptr) return nullptr;
  // The copy carries the real item's unique id, which lets ResyncCell and OnItemChanged find its
  // counterpart later.
  pCopy->SetUid(static_cast<std::int64_t>(nUid));
  if (pReal != nullptr) {
    pCopy->SetData(pReal->GetData(), kItemDataBytes);
  } else {
    // A suit item that is not with the player shows as its bare kind.
    unsigned char data[kItemDataBytes] = {};
    data[kPlaceholderPart] = static_cast<unsigned char>(nPart);
    // memcpy writes the id as raw bytes, so the offset inside the byte array need not be aligned
    // for an int.
    std::memcpy(data + item_data::kItemId, &nItemId, sizeof nItemId);
    data[item_data::kCount] = 1;
    data[item_data::kBound] = 1;
    pCopy->SetData(data, kItemDataBytes);
  }
  return pCopy;
}

// Replaces the preview's contents with the stored suit, so preview changes that were not saved are
// lost. An invalid suit number leaves the preview as it was.
void CEquipSuitSystem::LoadSuitIntoPreview(int nSuit) {
  IItemContainer* pPreview = Container(kContainerPreview);
  if (pPreview == nullptr || nSuit < 0 || nSuit >= kSuitCount) return;
  pPreview->Clear();
  for (const auto& [nUid, item] : m_suits[nSuit].items) {
    // Part numbers and item ids can come from a server record, so they are checked before a cell
    // is addressed. m_pItemwise needs no test, since the preview could not have been found without
    // it.
    if (item.nPart < 0 || item.nPart >= kPartCount || m_pItemwise->GetItemType(item.nItemId) != kKindEquip) continue;
    IItemInstance* pCopy = MakeCopy(FindByUid(nUid, true, nullptr, nullptr), item.nItemId, nUid, item.nPart);
    // A copy that PlaceItem refuses is released here; a placed one is left to the container.
    if (pCopy != nullptr && !pPreview->PlaceItem(item.nPart, pCopy, 1)) pCopy->Release();
  }
}

// Rebuilds the suit's items from the preview cells and keeps its name and key. An empty preview
// gives an empty suit, but a missing preview container returns before anything is cleared.
void CEquipSuitSystem::SavePreviewAsSuit(int nSuit) {
  IItemContainer* pPreview = Container(kContainerPreview);
  if (pPreview == nullptr || nSuit < 0 || nSuit >= kSuitCount) return;
  stSuit& suit = m_suits[nSuit];
  suit.items.clear();
  for (int i = 0; i < kPartCount; ++i) {
    IItemInstance* pCopy = pPreview->GetItem(i);
    if (pCopy == nullptr || pCopy->GetView() == nullptr) continue;
    const std::uint64_t nUid = static_cast<std::uint64_t>(pCopy->GetUid());
    // The cell number becomes the part. Items are keyed by unique id, so if copies with id 7 lay
    // in cells 4 and 5, one entry with part 5 would remain.
    suit.items[nUid] = {i, pCopy->GetId(), nUid};
  }
}

// Copies the real item's current data over the copy in this cell. If the item is no longer worn or
// in the bag, the copy keeps the data it last had.
void CEquipSuitSystem::ResyncCell(int nPart) {
  IItemContainer* pPreview = Container(kContainerPreview);
  IItemInstance* pCopy = pPreview != nullptr ? pPreview->GetItem(nPart) : nullptr;
  if (pCopy == nullptr) return;
  if (IItemInstance* pReal = FindByUid(static_cast<std::uint64_t>(pCopy->GetUid()), true, nullptr, nullptr)) {
    pCopy->SetData(pReal->GetData(), kItemDataBytes);
  }
}

void CEquipSuitSystem::ResyncPreview() {
  for (int i = 0; i < kPartCount; ++i) ResyncCell(i);
}

// Takes the item out of the preview alone; the stored suit changes when the preview is saved. An
// index out of range removes nothing, but the avatar is still refreshed.
void CEquipSuitSystem::RemovePreviewCell(int nPart) {
  if (IItemContainer* pPreview = Container(kContainerPreview)) {
    if (nPart >= 0 && nPart < kPartCount) pPreview->RemoveItem(nPart);
  }
  RefreshPreview();
}

// Puts a copy of a bag item into the preview, provided the wear check gives 0 and nPart is the
// item's own part. The real item stays in its bag cell.
void CEquipSuitSystem::PlaceIntoPreview(int nCell, int nContainer, int nValue, int nPart) {
  if (nContainer != kContainerBag || m_pItemwise == nullptr) return;
  IItemContainer* pBag = Container(kContainerBag);
  IItemInstance* pItem = pBag != nullptr ? pBag->GetItem(nCell) : nullptr;
  IEquipItem* pEquip = EquipViewOf(pItem);
  if (pEquip == nullptr || !pEquip->CanEquip(true, true)) return;
  // Stored before the check, so that SendWearRequest can still send this position when the check's
  // answer stops the placement below. An item refused above leaves an earlier position in force.
  m_pendingWear = {true, kContainerBag, nCell, nValue, nPart};
  // With no wear check module the result counts as 0 and the placement goes on.
  m_nWearCheckResult = m_pWearCheck != nullptr ? m_pWearCheck->Check(0, kContainerBag, nCell) : 0;
  // Another answer leaves the decision to whoever reads the result.
  if (m_nWearCheckResult != 0 || nPart != pEquip->GetPart() || nPart < 0 || nPart >= kPartCount) return;
  IItemContainer* pPreview = Container(kContainerPreview);
  IItemInstance* pCopy = MakeCopy(pItem, pItem->GetId(), static_cast<std::uint64_t>(pItem->GetUid()), nPart);
  // The tests run from left to right, so PlaceItem is reached only with both a container and a
  // copy. On a failure the copy still belongs to this method and is released.
  if (pPreview == nullptr || pCopy == nullptr || !pPreview->PlaceItem(nPart, pCopy, 1)) {
    if (pCopy != nullptr) pCopy->Release();
    return;
  }
  RefreshPreview();
}

// Dresses the avatar from the preview container, creating the avatar first if there is none.
// Creation needs the main actor, so before that actor exists the call does nothing and a later one
// tries again.
void CEquipSuitSystem::RefreshPreview() {
  if (m_pAvatar == nullptr && m_pActorMgr != nullptr && m_pActorMgr->GetMainActor() != nullptr) {
    m_pAvatar = m_pActorMgr->CreateAvatar(m_pActorMgr->GetMainActor());
  }
  if (m_pAvatar == nullptr) return;
  // The parts are taken off first; otherwise an item removed from the preview would stay on the
  // figure.
  m_pAvatar->ClearParts();
  IItemContainer* pPreview = Container(kContainerPreview);
  for (int i = 0; pPreview != nullptr && i < kPartCount; ++i) {
    IItemInstance* pCopy = pPreview->GetItem(i);
    if (pCopy != nullptr && pCopy->GetView() != nullptr) m_pAvatar->WearPart(i, pCopy);
  }
}

void CEquipSuitSystem::RefreshSuitDisplay(signed char nValue) {
  if (m_pAvatar != nullptr) m_pAvatar->SetFlag(nValue);
  RefreshPreview();
}

int CEquipSuitSystem::SetHighlightValue(int nValue) {
  if (m_pHighlight != nullptr) m_pHighlight->SetValue(nValue);
  return 1;
}

// Drops the avatar that was made from the main actor. The preview container is untouched, so the
// next RefreshPreview builds and dresses a new one; OnDrawAvatar calls it when it finds none.
int CEquipSuitSystem::OnForgetAvatar(stEvent*) {
  if (m_pAvatar != nullptr) m_pAvatar->Release();
  m_pAvatar = nullptr;
  return 0;
}

// Updates the data inside the copies. Cells are neither added nor removed, so a copy stays even
// when its item has left the bag.
int CEquipSuitSystem::OnBagChanged(stEvent*) {
  ResyncPreview();
  return 0;
}

int CEquipSuitSystem::OnItemChanged(stEvent* pEvent) {
  auto* pItem = reinterpret_cast<IItemInstance*>(pEvent->nParam1);
  IItemContainer* pPreview = Container(kContainerPreview);
  if (pItem == nullptr || pPreview == nullptr) return 0;
  for (int i = 0; i < kPartCount; ++i) {
    IItemInstance* pCopy = pPreview->GetItem(i);
    // The event may name the preview copy itself; skipping it avoids answering a change to the
    // copy with another resync of that copy.
    if (pCopy == nullptr || pCopy == pItem || pCopy->GetUid() != pItem->GetUid()) continue;
    ResyncCell(i);
    RefreshPreview();
  }
  return 0;
}

// ---- the server's suits

void CEquipSuitSystem::StoreRecord(const CByteReader& record) {
  // The index is one unsigned byte, so testing the upper bound is enough.
  const int nSuit = record.U8(su::kRecAtIndex);
  if (nSuit >= kSuitCount) return;
  stSuit& suit = m_suits[nSuit];
  suit.bUsed = true;
  CopyName(suit.szName, kNameRoom, record.Text(su::kRecAtName, su::kNameWidth));
  // The server's copy replaces the suit whole: an item taken out there is gone here.
  suit.items.clear();
  // The count byte can be as high as 255, so it is limited to the number of parts before it drives
  // the reads.
  const int nCount = std::min<int>(record.U8(su::kRecAtCount), kPartCount);
  for (int i = 0; i < nCount; ++i) {
    // Items lie one after another: item 2 starts at kRecAtItems plus twice kItemSize. An id that
    // occurs twice keeps its last entry.
    const CByteReader item = record.Sub(su::kRecAtItems + su::kItemSize * static_cast<std::size_t>(i), su::kItemSize);
    const std::uint64_t nUid = item.U64(su::kItemAtUid);
    suit.items[nUid] = {item.U8(su::kItemAtPart), item.I32(su::kItemAtId), nUid};
  }
}

// Takes in confirmed answers about suits. A nonzero result or another operation changes nothing,
// so a refused rename keeps the old name.
int CEquipSuitSystem::OnSuitReply(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(pEvent->nParam2);
  if (pBody == nullptr) return 0;
  const CByteReader body(pBody, item_reply::kRecordSize);
  if (body.I16(su::kReplyAtResult) != 0 || body.U8(su::kReplyAtOp) != su::kReplyOp) return 0;
  const int nSub = body.I32(su::kReplyAtSub);
  if (nSub == su::kSubRename) {
    if (m_nCurrent >= 0 && m_nCurrent < kSuitCount) {
      CopyName(m_suits[m_nCurrent].szName, kNameRoom, m_szPendingName);
    }
  } else if (nSub == su::kSubList) {
    // As many records as there are suits and as the record has room for.
    const std::size_t nRoom = (body.Size() - su::kReplyAtRecords) / su::kRecordSize;
    // The count byte is signed, and a negative count makes the loop run zero times. A count of 9
    // is cut to kSuitCount, or to the number of records that fit if that is smaller.
    const int nCount = std::min<int>({body.I8(su::kReplyAtCount), kSuitCount, static_cast<int>(nRoom)});
    for (int i = 0; i < nCount; ++i) {
      StoreRecord(body.Sub(su::kReplyAtRecords + su::kRecordSize * static_cast<std::size_t>(i), su::kRecordSize));
    }
    // Dresses the avatar again from the preview as it stands. The new records are not loaded into
    // the container, so a suit being composed there is not overwritten.
    RefreshPreview();
  }
  // Message 8 is the item logic's too: every listener sees it.
  return 0;
}

// Finishes the request that SendWearRequest started. Replies to other operations return 0 and
// leave the pending position alone; a failure shows its error and discards the position.
int CEquipSuitSystem::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply) || !IsReplyFor(reply, {equip::EQUIP_OP_SUIT_WEAR})) return 0;
  if (ShowReplyError(m_pRemindSystem, reply)) {
    m_pendingWear = {};
    return 1;
  }
  // The worn item now shows in the preview; the position is used once.
  const stWearPos pos = m_pendingWear;
  m_pendingWear = {};
  if (pos.bSet) PlaceIntoPreview(pos.nIndex, pos.nContainer, pos.nValue, pos.nPart);
  // PlaceIntoPreview stores the position it is given in m_pendingWear again, so it has to be
  // cleared a second time. Without this the next SendWearRequest would repeat the finished
  // request.
  m_pendingWear = {};
  return 1;
}

// ---- requests

bool CEquipSuitSystem::SendSuitMessage(const unsigned char* pBody, std::size_t) {
  if (m_pNet == nullptr) return false;
  int a = 0, b = 0;
  if (m_pSendParam != nullptr) m_pSendParam->GetParams(&a, &b, 0);
  // True means that the network module took the message, not that the server accepted it. The two
  // extra values stay 0 when there is no m_pSendParam.
  return m_pNet->SendRaw(0, equip::MSG_ITEM, pBody, kSendTimeout, a, b) >= 0;
}

// Sends the current suit as stored in m_suits. SavePreviewAsSuit has to run first if changes in
// the preview are to be included.
void CEquipSuitSystem::SendSave() {
  if (m_nCurrent < 0 || m_nCurrent >= kSuitCount) return;
  stSuit& suit = m_suits[m_nCurrent];
  unsigned char body[su::kRequestBytes] = {};
  CByteWriter writer(body, sizeof body);
  writer.U8(su::kReqAtSub, su::kSubSave);
  const std::size_t at = su::kSaveAtRecord;
  writer.U8(at + su::kRecAtIndex, static_cast<std::uint32_t>(m_nCurrent));
  writer.Text(at + su::kRecAtName, suit.szName, su::kNameWidth);
  int n = 0;
  for (const auto& [nUid, item] : suit.items) {
    // The body has a fixed size, so no more than kPartCount items are written.
    if (n == kPartCount) break;
    // n is both the slot to write and the running count: three items use slots 0, 1 and 2 and
    // leave n at 3. The count is therefore written after the loop.
    const std::size_t itemAt = at + su::kRecAtItems + su::kItemSize * static_cast<std::size_t>(n++);
    writer.U8(itemAt + su::kItemAtPart, static_cast<std::uint32_t>(item.nPart))
        .I32(itemAt + su::kItemAtId, item.nItemId)
        .I64(itemAt + su::kItemAtUid, static_cast<std::int64_t>(nUid));
  }
  writer.U8(at + su::kRecAtCount, static_cast<std::uint32_t>(n));
  // The suit counts as used once the message is handed over, without waiting for a reply.
  if (SendSuitMessage(body, sizeof body)) suit.bUsed = true;
}

// Sends one request for each suit item that lies in the bag and can be worn. Items already worn
// are not looked up, and items not with the player are passed over, so a suit of five with two in
// the bag sends at most two messages.
void CEquipSuitSystem::SendWear(int nSuit) {
  if (nSuit < 0 || nSuit >= kSuitCount || m_pItemwise == nullptr) return;
  IItemContainer* pBag = Container(kContainerBag);
  for (const auto& [nUid, item] : m_suits[nSuit].items) {
    int nContainer = 0, nIndex = 0;
    IItemInstance* pItem = FindByUid(nUid, false, &nContainer, &nIndex);
    IEquipItem* pEquip = EquipViewOf(pItem);
    if (pEquip == nullptr || !pEquip->CanEquip(true, false) || !pEquip->QueryBindState()) continue;
    // A bag item locked for another operation stays where it is.
    if (pBag == nullptr || pItem->GetField(ITEM_FIELD_RESERVED) != 0 || nIndex > 0xFF) continue;
    unsigned char body[su::kRequestBytes] = {};
    CByteWriter(body, sizeof body)
        .U8(su::kReqAtSub, su::kSubWear)
        .U8(su::kWearAtContainer, kContainerBag)
        .U8(su::kWearAtCell, static_cast<std::uint32_t>(nIndex))
        .U8(su::kWearAtZero, 0)
        .U8(su::kWearAtPart, static_cast<std::uint32_t>(item.nPart))
        .U8(su::kWearAtSuit, static_cast<std::uint32_t>(nSuit));
    SendSuitMessage(body, sizeof body);
  }
}

// Sends the pending name for the current suit. The name in m_suits changes when OnSuitReply
// receives the confirmation.
void CEquipSuitSystem::SendRename() {
  if (m_nCurrent < 0 || m_nCurrent >= kSuitCount) return;
  unsigned char body[su::kRequestBytes] = {};
  CByteWriter(body, sizeof body)
      .U8(su::kReqAtSub, su::kSubRename)
      .U8(su::kRenameAtSuit, static_cast<std::uint32_t>(m_nCurrent))
      .Text(su::kRenameAtName, m_szPendingName, kNameRoom);
  SendSuitMessage(body, sizeof body);
}

// Sends the position that PlaceIntoPreview stored. It stays set after sending because OnEquipReply
// needs it to show the item in the preview.
void CEquipSuitSystem::SendWearRequest() {
  if (!m_pendingWear.bSet) return;
  CEquipOpReq req(equip::EQUIP_OP_SUIT_WEAR);
  req.Pos(su::kWearOpAtPos, MakeItemPos(m_pendingWear.nContainer, m_pendingWear.nIndex, 1));
  m_routes.Send(req);
}
