#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace sv {

class Engine;

// Runs an automation script while the game runs: a JSON object whose "steps" wait, check
// conditions, tap buttons as a touch would, hold virtual controls, press keys and a
// virtual game controller through SDL's own events, set preferences, take
// screenshots, log and quit. Waits count game seconds; timeouts and held controls count real
// seconds so a paused game cannot hang a script.
class AutomationDriver {
public:
    enum class Status { Running, Finished, Failed };

    ~AutomationDriver();

    // Null with the error when the file cannot be read or is not a valid script.
    static std::unique_ptr<AutomationDriver> FromFile(const std::string& path, std::string& error);
    static std::unique_ptr<AutomationDriver> FromText(std::string_view text, std::string& error);

    // Acts for this frame; call before the engine steps.
    Status Tick(Engine& engine);
    // Fails the step the script is on with this reason (the run ended before the script did).
    void Abandon(const std::string& why);
    // "script step 3 (expect): ..." once failed.
    const std::string& failure() const { return failure_; }
    Status status() const { return status_; }
    // Whether it presses keys or a pad through SDL's events (which a headless run then starts).
    bool UsesDevices() const;
    // Steps not done yet, the one it is on included; 0 once the script has run to its end or quit.
    std::size_t StepsLeft() const;

private:
    struct Impl;
    explicit AutomationDriver(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    Status status_ = Status::Running;
    std::string failure_;
};

}  // namespace sv
