#pragma once
// The stand-in host with the real item logic and the hub loaded: item
// fixtures through the item logic's tables, the events' tables by number,
// and the members driven through the host's events, callbacks and frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/Keys.h"
#include "tests/support/HostTest.h"

namespace eventstest {

class DrawsHostTest : public testsupport::HostTest {
 public:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kDownloadLogic);
    Host().AddStandIn(keys::kHpMpContainer);
    Lua(Fixtures());
    ASSERT_GT(Host().Load("Itemwise"), 0);
    LoadModuleAndStart("Realmworks", "CreateRealmworks");
  }

  // Lua run before the start: the tables the item logic and the member read.
  virtual std::string Fixtures() const = 0;

  // General items of the item logic: "host.item_record('general', {...}), ...".
  static std::string GeneralItems(const std::string& strRecords) {
    return "host.add_table{file = host.item_table_file('general'), row_size = 706, rows = {" + strRecords + "}}\n";
  }
  static std::string Item(int nId, const std::string& strName) {
    return "host.item_record('general', {id = " + std::to_string(nId) + ", class = 51, quality = 1, name = '" + strName +
           "'}),";
  }
  // A prize row of table 78: key, a byte, then up to 32 {int32 id, byte count}.
  static std::string PrizeRow(int nKey, const std::string& strEntries) {
    return "host.pack('iB', " + std::to_string(nKey) + ", 0) .. " + strEntries;
  }
  static std::string Entry(int nId, int nCount) {
    return "host.pack('iB', " + std::to_string(nId) + ", " + std::to_string(nCount) + ")";
  }
  // A server notice (2700, 32) of kind 27 with its id and text.
  void Notice(int nId, const std::string& strText) {
    Lua("host.deliver(32, host.pack('Hx45ix2', 27, " + std::to_string(nId) + ") .. '" + strText + "\\0')");
  }
  std::vector<std::string> Texts(const std::string& strService, const std::string& strOp) const {
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls(strService, strOp)) texts.push_back(call.Text("text"));
    return texts;
  }
  // The cell the item logic's use request (message 8, {2, container, cell, ...}) names, per request.
  std::vector<int> UsedCells() const {
    std::vector<int> cells;
    for (const std::string& body : RequestBodies("LoginMgr", "SendMsg", 8)) {
      if (body.size() > 2 && body[0] == 2 && body[1] == 1) cells.push_back(static_cast<unsigned char>(body[2]));
    }
    return cells;
  }
};

}  // namespace eventstest
