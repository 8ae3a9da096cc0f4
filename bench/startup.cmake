find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(startup_bench StartupBench.cpp)
target_link_libraries(startup_bench PRIVATE kadelo_app Qt6::Test benchmark::benchmark kadelo_build_options)
target_compile_definitions(startup_bench PRIVATE KADELO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The main window drawn off screen (docs/main-window.png, docs/named-colours-window.png).
add_executable(window_shot window_shot.cpp)
target_link_libraries(window_shot PRIVATE kadelo_app kadelo_build_options)

# The main window after a fixed sequence of commands, as a PNG (before and after a change
# that must not change what the window shows).
add_executable(sequence_shot sequence_shot.cpp)
target_link_libraries(sequence_shot PRIVATE kadelo_app kadelo_test_support kadelo_build_options)
