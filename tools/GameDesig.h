#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace sv {

class Resources;

// The designers' editor for the gun, enemy, character and gun-M upgrade tables, as a command
// line: list the records of a table, show one, or set members of one and write the table back
// to its file under Resources/Data. Not part of the game.
class GameDesig {
public:
    // Exit statuses: done, a table or file could not be read or written, bad arguments.
    static constexpr int kDone = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadArguments = 2;

    GameDesig(const Resources& resources, std::ostream& out, std::ostream& err);

    // args without the program name: [options] <command> <table> [id] [Member=value ...]
    int Run(const std::vector<std::string>& args);

    static std::string Usage();

    // A table name the tool accepts: relative to Resources/Data, without "..", absolute paths or
    // characters outside letters, digits, "_", "-", "." and "/". Returns the resource path
    // ("Data/<name>") or an empty string.
    static std::string DataPath(const std::string& name);

private:
    template <class Kind>
    int RunOn(const std::string& command, const std::string& resourcePath, const std::vector<std::string>& rest);

    const Resources& resources_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace sv
