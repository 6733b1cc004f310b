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
option(MISTVALE_TSAN "Build with ThreadSanitizer" OFF)
if(MISTVALE_TSAN)
  if(MISTVALE_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# A deliverable: the shared plug-in built from the objects of its
# components and the framework. LIBS are what the components need.
#   mistvale_deliverable(Logonry COMPONENTS login_manager ... [SOURCES a.cpp] [LIBS ...])
function(mistvale_deliverable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;COMPONENTS;LIBS" ${ARGN})
  set(objects "")
  foreach(component IN LISTS ARG_COMPONENTS)
    list(APPEND objects $<TARGET_OBJECTS:${component}_objects>)
  endforeach()
  if(NOT ARG_SOURCES AND NOT objects)
    message(FATAL_ERROR "mistvale_deliverable(${name}): no sources and no components")
  endif()
  add_library(${name} SHARED ${ARG_SOURCES} ${objects})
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
# DEPS are the other components it calls, LIBS what it needs from outside.
# VISIBLE keeps its symbols visible, for a test library that must export
# them (the deliverable's version script still hides them).
#   mistvale_component(login_crash [VISIBLE] SOURCES a.cpp b.cpp [DEPS ...] [LIBS ...])
function(mistvale_component name)
  cmake_parse_arguments(ARG "VISIBLE" "" "SOURCES;DEPS;LIBS" ${ARGN})
  # Compiled once: the deliverable takes the objects, tests the library.
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  mistvale_target_options(${name}_objects)
  target_link_libraries(${name}_objects PUBLIC mistvale_framework ${ARG_LIBS})
  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PUBLIC mistvale_framework ${ARG_DEPS} ${ARG_LIBS})
  if(ARG_VISIBLE)
    set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
  endif()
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
