// The carnival's points shop, its recharge rank, and the list of recent
// wins kept in a file shared with the other clients of the machine.
#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/ByteWriter.h"
#include "framework/DateTime.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "framework/SharedRecords.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/members/RechargePK.h"
#include "platform/Clock.h"
#include "protocol/events/Messages.h"

using namespace events_msg;

namespace {
constexpr int kTextStyle = 53000;
constexpr int kCostsTable = 92, kShopRow = 34;
// Offered when the costs table or its row is not there; otherwise ReadShopTable overwrites both
// pairs.
constexpr int kDefaultItems[2] = {20747625, 21902961};
constexpr int kDefaultPrices[2] = {1, 10};
// Byte offsets by shop index. The row holds the second item first, at 2 and 6, and the first item
// at 10 and 14.
constexpr std::size_t kShopAtItem[2] = {10, 2}, kShopAtPrice[2] = {14, 6};
constexpr int kMaxBuy = 99;
constexpr int kShopWidget = 1581, kWinListWidget = 1580, kPortraitWidget = 1582, kRankWidget = 1684;
// Marks the purchase box when OnAmountInput opens it, and OnConfirm takes answers to this box
// only.
constexpr int kShopBox = 56;
constexpr int kSetShopItem = 153, kUpdatePoints = 156, kOpenNumInput = 56, kOpenRank = 598, kSetRankCount = 599;
constexpr std::size_t kTooltipRoom = 4096;
// A win notice (80 bytes): winner @0, loser @32 (32 bytes each), coupons
// @64, 0 @68, int64 time in ms @72.
constexpr std::size_t kTipAtWinner = 0, kTipAtLoser = 32, kTipNameSize = 32, kTipAtAmount = 64, kTipAtTime = 72,
                      kTipSize = 80;
// Two bytes less than the field, so a name cut to this length is still followed by zeros.
constexpr std::size_t kTipNameRoom = 30;
constexpr std::size_t kMaxTips = 30;
constexpr int kRowHeight = 20;
constexpr std::size_t kNoticeAtText = 6, kNoticeTextSize = 512;
constexpr std::uint32_t kWinnerRgb = 0x30E926, kTextRgb = 0xFFD800;

// Callers multiply or add in 64 bits and clip here: 99 pieces at 100000000 make 9900000000, shown
// as 2147483647.
int ClampInt(long long n) { return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)); }

std::string TipWinner(const std::string& tip) { return CByteReader(tip.data(), tip.size()).TextString(kTipAtWinner, kTipNameSize); }

// New tips are appended, so the oldest lie in front and are erased first: of 32 tips the first two
// go.
void TrimTips(RecordList& tips) {
  if (tips.size() > kMaxTips) tips.erase(tips.begin(), tips.end() - static_cast<std::ptrdiff_t>(kMaxTips));
}

// Names a tip for the file merge by its time and winner; the loser and the amount play no part.
// Time 5000 and winner Ann give 5000Ann.
std::string KeyOfTip(const std::string& tip) {
  return Int64ToString(CByteReader(tip.data(), tip.size()).I64(kTipAtTime)) + TipWinner(tip);
}
}  // namespace

// ---- shop

void CRechargePK::ReadShopTable() {
  // The defaults go in first, so the early return below still leaves two items with prices.
  for (int i = 0; i < 2; ++i) {
    m_shop[i].nItemId = kDefaultItems[i];
    m_shop[i].nPrice = kDefaultPrices[i];
  }
  IResourceMgr* pTables = hub_services::Tables();
  IRecordTable* pTable = pTables != nullptr ? pTables->GetTable(kCostsTable) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(kShopRow, 2) : nullptr;
  if (pRow == nullptr) return;
  // A negative size cast to size_t would become huge, so it counts as an empty row.
  const CByteReader row(pRow, static_cast<std::size_t>(std::max(0, pTable->GetRowSize())));
  for (int i = 0; i < 2; ++i) {
    m_shop[i].nItemId = row.I32(kShopAtItem[i]);
    m_shop[i].nPrice = row.I32(kShopAtPrice[i]);
  }
}

// Takes over the balances from a points or exchange reply. ChooseStake and BuyLimit decide by
// these copies, which are as fresh as the last reply.
void CRechargePK::OnPoints(const CByteReader& data) {
  m_info.nPoints = data.I32(kPointsAtPoints);
  m_info.nCoupons = data.I32(kPointsAtCoupons);
  if (IGameUI* pUI = hub_services::UI()) pUI->FireUIEvent(kUpdatePoints, "%d,%d", m_info.nPoints, m_info.nCoupons);
}

// How many of the item the points buy now, at most 99; 0 for a price the
// points cannot be divided by.
int CRechargePK::BuyLimit(int nIndex) const {
  const std::int32_t nPrice = m_shop[nIndex].nPrice;
  if (nPrice <= 0) return 0;
  // At a price of 10, 57 points buy 5, and 1250 points stop at 99 instead of 125. Callers take a
  // result below 1 as not enough points.
  return std::min(kMaxBuy, m_info.nPoints / nPrice);
}

// Opens the first step of a larger purchase. The number input answers to OnAmountInput, which
// opens a box, whose answer reaches OnConfirm, which calls Buy. The shop widget goes out as both
// containers so that OnAmountInput knows the input as its own, and nIndex comes back as nParam1.
void CRechargePK::AskToBuy(int nIndex) {
  const int nMax = BuyLimit(nIndex);
  if (nMax < 1) {
    if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowText(0, kTextStyle, "积分不足");
    return;
  }
  if (IGameUI* pUI = hub_services::UI()) {
    pUI->FireUIEvent(kOpenNumInput, "%d,%d,%d,%d,%d,%d, %d", nMax, nMax, kShopWidget, 0, kShopWidget, 0, nIndex);
  }
}

// A count of 0 or less sends nothing, which OnConfirm relies on when the points no longer buy one.
// The query goes out after the purchase so that its reply can bring the points left.
void CRechargePK::Buy(int nIndex, int nCount) {
  if (nIndex < 0 || nIndex > 1 || nCount <= 0) return;
  SendOp(kCarnivalShop, m_shop[nIndex].nItemId, nCount);
  SendOp(kCarnivalQuery);
}

int CRechargePK::lua_BuyRechargeShopItem(lua_State* L) {
  CRechargePK* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr || lua_gettop(L) < 1) return 0;
  const int nIndex = TruncatedIntArg(L, 1);
  if (nIndex < 0 || nIndex > 1) return 0;
  // Asking for an amount needs exactly two arguments, the second not 0. Otherwise one piece is
  // bought at once, without the input or the box.
  const bool bAsk = lua_gettop(L) == 2 && TruncatedIntArg(L, 2) != 0;
  if (pSelf->BuyLimit(nIndex) < 1) {
    if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowText(0, kTextStyle, "积分不足");
    return 0;
  }
  if (bAsk) {
    pSelf->AskToBuy(nIndex);
  } else {
    pSelf->Buy(nIndex, 1);
  }
  return 0;
}

int CRechargePK::OnAmountInput(void* pRecord, EventParam, EventParam, EventParam) {
  const auto* pInput = static_cast<const stAmountRecord*>(pRecord);
  // Returns 0 for an input of another widget. From here on the input belongs to the shop, so the
  // result is 1 even when nothing is offered.
  if (pInput == nullptr || pInput->nSrcContainer != kShopWidget || pInput->nDstContainer != kShopWidget) return 0;
  const int nIndex = pInput->nParam1;
  IItemwise* pItemwise = hub_services::Itemwise();
  IGameUI* pUI = hub_services::UI();
  if (nIndex < 0 || nIndex > 1 || pInput->nAmount < 1 || pItemwise == nullptr || pUI == nullptr) return 1;
  // The points may have changed since the input was offered.
  const int nCount = std::min(pInput->nAmount, BuyLimit(nIndex));
  if (nCount < 1) return 1;
  const char* szName = pItemwise->GetColoredItemName(m_shop[nIndex].nItemId);
  char szText[512];
  SafeSprintf(szText, sizeof szText, "是否消耗 /C16%d /C00积分 购买 /C12%d /C00个 %s",
              ClampInt(static_cast<long long>(nCount) * m_shop[nIndex].nPrice), nCount, szName != nullptr ? szName : "");
  // nIndex and nCount travel in the box and come back to OnConfirm as nData1 and nData2, so no
  // pending purchase is kept in the object.
  pUI->MessageBox(szText, "提示", 1, kShopBox, kShopBox, nIndex, nCount, 0, "Check Message");
  return 1;
}

// Finishes the purchase the box offered. BuyLimit is asked again because points can drop while the
// box is open: if it said 8 and the points now buy 5, 5 are bought.
int CRechargePK::OnConfirm(void* pRecord, EventParam, EventParam, EventParam) {
  const auto* pAnswer = static_cast<const stBoxAnswerRecord*>(pRecord);
  if (pAnswer == nullptr || pAnswer->nType != 1 || pAnswer->nAnswer != 1 || pAnswer->nBoxId != kShopBox) return 0;
  const int nIndex = pAnswer->nData1;
  if (nIndex < 0 || nIndex > 1) return 1;
  // Bought as many as the box said, and never more than the points buy now.
  Buy(nIndex, std::min(pAnswer->nData2, BuyLimit(nIndex)));
  return 1;
}

int CRechargePK::lua_GetLingLi(lua_State* L) {
  CRechargePK* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  int nCoupons = TruncatedIntArg(L, 1);
  // A script passes -1 to exchange the whole coupon balance, so with 12 coupons -1 becomes 12.
  // With none left, the check below refuses it.
  if (nCoupons == -1) nCoupons = pSelf->m_info.nCoupons;
  if (nCoupons < 1) {
    if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowText(0, kTextStyle, "没有福券，无法兑换");
    return 0;
  }
  pSelf->SendOp(kCarnivalExchange, 0, nCoupons);
  return 0;
}

void CRechargePK::DrawShopCell(void* pRecord) {
  stItemCell cell;
  // Copied out of the untyped record, so the icon gets a local cell and the event's own bytes stay
  // unchanged.
  std::memcpy(&cell, pRecord, sizeof cell);
  if (cell.nIndex < 0 || cell.nIndex > 1) return;
  IItemwise* pItemwise = hub_services::Itemwise();
  // The icons are made at the first draw that has the item service, both together, and the names
  // and prices go to the UI in the same pass. Once the drawn item's icon is made, later draws skip
  // this.
  if (!m_shop[cell.nIndex].icon.IsMade() && pItemwise != nullptr) {
    for (stShopItem& item : m_shop) item.icon.Make(pItemwise, item.nItemId);
    if (IGameUI* pUI = hub_services::UI()) {
      for (int i = 0; i < 2; ++i) {
        pUI->FireUIEvent(kSetShopItem, "%d, '%s', %d", i,
                         EscapeScriptText(pItemwise->GetColoredItemName(m_shop[i].nItemId)).c_str(), m_shop[i].nPrice);
      }
    }
  }
  m_shop[cell.nIndex].icon.Draw(&cell);
}

int CRechargePK::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip == nullptr || pTip->nContainer != kShopWidget || pTip->nIndex < 0 || pTip->nIndex > 1) return 0;
  const stShopItem& item = m_shop[pTip->nIndex];
  // The tip text comes from the icon, so there is none before DrawShopCell has made it.
  if (!item.icon.IsMade()) return 0;
  item.icon.CopyTip(pTip->szText, kTooltipRoom);
  return 1;
}

// ---- drawing

int CRechargePK::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr || hub_services::Renderer() == nullptr) return 1;
  // The widget number decides how the record is read: DrawShopCell takes the bytes as an
  // stItemCell, the other painters as an stDrawCellRecord.
  switch (static_cast<const stDrawCellRecord*>(pRecord)->nElement) {
    case kShopWidget: DrawShopCell(pRecord); break;
    case kPortraitWidget: DrawPortrait(pRecord); break;
    case kRankWidget: DrawRankRow(pRecord); break;
    case kWinListWidget: DrawWinList(pRecord); break;
    default: break;
  }
  return 1;
}

void CRechargePK::DrawPortrait(void* pRecord) {
  const auto* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  IActorMgr* pActors = hub_services::Actors();
  IItemwise* pItemwise = hub_services::Itemwise();
  IActor* pActor = pActors != nullptr ? pActors->GetMainActor() : nullptr;
  // The picture belongs to cell 1 alone, and without a main character there is none to show.
  if (pCell->nIndex != 1 || pActor == nullptr || pItemwise == nullptr) return;
  const int nPortrait = pActor->GetHeadId();
  if (nPortrait <= 0) return;
  if (IImage* pImage = pItemwise->GetItemImage(7, nPortrait, pActor->GetFlag() ? 0 : 1)) pImage->Draw(pCell->x, pCell->y, 0);
}

void CRechargePK::DrawRankRow(void* pRecord) {
  const auto* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  ILoginMgr* pNet = hub_services::Net();
  IDrawDevice* pDevice = hub_services::Renderer();
  const CByteReader block(m_rank.data(), m_rank.size());
  // The row count comes from the message, so it is limited to the rows the block has room for
  // before it bounds i.
  const int nRows = CByteReader::ClampCount(block.U8(0), kRankRows);
  const int i = pCell->nIndex;
  if (pNet == nullptr || pDevice == nullptr || i < 0 || i >= nRows) return;
  const CByteReader row = block.Sub(kRankAtRows + kRankRowSize * static_cast<std::size_t>(i), kRankRowSize);
  const char* szProfession = pNet->GetProfessionName(row.I8(kRankRowAtProfession));
  const std::string name = row.TextString(0, kOpponentNameSize);
  char szText[4][16];
  // The rank is not stored in the row: rows come in rank order, so row 0 shows 1.
  SafeSprintf(szText[0], sizeof szText[0], "%d", i + 1);
  SafeSprintf(szText[1], sizeof szText[1], "%d", row.I32(kRankRowAtValue));
  SafeSprintf(szText[2], sizeof szText[2], "%d", row.U8(kRankRowAtLevel));
  // The pieces only point into name and szText, which therefore have to live until the loop is
  // done.
  const struct {
    int nDx, nWidth;
    const char* szText;
  } pieces[] = {{0, 50, szText[0]}, {47, 90, name.c_str()}, {134, 90, szText[1]}, {210, 60, szText[2]},
                {272, 60, szProfession != nullptr ? szProfession : ""}};
  for (const auto& piece : pieces) {
    pDevice->DrawText(ClampInt(static_cast<long long>(pCell->x) + piece.nDx), pCell->y, piece.nWidth, 22, piece.szText, 12, 0,
                      0xFFFFFFFF, 5);
  }
}

// Paints one notice as six pieces in two colours, centred in w. Each piece is placed by the width
// of those before it, so the total and the single widths must use the same measure, six pixels a
// byte. A two-byte GBK character thus takes 12.
void CRechargePK::DrawWinRow(const std::string& tip, int x, int y, int w, int nAlpha) {
  IDrawDevice* pDevice = hub_services::Renderer();
  const CByteReader record(tip.data(), tip.size());
  const std::string winner = record.TextString(kTipAtWinner, kTipNameSize);
  const std::string loser = record.TextString(kTipAtLoser, kTipNameSize);
  char szAmount[16];
  SafeSprintf(szAmount, sizeof szAmount, "%d", record.I32(kTipAtAmount));
  const char* kBeat = "在积分嘉年华活动中击败";
  const char* kWon = "赢得";
  const char* kCoupons = "福券";
  const long long nWidth =
      6LL * static_cast<long long>(winner.size() + loser.size() + std::strlen(szAmount) + std::strlen(kBeat) +
                                   std::strlen(kWon) + std::strlen(kCoupons));
  // A text of 50 bytes is 300 pixels wide and starts 150 into a width of 600. A text wider than w
  // gives a negative share and starts left of x.
  long long nX = static_cast<long long>(x) + (static_cast<long long>(w) - nWidth) / 2;
  // Alpha goes into the top byte above the colour: 255 with kWinnerRgb gives 0xFF30E926.
  const std::uint32_t nA = static_cast<std::uint32_t>(std::clamp(nAlpha, 0, 255)) << 24;
  const struct {
    const char* szText;
    std::uint32_t nRgb;
  } pieces[] = {{winner.c_str(), kWinnerRgb}, {kBeat, kTextRgb}, {loser.c_str(), kWinnerRgb},
                {kWon, kTextRgb},             {szAmount, kWinnerRgb}, {kCoupons, kTextRgb}};
  for (const auto& piece : pieces) {
    const int nPieceWidth = static_cast<int>(6 * std::strlen(piece.szText));
    pDevice->DrawText(ClampInt(nX), y, nPieceWidth, kRowHeight, piece.szText, 12, 0, nA | piece.nRgb, 4);
    nX += nPieceWidth;
  }
}

// Shows the tips as a list that scrolls upwards when there are more than fit, and stands still
// otherwise. The position is worked out anew from the time since the first draw, so it does not
// depend on how often the list is drawn.
void CRechargePK::DrawWinList(void* pRecord) {
  const auto* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  if (m_tips.empty() || hub_services::Net() == nullptr) return;
  const std::uint32_t nNow = platform::GetTickCount();
  if (!m_bScrollStarted) {
    m_bScrollStarted = true;
    m_nScrollStart = nNow;
  }
  const int nRows = pCell->nHeight / kRowHeight;
  const int nCount = static_cast<int>(m_tips.size());
  // Ten pixels a second, counted in 64 bits.
  int nOffset = static_cast<int>(10.0 * static_cast<std::uint32_t>(nNow - m_nScrollStart) / 1000.0);
  if (nCount > nRows) {
    // The offset splits into whole rows and a rest: after 5 seconds it is 50 pixels, so the list
    // starts at tip 2 and is shifted by 10. The modulo lets it begin again after the last tip.
    m_nFirstTip = (nOffset / kRowHeight) % nCount;
    nOffset %= kRowHeight;
    // One row fewer than fit is drawn, as rows start one row down and move up. With room for 5,
    // rows 0 to 3 are drawn and the last one ends inside the cell.
    for (int i = 0; i <= nRows - 2 && i < nCount; ++i) {
      // The top two rows fade out as they rise. At an offset of 10, row 0 has alpha 63 and row 1
      // has 191. When the offset wraps, row 1 becomes row 0 at nearly the same alpha and height,
      // so no jump shows.
      const int nAlpha = i < 2 ? static_cast<int>((20.0 * i + 20 - nOffset) / 40.0 * 255) : 255;
      const long long nY = static_cast<long long>(pCell->y) + (i + 1) * kRowHeight - nOffset;
      DrawWinRow(m_tips[static_cast<std::size_t>((i + m_nFirstTip) % nCount)], pCell->x, ClampInt(nY), pCell->nWidth, nAlpha);
    }
  } else {
    m_nFirstTip = 0;
    for (int i = 0; i < nRows && i < nCount; ++i) {
      DrawWinRow(m_tips[static_cast<std::size_t>(i)], pCell->x,
                 ClampInt(static_cast<long long>(pCell->y) + kRowHeight * i), pCell->nWidth, 255);
    }
  }
}

// ---- rank

void CRechargePK::OnRank(const CByteReader& body) {
  if (!AcceptResult(hub_services::Tips(), ReplyResult(body))) return;
  // Filled with zeros before the copy and kept as raw bytes, because DrawRankRow reads the rows
  // from it long after this message is gone.
  m_rank.assign(kRankBlockSize, '\0');
  body.Copy(kGroupReplyAtData, m_rank.data(), kRankBlockSize);
  if (IGameUI* pUI = hub_services::UI()) {
    const CByteReader block(m_rank.data(), m_rank.size());
    // The rank window is opened before its counts are sent to it.
    pUI->FireUIEvent(kOpenRank, "%d", 1);
    pUI->FireUIEvent(kSetRankCount, "%d,%d,%d", block.U8(0), block.U8(1), block.I32(2));
  }
}

// ---- win notices and their file

void CRechargePK::OnBroadcast(const char* pPayload) {
  if (pPayload == nullptr) return;
  // Made a string of its own so that it ends in a zero, which atoi below needs.
  const std::string text(CByteReader(pPayload, kNoticeAtText + kNoticeTextSize).Text(kNoticeAtText, kNoticeTextSize));
  std::string winner = "路人甲", loser = "路人乙";
  int nAmount = 1000;
  const std::size_t nFirst = text.find(' ');
  if (!text.empty()) winner = text.substr(0, nFirst);
  if (nFirst != std::string::npos) {
    const std::size_t nSecond = text.find(' ', nFirst + 1);
    loser = text.substr(nFirst + 1, nSecond == std::string::npos ? std::string::npos : nSecond - nFirst - 1);
    if (nSecond != std::string::npos) nAmount = std::atoi(text.c_str() + nSecond + 1);
  }
  stDateTime now;
  now.Clear();
  // The seconds are widened before the multiplication, as milliseconds since 1970 do not fit 32
  // bits. If the clock cannot be read the time is 0.
  const std::int64_t nTimeMs = now.SetNow() ? static_cast<std::int64_t>(now.ToTime()) * 1000 : 0;

  std::string tip(kTipSize, '\0');
  // Cut at a whole GBK character, so no half of one is left at the end. The view points into
  // winner, which has to stay unchanged until the comparison below.
  const std::string_view cutWinner = GbkWholePrefix(winner, kTipNameRoom);
  CByteWriter(tip.data(), tip.size())
      .Text(kTipAtWinner, cutWinner, kTipNameSize)
      .Text(kTipAtLoser, GbkWholePrefix(loser, kTipNameRoom), kTipNameSize)
      .I32(kTipAtAmount, nAmount)
      .I64(kTipAtTime, nTimeMs);
  m_tips.push_back(tip);
  // Trimmed after each append, so the list drawn and saved stays at 30 or fewer.
  TrimTips(m_tips);

  IActorMgr* pActors = hub_services::Actors();
  IActor* pActor = pActors != nullptr ? pActors->GetMainActor() : nullptr;
  const char* szOwn = pActor != nullptr ? pActor->GetName() : nullptr;
  // The notice joins the list whoever won; the extra line appears only for the player's own win.
  if (szOwn != nullptr && cutWinner == szOwn) {
    if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowText(0, kTextStyle, "/C27赢得/C16%d/C27福券", nAmount);
  }
}

void CRechargePK::LoadTips() {
  m_tipsFile.Read(hub_services::Files(), m_tips);
  // The file may hold more than the 30 kept here, so the older ones are dropped after reading.
  TrimTips(m_tips);
}

void CRechargePK::SaveTips() {
  // Merges instead of overwriting, as other clients may have added tips since LoadTips. The trim
  // runs inside the merge so that the shared list is cut to the newest 30 as well.
  m_tipsFile.MergeAndWrite(hub_services::Files(), m_tips, KeyOfTip, [](RecordList& tips) {
    TrimTips(tips);
    return true;
  });
}
