#pragma once
// Host modules the map views find beside the common ones: the team, NPC
// marks, the path module, the mini-map, the area marker, the debug log, the
// form switch, the guild module, the tooltip module and the icon factory.
// Each records its calls under its key (protocol/Keys.h).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/core/AnswerService.h"
#include "host/core/DebugLog.h"
#include "host/ui/Icons.h"
#include "host/world/ActorParts.h"
#include "host/world/AreaMarker.h"
#include "host/world/Guild.h"
#include "host/world/MiniMap.h"
#include "host/world/NpcMarks.h"
#include "host/world/PathModule.h"
#include "host/world/Team.h"

namespace harness {

class CTeamMemberStandIn : public ITeamMember {
 public:
  std::int64_t GetUniqueKey() override { return m_nKey; }
  void GetInfo(stTeamMemberInfo* pOut) override {
    if (pOut == nullptr) return;
    *pOut = stTeamMemberInfo{};
    pOut->nInstanceLine = m_nLine;
  }
  const char* GetName() override { return m_strName.c_str(); }
  int GetLevel() override { return m_nLevel; }
  bool IsLeader() override { return m_bLeader; }
  std::int64_t m_nKey = 0;
  std::uint8_t m_nLine = 0;
  std::string m_strName;
  int m_nLevel = 0;
  bool m_bLeader = false;
};

// No team until a test makes one; members by actor id, with a record that
// can be made unreadable.
class CTeamStandIn : public TAnswerService<ITeamModule>, public ITeam {
 public:
  using TAnswerService::TAnswerService;
  ITeam* GetTeam() override { return m_bHasTeam ? this : nullptr; }
  int GetMemberCount() override { return m_nMemberCount; }
  int IsActive() override { return m_bActive ? 1 : 0; }
  bool IsMember(int nActorId) override { return m_members.count(nActorId) != 0; }
  // By a member's key (its character's 64-bit id).
  bool IsMember(int nLow, int nHigh) override;
  ITeamMember* GetMember(int nActorId) override;
  const char* GetLeaderName() override { return m_strLeader.empty() ? nullptr : m_strLeader.c_str(); }
  // In actor-id order.
  ITeamMember* GetMemberAt(int i) override;
  bool HasMember(std::int64_t nKey) override;
  int GetState() override { return m_nState; }

  struct stMember {
    std::int64_t nKey = 0;
    int nLine = 0;
    bool bReadable = true;
    bool bLeader = false;
  };
  // What the hub's members read of a member besides its key.
  struct stPerson {
    std::string strName;
    int nLevel = 0;
  };
  // Empty: no leader name.
  void SetLeaderName(std::string strName) { m_strLeader = std::move(strName); }
  void SetTeam(bool bHasTeam, bool bActive, int nMemberCount, std::map<int, stMember> members, int nState = 0,
               std::map<int, stPerson> people = {});
  void Reset() {
    SetTeam(false, true, 0, {});
    m_strLeader.clear();
  }

 private:
  bool m_bHasTeam = false;
  bool m_bActive = true;
  int m_nMemberCount = 0;
  int m_nState = 0;
  std::map<int, stMember> m_members;
  std::map<int, stPerson> m_people;
  std::map<int, CTeamMemberStandIn> m_records;
  std::string m_strLeader;
};

// "GetMark<npc id>": the mark of an NPC (0 none).
class CNpcMarkStandIn : public TAnswerService<INpcMarkModule> {
 public:
  using TAnswerService::TAnswerService;
  int GetMark(int nNpcId) override { return Int("GetMark" + std::to_string(nNpcId)); }
};

class CPathModuleStandIn : public TAnswerService<IPathModule> {
 public:
  using TAnswerService::TAnswerService;
  bool HasPath() override { return m_bHasPath; }
  int GetPointCount() override { return static_cast<int>(m_points.size()); }
  const stWorldPos* GetPoint(int i) override {
    return i >= 0 && i < GetPointCount() ? &m_points[static_cast<std::size_t>(i)] : nullptr;
  }
  // Recorded with the packed target taken apart again (x, y).
  void NavigateTo(int nMapId, int nPacked, int nKind, int nId, int nFlag) override;
  // "GetTargetKind<type>"; the type itself when unset.
  int GetTargetKind(int nPointType) override {
    return Int("GetTargetKind" + std::to_string(nPointType), nPointType);
  }
  void SetPath(bool bHasPath, std::vector<stWorldPos> points) {
    m_bHasPath = bHasPath;
    m_points = std::move(points);
  }

 private:
  bool m_bHasPath = false;
  std::vector<stWorldPos> m_points;
};

// A map of 6400 x 4800 world units at 10 units per radar pixel until a
// test sets another (or none).
class CMiniMapStandIn : public TAnswerService<IMiniMap> {
 public:
  using TAnswerService::TAnswerService;
  const stMiniMapInfo* GetMapInfo() override { return m_bHasMap ? &m_info : nullptr; }
  void DrawMap(bool bRefresh, int x, int y, int nSrcX, int nSrcY, int nWidth, int nHeight, std::uint32_t nTint,
               float fZoom, IDrawDevice* pDevice, std::uint32_t nBack) override;
  void SetMap(bool bHasMap, const stMiniMapInfo& info) {
    m_bHasMap = bHasMap;
    m_info = info;
  }
  void Reset() { SetMap(true, DefaultInfo()); }
  static stMiniMapInfo DefaultInfo() { return {0, 6400, 4800, 10.0f, 10.0f}; }

 private:
  bool m_bHasMap = true;
  stMiniMapInfo m_info = DefaultInfo();
};

class CAreaMarkerStandIn : public TAnswerService<IAreaMarker> {
 public:
  using TAnswerService::TAnswerService;
  bool IsActive() override { return m_bActive; }
  const stAreaMark* GetRecord() override { return m_bActive ? &m_mark : nullptr; }
  void SetArea(bool bActive, int nRadius, int x, int y) {
    m_bActive = bActive;
    m_mark = stAreaMark{};
    m_mark.nRadius = static_cast<std::int16_t>(nRadius);
    m_mark.nX = x;
    m_mark.nY = y;
  }

 private:
  bool m_bActive = false;
  stAreaMark m_mark;
};

// "GetRefreshDelay".
// "Print" is recorded with its text; "FindPlayerByIds" and
// "FindPlayerByName" answer the id (0: unknown) and "Online" the online
// flag (1 when unset).
class CDebugLogStandIn : public TAnswerService<IDebugLog> {
 public:
  using TAnswerService::TAnswerService;
  int GetRefreshDelay() override { return Int("GetRefreshDelay"); }
  void Print(const char* szFormat, ...) override MV_PRINTF_METHOD(2, 3);
  std::int64_t FindPlayerByIds(int nIdA, int nIdB, int* pOnline) override;
  std::int64_t FindPlayerByName(const char* szName, int* pOnline, int nFlag) override;
  // "GetPlayerName" answers the text; "AnswerRelation" is recorded.
  const char* GetPlayerName(std::int64_t nPlayerId) override;
  void AnswerRelation(std::int64_t nPlayerId, int nAccepted, int nFlag) override;
};

// "IsEnabled".
class CFormSwitchStandIn : public TAnswerService<IFormSwitch> {
 public:
  using TAnswerService::TAnswerService;
  bool IsEnabled() override { return Int("IsEnabled") != 0; }
};

// "HasGuild" (1: the player has one) and "GetName".
class CGuildStandIn : public TAnswerService<IGuildModule>, public IGuild {
 public:
  using TAnswerService::TAnswerService;
  IGuild* GetMyGuild() override { return Int("HasGuild") != 0 ? this : nullptr; }
  const char* GetName() override { return Text("GetName"); }
};

class CIconFactoryStandIn;

class CIconPictureStandIn : public IIconPicture {
 public:
  CIconPictureStandIn(CIconFactoryStandIn& factory, int nIconId) : m_factory(factory), m_nIconId(nIconId) {}
  bool IsReady(float) override;
  // The frame's image data is the icon id (what the draw device records).
  const stIconFrame* GetFrameRecord(int, int) override;

 private:
  CIconFactoryStandIn& m_factory;
  int m_nIconId;
  stIconFrame m_frame;
};

class CIconObjectStandIn : public IIconObject {
 public:
  explicit CIconObjectStandIn(CIconFactoryStandIn& factory) : m_factory(factory) {}
  void SetIconId(int nIconId) override;
  IIconPicture* GetPicture(int, int) override { return m_pPicture.get(); }

 private:
  CIconFactoryStandIn& m_factory;
  std::unique_ptr<CIconPictureStandIn> m_pPicture;
};

// Icon objects of the icon factory; each icon id's picture has a frame
// size a test sets (32 x 32 and ready when unset).
class CIconFactoryStandIn : public IIconFactory {
 public:
  explicit CIconFactoryStandIn(CRecorder& recorder) : m_recorder(recorder) {}
  IIconObject* Create(const char* szKind) override;
  struct stIconFixture {
    int nWidth = 32;
    int nHeight = 32;
    bool bReady = true;
  };
  void SetIcon(int nIconId, const stIconFixture& fixture) { m_fixtures[nIconId] = fixture; }
  const stIconFixture& Fixture(int nIconId) const;
  void Reset() { m_fixtures.clear(); }
  CRecorder& Recorder() { return m_recorder; }

 private:
  CRecorder& m_recorder;
  std::map<int, stIconFixture> m_fixtures;
  std::vector<std::unique_ptr<CIconObjectStandIn>> m_objects;
};

}  // namespace harness
