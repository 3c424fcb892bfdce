# Shared compile settings for every target of the suite.
add_compile_options(-Wall -Wextra)
if(YDN_WERROR)
  add_compile_options(-Werror)
endif()
if(YDN_SANITIZE)
  # float-cast-overflow is not part of GCC's "undefined" group: a size or resolution out of an
  # integer's range must stop the tests as any other undefined behaviour does.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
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

# ydn_add_catalogue(target TS <file.ts> QM <file.qm>): a Qt message catalogue compiled at
# build time. lrelease is not on PATH: it lies among Qt's own programs, where Qt6::qmake
# (a wrapper script on Debian) says they are.
function(ydn_add_catalogue target)
  cmake_parse_arguments(C "" "TS;QM" "" ${ARGN})
  if(NOT YDN_LRELEASE)
    get_target_property(qmake Qt6::qmake LOCATION)
    execute_process(COMMAND ${qmake} -query QT_HOST_BINS
      OUTPUT_VARIABLE qt_bin OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_program(YDN_LRELEASE lrelease PATHS ${qt_bin} NO_DEFAULT_PATH REQUIRED)
  endif()
  get_filename_component(dir ${C_QM} DIRECTORY)
  add_custom_command(OUTPUT ${C_QM}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${YDN_LRELEASE} -silent ${C_TS} -qm ${C_QM}
    DEPENDS ${C_TS} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${C_QM})
endfunction()

# ydn_add_qt_gtest(name SOURCES ... LIBS ...): a GoogleTest executable of Qt code, registered
# with CTest. Its main (ydesk/tests/support) runs each case in a process of its own, offscreen,
# with the leak suppressions of fontconfig and Qt's platform plugins.
function(ydn_add_qt_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ydesk_test_main GTest::gtest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "YDN_BUILD_DIR=${CMAKE_BINARY_DIR}" DISCOVERY_TIMEOUT 60)
endfunction()

# ydn_suite_program(<program target>): links the built program into bin/ of the suite laid
# out in the build tree (target suite, made in ydesk/), as an installed suite has it.
function(ydn_suite_program program)
  add_custom_target(suite_${program}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${YDN_SUITE_DIR}/bin
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${program}> ${YDN_SUITE_DIR}/bin/${program}
    VERBATIM)
  add_dependencies(suite_${program} ${program})
  add_dependencies(suite suite_${program})
endfunction()
