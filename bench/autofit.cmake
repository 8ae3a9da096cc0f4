find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(autofit_bench AutofitBench.cpp)
target_link_libraries(autofit_bench PRIVATE kadelo_app kadelo_test_support Qt6::Test benchmark::benchmark JPEG::JPEG kadelo_build_options)
target_compile_definitions(autofit_bench PRIVATE KADELO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The sheet of every shipped hairstyle seated on fitted portraits (docs/hairstyle-fit.jpg).
add_executable(hairstyle_fit_sheet fit_sheet.cpp)
target_link_libraries(hairstyle_fit_sheet PRIVATE kadelo_fitting_widgets kadelo_album kadelo_build_options)

# The sheet of hairstyles made from photos and tried on other portraits (docs/hairstyles-from-photos.jpg).
add_executable(photo_hairstyle_sheet photo_hairstyle_sheet.cpp)
target_link_libraries(photo_hairstyle_sheet PRIVATE kadelo_fitting_widgets kadelo_album kadelo_colour kadelo_catalogue
                                                    kadelo_build_options)
