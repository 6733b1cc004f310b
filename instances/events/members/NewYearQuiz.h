#pragma once
// The new-year quiz, its climbing and its dice roll: three small features
// that share one member. The climbing panel shows the tower floor and a
// running time, the quiz plays a right/wrong picture for the server's
// verdict, and the die falls and bounces in its window before the gift
// notice names the NPC.
#include <cstdint>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/events/common/ImageSet.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;
class IDrawDevice;
class IImage;
class IGameUI;
class ILoginMgr;
class IRecordTable;
class IRemindSystem;
class IResourceMgr;
class IScript;
class ITextStore;

class CNewYearQuiz : public CHubMember, public CSingleton<CNewYearQuiz> {
 public:
  // The roll phases.
  enum : int { kIdle = 0, kFalling = 1, kBouncing = 2, kShowing = 3 };

  CNewYearQuiz();
  ~CNewYearQuiz();
  CNewYearQuiz(const CNewYearQuiz&) = delete;
  CNewYearQuiz& operator=(const CNewYearQuiz&) = delete;

  void Init();
  void Update(int nElapsedMs);
  // Sub-operation 81, the payload from byte 5.
  void OnActivityMsg(const char* pPayload);
  // (2700, 117) type 6, the payload from byte 3.
  void OnRollResult(const char* pPayload);
  // (2700, 52).
  void OnQuizReply(const char* pPayload);
  // (2700, 19).
  void OnFloorEvent(const char* pPayload);
  // (3500, 101).
  void SetClimbingFloor(EventParam nParam2);
  // Every dialog the hub paints; this member paints 99 and 100.
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);

  static int lua_GetNewYearQuizForMeInfo(lua_State* L);
  static int lua_SelNewYearQuizOption(lua_State* L);

  int Floor() const { return m_nFloor; }
  std::int32_t QuizId() const { return m_nQuizId; }
  int RollPhase() const { return m_nRollPhase; }
  int BounceCount() const { return m_nBounceCount; }
  float DieX() const { return m_fDieX; }
  float DieY() const { return m_fDieY; }
  int PictureFrame() const { return m_nPictureFrame; }

 private:
  // As the server sends it: face 1..6, the NPC id, the text index 0..14.
  struct stRollRecord {
    std::int8_t nFace = 0;
    std::int32_t nNpcId = 0;
    std::int8_t nTextIndex = 0;
  };

  // Timers and coordinates held to an int: a host frame may last INT_MAX ms.
  static int Clamped(std::int64_t n) { return n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : static_cast<int>(n); }
  bool OnTower() const { return m_nFloor >= 40 && m_nFloor <= 59; }
  void SendClimbingQuery();
  void ShowClimbingInfo(std::int64_t nTime);
  void UpdateClimbing(int nElapsedMs);
  void StartPicture(bool bRight);
  void UpdatePicture(int nElapsedMs);
  void UpdateDie(int nElapsedMs);
  void ResetDie();
  void SetRollPhase(int nPhase);
  void ShowGiftNotice();
  void ShowRollWindow(int nShown);
  void DrawDie(int x, int y);
  void DrawPicture(int x, int y);

  // Releases the two die strips.
  void ReleaseDieImages();

  // The rolling strip (ten frames) and the face strip (faces 1..6).
  IImage* m_pRollImage = nullptr;
  IImage* m_pFaceImage = nullptr;
  // The die, relative to its window.
  float m_fDieX = 0.0f;
  float m_fDieY = 0.0f;
  int m_nBounceCount = 0;
  int m_nRollPhase = kIdle;
  int m_nDirection = 1;  // +1 down, -1 up
  int m_nRollFrame = 0;
  stRollRecord m_roll;
  std::int32_t m_nQuizId = 0;
  // The right/wrong picture: at most one image; frame -1 = not playing.
  CImageSet m_picture;
  int m_nPictureFrame = -1;
  int m_nPictureTimer = 0;
  // The climbing panel.
  std::int32_t m_nClimbTime = 0;
  int m_nClimbSecond = 0;
  int m_nFloor = 0;
  int m_nQueryTimer = 0;
  int m_nDisplayTimer = 0;
  // Host services taken at Init.
  IGameUI* m_pUI = nullptr;
  ILoginMgr* m_pNet = nullptr;
  IRemindSystem* m_pTips = nullptr;
  IResourceMgr* m_pTables = nullptr;
  IDrawDevice* m_pRenderer = nullptr;
  IScript* m_pScript = nullptr;
  ITextStore* m_pTexts = nullptr;
  IRecordTable* m_pNpcTable = nullptr;
  IRecordTable* m_pQuizTable = nullptr;
};
