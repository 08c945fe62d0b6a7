find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Xclang -fno-pch-timestamp)
add_compile_definitions(SPDLOG_FMT_EXTERNAL GLM_FORCE_XYZW_ONLY=0)

if(ORVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Profile-guided optimisation of the optimised benchmarks: the training build counts branches and calls into
# ORVO_PROFILE_GENERATE (a folder); the benchmarks' build uses the merged counts in ORVO_PROFILE_USE when the
# file is there (tools/train-bench.sh makes it), and builds without them otherwise.
set(ORVO_PROFILE_GENERATE "" CACHE PATH "Folder the training build writes its raw counts to")
set(ORVO_PROFILE_USE "" CACHE FILEPATH "Merged profile the optimised build uses when it exists")
if(ORVO_PROFILE_GENERATE)
  add_compile_options(-fprofile-generate=${ORVO_PROFILE_GENERATE})
  add_link_options(-fprofile-generate=${ORVO_PROFILE_GENERATE})
elseif(ORVO_PROFILE_USE AND EXISTS ${ORVO_PROFILE_USE})
  message(STATUS "Optimising with the trained profile ${ORVO_PROFILE_USE}")
  add_compile_options(-fprofile-use=${ORVO_PROFILE_USE} -Wno-profile-instr-unprofiled
                      -Wno-profile-instr-out-of-date -Wno-backend-plugin)
endif()

# Link-time optimisation across modules (the optimised benchmarks): the linker keeps each module's optimised
# code in a cache between links, so a link after a change redoes only the modules it touched, and uses a few
# threads rather than every core of a shared machine.
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  add_link_options(-flto-jobs=4 "LINKER:-plugin-opt=cache-dir=${CMAKE_BINARY_DIR}/lto-cache")
endif()

set(ORVO_PCH ${CMAKE_SOURCE_DIR}/src/pch.h)

# Every module's name, known before any is defined (a module can name one defined later).
if(ORVO_STATIC_MODULES)
  file(GLOB_RECURSE module_lists ${CMAKE_SOURCE_DIR}/src/*/CMakeLists.txt)
  set(ORVO_MODULE_NAMES "")
  foreach(list_file IN LISTS module_lists)
    file(STRINGS ${list_file} lines REGEX "orvo_module\\([A-Za-z0-9_]+")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "orvo_module\\(([A-Za-z0-9_]+)" found "${line}")
      list(APPEND ORVO_MODULE_NAMES ${CMAKE_MATCH_1})
    endforeach()
  endforeach()
endif()

# orvo_whole_modules(<out> <deps...>): the deps, with each module linked whole when modules are static.
function(orvo_whole_modules out)
  set(deps "")
  foreach(dep IN LISTS ARGN)
    if(ORVO_STATIC_MODULES AND dep IN_LIST ORVO_MODULE_NAMES)
      list(APPEND deps "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

# orvo_module(<name> [DEPS <targets...>])
# A shared library from every source below the calling folder. Shared, so that the types a file
# registers at load time are there even when no other code names them.
function(orvo_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ORVO_STATIC_MODULES)
    # One optimised program: every module's objects linked whole, so the types registered at load time are
    # still there, and the link-time optimiser sees across the modules.
    add_library(${name} STATIC ${sources})
    orvo_whole_modules(deps ${ARG_DEPS})
  else()
    add_library(${name} SHARED ${sources})
    set(deps ${ARG_DEPS})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${deps})
  target_precompile_headers(${name} PRIVATE ${ORVO_PCH})
  if(ORVO_FUZZ)
    # Coverage counters and comparison hooks, so a fuzz target sees the code it reaches in every library.
    # Programs and tests that load the library without the fuzzer get the sanitizer runtime's empty hooks.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# The modules the game's client is made of, the developers' aids apart: the program and the benchmarks that run
# its front end link the same, so that every type the front end's content names is there.
set(ORVO_CLIENT_MODULES engine_core engine_scene engine_content engine_platform engine_render engine_text engine_input
  engine_audio engine_ui engine_immediate foundation assets metagame_client match_client match_presentation match_ai
  match_ai_wiring boot ui_screens_boot ui_framework ui_screens_home ui_screens_match ui_screens_squad
  ui_screens_settings ui_screens_profile ui_screens_shop ui_screens_season)
# The game's client as a build makes it: with the developers' aids in a development build, whose content lists
# their screens too. The benchmarks of the front end link this, so that they time the screens the game shows.
set(ORVO_GAME_MODULES ${ORVO_CLIENT_MODULES})
if(ORVO_DEVELOPMENT)
  list(APPEND ORVO_GAME_MODULES debug_tools)
endif()

# orvo_program(<name> [DEPS <targets...>])
function(orvo_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  orvo_whole_modules(deps ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE ${deps})
  target_precompile_headers(${name} PRIVATE ${ORVO_PCH})
endfunction()

# The sanitizers' reports name functions and lines only when they are given the symbolizer's real file: the
# link /usr/bin/llvm-symbolizer is refused.
find_program(ORVO_SYMBOLIZER NAMES llvm-symbolizer-19 llvm-symbolizer)
set(ORVO_SYMBOLIZER_ENV "")
if(ORVO_SYMBOLIZER)
  file(REAL_PATH ${ORVO_SYMBOLIZER} symbolizer)
  set(ORVO_SYMBOLIZER_ENV ASAN_SYMBOLIZER_PATH=${symbolizer} UBSAN_SYMBOLIZER_PATH=${symbolizer})
endif()

# The environment every test and benchmark runs in: no display, no sound card, a private home.
set(ORVO_TEST_ENV
  SDL_VIDEODRIVER=offscreen
  SDL_AUDIODRIVER=dummy
  SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1
  LP_NUM_THREADS=4
  ORVO_HOME=${CMAKE_BINARY_DIR}/test-home
  ORVO_CONTENT=${CMAKE_BINARY_DIR}/content
  ORVO_SOURCE=${CMAKE_SOURCE_DIR}
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ${ORVO_SYMBOLIZER_ENV})

# orvo_test(<name> [DEPS <targets...>])
# One GoogleTest program per folder of tests; each test case is its own CTest entry.
function(orvo_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Every test program seeds the random source per test and fails a test that leaves a process-wide
  # object replaced: tests/support/test_isolation.cpp.
  add_executable(test_${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/test_isolation.cpp)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} engine_core GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_precompile_headers(test_${name} PRIVATE ${ORVO_PCH})
  add_dependencies(test_${name} content)
  include(GoogleTest)
  # The environment goes through `env` as the test launcher: discovered tests' properties cannot carry a list.
  set_target_properties(test_${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${ORVO_TEST_ENV}")
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    # Generous: a window test plays a whole match drawn by the software rasteriser, under the sanitisers, on a
    # machine running many tests at once; a timeout here names a hang, not a slow frame.
    PROPERTIES TIMEOUT 600)
  # Beside one process a test, the whole program in one process with its tests in a shuffled order: a test
  # that leans on what another left behind fails here. gtest prints the seed; ORVO_TEST_SEED repeats one.
  add_test(NAME shuffled.${name}
    COMMAND sh -c "exec \"$0\" --gtest_shuffle --gtest_random_seed=\${ORVO_TEST_SEED:-0}" $<TARGET_FILE:test_${name}>
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(shuffled.${name} PROPERTIES ENVIRONMENT "${ORVO_TEST_ENV}" TIMEOUT 1800 COST 5000)
endfunction()

# orvo_program_test(<name> COMMAND <program or target> [arguments...] [PASS <regex>] [STATUS <n>|nonzero]
#                   [TIMEOUT <seconds>] [SERIAL])
# A CTest entry that runs a program through tools/checked_run.sh: it passes only when the program ends with
# STATUS (0 unless told), its output matches PASS (when given), and its output holds no sanitizer report. A pass
# pattern alone would let an entry pass on a program that printed the pattern and then failed or leaked.
set(ORVO_PROGRAM_TEST_FAIL "checked-run: FAILED|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:")
function(orvo_program_test name)
  cmake_parse_arguments(ARG "SERIAL" "PASS;STATUS;TIMEOUT" "COMMAND" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_COMMAND)
    message(FATAL_ERROR "orvo_program_test(${name}): needs COMMAND, and takes only PASS, STATUS, TIMEOUT, SERIAL")
  endif()
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  if(NOT DEFINED ARG_STATUS)
    set(ARG_STATUS 0)
  endif()
  if(NOT DEFINED ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tools/checked_run.sh ${ARG_STATUS} ${program} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ORVO_TEST_ENV}" TIMEOUT ${ARG_TIMEOUT}
                       FAIL_REGULAR_EXPRESSION "${ORVO_PROGRAM_TEST_FAIL}")
  if(DEFINED ARG_PASS)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_PASS}")
  endif()
  if(ARG_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# orvo_bench(<name> [DEPS <targets...>]): a Google Benchmark program; not a test.
function(orvo_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${name} ${sources})
  orvo_whole_modules(deps ${ARG_DEPS})
  target_link_libraries(bench_${name} PRIVATE ${deps} benchmark::benchmark benchmark::benchmark_main)
  target_precompile_headers(bench_${name} PRIVATE ${ORVO_PCH})
endfunction()

# How long ./test runs each fuzz target, in seconds; ORVO_FUZZ_SECONDS in the environment shortens it for
# one run without configuring again.
set(ORVO_FUZZ_SECONDS 60 CACHE STRING "Seconds each fuzz target runs in ./test")

# orvo_fuzz(<name> [DEPS <targets...>] [SEEDS <folders...>])
# A libFuzzer target from the sources of fuzz/<name>/, registered as the test fuzz.<name> (tools/fuzz_run.sh):
# it replays every input kept in crashes/, then fuzzes for ORVO_FUZZ_SECONDS from seeds/ (real inputs of the
# format), the SEEDS folders (files of the format the repository already holds, read, never written), the corpus
# grown by earlier runs and the crash inputs, with the tokens of dict. A crash, leak, time-out or memory blow-up
# fails the test and leaves its input in fuzz/<name>/crashes/.
function(orvo_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS;SEEDS" ${ARGN})
  set(folder ${CMAKE_SOURCE_DIR}/fuzz/${name})
  if(NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL folder)
    message(FATAL_ERROR "fuzz target ${name} must live in fuzz/${name}/")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orvo_fuzz(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT IS_DIRECTORY ${folder}/seeds)
    message(FATAL_ERROR "fuzz target ${name} needs seed inputs in fuzz/${name}/seeds/")
  endif()
  if(NOT EXISTS ${folder}/dict)
    message(WARNING "fuzz target ${name} has no dictionary fuzz/${name}/dict")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_executable(fuzz_${name} ${sources})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_precompile_headers(fuzz_${name} PRIVATE ${ORVO_PCH})
  add_test(NAME fuzz.${name}
    COMMAND ${CMAKE_SOURCE_DIR}/tools/fuzz_run.sh $<TARGET_FILE:fuzz_${name}> ${folder}
            ${CMAKE_BINARY_DIR}/fuzz ${ORVO_FUZZ_SECONDS} ${ARG_SEEDS})
  # Started first (high cost) and side by side with each other and the other tests, one core each.
  math(EXPR limit "${ORVO_FUZZ_SECONDS} + 300")
  set_tests_properties(fuzz.${name} PROPERTIES
    ENVIRONMENT "${ORVO_TEST_ENV}" TIMEOUT ${limit} COST 10000 PROCESSORS 1 LABELS fuzz)
endfunction()
