#pragma once
// What every fuzz target shares: a quiet process, a headless engine over the shipped
// resources, and a way to stop on a broken promise so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/App.h"

namespace sv {

class Engine;

namespace fuzz {

// The bytes libFuzzer hands over, as the text a loader would have read from a file.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Headless drivers, no log on stderr (libFuzzer's own report stays readable), every game
// component registered so templates and level files can name them. Call once.
void StartQuietly();

// The game as the program starts it: its component types and scenes.
const App::Game& Game();

// The process's headless engine over the shipped resources, with a memory-only store and data
// folder and the game's scenes registered. Building one costs more than most inputs (the sound
// bank, the canvas), so it is made once and emptied before each input: no object, preference,
// held control or random draw of an earlier input reaches the next, and a crash replays from
// its file alone.
Engine& CleanEngine();

// The loader broke a promise it makes for every input it accepts: abort with the reason, so
// libFuzzer reports it like a crash and saves the input.
[[noreturn]] void Broken(std::string_view what);

}  // namespace fuzz
}  // namespace sv
