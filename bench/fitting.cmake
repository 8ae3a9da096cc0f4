find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(fitting_bench FittingBench.cpp)
target_link_libraries(fitting_bench PRIVATE kadelo_app kadelo_test_support Qt6::Test benchmark::benchmark kadelo_build_options)
