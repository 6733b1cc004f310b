#pragma once
// The host's team module (key stored scrambled): the player's team and its
// member records.
#include <cstddef>
#include <cstdint>

#include "host/core/Module.h"

// What ITeamMember::GetInfo fills. Only the instance line is read by the
// plug-ins; the rest belongs to the host.
struct stTeamMemberInfo {
  char szName[32] = {};
  std::int32_t nMapId = 0;
  std::int32_t nLevel = 0;
  std::int32_t nProfession = 0;
  std::uint8_t nInstanceLine = 0;  // members on the same instance share it
  std::uint8_t nPad[3] = {};
};
static_assert(offsetof(stTeamMemberInfo, nInstanceLine) == 44, "instance line at byte 44");

class ITeamMember {
 public:
  virtual std::int64_t GetUniqueKey() = 0;
  virtual void GetInfo(stTeamMemberInfo* pOut) = 0;
  virtual const char* GetName() = 0;
  virtual int GetLevel() = 0;
  // The member leads the team.
  virtual bool IsLeader() = 0;

 protected:
  ~ITeamMember() = default;
};

class ITeam {
 public:
  // Non-zero while the team exists.
  virtual int IsActive() = 0;
  // nActorId: IActor::GetId.
  virtual bool IsMember(int nActorId) = 0;
  // The member record of an actor id, or null when it cannot be read.
  virtual ITeamMember* GetMember(int nActorId) = 0;
  // The leader's name, or null.
  virtual const char* GetLeaderName() = 0;
  // Members of the party, the player included, and the member at an index
  // (null when it cannot be read).
  virtual int GetMemberCount() = 0;
  virtual ITeamMember* GetMemberAt(int i) = 0;
  // True when the player of that 64-bit id is in the party.
  virtual bool HasMember(std::int64_t nKey) = 0;
  // Whether the character of that 64-bit id (its two halves) is a member.
  virtual bool IsMember(int nLow, int nHigh) = 0;

 protected:
  ~ITeam() = default;
};

class ITeamModule : public IModule {
 public:
  // The player's team object, or null.
  virtual ITeam* GetTeam() = 0;
  // Members of the team besides the player; 0 without a team.
  virtual int GetMemberCount() = 0;
  // The team logic's state (2: the team stands at an instance NPC).
  virtual int GetState() = 0;
};
