# One colour pick (undo, tint, showing on the hairstyle layer) against one memcpy of the bitmap.
add_executable(bench_colour_pick ColourPickBench.cpp)
target_link_libraries(bench_colour_pick PRIVATE kadelo_colour kadelo_platform_widgets benchmark::benchmark
                                                kadelo_build_options)

# The sheet of the shipped hairstyles in the named natural colours (docs/natural-colours.png).
add_executable(natural_colour_sheet natural_sheet.cpp)
target_link_libraries(natural_colour_sheet PRIVATE kadelo_colour kadelo_build_options)
