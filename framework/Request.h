#pragma once
// The one way a request leaves a module: the login manager's message
// buffer (checked: no manager or no buffer sends nothing), the record's
// bytes written through a writer bounded by the buffer, then SendMsg on
// the normal path. The buffer is never cleared between messages; a record
// that relies on zeroed bytes asks for them (nClear).
#include <cstddef>
#include <cstring>

#include "contracts/Logonry.h"
#include "framework/ByteWriter.h"
#include "protocol/login/Messages.h"

// The parameter every send on the normal path passes.
constexpr int kRequestParam = 10000;

// Writes the record into the buffer (nClear bytes zeroed first) and returns
// the buffer, for a hand-over other than SendMsg (the safe lock); null
// without a login manager or a buffer.
template <class Fill>
char* FillRequest(ILoginMgr* pLogin, Fill&& fill, std::size_t nClear = 0) {
  char* pBuffer = pLogin != nullptr ? pLogin->GetMsgBuffer() : nullptr;
  if (pBuffer == nullptr) return nullptr;
  const std::size_t nSize = static_cast<std::size_t>(login_msg::kMsgBufferSize);
  if (nClear > 0) std::memset(pBuffer, 0, nClear < nSize ? nClear : nSize);
  CByteWriter writer(pBuffer, nSize);
  fill(writer);
  return pBuffer;
}

// Writes the record and sends it as message nMsgNo: SendMsg's result, or -1
// when nothing could be written.
template <class Fill>
int SendRequest(ILoginMgr* pLogin, int nMsgNo, Fill&& fill, std::size_t nClear = 0) {
  if (FillRequest(pLogin, static_cast<Fill&&>(fill), nClear) == nullptr) return -1;
  return pLogin->SendMsg(nMsgNo, kRequestParam, false, false);
}
