# Core-only configuration (-DDSP_CORE_ONLY=ON): the Qt-free libraries (dspcore, dspsimcore) and
# one GoogleTest program of the core tests, nothing else. Used for the Windows cross build
# (scripts/windows-core), where Qt and hidapi are not at hand.
#
# Every folder's CMakeLists.txt is read as in the full build, so each core library gets exactly
# the sources it gets there. The Qt and hidapi targets those files name are empty stand-ins
# here, and every target that links one of them, directly or not, is left out of the build
# (dsp_core_only_finish).
#
# Input:
#   DSP_CORE_TEST_FILES  test sources, relative to the source folder (standard library and
#                        GoogleTest only; scripts/windows-core holds the list)
#   DSP_GTEST_SOURCE_DIR GoogleTest's sources (Debian's googletest package), built here for
#                        the same target as the tests

set(DSP_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the core-only build")
set(DSP_CORE_TEST_FILES "" CACHE STRING "Test sources of the core-only test program")

foreach(qt_part Core Gui Widgets Network SerialPort Multimedia Test)
    add_library(Qt6::${qt_part} INTERFACE IMPORTED)
endforeach()
add_library(PkgConfig::HIDAPI INTERFACE IMPORTED)

# The targets defined in a folder and the folders below it.
function(dsp_targets_below dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        dsp_targets_below(${sub} more)
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Whether a target links, directly or through other targets, none of the stand-ins: the core
# libraries (dspcore, dspsimcore …).
function(dsp_is_qt_free target out)
    set(${out} ON PARENT_SCOPE)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
        set(${out} OFF PARENT_SCOPE)
        return()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
        if(link MATCHES "^(Qt6|PkgConfig)::")
            set(${out} OFF PARENT_SCOPE)
            return()
        elseif(TARGET ${link})
            dsp_is_qt_free(${link} free)
            if(NOT free)
                set(${out} OFF PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
endfunction()

# Called after every folder is read: leaves out all but the core libraries and adds the
# test program dspcore_tests, linked with every core library.
function(dsp_core_only_finish)
    dsp_targets_below(${PROJECT_SOURCE_DIR} targets)
    set(core_libraries "")
    foreach(target IN LISTS targets)
        dsp_is_qt_free(${target} free)
        if(free)
            list(APPEND core_libraries ${target})
        else()
            set_target_properties(${target} PROPERTIES
                EXCLUDE_FROM_ALL ON AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
        endif()
    endforeach()
    message(STATUS "Core libraries: ${core_libraries}")

    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${DSP_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

    if(NOT DSP_CORE_TEST_FILES)
        message(FATAL_ERROR "DSP_CORE_TEST_FILES names no test file")
    endif()
    set(sources "")
    foreach(file IN LISTS DSP_CORE_TEST_FILES)
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${file})
            message(FATAL_ERROR "Core test file not found: ${file}")
        endif()
        list(APPEND sources ${PROJECT_SOURCE_DIR}/${file})
    endforeach()
    add_executable(dspcore_tests ${sources})
    target_link_libraries(dspcore_tests PRIVATE ${core_libraries} gtest_main gmock)
    # The test data folders, as the tests' own CMakeLists.txt files define them.
    target_compile_definitions(dspcore_tests PRIVATE
        DSP_PRESETS_TESTDATA="${PROJECT_SOURCE_DIR}/tests/presets/data"
        FILTERS_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/filters/data")
    set_target_properties(dspcore_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

    enable_testing()
    add_test(NAME dspcore_tests COMMAND dspcore_tests)
endfunction()
