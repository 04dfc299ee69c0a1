/*
 * Asks a Yes/No question in an SDL message box and ends the game by putting SDL_QUIT on the event
 * queue. ask() only returns the answer; the caller decides whether quit() follows.
 */
#include "HostExitPrompt.h"

#include <SDL.h>

#include <cstdio>

namespace {

constexpr int kYes = 1;
constexpr int kNo = 0;

}  // namespace

bool HostExitPrompt::ask(const char* question) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = "Quenzel";
    box.message = question;
    box.numbuttons = static_cast<int>(sizeof buttons / sizeof buttons[0]);
    box.buttons = buttons;
    // Any result but the Yes button's id counts as No, a dialog closed without a choice included.
    int pressed = kNo;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        std::fprintf(stderr, "quenzel: cannot show the dialog \"%s\" (%s); the game goes on\n",
                     question, SDL_GetError());
        return false;
    }
    return pressed == kYes;
}

void HostExitPrompt::quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}
