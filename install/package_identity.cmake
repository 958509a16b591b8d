# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE) and by the
# install step: the package is named and described after the game the story
# folder's game.txt describes, as kelm-storyc wrote it into the game folder.
# KELM_GAME_DIR and KELM_SOURCE_DIR are set by the caller.
include(${KELM_SOURCE_DIR}/cmake/game_identity.cmake)
kelm_game_identity(${KELM_GAME_DIR})
set(CPACK_PACKAGE_NAME ${KELM_PACKAGE_NAME})
set(CPACK_DEBIAN_PACKAGE_NAME ${KELM_PACKAGE_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${KELM_PACKAGE_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION ${KELM_PACKAGE_DESCRIPTION})
