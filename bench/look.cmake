add_executable(look_bench LookBench.cpp)
target_link_libraries(look_bench PRIVATE kadelo_album benchmark::benchmark kadelo_build_options)
