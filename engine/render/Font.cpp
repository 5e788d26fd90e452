#include "engine/render/Font.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

struct FontFile {
    std::string path;
    int index = 0;
    bool chinese = false;
};

struct FontState {
    bool searched = false;
    std::optional<FontFile> file;
    std::map<int, TTF_Font*> bySize;
};

FontState& State()
{
    static FontState state;
    return state;
}

bool EnsureTtf()
{
    if (TTF_WasInit() || TTF_Init() == 0) {
        return true;
    }
    Log::Error(std::string("Font: SDL_ttf does not start: ") + TTF_GetError());
    return false;
}

/// Opens the face to ask what it draws: nullopt when it opens not at all or lacks Latin letters.
std::optional<FontFile> Probe(const std::string& path, int index)
{
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, index);
    if (!font) {
        return std::nullopt;
    }
    const bool latin = TTF_GlyphIsProvided32(font, 'A') != 0;
    const bool chinese = TTF_GlyphIsProvided32(font, 0x4E2D) != 0 && TTF_GlyphIsProvided32(font, 0x9AD4) != 0 &&
                         TTF_GlyphIsProvided32(font, 0x4F53) != 0;
    TTF_CloseFont(font);
    if (!latin) {
        return std::nullopt;
    }
    return FontFile{path, index, chinese};
}

#ifdef __EMSCRIPTEN__
// The page brings its own font, cut down to the glyphs of the game's texts when the page is built.
std::optional<FontFile> SearchSystem()
{
    return Probe(Application::assetPath() + "/Font/game.ttf", 0);
}
#else
// Asks fontconfig for faces holding the Chinese glyphs we show, the house font first; fontconfig always
// answers something, so each candidate's glyphs are checked before it is trusted.
std::optional<FontFile> SearchSystem()
{
    if (!FcInit()) {
        Log::Warning("Font: fontconfig does not start");
        return std::nullopt;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
    // Where no face has the Chinese glyphs, the best Latin one is the desktop's plain sans-serif, not
    // whatever covers the most characters (a mathematics face).
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* wanted = FcCharSetCreate();
    for (FcChar32 c : {FcChar32{'A'}, FcChar32{0x4E2D}, FcChar32{0x9AD4}, FcChar32{0x4F53}}) {
        FcCharSetAddChar(wanted, c);
    }
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* candidates = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::optional<FontFile> latinOnly;
    std::optional<FontFile> found;
    for (int i = 0; candidates && i < candidates->nfont && !found; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(candidates->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(candidates->fonts[i], FC_INDEX, 0, &index);
        auto probed = Probe(reinterpret_cast<const char*>(file), index);
        if (probed && probed->chinese) {
            found = probed;
        } else if (probed && !latinOnly) {
            latinOnly = probed;
        }
        if (i > 40 && latinOnly) {
            break; // the sorted list only gets worse from here
        }
    }
    if (candidates) {
        FcFontSetDestroy(candidates);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    // The search runs once; fontconfig's configuration and caches are not needed after it.
    FcFini();
    return found ? found : latinOnly;
}
#endif

const std::optional<FontFile>& Chosen()
{
    FontState& state = State();
    if (state.searched) {
        return state.file;
    }
    state.searched = true;
    if (!EnsureTtf()) {
        return state.file;
    }
    if (auto wanted = Application::fontOverride()) {
        state.file = Probe(*wanted, 0);
        if (!state.file) {
            Log::Warning("Font: cannot use " + *wanted + "; looking for the system's font instead");
        }
    }
    if (!state.file) {
        state.file = SearchSystem();
    }
    if (!state.file) {
        Log::Error("Font: no font found; texts stay empty. Install fonts-wqy-microhei");
    } else if (!state.file->chinese) {
        Log::Warning("Font: " + state.file->path + " has no Chinese; install fonts-wqy-microhei");
    } else {
        Log::Info("Font: " + state.file->path);
    }
    return state.file;
}

} // namespace

TTF_Font* Font::Get(int pixelSize)
{
    const auto& file = Chosen();
    // SDL_ttf may have been shut down and started again by another backend since the last call.
    if (!file || pixelSize <= 0 || !EnsureTtf()) {
        return nullptr;
    }
    FontState& state = State();
    if (auto found = state.bySize.find(pixelSize); found != state.bySize.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
    if (!font) {
        Log::Error("Font: cannot open " + file->path + " at " + std::to_string(pixelSize) + ": " + TTF_GetError());
    }
    state.bySize[pixelSize] = font; // a failure is remembered too, so it is logged once
    return font;
}

const std::string& Font::path()
{
    static const std::string none;
    const auto& file = Chosen();
    return file ? file->path : none;
}

bool Font::coversChinese()
{
    const auto& file = Chosen();
    return file && file->chinese;
}

void Font::CloseAll()
{
    for (auto& [size, font] : State().bySize) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    State().bySize.clear();
}

} // namespace engine
