# game_bench.cpp plays the whole client against the tests' stepped sandbox, as torvane-drive does.
target_sources(torvane-bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/sandbox/stepped_sandbox.cpp)
