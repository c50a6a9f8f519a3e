# Installing the game in the standard places; debian/ builds the Debian package from this install.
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

install(TARGETS zentorra zentorra-course RUNTIME DESTINATION ${ZENTORRA_GAMESDIR})
install(TARGETS zentorra_sounds LIBRARY DESTINATION ${ZENTORRA_MODULEDIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/zentorra-launch DESTINATION ${ZENTORRA_GAMESDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/icdata.csv ${PROJECT_SOURCE_DIR}/data/carddata.csv
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zentorra)
install(FILES ${PROJECT_BINARY_DIR}/${ZENTORRA_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${ZENTORRA_ID}.metainfo.xml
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
# locale, so that a page always matches its program, whatever language the programs speak
# elsewhere (the game's keys and files, and the tool's file formats, come from include files);
# the launcher's is written by hand.
# gzip -n leaves no time stamp in the file, so a rebuild gives the same bytes.
find_program(ZENTORRA_HELP2MAN help2man REQUIRED)
find_program(ZENTORRA_GZIP gzip REQUIRED)
set(man_dir ${PROJECT_BINARY_DIR}/man)
# The pages carry the date of the release, not of the build, so that every build of one release
# writes the same pages: help2man takes it as the start of that day in seconds since 1970.
execute_process(COMMAND date -u -d "${ZENTORRA_RELEASE_DATE}" +%s
                OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE release_time_status)
if(NOT release_time_status EQUAL 0 OR NOT release_time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "ZENTORRA_RELEASE_DATE is not a date: ${ZENTORRA_RELEASE_DATE}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ZENTORRA_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/${ZENTORRA_ID}.metainfo.xml @ONLY)
set(man_pages)
add_custom_command(
    OUTPUT ${man_dir}/zentorra-course.6
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANG=C LANGUAGE= SOURCE_DATE_EPOCH=${release_time}
            ${ZENTORRA_HELP2MAN} --no-info --section=6 --manual=Games
            --include=${CMAKE_CURRENT_LIST_DIR}/man/zentorra-course.h2m
            --output=${man_dir}/zentorra-course.6 $<TARGET_FILE:zentorra-course>
    DEPENDS zentorra-course ${CMAKE_CURRENT_LIST_DIR}/man/zentorra-course.h2m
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

add_custom_target(zentorra_documents ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The guides in Japanese and English beside the package's copyright, with the pictures they show
# in the same folder below them as in the source tree, so that a Markdown viewer shows them.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/README.ja.md
        DESTINATION ${ZENTORRA_DOCDIR})
file(GLOB guide_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${guide_pictures} DESTINATION ${ZENTORRA_DOCDIR}/docs)
