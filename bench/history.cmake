# Undo, redo and the mirror against one memcpy of the bitmap; the memory a history of 100 steps
# keeps with the shipped hairstyles and with a large one.
add_executable(bench_history HistoryBench.cpp)
target_link_libraries(bench_history PRIVATE kadelo_colour kadelo_platform_widgets benchmark::benchmark
                                            kadelo_build_options)
target_compile_definitions(bench_history PRIVATE KADELO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
