# Registers a GoogleTest executable as SHARDS CTest tests, each running every SHARDS-th test of it
# in one process (GoogleTest's own sharding). One process per shard instead of one per test saves
# the start-up of the application for every test; `ctest -j` runs the shards side by side.
function(add_test_shards target shards environment)
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(name ${target})
    if(shards GREATER 1)
      set(name ${target}_${index})
    endif()
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
