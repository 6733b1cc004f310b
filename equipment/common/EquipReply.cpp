#include "equipment/common/EquipReply.h"

#include "host/core/Module.h"
#include "host/ui/RemindSystem.h"

bool ReadEquipReply(const stEvent* pEvent, stEquipReply* pReply) {
  if (pEvent == nullptr || pReply == nullptr || pEvent->nParam2 == 0) return false;
  pReply->body = CByteReader(reinterpret_cast<const void*>(pEvent->nParam2), equip::kEquipOpAckSize);
  pReply->nErrCode = pReply->body.I16(equip::kAckAtErrCode);
  pReply->nOp = pReply->body.U8(equip::kAckAtOp);
  return true;
}

bool ShowReplyError(IRemindSystem* pRemind, const stEquipReply& reply) {
  if (reply.nErrCode == 0) return false;
  if (pRemind != nullptr) pRemind->ShowRemind(reply.nErrCode, 0);
  return true;
}
