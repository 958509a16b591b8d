# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE) and by the
# install step: the package is named and described after the game the story
# folder's game.txt describes, as the build read it (kelm-storyfolder).
# KELM_STORY_TABLES_DIR is set by the caller.
include(${KELM_STORY_TABLES_DIR}/identity.cmake)
set(CPACK_PACKAGE_NAME ${KELM_PACKAGE_NAME})
set(CPACK_DEBIAN_PACKAGE_NAME ${KELM_PACKAGE_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${KELM_PACKAGE_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION ${KELM_PACKAGE_DESCRIPTION})
