#pragma once
// The base of the instance activity's tests: the hub started, the page,
// the server clock and the player's map set, messages built by type.
#include "contracts/Chartwise.h"
#include "harness/image/ImageControl.h"
#include "harness/core/Registry.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "tests/instances/hub/HubTest.h"

namespace hubtest {

class PWorldTest : public HubTest {
 protected:
  // The answers of a host module (not a neighbour stand-in).
  harness::CAnswers& HostAnswers(const char* szKey) { return *Host().Registry().AnswersOf(szKey); }
  void SetPage(const char* szPage) { Host().UI().SetCurrentName(szPage); }
  void SetServerTime(std::int64_t nSeconds) { Host().Pack<harness::CNetPack>().ServerTime().Set(nSeconds, 0); }
  // An activity reply: group, result code, then bytes from offset 3.
  static std::string ActivityReply(int nGroup, int nSubType = 0, std::size_t nSize = 11209) {
    std::string body(nSize, '\0');
    body[0] = static_cast<char>(nGroup);
    body[3] = static_cast<char>(nSubType);
    return body;
  }
  static void PutText(std::string& body, std::size_t nAt, const std::string& strText) {
    body.replace(nAt, strText.size(), strText);
  }
  static void Put64(std::string& body, std::size_t nAt, std::int64_t n) {
    for (int i = 0; i < 8; ++i) body[nAt + static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  }
  // The draws of images whose path ends with the name: "x,y,frame".
  std::vector<std::string> ImageDraws(const std::string& strName, const char* szOp = "Draw") const {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("Image", szOp)) {
      const std::string strSource = call.Text("source");
      if (strSource.size() >= strName.size() && strSource.compare(strSource.size() - strName.size(), strName.size(), strName) == 0) {
        out.push_back(std::to_string(call.Int("a1")) + "," + std::to_string(call.Int("a2")) + "," +
                      std::to_string(call.Int("a3")));
      }
    }
    return out;
  }
};

}  // namespace hubtest
