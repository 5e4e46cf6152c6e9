# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (g++-mingw-w64-x86-64-posix).
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DDSP_CORE_ONLY=ON
# The posix flavour of the compiler has std::thread and std::mutex (the win32 flavour of GCC 12
# has not). Programs link libgcc, libstdc++ and winpthread statically, so a built .exe runs under
# Wine or on Windows without copying any DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DSP_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DSP_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DSP_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${DSP_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DSP_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs built here run on this machine through Wine.
find_program(DSP_WINE NAMES wine wine64)
if(DSP_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${DSP_WINE})
endif()
