# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# so std::thread and std::mutex work). Used to build Qt itself and, chained
# through Qt's own qt.toolchain.cmake, the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(GPA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GPA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GPA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GPA_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot (and the prefixes the
# caller adds); programs such as moc and rcc come from this machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${GPA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
