// The cool-down list's index by id and owner against walking the list front
// to back, over random starts, ends and changes: the same first entry of
// every id and owner, the same entries in the same order for a group chain,
// and the same latest-ending entry of a chain, each with the timing its
// length gives.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "items/cooldown/CoolDownList.h"

namespace {

// The first entry of the id and owner, walking the list.
std::ptrdiff_t WalkFind(const CCoolDownList& list, int nId, std::int64_t nOwner) {
  for (std::size_t i = 0; i < list.Size(); ++i) {
    if (list[i].nId == nId && list[i].nOwnerId == nOwner) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// Of the entries of the keys with a length, the one ending latest, walking
// the list (a later one must end strictly later); 0 for none, else its source.
int WalkLatest(const CCoolDownList& list, const std::vector<stCoolDownKey>& keys) {
  const stCoolDown* pLatest = nullptr;
  for (const stCoolDown& entry : list) {
    bool bOfKeys = false;
    for (const stCoolDownKey& key : keys) bOfKeys = bOfKeys || (entry.nId == key.nId && entry.nOwnerId == key.nOwner);
    if (!bOfKeys || entry.nLength == 0) continue;
    const std::int32_t nLater = static_cast<std::int32_t>((entry.nStart + static_cast<std::uint32_t>(entry.nLength)) -
                                                          (pLatest == nullptr ? 0u : pLatest->nStart + static_cast<std::uint32_t>(pLatest->nLength)));
    if (pLatest == nullptr || nLater > 0) pLatest = &entry;
  }
  return pLatest != nullptr ? pLatest->nSource : 0;
}

// The sources of the entries of any of the keys, walking the list.
std::vector<int> WalkChain(const CCoolDownList& list, const std::vector<stCoolDownKey>& keys) {
  std::vector<int> out;
  for (const stCoolDown& entry : list) {
    for (const stCoolDownKey& key : keys) {
      if (entry.nId == key.nId && entry.nOwnerId == key.nOwner) {
        out.push_back(entry.nSource);
        break;
      }
    }
  }
  return out;
}

TEST(CoolDownList, IndexAnswersAsTheWalkThroughStartsAndEnds) {
  std::mt19937 random(4160);
  std::uniform_int_distribution<int> id(1, 6), owner(0, 2), op(0, 10), pick(0, 1000), length(0, 4);
  // Few starts near the tick wrap: ends compare across it and often tie.
  std::uniform_int_distribution<std::uint32_t> step(0, 3);
  // Owners that differ only in their high half must stay apart.
  const std::int64_t anOwners[] = {0x0000000200000001LL, 0x0000000300000001LL, 7};
  CCoolDownList list;
  int nSource = 0;
  for (int nStep = 0; nStep < 3000; ++nStep) {
    const int nOp = op(random);
    if (nOp < 6 || list.Size() == 0) {
      list.Add({++nSource, anOwners[owner(random)], id(random), 0xFFFFFF9Cu + 50u * step(random), 100 * length(random)});
    } else if (nOp < 8) {
      list.EraseAt(static_cast<std::size_t>(pick(random)) % list.Size());
    } else if (nOp == 10) {
      list.Mutable(static_cast<std::size_t>(pick(random)) % list.Size()).nLength += 150;
    } else if (nOp == 8) {
      const int nGone = id(random);
      list.EraseIf([&](const stCoolDown& e) { return e.nId == nGone && e.nSource % 2 == 0; });
    } else {
      list.Clear();
    }
    // Every few steps, so that some searches meet a freshly built index and
    // some an index kept up by the starts.
    if (nStep % 3 != 0) continue;
    for (int nId = 0; nId <= 7; ++nId) {
      for (std::int64_t nOwner : anOwners) {
        ASSERT_EQ(list.Find(nId, nOwner), WalkFind(list, nId, nOwner)) << nStep;
        // The timing kept with the entry is what the query computed from its length.
        const stCoolDown* pEntry = list.FindEntry(nId, nOwner);
        if (pEntry == nullptr || pEntry->nLength == 0) continue;
        const float fLength = static_cast<float>(pEntry->nLength);
        ASSERT_EQ(list.TimingOf(pEntry).fLength, fLength) << nStep;
        ASSERT_EQ(list.TimingOf(pEntry).fSpeed, cooldown_sweep::kSpeedScale / fLength) << nStep;
      }
    }
    const std::vector<stCoolDownKey> keys = {{id(random), anOwners[owner(random)]},
                                             {id(random), anOwners[owner(random)]},
                                             {id(random), anOwners[owner(random)]}};
    std::vector<int> got;
    list.ForEachOf(keys.data(), static_cast<int>(keys.size()), [&](const stCoolDown& e) { got.push_back(e.nSource); });
    ASSERT_EQ(got, WalkChain(list, keys)) << nStep;
    for (const std::vector<stCoolDownKey>& chain : {keys, std::vector<stCoolDownKey>{keys[0]}, std::vector<stCoolDownKey>{keys[1], keys[1]}}) {
      const stCoolDown* pLatest = list.LatestEndingOf(chain.data(), static_cast<int>(chain.size()));
      ASSERT_EQ(pLatest != nullptr ? pLatest->nSource : 0, WalkLatest(list, chain)) << nStep;
      if (pLatest != nullptr) {
        ASSERT_EQ(list.TimingOf(pLatest).fSpeed, cooldown_sweep::kSpeedScale / static_cast<float>(pLatest->nLength)) << nStep;
      }
    }
  }
}

}  // namespace
