/*
 * Turns the command line into one run of the table editor: it takes out the --resources option,
 * finds the Resources folder, installs the shared store and resource source, and returns the
 * editor's status as the exit code.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "GameDesig.h"
#include "core/DataResources.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string resourcesDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources") {
            if (i + 1 >= argc) {
                std::cerr << "stormvale-design: --resources needs a folder\n" << sv::GameDesig::Usage();
                return sv::GameDesig::kBadArguments;
            }
            // The increment steps over the folder, so it is not also passed on as an argument.
            resourcesDir = argv[++i];
        } else {
            args.push_back(arg);
        }
    }
    sv::Resources resources(sv::Resources::Locate(resourcesDir, argc > 0 ? argv[0] : ""));
    // With an error code, a failed lookup counts as not a directory instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(resources.root() + "/Data", ec)) {
        std::cerr << (resourcesDir.empty() ? "stormvale-design: no Resources folder with a Data folder was found; "
                                             "pass --resources DIR\n"
                                           : "stormvale-design: the --resources folder has no Data folder\n");
        return sv::GameDesig::kBadArguments;
    }
    // The holders the editor reuses keep a stored copy of each table; here it lives in memory
    // only, since the tool edits the shipped files and no player's save.
    sv::PreferenceStore store;
    sv::PreferenceStore::SetActive(&store);
    sv::DataResources::Use(&resources);
    sv::GameDesig tool(resources, std::cout, std::cerr);
    const int status = tool.Run(args);
    // Both pointers refer to locals of main, so they are cleared before those are destroyed.
    sv::DataResources::Use(nullptr);
    sv::PreferenceStore::SetActive(nullptr);
    return status;
}
