add_executable(own_hair_bench OwnHairBench.cpp)
target_compile_definitions(own_hair_bench PRIVATE KADELO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(own_hair_bench PRIVATE kadelo_fitting kadelo_colour benchmark::benchmark kadelo_build_options)
