#pragma once
// The eight reward items of one wheel group, their item views and the item
// the server chose.
#include <cstdint>

#include "contracts/Itemwise.h"
#include "host/data/ItemSystem.h"
#include "host/libs/ImageLib.h"
#include "host/ui/DrawDevice.h"
#include "protocol/hub/Messages.h"

class CRewardWheel {
 public:
  CRewardWheel(IDrawDevice* pDraw, IItemwise* pItemwise);
  ~CRewardWheel();
  CRewardWheel(const CRewardWheel&) = delete;
  CRewardWheel& operator=(const CRewardWheel&) = delete;

  // The eight item records as the server sent them (slot order).
  void SetRecords(const unsigned char* pRecords, std::size_t nSize);
  // true: makes the views; false: puts the winner's view first.
  void BuildViews(bool bCreate);
  IItemInstance* FindView(int nItemId, int nUidLo, int nUidHi) const;
  int FindCount(int nItemId, int nUidLo, int nUidHi) const;
  // e = -1 the winner, else record (9 - e) mod 8; null without a matching view.
  const char* GetTipText(int e);
  // Index 1..8 a slot's item, 0 the winner.
  void DrawItem(int nIndex, int x, int y, int w, int h, float fRotation, IImage* pCountImage, std::uint32_t nColor);
  void Clear();

  void SetWinner(int nItemId, int nUidLo, int nUidHi);
  int WinItemId() const { return m_nWinItemId; }
  int WinIndex() const { return m_nWinIndex; }
  IItemInstance* ViewAt(int i) const { return i >= 0 && i < kSlots ? m_apViews[i] : nullptr; }

  int m_nGroup = -1;
  int m_nWheel = -1;

 private:
  static constexpr int kSlots = static_cast<int>(estimation_msg::kWheelItemCount);
  const unsigned char* Record(int i) const { return m_abItems[i]; }
  int RecordItemId(int i) const;
  int RecordUidLo(int i) const;
  int RecordUidHi(int i) const;
  int FindRecord(int nItemId, int nUidLo, int nUidHi) const;
  static bool Matches(IItemInstance* pView, int nItemId, int nUidLo, int nUidHi);

  IDrawDevice* m_pDraw;
  IItemwise* m_pItemwise;
  int m_nWinItemId = 0;
  int m_nWinUidLo = 0;
  int m_nWinUidHi = 0;
  int m_nWinIndex = 0;
  unsigned char m_abItems[kSlots][estimation_msg::kWheelItemSize] = {};
  IItemInstance* m_apViews[kSlots] = {};
};
