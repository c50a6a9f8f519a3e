# The stage and the console on one, two and three screens, with screens plugged in and out. The
# Linux build and the Windows build (on Qt's offscreen platform under Wine) both run these.
set(stage_test_sources ${CMAKE_CURRENT_LIST_DIR})
add_executable(stage_tests
    ${stage_test_sources}/DesktopTestMain.cpp
    ${stage_test_sources}/ScreenTestSupport.cpp ${stage_test_sources}/ScreenTestSupport.h
    ${stage_test_sources}/RecordingSounds.cpp ${stage_test_sources}/RecordingSounds.h
    ${stage_test_sources}/MonitorPlugs.cpp ${stage_test_sources}/MonitorPlugs.h
    ${stage_test_sources}/StagePaintWatch.cpp ${stage_test_sources}/StagePaintWatch.h
    ${stage_test_sources}/ResultsInk.cpp ${stage_test_sources}/ResultsInk.h
    ${stage_test_sources}/StageTest.cpp
)
target_link_libraries(stage_tests PRIVATE zentorra_program zentorra_test_support GTest::gmock
                                          Qt6::Test Qt6::GuiPrivate)
target_compile_definitions(stage_tests PRIVATE
    ZENTORRA_MONITOR_LAYOUT="${stage_test_sources}/laptop-monitor.json")
if(WIN32)
    # The settings live in one place for the whole Windows user (Linux gives each test program a
    # folder of its own): the stage tests take turns.
    gtest_discover_tests(stage_tests NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 60 RESOURCE_LOCK windows_settings
                         DISCOVERY_TIMEOUT 60)
else()
    gtest_discover_tests(stage_tests NO_PRETTY_VALUES PROPERTIES TIMEOUT 60 DISCOVERY_TIMEOUT 60)
endif()
