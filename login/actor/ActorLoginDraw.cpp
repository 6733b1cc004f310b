// The character screen's UI callbacks: role previews, role-choice icons,
// selection markers and effects (kinds 17 and 22), the values of the drawn
// elements (kinds 23 to 25) and the link texts (kinds 5 and 8).
#include <lua.hpp>

#include <climits>
#include <string_view>

#include "host/ui/GameUI.h"
#include "host/core/HostObject.h"
#include "host/libs/ImageLib.h"
#include "host/ui/UICallbacks.h"
#include "login/actor/ActorLogin.h"
#include "login/actor/ActorLoginTexts.h"
#include "login/manager/LoginMgr.h"
#include "platform/Shell.h"

namespace {
// Element types of the character screen.
enum : int {
  ELEMENT_PREVIEW = 0,
  ELEMENT_CHOICE = 4,
  ELEMENT_MARK_FIRST = 32,
  ELEMENT_MARK_LAST = 34,
  ELEMENT_EFFECT_A = 52,
  ELEMENT_EFFECT_B = 53,
};
constexpr int kCreateChoiceElement = 1027;
constexpr int kPreviewValues = 8;
constexpr int kChoiceValues = 4;
// Where a preview keeps its timers, after its eight values.
constexpr std::size_t kTimerAction = 32, kTimerStart = 36, kTimerLast = 40, kTimerSet = 44, kPreviewBlock = 48;
// Where an effect keeps the clock of its first drawing.
constexpr std::size_t kEffectStart = 0, kEffectSet = 4, kEffectBlock = 8;
constexpr std::uint32_t kSecondActionMs = 5000;
constexpr std::uint32_t kMarkFrameMs = 155;
constexpr std::uint32_t kEffectFrameMs = 100;


// The value block of an element, grown to the size its type needs.
class CElementBlock {
 public:
  CElementBlock(stUIStateBuffer* pState, std::size_t nSize) : m_pState(pState) {
    if (m_pState != nullptr && m_pState->data.size() < nSize) m_pState->data.resize(nSize, 0);
  }
  // Value n (1-based) of the element; 0 outside the block.
  int Value(int n) const { return Get(static_cast<std::size_t>(n - 1) * 4); }
  void SetValue(int n, int nValue) { Set(static_cast<std::size_t>(n - 1) * 4, nValue); }
  int Get(std::size_t nOffset) const {
    return m_pState ? CByteReader(m_pState->data.data(), m_pState->data.size()).I32(nOffset) : 0;
  }
  void Set(std::size_t nOffset, int nValue) {
    if (m_pState != nullptr) CByteWriter(m_pState->data.data(), m_pState->data.size()).I32(nOffset, nValue);
  }

 private:
  stUIStateBuffer* m_pState;
};

std::uint32_t Since(std::uint32_t nStart) { return g_nModuleClock - nStart; }

void ResetPreviewTimers(CElementBlock& block) {
  block.Set(kTimerAction, 0);
  block.Set(kTimerStart, static_cast<std::int32_t>(g_nModuleClock));
  block.Set(kTimerLast, static_cast<std::int32_t>(g_nModuleClock));
  block.Set(kTimerSet, 1);
}

// The action a role-list preview plays every five seconds; 0 for none.
int SecondAction(int nProfession, int nBody) {
  if (nProfession == 1) return nBody == 1 ? 13 : 12;
  if (nProfession == 2) return 13;
  if (nProfession == 3) return 12;
  return 0;
}

// The frame shown nElapsed ms into an action; -1 once it has ended.
int FrameAt(IRoleModel* pModel, int nAction, std::uint32_t nElapsed) {
  const int nFrames = pModel->GetFrameCount(nAction);
  std::uint64_t nSum = 0;
  for (int i = 0; i < nFrames; ++i) {
    const int nMs = pModel->GetFrameMs(nAction, i);
    nSum += nMs > 0 ? static_cast<std::uint32_t>(nMs) : 0;
    if (nSum > nElapsed) return i;
  }
  return -1;
}

void DrawAnimated(IImage* pImage, int x, int y, std::uint32_t nElapsed, std::uint32_t nFrameMs) {
  if (pImage == nullptr) return;
  const int nFrames = pImage->GetFrameCount();
  pImage->Draw(x, y, nFrames > 0 ? static_cast<int>((nElapsed / nFrameMs) % static_cast<std::uint32_t>(nFrames)) : 0);
}

void DrawPreview(CActorLogin& self, const stDrawDialogRecord& record, const stRect& r) {
  if (record.pState == nullptr || record.pState->nType != ELEMENT_PREVIEW) return;
  CElementBlock block(record.pState, kPreviewBlock);
  ILoginMgr* pLogin = self.GetLoginMgr();
  const int nMode = block.Value(1), nProf = block.Value(2), nBody = block.Value(3);
  if (!g_bActorLoginAlive || block.Value(7) == 4 || pLogin == nullptr || (nMode != 0 && nMode != 2)) return;
  int parts[kRoleParts] = {};
  const int* pColours = nullptr;
  bool bAllParts = false;
  if (nMode == 0) {
    const stRoleInfo* pRole = pLogin->GetRole(pLogin->GetRoleListTop() + record.nIndex);
    if (pRole == nullptr) return;
    for (int i = 0; i < kRoleParts; ++i) parts[i] = pRole->nParts[i];
    pColours = pRole->nColours;
    bAllParts = pRole->nModelValue >= 600;
  }
  // The weapon part follows the element's choice.
  const int nWeapon = block.Value(6);
  if ((nWeapon == 1 || nWeapon == 2) && nProf >= 1 && nProf <= 3) parts[3] = 14100000 + nProf * 10000 + (nWeapon == 2 ? 500 : 0);
  IRoleModel* pModel = pLogin->GetRoleLookValue(nProf, nBody, block.Value(5), block.Value(4), parts, bAllParts, pColours);
  if (pModel == nullptr) return;
  pModel->SetPosition(r.x + r.w / 2, r.y + r.h);
  if (nMode == 2) {
    const int nIndex = record.nIndex;
    pModel->SetDirection(nIndex >= 0 && nIndex < 3 ? g_create.nPreviewAngle[nIndex] : 90);
    pModel->Draw(0, 0);
    return;
  }
  pModel->SetDirection(90);
  if (block.Get(kTimerSet) == 0) ResetPreviewTimers(block);
  int nAction = block.Get(kTimerAction);
  const int nSecond = SecondAction(nProf, nBody);
  if (block.Value(7) == 1 && nAction == 0 && nSecond != 0 &&
      Since(static_cast<std::uint32_t>(block.Get(kTimerLast))) >= kSecondActionMs) {
    nAction = nSecond;
    block.Set(kTimerAction, nAction);
    block.Set(kTimerStart, static_cast<std::int32_t>(g_nModuleClock));
    block.Set(kTimerLast, static_cast<std::int32_t>(g_nModuleClock));
  }
  int nFrame = FrameAt(pModel, nAction, Since(static_cast<std::uint32_t>(block.Get(kTimerStart))));
  if (nFrame < 0) {
    // Ended: the idle action starts again.
    nAction = 0;
    nFrame = 0;
    block.Set(kTimerAction, 0);
    block.Set(kTimerStart, static_cast<std::int32_t>(g_nModuleClock));
  }
  pModel->Draw(nAction, nFrame);
}

// The portrait of a look number from the login manager, null for none.
IImage* LookIcon(CActorLogin& self, int nBody, int nProf, int n) {
  CLoginMgr* pCore = CLoginMgr::GetSingleton();
  const int nNumber = self.LookNumber(nBody, nProf, n);
  return pCore != nullptr && nNumber > 0 ? pCore->GetRolePortrait(nNumber, nNumber) : nullptr;
}

void DrawCentred(IImage* pImage, const stRect& r) {
  if (pImage != nullptr) pImage->Draw(r.x + (r.w - pImage->GetWidth()) / 2, r.y + (r.h - pImage->GetHeight()) / 2, 0);
}

void DrawChoice(CActorLogin& self, const stDrawDialogRecord& record, const stRect& r) {
  if (record.pState == nullptr || record.pState->nType != ELEMENT_CHOICE) return;
  const CElementBlock block(record.pState, kChoiceValues * 4);
  const int nBody = block.Value(1);
  IImage* pIcon = LookIcon(self, nBody, block.Value(2), block.Value(3));
  if (pIcon == nullptr) pIcon = self.Image(nBody == 2 ? CActorLogin::IMG_CHOICE_FEMALE : CActorLogin::IMG_CHOICE_MALE);
  DrawCentred(pIcon, r);
}

void DrawMarker(CActorLogin& self, int nType, IUIControl* pControl, const stRect& r) {
  static const stPoint kOffsets[3] = {{-12, -11}, {-30, -10}, {-25, -9}};
  const int k = nType - ELEMENT_MARK_FIRST;
  const int x = r.x + kOffsets[k].x, y = r.y + kOffsets[k].y;
  stUIVar selected;
  selected.nProp = UIVAR_READ_B;
  if (pControl->GetVar(selected) == 0 && selected.dValue != 0.0) {
    IImage* pAnim = self.Image(CActorLogin::IMG_MARK_ANIM_32 + k);
    DrawAnimated(pAnim, x, y, g_nModuleClock, kMarkFrameMs);
    DrawAnimated(self.Image(CActorLogin::IMG_MARK_GLOW), x + (pAnim ? pAnim->GetWidth() : 0), y, g_nModuleClock,
                 kMarkFrameMs);
  } else if (IImage* pStill = self.Image(CActorLogin::IMG_MARK_STILL_32 + k)) {
    pStill->Draw(x, y, 0);
  }
  if (IImage* pBase = self.Image(CActorLogin::IMG_MARK_BASE)) pBase->Draw(r.x + (r.w - 91) / 2, r.y + r.h - 118, 0);
}

void DrawEffect(CActorLogin& self, const stDrawDialogRecord& record, const stRect& r) {
  CElementBlock block(record.pState, kEffectBlock);
  if (record.pState != nullptr && block.Get(kEffectSet) == 0) {
    block.Set(kEffectStart, static_cast<std::int32_t>(g_nModuleClock));
    block.Set(kEffectSet, 1);
  }
  const std::uint32_t nElapsed = record.pState ? Since(static_cast<std::uint32_t>(block.Get(kEffectStart))) : 0;
  const int nImage = record.nDialogId == ELEMENT_EFFECT_A ? CActorLogin::IMG_ANIM_52 : CActorLogin::IMG_ANIM_53;
  DrawAnimated(self.Image(nImage), r.x, r.y, nElapsed, kEffectFrameMs);
}

int OnDrawElement(void* pRecord, EventParam nControl, EventParam, EventParam) {
  CActorLogin* pSelf = CActorLogin::GetSingleton();
  IUIControl* pControl = reinterpret_cast<IUIControl*>(nControl);
  if (pSelf == nullptr || pRecord == nullptr || pControl == nullptr) return 0;
  const stDrawDialogRecord& record = *static_cast<const stDrawDialogRecord*>(pRecord);
  const int nType = record.nDialogId;
  const stRect r = ReadControlRect(pControl);
  if (nType == ELEMENT_PREVIEW) {
    DrawPreview(*pSelf, record, r);
  } else if (nType == ELEMENT_CHOICE) {
    DrawChoice(*pSelf, record, r);
  } else if (nType >= ELEMENT_MARK_FIRST && nType <= ELEMENT_MARK_LAST) {
    DrawMarker(*pSelf, nType, pControl, r);
  } else if (nType == ELEMENT_EFFECT_A || nType == ELEMENT_EFFECT_B) {
    DrawEffect(*pSelf, record, r);
  } else {
    return 0;  // another module's element
  }
  return 1;
}

int OnDrawCreateChoice(void* pRecord, EventParam, EventParam, EventParam) {
  CActorLogin* pSelf = CActorLogin::GetSingleton();
  const stDrawCellRecord* pCell = static_cast<const stDrawCellRecord*>(pRecord);
  if (pSelf == nullptr || pCell == nullptr || pCell->nElement < kCreateChoiceElement) return 0;
  // Choice n shows look n + 1; the host's index may be the largest int.
  const int nLook = pCell->nIndex < INT_MAX ? pCell->nIndex + 1 : INT_MAX;
  if (IImage* pIcon = LookIcon(*pSelf, g_create.nBody, g_create.nProfession, nLook)) {
    pIcon->Draw(pCell->x, pCell->y, 0);
  }
  if (IImage* pFrame = pSelf->Image(CActorLogin::IMG_CREATE_FRAME)) pFrame->Draw(pCell->x, pCell->y, 0);
  if ((pCell->nState & 0x10) != 0) {
    if (IImage* pLight = pSelf->Image(CActorLogin::IMG_CREATE_HIGHLIGHT)) pLight->Draw(pCell->x, pCell->y, 0);
  }
  return 1;
}

// ---- element values

// The keys of the values, by element type.
const char* const* ValueKeys(int nType, int* pCount) {
  using namespace actor_texts;
  static const char* const kPreviewKeys[kPreviewValues] = {kKeyMode, kKeyProf, kKeyBody, kKeyLookKey2,
                                                           kKeyLookKey, kKeyWeapon, kKeyAnim, kKeyExtra};
  static const char* const kChoiceKeys[kChoiceValues] = {kKeyBody, kKeyProf, kKeyChoice, kKeyExtra};
  if (nType == ELEMENT_PREVIEW) {
    *pCount = kPreviewValues;
    return kPreviewKeys;
  }
  if (nType == ELEMENT_CHOICE) {
    *pCount = kChoiceValues;
    return kChoiceKeys;
  }
  *pCount = 0;
  return nullptr;
}

// The element's block when the record is one of this screen's and the
// client is on it; null otherwise.
stUIStateBuffer* OwnBlock(void* pRecord, int* pCount, const char* const** ppKeys) {
  CActorLogin* pSelf = CActorLogin::GetSingleton();
  stUIStateRecord* pState = static_cast<stUIStateRecord*>(pRecord);
  if (pSelf == nullptr || pState == nullptr || pState->pState == nullptr || !pSelf->InRoleSelection()) return nullptr;
  *ppKeys = ValueKeys(pState->pState->nType, pCount);
  return *ppKeys != nullptr ? pState->pState : nullptr;
}

// Stores values; a preview told to animate (value 7 = 1) starts its timers anew.
void StoreValues(stUIStateBuffer* pBlock, int nCount, const int* pValues) {
  CElementBlock block(pBlock, pBlock->nType == ELEMENT_PREVIEW ? kPreviewBlock : kChoiceValues * 4);
  for (int i = 0; i < nCount; ++i) block.SetValue(i + 1, pValues[i]);
  if (pBlock->nType == ELEMENT_PREVIEW && pValues[6] == 1) ResetPreviewTimers(block);
}

int OnValuesRead(void* pRecord, EventParam, EventParam, EventParam) {
  int nCount = 0;
  const char* const* pKeys = nullptr;
  stUIStateBuffer* pBlock = OwnBlock(pRecord, &nCount, &pKeys);
  lua_State* L = pBlock ? static_cast<stUIStateRecord*>(pRecord)->L : nullptr;
  if (L == nullptr || !lua_istable(L, -1)) return 0;
  const int nTable = lua_gettop(L);
  int values[kPreviewValues] = {};
  for (int i = 0; i < nCount; ++i) {
    lua_getfield(L, nTable, UnscrambleText(pKeys[i]));
    values[i] = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
  }
  StoreValues(pBlock, nCount, values);
  return 1;
}

int OnValuesWrite(void* pRecord, EventParam, EventParam, EventParam) {
  int nCount = 0;
  const char* const* pKeys = nullptr;
  stUIStateBuffer* pBlock = OwnBlock(pRecord, &nCount, &pKeys);
  lua_State* L = pBlock ? static_cast<stUIStateRecord*>(pRecord)->L : nullptr;
  if (L == nullptr || !lua_istable(L, -1)) return 0;
  const CElementBlock block(pBlock, static_cast<std::size_t>(nCount) * 4);
  for (int i = 0; i < nCount; ++i) {
    lua_pushinteger(L, block.Value(i + 1));
    lua_setfield(L, -2, UnscrambleText(pKeys[i]));
  }
  return 1;
}

int OnValuesLoad(void* pRecord, EventParam, EventParam, EventParam) {
  int nCount = 0;
  const char* const* pKeys = nullptr;
  stUIStateBuffer* pBlock = OwnBlock(pRecord, &nCount, &pKeys);
  INamedValues* pValues = pBlock ? static_cast<stUIStateRecord*>(pRecord)->pValues : nullptr;
  if (pValues == nullptr) return 0;
  int values[kPreviewValues] = {};
  for (int i = 0; i < nCount; ++i) values[i] = pValues->GetInt(UnscrambleText(pKeys[i]));
  StoreValues(pBlock, nCount, values);
  return 1;
}

// ---- link texts: "/<key=value>" or "`<key=value>"

std::string_view LinkText(const void* pRecord) {
  const stLinkRecord* pLink = static_cast<const stLinkRecord*>(pRecord);
  if (pLink == nullptr || pLink->pText == nullptr || pLink->nTextLength <= 0) return {};
  std::string_view text(pLink->pText, static_cast<std::size_t>(pLink->nTextLength));
  const std::size_t nEnd = text.find('\0');
  return nEnd == std::string_view::npos ? text : text.substr(0, nEnd);
}

// Where the tag's '>' stands; npos when the text is no link.
std::size_t LinkEnd(std::string_view text) {
  if (text.size() < 3 || (text[0] != '/' && text[0] != '`') || text[1] != '<') return std::string_view::npos;
  return text.find('>', 2);
}

int OnLinkHover(void* pRecord, EventParam, EventParam, EventParam) {
  const std::string_view text = LinkText(pRecord);
  const std::size_t nEnd = LinkEnd(text);
  if (nEnd == std::string_view::npos) return 0;
  // The tag up to its '>' plus two characters, within the text.
  const std::size_t nLength = nEnd + 2 < text.size() ? nEnd + 2 : text.size();
  static_cast<stLinkRecord*>(pRecord)->nLinkLength = static_cast<std::int32_t>(nLength);
  return 1;
}

int OnLinkClick(void* pRecord, EventParam, EventParam, EventParam) {
  const std::string_view text = LinkText(pRecord);
  const std::size_t nEnd = LinkEnd(text);
  if (nEnd == std::string_view::npos) return 0;
  const std::string_view tag = text.substr(2, nEnd - 2);
  const std::size_t nEquals = tag.find('=');
  if (nEquals == std::string_view::npos || tag.substr(0, nEquals) != UnscrambleText(actor_texts::kLinkKey)) return 0;
  // Only a web address is opened, never a file or a program.
  const std::string strAddress(tag.substr(nEquals + 1));
  platform::OpenWebAddress(strAddress.c_str());
  return 1;
}

}  // namespace

void RegisterActorLoginCallbacks(IGameUI* pUI, int nModuleId) {
  pUI->RegisterCallback(UICB_DRAW_CELL, &OnDrawCreateChoice, nModuleId, kCreateChoiceElement, 0, 0, 0);
  for (int nElement : {0, 4, 33, 32, 34}) {
    pUI->RegisterCallback(UICB_DRAW_DIALOG, &OnDrawElement, nModuleId, nElement, 0, 0, 0);
  }
  pUI->RegisterCallback(UICB_STATE_READ, &OnValuesRead, nModuleId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_STATE_WRITE, &OnValuesWrite, nModuleId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_STATE_LOAD, &OnValuesLoad, nModuleId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_LINK_TEXT, &OnLinkHover, nModuleId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_LINK_CLICK, &OnLinkClick, nModuleId, 0, 0, 0, 0);
}
