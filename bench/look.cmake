add_executable(look_bench LookBench.cpp)
target_link_libraries(look_bench PRIVATE kadelo_album benchmark::benchmark kadelo_build_options)

# The sheet of large looks over real portraits (docs/large-looks.jpg, docs/presentation.jpg).
add_executable(look_sheet look_sheet.cpp)
target_link_libraries(look_sheet PRIVATE kadelo_album kadelo_catalogue kadelo_colour kadelo_fitting kadelo_build_options)
