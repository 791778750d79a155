// The options page: volumes, language, window mode, on-screen pad, frame rate
// and full screen, with the quiz and viewer settings pages beside it.
#pragma once
#include "core/scene_state.h"
#include "frame/loading.h"
#include "core/settings_list.h"

extern int gFullScreenOption;  // 1: full screen from the next start (saved)
// Where leaving the options goes: 0 the title, 80 the pause.
extern int gOptionsReturnScene;

// Button ids of the options list.
constexpr int kOptionKeyConfigButton = 10001;
constexpr int kOptionWindowModeButton = 10003;

// Empties the list and fills it with the options in the current language:
// sound and music volume, key configuration, language, the window-mode button
// (not in exclusive full screen), the on-screen pad's five values (not with
// touch switched off), frame rate and full screen. The first four rows are
// always items 0..3.
void BuildOptionPage(SettingsList& list);
// After a change of language: every image that carries words is made again
// in the new language, so the change shows in the same pass.
void RebuildForLanguage(MainState& state);
// One pass of the options scene (scene 2).
void RunOptionsScene(MainState& state);
// One pass of the key configuration scene (scene 3); leaving returns to the options.
void RunKeyConfigScene(MainState& state);
// After a change of language: the captions, the gauge labels and the HUD panels in the new language.
void ReloadLanguageImages();
