# Cross build for 32-bit Windows with Debian's MinGW-w64 toolchain
# (g++-mingw-w64-i686). Use it as
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
# The tests then run under Wine through the cross-compiling emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(VUX_MINGW_TRIPLE i686-w64-mingw32)
# The posix thread model: its runtime (winpthread) is linked in statically
# below, so the program still needs no DLL beyond the system's.
find_program(CMAKE_CXX_COMPILER NAMES ${VUX_MINGW_TRIPLE}-g++-posix ${VUX_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${VUX_MINGW_TRIPLE}-gcc-posix ${VUX_MINGW_TRIPLE}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${VUX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VUX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# 32-bit float arithmetic on SSE registers, so that every float sum and
# product is rounded once to single precision, as on x86-64; x87 would keep
# extra precision in registers and change the entropy figures.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")

# Everything from the toolchain is linked in: the executables need only the
# DLLs that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Run the test executables (and the discovery of their tests) under Wine,
# in a 32-bit prefix of this build's own and without Wine's diagnostics,
# which would otherwise mix with what the programs write to standard error.
# build.sh starts and ends Wine's server and services in this same prefix.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEARCH=win32 WINEDEBUG=-all wine)
endif()
