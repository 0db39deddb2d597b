# Helpers shared by every folder.
#
# zuna_biblioteca(NOME PASTA DEPENDE ...)
#   A library made of every .cpp/.h in the calling folder (new files are
#   picked up on the next build). Headers are included as "pasta/Arquivo.h"
#   relative to src/. Static, or shared with ZUNA_COMPARTILHADAS=ON (scripts/test
#   does so: each test executable then links against a few libraries instead
#   of copying every object it uses).
#
# zuna_teste(NOME [GUI] [ROTULOS ...] FONTES ... DEPENDE ...)
#   One Qt Test executable registered with CTest. Every test runs with the
#   offscreen platform; GUI tests carry the label "gui" so the sanitizer run
#   can leave them out.

set(ZUNA_AVISOS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

function(zuna_biblioteca nome)
  cmake_parse_arguments(A "" "" "DEPENDE" ${ARGN})
  file(GLOB _fontes CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _fontes EXCLUDE REGEX "/main\\.cpp$")
  if(ZUNA_COMPARTILHADAS)
    add_library(${nome} SHARED ${_fontes})
  else()
    add_library(${nome} STATIC ${_fontes})
  endif()
  target_include_directories(${nome} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${nome} PRIVATE ${ZUNA_AVISOS})
  target_link_libraries(${nome} PUBLIC ${A_DEPENDE})
endfunction()

function(zuna_teste nome)
  cmake_parse_arguments(A "GUI" "" "ROTULOS;FONTES;DEPENDE" ${ARGN})
  add_executable(${nome} ${A_FONTES})
  target_compile_options(${nome} PRIVATE ${ZUNA_AVISOS})
  target_link_libraries(${nome} PRIVATE Qt6::Test ${A_DEPENDE})
  add_test(NAME ${nome} COMMAND ${nome})
  set(_rotulos ${A_ROTULOS})
  if(A_GUI)
    list(APPEND _rotulos gui)
  endif()
  get_filename_component(_pasta ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  list(APPEND _rotulos ${_pasta})
  set_tests_properties(${nome} PROPERTIES
      LABELS "${_rotulos}"
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZUNA_FONTES=${PROJECT_SOURCE_DIR}")
endfunction()
