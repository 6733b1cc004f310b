#include "harness/packs/maps/MapsServices.h"

#include <cstdarg>
#include <iterator>

#include "harness/core/Format.h"

namespace harness {

bool CTeamStandIn::IsMember(int nLow, int nHigh) {
  // Both halves go through uint32 first, so a negative low half cannot sign-extend over the high
  // one: low -1 and high 1 give 0x1FFFFFFFF. Widening before the shift keeps the high bits.
  const std::int64_t nKey = static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(nHigh)) << 32 |
                                                      static_cast<std::uint32_t>(nLow));
  for (const auto& member : m_members) {
    if (member.second.nKey == nKey) return true;
  }
  return false;
}

// Copies the current values into a record kept per actor id, so repeated calls return the same
// object, refreshed. SetTeam leaves these records alone, so an older pointer stays valid but keeps
// its old values until the next call.
ITeamMember* CTeamStandIn::GetMember(int nActorId) {
  auto it = m_members.find(nActorId);
  if (it == m_members.end() || !it->second.bReadable) return nullptr;
  CTeamMemberStandIn& record = m_records[nActorId];
  record.m_nKey = it->second.nKey;
  record.m_nLine = static_cast<std::uint8_t>(it->second.nLine);
  record.m_bLeader = it->second.bLeader;
  // A member without a person entry gets an empty one here, hence an empty name and level 0.
  const stPerson& person = m_people[nActorId];
  record.m_strName = person.strName;
  record.m_nLevel = person.nLevel;
  return &record;
}

ITeamMember* CTeamStandIn::GetMemberAt(int i) {
  // The bound is the size of the member map, not the separately set member count. An unreadable
  // member still takes up an index and yields null.
  if (i < 0 || i >= static_cast<int>(m_members.size())) return nullptr;
  auto it = m_members.begin();
  std::advance(it, i);
  return GetMember(it->first);
}

bool CTeamStandIn::HasMember(std::int64_t nKey) {
  for (const auto& entry : m_members) {
    if (entry.second.nKey == nKey) return true;
  }
  return false;
}

void CTeamStandIn::SetTeam(bool bHasTeam, bool bActive, int nMemberCount, std::map<int, stMember> members,
                           int nState, std::map<int, stPerson> people) {
  m_nState = nState;
  m_people = std::move(people);
  m_bHasTeam = bHasTeam;
  m_bActive = bActive;
  m_nMemberCount = nMemberCount;
  m_members = std::move(members);
}

void CPathModuleStandIn::NavigateTo(int nMapId, int nPacked, int nKind, int nId, int nFlag) {
  // Unsigned, so the shift brings in zeros; the int16 casts then restore each half's sign. For
  // example, 0x0064FFFE is recorded as x 100 and y -2.
  const std::uint32_t n = static_cast<std::uint32_t>(nPacked);
  Call("NavigateTo")
      .Int("map", nMapId)
      .Int("packed", nPacked)
      .Int("x", static_cast<std::int16_t>(n >> 16))
      .Int("y", static_cast<std::int16_t>(n & 0xFFFF))
      .Int("kind", nKind)
      .Int("id", nId)
      .Int("flag", nFlag);
}

void CMiniMapStandIn::DrawMap(bool bRefresh, int x, int y, int nSrcX, int nSrcY, int nWidth, int nHeight,
                              std::uint32_t nTint, float fZoom, IDrawDevice*, std::uint32_t nBack) {
  Call("DrawMap")
      .Int("refresh", bRefresh)
      .Int("x", x)
      .Int("y", y)
      .Int("srcx", nSrcX)
      .Int("srcy", nSrcY)
      .Int("w", nWidth)
      .Int("h", nHeight)
      .Int("tint", nTint)
      .Real("zoom", fZoom)
      .Int("back", nBack);
}

bool CIconPictureStandIn::IsReady(float) { return m_factory.Fixture(m_nIconId).bReady; }

// The frame is refilled from the fixture on each call and shared by all calls on this picture, so
// a later call overwrites what an earlier pointer shows.
const stIconFrame* CIconPictureStandIn::GetFrameRecord(int, int) {
  const CIconFactoryStandIn::stIconFixture& fixture = m_factory.Fixture(m_nIconId);
  m_frame.nWidth = fixture.nWidth;
  m_frame.nHeight = fixture.nHeight;
  m_frame.pImageData = &m_nIconId;
  return &m_frame;
}

void CIconObjectStandIn::SetIconId(int nIconId) {
  m_factory.Recorder().Call("IconFactory", "SetIconId").Int("icon", nIconId);
  // Frees the previous picture, so pointers from an earlier GetPicture or GetFrameRecord dangle
  // after this. Before the first call GetPicture returns null.
  m_pPicture = std::make_unique<CIconPictureStandIn>(m_factory, nIconId);
}

IIconObject* CIconFactoryStandIn::Create(const char* szKind) {
  m_recorder.Call("IconFactory", "Create").Text("kind", szKind ? szKind : "");
  // Held by unique_ptr so that growth of the vector does not move objects already handed out.
  m_objects.push_back(std::make_unique<CIconObjectStandIn>(*this));
  return m_objects.back().get();
}

const CIconFactoryStandIn::stIconFixture& CIconFactoryStandIn::Fixture(int nIconId) const {
  static const stIconFixture s_default;
  auto it = m_fixtures.find(nIconId);
  return it != m_fixtures.end() ? it->second : s_default;
}

void CDebugLogStandIn::Print(const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  const std::string strText = FormatV(szFormat != nullptr ? szFormat : "", args);
  va_end(args);
  Call("Print").Text("text", strText);
}

std::int64_t CDebugLogStandIn::FindPlayerByIds(int nIdA, int nIdB, int* pOnline) {
  Call("FindPlayerByIds").Int("a", nIdA).Int("b", nIdB);
  // Written even when the id answered is 0. Both player lookups share the one "Online" answer.
  if (pOnline != nullptr) *pOnline = Int("Online", 1);
  return static_cast<std::int64_t>(m_answers.Get("FindPlayerByIds", 0));
}

const char* CDebugLogStandIn::GetPlayerName(std::int64_t nPlayerId) {
  Call("GetPlayerName").Int("id", nPlayerId);
  return Text("GetPlayerName");
}

void CDebugLogStandIn::AnswerRelation(std::int64_t nPlayerId, int nAccepted, int nFlag) {
  Call("AnswerRelation").Int("id", nPlayerId).Int("accepted", nAccepted).Int("flag", nFlag);
}

std::int64_t CDebugLogStandIn::FindPlayerByName(const char* szName, int* pOnline, int nFlag) {
  Call("FindPlayerByName").Text("name", szName != nullptr ? szName : "").Int("flag", nFlag);
  if (pOnline != nullptr) *pOnline = Int("Online", 1);
  return static_cast<std::int64_t>(m_answers.Get("FindPlayerByName", 0));
}

}  // namespace harness
