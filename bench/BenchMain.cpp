// Runs the benchmarks and prints each figure as one JSON object per line on stdout: the measured
// values, the figure against its goal, and whether the goal is met. Google Benchmark's own table
// goes to stderr. Pass --benchmark_filter=... to run a part; figures whose runs are missing are
// left out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Collects Google Benchmark's runs while they execute, then turns the ones it knows into JSON
// lines once they have all finished. Collector stores one Result per benchmark function, with the
// time converted to seconds, and sends the usual table to stderr. PrintFigures then looks the
// benchmarks up by name through Figures, which formats and prints each line. The names and counter
// keys used there must match those the benchmarks register and set, because a lookup that finds
// nothing drops the figure or yields NaN instead of failing.
struct Result {
    double realSeconds = 0.0;  // per iteration
    std::map<std::string, double> counters;
    std::string error;
    std::string label;
};

// Keeps every run by name and shows the usual table on stderr.
class Collector final : public benchmark::BenchmarkReporter {
public:
    // Both streams go to stderr to keep the table out of stdout, where the JSON lines are written.
    Collector() : console_(benchmark::ConsoleReporter::OO_Tabular) {
        console_.SetOutputStream(&std::cerr);
        console_.SetErrorStream(&std::cerr);
    }
    // The return value matters: the library runs no benchmarks when it is false.
    bool ReportContext(const Context& context) override { return console_.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        console_.ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and median; those
            // are not runs and would overwrite the measured one.
            if (run.run_type != Run::RT_Iteration) continue;
            Result r;
            // The adjusted time is per iteration but in the benchmark's own unit, so dividing by
            // the unit's multiplier gives seconds: 2.5 in a millisecond benchmark is 2.5 / 1000 =
            // 0.0025.
            r.realSeconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
            if (run.error_occurred) r.error = run.error_message;
            r.label = run.report_label;
            // function_name leaves out suffixes such as "/iterations:3/manual_time", which lets
            // PrintFigures look up the plain name. A later run of the same function replaces the
            // earlier one.
            results[run.run_name.function_name] = r;
        }
    }
    void Finalize() override { console_.Finalize(); }

    std::map<std::string, Result> results;

private:
    benchmark::ConsoleReporter console_;
};

std::string Number(double v) {
    // JSON has no NaN or infinity, so a missing counter comes out as null.
    if (!std::isfinite(v)) return "null";
    char text[64];
    // Six significant digits: 16666.6667 becomes 16666.7.
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped, so a line break in an error message cannot
        // split the JSON line. The cast matters where char is signed: the bytes of UTF-8 text
        // would be negative and be dropped too.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

class Figures {
public:
    explicit Figures(const std::map<std::string, Result>& results) : results_(results) {}

    const Result* Find(const std::string& name) const {
        auto it = results_.find(name);
        return it == results_.end() ? nullptr : &it->second;
    }
    double Counter(const Result& r, const std::string& name) const {
        auto it = r.counters.find(name);
        // NaN marks a missing counter. Comparisons such as <= and == are false for it, so a goal
        // tested directly on a missing counter is not met.
        return it == r.counters.end() ? NAN : it->second;
    }

    // {"figure": name, fields..., "goal": text, "met": bool}
    void Print(const std::string& figure, const std::vector<std::pair<std::string, std::string>>& fields,
               const std::string& goal, bool met) const {
        // Keys and the goal are quoted here, but values are inserted as they are. Callers must
        // pass finished JSON: the result of Number or Quoted, or a literal that carries its own
        // quotes.
        std::string line = "{\"figure\":" + Quoted(figure);
        for (const auto& [key, value] : fields) line += "," + Quoted(key) + ":" + value;
        line += ",\"goal\":" + Quoted(goal) + ",\"met\":" + (met ? "true" : "false") + "}";
        std::printf("%s\n", line.c_str());
    }
    // Has no "met" field, so a figure that could not be measured reads as neither reached nor
    // missed.
    void Skipped(const std::string& figure, const std::string& why, const std::string& goal) const {
        std::printf("{\"figure\":%s,\"skipped\":%s,\"goal\":%s}\n", Quoted(figure).c_str(), Quoted(why).c_str(),
                    Quoted(goal).c_str());
    }
    void Failed(const std::string& figure, const std::string& error) const {
        std::printf("{\"figure\":%s,\"error\":%s}\n", Quoted(figure).c_str(), Quoted(error).c_str());
    }

private:
    // Held by reference, so the map must outlive this object.
    const std::map<std::string, Result>& results_;
};

void PrintFigures(const std::map<std::string, Result>& results) {
    Figures f(results);
    constexpr double kMicro = 1e6;

    // Looked up early because two figures below use it: the frame budget for its logic time, and
    // the stress scene's allocations.
    const Result* engine = f.Find("BM_StressLogicStep");
    if (const Result* limit = f.Find("BM_StressLimitRatio")) {
        if (!limit->error.empty()) {
            f.Failed("physics_limit_ratio", limit->error);
        } else {
            const double ratio = f.Counter(*limit, "ratio");
            f.Print("physics_limit_ratio",
                    {{"engine_step_us", Number(f.Counter(*limit, "engine_step_us"))},
                     {"raw_box2d_step_us", Number(f.Counter(*limit, "raw_box2d_step_us"))},
                     {"ratio", Number(ratio)}},
                    "ratio <= 1.0", ratio <= 1.0);
        }
    }

    const Result* set = f.Find("BM_PreferenceSetInt");
    const Result* bare = f.Find("BM_BareSqliteCommit");
    if (set && bare) {
        if (!set->error.empty() || !bare->error.empty()) {
            // Either message may be empty, so joining them shows whichever is set.
            f.Failed("preference_set_ratio", set->error + bare->error);
        } else {
            // Both times are per iteration, so the units cancel: 30 us against 15 us gives 2,
            // within the goal of 2.5.
            const double ratio = set->realSeconds / bare->realSeconds;
            f.Print("preference_set_ratio",
                    {{"set_us", Number(set->realSeconds * kMicro)},
                     {"bare_commit_us", Number(bare->realSeconds * kMicro)},
                     {"ratio", Number(ratio)}},
                    "ratio <= 2.5", ratio <= 2.5);
        }
    }

    if (const Result* frame = f.Find("BM_StressWholeFrame")) {
        if (!frame->error.empty()) {
            f.Failed("frame_budget_share", frame->error);
        } else {
            // One frame at 60 per second, about 16666.7 us; a frame of 5000 us has a share of 0.3.
            constexpr double kBudget = 1.0 / 60.0;
            const double share = frame->realSeconds / kBudget;
            std::vector<std::pair<std::string, std::string>> fields = {
                {"frame_us", Number(frame->realSeconds * kMicro)}, {"budget_us", Number(kBudget * kMicro)}};
            // Optional, since a filter may have left the logic benchmark out.
            if (engine) fields.push_back({"logic_us", Number(engine->realSeconds * kMicro)});
            fields.push_back({"share", Number(share)});
            f.Print("frame_budget_share", fields, "share < 1", share < 1.0);
        }
    }

    // Steady combat: the stress scene's frames, logic alone and with the render.
    if (engine || f.Find("BM_StressWholeFrame")) {
        const double logic = engine ? f.Counter(*engine, "allocations_per_frame") : NAN;
        const Result* frame = f.Find("BM_StressWholeFrame");
        const double whole = frame ? f.Counter(*frame, "allocations_per_frame") : NAN;
        // If a filter ran just one of the two benchmarks, the other value is NaN and prints as
        // null, and the figure is judged on the one that ran.
        const bool met = (std::isnan(logic) || logic == 0.0) && (std::isnan(whole) || whole == 0.0);
        f.Print("allocations_per_frame", {{"scene", "\"stress\""}, {"logic", Number(logic)}, {"whole_frame", Number(whole)}},
                "0", met);
    }

    if (const Result* level = f.Find("BM_LevelSandboxRun")) {
        if (!level->error.empty()) {
            f.Failed("simulation_speed", level->error);
        } else {
            const double speed = f.Counter(*level, "game_seconds_per_wall_second");
            // The same figure name is printed again for level 1, so readers need "scene" to tell
            // the lines apart. The wall time is the mean per run, from the manual time the level
            // benchmark sets.
            f.Print("simulation_speed",
                    {{"scene", "\"Sandbox\""},
                     {"game_seconds", Number(f.Counter(*level, "game_seconds"))},
                     {"wall_seconds", Number(level->realSeconds)},
                     {"game_seconds_per_wall_second", Number(speed)}},
                    "game_seconds_per_wall_second >= 20", speed >= 20.0);
            // Covers the frames after the level's first two seconds up to the mission's
            // completion, without the script driver's share. The goal is exactly zero, so even one
            // allocation in 5000 frames, 0.0002, misses it.
            const double allocations = f.Counter(*level, "allocations_per_frame");
            f.Print("allocations_per_frame",
                    {{"scene", "\"Sandbox\""},
                     {"level", Number(allocations)},
                     {"script_allocations", Number(f.Counter(*level, "script_allocations"))}},
                    "0 (the script driver's own allocations are counted apart, in script_allocations)",
                    allocations == 0.0);
        }
    }

    if (const Result* level = f.Find("BM_LevelOneAutoplay")) {
        if (!level->error.empty()) {
            f.Failed("simulation_speed", level->error);
        } else {
            // A game minute should take a small fraction of a wall second for bot runs to be cheap.
            const double speed = f.Counter(*level, "game_seconds_per_wall_second");
            // At 1200 game seconds per wall second a game minute takes 60 / 1200 = 0.05 s, and the
            // goal of 0.1 needs a speed of at least 600. A zero or missing speed gives 0 here,
            // which would pass, so the goal below tests the speed as well.
            const double perMinute = speed > 0.0 ? 60.0 / speed : 0.0;
            f.Print("simulation_speed",
                    {{"scene", "\"Level 1\""}, {"player", "\"autoplay\""},
                     {"game_seconds", Number(f.Counter(*level, "game_seconds"))},
                     {"wall_seconds", Number(level->realSeconds)},
                     {"game_seconds_per_wall_second", Number(speed)},
                     {"wall_seconds_per_game_minute", Number(perMinute)}},
                    "wall_seconds_per_game_minute <= 0.1", speed > 0.0 && perMinute <= 0.1);
            const double allocations = f.Counter(*level, "allocations_per_frame");
            f.Print("allocations_per_frame", {{"scene", "\"Level 1\""}, {"level", Number(allocations)}}, "0",
                    allocations == 0.0);
        }
    }

    // Level 1 mid-fight with its art, held at one frame.
    if (const Result* list = f.Find("BM_DrawListLevelOne")) {
        if (!list->error.empty()) {
            f.Failed("draw_list", list->error);
        } else {
            const double us = list->realSeconds * kMicro;
            f.Print("draw_list",
                    {{"scene", "\"Level 1 mid-fight\""}, {"frame_us", Number(us)},
                     {"batches", Number(f.Counter(*list, "batches"))}, {"triangles", Number(f.Counter(*list, "triangles"))}},
                    "frame_us <= 1000 (culling and building the draw list, SDL calls skipped)", us <= 1000.0);
        }
    }
    if (const Result* soft = f.Find("BM_SoftwareFrameLevelOne")) {
        if (!soft->error.empty()) {
            f.Failed("software_frame", soft->error);
        } else {
            const double ms = soft->realSeconds * 1e3;
            f.Print("software_frame",
                    {{"scene", "\"Level 1 mid-fight\""}, {"size", "\"1280x720\""}, {"frame_ms", Number(ms)},
                     {"batches", Number(f.Counter(*soft, "batches"))}},
                    "frame_ms <= 10", ms <= 10.0);
        }
    }
    if (const Result* window = f.Find("BM_WindowFrameLevelOne")) {
        const std::string goal = "frame_ms <= 8 through the accelerated renderer at 1920x1080";
        if (!window->error.empty()) {
            // The benchmark sets this counter only when there is no display. Otherwise it is
            // missing, the NaN compares unequal and the figure is printed.
            f.Failed("window_frame", window->error);
        } else if (f.Counter(*window, "skipped") == 1.0) {
            f.Skipped("window_frame", "no display", goal);
        } else {
            const double ms = window->realSeconds * 1e3;
            // The label carries the renderer's name. A fast frame is not enough for the goal: the
            // "opengl" counter must be 1 too, so a quick frame from another renderer does not
            // pass.
            f.Print("window_frame",
                    {{"scene", "\"Level 1 mid-fight\""}, {"size", "\"1920x1080\""}, {"renderer", Quoted(window->label)},
                     {"frame_ms", Number(ms)}, {"p95_ms", Number(f.Counter(*window, "p95_ms"))},
                     {"frames", Number(f.Counter(*window, "frames"))},
                     {"over_budget", Number(f.Counter(*window, "over_budget"))}},
                    goal, ms <= 8.0 && f.Counter(*window, "opengl") == 1.0);
        }
    }

    if (const Result* scene = f.Find("BM_PhysicsStepCombatScene")) {
        f.Print("physics_combat_scene", {{"step_us", Number(scene->realSeconds * kMicro)}}, "step_us < 1000",
                scene->realSeconds * kMicro < 1000.0);
    }
    if (const Result* message = f.Find("BM_SendMessage")) {
        const Result* none = f.Find("BM_SendMessageNoReceiver");
        // The goal judges just the case with a receiver; the other time is there for comparison
        // and is null when its benchmark did not run.
        f.Print("message_cost",
                {{"with_receiver_ns", Number(message->realSeconds * 1e9)},
                 {"without_receiver_ns", none ? Number(none->realSeconds * 1e9) : "null"}},
                "with_receiver_ns < 100", message->realSeconds * 1e9 < 100.0);
    }
    for (const auto& [name, r] : results) {
        // rfind with position 0 can match only at the start, so this is a prefix test. Matching
        // benchmarks get a line each, in name order, and each is held to the one-second limit by
        // itself.
        if (name.rfind("BM_Synthesize", 0) != 0 && name.rfind("BM_Audio", 0) != 0) continue;
        f.Print("audio_startup", {{"benchmark", Quoted(name)}, {"ms", Number(r.realSeconds * 1e3)}}, "ms < 1000",
                r.realSeconds < 1.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so whatever is left is a mistake, and
    // the program stops before running anything.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    // Collector holds its own copies of the results, so they are still there after Shutdown. Goals
    // that are missed show only in the JSON; the exit code stays 0.
    PrintFigures(collector.results);
    std::fflush(stdout);
    return 0;
}
