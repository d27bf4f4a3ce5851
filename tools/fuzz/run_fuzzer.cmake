# Runs one harness for a fixed number of inputs from a fixed seed, starting from its seed corpus
# and a fresh work folder (where libFuzzer keeps what it learns), so that a run is reproducible.
# A finding (crash, sanitizer report, leak, failed check, timeout) fails the test and leaves the
# input in WORK/findings/.
#   cmake -DHARNESS=<exe> -DSEEDS=<folder> -DWORK=<folder> -DMAX_LEN=<bytes> -DRUNS=<inputs> [-DDICT=<file>]
#         -P run_fuzzer.cmake
set(options -seed=1 -runs=${RUNS} -max_len=${MAX_LEN} -timeout=30 -rss_limit_mb=2048 -max_total_time=300
            -print_final_stats=1 -artifact_prefix=${WORK}/findings/)
if(DICT)
  list(APPEND options -dict=${DICT})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
execute_process(
  COMMAND ${HARNESS} ${options} ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(GLOB found ${WORK}/findings/*)
  message(FATAL_ERROR "${HARNESS} found a fault (exit status ${status}): ${found}")
endif()
