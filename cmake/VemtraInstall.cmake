# The installed layout (cmake --install, and through it the Debian package in debian/):
#   games/vemtra, games/vemtra-record        the demo and its recorder
#   share/games/vemtra/data/{textures,music}  the generated pictures and soundtrack
#   share/applications, share/metainfo        the desktop entry and its AppStream data
#   share/icons/hicolor/<S>x<S>/apps          the icon (tools/icons)
#   share/man/man6                            a manual page for each program
# Nothing in it is written at run time: an installed demo writes in the user's own
# folder (platform/RunFolder).
set(VEMTRA_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
configure_file(dist/org.vemtra.vemtra.metainfo.xml.in ${VEMTRA_DIST_DIR}/org.vemtra.vemtra.metainfo.xml @ONLY)
configure_file(dist/vemtra.6.in ${VEMTRA_DIST_DIR}/vemtra.6 @ONLY)
configure_file(dist/vemtra-record.6.in ${VEMTRA_DIST_DIR}/vemtra-record.6 @ONLY)

install(TARGETS vemtra RUNTIME DESTINATION ${VEMTRA_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${VEMTRA_RUN_DIR}/data/textures ${VEMTRA_RUN_DIR}/data/music
        DESTINATION ${VEMTRA_INSTALL_DATA_DIR}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        FILES_MATCHING PATTERN "*.jpg" PATTERN "*.mp3")
install(FILES dist/org.vemtra.vemtra.desktop DESTINATION share/applications)
install(FILES ${VEMTRA_DIST_DIR}/org.vemtra.vemtra.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${VEMTRA_ICON_DIR}/ DESTINATION share/icons/hicolor)
install(FILES ${VEMTRA_DIST_DIR}/vemtra.6 DESTINATION share/man/man6)
if(VEMTRA_BUILD_RECORDER)
  install(PROGRAMS $<TARGET_FILE:vemtra_record> DESTINATION ${VEMTRA_INSTALL_PROGRAM_DIR} RENAME vemtra-record)
  install(FILES ${VEMTRA_DIST_DIR}/vemtra-record.6 DESTINATION share/man/man6)
endif()
