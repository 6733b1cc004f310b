#pragma once
// Recording stand-ins for the modules of deliverables not loaded in a test:
// they answer what the test set and record every call.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/StandInModule.h"
#include "contracts/Chartwise.h"
#include "contracts/Gearwright.h"
#include "host/net/DownloadLogic.h"
#include "contracts/Playcore.h"
#include "contracts/Realmworks.h"

namespace harness {
class CRecorder;

// Answers by operation name; unset answers are 0 (false).
class CAnswers {
 public:
  void Set(const std::string& strOp, std::int64_t nValue) { m_values[strOp] = nValue; }
  std::int64_t Get(const std::string& strOp, std::int64_t nDefault = 0) const {
    auto it = m_values.find(strOp);
    return it == m_values.end() ? nDefault : it->second;
  }
  void SetText(const std::string& strOp, const std::string& strText) { m_texts[strOp] = strText; }
  const std::string* Text(const std::string& strOp) const {
    auto it = m_texts.find(strOp);
    return it == m_texts.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, std::int64_t> m_values;
  std::map<std::string, std::string> m_texts;
};

// Every stand-in offers its answers to the test through this side.
class INeighbourStandIn {
 public:
  virtual ~INeighbourStandIn() = default;
  virtual IModule* AsModule() = 0;
  virtual CAnswers& Answers() = 0;
  // Further keys the same module is registered under.
  virtual std::vector<std::string> ExtraKeys() const { return {}; }
  // The stand-in's side that takes events sent to it, or null.
  virtual IEventListener* AsListener() { return nullptr; }
};

// A stand-in for the module registered under strKey, or null when no
// stand-in exists for that key.
std::unique_ptr<INeighbourStandIn> MakeNeighbourStandIn(CRecorder& recorder, const std::string& strKey);

}  // namespace harness
