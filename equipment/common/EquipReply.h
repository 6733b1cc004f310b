#pragma once
// The reply of message 22, (2700, 22): every tool receives it and keeps
// only its own operation codes. The body is read through a reader bounded
// by the host's record size.
#include <initializer_list>

#include "framework/ByteReader.h"
#include "protocol/equipment/Messages.h"

struct stEvent;
class IRemindSystem;

struct stEquipReply {
  CByteReader body;  // the whole record; operation data from byte 3
  int nErrCode = 0;  // 0 success, else the number of the reminder to show
  int nOp = 0;
};

// False for an event without a body.
bool ReadEquipReply(const stEvent* pEvent, stEquipReply* pReply);

inline bool IsReplyFor(const stEquipReply& reply, std::initializer_list<int> ops) {
  for (int nOp : ops) {
    if (reply.nOp == nOp) return true;
  }
  return false;
}

// What every owner does with an error of its own operation: shows the
// numbered reminder. True when the reply was an error (shown or not, for
// want of the reminder module).
bool ShowReplyError(IRemindSystem* pRemind, const stEquipReply& reply);
