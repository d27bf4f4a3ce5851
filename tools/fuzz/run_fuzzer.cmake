# Runs one harness on each file of its seed corpus whole (a fuzzing run cuts inputs to -max_len,
# and some seeds are the long inputs of past findings), then for a fixed number of inputs from a
# fixed seed, starting from that corpus and a fresh work folder (where libFuzzer keeps what it
# learns), without address randomisation and without reloading the corpus on a timer, so that a
# run is reproducible.
# A finding (crash, sanitizer report, leak, failed check, timeout) fails the test; a fuzzing run
# leaves the input in WORK/findings/.
#   cmake -DHARNESS=<exe> -DSEEDS=<folder> -DWORK=<folder> -DMAX_LEN=<bytes> -DRUNS=<inputs> [-DDICT=<file>]
#         -P run_fuzzer.cmake
set(options -seed=1 -reload=0 -runs=${RUNS} -max_len=${MAX_LEN} -timeout=30 -rss_limit_mb=2048 -max_total_time=300
            -print_final_stats=1 -artifact_prefix=${WORK}/findings/)
if(DICT)
  list(APPEND options -dict=${DICT})
endif()
# Coverage of comparisons takes in heap addresses: with them random, two runs would part ways.
set(launcher "")
find_program(SETARCH setarch)
if(SETARCH)
  execute_process(COMMAND uname -m OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${SETARCH} ${arch} -R true RESULT_VARIABLE fixed OUTPUT_QUIET ERROR_QUIET)
  if(fixed EQUAL 0)
    set(launcher ${SETARCH} ${arch} -R)
  endif()
endif()
if(NOT launcher)
  message(WARNING "address randomisation stays on: this run cannot be repeated input for input")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
file(GLOB seeds LIST_DIRECTORIES false ${SEEDS}/*)
execute_process(
  COMMAND ${launcher} ${HARNESS} -timeout=30 -rss_limit_mb=2048 -artifact_prefix=${WORK}/findings/ ${seeds}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${HARNESS} fails on a seed in ${SEEDS} (exit status ${status}): the last one it ran above")
endif()
execute_process(
  COMMAND ${launcher} ${HARNESS} ${options} ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(GLOB found ${WORK}/findings/*)
  message(FATAL_ERROR "${HARNESS} found a fault (exit status ${status}): ${found}")
endif()
