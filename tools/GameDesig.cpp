/*
 * Edits rows of JSON tables from command-line words. Run sorts options from positional words,
 * picks a table kind and a checked path, and hands over to RunOn, which is written once and
 * reaches each table through a small Kind struct. Records are handled by member name through their
 * Reflect method: MemberNames lists what may be set, and MemberSetter then puts text into one
 * member. A set works on a copy of the row, and the file is written after the arguments, the
 * values and the finished record have all passed their checks.
 */
#include "GameDesig.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string_view>

#include "core/EnemyContainer.h"
#include "core/GunUpgradeContainer.h"
#include "core/GunsContainer.h"
#include "core/PlayersContainer.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataPlayer.h"
#include "core/SavedTable.h"
#include "platform/FieldVisitor.h"
#include "platform/RecordJson.h"
#include "platform/Resources.h"

namespace sv {
namespace {

// Sets one named member of a record from text; reports whether the name was found and the
// text fitted the member's type.
class MemberSetter final : public FieldVisitor {
public:
    // Both arguments are kept as views, so the strings behind them must outlive the setter. RunOn
    // builds one setter per change while its list of changes stays alive.
    MemberSetter(std::string_view name, std::string_view text) : name_(name), text_(text) {}

    bool found() const { return found_; }
    const std::string& error() const { return error_; }
    bool IsReading() const override { return true; }

    // The whole text must be consumed, so "12" is taken while "12x", "1.5", an empty text and a
    // number too large for int set the error. In those cases the member keeps its old value.
    void Field(std::string_view name, int& value) override {
        if (!Mine(name)) return;
        int parsed = 0;
        const auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), parsed);
        if (ec != std::errc() || end != text_.data() + text_.size()) {
            error_ = std::string(name) + " needs a whole number, not \"" + std::string(text_) + "\"";
        } else {
            value = parsed;
        }
    }
    void Field(std::string_view name, std::int64_t&) override { Unsupported(name); }
    void Field(std::string_view name, float& value) override {
        if (!Mine(name)) return;
        // strtof needs a terminated string, which a view does not promise, hence the copy.
        const std::string text(text_);
        char* end = nullptr;
        const float parsed = std::strtof(text.c_str(), &end);
        // An empty text needs its own test, because strtof then stops at the start, which is also
        // the end. The finite test refuses "nan", "inf" and overflow such as "1e99", which strtof
        // turns into infinity.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(parsed)) {
            error_ = std::string(name) + " needs a finite number, not \"" + text + "\"";
        } else {
            value = parsed;
        }
    }
    void Field(std::string_view name, bool&) override { Unsupported(name); }
    void Field(std::string_view name, std::string& value) override {
        // Text is taken as it is, and an empty value clears the member.
        if (Mine(name)) value = std::string(text_);
    }
    void Field(std::string_view name, Vec2&) override { Unsupported(name); }
    void Field(std::string_view name, Color&) override { Unsupported(name); }
    void Object(std::string_view name, const std::function<void(FieldVisitor&)>&) override { Unsupported(name); }
    void List(std::string_view name, ListAccess&) override { Unsupported(name); }

private:
    // Reflect offers the setter one member after another; this picks out the one asked for and
    // records that it was met.
    bool Mine(std::string_view name) {
        if (name != name_) return false;
        found_ = true;
        return true;
    }
    void Unsupported(std::string_view name) {
        // The error is raised just for the requested member, so a record that also holds members
        // of these types can still have its other members set.
        if (Mine(name)) error_ = std::string(name) + " cannot be set from the command line";
    }

    std::string_view name_;
    std::string_view text_;
    bool found_ = false;
    std::string error_;
};

// Collects the member names of a record, in declared order.
class MemberNames final : public FieldVisitor {
public:
    std::vector<std::string> names;
    // Nothing is stored into the record; the visitor takes the names and ignores the values.
    bool IsReading() const override { return false; }
    void Field(std::string_view name, int&) override { names.emplace_back(name); }
    void Field(std::string_view name, std::int64_t&) override { names.emplace_back(name); }
    void Field(std::string_view name, float&) override { names.emplace_back(name); }
    void Field(std::string_view name, bool&) override { names.emplace_back(name); }
    void Field(std::string_view name, std::string&) override { names.emplace_back(name); }
    void Field(std::string_view name, Vec2&) override { names.emplace_back(name); }
    void Field(std::string_view name, Color&) override { names.emplace_back(name); }
    void Object(std::string_view name, const std::function<void(FieldVisitor&)>&) override { names.emplace_back(name); }
    void List(std::string_view name, ListAccess&) override { names.emplace_back(name); }
};

// What differs between the four tables the tool edits.
struct GunKind {
    using Table = GunsContainer;
    using Record = Gun;
    static constexpr const char* kWhat = "gun";
    static constexpr const char* kIdMember = "GunID";
    // Returned by reference into the table, so a row that RunOn replaces or appends is part of
    // what gets written back.
    static std::vector<Gun>& Rows(GunsContainer& t) { return t.guns; }
    static int Id(const Gun& r) { return r.GunID; }
    static void SetId(Gun& r, int id) { r.GunID = id; }
    static std::string Name(const Gun& r) { return r.GunName; }
    static std::optional<std::string> Check(const Gun& r) { return SaveDataGun::CheckGun(r); }
    // Checked for set alone; list and show also work on rows with ids outside this range.
    static bool IdAllowed(int id) { return id >= 1 && id <= 11; }
};
struct EnemyKind {
    using Table = EnemyContainer;
    using Record = EnemyData;
    static constexpr const char* kWhat = "enemy";
    static constexpr const char* kIdMember = "EnemyID";
    static std::vector<EnemyData>& Rows(EnemyContainer& t) { return t.enemys; }
    static int Id(const EnemyData& r) { return r.EnemyID; }
    static void SetId(EnemyData& r, int id) { r.EnemyID = id; }
    static std::string Name(const EnemyData& r) { return r.NameEnemy; }
    static std::optional<std::string> Check(const EnemyData& r) {
        // Zero health is refused, while the speeds and damages below may be zero.
        if (r.HealthEnemy <= 0.0f) return std::string("enemy health must be above 0");
        if (r.SpeedEnemy < 0.0f || r.SpeedBullet < 0.0f || r.DamageEnemy < 0 || r.DamageBullet < 0) {
            return std::string("speeds and damages cannot be negative");
        }
        return std::nullopt;
    }
    // There is no upper limit here, so a new enemy can take any unused id from 0 up.
    static bool IdAllowed(int id) { return id >= 0; }
};
struct PlayerKind {
    using Table = PlayersContainer;
    using Record = PlayerData;
    static constexpr const char* kWhat = "player";
    static constexpr const char* kIdMember = "PlayerID";
    static std::vector<PlayerData>& Rows(PlayersContainer& t) { return t.players; }
    static int Id(const PlayerData& r) { return r.PlayerID; }
    static void SetId(PlayerData& r, int id) { r.PlayerID = id; }
    static std::string Name(const PlayerData& r) { return r.Name; }
    static std::optional<std::string> Check(const PlayerData& r) { return SaveDataPlayer::CheckPlayer(r); }
    static bool IdAllowed(int id) { return id >= 1 && id <= 3; }
};
struct GunUpgradeKind {
    using Table = GunUpgradeContainer;
    using Record = GunUpgrade;
    static constexpr const char* kWhat = "gun";
    static constexpr const char* kIdMember = "NoUpgrade";
    static std::vector<GunUpgrade>& Rows(GunUpgradeContainer& t) { return t.listGunUpgrade; }
    // An upgrade row is found by its step number, which serves as the id in the same way as the
    // other kinds' ids.
    static int Id(const GunUpgrade& r) { return r.NoUpgrade; }
    static void SetId(GunUpgrade& r, int id) { r.NoUpgrade = id; }
    static std::string Name(const GunUpgrade& r) { return r.UpgradeInfo; }
    static std::optional<std::string> Check(const GunUpgrade& r) {
        // A price of 0 passes, but damage starts at 1 and both rates must be above 0.
        if (r.Price < 0) return std::string("price cannot be negative");
        if (r.DamageBullet < 1) return std::string("damage must be 1 or more");
        if (r.FireRate <= 0.0f || r.SpeedBullet <= 0.0f) {
            return std::string("fire rate and bullet speed must be above 0");
        }
        return std::nullopt;
    }
    // Both ends count, which gives eleven possible steps, 0 to 10.
    static bool IdAllowed(int id) { return id >= 0 && id <= 10; }
};

// The design editor always works on the shipped file, never on a player's saved copy.
template <class Kind>
std::optional<typename Kind::Table> LoadTable(const std::string& path) {
    const std::string text = SavedTable::ResourceText(path);
    // Empty text ends here without reaching the parser, and RunOn reports it like a table that
    // failed to parse.
    if (text.empty()) return std::nullopt;
    return SavedTable::TryParse<typename Kind::Table>(text, path);
}

// Accepts a whole int and nothing after it: "7" gives 7, "7a" and "" give no value. A negative
// number parses too; set then refuses it through IdAllowed, and show looks for a row with that id.
std::optional<int> ParseId(const std::string& text) {
    int id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

}  // namespace

GameDesig::GameDesig(const Resources& resources, std::ostream& out, std::ostream& err)
    : resources_(resources), out_(out), err_(err) {}

std::string GameDesig::Usage() {
    return "usage: stormvale-design [--resources DIR] [--file NAME] <command> <table> [arguments]\n"
           "\n"
           "commands:\n"
           "  list <table>                          one line per record: its id and name\n"
           "  show <table> <id>                     the record with that id, as JSON\n"
           "  set <table> <id> <Member>=<value>...  change members of that record (a new id adds a record)\n"
           "                                        and write the table back to its file\n"
           "\n"
           "tables: guns (Data/guns), enemys (Data/enemys), players (Data/players),\n"
           "        guns_m (Data/guns_m, the gun-M upgrade steps; id = NoUpgrade)\n"
           "\n"
           "options:\n"
           "  --resources DIR  the Resources folder (default: beside the program, else ./Resources)\n"
           "  --file NAME      edit another table of the same kind, named relative to Resources/Data,\n"
           "                   for example --file Upgrade/Guns/guns_h with the guns_m kind\n"
           "\n"
           "exit status: 0 done, 1 a table could not be read or written, 2 bad arguments\n";
}

std::string GameDesig::DataPath(const std::string& name) {
    std::string relative = name;
    // Resource paths carry no extension here, so "guns_m.json" and "guns_m" lead to the same
    // table. The size test keeps a bare ".json" from being cut down to nothing.
    if (relative.size() > 5 && relative.compare(relative.size() - 5, 5, ".json") == 0) {
        relative.resize(relative.size() - 5);
    }
    if (relative.empty() || relative.front() == '/' || relative.back() == '/') return {};
    // A list of allowed characters also shuts out backslashes, colons and spaces, so a drive
    // letter or a foreign separator cannot get into the path.
    for (char c : relative) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == '/';
        if (!ok) return {};
    }
    std::size_t start = 0;
    // Walks the parts between slashes. For "Upgrade/Guns/guns_h" start goes 0, 8, 13, and the last
    // part ends the loop because no slash follows. A doubled slash gives an empty part and is
    // refused; dots inside a longer part, as in "a..b", are fine.
    while (start <= relative.size()) {
        const std::size_t slash = relative.find('/', start);
        const std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return {};
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return "Data/" + relative;
}

// Options may stand anywhere among the positional words, since they are taken out first. Words are
// read from left to right, so --help answers at once unless an earlier word has already failed.
int GameDesig::Run(const std::vector<std::string>& args) {
    std::string file;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--file") {
            if (i + 1 >= args.size()) {
                err_ << "stormvale-design: --file needs a table name\n";
                return kBadArguments;
            }
            // The next word is taken as the name whatever it looks like, and a repeated --file
            // replaces the earlier one.
            file = args[++i];
        } else if (args[i] == "--help" || args[i] == "-h") {
            out_ << Usage();
            return kDone;
        } else if (args[i].rfind("--", 0) == 0) {
            err_ << "stormvale-design: unknown option " << args[i] << "\n" << Usage();
            return kBadArguments;
        } else {
            // A word with a single dash lands here too, unless it is -h, so an id such as -1 gets
            // as far as ParseId.
            positional.push_back(args[i]);
        }
    }
    // This must come before the indexing below, and it also keeps begin() + 2 within the vector.
    if (positional.size() < 2) {
        err_ << "stormvale-design: a command and a table are needed\n" << Usage();
        return kBadArguments;
    }
    const std::string& command = positional[0];
    const std::string& table = positional[1];
    if (command != "list" && command != "show" && command != "set") {
        err_ << "stormvale-design: unknown command \"" << command << "\"\n" << Usage();
        return kBadArguments;
    }
    const std::vector<std::string> rest(positional.begin() + 2, positional.end());

    // Aliases are reduced to one name, which serves twice: as the default file and as the key that
    // chooses the Kind at the end.
    std::string defaultFile;
    if (table == "guns") defaultFile = "guns";
    else if (table == "enemys" || table == "enemies") defaultFile = "enemys";
    else if (table == "players" || table == "characters") defaultFile = "players";
    else if (table == "guns_m" || table == "gun-m-upgrades") defaultFile = "guns_m";
    else {
        err_ << "stormvale-design: unknown table \"" << table << "\" (guns, enemys, players or guns_m)\n";
        return kBadArguments;
    }
    // --file replaces the path alone; the table word still decides how the rows are read. With
    // --file Upgrade/Guns/guns_h and guns_m, the path is Data/Upgrade/Guns/guns_h and its rows are
    // read as GunUpgrade.
    const std::string path = DataPath(file.empty() ? defaultFile : file);
    if (path.empty()) {
        err_ << "stormvale-design: --file must name a table inside Resources/Data, without \"..\" or a leading \"/\"\n";
        return kBadArguments;
    }
    if (defaultFile == "guns") return RunOn<GunKind>(command, path, rest);
    if (defaultFile == "enemys") return RunOn<EnemyKind>(command, path, rest);
    if (defaultFile == "players") return RunOn<PlayerKind>(command, path, rest);
    // Just guns_m can be left here, because unknown table words were refused above.
    return RunOn<GunUpgradeKind>(command, path, rest);
}

// Works in stages: check what can be judged without the table, load it, find the row, then print
// or change it. Bad ids and unknown members are therefore reported before the file is read, while
// values are judged later, once there is a record to put them in.
template <class Kind>
int GameDesig::RunOn(const std::string& command, const std::string& path, const std::vector<std::string>& rest) {
    using Record = typename Kind::Record;
    if (command == "list" && !rest.empty()) {
        err_ << "stormvale-design: list takes no more arguments\n";
        return kBadArguments;
    }
    if (command != "list" && rest.empty()) {
        err_ << "stormvale-design: " << command << " needs the record's " << Kind::kIdMember << "\n";
        return kBadArguments;
    }
    if (command == "show" && rest.size() > 1) {
        err_ << "stormvale-design: show takes one id\n";
        return kBadArguments;
    }
    // Stays empty for list alone. The checks above make sure show and set have a first word, so
    // *id further down has a value.
    std::optional<int> id;
    if (!rest.empty()) {
        id = ParseId(rest[0]);
        if (!id) {
            err_ << "stormvale-design: \"" << rest[0] << "\" is not a record id\n";
            return kBadArguments;
        }
    }
    std::vector<std::pair<std::string, std::string>> changes;
    if (command == "set") {
        if (rest.size() < 2) {
            err_ << "stormvale-design: set needs at least one Member=value\n";
            return kBadArguments;
        }
        // A blank record is enough to learn the member names. The same Reflect later drives
        // MemberSetter, so a name accepted here is one the setter can be offered.
        Record probe{};
        MemberNames names;
        probe.Reflect(names);
        for (std::size_t i = 1; i < rest.size(); ++i) {
            // The split is at the first equals sign, so Member=a=b sets the text "a=b". A word
            // that starts with the sign has no member name and is refused.
            const std::size_t eq = rest[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                err_ << "stormvale-design: \"" << rest[i] << "\" is not Member=value\n";
                return kBadArguments;
            }
            std::string member = rest[i].substr(0, eq);
            // The id selects the row; changing it through a member could leave two rows with the
            // same id.
            if (member == Kind::kIdMember) {
                err_ << "stormvale-design: the id is given before the changes and cannot itself be set\n";
                return kBadArguments;
            }
            bool known = false;
            for (const std::string& n : names.names) known = known || n == member;
            if (!known) {
                err_ << "stormvale-design: " << Kind::kWhat << " records have no member \"" << member << "\" (";
                for (std::size_t n = 0; n < names.names.size(); ++n) err_ << (n ? ", " : "") << names.names[n];
                err_ << ")\n";
                return kBadArguments;
            }
            // The value may be empty at this point; the number setters refuse that later, while a
            // text member accepts it.
            changes.emplace_back(std::move(member), rest[i].substr(eq + 1));
        }
        if (!Kind::IdAllowed(*id)) {
            err_ << "stormvale-design: " << *id << " is not a valid " << Kind::kIdMember << "\n";
            return kBadArguments;
        }
    }

    auto loaded = LoadTable<Kind>(path);
    if (!loaded) {
        err_ << "stormvale-design: could not read the table " << path << "\n";
        return kFailed;
    }
    typename Kind::Table tableData = std::move(*loaded);
    // A reference into tableData, not a copy: writing tableData at the end includes what was done
    // to rows.
    auto& rows = Kind::Rows(tableData);

    if (command == "list") {
        for (const Record& r : rows) out_ << Kind::Id(r) << "\t" << Kind::Name(r) << "\n";
        return kDone;
    }
    // Points into rows, or stays null when no row has the id. If an id occurs twice, the first row
    // is the one shown or changed.
    Record* found = nullptr;
    for (Record& r : rows) {
        if (Kind::Id(r) == *id) {
            found = &r;
            break;
        }
    }
    if (command == "show") {
        if (!found) {
            err_ << "stormvale-design: no record with " << Kind::kIdMember << " " << *id << " in " << path << "\n";
            // A missing row counts as a failure rather than bad arguments, since the id itself was
            // well formed.
            return kFailed;
        }
        out_ << SavedTable::ShortenFloats(RecordJson::ToJson(*found)) << "\n";
        return kDone;
    }

    // set: build the entry from the current record (or a fresh one), replace or append.
    Record entry{};
    // Changes go into a copy, so an error in the third change leaves the loaded row as it was, and
    // the early return skips the write.
    if (found) entry = *found;
    // Needed for a fresh record, which has no id yet; for an existing row it sets the same value
    // again.
    Kind::SetId(entry, *id);
    // Changes are applied in the order given, so if a member is named twice the later value
    // stands.
    for (const auto& [member, value] : changes) {
        MemberSetter setter(member, value);
        entry.Reflect(setter);
        if (!setter.error().empty()) {
            err_ << "stormvale-design: " << setter.error() << "\n";
            return kBadArguments;
        }
    }
    // The check runs once, after the last change. Members may pass through a combination it would
    // refuse, as long as the final record is acceptable; for an existing row it also covers
    // members that were not named.
    if (auto why = Kind::Check(entry)) {
        err_ << "stormvale-design: refused, the game would not use this record: " << *why << "\n";
        return kBadArguments;
    }
    // A new row goes to the end, whatever its id. Appending may move the rows in memory, which
    // does not matter to found, as it is null in that case.
    if (found) *found = entry;
    else rows.push_back(entry);

    const std::string target = resources_.Resolve(path);
    // The empty test comes first, so no write is tried without a target path. The whole table is
    // written, not just the changed row.
    if (target.empty() || !SavedTable::WriteFileAtomically(target, SavedTable::Write(tableData) + "\n")) {
        err_ << "stormvale-design: could not write the table " << path << "\n";
        return kFailed;
    }
    // Here found just tells a replaced row from an added one. The record is printed back so the
    // stored values can be compared with the ones typed.
    out_ << (found ? "save " : "add ") << Kind::kWhat << " success\n"
         << SavedTable::ShortenFloats(RecordJson::ToJson(entry)) << "\n";
    return kDone;
}

}  // namespace sv
