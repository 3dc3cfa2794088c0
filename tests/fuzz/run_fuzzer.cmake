# Runs one fuzz target for SECONDS over a fresh copy of its seeds in WORK; an input that fails is
# written to ARTIFACTS. libFuzzer ends with a non-zero status on a crash, a timeout, a sanitizer
# report or a memory blow-up, and so does this script.
file(REMOVE_RECURSE ${WORK} ${ARTIFACTS})
file(MAKE_DIRECTORY ${WORK} ${ARTIFACTS})
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK})
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=4096
            -print_final_stats=1 -artifact_prefix=${ARTIFACTS}/ ${WORK}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${status}); the input is in ${ARTIFACTS}")
endif()
