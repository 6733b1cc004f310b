#pragma once
// Host modules the activity modules find beside the common ones (their
// keys are ours, protocol/Keys.h).
#include "host/core/Module.h"

// The chat window's message channel: plain texts, not formats.
class IMsgChannel : public IModule {
 public:
  // A line in the system channel.
  virtual void AddLine(const char* szText) = 0;
  // A notice line (shown above the chat).
  virtual void AddNotice(const char* szText) = 0;

 protected:
  ~IMsgChannel() = default;
};

// The scene's areas: the kind of area a world position lies in.
class ISceneArea : public IModule {
 public:
  virtual int GetAreaType(int x, int y) = 0;

 protected:
  ~ISceneArea() = default;
};

// The host's activity notice (what it does with a notice is its own).
class IActivityNotice : public IModule {
 public:
  virtual void Notify(int nKind, int nValue) = 0;

 protected:
  ~IActivityNotice() = default;
};

// Two modules the activity bundle finds and does not call.
class IActivityHelper : public IModule {
 protected:
  ~IActivityHelper() = default;
};

// The host's text store: rows of some record tables hold 4-byte
// references to texts the host keeps (an operation of ours; on the
// original host the reference is the text's address). Null for an
// unknown reference.
class ITextStore : public IModule {
 public:
  virtual const char* GetText(int nRef) = 0;

 protected:
  ~ITextStore() = default;
};

// "Castmoor.ResTemplateMgr": the resource-template manager; the demon
// challenge needs only that it is there.
class IResTemplateMgr : public IModule {
 protected:
  ~IResTemplateMgr() = default;
};
