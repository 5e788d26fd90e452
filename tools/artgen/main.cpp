// artgen: draws the game's pictures and writes them as atlases.
//   artgen --catalogue FILE.md                writes the sprite catalogue
//   artgen --out DIR                          writes DIR/<Atlas>.png and DIR/<Atlas>.atlas
//   artgen --preview FILE.png [--atlas NAME] [--match TEXT] [--scale N]
//                                             writes the debug sheet instead
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/artgen/ArtGenerator.h"
#include "tools/artgen/AtlasPacker.h"
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/PngFile.h"
#include "tools/artgen/Preview.h"

namespace {

int Usage()
{
    std::cerr << "usage: artgen --name GAME_NAME (--out DIR | --catalogue FILE.md | --preview FILE.png [--atlas NAME] "
                 "[--match TEXT] [--scale N])\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string outDir, previewFile, onlyAtlas, match, catalogueFile, gameName;
    // The clamp keeps the preview scale within 1 to 8. atoi turns text that is no number into 0,
    // which the clamp lifts to 1.
    int scale = 3;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch and ends in Usage, like
        // an unknown word. A matched branch steps i past its value, so in "--name --out" the
        // second word becomes the game's name.
        bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue)
            outDir = argv[++i];
        else if (arg == "--preview" && hasValue)
            previewFile = argv[++i];
        else if (arg == "--atlas" && hasValue)
            onlyAtlas = argv[++i];
        else if (arg == "--catalogue" && hasValue)
            catalogueFile = argv[++i];
        else if (arg == "--match" && hasValue)
            match = argv[++i];
        else if (arg == "--name" && hasValue)
            gameName = argv[++i];
        else if (arg == "--scale" && hasValue)
            scale = std::clamp(std::atoi(argv[++i]), 1, 8);
        else
            return Usage();
    }
    // Exactly one output mode must be chosen: --out together with --preview adds up to 2, no mode
    // gives 0, and both are refused. The name is needed in every mode because the atlases are
    // built with it before the modes part.
    if (int(!outDir.empty()) + int(!previewFile.empty()) + int(!catalogueFile.empty()) != 1 || gameName.empty())
        return Usage();

    std::vector<artgen::Atlas> atlases = artgen::ArtGenerator::BuildAll(gameName);
    if (!catalogueFile.empty()) {
        std::ofstream out(catalogueFile, std::ios::binary | std::ios::trunc);
        out << artgen::Catalogue::Markdown(atlases);
        return out ? 0 : 1;
    }
    if (!previewFile.empty())
        return artgen::PngFile::Save(artgen::Preview::Draw(atlases, scale, onlyAtlas, match), previewFile) ? 0 : 1;

    // With an error_code the call reports a failure here instead of throwing, and a folder that
    // already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::cerr << "artgen: cannot create " << outDir << ": " << error.message() << "\n";
        return 1;
    }
    for (const artgen::Atlas& atlas : atlases) {
        artgen::PackedAtlas packed;
        // Write runs only after Pack has succeeded. The first failure ends the run, and atlases
        // written before it stay in the folder.
        if (!artgen::AtlasPacker::Pack(atlas, packed) || !artgen::AtlasPacker::Write(atlas, packed, outDir))
            return 1;
        std::cout << "artgen: " << atlas.name << " " << packed.sheet.width() << " x " << packed.sheet.height()
                  << ", " << atlas.sprites.size() << " sprites\n";
    }
    return 0;
}
