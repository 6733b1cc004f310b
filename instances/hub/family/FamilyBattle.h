/*
 * Declares the hub member that keeps the family battle's state between the server messages that
 * deliver it and the script calls that act on it. Server data stays in raw byte form, in fixed
 * arrays or in vectors of Entry. The filter flag chooses which of two such vectors ShownList hands
 * out, so a list index has a meaning only together with that flag.
 */
#pragma once
// Family battles: the members that can be invited (filtered, sorted five
// ways), the invitation, entering or accepting a battle, the rank list, the
// history and its details, the result screen with its kings and victory
// effect, the point awards and the kill tips.
#include <cstdint>
#include <vector>

#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
class IFamily;
class IImage;
class IRecordTable;
class IItemInstance;

class CFamilyBattle : public CHubMember {
 public:
  static constexpr std::size_t kRoleSize = 142, kRankSize = 48, kHistorySize = 4652, kHistoryEntrySize = 93,
                               kSideSize = 1400, kMemberSize = 44, kInviteSize = 242, kAwardSize = 57240;
  static constexpr int kSortModes = 5;

  CFamilyBattle();
  ~CFamilyBattle();
  // The object holds raw item pointers and an effect handle, so a copy would refer to the same
  // items and the same running effect as the original.
  CFamilyBattle(const CFamilyBattle&) = delete;
  CFamilyBattle& operator=(const CFamilyBattle&) = delete;

  void Init();
  void Update(int nElapsedMs);
  void Release();
  // (2700, 50).
  void OnFamilyBattleMsg(const char* pPayload);
  // (2700, 41): the award record, hub_msg::kAwardRecordSize bytes.
  int OnAwardRecord(const char* pRecord);
  // (4900, 5).
  void ResetHistory();
  // (3500, 6).
  void OnBattleMapRefresh();
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Behind the hub's script functions.
  void SetListChose(int nIndex);
  void SetFilter(int nFlag);
  void InitFilter();
  void SendInvite();
  void ClearInvite();
  void SortInviteList(int nMode);
  void RefreshRoleList();
  void EnterBattle();
  void AskForRankList();
  void AskForHistoryList();
  void ShowHistoryList();
  void AskForHistoryInfo();
  void ShowPointAward();
  void ShowDifficult(int nValue);
  void AskForOtherHistory(int nValue);
  void ResetVer();

 private:
  using Entry = std::vector<unsigned char>;
  // Being a template, its body must be visible wherever it is called with a new callable type.
  template <class Fill>
  void Send(int nOp, Fill&& fill);
  IFamily* Family();
  std::int64_t OwnFamilyId();
  bool IsBattleMap(int nValue, bool bByMapId);
  void OnRoleList(const char* pData, std::size_t nSize);
  void ShowList();
  void OnRankList(const char* pData, std::size_t nSize);
  void OnResult(const char* pData, std::size_t nSize);
  void OnKillTips(const char* pData, std::size_t nSize);
  void ShowEntry(int nEvent, const unsigned char* pEntry, int nIndex);
  // The array references make the compiler reject a buffer of another length. Twelve bytes hold
  // the longest 32-bit number, "-2147483648", which is 11 characters and a terminator.
  void TableNumbers(int nKey1, int nKey2, char (&szFirst)[12], char (&szSecond)[12]);
  void StopEffect();
  void DrawRank(const void* pRecord);
  void DrawMember(const void* pRecord, int nSide);
  // Returns a reference to the member itself, without a copy: refilling that vector can invalidate
  // entries taken from it, and toggling m_bFilter makes the same index mean another entry.
  const std::vector<Entry>& ShownList() const { return m_bFilter ? m_filtered : m_roles; }

  IGameUI* m_pUI = nullptr;
  IFamily* m_pFamily = nullptr;
  IImage* m_pKingIcon = nullptr;
  bool m_bFilter = false;
  int m_nInMapCount = 0;
  std::vector<Entry> m_roles;
  std::vector<Entry> m_filtered;
  bool m_bInvite = false;
  unsigned char m_aInvite[kInviteSize] = {};
  unsigned char m_aSides[2][kSideSize] = {};
  std::vector<Entry> m_members[2];
  int m_anBest[2] = {-1, -1};
  std::vector<Entry> m_ranks;
  std::int32_t m_nPendingA = 0;
  std::int64_t m_nInviter = 0;
  std::int32_t m_nPendingB = 0;
  IRecordTable* m_pDays = nullptr;
  unsigned char m_aHistory[kHistorySize] = {};
  bool m_bAwardRequested = false;
  unsigned char m_aAward[kAwardSize] = {};
  std::vector<IItemInstance*> m_awardItems;  // owned by container 23 once placed
  int m_nEffect = -1;
  int m_nEffectHandle = -1;
  int m_nEffectMs = 0;
  // One direction flag per sort mode, so a mode must be checked against 0 to kSortModes - 1 before
  // it indexes here.
  bool m_abSortAscending[kSortModes] = {};
};
