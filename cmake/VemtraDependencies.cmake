# The Debian packages the demo builds on (see README): SDL2, FLTK 1.3, libmpg123,
# libjpeg-turbo, OpenGL 1.1 with GLU, and EGL for offscreen contexts.
if(WIN32)
  include(cmake/VemtraWindowsDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
find_package(JPEG REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_library(GLU_LIBRARY GLU REQUIRED)
find_library(LEGACY_GL_LIBRARY GL REQUIRED)
find_library(FLTK_LIBRARY fltk REQUIRED)
find_package(X11 REQUIRED)
find_package(Threads REQUIRED)

add_library(vemtra_system_libs INTERFACE)
target_link_libraries(vemtra_system_libs INTERFACE
  PkgConfig::SDL2 PkgConfig::MPG123 JPEG::JPEG ${FLTK_LIBRARY} X11::X11
  ${LEGACY_GL_LIBRARY} ${GLU_LIBRARY} OpenGL::EGL Threads::Threads ${CMAKE_DL_LIBS})
