# The Windows program's resources (icon, version, manifest) and what the Windows build
# delivers in its build folder:
#   vemtra-<version>-win64.zip    the folder vemtra-<version> (vemtra.exe, data\textures,
#                                 data\music, an empty data\shots, README.txt), portable
#   vemtra-<version>-setup.exe    the NSIS installer (dist/windows/vemtra.nsi)
set(VEMTRA_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
set(VEMTRA_WINDOWS_ICON ${VEMTRA_PREBUILT_ICONS}/vemtra.ico)
set(VEMTRA_WINDOWS_MANIFEST ${VEMTRA_WINDOWS_DIR}/vemtra.manifest)
string(REPLACE "." "," VEMTRA_VERSION_COMMAS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
set(VEMTRA_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
configure_file(dist/windows/vemtra.manifest ${VEMTRA_WINDOWS_MANIFEST} @ONLY)
configure_file(dist/windows/vemtra.rc.in ${VEMTRA_WINDOWS_DIR}/vemtra.rc @ONLY)
target_sources(vemtra PRIVATE ${VEMTRA_WINDOWS_DIR}/vemtra.rc)
set_source_files_properties(${VEMTRA_WINDOWS_DIR}/vemtra.rc PROPERTIES
  OBJECT_DEPENDS "${VEMTRA_WINDOWS_ICON};${VEMTRA_WINDOWS_MANIFEST}")
# A program of the Windows user interface: no console window opens beside it.
set_target_properties(vemtra PROPERTIES WIN32_EXECUTABLE TRUE)

# The read-me with Windows line ends.
configure_file(dist/windows/README.txt ${VEMTRA_WINDOWS_DIR}/README.lf.txt @ONLY)
file(READ ${VEMTRA_WINDOWS_DIR}/README.lf.txt readme)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE ${VEMTRA_WINDOWS_DIR}/README.txt "${readme}")

set(VEMTRA_WINDOWS_NAME vemtra-${PROJECT_VERSION})
set(VEMTRA_WINDOWS_STAGE ${VEMTRA_WINDOWS_DIR}/stage/${VEMTRA_WINDOWS_NAME})
set(VEMTRA_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${VEMTRA_WINDOWS_NAME}-win64.zip)
set(VEMTRA_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/${VEMTRA_WINDOWS_NAME}-setup.exe)
find_program(VEMTRA_ZIP zip REQUIRED)
find_program(VEMTRA_MAKENSIS makensis REQUIRED)
find_program(VEMTRA_MINGW_STRIP ${VEMTRA_MINGW_TRIPLET}-strip REQUIRED)

add_custom_command(
  OUTPUT ${VEMTRA_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VEMTRA_WINDOWS_DIR}/stage ${VEMTRA_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VEMTRA_WINDOWS_STAGE}/data/shots
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${VEMTRA_RUN_DIR}/data/textures ${VEMTRA_WINDOWS_STAGE}/data/textures
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${VEMTRA_RUN_DIR}/data/music ${VEMTRA_WINDOWS_STAGE}/data/music
  COMMAND ${VEMTRA_MINGW_STRIP} -o ${VEMTRA_WINDOWS_STAGE}/vemtra.exe $<TARGET_FILE:vemtra>
  COMMAND ${CMAKE_COMMAND} -E copy ${VEMTRA_WINDOWS_DIR}/README.txt ${VEMTRA_WINDOWS_STAGE}/README.txt
  COMMAND ${CMAKE_COMMAND} -E chdir ${VEMTRA_WINDOWS_DIR}/stage ${VEMTRA_ZIP} -q -r -X ${VEMTRA_WINDOWS_ZIP} ${VEMTRA_WINDOWS_NAME}
  DEPENDS vemtra vemtra_pictures vemtra_music ${VEMTRA_WINDOWS_DIR}/README.txt
  COMMENT "Packing ${VEMTRA_WINDOWS_NAME}-win64.zip"
  VERBATIM)
add_custom_command(
  OUTPUT ${VEMTRA_WINDOWS_SETUP}
  COMMAND ${VEMTRA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${VEMTRA_WINDOWS_STAGE}
          -DOUTFILE=${VEMTRA_WINDOWS_SETUP} -DICON=${VEMTRA_WINDOWS_ICON}
          ${CMAKE_SOURCE_DIR}/dist/windows/vemtra.nsi
  DEPENDS ${VEMTRA_WINDOWS_ZIP} ${CMAKE_SOURCE_DIR}/dist/windows/vemtra.nsi
  COMMENT "Building the installer ${VEMTRA_WINDOWS_NAME}-setup.exe"
  VERBATIM)
add_custom_target(vemtra_windows_packages ALL DEPENDS ${VEMTRA_WINDOWS_ZIP} ${VEMTRA_WINDOWS_SETUP})
