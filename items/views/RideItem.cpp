/*
 * Shows a mount through the helpers for general records and adds a countdown for timed ones. The
 * constructor binds the instance and, when the record's timed byte is not 0, registers the view
 * with the host; Update then hands each elapsed time to CountDown. Release announces the view's
 * end, detaches it and deletes it, and the destructor takes it off the timed list.
 */
#include "items/views/RideItem.h"

#include <string>

#include "items/records/ItemRecords.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipBuilders.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {
IItemViewHost* Host() { return ItemViewHost(); }

char g_szTip[kItemTipBufferSize];
std::string g_text;
}  // namespace

CRideItem::CRideItem(int nId) {
  if (Host() == nullptr) return;
  IItemInstance* pItem = item_view::NewViewInstance(*Host(), ITEM_TYPE_MOUNT, nId, ITEM_TYPE_MOUNT);
  if (pItem == nullptr) return;
  Attach(pItem, Host()->Records().RecordIn(ITEM_TYPE_MOUNT, nId), 1);
  // The record is read through the instance, so this must follow Attach.
  if (item_view::RecordOf(*Host(), ITEM_TYPE_MOUNT, pItem).U8(item_records::general::kTimed) != 0) {
    Host()->AddTimedItem(this);
  }
}

CRideItem::~CRideItem() {
  // Placed here so that the host keeps no pointer to a deleted view, whichever way the deletion
  // came about.
  if (Host() != nullptr) Host()->RemoveTimedItem(this);
}

// The countdown stops before anything of the view goes.
void CRideItem::Release() {
  if (Host() != nullptr) {
    // Sent while the view is still whole and attached, since the event carries its address.
    Host()->SendItemEvent(item_events::kItemClass, item_events::kViewGone, reinterpret_cast<EventParam>(this), 0, 0, 0);
  }
  // False because the destructor does the removal from the timed views.
  item_view::LeaveInstance(this, m_pItem, false);
  delete this;
}

void CRideItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  m_pItem = pItem;
  item_view::BindInstance(this, pItem, pRecord, 0, nCount);
}

IItemIcon* CRideItem::GetIcon(int nWhich) {
  return Host() != nullptr ? item_view::GeneralIcon(*Host(), m_pItem, nWhich) : nullptr;
}

void CRideItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) {
  if (Host() != nullptr) item_view::DrawLikeGeneral(*Host(), *this, m_pItem, pCell, nFlags);
}

void CRideItem::Update(int nElapsedMs) {
  // The view may be gone when CountDown returns, so nothing may follow that touches a member.
  if (Host() != nullptr && m_pItem != nullptr) item_view::CountDown(*Host(), this, m_pItem, &m_nElapsedMs, nElapsedMs);
}

const char* CRideItem::BuildTip(stItemTipRecord*, bool, int) {
  if (m_pItem == nullptr || m_pItem->GetRecord() == nullptr) return nullptr;
  item_tips::WriteItemTip(m_pItem, g_text);
  return FinishTip(g_szTip, g_text, false);
}

bool CRideItem::WillBindOnUse() { return Host() != nullptr && item_view::GeneralWillBindOnUse(*Host(), m_pItem); }

void CRideItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  if (Host() != nullptr) item_view::GeneralNameAndQuality(*Host(), m_pItem, pName, nNameLen, pTag, nTagLen);
}

// An item without a time limit counts as valid, because only a limited one can expire.
bool CRideItem::IsTimeValid() { return !item_view::IsExpired(m_pItem); }

bool CRideItem::IsBound() { return item_view::IsBoundItem(m_pItem); }
