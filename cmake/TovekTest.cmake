include(GoogleTest)

# What every test runs with: the leak checker's suppressions (they matter in sanitizer builds).
set(TOVEK_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")

# tovek_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [DESKTOP] [BASELINE_MATH])
# One GoogleTest executable. Natively every test case is its own ctest entry; when
# cross-compiling the executable runs once under the emulator (wine), which keeps the
# number of slow emulator start-ups down. DESKTOP: the test opens windows, so under wine it
# runs on a desktop of its own (an X server and a wine server that cmake/wine-desktop.sh starts
# and stops), one such test at a time. BASELINE_MATH: the tests compare output with exact
# values, so the program runs on the C library's baseline maths on every processor
# (tools/baseline_math/baseline_math.hpp).
function(tovek_add_test name)
  cmake_parse_arguments(T "DESKTOP;BASELINE_MATH" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${TOVEK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main)
  if(T_BASELINE_MATH)
    target_link_libraries(${name} PRIVATE tovek_baseline_math_at_start)
  endif()
  if(CMAKE_CROSSCOMPILING AND T_DESKTOP)
    add_test(NAME ${name}
      COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/wine-desktop.sh ${CMAKE_BINARY_DIR}/wineprefix-desktop
              ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine-desktop TIMEOUT 300)
  elseif(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
  else()
    set(properties ENVIRONMENT "${TOVEK_TEST_ENVIRONMENT}")
    if(T_LABELS)
      list(APPEND properties LABELS "${T_LABELS}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
  if(CMAKE_CROSSCOMPILING AND T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
