#pragma once
// A table by text key whose lookup takes the key where it lies (a view) and
// builds no string: the hashed index points into the key texts, which live
// in nodes of their own that do not move.
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace harness {

template <class T>
class TKeyTable {
 public:
  // The value under the key, or T() when there is none.
  T Find(std::string_view key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? T() : it->second;
  }
  void Set(std::string_view key, T value) {
    auto name = m_names.find(key);
    if (name == m_names.end()) name = m_names.emplace(key).first;
    m_index[*name] = value;
  }
  void Erase(std::string_view key) {
    auto name = m_names.find(key);
    if (name == m_names.end()) return;
    m_index.erase(*name);
    m_names.erase(name);
  }

 private:
  std::set<std::string, std::less<>> m_names;
  std::unordered_map<std::string_view, T> m_index;
};

}  // namespace harness
