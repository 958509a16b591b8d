#include "app/game_reset.h"

#include "game/game_state.h"
#include "game/guards.h"
#include "game/s_game.h"
#include "game/story_restart.h"
#include "save/save_slots.h"
#include "scene/mouse_input.h"
#include "scene/s_load.h"
#include "scene/s_title.h"
#include "scene/shared_pictures.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/game_description.h"
#include "story/line_table.h"

// Handles are only forgotten, never released: the reset comes before a
// platform start, and the handles of an earlier start mean nothing in it.
void ResetGame() {
    ResetMouseInput();
    ResetSharedPictures();
    ResetTitleScene();
    ResetLoadScene();
    ResetGameState();
    ResetStoryWarnings();
    ResetRequestedStart();
    ForgetKeptCatalogue();
    ResetLineTable();
    ResetDecisionTables();
    ResetItemTable();
    ResetCharacterTable();
    ResetCatalogue();
    ResetGameDescription();
    ResetSaveSlots();
}
