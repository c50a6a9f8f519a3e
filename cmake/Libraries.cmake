# Every library lives in a folder of its own and is included by that folder's name
# ("rules/Game.h"). A target exports only its own folder: the build folder holds a link named
# after it, so that a header of a folder is found only by the targets that link its library, and
# an include of a library one does not link fails to compile.
function(zentorra_export_folder target)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(exported ${CMAKE_CURRENT_BINARY_DIR}/exported)
    file(MAKE_DIRECTORY ${exported})
    if(NOT EXISTS ${exported}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${exported}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${exported})
endfunction()
