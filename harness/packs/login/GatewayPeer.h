#pragma once
// The internet-café level gateway a scenario or test can run on loopback:
// our gateway peer (tests/support/NetBarPeer) answering every level query
// with one level record, under the gateway settings the host set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {
class CNetBarPeer;
}

namespace harness {

// Points the gateway settings (environment variables) at a loopback port
// of this process's own and at keys of the host's, unless they are set
// already. Until a peer listens there a level query fails at once.
void PrepareGatewaySettings();

struct stGatewayRequest {
  bool bDecoded = false;
  int nOp = 0;
  std::uint32_t nId = 0;
  std::string strAddr;  // dotted local address of the request
};

class CGatewayPeerService {
 public:
  CGatewayPeerService();
  ~CGatewayPeerService();
  // Starts (or restarts) the peer: every query gets {values, level} with
  // the result code. The port it listens on, or -1.
  int Start(int nLevel, const std::uint32_t (&values)[3], int nResult);
  void Stop();
  std::vector<stGatewayRequest> Requests() const;

 private:
  std::unique_ptr<testsupport::CNetBarPeer> m_peer;
};

}  // namespace harness
