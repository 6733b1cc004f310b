#pragma once
// The host modules only the activity modules find: each records under its
// key and answers what a test sets (host.set_answer(key, op, value)).
#include <string>

#include "harness/core/AnswerService.h"
#include "host/world/ActivityHostModules.h"

namespace harness {

// Records AddLine and AddNotice with their `text`.
class CMsgChannelStandIn : public TAnswerService<IMsgChannel> {
 public:
  using TAnswerService::TAnswerService;
  void AddLine(const char* szText) override { Call("AddLine").Text("text", szText ? szText : ""); }
  void AddNotice(const char* szText) override { Call("AddNotice").Text("text", szText ? szText : ""); }
};

// Records GetAreaType (`x`, `y`); answers "GetAreaType" (default 0).
class CSceneAreaStandIn : public TAnswerService<ISceneArea> {
 public:
  using TAnswerService::TAnswerService;
  int GetAreaType(int x, int y) override {
    Call("GetAreaType").Int("x", x).Int("y", y);
    return Int("GetAreaType");
  }
};

// Records Notify (`kind`, `value`).
class CActivityNoticeStandIn : public TAnswerService<IActivityNotice> {
 public:
  using TAnswerService::TAnswerService;
  void Notify(int nKind, int nValue) override { Call("Notify").Int("kind", nKind).Int("value", nValue); }
};

class CActivityHelperStandIn : public TAnswerService<IActivityHelper> {
 public:
  using TAnswerService::TAnswerService;
};

class CResTemplateMgrStandIn : public TAnswerService<IResTemplateMgr> {
 public:
  using TAnswerService::TAnswerService;
};

// Answers GetText(ref) with the text set as "Text<ref>" (null when unset).
class CTextStoreStandIn : public TAnswerService<ITextStore> {
 public:
  using TAnswerService::TAnswerService;
  const char* GetText(int nRef) override {
    const std::string* p = m_answers.Text("Text" + std::to_string(nRef));
    return p != nullptr ? p->c_str() : nullptr;
  }
};

}  // namespace harness
