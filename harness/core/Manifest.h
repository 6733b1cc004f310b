#pragma once
// What the stand-in host knows of each plug-in library: its file and, for
// each factory, the module name and the keys it is registered under.
#include <string>
#include <vector>

namespace harness {

struct ModuleSpec {
  std::string strFactory;
  std::string strName;
  std::vector<std::string> keys;
};

struct DeliverableSpec {
  std::string strName;
  std::string strLibrary;  // file name in the library folder
  std::vector<ModuleSpec> modules;
  // Dynamic symbols the library may export besides the factories of
  // `modules` (checked by the export test).
  std::vector<std::string> extraExports = {};
};

// Null for an unknown name.
const DeliverableSpec* FindDeliverable(const std::string& strName);
const std::vector<DeliverableSpec>& Deliverables();

}  // namespace harness
