// The UI-state callbacks of the module (kinds 24, 23, 25: a flag and a
// value kept in the element's state block) and the internal info line
// (kind 31).
#include <cstring>

#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"
#include "game/helpers/GameHelpers.h"
#include "host/ui/UICallbacks.h"

namespace {

// The state block of a record, grown to 24 bytes; null unless its type is 1.
stUIStateBuffer* StateBlock(void* pRecord) {
  stUIStateRecord* pState = static_cast<stUIStateRecord*>(pRecord);
  // A block of another type is turned away before the resize, so it is neither grown nor written.
  if (pState == nullptr || pState->pState == nullptr || pState->pState->nType != 1) return nullptr;
  // The value takes bytes 16 to 19 and the flag byte 20, so callers can use both without checking
  // the size. Added bytes are zero, so a block that was empty reads as flag 0 and value 0.
  if (pState->pState->data.size() < 24) pState->pState->data.resize(24, 0);
  return pState->pState;
}

void StoreState(stUIStateBuffer* pBlock, int nFlag, int nValue) {
  // Any nonzero flag is stored as 1, so 5 from a script comes back as 1.
  pBlock->data[20] = nFlag != 0 ? 1 : 0;
  CByteWriter(pBlock->data.data(), pBlock->data.size()).I32(16, nValue);
}

}  // namespace

int OnUiStateWrite(void* pRecord, EventParam, EventParam, EventParam) {
  stUIStateBuffer* pBlock = StateBlock(pRecord);
  CPlaycore* pCore = Core();
  // The record is read only after StateBlock accepted it, which also proves that pRecord is not
  // null.
  lua_State* L = pBlock ? static_cast<stUIStateRecord*>(pRecord)->L : nullptr;
  IScript* pScript = pCore && pCore->Host().pUI ? pCore->Host().pUI->GetScript() : nullptr;
  if (L == nullptr || pScript == nullptr) return 0;
  // Copies from the block to the script; OnUiStateRead goes the other way. Both, and
  // OnUiStateLoad, must use the same two names or the state is lost on the way back.
  pScript->SetInt(L, MV_TEXT("bStateFlag"), pBlock->data[20], -1);
  pScript->SetInt(L, MV_TEXT("nStateValue"), CByteReader(pBlock->data.data(), pBlock->data.size()).I32(16), -1);
  return 1;
}

int OnUiStateRead(void* pRecord, EventParam, EventParam, EventParam) {
  stUIStateBuffer* pBlock = StateBlock(pRecord);
  CPlaycore* pCore = Core();
  lua_State* L = pBlock ? static_cast<stUIStateRecord*>(pRecord)->L : nullptr;
  IScript* pScript = pCore && pCore->Host().pUI ? pCore->Host().pUI->GetScript() : nullptr;
  if (L == nullptr || pScript == nullptr) return 0;
  StoreState(pBlock, pScript->GetInt(L, MV_TEXT("bStateFlag"), -1), pScript->GetInt(L, MV_TEXT("nStateValue"), -1));
  return 1;
}

int OnUiStateLoad(void* pRecord, EventParam, EventParam, EventParam) {
  stUIStateBuffer* pBlock = StateBlock(pRecord);
  // Takes the state from the record's named values, so it needs neither the module nor a Lua
  // state.
  INamedValues* pValues = pBlock ? static_cast<stUIStateRecord*>(pRecord)->pValues : nullptr;
  if (pValues == nullptr) return 0;
  StoreState(pBlock, pValues->GetInt(MV_TEXT("bStateFlag")), pValues->GetInt(MV_TEXT("nStateValue")));
  return 1;
}

int OnInfoTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CPlaycore* pCore = Core();
  stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pCore == nullptr || pTip == nullptr || pTip->nContainer != 1002) return 0;
  ILoginMgr* pLogin = pCore->Host().pLoginMgr;
  if (pLogin == nullptr || pCore->MainActor() == nullptr) return 0;
  std::string strZone = pLogin->GetCurZoneFullName() ? pLogin->GetCurZoneFullName() : "";
  // A lead byte skips its partner, so double-byte characters pass untouched and only a single ';'
  // becomes a space: "A;1" turns into "A 1". A lead byte at the very end has no partner to skip.
  for (std::size_t i = 0; i < strZone.size(); ++i) {
    if (IsGbkLeadByte(static_cast<unsigned char>(strZone[i])) && i + 1 < strZone.size()) {
      ++i;
    } else if (strZone[i] == ';') {
      strZone[i] = ' ';
    }
  }
  const char* szGood = MV_TEXT("/C05");
  const char* szFair = MV_TEXT("/C27");
  const char* szPoor = MV_TEXT("/C03");
  const int nDelay = pCore->GetNetDelay();
  const int nFps = pCore->Host().pDevice ? pCore->Host().pDevice->GetFrameRate() : 0;
  // The tag goes by the full delay while the text shows half of it: 300 gets the middle tag and
  // reads 150ms.
  const char* szDelayTag = nDelay < 200 ? szGood : (nDelay < 500 ? szFair : szPoor);
  // Without a device the rate is 0 and gets the lowest tag.
  const char* szFpsTag = nFps >= 30 ? szGood : (nFps >= 20 ? szFair : szPoor);
  char szText[256];
  SafeSprintf(szText, sizeof szText, MV_TEXT("%s\n延迟：%s%dms/C00\n帧率：%s%d/C00"), strZone.c_str(), szDelayTag, nDelay / 2,
              szFpsTag, nFps);
  const unsigned nAccount = pLogin->GetAccountNumber();
  if (nAccount != 0) {
    char szMore[256];
    // Built in a second buffer because szText is itself an argument and can't be the target as
    // well.
    SafeSprintf(szMore, sizeof szMore, "%s\n内网登录号：/C34%u/C00(仅内网可见)\n协议号：%d(内)", szText, nAccount, 1153);
    std::memcpy(szText, szMore, sizeof szText);
  }
  std::memset(pTip->szText, 0, 256);
  // strlen leaves out the terminator; the zeros written just before supply it.
  std::memcpy(pTip->szText, szText, std::strlen(szText));
  return 1;
}
