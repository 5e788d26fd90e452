#include "game/editor/BoardLink.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <vector>
#endif

namespace game {

std::string BoardLink::Share(const std::string& code)
{
#ifdef __EMSCRIPTEN__
    // Codes are URL-safe, so the link needs no escaping. Under node (the unit tests) there is no page.
    std::vector<char> link(code.size() + 2048, '\0');
    EM_ASM({
        const mark = UTF8ToString($0) + UTF8ToString($1);
        let link = mark;
        if (typeof window !== 'undefined') {
            link = location.origin + location.pathname + mark;
            try {
                history.replaceState(null, '', mark);
            } catch (error) {
            }
            if (navigator.clipboard && navigator.clipboard.writeText) {
                navigator.clipboard.writeText(link).catch(() => {});
            }
        }
        stringToUTF8(link, $2, $3);
    }, kMark, code.c_str(), link.data(), static_cast<int>(link.size()));
    return link.data();
#else
    return code;
#endif
}

} // namespace game
