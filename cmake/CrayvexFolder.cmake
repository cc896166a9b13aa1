# Each source folder is one static library made of every .cpp file in it, so that
# adding a class needs no edit of the build files.
function(crayvex_folder_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources MATCHES "\\.cpp")
        # A folder that has no classes yet.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# One test program per source folder: every .cpp file of tests/<folder>, run by ctest
# test by test, with widgets on the offscreen platform. Not listed: the pictures for a
# person to look at (suites named *Shots, tests named Shots; the target `shots` takes
# them) and the helpers that a test runs in a process of its own (suites named *Child).
set(crayvex_unlisted_tests "*Shots.*:*.Shots:*Child.*")
# Nor, under the sanitizers, the measures of the program's memory: their shadow memory and
# quarantine make the figures those of the sanitizers.
if(CRAYVEX_SANITIZE)
    string(APPEND crayvex_unlisted_tests ":MemoryTest.*")
endif()
function(crayvex_folder_tests name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE crayvex_testmain ${ARG_DEPENDS})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         TEST_FILTER "-${crayvex_unlisted_tests}"
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
