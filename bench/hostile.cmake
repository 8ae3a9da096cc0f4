# The robustness budget of hostile picture files (scripts/hostile-budget.sh); not a timed
# test, a measurement that prints its table.
if(TARGET kadelo_picture_fixtures)
  add_executable(hostile_budget hostile_budget.cpp)
  target_link_libraries(hostile_budget PRIVATE kadelo_platform kadelo_album kadelo_picture_fixtures kadelo_build_options)
endif()
