// stormvale-levelcheck: builds every level file the way the game does and says, one JSON line per
// file, whether it loads and which scene it belongs to. A file that loads is then held to the
// designer's rules of LevelRules, which the game itself does not apply. The level validator
// starts here.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "LevelRules.h"
#include "level/LevelFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TiledMap.h"
#include "shell/StormvaleGame.h"

namespace {

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resourcesDir;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources" && i + 1 < argc) {
            resourcesDir = argv[++i];
        } else if (arg == "--help" || arg.rfind("--", 0) == 0) {
            std::fputs("usage: stormvale-levelcheck [--resources DIR] [FILE.tmj ...]\n"
                       "Loads each level file (default: every Resources/Levels/*.tmj) and prints one JSON line\n"
                       "per file; a file that loads must also keep the designer's rules (spawners inside the camera,\n"
                       "markers the player can reach, an exit). Exit status 0 all pass, 1 some do not, 2 bad arguments.\n",
                       arg == "--help" ? stdout : stderr);
            return arg == "--help" ? 0 : 2;
        } else {
            files.push_back(arg);
        }
    }
    const std::string root = sv::Resources::Locate(resourcesDir, argc > 0 ? argv[0] : "");
    std::error_code ec;
    if (root.empty() || !std::filesystem::is_directory(root + "/Levels", ec)) {
        std::fprintf(stderr, "stormvale-levelcheck: no Resources folder with a Levels folder (use --resources DIR)\n");
        return 2;
    }
    if (files.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(root + "/Levels", ec)) {
            if (entry.path().extension() == ".tmj") files.push_back(entry.path().string());
        }
        std::sort(files.begin(), files.end());
    }
    sv::StormvaleGame();  // the component types level files name
    sv::Log::SetStderrEnabled(false);
    int bad = 0;
    for (const std::string& file : files) {
        sv::Engine::Options options;
        options.resourcesDir = root;
        sv::Engine engine(options);
        std::string error;
        std::optional<sv::LevelInfo> info;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = file + ": cannot be read";
        } else {
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            if (auto map = sv::TiledMap::Parse(text, file, error)) {
                info = sv::LevelFile::Build(engine, *map, error);
                // Every broken rule is listed, so one run names all a designer has to mend.
                const auto refusals = info ? sv::LevelRules::Refusals(*map) : std::vector<std::string>{};
                for (const std::string& refusal : refusals) error += (error.empty() ? "" : "; ") + file + ": " + refusal;
                if (!refusals.empty()) info.reset();
            }
        }
        if (!info) {
            ++bad;
            std::printf("{\"file\":\"%s\",\"ok\":false,\"error\":\"%s\"}\n", Escape(file).c_str(), Escape(error).c_str());
            continue;
        }
        std::printf("{\"file\":\"%s\",\"ok\":true,\"scene_index\":%d,\"scene_name\":\"%s\"}\n", Escape(file).c_str(),
                    info->sceneIndex, Escape(info->sceneName).c_str());
    }
    return bad ? 1 : 0;
}
