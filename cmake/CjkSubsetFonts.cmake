# Small CJK fonts holding only the Chinese characters of the program's own texts, cut at build
# time from the installed Noto Sans CJK collection (Debian: fonts-noto-cjk) with fontTools
# (python3-fonttools) and compiled into dspui as the resources :/fonts/cjk/*. The window puts
# them in its font's fallback list (src/forms/kit/CjkFonts.cpp), so the multi-megabyte system
# font is opened only for text outside them. Without the fonts or fontTools nothing is built and
# the program falls back to the system font as before.
#
# dsp_add_cjk_subset_fonts(TARGET SOURCE_DIR...): the characters are read from every .cpp and .h
# below the given folders.

set(DSP_NOTO_CJK_DIR "/usr/share/fonts/opentype/noto" CACHE PATH
    "Folder of NotoSansCJK-Regular.ttc and NotoSansCJK-Bold.ttc (empty: no bundled CJK fonts)")
set(DSP_NOTO_CJK_LICENCE "/usr/share/doc/fonts-noto-cjk/copyright" CACHE FILEPATH
    "Licence text of the Noto Sans CJK fonts, shipped beside the bundled subsets")

# The first python3 that can import fontTools (a python3 of a virtual environment may not).
function(dsp_find_fonttools_python out)
    find_package(Python3 COMPONENTS Interpreter QUIET)
    set(candidates ${Python3_EXECUTABLE} /usr/bin/python3)
    foreach(py IN LISTS candidates)
        if(py AND EXISTS "${py}")
            execute_process(COMMAND "${py}" -c "import fontTools.subset"
                            RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
            if(rc EQUAL 0)
                set(${out} "${py}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

function(dsp_add_cjk_subset_fonts target)
    set(regular "${DSP_NOTO_CJK_DIR}/NotoSansCJK-Regular.ttc")
    set(bold "${DSP_NOTO_CJK_DIR}/NotoSansCJK-Bold.ttc")
    if(NOT EXISTS "${regular}" OR NOT EXISTS "${bold}" OR NOT EXISTS "${DSP_NOTO_CJK_LICENCE}")
        message(STATUS "Bundled CJK fonts: off (no Noto Sans CJK in '${DSP_NOTO_CJK_DIR}')")
        return()
    endif()
    # The core-only build (Windows cross build) has no Qt and no window to give fonts to.
    if(DSP_CORE_ONLY OR NOT COMMAND qt_add_resources)
        return()
    endif()
    dsp_find_fonttools_python(python)
    if(NOT python)
        message(STATUS "Bundled CJK fonts: off (no python3 with fontTools)")
        return()
    endif()
    set(sources "")
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
        list(APPEND sources ${found})
    endforeach()
    set(out "${CMAKE_CURRENT_BINARY_DIR}/cjkfonts")
    set(files cjk-jp-regular.otf cjk-jp-bold.otf cjk-sc-regular.otf cjk-sc-bold.otf LICENSE)
    list(TRANSFORM files PREPEND "${out}/" OUTPUT_VARIABLE outputs)
    set(script "${PROJECT_SOURCE_DIR}/cmake/make_cjk_subset.py")
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND "${python}" "${script}" "${out}" "${DSP_NOTO_CJK_DIR}" "${DSP_NOTO_CJK_LICENCE}"
                ${sources}
        DEPENDS "${script}" "${regular}" "${bold}" ${sources}
        COMMENT "Cutting the program's CJK characters out of Noto Sans CJK"
        VERBATIM)
    # Uncompressed, so that the font is used in place and only the pages read become resident.
    qt_add_resources(${target} dsp_cjk_fonts PREFIX "/fonts/cjk" BASE "${out}"
                     FILES ${outputs} OPTIONS -no-compress)
    # The fonts' licence goes with the program that carries them.
    include(GNUInstallDirs)
    install(FILES "${out}/LICENSE" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/dsptuner"
            RENAME "LICENSE.cjk-fonts")
    message(STATUS "Bundled CJK fonts: on (${python})")
endfunction()

# Which of the bundled faces to use is asked of fontconfig at run time (Linux); elsewhere the
# bundled fonts stay unused.
function(dsp_use_fontconfig target source)
    if(DSP_CORE_ONLY)
        return()
    endif()
    find_package(Fontconfig QUIET)
    if(Fontconfig_FOUND)
        # Plain paths: the imported target would be visible only in this folder.
        target_link_libraries(${target} PRIVATE ${Fontconfig_LIBRARIES})
        target_include_directories(${target} PRIVATE ${Fontconfig_INCLUDE_DIRS})
        get_filename_component(source "${source}" ABSOLUTE)
        set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} APPEND
                     PROPERTY COMPILE_DEFINITIONS DSP_HAVE_FONTCONFIG)
    endif()
endfunction()
