// Design records, GunConfig, the saved-table holders and the loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CoreTestSupport.h"
#include "core/AmmoUpgradeContainer.h"
#include "core/DataBaseCharacter.h"
#include "core/DataSkillUpgradeCharacter.h"
#include "core/GunConfig.h"
#include "core/HPPlayerUpgradeContainer.h"
#include "core/LoadDataManager.h"
#include "core/LoadJsonDataFroUrl.h"
#include "core/PlayerPrefContext.h"
#include "core/SavedTable.h"
#include "platform/GameObject.h"
#include "platform/RecordJson.h"
#include "platform/World.h"

namespace sv {
namespace {

using K = PlayerPrefContext;
using CoreData = coretest::CoreFixture;

// Member names must appear in this order in the written text.
void ExpectOrder(const std::string& text, std::initializer_list<const char*> names) {
    // Zero works as the start because the text opens with a brace, so a quoted name is found at 1
    // or later.
    std::size_t last = 0;
    for (const char* name : names) {
        // The quotes belong to the search, so Speed does not match inside SpeedBullet. Each search
        // starts at the beginning of the text and finds the first occurrence, which is why one
        // record per table is enough.
        const std::size_t at = text.find(std::string("\"") + name + "\"");
        // ASSERT leaves only this helper; the calling test goes on with its next statement.
        ASSERT_NE(at, std::string::npos) << name << " missing in\n" << text;
        EXPECT_GT(at, last) << name << " out of order in\n" << text;
        last = at;
    }
}

// Writes the table, checks the indented layout and member order, then reads the text into an empty
// table and compares. The record type needs an equality operator, and the comparison is exact for
// floats too.
template <class Table>
void ExpectRoundTrip(Table table, std::initializer_list<const char*> names) {
    const std::string text = RecordJson::ToJson(table);
    EXPECT_NE(text.find("\n    "), std::string::npos) << "not pretty:\n" << text;
    ExpectOrder(text, names);
    Table back{};
    // FromJson returns an optional error, so no value means success.
    ASSERT_FALSE(RecordJson::FromJson(text, back).has_value());
    EXPECT_EQ(back, table);
}

TEST(CoreRecords, EveryTableRoundTripsInDeclaredOrder) {
    // The numbers within each record below differ from one another, so two members swapped on
    // writing or reading would break the equality.
    ExpectRoundTrip(GunsContainer{{{9, "GunH", 0.12f, 20.0f, 8}}},
                    {"guns", "GunID", "GunName", "FireRate", "SpeedBullet", "DamageBullet"});
    ExpectRoundTrip(AmmoContainer{{{2, 100, 130}}}, {"ammos", "GunID", "BaseAmmo", "CurrentAmmo"});
    ExpectRoundTrip(EnemyContainer{{{3, "Bomber", 80.0f, 2.0f, 10, 12, 0.5f}}},
                    {"enemys", "EnemyID", "NameEnemy", "HealthEnemy", "SpeedEnemy", "DamageEnemy", "DamageBullet",
                     "SpeedBullet"});
    ExpectRoundTrip(PlayersContainer{{{2, "Gordon", 130.0f, 5.0f, 7, 1.5f, 4.0f, 20.0f}}},
                    {"players", "PlayerID", "Name", "Health", "Speed", "DamageSkill", "SkillRadius", "SkillDuration",
                     "CoolDownSkill"});
    ExpectRoundTrip(DataBaseCharacter{{{1, 100.0f, 6.0f, 60, 2.5f, 3.0f, 15.0f}}},
                    {"basePlayers", "PlayerID", "BaseHealth", "BaseSpeed", "BaseDamageSkill", "BaseSkillRadius",
                     "BaseSkillDuration", "BaseCoolDownSkill"});
    ExpectRoundTrip(GunUpgradeContainer{{{4, 400, "Damage 18", 18, 19.5f, 0.18f}}},
                    {"listGunUpgrade", "NoUpgrade", "Price", "UpgradeInfo", "DamageBullet", "SpeedBullet", "FireRate"});
    ExpectRoundTrip(AmmoUpgradeContainer{{{1, 60, "Ammo +10%", 10}}},
                    {"listAmmoUpgrade", "NoUpgrade", "Price", "UpgradeInfo", "PercentIncrease"});
    ExpectRoundTrip(HPPlayerUpgradeContainer{{{2, 180, "Health +20%", 20}}},
                    {"hpCharacterUpgrade", "NoUpgrade", "Price", "UpgradeInfo", "PercentIncrease"});
    // The number member of this table is written as NoUgrade, unlike the NoUpgrade of the other
    // upgrade tables, and the text is matched by that exact spelling.
    ExpectRoundTrip(DataSkillUpgradeCharacter{{SkillCharacterData(3, 500, "Skill cooldown -25%", 25)}},
                    {"listDataSkill", "NoUgrade", "Price", "UpgradeInfo", "PercentIncrease"});
}

TEST(CoreRecords, AnyLayoutReadsUnknownMembersIgnoredMissingZero) {
    GunsContainer table;
    const char* text =
        R"({"extra": [1, 2], "guns": [{"DamageBullet": 4, "Colour": "red", "GunID": 3}, {"GunName": "GunC"}]})";
    // extra and Colour match no member and are skipped. The first gun has no name or speeds and
    // the second nothing but a name, so the rest must come out as empty text and zeros.
    ASSERT_FALSE(RecordJson::FromJson(text, table).has_value());
    ASSERT_EQ(table.guns.size(), 2u);
    EXPECT_EQ(table.guns[0], (Gun{3, "", 0.0f, 0.0f, 4}));
    EXPECT_EQ(table.guns[1], (Gun{0, "GunC", 0.0f, 0.0f, 0}));
}

TEST(CoreRecords, GunConfigStartValues) {
    // GunConfig holds static values that other tests change, so the start values are put back
    // before they are read.
    GunConfig::RestoreStartValues();
    struct Case {
        int id;
        float fireRate, speed;
        int damage, ammo;
    };
    // Three rows stand out: gun 1 starts with ammo 0, gun 4 with bullet speed 0, and gun 10 fires
    // at 0.1 with damage 4.
    const Case cases[] = {{1, 0.2f, 3, 2, 0}, {2, 0.2f, 3, 2, 1},  {3, 0.2f, 3, 2, 1}, {4, 0.2f, 0, 2, 1},
                          {5, 0.2f, 3, 2, 1}, {6, 0.2f, 3, 2, 1},  {7, 0.2f, 3, 2, 1}, {8, 0.2f, 3, 2, 1},
                          {9, 0.2f, 3, 2, 1}, {10, 0.1f, 3, 4, 1}, {11, 0.2f, 3, 2, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(GunConfig::FireRate(c.id), c.fireRate) << c.id;
        EXPECT_EQ(GunConfig::SpeedBullet(c.id), c.speed) << c.id;
        EXPECT_EQ(GunConfig::DamageBullet(c.id), c.damage) << c.id;
        EXPECT_EQ(GunConfig::Ammo(c.id), c.ammo) << c.id;
    }
    EXPECT_EQ(GunConfig::F_speedBullet, 0.0f);
}

TEST(CoreRecords, SavedTextsKeepShortFloats) {
    // The digits inside UpgradeInfo look like a float widened to double, but they are text, so
    // shortening must leave them as they are.
    GunUpgradeContainer table{{{1, 180, "FireRate 0.20000000298023224", 12, 18.4f, 0.195f},
                               {2, 280, "x", 14, 20.0f, 1e-7f}}};
    const std::string text = SavedTable::Write(table);
    // As a double, 18.4f is about 18.3999996; the saved text must hold the shortest form that
    // still reads back as the same float.
    EXPECT_NE(text.find("\"SpeedBullet\": 18.4,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"FireRate\": 0.195\n"), std::string::npos) << text;
    // A whole float keeps its .0, while the integer Price is written without one.
    EXPECT_NE(text.find("\"SpeedBullet\": 20.0,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"UpgradeInfo\": \"FireRate 0.20000000298023224\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Price\": 280,"), std::string::npos) << text;
    GunUpgradeContainer back;
    ASSERT_FALSE(RecordJson::FromJson(text, back).has_value());
    // Shortening must lose nothing, not even for the tiny 1e-7f: the values read back equal the
    // originals exactly.
    EXPECT_EQ(back, table);
}

TEST_F(CoreData, GunConfigCopiesOnlyKnownIds) {
    // Ids 12 and 0 lie outside 1 to 11 and are skipped without stopping the loop, so gun 11 after
    // them is still copied.
    GunConfig::ApplyGuns(GunsContainer{{{12, "X", 9, 9, 9}, {0, "Y", 9, 9, 9}, {11, "GunCPlus", 0.5f, 11, 55}}});
    EXPECT_EQ(GunConfig::CPlus_damageBullet, 55);
    EXPECT_EQ(GunConfig::M_damageBullet, 2);

    GunConfig::ApplyAmmo(AmmoContainer{{{1, 500, 500}, {11, 25, 30}, {12, 7, 7}}});
    // The 30 is CurrentAmmo, not the BaseAmmo of 25.
    EXPECT_EQ(GunConfig::CPlus_Ammo, 30);
    // Gun 1 takes no ammo from the table: its row says 500 and the value stays 0.
    EXPECT_EQ(GunConfig::Ammo(1), 0);
    EXPECT_EQ(GunConfig::C_Ammo, 1);

    // The editor's copy stops at gun 8.
    GunConfig::ApplyGuns(GunsContainer{{{8, "GunLPlus", 0.3f, 28, 36}, {9, "GunH", 0.12f, 20, 8}}}, 8);
    // The last argument is the highest id copied, so gun 8 takes the new damage and gun 9 keeps
    // its start value of 2.
    EXPECT_EQ(GunConfig::LPlus_damageBullet, 36);
    EXPECT_EQ(GunConfig::H_damageBullet, 2);

    GunConfig::ApplyGuns(GunsContainer{});
    EXPECT_TRUE(Logged("arr gun is null"));
}

// A small table with two valid guns, shared by several tests. Its exact layout matters, because
// seeding is checked against this text character for character.
const char* kGuns = R"({"guns": [
    {"GunID": 1, "GunName": "GunM", "FireRate": 0.2, "SpeedBullet": 18, "DamageBullet": 10},
    {"GunID": 9, "GunName": "GunH", "FireRate": 0.12, "SpeedBullet": 20, "DamageBullet": 8}]})";

TEST_F(CoreData, SeedingThenReadingBackGivesTheSameRecords) {
    WriteResource("Data/guns", kGuns);
    SaveDataGun::Load("Data/guns");
    EXPECT_EQ(store.GetString(K::GUN_DATA), kGuns);  // unchanged text until the first save
    // A copy, because ClearGunsList empties the static container and the comparison below needs
    // the seeded records.
    const GunsContainer seeded = SaveDataGun::gunContainer;
    ASSERT_EQ(seeded.guns.size(), 2u);

    // Emptied first, so that equal records afterwards come from the load and are not left over
    // from seeding.
    SaveDataGun::ClearGunsList();
    SaveDataGun::LoadDataGuns();
    EXPECT_EQ(SaveDataGun::gunContainer, seeded);
    EXPECT_TRUE(Logged("Load success, number guns loaded: 2"));
}

TEST_F(CoreData, OverrideSaveChangesOnlyTheReplacedRecord) {
    WriteResource("Data/guns", kGuns);
    SaveDataGun::Load("Data/guns");
    // The upgrade is made on a copy of the container, and the complete table is handed to the
    // save.
    GunsContainer table = SaveDataGun::gunContainer;
    table.guns[1] = Gun{9, "GunH", 0.11f, 21.0f, 11};  // an upgrade replaces the record
    SaveDataGun::SaveOverideGun(table);

    GunsContainer stored;
    ASSERT_FALSE(RecordJson::FromJson(store.GetString(K::GUN_DATA), stored).has_value());
    // Gun 1 was not replaced, so its stored record must still equal the loaded one, and the
    // records keep their positions.
    EXPECT_EQ(stored.guns[0], SaveDataGun::gunContainer.guns[0]);
    EXPECT_EQ(stored.guns[1], table.guns[1]);
    ExpectOrder(store.GetString(K::GUN_DATA), {"GunID", "GunName", "FireRate", "SpeedBullet", "DamageBullet"});

    SaveDataGun::LoadDataGuns();
    EXPECT_EQ(SaveDataGun::gunContainer, table);
}

TEST_F(CoreData, AppendKeepsOneCopyOfTheSameObject) {
    SaveDataGun::gunContainer.guns = {Gun{1, "GunM", 0.2f, 18, 10}};
    // The argument is the container's own element, so it is recognised as the same object: nothing
    // is appended and the id is logged.
    SaveDataGun::AddGunData(SaveDataGun::gunContainer.guns[0]);
    EXPECT_EQ(SaveDataGun::gunContainer.guns.size(), 1u);
    EXPECT_TRUE(Logged("exits 1"));
    // A copy has the same id and values but is another object, so it is appended. Sameness here is
    // not decided by GunID.
    const Gun sameId = SaveDataGun::gunContainer.guns[0];
    SaveDataGun::AddGunData(sameId);
    EXPECT_EQ(SaveDataGun::gunContainer.guns.size(), 2u);

    SaveDataEnemy::AddEnemyData(EnemyData{5, "FlyShooterRocket"});
    SaveDataEnemy::AddEnemyData(SaveDataEnemy::enemyContainer.enemys[0]);
    EXPECT_EQ(SaveDataEnemy::enemyContainer.enemys.size(), 1u);
    EXPECT_TRUE(Logged("exits 5"));

    // Cleared so that the empty log at the end speaks for the upgrade table alone: it refuses its
    // own element as well, but without logging.
    logLines.clear();
    SaveDataGunUpgrade::AddGunData(GunUpgrade{0, 0, "Base", 10, 18, 0.2f});
    SaveDataGunUpgrade::AddGunData(SaveDataGunUpgrade::gunContainer.listGunUpgrade[0]);
    EXPECT_EQ(SaveDataGunUpgrade::gunContainer.listGunUpgrade.size(), 1u);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(CoreData, UnusableStoredTablesFallBackToTheShippedOnes) {
    WriteResource("Data/guns", kGuns);
    WriteResource("Data/players", R"({"players": [{"PlayerID": 1, "Name": "Meii", "Health": 100, "Speed": 6,
        "DamageSkill": 60, "SkillRadius": 2.5, "SkillDuration": 3, "CoolDownSkill": 15}]})");
    WriteResource("Data/AmmoData", R"({"ammos": [{"GunID": 2, "BaseAmmo": 100, "CurrentAmmo": 100}]})");

    store.SetString(K::GUN_DATA, "{\"guns\": [ {\"GunID\": 1, ");  // cut short
    // This one is valid JSON with an empty list; it counts as unusable just like the cut-off text
    // and the one that is not JSON.
    store.SetString(K::PLAYER_DATA, R"({"players": []})");
    store.SetString(K::AMMO_DATA, "not json");
    SaveDataGun::LoadDataGuns();
    SaveDataPlayer::LoadDataPlayers();
    SaveDataAmmo::LoadDataAmmo();
    EXPECT_EQ(SaveDataGun::gunContainer.guns.size(), 2u);
    ASSERT_EQ(SaveDataPlayer::playerContainer.players.size(), 1u);
    EXPECT_EQ(SaveDataPlayer::playerContainer.players[0].Health, 100.0f);
    EXPECT_EQ(SaveDataAmmo::ammoDataContainer.ammos.size(), 1u);
    EXPECT_TRUE(Logged("stored GunData holds no usable record"));
    EXPECT_TRUE(Logged("stored PlayerData holds no usable record"));

    // Bad records among good ones are dropped one by one.
    store.SetString(K::GUN_DATA, R"({"guns": [
        {"GunID": 1, "GunName": "GunM", "FireRate": 0.2, "SpeedBullet": 18, "DamageBullet": 10},
        {"GunID": 12, "GunName": "Unknown", "FireRate": 0.2, "SpeedBullet": 18, "DamageBullet": 10},
        {"GunID": 9, "GunName": "GunH", "FireRate": 0, "SpeedBullet": 20, "DamageBullet": 8},
        {"GunID": 7, "GunName": "GunL", "FireRate": 0.3, "SpeedBullet": 26, "DamageBullet": 0}]})");
    // Character 2 is dropped for health 0. Character 3 has no skill members, which read as zero,
    // and is still accepted.
    store.SetString(K::PLAYER_DATA, R"({"players": [
        {"PlayerID": 2, "Name": "Gordon", "Health": 0, "Speed": 5, "CoolDownSkill": 20},
        {"PlayerID": 3, "Name": "Sia", "Health": 110, "Speed": 6, "CoolDownSkill": 12}]})");
    // The fallback loads above have already logged, so the lines checked below must come from
    // these two loads.
    logLines.clear();
    SaveDataGun::LoadDataGuns();
    SaveDataPlayer::LoadDataPlayers();
    // One good record is enough to keep the stored table: the result has one gun, not the two of
    // the shipped table. Guns 12, 9 and 7 fall to an unknown id, a fire rate of 0 and a damage of
    // 0.
    ASSERT_EQ(SaveDataGun::gunContainer.guns.size(), 1u);
    EXPECT_EQ(SaveDataGun::gunContainer.guns[0].GunID, 1);
    ASSERT_EQ(SaveDataPlayer::playerContainer.players.size(), 1u);
    EXPECT_EQ(SaveDataPlayer::playerContainer.players[0].PlayerID, 3);
    EXPECT_TRUE(Logged("gun 12: unknown gun id"));
    EXPECT_TRUE(Logged("gun 9: fire rate"));
    EXPECT_TRUE(Logged("gun 7: damage"));
    EXPECT_TRUE(Logged("character 2: health"));
}

TEST_F(CoreData, MissingShippedTableKeepsWhatWasThere) {
    SaveDataEnemy::enemyContainer.enemys = {EnemyData{0, "Spider", 30}};
    // This text is not a table; it is a marker that would be gone if a failed load wrote to the
    // store.
    store.SetString(K::ENEMYS_DATA, "kept");
    SaveDataEnemy::Load("Data/enemys");
    EXPECT_EQ(SaveDataEnemy::enemyContainer.enemys.size(), 1u);
    EXPECT_EQ(store.GetString(K::ENEMYS_DATA), "kept");
    EXPECT_TRUE(Logged("design table Data/enemys is missing"));

    // The table now exists but cannot be parsed. The records in memory and the stored text must
    // both stay, as they do when it is absent.
    WriteResource("Data/enemys", "{ broken");
    SaveDataEnemy::Load("Data/enemys");
    EXPECT_EQ(SaveDataEnemy::enemyContainer.enemys.size(), 1u);
    EXPECT_EQ(store.GetString(K::ENEMYS_DATA), "kept");
    EXPECT_TRUE(Logged("kept the previous enemy table"));

    // On a first load there is nothing to keep, and the log says so.
    SaveDataEnemy::enemyContainer.enemys.clear();
    // Both earlier loads logged, and a leftover line about keeping the previous table would fail
    // the check below.
    logLines.clear();
    SaveDataEnemy::Load("Data/enemys");
    EXPECT_TRUE(SaveDataEnemy::enemyContainer.enemys.empty());
    EXPECT_FALSE(Logged("kept the previous"));
    EXPECT_TRUE(Logged("no enemy table: the shipped one is missing or unreadable and none was loaded before"));
}

TEST_F(CoreData, FullSaveReplacesTheProjectFile) {
    // The path is a static string, pointed into the scratch folder here so that the full save
    // writes there.
    SaveDataGun::pathFile = (scratch / "Data" / "guns.json").string();
    SaveDataGun::SaveGuns(GunsContainer{{{1, "GunM", 0.2f, 18, 10}}});
    std::ifstream in(SaveDataGun::pathFile);
    std::stringstream file;
    file << in.rdbuf();
    // A full save writes the same text to the store and to the file.
    EXPECT_EQ(file.str(), store.GetString(K::GUN_DATA));
    // No file with the .tmp suffix may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(SaveDataGun::pathFile + ".tmp"));
}

// The real shipped tables, as a fresh install loads them.
class CoreShippedData : public CoreData {
protected:
    void SetUp() override {
        // The base set-up comes first and the shipped resources are put in use after it, so the
        // later setting is the one the tests read from.
        CoreData::SetUp();
        shipped = std::make_unique<Resources>(STORMVALE_RESOURCES);
        // A raw pointer is handed over, so the member shipped has to keep the object alive as long
        // as it is in use.
        DataResources::Use(shipped.get());
        // Nothing here may write into the source tree's tables.
        for (std::string* file : {&SaveDataGun::pathFile, &SaveDataAmmo::pathFile, &SaveDataPlayer::pathFile,
                                  &SaveDataEnemy::pathFile, &SaveDataGunUpgrade::pathFile}) {
            *file = (scratch / "Data" / "unused.json").string();
        }
    }
    // A missing table becomes a text that is not JSON, so parsing it fails in the test that asked
    // for it.
    std::string Shipped(const char* path) { return shipped->ReadText(path).value_or("(missing)"); }
    std::unique_ptr<Resources> shipped;
};

TEST_F(CoreShippedData, FreshInstallLoaderStoresTheShippedTextsAndFillsGunConfig) {
    World world;
    GameObject& object = world.CreateObject("LoadData");
    // Adding the component performs the whole load; the checks follow without a world step.
    object.AddComponent<LoadDataManager>();

    EXPECT_EQ(store.GetString(K::GUN_DATA), Shipped("Data/guns"));
    EXPECT_EQ(store.GetString(K::AMMO_DATA), Shipped("Data/AmmoData"));
    EXPECT_EQ(store.GetString(K::PLAYER_DATA), Shipped("Data/players"));
    EXPECT_EQ(store.GetString(K::ENEMYS_DATA), Shipped("Data/enemys"));
    // The enemy line is checked without its count, the others with theirs: 11 guns, 3 players and
    // 10 ammo records.
    for (const char* line : {"Load success, number enemys loaded: ", "Load success, number guns loaded: 11",
                             "Load success, number players loaded: 3", "Load success, number ammo loaded: 10"}) {
        EXPECT_TRUE(Logged(line)) << line;
    }

    GunsContainer guns;
    // The shipped text is parsed again here, so GunConfig is compared with the table itself and
    // not with the loader's container.
    ASSERT_FALSE(RecordJson::FromJson(Shipped("Data/guns"), guns).has_value());
    ASSERT_EQ(guns.guns.size(), 11u);
    for (const Gun& gun : guns.guns) {
        EXPECT_EQ(GunConfig::FireRate(gun.GunID), gun.FireRate) << gun.GunID;
        EXPECT_EQ(GunConfig::SpeedBullet(gun.GunID), gun.SpeedBullet) << gun.GunID;
        EXPECT_EQ(GunConfig::DamageBullet(gun.GunID), gun.DamageBullet) << gun.GunID;
        // The shipped guns must pass the check that drops bad records, or a fresh install would
        // lose one.
        EXPECT_FALSE(SaveDataGun::CheckGun(gun).has_value()) << gun.GunID;
    }
    AmmoContainer ammo;
    ASSERT_FALSE(RecordJson::FromJson(Shipped("Data/AmmoData"), ammo).has_value());
    for (const AmmoData& a : ammo.ammos) EXPECT_EQ(GunConfig::Ammo(a.GunID), a.CurrentAmmo) << a.GunID;
    // The start value is 0, so a positive speed shows that the loaded table reached this member.
    EXPECT_GT(GunConfig::F_speedBullet, 0.0f);
}

TEST_F(CoreShippedData, UpgradedGunDataSurvivesANewLoader) {
    World world;
    // The first loader fills the empty store with the shipped tables; the upgrade is then saved
    // over them.
    world.CreateObject("First").AddComponent<LoadDataManager>();
    GunsContainer upgraded = SaveDataGun::gunContainer;
    for (Gun& gun : upgraded.guns) {
        if (gun.GunID == GameContext::GUN_M) gun = Gun{1, gun.GunName, 0.17f, 20.0f, 22};
    }
    SaveDataGun::SaveOverideGun(upgraded);
    // With the start values back in place, damage 22 and fire rate 0.17 can come only from the
    // second loader reading the store.
    GunConfig::RestoreStartValues();

    // The store already holds a gun table, so this loader must read it and not seed the shipped
    // one over it.
    world.CreateObject("Second").AddComponent<LoadDataManager>();
    EXPECT_EQ(GunConfig::M_damageBullet, 22);
    EXPECT_EQ(GunConfig::M_fireRate, 0.17f);
    EXPECT_EQ(SaveDataGun::gunContainer, upgraded);
}

TEST_F(CoreShippedData, ShippedTablesHoldEveryRow) {
    for (const char* path : {"Data/Upgrade/Guns/guns_m", "Data/Upgrade/Guns/guns_h", "Data/Upgrade/Guns/guns_h_plus",
                             "Data/Upgrade/Guns/guns_s", "Data/Upgrade/Guns/guns_s_plus", "Data/Upgrade/Guns/guns_f",
                             "Data/Upgrade/Guns/guns_f_plus", "Data/Upgrade/Guns/guns_l",
                             "Data/Upgrade/Guns/guns_l_plus", "Data/Upgrade/Guns/guns_c",
                             "Data/Upgrade/Guns/guns_c_plus", "Data/guns_m"}) {
        GunUpgradeContainer table;
        ASSERT_FALSE(RecordJson::FromJson(Shipped(path), table).has_value()) << path;
        ASSERT_EQ(table.listGunUpgrade.size(), 11u) << path;
        // Rows run from 0, the base level, to 10, and a row's position equals its NoUpgrade, so a
        // table can be indexed by level.
        for (int k = 0; k <= 10; ++k) EXPECT_EQ(table.listGunUpgrade[k].NoUpgrade, k) << path;
    }
    AmmoUpgradeContainer ammo;
    ASSERT_FALSE(RecordJson::FromJson(Shipped("Data/Upgrade/Guns/ammo"), ammo).has_value());
    EXPECT_EQ(ammo.listAmmoUpgrade.size(), 11u);
    HPPlayerUpgradeContainer hp;
    ASSERT_FALSE(RecordJson::FromJson(Shipped("Data/Upgrade/Characters/HPCharacterUpgradeData"), hp).has_value());
    EXPECT_EQ(hp.hpCharacterUpgrade.size(), 11u);
    for (const char* who : {"Data/Upgrade/Characters/Meii", "Data/Upgrade/Characters/Gordon",
                            "Data/Upgrade/Characters/Sia"}) {
        DataSkillUpgradeCharacter skill;
        ASSERT_FALSE(RecordJson::FromJson(Shipped(who), skill).has_value()) << who;
        // Skill tables are shorter than the gun, ammo and health ones: six rows, not eleven.
        EXPECT_EQ(skill.listDataSkill.size(), 6u) << who;
    }
    DataBaseCharacter base;
    PlayersContainer players;
    ASSERT_FALSE(RecordJson::FromJson(Shipped("Data/Base/BasePlayers"), base).has_value());
    ASSERT_FALSE(RecordJson::FromJson(Shipped("Data/players"), players).has_value());
    // The loop indexes both tables with one counter, so their sizes must agree before it starts.
    ASSERT_EQ(base.basePlayers.size(), players.players.size());
    for (std::size_t i = 0; i < base.basePlayers.size(); ++i) {
        EXPECT_EQ(base.basePlayers[i].PlayerID, players.players[i].PlayerID);
        // Both tables list the characters in the same order, and a character's shipped health
        // equals its base health.
        EXPECT_EQ(base.basePlayers[i].BaseHealth, players.players[i].Health);
        EXPECT_FALSE(SaveDataPlayer::CheckPlayer(players.players[i]).has_value());
    }
}

TEST_F(CoreData, RemoteGunTableIsCheckedAndNeverSaved) {
    WriteResource("Data/guns", kGuns);
    SaveDataGun::Load("Data/guns");
    const std::string storedBefore = store.GetString(K::GUN_DATA);

    World world;
    auto& fetcher = world.CreateObject("Remote").AddComponent<LoadJsonDataFroUrl>();
    EXPECT_FALSE(fetcher.Fetch());  // off while the address is empty

    std::string requested;
    WebTextSource::SetFetcher([&requested](std::string_view url, std::size_t) {
        requested = std::string(url);
        // Of these three only gun 1 is kept: the damage of gun 9 fails the check and id 15 is
        // unknown. That gives the single record and the count of 1 below.
        return WebTextSource::Reply{true, R"({"guns": [
            {"GunID": 1, "GunName": "GunM", "FireRate": 0.05, "SpeedBullet": 40, "DamageBullet": 99},
            {"GunID": 9, "GunName": "GunH", "FireRate": 0.1, "SpeedBullet": 20, "DamageBullet": 999999},
            {"GunID": 15, "GunName": "Odd", "FireRate": 0.1, "SpeedBullet": 20, "DamageBullet": 9}]})", {}};
    });
    fetcher.url = "ftp://example.invalid/guns.json";
    EXPECT_FALSE(fetcher.Fetch());
    EXPECT_TRUE(requested.empty());

    fetcher.url = "https://example.invalid/guns.json";
    ASSERT_TRUE(fetcher.Fetch());
    ASSERT_EQ(SaveDataGun::gunContainer.guns.size(), 1u);
    EXPECT_EQ(SaveDataGun::gunContainer.guns[0].DamageBullet, 99);
    EXPECT_TRUE(Logged("number gun loaded: 1"));
    EXPECT_FALSE(Logged("999999"));  // the body is not logged
    // The download changes the container in memory; the stored text must be the same as before it.
    EXPECT_EQ(store.GetString(K::GUN_DATA), storedBefore);

    // An upgrade bought meanwhile is saved; the downloaded values are not.
    GunsContainer table = SaveDataGun::gunContainer;
    // The table to save now mixes a downloaded gun 1 with damage 99 and a bought gun 9 with damage
    // 11.
    table.guns.push_back(Gun{9, "GunH", 0.11f, 21.0f, 11});
    SaveDataGun::SaveOverideGun(table);
    GunsContainer stored;
    ASSERT_FALSE(RecordJson::FromJson(store.GetString(K::GUN_DATA), stored).has_value());
    ASSERT_EQ(stored.guns.size(), 2u);
    // The save keeps the stored 10 for gun 1 in place of the downloaded 99, while gun 9 is written
    // with the new 11.
    EXPECT_EQ(stored.guns[0].DamageBullet, 10);
    EXPECT_EQ(stored.guns[1].DamageBullet, 11);

    // Too large an answer, or no network, leaves the table as it is.
    WebTextSource::SetFetcher([](std::string_view, std::size_t max) {
        // One character more than the limit passed in, the smallest answer that is too large.
        return WebTextSource::Reply{true, std::string(max + 1, ' '), {}};
    });
    EXPECT_FALSE(fetcher.Fetch());
    // An empty fetcher plays the part of no network: Fetch returns false and logs that the source
    // is unavailable.
    WebTextSource::SetFetcher({});
    EXPECT_FALSE(fetcher.Fetch());
    EXPECT_TRUE(Logged("unavailable"));
    // After both failures the container still holds the earlier download, neither emptied nor put
    // back to the stored 10.
    EXPECT_EQ(SaveDataGun::gunContainer.guns[0].DamageBullet, 99);
}

}  // namespace
}  // namespace sv
