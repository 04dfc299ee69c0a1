#pragma once

// What the backend asks of the page, written in JavaScript (web_backend.js). The page calls back
// into the qz_web_* functions the runner and the audio export.
extern "C" {
// Sizes the canvas to the design's shape and listens to its input, the tab's visibility and the
// browser's back button. 0 when the page has no such canvas.
int qz_web_install(const char* canvasSelector, float designWidth, float designHeight);
// Writes the browser file system's changed files to the browser's storage; a call while a write
// is under way writes again after it.
void qz_web_persist_files();
// Mounts the browser's storage at `folder` and fills it with what was kept; then calls
// qz_web_files_ready (which the program defines) with 1, or 0 when this browser keeps nothing.
void qz_web_mount_persistent_folder(const char* folder);
// Tells the page that the game's first frame is drawn (the loading screen goes).
void qz_web_first_frame();
// The page leaves as the browser's back button asked, when that is what the game answered with.
void qz_web_leave();
// Shows the player a message over the game (and logs it); `fatal` when the game cannot go on,
// which its caller sees to.
void qz_web_show_message(const char* text, int fatal);

void qz_web_audio_preload(const char* path);
void qz_web_audio_play_music(const char* path, int loop);
void qz_web_audio_stop_music();
void qz_web_audio_pause_music();
void qz_web_audio_resume_music();
void qz_web_audio_set_music_volume(float volume);
void qz_web_audio_play_effect(int id, const char* path, int loop, float pitch, float pan,
                              float gain);
void qz_web_audio_stop_effect(int id);
void qz_web_audio_stop_all_effects();
void qz_web_audio_set_effects_volume(float volume);
}
