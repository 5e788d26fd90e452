#pragma once
// The mixer adds every playing sound into one stream, cutting the sum flat at full scale: in a busy
// battle the shots and blasts over the music went past it many times a second and crackled. So every
// channel plays at `kHeadroom` of its volume, and this curve brings the sum back up as it leaves the
// mixer: anything up to `kKnee` of full scale comes out at its own level, louder peaks bend smoothly
// towards full scale and never reach it.
#include <cstddef>
#include <cstdint>

namespace engine {

class AudioLimiter {
public:
    /// The mixer's master volume, of its full; the limiter makes up 1 / kHeadroom.
    static constexpr float kHeadroom = 0.5f;
    /// Of full scale, after the make-up: below it the output is the input, untouched.
    static constexpr float kKnee = 0.7f;

    /// The output for one 16-bit sample of the mix as the mixer made it (at the headroom's level).
    static int16_t Sample(int16_t mixed);
    /// Applies Sample to `count` 16-bit samples in place (the mixer's post-mix hook; no allocation).
    static void Process(int16_t* samples, std::size_t count);
};

} // namespace engine
