#pragma once
// The server's anti-bot question: a text or a picture with answer choices,
// or a four-character code, answered within a time limit as message 111.
// Also counts the player's play time up to 40 minutes for the scripts.
#include <cstdint>
#include <string>
#include <vector>

#include "host/ui/GameUI.h"
#include "protocol/game/Messages.h"

class IDrawDevice;
class IImage;
class ILoginMgr;

// The question record of (2700, 111) and the refresh record.
constexpr std::size_t kQuestionSize = game_msg::kAntiBotRecordSize;
constexpr std::size_t kRefreshSize = 6 + (kQuestionSize - 19);
constexpr int kMaxPictureBytes = 4096;
constexpr int kMaxChoices = 5;
constexpr std::size_t kChoiceTextSize = 4102;
constexpr int kPlayTimeLimitMs = 2400000;

class CCheatingAuth {
 public:
  // Registers its script functions under the owner's module id.
  CCheatingAuth(IModule* pOwner, IGameUI* pUI, IScript* pScript, IDrawDevice* pDrawDevice, ILoginMgr* pLoginMgr);
  virtual ~CCheatingAuth();
  CCheatingAuth(const CCheatingAuth&) = delete;
  CCheatingAuth& operator=(const CCheatingAuth&) = delete;

  static CCheatingAuth* Instance() { return s_pInstance; }

  // (2700, 111): the body at pBody, as many bytes as the host's record.
  void OnQuestion(const void* pBody, std::size_t nSize);
  void Update(unsigned nMs);
  // Draws into the control's rectangle: element 75 the question, 76 the
  // time left.
  void DrawQuestion(int x, int y, int nWidth, int nHeight);
  void DrawTimeLeft(int x, int y, int nWidth, int nHeight);
  // Frees the picture (release of the module).
  void ReleasePicture();

  int AnswerMs() const { return m_nAnswerMs; }
  int Kind() const { return m_nKind; }

 private:
  static int lua_GetChoices(lua_State* L);
  static int lua_AnswerChoice(lua_State* L);
  static int lua_AnswerText(lua_State* L);
  static int lua_GetPending(lua_State* L);
  static int lua_SetPending(lua_State* L);
  static int lua_Refresh(lua_State* L);
  static int lua_PlayTimeReached(lua_State* L);
  static int lua_Nothing(lua_State* L);

  // Checks the question fields of a record in the layout of the question
  // body (picture size, text terminator, choice count).
  static bool IsSound(const unsigned char* pQuestion);
  void MakePicture(bool bStatic);
  void TakeText();
  void ShowDialog(int nLast);
  // Sends an answer: the head {op, sequence number}, then what fill writes.
  template <class Fill>
  void SendAnswer(int nOp, Fill fill);
  int ChoiceCount() const;

  static inline CCheatingAuth* s_pInstance = nullptr;

  IModule* m_pOwner;
  IGameUI* m_pUI;
  IScript* m_pScript;
  IDrawDevice* m_pDrawDevice;
  ILoginMgr* m_pLoginMgr;
  IImage* m_pPicture = nullptr;
  int m_nAnswerMs = -1;
  int m_nPlayMs = 0;
  int m_nPending = 0;
  int m_nKind = 0;
  std::string m_strText;
  std::vector<unsigned char> m_question;  // kQuestionSize bytes
};
