// The sofa-room lobby of the instance activity: the room list and the
// stage record from the server, and the five script functions of its UI.
#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Request.h"
#include "framework/SharedRecords.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/pworld/PWorldActivity.h"

using namespace pworld_msg;

namespace {

// Looks the object up at each call and gives null while it does not exist, which the script entry
// points below test for.
CPWorldActivity* Self() { return CSingleton<CPWorldActivity>::GetSingleton(); }

// A script argument as a number truncated to int (0 when it is no number).
int ArgTruncated(lua_State* L, int nIndex) {
  const lua_Number d = lua_tonumber(L, nIndex);
  // Casting a double outside the int range is undefined, so such values are set to the nearest
  // limit first. Fractions just beyond a limit still pass, since the cast cuts them back into
  // range. A NaN fails both comparisons and ends as INT_MIN.
  if (!(d > INT_MIN - 1.0 && d < INT_MAX + 1.0)) return d > 0 ? INT_MAX : INT_MIN;
  return static_cast<int>(d);
}

}  // namespace

// The handlers get a pointer already moved past the sub-type, so the offsets they use count from
// kActAtSubData and not from the start of the reply.
void CPWorldActivity::OnSofaMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kActivityReplySize);
  switch (reply.U8(kActAtSubType)) {
    case 1: OnSofaRoomList(pPayload + kActAtSubData); break;
    case 2: OnSofaStage(pPayload + kActAtSubData); break;
    default: break;
  }
}

void CPWorldActivity::OnSofaRoomList(const char* pData) {
  // Copies a fixed size, so pData must have at least that many bytes behind it. The copy is made
  // before the UI test because GetSofaRoomInfo and UpdateStageInfo read it later.
  std::memcpy(m_stSofaData.data(), pData, m_stSofaData.size());
  if (m_pUI == nullptr) return;
  const CByteReader data(m_stSofaData.data(), m_stSofaData.size());
  // Goes out once, ahead of the events for the single rooms and rewards.
  m_pUI->FireUIEvent(564, "%s", "");
  CRealmworks* pHub = Hub();
  ILoginMgr* pNet = pHub != nullptr ? pHub->GetNetModule() : nullptr;
  for (int i = 0; i < kSofaRooms; ++i) {
    const std::size_t nAt = kSofaAtRooms + static_cast<std::size_t>(i) * kSofaRoomSize;
    const std::int64_t nOwner = data.I64(nAt + kRoomAtOwner);
    // An owner of 0 marks a room that is not taken. It is still reported, with empty fields, so
    // the UI gets an event for each room index.
    if (nOwner == 0) {
      m_pUI->FireUIEvent(424, "%d,%d,%d,'%s','%s','%s'", 74, i, 0, "", "", "");
      continue;
    }
    const char* szZone = pNet != nullptr ? pNet->GetZoneName(data.U8(nAt + kRoomAtZone)) : nullptr;
    const std::string strName = EscapeScriptText(data.Text(nAt + kRoomAtName, kRoomNameSize));
    const std::string strZone = EscapeScriptText(szZone != nullptr ? szZone : "");
    // The 64-bit id travels as quoted text, since a Lua number is by default a double and would
    // lose digits beyond 2 to the power of 53.
    const std::string strId = Int64ToString(nOwner);
    m_pUI->FireUIEvent(424, "%d,%d,%d,'%s','%s','%s'", 74, i, data.I32(nAt + kRoomAtValue), strId.c_str(),
                       strName.c_str(), strZone.c_str());
    // Marks the end of a run of owned rooms: with owners in rooms 0 and 1 and none in room 2, it
    // is true for room 1. The test for the last index must come first, because it keeps the second
    // one from reading a room behind the array.
    const bool bLast = i == kSofaRooms - 1 || data.I64(nAt + kSofaRoomSize + kRoomAtOwner) == 0;
    if (m_pAchieve != nullptr) m_pAchieve->NoteRoomOwner(nOwner, bLast);
  }
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kSofaRewardTable) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(kSofaRewardRow, 2) : nullptr;
  // The rooms have already been reported at this point; without the reward row only the reward
  // events are missing.
  if (pRow == nullptr) return;
  const CByteReader row(pRow, static_cast<std::size_t>(std::max(pTable->GetRowSize(), 0)));
  for (int i = 0; i < kSofaRewards; ++i) {
    const std::int32_t nItem = row.I32(kSofaRewardAt + static_cast<std::size_t>(i) * 4);
    // The slot index goes with the item, so a 0 in the middle leaves a gap and does not move the
    // later rewards forward.
    if (nItem != 0) m_pUI->FireUIEvent(567, " %d, %d", nItem, i);
  }
}

// Keeps the stage record for SelectRoomOwner, which takes the owner's name from it when the script
// gives none, and then passes the same record to the UI.
void CPWorldActivity::OnSofaStage(const char* pData) {
  std::memcpy(m_stSofaStage.data(), pData, m_stSofaStage.size());
  if (m_pUI == nullptr) return;
  const CByteReader stage(m_stSofaStage.data(), m_stSofaStage.size());
  const std::string strOwner = EscapeScriptText(stage.Text(kStageAtOwner, kStageOwnerSize));
  m_pUI->FireUIEvent(566, "%d, %d, '%s', %d, %d", stage.I32(kStageAtA), stage.I32(kStageAtB), strOwner.c_str(),
                     stage.I32(kStageAtC), stage.I32(kStageAtD));
}

// ---- script functions

void CPWorldActivity::SendSofa(int nOp, int nRoom) {
  // The request starts with kSofaAsk and the operation. Only kSofaEnter carries a room, and it is
  // sent counted from 1: room 0 of the script goes out as 1. nRoom must therefore be below
  // INT_MAX, which EnterRoom sees to.
  SendRequest(
      Net(), hub_msg::kMsgActivity,
      [&](CByteWriter& w) {
        w.U8(0, kSofaAsk);
        w.U8(1, static_cast<std::uint8_t>(nOp));
        if (nOp == kSofaEnter) w.I32(kSofaAtRoom, nRoom + 1);
      },
      login_msg::kMsgBufferSize);
}

// Returns a table with the fields text and num for one room information, read from the front of
// the last room list. A wrong number of arguments, an index out of range or a missing script
// interface returns no value at all.
int CPWorldActivity::GetSofaRoomInfo(lua_State* L) {
  IScript* pScript = m_pUI != nullptr ? m_pUI->GetScript() : nullptr;
  if (lua_gettop(L) != 1 || pScript == nullptr) return 0;
  const int nIndex = ArgTruncated(L, 1);
  if (nIndex < 0 || nIndex >= kSofaRoomInfos) return 0;
  const CByteReader data(m_stSofaData.data(), m_stSofaData.size());
  const std::size_t nAt = static_cast<std::size_t>(nIndex) * kRoomInfoSize;
  const std::string strText(data.Text(nAt + kRoomInfoAtText, kRoomInfoTextSize));
  lua_newtable(L);
  pScript->SetString(L, "text", strText.c_str(), -1);
  pScript->SetInt(L, "num", data.I32(nAt + kRoomInfoAtNum), -1);
  return 1;
}

int CPWorldActivity::ReqSofaRoomInfo(lua_State* L) {
  if (Net() == nullptr) return 0;
  // The mere presence of one argument asks for a refresh; its value is not read.
  if (lua_gettop(L) == 1) {
    SendSofa(kSofaListRefresh, 0);
    // Clears the old room informations, so that GetSofaRoomInfo gives empty texts and zeros until
    // the new list arrives.
    std::fill_n(m_stSofaData.begin(), kSofaRoomInfos * kRoomInfoSize, 0);
  } else {
    SendSofa(kSofaList, 0);
  }
  return 0;
}

int CPWorldActivity::EnterRoom(lua_State* L) {
  if (lua_gettop(L) != 1) return 0;
  const int n = ArgTruncated(L, 1);
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  // The level is tested before the argument is looked at, so it applies to leaving as well as
  // entering. A missing main actor is treated like a level that is too low.
  if (pMain == nullptr || pMain->GetAttribute(103) < kSofaLevel) {
    if (m_pTips != nullptr) m_pTips->ShowRemind(kSofaLevelRemind, 0);
    return 0;
  }
  if (n < 0) {
    SendSofa(kSofaLeave, 0);
  } else if (n < INT_MAX) {  // the room number sent is n + 1
    SendSofa(kSofaEnter, n);
  }
  return 0;
}

// The argument selects the text: negative for outside the activity time, 0 to 2 for the prize
// numbers of that round, 3 for the last round. A larger value sends an empty text.
int CPWorldActivity::UpdateStageInfo(lua_State* L) {
  if (lua_gettop(L) != 1 || m_pUI == nullptr) return 0;
  const int d = ArgTruncated(L, 1);
  if (d < 0) {
    // The quotes are part of the text here because the format has none of its own.
    m_pUI->FireUIEvent(565, "%s", "'当前时间不在活动时间段内'");
    return 0;
  }
  std::string strText;
  if (d <= 2) {
    const std::string strHead = "大奖号码是";
    strText = strHead;
    for (int i = 0; i < kSofaPrizes; ++i) {
      // The prizes are single bytes in rows of kSofaPrizes, one row for each round, so d = 1
      // starts at the second row. The branch limits d to 0 to 2, which keeps the index within
      // those three rows.
      const int nPrize = m_stSofaData[kSofaAtPrizes + static_cast<std::size_t>(d) * kSofaPrizes + i];
      if (nPrize != 0) strText += std::to_string(nPrize) + "、";
    }
    // A text longer than its head holds at least one number, and then its last separator is
    // replaced by the ending: 3, 0 and 8 give "大奖号码是3、8，快去抢吧！". With no number set the text is
    // emptied. The separator takes several bytes, hence strlen.
    if (strText.size() > strHead.size()) {
      strText.replace(strText.size() - std::strlen("、"), std::strlen("、"), "，快去抢吧！");
    } else {
      strText.clear();
    }
  } else if (d == 3) {
    strText = "最后一轮，房间号越小奖励越大，快去抢吧！";
  }
  // The text is cut to at most 255 bytes without splitting a GBK character.
  m_pUI->FireUIEvent(565, "'%s'", std::string(GbkWholePrefix(strText, 255)).c_str());
  return 0;
}

int CPWorldActivity::SelectRoomOwner(lua_State* L) {
  if (m_pActorMgr == nullptr) return 0;
  std::string strName;
  // lua_isstring is true for numbers too, so a number given here is used as a name in its text
  // form. Without a usable argument the owner of the last stage record is taken.
  if (lua_gettop(L) >= 1 && lua_isstring(L, 1)) {
    strName = lua_tostring(L, 1);
  } else {
    const CByteReader stage(m_stSofaStage.data(), m_stSofaStage.size());
    strName = stage.TextString(kStageAtOwner, kStageOwnerSize);
  }
  if (strName.empty()) return 0;
  // Only an actor that the actor manager can find by that name is selected; otherwise the
  // selection stays as it is.
  if (IActor* pActor = m_pActorMgr->FindActorByName(strName.c_str())) {
    m_pActorMgr->SetSelectedActorId(pActor->GetId());
    m_pActorMgr->SelectActor(pActor, 1, 0);
  }
  return 0;
}

int CPWorldActivity::lua_GetSofaRoomInfo(lua_State* L) { return Self() != nullptr ? Self()->GetSofaRoomInfo(L) : 0; }
int CPWorldActivity::lua_ReqSofaRoomInfo(lua_State* L) { return Self() != nullptr ? Self()->ReqSofaRoomInfo(L) : 0; }
int CPWorldActivity::lua_EnterRoom(lua_State* L) { return Self() != nullptr ? Self()->EnterRoom(L) : 0; }
int CPWorldActivity::lua_UpdateStageInfo(lua_State* L) { return Self() != nullptr ? Self()->UpdateStageInfo(L) : 0; }
int CPWorldActivity::lua_SelectRoomOwner(lua_State* L) { return Self() != nullptr ? Self()->SelectRoomOwner(L) : 0; }
