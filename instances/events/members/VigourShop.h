#pragma once
// The vigour shop: the goods bought with the vigour points of the daily
// activities, and the purchases of players of the same server this week,
// kept in a file per server that other clients on the computer share.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/RecordFile.h"
#include "instances/hub/core/HubMember.h"

class IDebugLog;
class IDrawDevice;
class IGameUI;
class IItemwise;
class ILoginMgr;
class IMallSystem;
class IRecordTable;
class IRemindSystem;
class IResourceMgr;
class IVFile;
struct lua_State;

struct stVigourItem {
  int nItemId = 0;
  int nGoodsId = 0;
  int nPrice = 0;
  int nLeft = 0;
};

// The first bytes of an activity row of table 128, and the times done today.
constexpr std::size_t kVigourActRowSize = 553;
struct stVigourAct {
  unsigned char row[kVigourActRowSize] = {};
  int nCurTimes = 0;
};

// One purchase: the 48 bytes it has in the file.
struct stVigourBuyRecord {
  char szName[32] = {};
  std::int32_t nItemId = 0;
  std::int32_t nCount = 0;
  std::int64_t nTime = 0;  // yymmddhhmmss of the server time
};

class CVigourShop : public CHubMember, public CSingleton<CVigourShop> {
 public:
  CVigourShop();
  ~CVigourShop();
  CVigourShop(const CVigourShop&) = delete;
  CVigourShop& operator=(const CVigourShop&) = delete;

  void Init();
  void Release();
  void Update(int nElapsedMs);
  // Group 29.
  void OnActivityMsg(const char* pPayload);
  // Chat broadcast 25078, from the chat id on.
  void OnBroadcast(const char* pPayload);
  // Box 57.
  int OnConfirm(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnAmountInput(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  // The seconds from the server time now to the next Monday 00:00:00.
  static int GetSecondsToWeekEnd();
  // The record file of the player's server: its number follows the server
  // and, when it changes, the list goes to the old file first.
  std::string GetRecordFileName();

  static int lua_GetVigourItemInfo(lua_State* L);
  static int lua_GetActVigourInfo(lua_State* L);
  static int lua_BuyItem(lua_State* L);
  static int lua_RequestVigourInfo(lua_State* L);
  static int lua_GetVigOurRecords(lua_State* L);

 private:
  void LoadActivities();
  void ReadGoods(std::size_t nAt, const void* pBody);
  void ShowTimeLeft();
  int GetDailyLeft(int nGoodsId) const;
  const void* GoodsRow(int nGoodsId) const;
  // How many pieces of the goods at an index the player may buy now; 0
  // (with the reason shown when bShow) when none.
  int BuyLimit(std::size_t nIndex, bool bShow) const;
  void AskToBuy(int nIndex, int nCount);
  void Buy(int nIndex, int nCount);
  void SendInfoQuery();

  // Buy records.
  static stRecordFileLayout RecordSpec();
  static void ResetRecordState();
  void LoadRecords(std::vector<stVigourBuyRecord>& list);
  void Prune();
  void SaveRecords();
  void SwitchRecordFile(int nNumber);
  int PushRecords(lua_State* L);

  IGameUI* m_pGameUI = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IVFile* m_pFileSystem = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IDebugLog* m_pDebugLog = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IResourceMgr* m_pTableMgr = nullptr;
  IMallSystem* m_pMallSystem = nullptr;
  IRecordTable* m_pGoodsTable = nullptr;
  IRecordTable* m_pEntryTable = nullptr;
  std::vector<stVigourItem> m_vecItem;
  std::map<int, stVigourAct> m_mapAct;
  std::vector<stVigourBuyRecord> m_vecRecord;
  CRecordFile m_recordFile;
  int m_nRecordCursor = 0;
  int m_nVigour = 0;
  // The goods a confirmation box was opened for: its answer buys only
  // while the same goods are still at that index.
  int m_nAskedGoodsId = -1;
};
