// The stand-in image library: images whose size and frame count come from
// fixtures, and whose every operation goes to the host's sink.
#include <map>
#include <mutex>
#include <string>

#include "harness/image/ImageControl.h"

namespace {

// Makes images that draw nothing and report each drawing call as an event. The four creation
// functions all go through Make, which asks the single CImageLib what the source is like and then
// either reports a failure or builds a CImage with its own copy of the fixture. The image sends
// its operations back through CImageLib to the sink, which is one function and user pointer shared
// by all images. Fixtures therefore have to be set before the image is made, and the sink before
// the first event of interest.
struct Fixture {
  int nWidth = 32, nHeight = 32, nFrames = 1;
  bool bMissing = false;
  bool bUnready = false;
  bool bTiled = false;
  stTileInfo tiles;
};

class CImageLib : public IImageLibControl {
 public:
  void SetFixture(const char* szPath, int nWidth, int nHeight, int nFrames) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null path shares the entry of the empty path. An existing entry is updated in place, so
    // its tiled and unready marks survive a new size.
    Fixture& f = m_fixtures[szPath ? szPath : ""];
    f.nWidth = nWidth;
    f.nHeight = nHeight;
    f.nFrames = nFrames > 0 ? nFrames : 1;
    // Setting a size makes a path loadable again after SetMissing.
    f.bMissing = false;
  }
  void SetMissing(const char* szPath) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fixtures[szPath ? szPath : ""].bMissing = true;
  }
  void SetLoadUnknown(bool bLoad) override { m_bLoadUnknown = bLoad; }
  void SetTiles(const char* szPath, const stTileInfo& tiles) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The lookup creates a default entry of 32 x 32 with one frame when the path has none, so the
    // path then counts as known and loads even with SetLoadUnknown(false).
    Fixture& f = m_fixtures[szPath ? szPath : ""];
    f.bTiled = true;
    f.tiles = tiles;
  }
  void SetUnready(const char* szPath, bool bUnready) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fixtures[szPath ? szPath : ""].bUnready = bUnready;
  }
  void SetSink(ImageEventSink pSink, void* pUser) override {
    m_pSink = pSink;
    m_pUser = pUser;
  }
  int LiveImages() override { return m_nLive; }
  int CreatedImages() override { return m_nCreated; }
  void Reset() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fixtures.clear();
    m_bLoadUnknown = true;
    m_nLive = m_nCreated = 0;
  }

  // Looks up what an image made from szSource is like; false when it fails.
  bool Describe(const std::string& strSource, Fixture& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_fixtures.find(strSource);
    if (it == m_fixtures.end()) {
      // The caller gets a fresh default here, and nothing is stored, so the path stays unknown.
      out = Fixture();
      return m_bLoadUnknown;
    }
    out = it->second;
    return !out.bMissing;
  }
  int NewSerial() {
    ++m_nLive;
    // Serials start at 1 and are not reused after a release, because only the live count goes
    // down.
    return ++m_nCreated;
  }
  void Gone() { --m_nLive; }
  void Emit(const stImageEvent& event) {
    if (m_pSink != nullptr) m_pSink(m_pUser, event);
  }

 private:
  std::mutex m_mutex;
  std::map<std::string, Fixture> m_fixtures;
  bool m_bLoadUnknown = true;
  ImageEventSink m_pSink = nullptr;
  void* m_pUser = nullptr;
  int m_nLive = 0;
  int m_nCreated = 0;
};

CImageLib& Lib() {
  static CImageLib s_lib;
  return s_lib;
}

class CImage final : public IImage {
 public:
  CImage(IDrawDevice* pContext, std::string strSource, const Fixture& fixture)
      : m_pContext(pContext), m_strSource(std::move(strSource)), m_fixture(fixture), m_nSerial(Lib().NewSerial()) {}

  int GetWidth() override { return m_fixture.nWidth; }
  int GetHeight() override { return m_fixture.nHeight; }
  int GetFrameCount() override { return m_fixture.nFrames; }
  bool IsReady() override { return !m_fixture.bUnready; }
  void Draw(int x, int y, int nFrame) override { Emit("Draw", {x, y, nFrame}); }
  void DrawFrame(int x, int y, int nFrame, int nMode, int nParam) override {
    Emit("DrawFrame", {x, y, nFrame, nMode, nParam});
  }
  void DrawColored(int x, int y, std::uint32_t nColor, int nFrame) override {
    // The cast is needed because a braced list of int refuses a narrowing conversion; 0xFFFFFFFF
    // arrives in the event as -1.
    Emit("DrawColored", {x, y, static_cast<int>(nColor), nFrame});
  }
  void DrawRegion(int x, int y, int nSrcX, int nSrcY, int nReserved, int nWidth, int nHeight) override {
    Emit("DrawRegion", {x, y, nSrcX, nSrcY, nReserved, nWidth, nHeight});
  }
  void SetAlpha(float fOpacity) override { Emit("SetAlpha", {}, fOpacity); }
  void SetScale(float fFactor) override { Emit("SetScale", {}, fFactor); }
  void SetScaleXY(float fX, float fY) override { Emit("SetScaleXY", {}, fX, fY); }
  void SetRotation(float fDegrees) override { Emit("SetRotation", {}, fDegrees); }
  void SetPivot(int x, int y) override { Emit("SetPivot", {x, y}); }
  // The pointer leads into the image's own fixture copy, so it is valid only until Release.
  const stTileInfo* GetTileInfo() override { return m_fixture.bTiled ? &m_fixture.tiles : nullptr; }
  void Release() override {
    // The event goes out first because its source pointer refers to this object's string. Nothing
    // may touch the object after the delete.
    Emit("Release", {});
    Lib().Gone();
    delete this;
  }

  void Emit(const char* szOp, std::initializer_list<int> ints, float f0 = 0, float f1 = 0) {
    // Value initialisation zeroes the argument slots an operation does not fill, so SetPivot(3, 4)
    // gives 3, 4, 0, 0, 0, 0, 0.
    stImageEvent event{};
    event.szOp = szOp;
    event.nImage = m_nSerial;
    event.szSource = m_strSource.c_str();
    event.pContext = m_pContext;
    int i = 0;
    for (int v : ints) {
      // The limit is the size of nArgs; DrawRegion, with seven integers, fills it exactly.
      if (i < 7) event.nArgs[i++] = v;
    }
    event.fArgs[0] = f0;
    event.fArgs[1] = f1;
    Lib().Emit(event);
  }

 private:
  ~CImage() = default;
  IDrawDevice* m_pContext;
  std::string m_strSource;
  Fixture m_fixture;
  int m_nSerial;
};

IImage* Make(IDrawDevice* pContext, const std::string& strSource, std::initializer_list<int> args) {
  Fixture fixture;
  // A failed creation uses up no serial, so its event carries image number 0 and leaves both
  // counters alone.
  if (!Lib().Describe(strSource, fixture)) {
    stImageEvent event{};
    event.szOp = "CreateFailed";
    event.szSource = strSource.c_str();
    event.pContext = pContext;
    Lib().Emit(event);
    return nullptr;
  }
  CImage* pImage = new CImage(pContext, strSource, fixture);
  // Sent from here and not from the constructor, so the event can carry the arguments of the
  // creation function that was called.
  pImage->Emit("Create", args);
  return pImage;
}

}  // namespace

IImage* CreateIImageByPath(IDrawDevice* pContext, const char* szPath, unsigned char nFlag, int nReserved, int nLast) {
  if (szPath == nullptr) return nullptr;
  return Make(pContext, szPath, {nFlag, nReserved, nLast});
}

IImage* CreateGrayIImageByPath(IDrawDevice* pContext, const char* szPath, int nLevel) {
  if (szPath == nullptr) return nullptr;
  return Make(pContext, szPath, {nLevel, 1});
}

IImage* CreateIImageByData(IDrawDevice* pContext, const void* pData, int nSize, int nReserved1, int nReserved2) {
  if (pData == nullptr || nSize <= 0) return nullptr;
  // The bytes are never read. Every image made from bytes shares the fixture stored under the name
  // data.
  return Make(pContext, "data", {nSize, nReserved1, nReserved2});
}

IImage* CreateStaticIImageByData(IDrawDevice* pContext, const void* pData, int nSize) {
  if (pData == nullptr || nSize <= 0) return nullptr;
  return Make(pContext, "data", {nSize, 2});
}

IImageLibControl* MediabankStandInControl() { return &Lib(); }
