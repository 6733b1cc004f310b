# The downloader link and its rings, part of the Playcore deliverable.
set(PLAYCORE_RESDL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ResDlLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResDlLinkBuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResDlLinkRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RingBuffer.cpp)
