# Proxy tunnelling and crash reporting: their sources and what they link,
# for the Logonry deliverable and for the tests that compile them directly.
if(NOT TARGET PkgConfig::MINIZIP)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
endif()
find_package(ZLIB REQUIRED)

set(LOGONRY_PROXY_CRASH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Proxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProxyNtlm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrashReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrashText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrashZip.cpp)
set(LOGONRY_PROXY_CRASH_LIBS PkgConfig::MINIZIP ZLIB::ZLIB ${CMAKE_DL_LIBS} Threads::Threads)
