#include "fuzz/core/Surfaces.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "fuzz/core/Session.h"
#include "fuzz/core/Values.h"
#include "harness/image/ImageControl.h"
#include "harness/packs/game/GamePack.h"
#include "protocol/Events.h"

namespace fuzz {
namespace {

constexpr int kMessageClass = events::kServerMessage;

// A plain event parameter: small values, the ones handlers compare with,
// and boundaries.
EventParam PlainParam(CRandom& rng) {
  switch (rng.Below(5)) {
    case 0: return rng.Int(0, 3);
    case 1: return rng.Int(-1, 130);
    case 2: return static_cast<EventParam>(rng.BoundaryInt(8));  // parameters are pointer-wide
    default: return static_cast<EventParam>(static_cast<std::int32_t>(rng.BoundaryInt(4)));
  }
}

// A record of exactly nBytes: a sample of the target's, zeros or random
// bytes, then mutated. The exact size lets the sanitizer see a read past
// the record.
std::string MakeRecord(CSession& s, int nMsgNo, std::size_t nBytes) {
  CRandom& rng = s.Rng();
  std::string record(nBytes, '\0');
  const auto samples = s.Target().samples.find(nMsgNo);
  const int nBase = static_cast<int>(rng.Below(10));
  if (samples != s.Target().samples.end() && nBase < 6) {
    record = rng.Pick(samples->second)(rng);
    record.resize(nBytes, '\0');
  } else if (nBase == 6) {
    record = rng.Bytes(nBytes);
  }
  if (!rng.Chance(10)) {
    const auto counts = s.Target().counts.find(nMsgNo);
    MutateRecord(rng, record, counts != s.Target().counts.end() ? counts->second : std::vector<stCountField>{});
  }
  return record;
}

const protocol::stReplySize* FindReply(const stTarget& t, int nMsgNo) {
  for (const protocol::stReplySize& row : t.replies) {
    if (row.nMsgNo == nMsgNo) return &row;
  }
  return nullptr;
}

const stEventShape* FindShape(const stTarget& t, int nClass, int nId) {
  for (const stEventShape& shape : t.events) {
    if (shape.nClass == nClass && shape.nId == nId) return &shape;
  }
  return nullptr;
}

bool IsLifecycle(int nClass, int nId) { return nClass == 2 && (nId == 1 || nId == 4); }

// Now and then the cursor moves before a case (to the int limits as often
// as onto the screen) and the button goes down or up: the drawing and the
// drags read it.
void MaybeMoveCursor(CSession& s) {
  CRandom& rng = s.Rng();
  if (!rng.Chance(25)) return;
  const std::int32_t x = DrawCoordinate(rng), y = DrawCoordinate(rng);
  const bool bDown = rng.Chance(50);
  s.Describe("cursor at " + std::to_string(x) + "," + std::to_string(y) + (bDown ? ", button down" : ""));
  s.Host().Pack<harness::CGamePack>().InputMgr().SetCursor(x, y, bDown);
}

// ---- script functions

void RunScript(CSession& s) {
  const auto& funcs = s.Surfaces().scriptFuncs;
  if (funcs.empty()) return;
  CRandom& rng = s.Rng();
  const std::string& strName = rng.Pick(funcs);
  std::string strCall = strName + "(";
  const auto shape = s.Target().scriptShapes.find(strName);
  if (shape != s.Target().scriptShapes.end() && rng.Chance(70)) {
    for (std::size_t i = 0; i < shape->second.size(); ++i) strCall += (i ? ", " : "") + LuaArgumentOf(rng, shape->second[i]);
  } else {
    const int nArgs = static_cast<int>(rng.Pick(std::vector<int>{0, 1, 1, 1, 2, 2, 3, 4, 6}));
    for (int i = 0; i < nArgs; ++i) strCall += (i ? ", " : "") + LuaArgument(rng);
  }
  strCall += ")";
  s.Describe("script " + strCall);
  s.Lua(strCall);
}

std::vector<std::string> ScriptGaps(CSession&) { return {}; }

// ---- server messages (2700, number)

void RunMessage(CSession& s) {
  const auto& rows = s.Target().replies;
  if (rows.empty()) return;
  CRandom& rng = s.Rng();
  const protocol::stReplySize& row = rng.Pick(rows);
  EventParam p[4] = {PlainParam(rng), PlainParam(rng), PlainParam(rng), PlainParam(rng)};
  std::string body;
  std::unique_ptr<unsigned char[]> buffer;
  std::string strWhat = "message " + std::to_string(row.nMsgNo);
  if (row.nBodyParam >= 1 && row.nBodyParam <= 4) {
    if (rng.Chance(3)) {
      p[row.nBodyParam - 1] = 0;  // no body at all
      strWhat += " without a body";
    } else {
      body = MakeRecord(s, row.nMsgNo, row.nBytes);
      buffer.reset(new unsigned char[body.size() ? body.size() : 1]);
      std::copy(body.begin(), body.end(), buffer.get());
      p[row.nBodyParam - 1] = reinterpret_cast<EventParam>(buffer.get());
      strWhat += " body in p" + std::to_string(row.nBodyParam) + ": " + DescribeBytes(body);
    }
  }
  for (int i = 0; i < 4; ++i) {
    if (i + 1 != row.nBodyParam) strWhat += " p" + std::to_string(i + 1) + "=" + std::to_string(p[i]);
  }
  s.Describe(strWhat);
  s.Host().SendEvent(kMessageClass, row.nMsgNo, p[0], p[1], p[2], p[3]);
}

std::vector<std::string> MessageGaps(CSession& s) {
  std::vector<std::string> gaps;
  for (const auto& [nClass, nId] : s.Surfaces().listeners) {
    if (nClass == kMessageClass && nId != 0 && FindReply(s.Target(), nId) == nullptr) {
      gaps.push_back("event (2700, " + std::to_string(nId) + ") is handled but has no row in the target's replies");
    }
  }
  return gaps;
}

// ---- other events a module subscribes (records handed over, host events)

void RunEvent(CSession& s) {
  CRandom& rng = s.Rng();
  std::vector<const stEventShape*> shapes;
  for (const auto& [nClass, nId] : s.Surfaces().listeners) {
    if (nClass == kMessageClass || IsLifecycle(nClass, nId)) continue;
    const stEventShape* pShape = FindShape(s.Target(), nClass, nId);
    if (pShape != nullptr && pShape->szSkip == nullptr) shapes.push_back(pShape);
  }
  if (rng.Chance(2) || shapes.empty()) {
    // The modules stopped and started again in the middle of it all, or
    // started a second time without a stop: that makes nothing twice.
    if (rng.Chance(50)) {
      s.Describe("stop and start again");
      s.Host().Stop();
      s.Host().Start();
      return;
    }
    s.Describe("start again without a stop");
    const int nImages = s.Host().Images() != nullptr ? s.Host().Images()->LiveImages() : 0;
    s.Host().Start();
    const int nAfter = s.Host().Images() != nullptr ? s.Host().Images()->LiveImages() : 0;
    if (nAfter > nImages) {
      s.Finding("a second start without a stop made " + std::to_string(nAfter - nImages) +
                " images more and kept the first ones");
    }
    return;
  }
  MaybeMoveCursor(s);
  const stEventShape& shape = *rng.Pick(shapes);
  EventParam p[4] = {PlainParam(rng), PlainParam(rng), PlainParam(rng), PlainParam(rng)};
  std::string strWhat = "event (" + std::to_string(shape.nClass) + ", " + std::to_string(shape.nId) + ")";
  std::string record;
  std::unique_ptr<unsigned char[]> buffer;
  if (shape.nRecordParam >= 1 && shape.nRecordParam <= 4) {
    record = MakeRecord(s, -shape.nClass * 100000 - shape.nId, shape.nRecordBytes);
    buffer.reset(new unsigned char[record.size() ? record.size() : 1]);
    std::copy(record.begin(), record.end(), buffer.get());
    p[shape.nRecordParam - 1] = rng.Chance(3) ? 0 : reinterpret_cast<EventParam>(buffer.get());
    strWhat += " record in p" + std::to_string(shape.nRecordParam) + ": " +
               (p[shape.nRecordParam - 1] ? DescribeBytes(record) : std::string("null"));
  }
  for (int i = 0; i < 4; ++i) {
    if (i + 1 != shape.nRecordParam) strWhat += " p" + std::to_string(i + 1) + "=" + std::to_string(p[i]);
  }
  s.Describe(strWhat);
  if (rng.Chance(20)) {
    // A posted event is delivered after the record is gone: it carries none.
    if (shape.nRecordParam >= 1 && shape.nRecordParam <= 4) p[shape.nRecordParam - 1] = 0;
    s.Host().PostEvent(shape.nClass, shape.nId, p[0], p[1], p[2], p[3]);
  } else {
    s.Host().SendEvent(shape.nClass, shape.nId, p[0], p[1], p[2], p[3]);
  }
}

std::vector<std::string> EventGaps(CSession& s) {
  std::vector<std::string> gaps;
  std::set<std::pair<int, int>> seen;
  for (const auto& [nClass, nId] : s.Surfaces().listeners) {
    if (nClass == kMessageClass || IsLifecycle(nClass, nId) || !seen.insert({nClass, nId}).second) continue;
    if (FindShape(s.Target(), nClass, nId) == nullptr) {
      gaps.push_back("event (" + std::to_string(nClass) + ", " + std::to_string(nId) +
                     ") is handled but the target gives no shape for it");
    }
  }
  return gaps;
}

// ---- UI callbacks

void RunCallback(CSession& s) {
  const auto& callbacks = s.Surfaces().callbacks;
  std::vector<std::pair<int, int>> usable;
  for (const auto& cb : callbacks) {
    if (CanBuildCallback(cb.first)) usable.push_back(cb);
  }
  if (usable.empty()) return;
  CRandom& rng = s.Rng();
  MaybeMoveCursor(s);
  const auto [nKind, nRegistered] = rng.Pick(usable);
  int nElement = nRegistered;
  if (nRegistered == 0 || rng.Chance(10)) {
    // A callback for every element: any element, those the modules use, or
    // one nobody uses.
    switch (rng.Below(3)) {
      case 0: nElement = rng.Pick(std::vector<int>{0, 1, 2, 4, 32, 33, 34, 52, 53}); break;
      case 1: nElement = rng.Pick(callbacks).second; break;
      default: nElement = static_cast<int>(rng.Chance(50) ? rng.Int(0, 2000) : rng.BoundaryInt(4));
    }
  }
  RunCallbackCase(s, nKind, nElement);
}

std::vector<std::string> CallbackGaps(CSession& s) {
  std::vector<std::string> gaps;
  std::set<int> seen;
  for (const auto& [nKind, nElement] : s.Surfaces().callbacks) {
    if (!CanBuildCallback(nKind) && seen.insert(nKind).second) {
      gaps.push_back("callback kind " + std::to_string(nKind) +
                     " is registered but fuzz/core/CallbackRecords.cpp builds no record for it");
    }
  }
  return gaps;
}

// ---- files of the client folder

void RunFile(CSession& s) {
  const auto& files = s.Target().files;
  if (files.empty()) return;
  CRandom& rng = s.Rng();
  const stFile& file = files[static_cast<std::size_t>(rng.Below(files.size()))];
  // The modules name files the Windows way: ".\\config\\x.ini".
  std::string strRelative = file.strPath;
  std::replace(strRelative.begin(), strRelative.end(), '\\', '/');
  if (strRelative.rfind("./", 0) == 0) strRelative.erase(0, 2);
  const std::filesystem::path path = std::filesystem::path(s.ClientFolder()) / strRelative;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string strWhat = "file " + file.strPath + ": ";
  std::string content;
  switch (rng.Below(12)) {
    case 0: strWhat += "missing"; break;
    case 1:
      std::filesystem::create_directories(path, ec);
      strWhat += "a folder";
      break;
    case 2:
      std::filesystem::create_symlink(std::filesystem::path(s.OutsideFolder()) / "kept.ini", path, ec);
      strWhat += "a link to a file outside the client folder";
      break;
    case 3: content = ""; strWhat += "empty"; break;
    case 4: content = rng.Bytes(rng.Below(2000)); break;
    case 5: {
      const std::string seed = file.seed ? file.seed(rng) : std::string();
      while (content.size() < 300000 && !seed.empty()) content += seed;  // long
      break;
    }
    default:
      content = file.seed ? file.seed(rng) : rng.Bytes(64);
      if (rng.Chance(80)) MutateRecord(rng, content, {});
      if (rng.Chance(30)) content += "\n" + rng.Text() + "=" + rng.Text() + "\n";
  }
  if (strWhat.back() == ' ') {
    std::ofstream(path, std::ios::binary) << content;
    strWhat += DescribeBytes(content);
  }
  s.Describe(strWhat);
  if (file.read) file.read(s);
}

std::vector<std::string> NoGaps(CSession&) { return {}; }

}  // namespace

const std::vector<stSurface>& Surfaces() {
  static const std::vector<stSurface> kSurfaces = {
      {"script", true, &RunScript, &ScriptGaps},
      {"messages", true, &RunMessage, &MessageGaps},
      {"events", true, &RunEvent, &EventGaps},
      {"callbacks", true, &RunCallback, &CallbackGaps},
      {"files", false, &RunFile, &NoGaps},
  };
  return kSurfaces;
}

}  // namespace fuzz
