#pragma once
// Event maps: a static table per module class of (class, id, handler) rows
// (framework/EventMapTable.h), turned into listener registrations and
// dispatched in table order.
#include "framework/EventMapTable.h"
#include "host/core/Kernel.h"

struct stEventMap {
  const stEventMap* (*pfnGetBaseMap)();  // the base class's map, or null
  const stEventMapEntry* pEntries;
  // Built with the table by the macros below; a map without one is walked
  // row by row.
  const stEventMapIndex* pIndex = nullptr;
};

// Registers every row (following the base-map link) with module id nModuleId.
// -1 when there is no listener or manager.
int SubscribeEventMap(const stEventMap* pMap, IEventListener* pListener, IEventMgr* pMgr, int nModuleId);
int UnsubscribeEventMap(const stEventMap* pMap, IEventListener* pListener, IEventMgr* pMgr, int nModuleId);
// Runs the matching rows of the class's own map (the base link is not
// followed); stops at a result of 1 or 2 and returns the last result.
// WalkEventMap looks at every row in turn; DispatchEventMap goes straight
// to the matching rows when the map has its index, and is inline so that a
// module's dispatch costs one call of each handler that runs.
int WalkEventMap(const stEventMap* pMap, IEventListener* pSelf, stEvent* pEvent);
inline int DispatchEventMap(const stEventMap* pMap, IEventListener* pSelf, stEvent* pEvent) {
  if (pMap == nullptr || pEvent == nullptr) return 0;
  const stEventMapIndex* pIndex = pMap->pIndex;
  if (pIndex == nullptr || pIndex->bWalk) return WalkEventMap(pMap, pSelf, pEvent);
  const eventmap_index::Span rows = pIndex->Find(pEvent->nClass, pEvent->nId);
  int nResult = 0;
  for (std::uint32_t k = rows.nBegin; k < rows.nEnd; ++k) {
    nResult = pMap->pEntries[pIndex->pRows[k]].pfnHandler(pSelf, pEvent);
    if (nResult == 1 || nResult == 2) break;
  }
  return nResult;
}

namespace eventmap_detail {
template <class T>
struct MemberClass;
template <class C>
struct MemberClass<int (C::*)(stEvent*)> {
  using type = C;
};
}  // namespace eventmap_detail

// Calls a member handler on the listener that the row belongs to.
template <auto Method>
int EventHandlerThunk(IEventListener* pSelf, stEvent* pEvent) {
  using C = typename eventmap_detail::MemberClass<decltype(Method)>::type;
  return (static_cast<C*>(pSelf)->*Method)(pEvent);
}

// Inside a module class: declares its map and implements IEventListener.
#define MV_DECLARE_EVENT_MAP()                                                                 \
 public:                                                                                       \
  static const stEventMap* GetThisEventMap();                                                  \
  const stEventMap* GetEventMap() const { return GetThisEventMap(); }                          \
  int SubscribeEvents(IEventMgr* pMgr) override {                                              \
    return ::SubscribeEventMap(GetEventMap(), this, pMgr, this->GetId());                      \
  }                                                                                            \
  int UnsubscribeEvents(IEventMgr* pMgr) override {                                            \
    return ::UnsubscribeEventMap(GetEventMap(), this, pMgr, this->GetId());                    \
  }                                                                                            \
  int DispatchEvent(stEvent* pEvent) override { return ::DispatchEventMap(GetEventMap(), this, pEvent); }

//   MV_BEGIN_EVENT_MAP(CFoo)
//     MV_EVENT(2, 1, &CFoo::OnModuleInit)
//   MV_END_EVENT_MAP()
// The table and its index are constants: nothing is built at run time.
#define MV_BEGIN_EVENT_MAP(ClassName)              \
  const stEventMap* ClassName::GetThisEventMap() { \
    static constexpr stEventMapEntry s_entries[] = {
#define MV_EVENT(nClass, nId, Method) {nClass, nId, &::EventHandlerThunk<Method>},
#define MV_END_EVENT_MAP_LINKED(pfnBaseMap)                                                      \
  {0, 0, nullptr}};                                                                              \
  static constexpr stEventMap s_map = {pfnBaseMap, s_entries,                                    \
                                       &::eventmap_index::TIndexOf<s_entries>::kIndex};          \
  return &s_map;                                                                                 \
  }
#define MV_END_EVENT_MAP() MV_END_EVENT_MAP_LINKED(nullptr)
// Ends a map whose subscription also registers the base class's rows.
#define MV_END_EVENT_MAP_WITH_BASE(BaseClass) MV_END_EVENT_MAP_LINKED(&BaseClass::GetThisEventMap)
