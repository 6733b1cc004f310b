#pragma once
// The HP/MP reserve bead: a bag item with four reserves (HP and MP of the
// character and of the pet) shown in the one-cell container 109. The
// server spends the reserves and reports each use; while automatic
// refilling is on, the module asks the server every 4000 ms to refill a
// reserve that fell below 1 % when the player has the money.
#include <cstdint>

#include "contracts/Gearwright.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"
#include "protocol/equipment/CharacterStats.h"

class IActorMgr;
class IDrawDevice;
class IEffectMgr;
class IEntityMgr;
class IGameUI;
class IImage;
class IInfoSystem;
class IItemContainer;
class IItemInstance;
class IItemSystem;
class IItemwise;
class ILoginMgr;
class INPCSystem;
class IRemindSystem;
class IResourceMgr;
class ISafeLock;

class CHpMpContainer : public TModuleHelper<IHpMpContainer>,
                       public IEventListener,
                       public IUpdateAble,
                       public CSingleton<CHpMpContainer> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kElementGauges = 1810, kElementBead = 109;
  static constexpr unsigned kRefillPeriodMs = 4000, kCheckBeforeMs = 3000;

  CHpMpContainer() = default;
  ~CHpMpContainer() override { ReleaseImages(); }

  bool SetContainerItem(int nBagIndex, bool bQuiet) override;
  bool HasContainerItem() override { return m_nBeadCell != -1; }
  void SendContainerRequest(int nBagIndex) override;
  void SendTakeOffRequest() override;
  int GetRefillCost(std::uint8_t nPriceSet) override;
  int GetReserve(int nKind) override;
  int GetContainerBagIndex() override { return m_nBeadCell; }

  int Update(unsigned nElapsedMs) override;

 private:
  // One reserve of the bead's data.
  struct stReserve {
    std::int32_t nCurrent = 0;
    std::int32_t nCapacity = 0;
    std::uint16_t nLargestUse = 0;
  };

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnBeadReply(stEvent* pEvent);
  int OnOptionReply(stEvent* pEvent);
  int OnReserveUse(stEvent* pEvent);

  // Script function and UI callbacks (HpMpContainerUI.cpp).
  void RegisterUI();
  static int lua_UpdateInfo(lua_State* L);
  static int OnDrawGauges(void* pRecord, EventParam, EventParam, EventParam);
  static int OnHover(void* pRecord, EventParam, EventParam, EventParam);
  static int OnTooltip(void* pRecord, EventParam, EventParam, EventParam);
  void DrawGauge(int nReserve, IImage* pImage, int x, int y);
  void PlaceSweep(int nReserve, int x, int y, int nWidth, int nHeight);

  void ClearBead();
  IItemContainer* BeadContainer() const;
  // The bead in the bag, or null.
  IItemInstance* Bead() const;
  static bool IsBeadRecord(const CByteReader& record);
  static stReserve ReadReserve(const CByteReader& data, int nReserve);
  // Runs the automatic check when it is due soon (or now).
  void CheckAutoRefill();
  void OnRefilled(std::uint8_t nPriceSet, const char* szInfoFormat, int nTextStyle);
  void FireUpdate();
  void FireUpdate(int nWhich);
  void ShowUse(int nReserve, int nAmount);
  void StopEffects();
  // The gauge images are the module's own: released at (2, 4), or with the module.
  void ReleaseImages();

  IGameUI* m_pGameUI = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IItemSystem* m_pItemSystem = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  INPCSystem* m_pNpcSystem = nullptr;
  IInfoSystem* m_pInfoSystem = nullptr;
  IEntityMgr* m_pEntityMgr = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  ISafeLock* m_pSafeLock = nullptr;
  IImage* m_pHpImage = nullptr;
  IImage* m_pMpImage = nullptr;
  int m_nGaugeEffect = -1;
  // The effect of the latest use of each reserve: one each, stopped at release.
  int m_anUseEffects[hpmp::kReserveCount] = {-1, -1, -1, -1};

  int m_nBeadCell = -1;
  std::uint8_t m_nAutoRefill = 0;
  unsigned m_nCountdown = kRefillPeriodMs;
  int m_nSweepDuration = 0;
  unsigned m_anSweep[hpmp::kReserveCount] = {};
};
