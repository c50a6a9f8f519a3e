# The tests of a Windows cross build run under Wine: CTest starts every test program through
# tools/windows/wine-run.sh, with a Wine prefix of its own in the build folder and Qt's DLLs on
# the path. The tests are listed when CTest runs, so that building needs no Wine.
find_program(ZENTORRA_WINE wine REQUIRED)
get_target_property(zentorra_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT zentorra_qt_core_dll)
    get_target_property(zentorra_qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(ZENTORRA_WINDOWS_DLL_DIR ${zentorra_qt_core_dll} DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/tools/windows/wine-run.sh ${PROJECT_BINARY_DIR}/wine-tests
    ${ZENTORRA_WINDOWS_DLL_DIR})
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
