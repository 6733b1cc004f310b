// host.call reaches every operation of every contract: each table lists
// its interface's operations in the order of the contract header, and every
// row is called at least once, against the loaded deliverables and their
// neighbour stand-ins, so a contract operation without its row fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness/core/ContractCall.h"
#include "harness/core/Manifest.h"
#include "harness/neighbours/Contracts.h"
#include "protocol/Keys.h"
#include "tests/support/HostTest.h"

namespace {

using harness::stContractTable;
using harness::stOpRow;

// Interface name -> its own operations, in the order of contracts/*.h.
std::map<std::string, std::vector<std::string>> HeaderOperations() {
  std::map<std::string, std::vector<std::string>> out;
  static const char* const kHeaders[] = {"Logonry.h", "Playcore.h", "Itemwise.h", "Gearwright.h", "Chartwise.h",
                                         "Realmworks.h"};
  const std::regex classRe(R"(class\s+(I\w+)\s*(?::[^{;]*)?\{([\s\S]*?)\n\};)");
  const std::regex opRe(R"(virtual\s+[^;{(]*?\b(\w+)\s*\()");
  for (const char* szHeader : kHeaders) {
    std::ifstream file(std::string(MV_SOURCE_DIR) + "/contracts/" + szHeader);
    std::stringstream text;
    text << file.rdbuf();
    const std::string s = text.str();
    EXPECT_FALSE(s.empty()) << szHeader;
    for (std::sregex_iterator it(s.begin(), s.end(), classRe), end; it != end; ++it) {
      const std::string body = (*it)[2];
      std::vector<std::string>& ops = out[(*it)[1]];
      for (std::sregex_iterator op(body.begin(), body.end(), opRe); op != end; ++op) ops.push_back((*op)[1]);
    }
  }
  return out;
}

TEST(ContractTables, ListEveryOperationOfTheirInterfaceInTheHeadersOrder) {
  const std::map<std::string, std::vector<std::string>> headers = HeaderOperations();
  ASSERT_TRUE(headers.count("IItemwise") && headers.count("IEquipLock") && headers.count("IMV5VIP"));
  harness::CStandInHost host;
  std::set<std::string> tabled;
  for (const stContractTable* pTable : host.Registry().ContractTables()) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < pTable->nRows; ++i) rows.push_back(pTable->pRows[i].szName);
    auto it = headers.find(pTable->szInterface);
    ASSERT_NE(it, headers.end()) << pTable->szInterface << " is no interface of contracts/";
    EXPECT_EQ(rows, it->second) << pTable->szInterface;
    tabled.insert(pTable->szInterface);
  }
  for (const auto& entry : headers) {
    if (!entry.second.empty()) {
      EXPECT_TRUE(tabled.count(entry.first)) << entry.first << " has no operation table";
    }
  }
}

// Arguments for the rows whose defaults (zeros, no texts, no records) do
// not reach the operation, by "interface.operation".
const std::map<std::string, std::string> kRowArguments = {
    {"IItem.Draw", "host.pack('iiiiiiiiii', 0, 0, 32, 32, 1, 11, 0, 0, 0, 0)"},
    {"IItem.Attach", "cells[1], string.rep(string.char(0), 706), 1"},
};

class ContractCall : public testsupport::HostTest {
 protected:
  // Calls every row of the table (and of its base, when given) on the
  // target, a Lua expression naming the module's key or the view's cell;
  // Release last, since the view goes with it.
  void CallEveryRow(const stContractTable& table, const std::string& strTarget, bool bWithBase = false) {
    std::vector<std::pair<const stContractTable*, const stOpRow*>> rows;
    for (const stContractTable* pTable = &table; pTable != nullptr; pTable = bWithBase ? pTable->pBase : nullptr) {
      for (std::size_t i = 0; i < pTable->nRows; ++i) rows.emplace_back(pTable, &pTable->pRows[i]);
    }
    std::stable_partition(rows.begin(), rows.end(),
                          [](const auto& row) { return std::string(row.second->szName) != "Release"; });
    for (const auto& [pTable, pRow] : rows) {
      const std::string strRow = std::string(pTable->szInterface) + "." + pRow->szName;
      auto itArgs = kRowArguments.find(strRow);
      const std::string strArgs = itArgs != kRowArguments.end() ? ", " + itArgs->second : "";
      std::string strError;
      const std::string strSource = "local ok, err = pcall(host.call, " + strTarget + ", '" + pRow->szName + "'" +
                                    strArgs + ") if not ok then error(err, 0) end";
      EXPECT_TRUE(Host().RunLua(strSource, strRow, &strError)) << strRow << " on " << strTarget << ": " << strError;
      m_called.insert(pRow);
    }
  }

  std::set<const stOpRow*> m_called;
};

TEST_F(ContractCall, EveryRowOfEveryTableIsCalledOnTheDeliverablesAndTheNeighbours) {
  // The loaded deliverables, each in a fresh host.
  for (const harness::DeliverableSpec& deliverable : harness::Deliverables()) {
    SCOPED_TRACE(deliverable.strName);
    Host().Reset();
    if (deliverable.strName == "Itemwise") Lua("dofile('" MV_SOURCE_DIR "/tests/harness/scenarios/item_views.lua')");
    LoadAndStart(deliverable.strName);
    for (const harness::ModuleSpec& module : deliverable.modules) {
      for (const std::string& strKey : module.keys) {
        if (const stContractTable* pTable = Host().Registry().ContractOf(strKey)) CallEveryRow(*pTable, "'" + strKey + "'");
      }
    }
    if (deliverable.strName != "Itemwise") continue;
    // The views, through the cells that hold their items.
    Lua("cells = put_views()");
    const int nCells = static_cast<int>(LuaNumber("#cells"));
    ASSERT_EQ(nCells, 10);
    const stContractTable* const kViews[] = {&harness::kBaseItemContract, &harness::kExpendItemContract,
                                             &harness::kSkillItemContract, &harness::kRideItemContract,
                                             &harness::kBaseItemContract, &harness::kEquipItemContract,
                                             &harness::kPetItemContract,  &harness::kCardItemContract,
                                             &harness::kBatRideContract,  &harness::kRefItemContract};
    for (int i = 0; i < nCells; ++i) CallEveryRow(*kViews[i], "cells[" + std::to_string(i + 1) + "]", i == 0);
  }
  // The neighbour stand-ins of every contract key.
  Host().Reset();
  for (const stContractTable* pTable : Host().Registry().ContractTables()) {
    for (const std::string& strKey : Host().Registry().KeysOf(pTable)) {
      if (Host().AddStandIn(strKey) == nullptr) continue;
      SCOPED_TRACE(strKey);
      CallEveryRow(*pTable, "'" + strKey + "'");
    }
  }
  for (const stContractTable* pTable : Host().Registry().ContractTables()) {
    for (std::size_t i = 0; i < pTable->nRows; ++i) {
      EXPECT_TRUE(m_called.count(&pTable->pRows[i])) << pTable->szInterface << "." << pTable->pRows[i].szName
                                                     << " was never called";
    }
  }
}

}  // namespace
