// The chaos battlefield's requests, replies and state.
#include "instances/hub/xos/XosBattle.h"

#include <lua.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "framework/ByteReader.h"
#include "framework/Request.h"
#include "instances/hub/core/Realmworks.h"
#include "protocol/hub/Messages.h"

using namespace xos_msg;

namespace {

// Keeps the battlefield's state from server replies and passes it on as UI events and point lists.
// Script calls go out through Send, and answers come back through OnXosMsg, which hands the larger
// ones to OnBattleState, OnLeaders and OnResult. OnBattleState rebuilds the points, both name sets
// and the score lists; OnLeaders and OnResult then read what it left, so they depend on the latest
// state reply. OnEnterMap must run first, because the camp it reads decides which colour counts as
// own. While the battle is active, Update keeps asking for fresh state.
const char* const kImagePaths[CXosBattle::kImages] = {
    "res\\uires\\Activities\\ChaosBattle\\yuanshen_none.gsa", "res\\uires\\Activities\\ChaosBattle\\yuanshen_red.gsa",
    "res\\uires\\Activities\\ChaosBattle\\yuanshen_blue.gsa", "res\\uires\\Activities\\ChaosBattle\\soldier_red.gsa",
    "res\\uires\\Activities\\ChaosBattle\\soldier_blue.gsa",  "res\\uires\\Activities\\ChaosBattle\\leader_red.gsa",
    "res\\uires\\Activities\\ChaosBattle\\leader_blue.gsa",   "res\\uires\\Activities\\ChaosBattle\\fresh.gsa",
    "res\\uires\\Activities\\ChaosBattle\\general.gsa"};

// Replaces the name of a spirit that nobody holds, so the map tooltip still has text to show for
// it.
const char kNoOwner[] = "无归属元神";
constexpr int kRefreshMs = 5000;

CXosBattle* Self() { return CSingleton<CXosBattle>::GetSingleton(); }

// The last four digits of a map id do not matter: 120001 and 129999 both give 12.
bool IsBattleMap(int nMapId) { return nMapId / 10000 == kMapType; }

// The whole argument as a decimal unsigned 64-bit number, 0 when it is not
// one.
std::uint64_t ParseMapId(const char* szText) {
  // strtoull would skip leading blanks and accept a sign, turning "-1" into a huge id, so the
  // first character must be a digit.
  if (szText == nullptr || *szText < '0' || *szText > '9') return 0;
  // strtoull sets errno on overflow but does not clear it on success, so an old error would make a
  // good number look bad.
  errno = 0;
  char* pEnd = nullptr;
  const unsigned long long n = std::strtoull(szText, &pEnd, 10);
  // Text left after the digits fails the whole argument: "12a" stops at 'a' and gives 0, as does a
  // number too large for 64 bits.
  return errno == 0 && pEnd != nullptr && *pEnd == '\0' ? n : 0;
}

}  // namespace

CXosBattle::CXosBattle() {}

CXosBattle::~CXosBattle() { ReleaseImages(); }

// Each pointer is cleared through the reference after its release, so Init and the destructor can
// both call this without releasing an image twice.
void CXosBattle::ReleaseImages() {
  for (IImage*& pImage : m_apImages) {
    if (pImage != nullptr) pImage->Release();
    pImage = nullptr;
  }
}

// Fetches the host modules again at each start. Any of them may come back null, which is why the
// other methods test a module before using it. Without a hub nothing changes.
void CXosBattle::Init() {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr) return;
  m_pUI = pHub->GetUIModule();
  m_pDraw = pHub->GetRenderer();
  m_pNet = pHub->GetNetModule();
  m_pActorMgr = pHub->GetActorMgr();
  m_pGameMap = pHub->GetGameMap();
  m_pRideSystem = pHub->GetRideSystem();
  m_pEffectMgr = pHub->GetEffectMgr();
  m_pActorAttach = pHub->GetActorAttachModule();
  if (m_pUI != nullptr) {
    const int nId = pHub->GetId();
    m_pUI->RegisterScriptFunc("lua_ExitXosQueque", &lua_ExitXosQueque, nId);
    m_pUI->RegisterScriptFunc("lua_EnterXosBattle", &lua_EnterXosBattle, nId);
    m_pUI->RegisterScriptFunc("lua_UpdateXosBattleInfo", &lua_UpdateXosBattleInfo, nId);
    m_pUI->RegisterScriptFunc("lua_AskForEnterPWorld_ChaosBattle", &lua_AskForEnterPWorld_ChaosBattle, nId);
  }
  // A second start must not leak the first start's images.
  ReleaseImages();
  if (m_pDraw != nullptr) {
    // The array index is also the nKind of a map point, so the order of kImagePaths must match the
    // kinds that OnBattleState and OnLeaders assign. Entries 7 and 8 are the icons of the score
    // rows.
    for (int i = 0; i < kImages; ++i) m_apImages[i] = CreateIImageByPath(m_pDraw, kImagePaths[i], 0, 0, 0);
  }
}

// Gives 0 when there is no hub or no clock, since both outputs start at 0.
std::int64_t CXosBattle::ServerSeconds() {
  CRealmworks* pHub = Hub();
  ISync* pClock = pHub != nullptr ? pHub->GetServerClock() : nullptr;
  std::int64_t nSeconds = 0, nMicro = 0;
  if (pClock != nullptr) pClock->GetServerTime(&nSeconds, &nMicro, 0);
  return nSeconds;
}

// ---- requests

void CXosBattle::Send(int nOp, std::uint64_t nMapId) {
  SendRequest(
      m_pNet, hub_msg::kMsgXos,
      [&](CByteWriter& w) {
        w.U8(0, static_cast<std::uint8_t>(nOp));
        // Only the enter request carries a map id; the others consist of the operation byte alone.
        if (nOp == kAskEnter) w.I64(kAskAtMapId, static_cast<std::int64_t>(nMapId));
      },
      login_msg::kMsgBufferSize);
}

int CXosBattle::lua_ExitXosQueque(lua_State*) {
  if (Self() != nullptr) Self()->Send(kAskLeave);
  return 0;
}

int CXosBattle::lua_EnterXosBattle(lua_State* L) {
  // The server refuses map 0: a text that does not parse is sent as 0.
  if (Self() != nullptr && lua_gettop(L) == 1) Self()->Send(kAskEnter, ParseMapId(lua_tostring(L, 1)));
  return 0;
}

int CXosBattle::lua_UpdateXosBattleInfo(lua_State*) {
  if (Self() != nullptr) Self()->Send(kAskRefresh);
  return 0;
}

int CXosBattle::lua_AskForEnterPWorld_ChaosBattle(lua_State*) {
  if (Self() != nullptr) Self()->Send(kAskQueue);
  return 0;
}

// ---- maps and the update

void CXosBattle::OnEnterMap(int nMapId) {
  if (!IsBattleMap(nMapId)) return;
  // The replies only ever raise these three values, so they must start from 0 here or the last
  // battle's scores would stay.
  m_nScoreA = m_nScoreB = m_nBestScore = 0;
  m_bActive = 1;
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  // Without a main actor the previous camp is kept. Camp 4 is red; every other value, including
  // the initial -1, is treated as blue.
  m_nCamp = pMain != nullptr ? pMain->GetAttribute(kCampAttribute) : m_nCamp;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(607, "%d", 0);
}

void CXosBattle::OnLeaveMap(int nMapId) {
  if (!IsBattleMap(nMapId)) return;
  m_bActive = 0;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(611, "%s", "");
}

void CXosBattle::Update(int nElapsedMs) {
  if (m_bActive == 0) return;
  // A negative step counts as 0, so the timer cannot run backwards.
  m_nRefreshMs += std::max(nElapsedMs, 0);
  // The limit must be exceeded, not just met: with steps of 16 ms the request goes out at the
  // 313th step, at 5008 ms.
  if (m_nRefreshMs > kRefreshMs) {
    m_nRefreshMs = 0;
    Send(kAskRefresh);
  }
}

// ---- replies

void CXosBattle::InsertScore(ScoreList& list, const std::string& strName, int nScore, const NameSet& marks) {
  stCBTScoreInfo row;
  row.strName = strName;
  row.nScore = nScore;
  row.nMarked = marks.count(strName) != 0 ? 1 : 0;
  // Keeps the list in falling order by inserting before the first lower score. Equal scores stay
  // in order of arrival: a new 7 put into 9, 7, 5 lands behind the 7 already there. With no lower
  // score the row goes to the end.
  auto it = std::find_if(list.begin(), list.end(), [&](const stCBTScoreInfo& other) { return other.nScore < nScore; });
  list.insert(it, row);
}

void CXosBattle::FireScores(int nRows) {
  if (m_pUI == nullptr) return;
  // Score A is the own camp's and B the other's, while the event expects red first. A blue
  // player's pair is therefore swapped: own 30 against 50 is sent as 50, 30.
  if (IsRedCamp()) {
    m_pUI->FireUIEvent(610, "%d, %d, %d, %d", m_nScoreA, m_nScoreB, nRows, m_nBestScore);
  } else {
    m_pUI->FireUIEvent(610, "%d, %d, %d, %d", m_nScoreB, m_nScoreA, nRows, m_nBestScore);
  }
}

void CXosBattle::OnXosMsg(const char* pPayload) {
  if (pPayload == nullptr) return;
  // The payload must hold at least kXosReplySize bytes, as the reader is given that size whatever
  // the reply type.
  const CByteReader reply(pPayload, hub_msg::kXosReplySize);
  switch (reply.U8(kAtType)) {
    case 1:
      if (m_pUI != nullptr) m_pUI->FireUIEvent(607, "%d", 1);
      break;
    case 3: {
      char szId[100];
      // The id is 64 bits wide and goes out as quoted decimal text, the form ParseMapId reads
      // back. The longest value has 20 digits, well within the buffer.
      std::snprintf(szId, sizeof szId, "%llu", static_cast<unsigned long long>(reply.U64(kAtMapId)));
      if (m_pUI != nullptr) m_pUI->FireUIEvent(607, "%d, '%s'", 1, szId);
      break;
    }
    case 4:
    case 5: {
      const std::int64_t nStart = reply.I32(reply.U8(kAtType) == 4 ? kAtStartA : kAtStartB);
      const int nSpan = reply.U8(kAtType) == 5 && !m_setRedNames.empty() ? 1800 : 5400;
      // The time left is the span minus the seconds since the start: with a span of 5400 and a
      // start 600 seconds ago, 4800 remain. Type 5 uses the span of 1800 once the red name set is
      // filled. The result goes below 0 when the span has passed.
      const std::int64_t nLeft = nSpan - (ServerSeconds() - nStart);
      if (m_pUI != nullptr) {
        m_pUI->FireUIEvent(609, "%d, %d", 1, static_cast<int>(std::clamp<std::int64_t>(nLeft, INT_MIN, INT_MAX)));
      }
      break;
    }
    case 6:
      // Taking the maximum keeps a smaller value in a reply from lowering a score already shown.
      m_nScoreA = std::max<std::int32_t>(m_nScoreA, reply.U16(kAtScoreA));
      m_nBestScore = std::max<std::int32_t>(m_nBestScore, reply.U16(kAtBest));
      FireScores(static_cast<int>(std::max(m_lstOwnScores.size(), m_lstEnemyScores.size())));
      break;
    case 7: OnBattleState(reply); break;
    case 9: OnResult(reply); break;
    case 10: OnLeaders(reply); break;
    default: break;
  }
}

// Rebuilds everything from one reply, and the order matters. The spirits fill the name sets first,
// since the player, actor and score steps test against them; the own name is read before the own
// score rows that look for it.
void CXosBattle::OnBattleState(const CByteReader& reply) {
  m_lstPoints.clear();
  m_setRedNames.clear();
  m_setBlueNames.clear();
  m_lstOwnScores.clear();
  m_lstEnemyScores.clear();
  m_nScoreA = std::max<std::int32_t>(m_nScoreA, reply.U16(kAtOwnScore));
  m_nScoreB = std::max<std::int32_t>(m_nScoreB, reply.U16(kAtOtherScore));

  const int nSpirits = CByteReader::ClampCount(reply.U8(kAtSpiritCount), kMaxSpirits);
  for (int i = 0; i < nSpirits; ++i) {
    const std::size_t nAt = kAtSpirits + static_cast<std::size_t>(i) * kSpiritSize;
    // A record that does not fit whole in the reply ends the list, and the points read so far
    // stay.
    if (!reply.Has(nAt, kSpiritSize)) break;
    stXosPoint point;
    point.strName = reply.TextString(nAt, kNameSize);
    point.x = reply.I32(nAt + kAtX);
    point.y = reply.I32(nAt + kAtY);
    // Turns the server's kind into an image index and notes the holder's camp. Server kind 1, for
    // example, becomes 5, the red leader image, and kind 4 becomes 2, the blue spirit image.
    switch (reply.U8(nAt + kAtKind)) {
      case 0: point.strName = kNoOwner; point.nKind = 0; break;
      case 1: point.nKind = 5; m_setRedNames.insert(point.strName); break;
      case 2: point.nKind = 1; m_setRedNames.insert(point.strName); break;
      case 3: point.nKind = 6; m_setBlueNames.insert(point.strName); break;
      case 4: point.nKind = 2; m_setBlueNames.insert(point.strName); break;
      // Continues the for loop, so a record of unknown kind adds no point.
      default: continue;
    }
    m_lstPoints.push_back(std::move(point));
  }

  const NameSet& own = OwnNames();
  const NameSet& other = OtherNames();
  const int nPlayers = CByteReader::ClampCount(reply.U8(kAtPlayerCount), kMaxPlayers);
  for (int i = 0; i < nPlayers; ++i) {
    const std::size_t nAt = kAtPlayers + static_cast<std::size_t>(i) * kPlayerSize;
    std::string strName = reply.TextString(nAt, kNameSize);
    // Holders already have a point from the spirit list; a second one would draw a soldier over
    // it.
    if (own.count(strName) != 0) continue;
    m_lstPoints.push_back({std::move(strName), reply.I32(nAt + kAtX), reply.I32(nAt + kAtY), IsRedCamp() ? 3 : 4});
  }

  if (m_pActorMgr != nullptr) {
    const int nCount = m_pActorMgr->CollectActors(8193, 8193, 1);
    for (int i = 0; i < nCount; ++i) {
      IActor* pActor = m_pActorMgr->GetCollectedActor(i);
      const char* szName = pActor != nullptr ? pActor->GetName() : nullptr;
      // Nameless actors are skipped, and so are the other camp's holders, who already have a
      // spirit or leader point.
      if (szName == nullptr || *szName == '\0' || other.count(szName) != 0) continue;
      stXosPoint point;
      point.strName = std::string(szName).substr(0, kNameSize - 1);
      pActor->GetPosition(&point.x, &point.y);
      // Collected actors get the other camp's soldier image, the reverse of the players listed in
      // the reply.
      point.nKind = IsRedCamp() ? 4 : 3;
      m_lstPoints.push_back(std::move(point));
    }
    // Read at every state: the character may have changed since the last.
    IActor* pMain = m_pActorMgr->GetMainActor();
    m_strOwnName = pMain != nullptr && pMain->GetName() != nullptr ? pMain->GetName() : "";
  }

  const int nOwnRows = CByteReader::ClampCount(reply.U8(kAtOwnCount), kMaxScoreRows);
  for (int i = 0; i < nOwnRows; ++i) {
    const std::size_t nAt = kAtOwnRows + static_cast<std::size_t>(i) * kScoreRowSize;
    const std::string strName = reply.TextString(nAt, kNameSize);
    const int nScore = reply.I16(nAt + kAtRowScore);
    InsertScore(m_lstOwnScores, strName, nScore, own);
    // The own row can raise the best score as well, besides the value that reply type 6 brings.
    if (!m_strOwnName.empty() && strName == m_strOwnName) m_nBestScore = std::max(m_nBestScore, nScore);
  }
  const int nOtherRows = CByteReader::ClampCount(reply.U8(kAtOtherCount), kMaxScoreRows);
  for (int i = 0; i < nOtherRows; ++i) {
    const std::size_t nAt = kAtOtherRows + static_cast<std::size_t>(i) * kScoreRowSize;
    InsertScore(m_lstEnemyScores, reply.TextString(nAt, kNameSize), reply.I16(nAt + kAtRowScore), other);
  }
  FireScores(std::max(nOwnRows, nOtherRows));
}

// Moves leaders that already have a point and switches them to the leader image. A leader whose
// name matches no point is not added to the list or to a name set; unowned spirits are appended
// directly.
void CXosBattle::OnLeaders(const CByteReader& reply) {
  std::map<std::string, stXosPoint> leaders;  // by name, the last record wins
  const int nCount = CByteReader::ClampCount(reply.U8(kAtLeaderCount), kMaxSpirits);
  for (int i = 0; i < nCount; ++i) {
    const std::size_t nAt = kAtLeaders + static_cast<std::size_t>(i) * kSpiritSize;
    if (!reply.Has(nAt, kSpiritSize)) break;
    const int nKind = reply.U8(nAt + kAtKind);
    const stXosPoint record{reply.TextString(nAt, kNameSize), reply.I32(nAt + kAtX), reply.I32(nAt + kAtY), nKind};
    if (nKind == 0) {
      m_lstPoints.push_back({kNoOwner, record.x, record.y, 0});
    } else if (nKind == 1 || nKind == 3) {
      leaders[record.strName] = record;
    }
  }
  for (stXosPoint& point : m_lstPoints) {
    auto it = leaders.find(point.strName);
    if (it == leaders.end()) continue;
    point.x = it->second.x;
    point.y = it->second.y;
    const bool bRed = it->second.nKind == 1;
    // Server kind 1 means a red leader and gets image 5; kind 3 is blue and gets 6.
    point.nKind = bRed ? 5 : 6;
    (bRed ? m_setRedNames : m_setBlueNames).insert(point.strName);
  }
  if (m_pUI != nullptr) {
    // Fired only when the own character is in its camp's name set, with 1 for red and 0 for blue.
    if (OwnNames().count(m_strOwnName) != 0) m_pUI->FireUIEvent(612, "%d", IsRedCamp() ? 1 : 0);
    m_pUI->FireUIEvent(609, "%d, %d", 1, 1800);
  }
  // Must follow the loop above, which adds the leaders to the name sets tested here.
  ShowMarkedActors();
}

void CXosBattle::ShowMarkedActors() {
  if (m_pActorMgr == nullptr) return;
  const int nCount = m_pActorMgr->CollectActors(1, 0, 0);
  for (int i = 0; i < nCount; ++i) {
    IActor* pActor = m_pActorMgr->GetCollectedActor(i);
    const char* szName = pActor != nullptr ? pActor->GetName() : nullptr;
    if (szName != nullptr && (m_setRedNames.count(szName) != 0 || m_setBlueNames.count(szName) != 0)) {
      pActor->SetCampMark(0);
    }
  }
}

// Applies the test of ShowMarkedActors to a single actor, so one that changes between leader
// replies is marked too.
void CXosBattle::OnActorChanged(int nActorId) {
  if (m_bActive == 0 || m_pActorMgr == nullptr) return;
  IActor* pActor = m_pActorMgr->GetActor(nActorId);
  const char* szName = pActor != nullptr ? pActor->GetName() : nullptr;
  if (szName != nullptr && (m_setRedNames.count(szName) != 0 || m_setBlueNames.count(szName) != 0)) {
    pActor->SetCampMark(0);
  }
}

void CXosBattle::OnResult(const CByteReader& reply) {
  m_lstRedResult.clear();
  m_lstBlueResult.clear();
  const int nRed = CByteReader::ClampCount(reply.U8(kAtRedCount), kMaxResultRows);
  const int nBlue = CByteReader::ClampCount(reply.U8(kAtBlueCount), kMaxResultRows);
  for (int i = 0; i < nRed; ++i) {
    const std::size_t nAt = kAtRedRows + static_cast<std::size_t>(i) * kScoreRowSize;
    // The lists here go by colour, not by own and other camp. Icons follow the name sets as the
    // last state or leader reply left them.
    InsertScore(m_lstRedResult, reply.TextString(nAt, kNameSize), reply.I16(nAt + kAtRowScore), m_setRedNames);
  }
  for (int i = 0; i < nBlue; ++i) {
    const std::size_t nAt = kAtBlueRows + static_cast<std::size_t>(i) * kScoreRowSize;
    InsertScore(m_lstBlueResult, reply.TextString(nAt, kNameSize), reply.I16(nAt + kAtRowScore), m_setBlueNames);
  }
  if (m_pUI != nullptr) {
    m_pUI->FireUIEvent(608, "%d, %d, %d, %d", reply.U8(kAtRedWon) == 1 ? 1 : 0, reply.U8(kAtBlueWon) == 1 ? 1 : 0,
                       nRed, nBlue);
    m_pUI->FireUIEvent(609, "%d, %d", 0, 0);
  }
}

// ---- the map views' points

int CXosBattle::GetXosMapPoints(stMapPoint* pPoints, int nMax) {
  // A null buffer asks for the size. That count includes unowned spirits, which the copy below
  // leaves out, so it is an upper bound for the number written.
  if (pPoints == nullptr) return static_cast<int>(m_lstPoints.size());
  int nWritten = 0;
  for (const stXosPoint& point : m_lstPoints) {
    if (nWritten >= nMax) break;
    if (point.nKind == 0) continue;
    stMapPoint out = MakeMapPoint(4, 2, point.x, point.y, point.strName.c_str(), 0);
    out.nId = 1;
    pPoints[nWritten++] = out;
  }
  return nWritten;
}
