include(GoogleTest)

# What every test runs with: the leak checker's suppressions (they matter in sanitizer builds).
set(TOVEK_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")

# tovek_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...])
# One GoogleTest executable. Natively every test case is its own ctest entry; when
# cross-compiling the executable runs once under the emulator (wine), which keeps the
# number of slow emulator start-ups down.
function(tovek_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${TOVEK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    if(T_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
  else()
    set(properties ENVIRONMENT "${TOVEK_TEST_ENVIRONMENT}")
    if(T_LABELS)
      list(APPEND properties LABELS "${T_LABELS}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
endfunction()
