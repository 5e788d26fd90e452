/*
 * Keeps the last text set in a static string and mirrors it to SDL's clipboard while video is
 * running.
 */
#include "engine/backend/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string& Kept()
{
    static std::string text;
    return text;
}

} // namespace

bool Clipboard::SetText(std::string_view text)
{
    Kept() = std::string(text);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        return true;
    }
    if (SDL_SetClipboardText(Kept().c_str()) != 0) {
        Log::Warning(std::string("Clipboard: the desktop refused the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Clipboard::GetText()
{
    // With video running but no text on the desktop's clipboard, the kept text is still the
    // answer.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) {
        return Kept();
    }
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

} // namespace engine
