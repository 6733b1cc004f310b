/*
 * Keeps one question record from the server and drives its dialog, picture, countdown and answers
 * from it. An incoming body is first built into a candidate, checked, and swapped in only if it is
 * sound, so the fixed offsets used elsewhere read a checked record. Update counts the answer time
 * down and shows the dialog again while time remains. The script functions reach the object
 * through the static instance pointer and answer with the sequence number and id of the stored
 * record. A countdown of -1 means that no question is running.
 */
#include "game/auth/CheatingAuth.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>

#include "framework/kernel.h"
#include "game/helpers/GameHelpers.h"
#include "host/ui/DrawDevice.h"
#include "host/libs/ImageLib.h"
#include "contracts/Logonry.h"
#include "framework/Request.h"
#include "protocol/game/Messages.h"

namespace {
// Fields of the question body.
constexpr std::size_t kAtCode = 0, kAtKind = 4, kAtId = 5, kAtSeq = 13, kAtChances = 14, kAtCountA = 15,
                      kAtCountB = 16, kAtSeconds = 17, kAtQuestionKind = 19, kAtText = 21, kAtPicture = 25,
                      kAtChoiceCount = 4121, kAtChoices = 4125;
// 4121 - 21 = 4100 bytes. A picture shares this space: its size takes the first four bytes and its
// data starts at 25, so the largest picture, 4096 bytes, ends exactly where the choice count
// begins.
constexpr std::size_t kTextWidth = kAtChoiceCount - kAtText;
// The refresh body carries the question fields from byte 19 on at byte 6.
constexpr std::size_t kRefreshAtChances = 5, kRefreshAtFields = 6;
constexpr int kCodeQuestion = 0, kCodeBlocked = 24034;
constexpr int kKindQuestion = 1, kKindRefresh = 2;
constexpr int kQuestionText = 1, kQuestionPicture = 2;
// Op, sequence number, 8 bytes of question id, 16 bits of answer kind and 4 bytes of answer make
// 16; one more byte follows.
constexpr std::size_t kAnswerBytes = 17;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u;
}  // namespace

CCheatingAuth::CCheatingAuth(IModule* pOwner, IGameUI* pUI, IScript* pScript, IDrawDevice* pDrawDevice,
                             ILoginMgr* pLoginMgr)
    : m_pOwner(pOwner),
      m_pUI(pUI), m_pScript(pScript), m_pDrawDevice(pDrawDevice), m_pLoginMgr(pLoginMgr), m_question(kQuestionSize, 0) {
  // The newest object becomes the one the script functions use. The record starts at full size and
  // all zero, so reads before the first question find no choices and no chances.
  s_pInstance = this;
  if (m_pUI == nullptr) return;
  const stScriptFuncEntry functions[] = {
      {MV_TEXT("lua_CheatingAuth_GetChoices"), &lua_GetChoices},
      {MV_TEXT("lua_CheatingAuth_Answer"), &lua_AnswerChoice},
      {"AnswerCheatingAuth2", &lua_AnswerText},
      {MV_TEXT("lua_CheatingAuth_GetPending"), &lua_GetPending},
      {MV_TEXT("lua_CheatingAuth_SetPending"), &lua_SetPending},
      {MV_TEXT("lua_CheatingAuth_Refresh"), &lua_Refresh},
      {MV_TEXT("lua_CheatingAuth_PlayTimeReached"), &lua_PlayTimeReached},
      {MV_TEXT("lua_CheatingAuth_Close"), &lua_Nothing},
  };
  const int nModuleId = m_pOwner != nullptr ? m_pOwner->GetId() : 0;
  RegisterScriptFuncs(m_pUI, functions, nModuleId);
}

CCheatingAuth::~CCheatingAuth() {
  ReleasePicture();
  // Only the current instance clears the pointer; an older object destroyed later must not cut off
  // its successor.
  if (s_pInstance == this) s_pInstance = nullptr;
}

// May be called repeatedly: the module's release calls it, and the destructor calls it again.
void CCheatingAuth::ReleasePicture() {
  if (m_pPicture != nullptr) m_pPicture->Release();
  m_pPicture = nullptr;
}

// A picture of size 0 passes and simply yields no picture later. Kinds other than text and picture
// are judged by their choice count alone.
bool CCheatingAuth::IsSound(const unsigned char* pQuestion) {
  CByteReader r(pQuestion, kQuestionSize);
  const int nKind = r.I16(kAtQuestionKind);
  if (nKind == kQuestionPicture) {
    const int nSize = r.I32(kAtText);
    if (nSize < 0 || nSize > kMaxPictureBytes) return false;
  } else if (nKind == kQuestionText) {
    if (std::memchr(pQuestion + kAtText, 0, kTextWidth) == nullptr) return false;
  }
  const int nChoices = r.I16(kAtChoiceCount);
  return nChoices >= 0 && nChoices <= kMaxChoices;
}

// Bounds both the table built for the scripts and the index accepted from them.
int CCheatingAuth::ChoiceCount() const {
  return CByteReader::ClampCount(CByteReader(m_question.data(), kQuestionSize).I16(kAtChoiceCount), kMaxChoices);
}

void CCheatingAuth::MakePicture(bool bStatic) {
  // The old picture goes first, whether or not a new one can be made.
  ReleasePicture();
  CByteReader r(m_question.data(), kQuestionSize);
  const int nSize = r.I32(kAtText);
  // Size 0 passes IsSound but holds nothing to decode, so no picture is left.
  if (nSize <= 0 || nSize > kMaxPictureBytes) return;
  const unsigned char* pData = m_question.data() + kAtPicture;
  m_pPicture = bStatic ? CreateStaticIImageByData(m_pDrawDevice, pData, nSize)
                       : CreateIImageByData(m_pDrawDevice, pData, nSize, 0, 0);
}

void CCheatingAuth::TakeText() {
  m_strText = CByteReader(m_question.data(), kQuestionSize).TextString(kAtText, kTextWidth);
}

// The chances go out before the event that opens the dialog. With counts 3 and 1 the event carries
// 2 and 3. nLast is 1 for a new or reopened question and 0 for a refresh.
void CCheatingAuth::ShowDialog(int nLast) {
  if (m_pUI == nullptr) return;
  const int nA = m_question[kAtCountA], nB = m_question[kAtCountB];
  m_pUI->FireUIEvent(355, "%d", m_question[kAtChances]);
  m_pUI->FireUIEvent(354, "%d, %d, %d, %d, %d", 1, m_question[kAtSeq], nA - nB, nA, nLast);
}

void CCheatingAuth::OnQuestion(const void* pBody, std::size_t nSize) {
  if (pBody == nullptr) return;
  CByteReader r(pBody, std::min(nSize, kQuestionSize));
  const int nCode = r.I32(kAtCode);
  // A blocked answer is only passed on as an event; the stored question and its countdown stay as
  // they are.
  if (nCode == kCodeBlocked) {
    if (m_pOwner != nullptr) m_pOwner->SendGlobalEvent(3500, 124, 0, 0, 0, 0);
    return;
  }
  if (nCode != kCodeQuestion) return;
  // Work on a copy, so that a refused body leaves the current question usable.
  std::vector<unsigned char> candidate = m_question;
  const int nKind = r.U8(kAtKind);
  if (nKind == kKindQuestion) {
    // Cleared first, so a body shorter than the record leaves no remains of the previous question
    // behind it.
    std::fill(candidate.begin(), candidate.end(), 0);
    r.Copy(0, candidate.data(), std::min(r.Size(), kQuestionSize));
  } else if (nKind == kKindRefresh) {
    // A refresh keeps the stored id, sequence number, counts and time, and replaces the chances
    // and everything from byte 19 on. Its byte 8, for instance, lands at 21, the start of the
    // text.
    candidate[kAtChances] = r.U8(kRefreshAtChances);
    const std::size_t nFields = kQuestionSize - kAtQuestionKind;
    std::fill(candidate.begin() + kAtQuestionKind, candidate.end(), 0);
    // The sizes are unsigned: without this test a body of fewer than 6 bytes would make the
    // subtraction wrap to a huge length.
    if (r.Size() > kRefreshAtFields) {
      r.Copy(kRefreshAtFields, candidate.data() + kAtQuestionKind, std::min(nFields, r.Size() - kRefreshAtFields));
    }
  } else {
    return;
  }
  // A record whose picture or text overruns its field, or with more
  // choices than fit, is not shown.
  if (!IsSound(candidate.data())) return;
  m_question.swap(candidate);

  CByteReader q(m_question.data(), kQuestionSize);
  if (nKind == kKindQuestion) {
    // At most 65535 seconds, or 65,535,000 ms, which fits an int. With 0 seconds no countdown
    // runs, since Update acts only on values above 0.
    m_nAnswerMs = q.U16(kAtSeconds) * 1000;
    m_nKind = q.I16(kAtQuestionKind);
    if (m_nKind == kQuestionPicture) {
      MakePicture(true);
    } else {
      TakeText();
    }
    m_nPending = 1;
    ShowDialog(1);
  } else {
    // Neither the answer time nor the pending flag is touched here, so refreshing wins the player
    // no extra time.
    m_nKind = q.I16(kAtQuestionKind);
    if (m_nKind == kQuestionPicture) {
      MakePicture(true);
    } else {
      TakeText();
    }
    ShowDialog(0);
  }
}

void CCheatingAuth::Update(unsigned nMs) {
  // Counting stops once the limit is reached. The sum is made in 64 bits and capped, so one very
  // long step cannot turn it negative.
  if (m_nPlayMs < kPlayTimeLimitMs) {
    m_nPlayMs = static_cast<int>(std::min<long long>(static_cast<long long>(m_nPlayMs) + nMs, 2147483647LL));
  }
  if (m_nAnswerMs > 0) {
    const long long nLeft = static_cast<long long>(m_nAnswerMs) - nMs;
    // Reaching exactly 0 ends the time as well: the dialog never stays
    // open without a countdown.
    if (nLeft <= 0) {
      m_nAnswerMs = -1;
      if (m_pUI != nullptr) m_pUI->FireUIEvent(354, "%d, %d, %d, %d, %d", 0, 0, 0, 0, 0);
      return;
    }
    m_nAnswerMs = static_cast<int>(nLeft);
  }
  // While time is left and UI state 8 reads 0, the content is rebuilt from the stored record and
  // shown again. MakePicture releases the previous picture, so repeating this does not pile
  // pictures up.
  if (m_nAnswerMs > 0 && m_pUI != nullptr && m_pUI->QueryState(8) == 0) {
    if (m_nKind == kQuestionPicture) {
      MakePicture(false);
    } else {
      TakeText();
    }
    ShowDialog(1);
  }
}

void CCheatingAuth::DrawQuestion(int x, int y, int nWidth, int nHeight) {
  if (m_pDrawDevice == nullptr) return;
  if (m_nKind == kQuestionText && !m_strText.empty()) {
    m_pDrawDevice->BeginDraw();
    m_pDrawDevice->DrawText(x, y, nWidth, nHeight, m_strText.c_str(), 12, 0, kWhite, 5);
    m_pDrawDevice->EndDraw();
  } else if (m_nKind == kQuestionPicture) {
    // The white ground is drawn even when no picture could be made.
    m_pDrawDevice->FillRect(x, y, nWidth, nHeight, kWhite);
    if (m_pPicture != nullptr) m_pPicture->Draw(x, y, 0);
  }
}

void CCheatingAuth::DrawTimeLeft(int x, int y, int nWidth, int nHeight) {
  if (m_pDrawDevice == nullptr || m_nAnswerMs < 0) return;
  char szText[1280];
  // 125000 ms shows 2 minutes and 05 seconds: 125000 / 60000 = 2 and 125 % 60 = 5. A negative time
  // has already returned above.
  SafeSprintf(szText, sizeof szText, MV_TEXT("剩余时间：%d分%02d秒"), m_nAnswerMs / 60000, m_nAnswerMs / 1000 % 60);
  m_pDrawDevice->DrawText(x, y + nHeight / 2 - 6, nWidth, nHeight, szText, 12, 0, kRed, 5);
}

// The offsets fill uses count from the start of the body; 0 and 1 are taken by the head, so it
// must write from 2 on.
template <class Fill>
void CCheatingAuth::SendAnswer(int nOp, Fill fill) {
  SendRequest(
      m_pLoginMgr, game_msg::kAntiBot,
      [&](CByteWriter& w) {
        w.U8(0, static_cast<std::uint8_t>(nOp)).U8(1, m_question[kAtSeq]);
        fill(w);
      },
      kAnswerBytes);
}

// Gives the scripts a count and a table. Without choices the count is 0, but the table still holds
// four prompt lines; without a script object it is 0 and nil.
int CCheatingAuth::lua_GetChoices(lua_State* L) {
  CCheatingAuth* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  if (pSelf->m_pScript == nullptr) {
    lua_pushinteger(L, 0);
    lua_pushnil(L);
    return 2;
  }
  const int nChoices = pSelf->ChoiceCount();
  CByteReader q(pSelf->m_question.data(), kQuestionSize);
  lua_pushinteger(L, nChoices);
  lua_createtable(L, nChoices > 0 ? nChoices : 4, 0);
  if (nChoices == 0) {
    for (int i = 1; i <= 4; ++i) {
      lua_pushstring(L, MV_TEXT("请选择正确的答案"));
      lua_rawseti(L, -2, i);
    }
  }
  for (int i = 0; i < nChoices; ++i) {
    // Slots have a fixed width: the third choice starts at 4125 + 2 * 4102 = 12329. It becomes
    // entry 3 in Lua but is answered as index 2.
    const std::string_view text = q.Text(kAtChoices + static_cast<std::size_t>(i) * kChoiceTextSize, kChoiceTextSize);
    lua_pushlstring(L, text.data(), text.size());
    lua_rawseti(L, -2, i + 1);
  }
  return 2;
}

int CCheatingAuth::lua_AnswerChoice(lua_State* L) {
  CCheatingAuth* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  const lua_Integer nIndex = lua_tointeger(L, 1);
  const bool bConfirm = lua_toboolean(L, 2) != 0;
  // The index counts from 0, so with 3 choices 0 to 2 are sent. lua_tointeger gives 0 for a value
  // that is no number, which would pass for the first choice without the lua_isnumber test.
  if (bConfirm && lua_isnumber(L, 1) && nIndex >= 0 && nIndex < pSelf->ChoiceCount()) {
    pSelf->SendAnswer(1, [&](CByteWriter& w) {
      w.Bytes(2, pSelf->m_question.data() + kAtId, 8).I16(10, 0).I32(12, static_cast<std::int32_t>(nIndex));
    });
  }
  // Ends the countdown even when nothing was sent; otherwise Update could open the dialog again.
  pSelf->m_nAnswerMs = -1;
  return 0;
}

int CCheatingAuth::lua_AnswerText(lua_State* L) {
  CCheatingAuth* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  std::size_t nLength = 0;
  // The type is tested because lua_tolstring would also turn a number into text. The length is
  // counted in bytes.
  const char* szText = lua_type(L, 1) == LUA_TSTRING ? lua_tolstring(L, 1, &nLength) : nullptr;
  if (szText != nullptr && nLength == 4) {
    // The four characters as typed (a '%' included); byte 16 stays 0.
    pSelf->SendAnswer(1, [&](CByteWriter& w) { w.Bytes(2, pSelf->m_question.data() + kAtId, 8).I16(10, 1).Bytes(12, szText, 4); });
  }
  pSelf->m_nAnswerMs = -1;
  return 0;
}

int CCheatingAuth::lua_GetPending(lua_State* L) {
  CCheatingAuth* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  lua_pushinteger(L, pSelf->m_nPending);
  return 1;
}

int CCheatingAuth::lua_SetPending(lua_State* L) {
  CCheatingAuth* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  pSelf->m_nPending = static_cast<int>(lua_tointeger(L, 1));
  return 0;
}

int CCheatingAuth::lua_Refresh(lua_State*) {
  CCheatingAuth* pSelf = Instance();
  // Without chances left no request goes out. Op 2 carries only the head, and the countdown goes
  // on.
  if (pSelf == nullptr || pSelf->m_question[kAtChances] == 0) return 0;
  pSelf->SendAnswer(2, [](CByteWriter&) {});
  return 0;
}

int CCheatingAuth::lua_PlayTimeReached(lua_State* L) {
  CCheatingAuth* pSelf = Instance();
  if (pSelf == nullptr) return 0;
  // The same limit at which Update stops adding, so once this gives 1 it stays 1.
  lua_pushinteger(L, pSelf->m_nPlayMs >= kPlayTimeLimitMs ? 1 : 0);
  return 1;
}

// Closing from the script changes nothing here: the countdown runs on, and Update may show the
// dialog again.
int CCheatingAuth::lua_Nothing(lua_State*) { return 0; }
