#include <dlfcn.h>

#include "peers/TestLauncher.h"

namespace testsupport {

CLauncherControl::CLauncherControl(const std::string& strPath) : m_pHandle(dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

CLauncherControl::~CLauncherControl() {
  if (m_pHandle != nullptr) dlclose(m_pHandle);
}

void* CLauncherControl::Symbol(const char* szName) const { return m_pHandle ? dlsym(m_pHandle, szName) : nullptr; }

#define MV_CALL(type, name, ...)                                       \
  do {                                                                  \
    if (auto pfn = reinterpret_cast<type>(Symbol(name))) pfn(__VA_ARGS__); \
  } while (false)

void CLauncherControl::Reset() { MV_CALL(void (*)(), "TestLauncher_Reset"); }
void CLauncherControl::SetInt(int nId, int nValue) { MV_CALL(void (*)(int, int), "TestLauncher_SetInt", nId, nValue); }
void CLauncherControl::SetBytes(int nId, const std::string& bytes) {
  MV_CALL(void (*)(int, const char*, int), "TestLauncher_SetBytes", nId, bytes.data(), static_cast<int>(bytes.size()));
}
void CLauncherControl::SetText(int nId, const std::u16string& text) {
  MV_CALL(void (*)(int, const char16_t*, int), "TestLauncher_SetText", nId, text.data(), static_cast<int>(text.size()));
}
void CLauncherControl::SetZoneInt(int nZone, int nId, int nValue) {
  MV_CALL(void (*)(int, int, int), "TestLauncher_SetZoneInt", nZone, nId, nValue);
}
void CLauncherControl::SetZoneText(int nZone, int nId, const std::u16string& text) {
  MV_CALL(void (*)(int, int, const char16_t*, int), "TestLauncher_SetZoneText", nZone, nId, text.data(),
          static_cast<int>(text.size()));
}
void CLauncherControl::SetZoneBytes(int nZone, int nId, const std::string& bytes, int nReportedSize) {
  MV_CALL(void (*)(int, int, const char*, int, int), "TestLauncher_SetZoneBytes", nZone, nId, bytes.data(),
          static_cast<int>(bytes.size()), nReportedSize);
}
void CLauncherControl::Fail(int nOp, int nId, int nZone) {
  MV_CALL(void (*)(int, int, int), "TestLauncher_Fail", nOp, nId, nZone);
}
void CLauncherControl::SetFill(const std::string& record, int nResult) {
  MV_CALL(void (*)(const char*, int, int), "TestLauncher_SetFill", record.data(), static_cast<int>(record.size()),
          nResult);
}
void CLauncherControl::SetNoInterface(bool b) { MV_CALL(void (*)(int), "TestLauncher_SetNoInterface", b ? 1 : 0); }
void CLauncherControl::Hold(bool b) { MV_CALL(void (*)(int), "TestLauncher_Hold", b ? 1 : 0); }
void CLauncherControl::FireSink(int nSlot) { MV_CALL(void (*)(int), "TestLauncher_FireSink", nSlot); }

std::string CLauncherControl::Calls() const {
  auto pfn = reinterpret_cast<const char* (*)()>(Symbol("TestLauncher_Calls"));
  return pfn ? pfn() : "";
}
int CLauncherControl::Live() const {
  auto pfn = reinterpret_cast<int (*)()>(Symbol("TestLauncher_Live"));
  return pfn ? pfn() : -1;
}

}  // namespace testsupport
