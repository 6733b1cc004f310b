# Shared build rules for every target of our own.

# Options every target of ours compiles with: GBK texts, strict warnings,
# hidden symbols (a plug-in exports only its factories).
function(mistvale_target_options target)
  target_compile_options(${target} PRIVATE
    -finput-charset=UTF-8 -fexec-charset=GBK
    -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=
    -Wall -Wextra
    $<$<BOOL:${MISTVALE_WERROR}>:-Werror>)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

if(MISTVALE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A deliverable: an object library (so unit tests can link one deliverable
# directly) and the shared plug-in built from it with the framework.
#   mistvale_deliverable(Logonry SOURCES a.cpp b.cpp)
function(mistvale_deliverable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  mistvale_target_options(${name}_objects)
  target_link_libraries(${name}_objects PUBLIC mistvale_framework ${ARG_LIBS})
  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
  mistvale_target_options(${name})
  # The framework's load-time objects (log trimming, caches) must be linked
  # in even though nothing refers to them by name.
  target_link_libraries(${name} PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,mistvale_framework>" ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/deliverable.map)
  set_target_properties(${name} PROPERTIES PREFIX "lib" OUTPUT_NAME ${name}
    LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/deliverable.map)
endfunction()

# A component of a deliverable (login/crash/, game/resdl/, ...): a small
# static library that the deliverable links whole and its tests link too.
#   mistvale_component(login_crash SOURCES a.cpp b.cpp [LIBS ...])
function(mistvale_component name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  mistvale_target_options(${name})
  target_link_libraries(${name} PUBLIC mistvale_framework ${ARG_LIBS})
endfunction()

# A pack (or a neighbour) of the stand-in host: its sources join the
# harness library, and the host makes it at start-up. The name is the one
# its source gives MV_HARNESS_PACK / MV_HARNESS_NEIGHBOUR.
#   mistvale_pack(items SOURCES ItemsPack.cpp ... [LIBS ...])
function(mistvale_pack name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(mistvale_pack_${name} OBJECT ${ARG_SOURCES})
  mistvale_target_options(mistvale_pack_${name})
  target_link_libraries(mistvale_pack_${name} PUBLIC mistvale_framework mistvale_platform Mediabank2 PkgConfig::LUA
    ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY MISTVALE_HARNESS_PACKS ${name})
endfunction()
