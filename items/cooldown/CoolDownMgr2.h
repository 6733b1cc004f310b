#pragma once
// The cool-down manager of the item logic: the running cool-downs of
// skills and cool-down groups for the player, the pet and other actors,
// learnt from the character data, the server's updates and the host's
// casts; queried by the skill casts and the cell drawing, drawn over cells
// (CoolDownDrawing.cpp), every start and end announced as a host event.
//
// Times are ticks of the 32-bit millisecond clock, which wraps: an entry
// keeps its start tick and its length, and its elapsed time is the signed
// 32-bit value of the unsigned tick difference (negative: it has not
// started yet). The arithmetic the drawing sees is single precision, as
// the host computes it.
#include <cstdint>
#include <vector>

#include "contracts/Itemwise.h"
#include "framework/RecordIndex.h"
#include "framework/kernel.h"
#include "items/cooldown/CoolDownList.h"
#include "items/cooldown/CoolDownSweep.h"

class IImage;
class IRecordTable;
class ISkillModule;
class ISkillTimeOverride;
class IActorMgr;
class IActor;
class ISync;

// A stacked cool-down has the same fields.
using stStackedCoolDown = stCoolDown;

struct stCoolDownFlash {
  int nList = 0;  // 0 skill list, 1 group list
  int nId = 0;
  std::int64_t nOwnerId = 0;
  int nElapsedMs = 0;
};

class CCoolDownMgr2 : public TModuleHelper<ICoolDownMgr2>,
                      public IUpdateAble,
                      public IEventListener,
                      public CSingleton<CCoolDownMgr2> {
  MV_DECLARE_EVENT_MAP()

 public:
  CCoolDownMgr2();
  ~CCoolDownMgr2() override;

  // ---- ICoolDownMgr2
  bool QueryCoolDown(int nId, int nOwnerLow, int nOwnerHigh, float* pRatio, float* pSpeed) override;
  bool QueryActorCoolDown(int nId, float* pRatio, float* pSpeed) override;
  bool QueryItemCoolDown(int nItemId, int nOwnerLow, int nOwnerHigh, float* pRatio, float* pSpeed) override;
  bool QueryPlayerItemCoolDown(int nItemId, float* pRatio, float* pSpeed) override;
  bool IsPending(int nOwnerLow, int nOwnerHigh) override;
  int GetLengthTenths(int nId, int nOwnerLow, int nOwnerHigh) override;
  void SetEnabled(bool bEnabled) override;
  int GetSkillCoolDown(int nSkillId, int nOwnerLow, int nOwnerHigh, int a, int b) override;
  void RemoveIf(CoolDownPredicate pfnPredicate, int a, int b, int c, void* pUser, int nList) override;
  void DrawCoolDown(const stItemCell* pCell, int nId, int nOwnerLow, int nOwnerHigh, int nIgnored) override;
  void DrawSweep(const stItemCell* pCell, float fRatio, float fSpeed) override;
  void DrawRemainTime(float fSeconds, const stItemCell* pCell) override;

  // ---- IUpdateAble
  int Update(unsigned nElapsedMs) override;

  // The query with a 64-bit owner.
  bool Query(int nId, std::int64_t nOwner, float* pRatio, float* pSpeed);

  // The eight images, in the order they are made.
  enum Image : int {
    IMG_QUARTER_MASK = 0, IMG_SWEEP_EDGE, IMG_FINISH_FLASH, IMG_ALT_DIGITS, IMG_DIGITS, IMG_MINUTES, IMG_HOURS,
    IMG_DAYS, IMG_COUNT
  };

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnCharacterData(stEvent* pEvent);
  int OnResync(stEvent* pEvent);
  int OnSkillCast(stEvent* pEvent);
  int OnCoolDownUpdate(stEvent* pEvent);
  int OnReply49(stEvent* pEvent);
  int OnMapLeft(stEvent* pEvent);
  int OnCoolDownEnded(stEvent* pEvent);
  int OnAttackFailed(stEvent* pEvent);

  // Lengths in ms.
  std::int64_t SkillLength(int nId, std::int64_t nOwner);
  std::int64_t SkillCoolDown(int nId, std::int64_t nOwner, int a, int b);
  std::int64_t GroupLength(std::int64_t nOwner, const void* pGroupRecord);
  const void* GroupRecord(int nGroup) const;
  // The group byte of a skill's record, -1 without a record.
  int SkillGroup(int nSkillId);
  // The group and up to three following groups (0 ends it); returns how many.
  int GroupChain(int nGroup, int* pChain);
  struct stGroupChain {
    int anGroups[4] = {};
    int nCount = 0;
  };
  // The chain of a skill record's group byte, as GroupChain gives it.
  const stGroupChain& ChainOfGroup(int nGroupByte) const { return m_chains[static_cast<std::uint8_t>(nGroupByte)]; }
  std::int64_t PlayerId();
  // The owner a group entry is kept under.
  std::int64_t GroupKey(int nGroup, std::int64_t nOwner);

  void StartSkill(int nSource, int nId, std::int64_t nOwner, std::uint32_t nStart);
  void StartGroupChain(int nSource, int nGroup, std::int64_t nOwner, std::uint32_t nStart);
  void StartStacked(int nSource, int nSkillId, std::int64_t nOwner, std::uint32_t nStart);
  // Appends unless the list holds the id and owner already.
  void AddSynced(int nList, int nId, std::int64_t nOwner, std::uint32_t nStart, std::int64_t nLength);
  void ReadCharacterData(const unsigned char* pBody);
  void Post(int nWhat, int nList, int nId, std::int64_t nOwner);
  void EmptyLists();
  void ReleaseImages();
  CCoolDownList& List(int nList) { return nList == 0 ? m_skills : m_groups; }

  // Drawing (CoolDownDrawing.cpp).
  void DrawFlash(const stItemCell* pCell, int nId, std::int64_t nOwner);
  void DrawMidnightShade(const stItemCell* pCell);

  ISkillModule* m_pSkills = nullptr;
  ISkillTimeOverride* m_pTimeOverride = nullptr;
  IActorMgr* m_pActors = nullptr;
  ISync* m_pSync = nullptr;
  IRecordTable* m_pGroupTable = nullptr;
  // The group table's rows by group id, made when the table is loaded.
  CRecordIndex m_groupRows;
  int m_nGroupRowSize = 0;
  // The chain of every group byte, made when the group table is loaded.
  stGroupChain m_chains[256];
  CCoolDownList m_skills;
  CCoolDownList m_groups;
  CCoolDownList m_stacked;
  bool m_bEnabled = true;
  std::vector<stCoolDownFlash> m_flashes;
  IImage* m_apImages[IMG_COUNT] = {};
  CCoolDownSweep m_sweep;
};
