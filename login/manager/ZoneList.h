#pragma once
// The zone list the login manager holds: the zones of the UI's server-list
// script (or of the launcher), the current one, and the zone a switch of
// line is pending for. The record it hands out is the contract's
// stZoneList.
#include <memory>
#include <string>

#include "contracts/Logonry.h"

class IScript;

class CZoneList {
 public:
  // The zones of the global server list of a script (a failed script
  // gives an empty list).
  static std::unique_ptr<stZoneList> BuildFromScript(const char* szScript, IScript* pScript);
  // Takes the list; a null list keeps the old one.
  void Replace(std::unique_ptr<stZoneList> pList) {
    if (pList) m_pList = std::move(pList);
  }
  void Clear() { m_pList.reset(); }

  stZoneList* List() { return m_pList.get(); }
  bool Empty() const { return m_pList == nullptr || m_pList->zones.empty(); }
  bool Exists() const { return m_pList != nullptr; }
  stZoneInfo* Current();
  stZoneInfo* Find(const std::string& strGroup, int nZoneId);
  // Makes the zone of that group and id current: false when the list has
  // none such (zone 0, kNoZone and a missing list change nothing).
  bool Select(const std::string& strGroup, int nZoneId);
  // The current zone's fields; empty texts (-1) without a current zone.
  const char* CurAddr();
  const char* CurGroup();
  const char* CurName();
  int CurId();
  int CurWorldId();
  // "group - name", the group without its prefix, the name of a zone of
  // the current group: null without a list.
  const char* FullName();
  const char* GroupName();
  const char* Name(int nZoneId);
  const std::string& Key(int nIndex);

  // The zone a switch of line goes to (0: none pending).
  int PendingZoneId() const { return m_nPendingZoneId; }
  void SetPendingZoneId(int n) { m_nPendingZoneId = n; }

 private:
  std::unique_ptr<stZoneList> m_pList;
  std::string m_strFullName;
  int m_nPendingZoneId = 0;
};
