#pragma once
// The item-effect table: which items carry a visual effect on their cell,
// read once from its record file; the cell drawing starts the effects and
// keeps their handles here, and the module's release stops them.
#include <map>
#include <string>

class IRecordLoader;
class IEffectMgr;

struct stItemEffect {
  int nEffect = 0;
  int nHandle = -1;  // -1 until the cell drawing has started the effect
};

class CItemEffectTable {
 public:
  // Reads the file (a later record of an id overwrites an earlier one) and
  // frees it again; a missing loader or file leaves the table empty.
  void Load(IRecordLoader* pLoader, const char* szFile);
  // The entry of an id, made when missing.
  stItemEffect& Entry(int nItemId) { return m_entries[nItemId]; }
  // The entry of an id, or null (no entry is made).
  stItemEffect* Find(int nItemId);
  // Stops every started effect and forgets its handle.
  void StopAll(IEffectMgr* pEffects);
  void Clear() { m_entries.clear(); }
  std::size_t Size() const { return m_entries.size(); }

 private:
  std::map<int, stItemEffect> m_entries;
};

// The effect file of an effect number: "TX%02d_%05d.eff" with
// number / 100000 and number % 100000.
std::string ItemEffectFile(int nEffect);
