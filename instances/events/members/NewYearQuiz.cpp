// The member's start, the climbing panel, the quiz and its script
// functions; the dice roll is in NewYearQuizRoll.cpp.
#include "instances/events/members/NewYearQuiz.h"

#include <lua.hpp>

#include "framework/ByteReader.h"
#include "framework/Unscrambler.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/ui/GameUI.h"
#include "host/world/ActivityHostModules.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/members/NewYearQuizTexts.h"
#include "protocol/Keys.h"
#include "protocol/events/Messages.h"

using namespace events_msg;

namespace {
constexpr int kOnNewYearQuizForMe = 226;
constexpr int kOnNewYearQuizShowResult = 227;
constexpr int kOnNewYearClimbingShow = 228;
constexpr int kOnNewYearClimbingInfo = 229;
constexpr int kQueryMs = 5000;
constexpr int kDisplayMs = 1000;
constexpr int kPictureFrameMs = 100;
}  // namespace

CNewYearQuiz::CNewYearQuiz() {}
// Only the two strips need freeing by hand; the picture set is a member with its own destructor.
CNewYearQuiz::~CNewYearQuiz() { ReleaseDieImages(); }

void CNewYearQuiz::ReleaseDieImages() {
  // Walks over the addresses of the two pointers, so that nulling reaches the members themselves.
  // Init and the destructor both come here, and a pointer left set would be released twice.
  for (IImage** ppImage : {&m_pRollImage, &m_pFaceImage}) {
    if (*ppImage != nullptr) (*ppImage)->Release();
    *ppImage = nullptr;
  }
}

// Collects the host services, some of which may be missing; the tables and the script part are set
// up only when the services they need are there.
void CNewYearQuiz::Init() {
  m_pUI = hub_services::UI();
  m_pNet = hub_services::Net();
  m_pTips = hub_services::Tips();
  m_pTables = hub_services::Tables();
  m_pRenderer = hub_services::Renderer();
  CRealmworks* pHub = hub_services::Hub();
  m_pTexts = pHub != nullptr ? FindModuleQuiet<ITextStore>(pHub->GetKernel(), MV_KEY(kTextStore)) : nullptr;
  if (m_pUI != nullptr && m_pRenderer != nullptr) {
    m_pScript = m_pUI->GetScript();
    // A second start makes the strips afresh rather than adding to them.
    ReleaseDieImages();
    m_pRollImage = CreateIImageByPath(m_pRenderer, newyear_texts::RollStrip(), 0, 0, 0);
    m_pFaceImage = CreateIImageByPath(m_pRenderer, newyear_texts::FaceStrip(), 0, 0, 0);
    hub_services::RegisterScript(m_pUI, "lua_GetNewYearQuizForMeInfo", &CNewYearQuiz::lua_GetNewYearQuizForMeInfo);
    hub_services::RegisterScript(m_pUI, "lua_SelNewYearQuizOption", &CNewYearQuiz::lua_SelNewYearQuizOption);
  }
  if (m_pTables != nullptr) {
    m_pNpcTable = m_pTables->GetTable(kNpcTable);
    m_pQuizTable = m_pTables->GetTable(kQuizTable);
  }
}

void CNewYearQuiz::Update(int nElapsedMs) {
  UpdateDie(nElapsedMs);
  UpdatePicture(nElapsedMs);
  UpdateClimbing(nElapsedMs);
}

// ---- climbing

void CNewYearQuiz::SendClimbingQuery() {
  CEventRequest request(m_pNet);
  request.Body().U8(0, kGroupActivityOp).U16(kClimbingReqAtSubOp, kSubOpClimbing);
  request.Send(kMsgActivity);
}

void CNewYearQuiz::ShowClimbingInfo(std::int64_t nTime) {
  if (m_pUI == nullptr) return;
  // The panel counts tower floors from 1: 40 is shown as 1 and 59 as 20.
  m_pUI->FireUIEvent(kOnNewYearClimbingInfo, newyear_texts::ClimbingInfoFormat(), m_nFloor - 39,
                     Clamped(nTime), m_nClimbSecond);
}

// Decides from the number alone whether the player is on the tower. Values 40 to 59 show the panel
// and ask for the time at once; anything else hides it and clears the time and floor, which also
// stops UpdateClimbing.
void CNewYearQuiz::SetClimbingFloor(EventParam nParam2) {
  if (nParam2 >= 40 && nParam2 <= 59) {
    m_nFloor = static_cast<int>(nParam2);
    SendClimbingQuery();
    if (m_pUI != nullptr) m_pUI->FireUIEvent(kOnNewYearClimbingShow, newyear_texts::FlagFormat(), 1);
    return;
  }
  if (m_pUI != nullptr) m_pUI->FireUIEvent(kOnNewYearClimbingShow, newyear_texts::FlagFormat(), 0);
  m_nClimbTime = 0;
  m_nClimbSecond = 0;
  m_nFloor = 0;
}

void CNewYearQuiz::OnFloorEvent(const char* pPayload) {
  if (pPayload == nullptr) return;
  SetClimbingFloor(CByteReader(pPayload, hub_msg::kFloorReplySize).U16(kFloorAt));
}

void CNewYearQuiz::OnActivityMsg(const char* pPayload) {
  // An answer that arrives after the player has left the tower is dropped; it would otherwise
  // refill the values SetClimbingFloor has just cleared.
  if (pPayload == nullptr || m_pUI == nullptr || !OnTower()) return;
  // The payload starts past the reply's header, so the reader's limit is the full size less that
  // part.
  const CByteReader data(pPayload, kActivityReplySize - kOpReplyAtOp);
  m_nClimbTime = data.I32(kClimbingAtTime);
  m_nClimbSecond = data.U16(kClimbingAtSecond);
  ShowClimbingInfo(m_nClimbTime);
}

void CNewYearQuiz::UpdateClimbing(int nElapsedMs) {
  if (!OnTower()) return;
  // Subtracted in 64 bits and clamped, since a very long frame could carry the int past its lower
  // end.
  m_nQueryTimer = Clamped(static_cast<std::int64_t>(m_nQueryTimer) - nElapsedMs);
  m_nDisplayTimer = Clamped(static_cast<std::int64_t>(m_nDisplayTimer) - nElapsedMs);
  // The timer is set back to the full period rather than caught up, so a frame of 20 seconds sends
  // one query and not four.
  if (m_nQueryTimer < 0) {
    m_nQueryTimer = kQueryMs;
    SendClimbingQuery();
  }
  if (m_nDisplayTimer < 0) {
    m_nDisplayTimer = kDisplayMs;
    // The shown time runs on between the server's answers.
    ShowClimbingInfo((kQueryMs - static_cast<std::int64_t>(m_nQueryTimer)) / 1000 + m_nClimbTime);
  }
}

// ---- the quiz

void CNewYearQuiz::OnQuizReply(const char* pPayload) {
  if (pPayload == nullptr || m_pUI == nullptr) return;
  const CByteReader reply(pPayload, hub_msg::kQuizReplySize);
  // Message 52 also carries the activity bundle's exam; only this marker is ours.
  if (reply.I16(kQuizAtMarker) != kQuizMarker) return;
  // The result is tested together with the operation for an assignment or a right answer, while a
  // wrong answer is known by its result code alone. Other combinations change nothing.
  const std::int32_t nResult = reply.I32(kQuizAtResult);
  const int nOp = reply.U8(kQuizAtOp);
  if (nResult == 0 && nOp == kQuizAssigned) {
    // The id stays after a verdict, until the next assignment, so both script functions keep
    // working on the same question.
    m_nQuizId = reply.I32(kQuizAtId);
    m_pUI->FireUIEvent(kOnNewYearQuizForMe, newyear_texts::FlagFormat(), 1);
  } else if (nResult == 0 && nOp == kQuizRight) {
    StartPicture(true);
    m_pUI->FireUIEvent(kOnNewYearQuizShowResult, newyear_texts::FlagFormat(), 1);
  } else if (nResult == kQuizWrong) {
    StartPicture(false);
    m_pUI->FireUIEvent(kOnNewYearQuizShowResult, newyear_texts::FlagFormat(), 0);
  }
}

void CNewYearQuiz::StartPicture(bool bRight) {
  // Set to not playing before the load, so a picture that cannot be loaded leaves nothing for the
  // update and drawing to run on.
  m_nPictureFrame = -1;
  m_picture.Release();
  m_picture.Add(m_pRenderer, bRight ? newyear_texts::RightPicture() : newyear_texts::WrongPicture());
  if (m_picture.At(0) != nullptr) {
    m_nPictureFrame = 0;
    m_nPictureTimer = kPictureFrameMs;
  }
}

void CNewYearQuiz::UpdatePicture(int nElapsedMs) {
  IImage* pPicture = m_picture.At(0);
  // Past the last frame the counter rests here until DrawPicture pulls it back to the last one.
  if (pPicture == nullptr || m_nPictureFrame < 0 || m_nPictureFrame >= pPicture->GetFrameCount()) return;
  m_nPictureTimer = Clamped(static_cast<std::int64_t>(m_nPictureTimer) - nElapsedMs);
  if (m_nPictureTimer < 0) {
    m_nPictureTimer = kPictureFrameMs;
    ++m_nPictureFrame;
  }
}

int CNewYearQuiz::lua_GetNewYearQuizForMeInfo(lua_State* L) {
  if (!HasArgCount(L, 0)) return 0;
  CNewYearQuiz* pSelf = GetSingleton();
  // The row is looked up only with a question assigned and the table present; in the other cases
  // the script gets nil instead of a table.
  const void* pRow = pSelf != nullptr && pSelf->m_nQuizId != 0 && pSelf->m_pQuizTable != nullptr
                         ? pSelf->m_pQuizTable->Find(pSelf->m_nQuizId, 4)
                         : nullptr;
  IScript* pScript = pSelf != nullptr ? pSelf->m_pScript : nullptr;
  if (!PushTableOrNil(L, pRow != nullptr && pScript != nullptr)) return 1;
  const int nRowSize = pSelf->m_pQuizTable->GetRowSize();
  // A row size of zero or less gives an empty reader instead of wrapping to a huge unsigned
  // length.
  const CByteReader row(pRow, nRowSize > 0 ? static_cast<std::size_t>(nRowSize) : 0);
  for (int i = 0; i < kQuizTexts; ++i) {
    // The row holds references into the text store, four bytes apart: text 2 lies at kQuizAtTexts
    // + 8.
    const std::int32_t nRef = row.I32(kQuizAtTexts + 4 * static_cast<std::size_t>(i));
    const char* szText = pSelf->m_pTexts != nullptr ? pSelf->m_pTexts->GetText(nRef) : nullptr;
    // A text that cannot be found is passed as an empty string, so the table has every key.
    pScript->SetString(L, newyear_texts::QuizKey(i), szText != nullptr ? szText : "", -1);
  }
  return 1;
}

int CNewYearQuiz::lua_SelNewYearQuizOption(lua_State* L) {
  if (!HasArgCount(L, 1)) return 0;
  CNewYearQuiz* pSelf = GetSingleton();
  // Without an assigned question there is nothing to answer.
  if (pSelf != nullptr && pSelf->m_nQuizId != 0) {
    CEventRequest request(pSelf->m_pNet);
    request.Body().U8(0, kQuizOpAnswer).I32(kQuizReqAtId, pSelf->m_nQuizId).I32(kQuizReqAtOption, TruncatedIntArg(L, 1));
    request.Send(kMsgQuiz);
  }
  return 1;
}
