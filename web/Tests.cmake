# The unit tests built for the web and run under node, one ctest entry per suite (a node start per test
# case would cost more than the tests). Node reads the real file system, and gets the test environment.
# Suites that open a window or draw need a page and its canvas: the browser test covers those.
set(TANKBATTLE_WEB_TEST_SUITES
    engine_core_tests engine_physics_tests engine_platform_tests game_core_tests game_progress_tests
    CACHE STRING "The test suites built for the web and run under node")

# Left out of the web run, as they test the desktop's own ways: a page has no second process to fork and
# stop midway (nor signals to stop it with, nor FIFOs), opens addresses in a tab instead of through xdg-open, keeps its store in the browser's
# storage without a write-ahead log (so there is no log to sync, and no read-only folder). A capture of
# the screen needs a screen, which node has not: the page's test draws.
set(TANKBATTLE_WEB_TEST_FILTER
    "-GameStatusTest.AStartStoppedInsideTheTakeOverTakesItOverAtTheNextStart:ApplicationTest.OpenURL*:PreferenceStoreTest.AKilledWriterLeavesTheLastCompleteFlush:PreferenceStoreTest.EveryFlushReachesTheDiskBeforeItReturns:PreferenceStoreTest.AReadOnlyFolderIsReadAndToldOnceThatNothingIsSaved:MapCapture.CaptureWritesTheCentreSquareAsAJpegAboveTheWorkingFolder:StopSignalTest.*:PreferenceStoreTest.SomethingThatIsNotAFileAtTheStorePathIsMovedAsideWithoutBlocking:ApplicationTest.ADataFileThatIsAFifoOrAFolderIsRefusedWithoutBlocking"
    CACHE STRING "Test cases left out of the web run" FORCE)

function(web_test_suite name sources)
  if(NOT name IN_LIST TANKBATTLE_WEB_TEST_SUITES)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock project_options)
  if(NOT "${ARGN}" STREQUAL "engine_core")
    target_compile_definitions(${name} PRIVATE TESTS_APPLY_GAME_IDENTITY=1)
  endif()
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
                      "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node-environment.js")
  add_dependencies(${name} game_assets)
  add_test(NAME ${name} COMMAND ${name} --gtest_filter=${TANKBATTLE_WEB_TEST_FILTER})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT}")
endfunction()
