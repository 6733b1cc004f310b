/*
 * Declares the suit module and the state its event handlers and UI callbacks share: the suits, the
 * current suit, a pending name and a pending wear position. Event handlers are members, while
 * script functions and UI callbacks are static and reach the object through the singleton.
 * Selecting a suit runs from m_suits to the preview and on to the avatar; saving runs from the
 * preview back to m_suits and then to the server. SavePreviewAsSuit must precede SendSave when
 * preview changes are to be sent.
 */
#pragma once
// Equipment suits: up to five named sets of the player's items (by unique
// id) kept on the server. The player composes a suit in the preview
// container shown on a rotating copy of the character, saves and renames
// it, binds it to shortcut keys, and choosing a suit asks the server to put
// on every suit item that lies in the bag.
#include <cstdint>
#include <map>

#include "contracts/Gearwright.h"
#include "equipment/common/EquipRoutes.h"
#include "framework/kernel.h"
#include "protocol/equipment/Messages.h"

class IAvatar;
class IActorMgr;
class IDrawDevice;
class IEffectMgr;
class IEntityMgr;
class IGameUI;
class IHighlight;
class IImage;
class IItemContainer;
class IItemInstance;
class IItemwise;
class INetEngine;
class IRemindSystem;
class ISendParam;
class IWearCheck;
class CByteReader;

class CEquipSuitSystem : public TModuleHelper<IEquipSuitSystem>,
                         public IEventListener,
                         public CSingleton<CEquipSuitSystem> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kSuitCount = equip::suit::kSuitCount;
  static constexpr int kPartCount = equip::suit::kPartCount;
  // Valid keys run from 0 to 31; GetSuitOfKey and SetSuitKey refuse others.
  static constexpr int kKeyCount = 32;
  static constexpr std::size_t kNameRoom = equip::suit::kNameWidth;  // 31 characters and the terminator

  CEquipSuitSystem();
  ~CEquipSuitSystem() override;

  int HasItem(int nIdLo, int nIdHi) override;
  int FindItem(int nIdLo, int nIdHi, int* pContainer, int* pSub, int* pIndex, bool bWornToo) override;
  int GetSuitOfKey(unsigned nKey) override;
  void SetSuitKey(unsigned nKey, int nIndex) override;
  int GetScriptOption() override { return m_nScriptOption; }
  int GetWearCheckResult() override { return m_nWearCheckResult; }
  int SelectSuitByKey(unsigned nKey) override;
  void SendWearRequest() override;
  void RefreshSuitDisplay(signed char nValue) override;
  // Passes the value to the selection highlight.
  int SetHighlightValue(int nValue);

 private:
  // One item of a suit. nUid repeats the key of the map that holds it, and nPart is also its cell
  // in the preview container.
  struct stSuitItem {
    int nPart = 0;
    int nItemId = 0;
    std::uint64_t nUid = 0;
  };
  // A suit as last stored or received. nKey is -1 while no key is bound, and bUsed tells
  // lua_Rename whether the suit must be saved before it is renamed.
  struct stSuit {
    bool bUsed = false;
    std::map<std::uint64_t, stSuitItem> items;
    char szName[kNameRoom] = {};
    int nKey = -1;
  };
  // A wear request waiting to be sent or answered. The other fields count only while bSet is true.
  struct stWearPos {
    bool bSet = false;
    int nContainer = 0, nIndex = 0, nValue = 0, nPart = 0;
  };

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnSuitReply(stEvent* pEvent);
  int OnForgetAvatar(stEvent* pEvent);
  int OnEquipReply(stEvent* pEvent);
  int OnBagChanged(stEvent* pEvent);
  int OnItemChanged(stEvent* pEvent);

  // Script functions, callbacks and drawing (EquipSuitSystemUI.cpp).
  void RegisterUI();
  static int lua_SetOption(lua_State* L);
  static int lua_Select(lua_State* L);
  static int lua_SelectAndWear(lua_State* L);
  static int lua_Save(lua_State* L);
  static int lua_SaveAndWear(lua_State* L);
  static int lua_TakeWorn(lua_State* L);
  static int lua_ClearPreview(lua_State* L);
  static int lua_Rename(lua_State* L);
  static int lua_Rotate(lua_State* L);
  static int OnDrop(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnClick(void* pRecord, EventParam, EventParam, EventParam);
  static int OnSlotAction(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  static int OnDrawAvatar(void* pRecord, EventParam, EventParam, EventParam);
  void DrawSlot(int x, int y, int nWidth, int nHeight, int nSuit, bool bSelected);

  // The suits.
  void StoreRecord(const CByteReader& record);
  // The caller checks the number first; the method stores it in m_nCurrent unchecked.
  void SelectSuit(int nSuit);
  void LoadSuitIntoPreview(int nSuit);
  void SavePreviewAsSuit(int nSuit);
  void SendSave();
  void SendWear(int nSuit);
  void SendRename();
  bool SendSuitMessage(const unsigned char* pBody, std::size_t nBytes);

  // The preview container and its copies.
  IItemContainer* Container(int nType) const;
  IItemInstance* FindByUid(std::uint64_t nUid, bool bWornToo, int* pContainer, int* pIndex) const;
  IItemInstance* MakeCopy(IItemInstance* pReal, int nItemId, std::uint64_t nUid, int nPart) const;
  void ResyncPreview();
  void ResyncCell(int nPart);
  void RemovePreviewCell(int nPart);
  void PlaceIntoPreview(int nCell, int nContainer, int nValue, int nPart);
  void RefreshPreview();

  // Host modules found in OnInit. They are borrowed and not released here, and may be null.
  IGameUI* m_pGameUI = nullptr;
  INetEngine* m_pNet = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IWearCheck* m_pWearCheck = nullptr;
  ISendParam* m_pSendParam = nullptr;
  IEntityMgr* m_pEntity = nullptr;
  // The avatar, highlight and slot image are owned by this object and need a Release.
  IAvatar* m_pAvatar = nullptr;
  IHighlight* m_pHighlight = nullptr;
  IImage* m_pSlotImage = nullptr;
  CEquipRoutes m_routes{this};

  stSuit m_suits[kSuitCount];
  // Stays within 0 to kSuitCount - 1, which lets lua_Rename index m_suits without a test.
  int m_nCurrent = 0;
  // The name asked for last, kept until the server confirms the rename.
  char m_szPendingName[kNameRoom] = {};
  // Set to 1 by script when a click on a bag item should put it into the preview.
  int m_nScriptOption = 0;
  int m_nWearCheckResult = 0;
  stWearPos m_pendingWear;
  // The avatar's rotation in degrees, kept within 0 to 359 by lua_Rotate.
  int m_nAngle = 90;
};
