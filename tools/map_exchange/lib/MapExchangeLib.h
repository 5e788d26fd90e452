#pragma once
// The native map library's entry points, with C linkage: the map exchange tool loads maps of the older
// format through them. Texts are null-terminated 8-bit strings the library does not keep after the call.
// A name the library cannot find or a file it cannot read leaves the empty map (size 0, every getter 0) and
// one line on standard error.
#if defined(_WIN32)
#define MAPEXCHANGE_API __declspec(dllexport)
#else
#define MAPEXCHANGE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/// Prepares the library: no data folder, the empty map. Called once before anything else.
MAPEXCHANGE_API void _Initial(void);
/// The folder the maps named by _Load are found in.
MAPEXCHANGE_API void _ConfigDataPath(const char* dataPath);
/// Loads the map of that name ("Map-00023-0", read from "Map-00023-0.txt" or the name itself in the data
/// folder). A name with a path in it is refused.
MAPEXCHANGE_API void _Load(const char* data);
/// Cells per edge of the loaded map.
MAPEXCHANGE_API int _GetBoardSize(void);
/// The codes of cell (x, y), row 0 at the bottom; 0 off the board.
MAPEXCHANGE_API int _GetSky(int x, int y);
MAPEXCHANGE_API int _GetGround(int x, int y);
MAPEXCHANGE_API int _GetUnderGround(int x, int y);
/// Special location 0 to 5: slots 0 to 4 in half cells, slot 5 in cells; 0 for any other index.
MAPEXCHANGE_API int _GetItemLocationX(int index);
MAPEXCHANGE_API int _GetItemLocationY(int index);

#ifdef __cplusplus
}
#endif
