# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers, the -posix variant
# (std::thread and std::mutex). Libraries are looked up only in the prefixes given in
# CMAKE_FIND_ROOT_PATH (scripts/windows.sh: the libraries it built), never on the build
# machine's own system.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VEMTRA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VEMTRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEMTRA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VEMTRA_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${VEMTRA_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VEMTRA_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VEMTRA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Programs built here run on the build machine through Wine (tests, try_run).
find_program(VEMTRA_WINE wine)
if(VEMTRA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VEMTRA_WINE})
endif()
