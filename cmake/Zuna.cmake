# Helpers shared by every folder.
#
# zuna_biblioteca(NOME PASTA DEPENDE ...)
#   A library made of every .cpp/.h in the calling folder (new files are
#   picked up on the next build). Headers are included as "pasta/Arquivo.h"
#   relative to src/. Static, or shared with ZUNA_COMPARTILHADAS=ON (scripts/test
#   does so: each test executable then links against a few libraries instead
#   of copying every object it uses). Built as a unity build (below).
#
# zuna_unidade(ALVO)
#   A unity build: the target's .cpp files are compiled a few at a time as one
#   translation unit, so the Qt headers every file includes are parsed once per
#   batch instead of once per file (about half of a library's compile time).
#   On in every build, developers' too, so two files of one folder that give
#   the same name to a file-local helper (a static function, something in an
#   anonymous namespace, a macro, a `using namespace`) clash at once in the
#   build of whoever wrote the second one, not first in CI. (Batches follow
#   the file names, so a new file can put two old ones into one batch: the
#   clash then shows in the build that adds the file.) Such a clash is fixed by
#   renaming the helper or sharing one copy; a file that cannot share a
#   translation unit gets the source property SKIP_UNITY_BUILD_INCLUSION, with
#   a comment why.
#
# zuna_teste(NOME [GUI] [TEMPO s] [ROTULOS ...] FONTES ... DEPENDE ...)
#   One Qt Test class registered with CTest as NOME. The tests of one folder
#   under tests/ are one executable, testes_<folder>, created by the folder's
#   first zuna_teste; each call adds its FONTES and DEPENDE to it and the CTest
#   entry `testes_<folder> NOME`. The main is shared (tests/principal): each
#   test file ends with ZUNA_TESTE_MAIN(NOME, Classe) (or _GUILESS_MAIN,
#   _APPLESS_MAIN, _PROPRIO) instead of QTEST_MAIN, and runs alone in its own
#   process as before; unless given another verbosity it prints the name of
#   each test function it enters (so CTest's output of a test stopped at its
#   limit names the function). QTRY_* without a limit of their own wait up to
#   15 s (tests/principal/EsperasDeTeste.h, read before every file). Per-test
#   settings go on the folder's executable
#   (target_compile_definitions(testes_core ...)). The executable's sources
#   are a unity build in batches of ZUNA_UNIDADE_LOTE_TESTES files, so
#   helpers local to a test file (static functions, anonymous-namespace
#   names, file-scope aliases) need names of their own within the folder, and
#   a type declared with Q_DECLARE_METATYPE in two files of one folder is
#   declared once in a shared header (tests/principal/MetatiposDeTeste.h).
#   Every test runs with the offscreen platform; GUI tests carry the label
#   "gui" (ctest -L gui / -LE gui) and start first under `ctest -j` (COST);
#   the label "demorado" marks the few that mostly wait out a link's time
#   limits for a minute or more, and the longest walks over every screen:
#   both start before everything else.
#   TEMPO is CTest's limit in seconds (300 unless given): a test that takes
#   over a minute and a half alone under the sanitizers names a limit that
#   fits a machine kept busy by other work (such a machine made it three
#   times slower), with the reason beside it.

# Files per unity batch: 8 (CMake's default) leaves each library in two to
# five batches, enough to keep two cores busy alongside the tests; the price is
# that a developer's one-file change recompiles its whole batch (about three
# times one file's compile time).
set(ZUNA_UNIDADE_LOTE 8 CACHE STRING "Arquivos por unidade de compilação (unity build)")

function(zuna_unidade alvo)
  set_target_properties(${alvo} PROPERTIES UNITY_BUILD ON
                        UNITY_BUILD_BATCH_SIZE ${ZUNA_UNIDADE_LOTE})
endfunction()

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
  zuna_unidade(${nome})
endfunction()

# Test files per unity batch. Measured on CI's sanitizer build (129 tests):
# one executable per test file took 1849 CPU s, one per folder in batches of
# 8 files 785 s, in batches of 16 750 s. 8 keeps most of the gain while a
# one-file change recompiles at most 8 test files.
set(ZUNA_UNIDADE_LOTE_TESTES 8 CACHE STRING "Arquivos de teste por unidade de compilação")

# The monospace fonts a Debian desktop commonly has. Every test runs under the
# first; the functions a test names under TAMANHOS (those that measure a
# screen or dialog against 1280x720) run again under each of the others.
set(ZUNA_FONTES_MONO dejavu noto liberation)

# The environment of a test that CTest ends after `tempo` seconds, under the
# monospace font `fonte` (one of ZUNA_FONTES_MONO), into the variable `saida`.
# Qt Test ends a test function after 5 minutes of its own: a walk over every
# screen under the sanitizers on a loaded two-core machine can take longer.
# The limit that holds is the test's own, which CTest enforces (`tempo`, or a
# TIMEOUT of up to 900 s set after zuna_teste): Qt's own is set a minute past
# the larger of the two, or a walk given more time would still end at Qt's.
function(zuna_ambiente_de_teste saida fonte tempo)
  set(_limite_do_qt 900)
  if(tempo GREATER _limite_do_qt)
    set(_limite_do_qt ${tempo})
  endif()
  math(EXPR _limite_do_qt "(${_limite_do_qt} + 60) * 1000")
  set(${saida} "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/fontes/${fonte}.conf;QTEST_FUNCTION_TIMEOUT=${_limite_do_qt}" PARENT_SCOPE)
endfunction()

function(zuna_teste nome)
  cmake_parse_arguments(A "GUI;PILHAS_COMPLETAS" "TEMPO" "ROTULOS;FONTES;DEPENDE;TAMANHOS" ${ARGN})
  set(_tempo 300)
  if(A_TEMPO)
    set(_tempo ${A_TEMPO})
  endif()
  get_filename_component(_pasta ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(_alvo testes_${_pasta})
  if(NOT TARGET ${_alvo})
    add_executable(${_alvo})
    zuna_executavel_de_testes(${_alvo})
    target_link_libraries(${_alvo} PRIVATE zuna_principal_testes)
    set_target_properties(${_alvo} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${ZUNA_UNIDADE_LOTE_TESTES})
  endif()
  target_sources(${_alvo} PRIVATE ${A_FONTES})
  target_link_libraries(${_alvo} PRIVATE ${A_DEPENDE})
  add_test(NAME ${nome} COMMAND ${_alvo} ${nome})
  set(_rotulos ${A_ROTULOS})
  if(A_GUI)
    list(APPEND _rotulos gui)
  endif()
  list(APPEND _rotulos ${_pasta})
  # The widget tests are the long ones (up to two minutes each under the
  # sanitizers): a higher COST makes `ctest -j` start them first, so on a
  # fresh clone (no timing file of an earlier run yet) the short tests fill
  # the cores around them instead of one long test running alone at the end.
  set(_custo 1)
  if(A_GUI)
    set(_custo 10)
  endif()
  if("demorado" IN_LIST A_ROTULOS)
    set(_custo 20)
  endif()
  list(GET ZUNA_FONTES_MONO 0 _fonte)
  zuna_ambiente_de_teste(_ambiente ${_fonte} ${_tempo})
  set_tests_properties(${nome} PROPERTIES
      COST ${_custo}
      LABELS "${_rotulos}"
      TIMEOUT ${_tempo}
      ENVIRONMENT "${_ambiente}")
  if(A_TAMANHOS)
    set(_outras ${ZUNA_FONTES_MONO})
    list(REMOVE_AT _outras 0)
    foreach(_fonte ${_outras})
      zuna_ambiente_de_teste(_ambiente_da_fonte ${_fonte} ${_tempo})
      add_test(NAME ${nome}@${_fonte} COMMAND ${_alvo} ${nome} ${A_TAMANHOS})
      set_tests_properties(${nome}@${_fonte} PROPERTIES
          COST ${_custo}
          LABELS "${_rotulos};tamanhos"
          TIMEOUT ${_tempo}
          ENVIRONMENT "${_ambiente_da_fonte}")
    endforeach()
  endif()
  # LeakSanitizer records where each block was allocated by following frame
  # pointers, which stops at the first system library built without them
  # (libssh2, OpenSSL). A test whose known leftovers inside those libraries
  # are told apart by a suppression deeper in the stack asks for the slow,
  # complete walk; every other test keeps the fast one (the complete walk made
  # the whole run 2.5 times slower).
  if(A_PILHAS_COMPLETAS)
    set_tests_properties(${nome} PROPERTIES
        ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
  endif()
endfunction()

function(zuna_executavel_de_testes alvo)
  target_compile_options(${alvo} PRIVATE ${ZUNA_AVISOS})
  # QTRY_* without a limit of their own wait as long as a busy machine needs
  # (tests/principal/EsperasDeTeste.h), in every file alike.
  target_compile_options(${alvo} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/principal/EsperasDeTeste.h)
  # In a unity batch each test file is #included into one generated source,
  # so GCC takes it for a header and warns when a test class or lambda holds
  # a file-local type (-Wsubobject-linkage). That warning guards headers shared
  # between translation units, which test files never are.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${alvo} PRIVATE -Wno-subobject-linkage)
  endif()
  if(ZUNA_SANITIZADORES)
    # Under the sanitizers the tests' own sources (fixtures, QTest macros,
    # moc) are compiled without optimisation: still instrumented, 40 %
    # cheaper to build, and they run about as fast, since the time goes into
    # the libraries and the simulated appliance, which keep -O1. This comes
    # after the directory's -O1.
    target_compile_options(${alvo} PRIVATE -O0)
  endif()
  target_link_libraries(${alvo} PRIVATE Qt6::Test)
endfunction()
