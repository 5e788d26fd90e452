// soundgen: synthesises every sound of the game into a folder (the build's assets/Sound).
//   soundgen OUTPUT_DIR
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "SoundLibrary.h"
#include "WavWriter.h"

int main(int argc, char** argv)
{
    const std::string usage = "usage: soundgen OUTPUT_DIR\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    // An option is never a folder: "soundgen --help" once filled a folder named "--help".
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "soundgen: cannot create " << folder.string() << ": " << error.message() << "\n";
        return 1;
    }
    int failures = 0;
    for (const soundgen::SoundRecipe& recipe : soundgen::SoundLibrary::All()) {
        soundgen::Signal signal = recipe.build();
        double seconds = static_cast<double>(signal.samples().size()) / soundgen::Signal::sampleRate;
        if (seconds > recipe.limitSeconds) {
            // Guard the recipes themselves: a long sound would pile up in a busy battle.
            std::cerr << "soundgen: " << recipe.name << " lasts " << seconds << " s, over its limit\n";
            ++failures;
            continue;
        }
        auto bytes = soundgen::WavWriter::Encode(signal.samples(), soundgen::Signal::sampleRate);
        if (!soundgen::WavWriter::WriteIfChanged((folder / (recipe.name + ".wav")).string(), bytes)) {
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
