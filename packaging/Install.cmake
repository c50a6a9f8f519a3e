# Installing the game in the standard places, and its Debian package.
include(GNUInstallDirs)

set(ZENTORRA_ID io.github.zentorra.Zentorra)
file(RELATIVE_PATH ZENTORRA_RELATIVE_DATADIR
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/zentorra)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zentorra-launch.in
               ${PROJECT_BINARY_DIR}/zentorra-launch @ONLY)

install(TARGETS zentorra zentorra-course RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/zentorra-launch DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/icdata.csv ${PROJECT_SOURCE_DIR}/data/carddata.csv
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zentorra)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZENTORRA_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZENTORRA_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/zentorra-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZENTORRA_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentorra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zentorra developers <zentorra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Board race game for live quiz events")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt libraries are found from the programs themselves; the font, Qt's Japanese texts and
# the window system plugins are needed at run time only.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n, qt6-qpa-plugins")
include(CPack)
