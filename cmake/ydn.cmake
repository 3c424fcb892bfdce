# Shared compile settings for every target of the suite.
add_compile_options(-Wall -Wextra)
if(YDN_WERROR)
  add_compile_options(-Werror)
endif()
if(YDN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ydn_add_gtest(name SOURCES ... LIBS ...): a GoogleTest executable registered with CTest,
# run from the tests folder that declares it.
function(ydn_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "YDN_BUILD_DIR=${CMAKE_BINARY_DIR}" DISCOVERY_TIMEOUT 60)
endfunction()
