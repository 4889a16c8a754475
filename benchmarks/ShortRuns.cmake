# Every benchmark program in a short form, as a test: a few seconds of each,
# every figure printed and no goal judged, so that a change that breaks a
# benchmark shows in the checks. They run on the headless drivers with two
# rasteriser threads; Mesa keeps allocations of its own until exit, so the
# leak check is off.
set(quenza_short_bench_environment
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null LP_NUM_THREADS=2
    ASAN_OPTIONS=detect_leaks=0)

# TARGET COMMAND...: the test TARGET_short, running COMMAND, where the
# benchmark TARGET is built.
function(quenza_short_bench target)
  if(NOT TARGET ${target})
    return()
  endif()
  add_test(NAME ${target}_short COMMAND ${ARGN})
  set_tests_properties(${target}_short PROPERTIES
      ENVIRONMENT "${quenza_short_bench_environment}"
      ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:"
      TIMEOUT 300)
endfunction()

quenza_short_bench(bench_render $<TARGET_FILE:bench_render> --rounds 1 --block-ms 20)
quenza_short_bench(bench_gui $<TARGET_FILE:bench_gui> --benchmark_repetitions=1
                   --benchmark_min_time=0.01)
quenza_short_bench(bench_engine $<TARGET_FILE:bench_engine> --iterations 1)
quenza_short_bench(bench_framework $<TARGET_FILE:bench_framework> --iterations 1
                   --unfocused-seconds 1)
quenza_short_bench(bench_windows $<TARGET_FILE:bench_windows> --frames 30)
quenza_short_bench(bench_game $<TARGET_FILE:bench_game> --game-seconds 2)
# The start-up runs on the sample data beside it, in the game folder.
quenza_short_bench(bench_startup ${PROJECT_SOURCE_DIR}/benchmarks/game/short-run.sh
                   $<TARGET_FILE:bench_startup> ${CMAKE_BINARY_DIR}/bench_startup_short)
if(TARGET bench_startup)
  set_tests_properties(bench_startup_short PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/game)
endif()
