// The zone list: built from the UI's server-list script, the current zone
// and its names.
#include "login/manager/ZoneList.h"

#include <cstring>

#include "framework/kernel.h"
#include "host/ui/GameUI.h"
#include "login/manager/LoginTexts.h"
#include "login/text/ScriptVar.h"

namespace {
const std::string kEmptyString;

// Copies at most nWidth - 1 bytes of a text into a field, terminated.
template <std::size_t N>
void CopyField(char (&field)[N], const std::string& strText) {
  const std::size_t n = strText.size() < N - 1 ? strText.size() : N - 1;
  std::memcpy(field, strText.data(), n);
  field[n] = 0;
}

const CVarString* AsString(const CVar* pVar) {
  return pVar != nullptr && pVar->GetType() == VAR_STRING ? static_cast<const CVarString*>(pVar) : nullptr;
}
}  // namespace

std::unique_ptr<stZoneList> CZoneList::BuildFromScript(const char* szScript, IScript* pScript) {
  auto pList = std::make_unique<stZoneList>();
  CVarArray servers(UnscrambleText(login_texts::kServerListGlobal));
  if (pScript == nullptr || !LoadScriptVar(&servers, szScript, pScript)) {
    ReportAssert(MV_TEXT("server list script did not load"), ".\\LoginMgr", __LINE__);
    return pList;
  }
  const std::string strSeparator = MV_TEXT("_");
  for (int i = 0; i < servers.GetCount(); ++i) {
    const CVar* pElement = servers.GetAt(i);
    if (pElement == nullptr || pElement->GetType() != VAR_TABLE) continue;
    const auto* pTable = static_cast<const CVarTable*>(pElement);
    const CVarString* pGroup = AsString(pTable->GetMember(UnscrambleText(login_texts::kMemberGroup)));
    const CVarString* pName = AsString(pTable->GetMember(UnscrambleText(login_texts::kMemberName)));
    const CVar* pId = pTable->GetMember(UnscrambleText(login_texts::kMemberId));
    const CVar* pAddrs = pTable->GetMember(UnscrambleText(login_texts::kMemberAddr));
    if (pGroup == nullptr || pName == nullptr || pId == nullptr || pId->GetType() != VAR_FLOAT ||
        pAddrs == nullptr || pAddrs->GetType() != VAR_ARRAY) {
      continue;
    }
    const auto* pAddrArray = static_cast<const CVarArray*>(pAddrs);
    const CVarString* pFirstAddr = AsString(pAddrArray->GetAt(0));
    if (pFirstAddr == nullptr) continue;
    stZoneInfo zone;
    CopyField(zone.szGroup, pGroup->GetValue());
    CopyField(zone.szName, pName->GetValue());
    CopyField(zone.szAddr, pFirstAddr->GetValue());
    zone.nZoneId = static_cast<const CVarFloat*>(pId)->GetFloat();
    zone.strKey = std::string(zone.szGroup) + strSeparator + std::to_string(zone.nZoneId);
    pList->zones.push_back(std::move(zone));
  }
  return pList;
}

stZoneInfo* CZoneList::Current() {
  if (m_pList == nullptr) return nullptr;
  const int n = m_pList->nCurIndex;
  if (n < 0 || n >= static_cast<int>(m_pList->zones.size())) return nullptr;
  return &m_pList->zones[static_cast<std::size_t>(n)];
}

stZoneInfo* CZoneList::Find(const std::string& strGroup, int nZoneId) {
  if (m_pList == nullptr) return nullptr;
  for (stZoneInfo& zone : m_pList->zones) {
    if (strGroup == zone.szGroup && zone.nZoneId == nZoneId) return &zone;
  }
  return nullptr;
}

bool CZoneList::Select(const std::string& strGroup, int nZoneId) {
  if (nZoneId == 0 || nZoneId == kNoZone || m_pList == nullptr) return true;
  for (std::size_t i = 0; i < m_pList->zones.size(); ++i) {
    const stZoneInfo& zone = m_pList->zones[i];
    if (strGroup == zone.szGroup && zone.nZoneId == nZoneId) {
      m_pList->nCurIndex = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// The current zone's fields; empty texts when there is no current zone.
const char* CZoneList::CurAddr() {
  const stZoneInfo* pZone = Current();
  return pZone ? pZone->szAddr : "";
}

const char* CZoneList::CurGroup() {
  const stZoneInfo* pZone = Current();
  return pZone ? pZone->szGroup : "";
}

const char* CZoneList::CurName() {
  const stZoneInfo* pZone = Current();
  return pZone ? pZone->szName : "";
}

const std::string& CZoneList::Key(int nIndex) {
  if (m_pList == nullptr || nIndex < 0 || nIndex >= static_cast<int>(m_pList->zones.size())) {
    return kEmptyString;
  }
  return m_pList->zones[static_cast<std::size_t>(nIndex)].strKey;
}

int CZoneList::CurId() {
  const stZoneInfo* pZone = Current();
  return pZone ? pZone->nZoneId : -1;
}

int CZoneList::CurWorldId() {
  const stZoneInfo* pZone = Current();
  return pZone ? pZone->nWorldZone : -1;
}

const char* CZoneList::FullName() {
  if (m_pList == nullptr) return nullptr;
  m_strFullName = std::string(CurGroup()) + MV_TEXT(" - ") + CurName();
  return m_strFullName.c_str();
}

const char* CZoneList::GroupName() {
  if (m_pList == nullptr) return nullptr;
  const char* szGroup = CurGroup();
  const char* pSep = std::strpbrk(szGroup, ";:");
  return pSep ? pSep + 1 : szGroup;
}

const char* CZoneList::Name(int nZoneId) {
  if (m_pList == nullptr) return nullptr;
  if ((CurWorldId() & 0xFF) == 3 && nZoneId == 3) nZoneId = 2;
  const std::string strGroup = CurGroup();
  const stZoneInfo* pZone = Find(strGroup, nZoneId);
  return pZone ? pZone->szName : nullptr;
}
