# Installing the game in the standard places, and its Debian package.
include(GNUInstallDirs)

set(ZENTORRA_ID io.github.zentorra.Zentorra)
# Games' programs go to games/ beside bin/ (/usr/games in the package), as Debian's policy wants.
set(ZENTORRA_GAMESDIR games CACHE STRING "Folder of the programs, relative to the prefix")
set(ZENTORRA_FULL_GAMESDIR ${CMAKE_INSTALL_PREFIX}/${ZENTORRA_GAMESDIR})
set(ZENTORRA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/zentorra)
file(RELATIVE_PATH ZENTORRA_RELATIVE_DATADIR
     ${ZENTORRA_FULL_GAMESDIR} ${CMAKE_INSTALL_FULL_DATADIR}/zentorra)
# The sound module is the game's own, in a private folder of the libraries; the game finds it
# from its own folder.
set(ZENTORRA_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/zentorra)
file(RELATIVE_PATH ZENTORRA_RELATIVE_MODULEDIR
     ${ZENTORRA_FULL_GAMESDIR} ${CMAKE_INSTALL_PREFIX}/${ZENTORRA_MODULEDIR})
target_compile_definitions(zentorra_program PRIVATE
    ZENTORRA_SOUND_MODULE_DIR="${ZENTORRA_RELATIVE_MODULEDIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/zentorra-launch.in
               ${PROJECT_BINARY_DIR}/zentorra-launch @ONLY)

# The desktop entry starts the launcher by its full path, since a desktop session's PATH need
# not hold the games' folder.
file(READ ${CMAKE_CURRENT_LIST_DIR}/${ZENTORRA_ID}.desktop desktop_entry)
string(REPLACE "Exec=zentorra-launch" "Exec=${ZENTORRA_FULL_GAMESDIR}/zentorra-launch"
       desktop_entry "${desktop_entry}")
file(WRITE ${PROJECT_BINARY_DIR}/${ZENTORRA_ID}.desktop "${desktop_entry}")

# Bound at start, so that the whole table of library calls can be made read-only.
target_link_options(zentorra PRIVATE LINKER:-z,relro,-z,now)
target_link_options(zentorra-course PRIVATE LINKER:-z,relro,-z,now)
target_link_options(zentorra_sounds PRIVATE LINKER:-z,relro,-z,now)
install(TARGETS zentorra zentorra-course RUNTIME DESTINATION ${ZENTORRA_GAMESDIR})
install(TARGETS zentorra_sounds LIBRARY DESTINATION ${ZENTORRA_MODULEDIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/zentorra-launch DESTINATION ${ZENTORRA_GAMESDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/icdata.csv ${PROJECT_SOURCE_DIR}/data/carddata.csv
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zentorra)
install(FILES ${PROJECT_BINARY_DIR}/${ZENTORRA_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZENTORRA_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon: its drawing as the scalable icon, and the PNG sizes made from it for the desktops
# that want a picture of the size they show.
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ZENTORRA_ID}.svg)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/zentorra-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZENTORRA_ID}.png)
endforeach()

# Manual pages: the game's and zentorra-course's from their own --help and --version in the C
# locale, so that a page always matches its program (the game's keys and files come from an
# include file); the launcher's is written by hand.
# gzip -n leaves no time stamp in the file, so a rebuild gives the same bytes.
find_program(ZENTORRA_HELP2MAN help2man REQUIRED)
find_program(ZENTORRA_GZIP gzip REQUIRED)
set(man_dir ${PROJECT_BINARY_DIR}/man)
# The pages carry the date of the release in the changelog, not of the build, so that every build
# of one release writes the same pages.
execute_process(COMMAND dpkg-parsechangelog -l ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
                        -STimestamp
                OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE release_time_status)
if(NOT release_time_status EQUAL 0 OR release_time STREQUAL "")
    message(FATAL_ERROR "cannot read the release date from packaging/debian/changelog")
endif()
set(man_pages)
add_custom_command(
    OUTPUT ${man_dir}/zentorra-course.6
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANG=C LANGUAGE= SOURCE_DATE_EPOCH=${release_time}
            ${ZENTORRA_HELP2MAN} --no-info --section=6 --manual=Games
            "--name=check and simulate a Zentorra course, and report a game from its record" --output=${man_dir}/zentorra-course.6
            $<TARGET_FILE:zentorra-course>
    DEPENDS zentorra-course
    COMMENT "Writing the manual page of zentorra-course")
add_custom_command(
    OUTPUT ${man_dir}/zentorra.6
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANG=C LANGUAGE= SOURCE_DATE_EPOCH=${release_time}
            ${ZENTORRA_HELP2MAN} --no-info --section=6 --manual=Games
            --include=${CMAKE_CURRENT_LIST_DIR}/man/zentorra.h2m --output=${man_dir}/zentorra.6
            $<TARGET_FILE:zentorra>
    DEPENDS zentorra ${CMAKE_CURRENT_LIST_DIR}/man/zentorra.h2m
    COMMENT "Writing the manual page of zentorra")
configure_file(${CMAKE_CURRENT_LIST_DIR}/man/zentorra-launch.6 ${man_dir}/zentorra-launch.6 @ONLY)
foreach(page zentorra-course.6:${man_dir}/zentorra-course.6
             zentorra.6:${man_dir}/zentorra.6
             zentorra-launch.6:${man_dir}/zentorra-launch.6)
    string(REPLACE ":" ";" page "${page}")
    list(GET page 0 name)
    list(GET page 1 source)
    add_custom_command(OUTPUT ${man_dir}/${name}.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
                       COMMAND ${ZENTORRA_GZIP} -9nc ${source} > ${man_dir}/${name}.gz
                       DEPENDS ${source}
                       VERBATIM)
    list(APPEND man_pages ${man_dir}/${name}.gz)
endforeach()

# The package's changelog and copyright, where Debian keeps them.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
                   COMMAND ${ZENTORRA_GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
                           > ${PROJECT_BINARY_DIR}/changelog.gz
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
                   VERBATIM)
add_custom_target(zentorra_documents ALL DEPENDS ${man_pages} ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${ZENTORRA_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zentorra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentorra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zentorra developers <zentorra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board race game for live quiz events")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Four teams drive buses along an expressway course of 121 stops on a
projector screen while the quiz master runs the questions from the buttons
of the board, the keyboard or quiz buzzers. A correct answer rolls the die;
junctions, service areas, card points and sixteen kinds of card bring stops,
rests and new rolls along the way. The game keeps a backup after every
question and lets the quiz master take back a mis-click.
.
Course authors check and simulate their own course and cards with
zentorra-course, which speaks Japanese in a Japanese locale.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The Qt libraries are found from the programs and the sound module themselves; the font, Qt's Japanese texts, the
# window system plugins and the media plugins that play the sounds (shipped with Qt Multimedia's
# library) are needed at run time only.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, qt6-translations-l10n, qt6-qpa-plugins, libqt6multimedia6")
include(CPack)
