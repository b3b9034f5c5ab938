# The Windows build's libraries: SDL2, FLTK 1.3, libmpg123 and libjpeg-turbo built static
# by scripts/windows-libraries.sh into the prefix given as CMAKE_FIND_ROOT_PATH, and the
# Windows system libraries every Windows has (OpenGL 1.1 and GLU, the user interface,
# sound, registry and shell). The program links statically, the C and C++ runtimes too,
# so it needs no DLL beside it.
find_path(SDL2_INCLUDE_DIR SDL.h PATH_SUFFIXES SDL2 REQUIRED)
find_library(SDL2_LIBRARY libSDL2.a REQUIRED)
find_path(FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
find_library(FLTK_LIBRARY libfltk.a REQUIRED)
find_path(MPG123_INCLUDE_DIR mpg123.h REQUIRED)
find_library(MPG123_LIBRARY libmpg123.a REQUIRED)
find_path(JPEG_INCLUDE_DIR jpeglib.h REQUIRED)
find_library(JPEG_LIBRARY libjpeg.a REQUIRED)
# The layers name these libraries as the Linux build's find_library results: here they
# are targets that bring their headers along.
add_library(vemtra_fltk INTERFACE)
target_include_directories(vemtra_fltk SYSTEM INTERFACE ${FLTK_INCLUDE_DIR})
# FLTK's headers tell Windows by WIN32, which a strict C++ mode does not define.
target_compile_definitions(vemtra_fltk INTERFACE WIN32)
target_link_libraries(vemtra_fltk INTERFACE ${FLTK_LIBRARY} comctl32 ws2_32 shlwapi)
set(FLTK_LIBRARY vemtra_fltk)
set(LEGACY_GL_LIBRARY opengl32)
set(GLU_LIBRARY glu32)
# The OpenGL headers as on Linux (see the header), and M_PI from <cmath> as glibc gives it.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/WindowsGLHeaders.h>")
add_compile_definitions(_USE_MATH_DEFINES)

add_library(vemtra_system_libs INTERFACE)
target_include_directories(vemtra_system_libs SYSTEM INTERFACE
  ${SDL2_INCLUDE_DIR} ${MPG123_INCLUDE_DIR} ${JPEG_INCLUDE_DIR})
# mpg123.h declares its functions for a DLL unless told it is linked static.
target_compile_definitions(vemtra_system_libs INTERFACE MPG123_STATIC)
target_link_libraries(vemtra_system_libs INTERFACE
  ${SDL2_LIBRARY} vemtra_fltk ${MPG123_LIBRARY} ${JPEG_LIBRARY} glu32 opengl32
  user32 gdi32 winmm imm32 ole32 oleaut32 uuid version advapi32 setupapi shell32 comctl32
  comdlg32 winspool)
target_link_options(vemtra_system_libs INTERFACE -static -static-libgcc -static-libstdc++)
