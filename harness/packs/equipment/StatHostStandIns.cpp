#include "harness/packs/equipment/StatHostStandIns.h"

#include <algorithm>

#include "host/libs/ImageLib.h"
#include "protocol/Keys.h"

namespace harness {

// Only nKey is written in each entry. With keys 7, 8, 9 and room for two, 7 and 8 are written and
// 2 is returned; after SetCount(kind, 5) the same call still writes two but returns 5.
int CKindSourceStandIn::GetKindEntries(int nKind, stCapabilityEntry* pBegin, stCapabilityEntry* pEnd) {
  Call("GetKindEntries").Int("kind", nKind).Int("room", pBegin != nullptr && pEnd > pBegin ? pEnd - pBegin : 0);
  int nFilled = 0;
  auto it = m_keys.find(nKind);
  if (it != m_keys.end() && pBegin != nullptr) {
    for (int nKey : it->second) {
      if (pBegin + nFilled >= pEnd) break;
      pBegin[nFilled++].nKey = nKey;
    }
  }
  auto count = m_counts.find(nKind);
  return count != m_counts.end() ? count->second : nFilled;
}

CEntityMgrStandIn::~CEntityMgrStandIn() {
  if (m_pShadow != nullptr) m_pShadow->Release();
}

IImage* CEntityMgrStandIn::GetShadowImage() {
  Call("GetShadowImage");
  // A negative answer hides the shadow without releasing it, so the same image comes back once the
  // answer is cleared.
  if (Int("GetShadowImage") < 0) return nullptr;
  if (m_pShadow == nullptr) m_pShadow = CreateIImageByPath(m_pDevice, "shadow", 0, 0, 0);
  return m_pShadow;
}

// The image library's reset frees no image: the shadow made before it
// stays the entity manager's (made once, as the host's), and goes with it.
void CEntityMgrStandIn::Reset() { m_answers.Clear(); }

stStatHostStandIns::stStatHostStandIns(CRecorder& recorder, IDrawDevice* pDevice)
    : entities(recorder, keys::kEntityMgr, pDevice),
      scoreA(recorder, keys::kScoreSourceA),
      scoreB(recorder, keys::kScoreSourceB),
      scoreC(recorder, keys::kScoreSourceC),
      kinds(recorder, keys::kKindSource),
      tooltip(recorder, keys::kTooltipPosition) {}

void stStatHostStandIns::Register(CRegistry& registry) {
  RegisterAnswerServices(registry, entities, scoreA, scoreB, scoreC, kinds, tooltip);
}

void stStatHostStandIns::Reset() {
  for (IAnswerable* p : std::initializer_list<IAnswerable*>{&entities, &scoreA, &scoreB, &scoreC, &kinds, &tooltip}) {
    p->Answers().Clear();
  }
  // Keys and counts sit outside the answers, so the loop above doesn't reach them.
  kinds.Clear();
  entities.Reset();
}

}  // namespace harness
