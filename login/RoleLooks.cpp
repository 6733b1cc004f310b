// The role-look table queries of the character screen.
#include "framework/ScrambledTexts.h"
#include "host/DrawDevice.h"
#include "host/HostKeys.h"
#include "host/ImageLib.h"
#include "host/RecordTable.h"
#include "login/LoginMgr.h"

int CLoginMgr::CountRoleLooks(int nBodyType, int nProf) {
  if (m_pRoleLookTable == nullptr) return 0;
  const int nRowSize = m_pRoleLookTable->GetRowSize();
  int nCount = 0;
  for (int i = 0; i < m_pRoleLookTable->GetCount(); ++i) {
    const CByteReader row(m_pRoleLookTable->GetAt(i), static_cast<std::size_t>(nRowSize));
    const int nRowProf = row.I8(32);
    if (row.I8(33) == nBodyType && (nRowProf == 0 || nRowProf == nProf) && row.U8(38) == 0) ++nCount;
  }
  return nCount;
}

IImage* CLoginMgr::GetRolePortrait(int nKey, int nNumber) {
  auto it = m_portraits.find(nKey);
  if (it != m_portraits.end()) return it->second;
  // Only with the display up; the images draw on the host's draw device.
  if (FindQuiet<IModule>(host_keys::kDisplay) == nullptr) return nullptr;
  auto* pDraw = FindQuiet<IDrawDevice>(UnscrambleText(scrambled::kKeyDrawDevice));
  if (pDraw == nullptr) return nullptr;
  char szPath[260];
  SafeSprintf(szPath, sizeof szPath, MV_TEXT("res\\role\\look_%d.tga"), nNumber);
  // Kept even when it failed to load: the icons are drawn every frame.
  IImage* pImage = CreateIImageByPath(pDraw, szPath, 0, 0, 0);
  m_portraits[nKey] = pImage;
  return pImage;
}
