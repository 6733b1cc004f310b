/*
 * Holds the items of one reward wheel, as raw records and as item views made from them, and draws
 * them and builds their tips. SetRecords fills the table, BuildViews(true) then makes a view for
 * each slot, and once SetWinner has named the prize, BuildViews(false) turns the views until the
 * prize stands first. The records keep their order through that turn, so the winner and the tips
 * find their view by item id and uid, not by slot number.
 */
#include "instances/hub/estimation/draws/RewardWheel.h"

#include <cstdio>
#include <cstring>

#include "framework/ByteReader.h"
#include "host/ui/ItemIcon.h"
#include "instances/hub/estimation/EstimationTexts.h"

using namespace estimation_msg;

namespace {
// The low half passes through an unsigned type so that a negative value doesn't spill into the
// high half: Uid(-1, 1) is 0x1FFFFFFFF.
constexpr std::int64_t Uid(int nLo, int nHi) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(nHi)) << 32 |
                                   static_cast<std::uint32_t>(nLo));
}
}  // namespace

CRewardWheel::CRewardWheel(IDrawDevice* pDraw, IItemwise* pItemwise) : m_pDraw(pDraw), m_pItemwise(pItemwise) {}

CRewardWheel::~CRewardWheel() { Clear(); }

// Gives back the wheel's reference to each view. Nulling the slot lets BuildViews and the
// destructor both call this without a second Release.
void CRewardWheel::Clear() {
  for (IItemInstance*& pView : m_apViews) {
    if (pView != nullptr) pView->Release();
    pView = nullptr;
  }
}

// Zeroing first means that a short block leaves empty records behind it, not old ones; a block
// that is too long is cut.
void CRewardWheel::SetRecords(const unsigned char* pRecords, std::size_t nSize) {
  std::memset(m_abItems, 0, sizeof m_abItems);
  if (pRecords != nullptr) std::memcpy(m_abItems, pRecords, nSize < sizeof m_abItems ? nSize : sizeof m_abItems);
}

int CRewardWheel::RecordItemId(int i) const { return CByteReader(Record(i), kWheelItemSize).I32(kItemAtId); }
int CRewardWheel::RecordUidLo(int i) const { return CByteReader(Record(i), kWheelItemSize).I32(kItemAtUidLo); }
int CRewardWheel::RecordUidHi(int i) const { return CByteReader(Record(i), kWheelItemSize).I32(kItemAtUidHi); }

// Returns kSlots when nothing matches, so callers must test for it before indexing; among
// duplicates the first record wins.
int CRewardWheel::FindRecord(int nItemId, int nUidLo, int nUidHi) const {
  for (int i = 0; i < kSlots; ++i) {
    if (RecordItemId(i) == nItemId && RecordUidLo(i) == nUidLo && RecordUidHi(i) == nUidHi) return i;
  }
  return kSlots;
}

void CRewardWheel::BuildViews(bool bCreate) {
  if (bCreate) {
    Clear();
    for (int i = 0; i < kSlots; ++i) {
      IItemInstance* pView = m_pItemwise != nullptr ? m_pItemwise->CreateItemById(RecordItemId(i)) : nullptr;
      m_apViews[i] = pView;
      // A view the item logic could not make stays empty: its slot draws nothing.
      if (pView != nullptr) {
        pView->SetUid(Uid(RecordUidLo(i), RecordUidHi(i)));
        pView->SetField(12, i);
      }
      // Stamped even where the view is missing, as BuildViews(false) reads the winner's slot
      // number back from here.
      m_abItems[i][kItemAtSlot] = static_cast<unsigned char>(i);
    }
    return;
  }
  const int i = FindRecord(m_nWinItemId, m_nWinUidLo, m_nWinUidHi);
  if (i >= kSlots) return;
  m_nWinIndex = static_cast<std::int8_t>(m_abItems[i][kItemAtSlot]);
  IItemInstance* apOld[kSlots];
  std::memcpy(apOld, m_apViews, sizeof apOld);
  // With eight slots and the winner in record 3, the order becomes 3, 4, 5, 6, 7, 0, 1, 2. This
  // counts on the views still standing in record order, and on the copy, since slots are
  // overwritten as it goes.
  for (int k = 0; k < kSlots; ++k) m_apViews[k] = apOld[(i + k) % kSlots];
}

void CRewardWheel::SetWinner(int nItemId, int nUidLo, int nUidHi) {
  m_nWinItemId = nItemId;
  m_nWinUidLo = nUidLo;
  m_nWinUidHi = nUidHi;
  m_nWinIndex = 0;
}

// A uid of -1, -1 accepts any view with the right item id; an empty slot matches nothing.
bool CRewardWheel::Matches(IItemInstance* pView, int nItemId, int nUidLo, int nUidHi) {
  if (pView == nullptr || pView->GetId() != nItemId) return false;
  return (nUidLo == -1 && nUidHi == -1) || pView->GetUid() == Uid(nUidLo, nUidHi);
}

IItemInstance* CRewardWheel::FindView(int nItemId, int nUidLo, int nUidHi) const {
  for (IItemInstance* pView : m_apViews) {
    if (Matches(pView, nItemId, nUidLo, nUidHi)) return pView;
  }
  return nullptr;
}

int CRewardWheel::FindCount(int nItemId, int nUidLo, int nUidHi) const {
  const int i = FindRecord(nItemId, nUidLo, nUidHi);
  return i < kSlots ? m_abItems[i][kItemAtCount] : 1;
}

const char* CRewardWheel::GetTipText(int e) {
  int i = 0;
  int nItemId = m_nWinItemId, nLo = m_nWinUidLo, nHi = m_nWinUidHi;
  if (e != -1) {
    // Tip digits run against the slot order: with eight slots, digit 1 gives record 0, digit 2
    // record 7 and digit 8 record 1.
    i = ((9 - e) % kSlots + kSlots) % kSlots;
    nItemId = RecordItemId(i);
    nLo = RecordUidLo(i);
    nHi = RecordUidHi(i);
  } else {
    i = FindRecord(nItemId, nLo, nHi);
    if (i >= kSlots) return nullptr;
  }
  IItemInstance* pView = FindView(nItemId, nLo, nHi);
  if (pView == nullptr) return nullptr;
  pView->SetData(m_abItems[i], static_cast<int>(kWheelItemSize));
  IItem* pItem = pView->GetView();
  return pItem != nullptr ? pItem->BuildTip(nullptr, false, 0) : nullptr;
}

// An nIndex from 1 to kSlots draws that slot and 0 draws the winner; without an icon nothing is
// painted.
void CRewardWheel::DrawItem(int nIndex, int x, int y, int w, int h, float fRotation, IImage* pCountImage,
                            std::uint32_t nColor) {
  if (m_pDraw == nullptr) return;
  IItemInstance* pView = nullptr;
  int nCount = 1;
  if (nIndex >= 1 && nIndex <= kSlots) {
    pView = m_apViews[nIndex - 1];
    nCount = m_abItems[nIndex - 1][kItemAtCount];
  } else if (nIndex == 0 && m_nWinItemId != 0) {
    pView = FindView(m_nWinItemId, m_nWinUidLo, m_nWinUidHi);
    nCount = FindCount(m_nWinItemId, m_nWinUidLo, m_nWinUidHi);
  }
  IItemIcon* pIcon = nullptr;
  if (pView != nullptr) {
    pIcon = pView->GetCachedIcon(0);
    if (pIcon == nullptr && pView->GetView() != nullptr) pIcon = pView->GetView()->GetIcon(0);
  }
  if (pIcon != nullptr) {
    m_pDraw->SetImageSize(static_cast<float>(w), static_cast<float>(h));
    m_pDraw->SetImageRotation(fRotation);
    pIcon->Draw(x + 4, y + 4, 0, 0, nColor);
    if (nCount > 1) {
      if (pCountImage != nullptr) pCountImage->Draw(x + 2, y + 3, 0);
      char szCount[10];
      std::snprintf(szCount, sizeof szCount, estimation_texts::CountFormat(), nCount);
      m_pDraw->DrawText(x, y + 4, 20, 20, szCount, 12, 0, 0xFFFFFFFFu, 1);
    }
  }
  // Size and rotation stay set on the device, so they are put back for whatever is drawn next.
  m_pDraw->SetImageSize(0.0f, 0.0f);
  m_pDraw->SetImageRotation(0.0f);
}
