# Sources of the internet-café level gateway client, for the Logonry
# deliverable and for the tests that compile them directly.
set(LOGONRY_NETBAR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NetBarGateway.cpp)
