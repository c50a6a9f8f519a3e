# The programs' messages are written in English and translated in .ts files, refreshed from the
# sources by tools/update-translations.sh. lrelease compiles them at build time and the result is
# compiled into the target as a resource under :/i18n, so that a program needs no file at run
# time: catalogue_LANGUAGE.qm for each language.
find_program(ZENTORRA_LRELEASE lrelease
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)

function(zentorra_add_translations target catalogue folder)
    set(compiled)
    foreach(language ja)
        set(ts ${folder}/${catalogue}_${language}.ts)
        set(qm ${CMAKE_CURRENT_BINARY_DIR}/${catalogue}_${language}.qm)
        add_custom_command(OUTPUT ${qm}
                           COMMAND ${ZENTORRA_LRELEASE} -silent ${ts} -qm ${qm}
                           DEPENDS ${ts}
                           COMMENT "Compiling the ${language} messages of ${catalogue}")
        list(APPEND compiled ${qm})
    endforeach()
    qt_add_resources(${target} ${catalogue}_translations
                     PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${compiled}
                     OUTPUT_TARGETS objects)
    # The resource's objects go wherever the target goes, as the same kind of code.
    get_target_property(position_independent ${target} POSITION_INDEPENDENT_CODE)
    if(objects AND position_independent)
        set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
endfunction()
