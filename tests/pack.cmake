# kelm-pack run from the build's kit (build/kit), one test a behaviour.
foreach(name DebianPackageIsNamedAndDescribedAfterItsGame TwoGamesAndTheDemoInstallSideBySide
             AnIdNamesTheGameToTheDesktopAndItsPageTakesItsLanguagesTitle
             WindowsZipHoldsOneFolderNamedAfterTheTitle PageIsTitledAfterTheGameAndCarriesItsData
             StoryWithErrorsPacksNothing
             NamesNoSystemCouldCarryAreRefusedWithTheirRule OldOutputIsKeptUntilTheNewPackIsWhole)
  add_test(NAME Pack.${name}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/pack/pack_test.py ${KELM_KIT_DIR}
            ${PROJECT_SOURCE_DIR} Pack.test_${name})
  set_tests_properties(Pack.${name} PROPERTIES LABELS pack_test TIMEOUT ${KELM_TEST_TIMEOUT})
endforeach()
