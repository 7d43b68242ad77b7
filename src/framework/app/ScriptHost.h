#pragma once
// What an application adds to a scripted run: when its screens stand still,
// and the steps that play its game.
#include <cstdint>
#include <string>

namespace Quib {

enum class ScriptStepState { Running, Done, Failed };

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // False while a screen or dialog still slides: a wait holds until it rests.
    virtual bool IsResting() = 0;
    // True when the verb names one of the application's own steps.
    virtual bool IsGameStep(const std::string& verb) const = 0;
    // Runs one update of a game step; updates counts the earlier ones.
    virtual ScriptStepState RunGameStep(const std::string& verb, int32_t updates) = 0;
};

} // namespace Quib
