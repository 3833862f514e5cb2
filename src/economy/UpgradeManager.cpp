/*
 * Sells upgrade steps for guns and characters against coins, stores the new levels and keeps the
 * red dots in line with the balance. LoadGunUpgrade and GetCurrentNumberUpgradeCharacter select an
 * item and cache its level and next offer; the buy methods charge that cached price, write the
 * level through a callback handed to the spend, then reload the selection. One badge pass covers
 * the guns and another the characters; each keeps its own flags and reads the other's, so a
 * purchase runs both.
 */
#include "economy/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/GameContext.h"
#include "core/GunConfig.h"
#include "core/PlayerPrefContext.h"
#include "core/SaveDataAmmo.h"
#include "core/SaveDataGun.h"
#include "core/SaveDataPlayer.h"
#include "core/StoreAccess.h"
#include "core/ToastService.h"
#include "economy/GunFamilyUpgrades.h"
#include "economy/UpgradeSceneHost.h"
#include "economy/UpgradeTables.h"
#include "economy/UpgradeUIManager.h"
#include "economy/Wallet.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextTable.h"
#include "platform/UIOperations.h"
#include "platform/UIWidgets.h"

namespace sv {

using K = PlayerPrefContext;
using Families = GunFamilyUpgrades;

namespace {

// A level is both the number of steps bought and the index of its row, so level 0 reads row 0 and
// a full health table holds rows 0 to 10.
constexpr int kMaxHPLevel = 10;
constexpr int kMaxSkillLevel = 5;
// WarningUpgrade values of the shell's red dots.
enum Badge {
    // The gun families' own marks are not listed here: they come from each family's warning field.
    GunPrimary = 0, GunSpecial = 1, Character = 2, BtnUpgradeDamageGun = 9, BtnUpgradeAmmoGun = 10, BadgeMeii = 11,
    BadgeGordon = 12, BtnUpgradeHP = 13, BtnUpgradeSkill = 14
};

template <class Row>
std::optional<Row> RowAt(const std::vector<Row>& rows, int index) {
    // Handing back a copy lets callers pass a temporary table, as CharacterAffordable does, and an
    // index outside the table gives an empty result instead of a bad read.
    if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
    return rows[static_cast<std::size_t>(index)];
}

template <class Row>
UpgradeManager::DataAmmoUprade Offer(const Row& row, int noUpgrade) {
    return {noUpgrade, row.Price, row.UpgradeInfo, row.PercentIncrease};
}

template <class Records>
auto FindByID(Records& records, int id) {
    // The iterator belongs to the container passed in: compare it with that container's end, and
    // search again once the records have been reloaded.
    return std::find_if(records.begin(), records.end(), [id](const auto& r) { return r.PlayerID == id; });
}

}  // namespace

// Defined here, where Wallet is a complete type, because destroying wallet_ needs its full
// definition.
UpgradeManager::UpgradeManager() = default;
UpgradeManager::~UpgradeManager() = default;

void UpgradeManager::Reflect(FieldVisitor& v) {
    v.Field("hpCharacterUpgradePathFile", hpCharacterUpgradePathFile);
    v.Field("baseDataCharacterPathFile", baseDataCharacterPathFile);
    v.Field("textCoin", textCoin);
}

void UpgradeManager::Awake() {
    current = this;
    world().services().Register<UpgradeManager>(*this);
    UIOperations& ops = world().services().Get<UIOperations>();
    const std::pair<const char*, void (UpgradeManager::*)()> buttons[] = {
        {"UpgradeGun", &UpgradeManager::UpgradeGun},
        {"UpgradeAmmo", &UpgradeManager::UpgradeAmmo},
        {"UpgradeHPCharacter", &UpgradeManager::UpgradeHPCharacter},
        {"UpgradeSkillCharacter", &UpgradeManager::UpgradeSkillCharacter},
    };
    // The init capture copies the member pointer, so the callback does not lean on the local array
    // that ends with Awake. The trailing this is the owner by which OnDestroy unregisters all
    // four.
    for (const auto& [name, op] : buttons) ops.Register(name, [this, op = op] { (this->*op)(); }, this);
}

void UpgradeManager::Start() {
    // The statistics read GunConfig; it shows the saved guns, bought steps included, even when
    // home was reached without the loader of the first scene.
    if (!SaveDataGun::RemoteTableActive()) SaveDataGun::LoadDataGuns();
    GunConfig::ApplyGuns(SaveDataGun::gunContainer);
    SaveDataAmmo::LoadDataAmmo();
    GunConfig::ApplyAmmo(SaveDataAmmo::ammoDataContainer);
    wallet().AddListener(this);
    // The label is filled directly, so it shows the balance before any coin has been earned or
    // spent.
    OnCoinsChanged(wallet().Coins());
    // Both tables are loaded before the badge checks, since the character check prices its health
    // steps from hpPlayerUpgradeContainer.
    hpPlayerUpgradeContainer = UpgradeTables::Load<HPPlayerUpgradeContainer>(K::HP_CHARACTER_UPGRADE, hpCharacterUpgradePathFile);
    dataBaseCharacter = UpgradeTables::Load<DataBaseCharacter>(K::BASE_DATA_PLAYER, baseDataCharacterPathFile);
    // Order matters. The gun pass runs while the character flags are still uncomputed and may put
    // out the Character badge on their account; the last two calls only redraw the group badges,
    // from flags that both passes have settled by then.
    CheckWarningUpgradeGun();
    CheckWarningUpgradeCharacter();
    CheckWarningCharacter();
    CheckWarningGun();
}

void UpgradeManager::OnDestroy() {
    // Cleared only when it still points here, so a manager that has since taken the slot keeps it.
    if (current == this) current = nullptr;
    // The wallet is looked up by hand because wallet() would create a private one if the scene had
    // none, and Find allows for a host that is already gone.
    if (wallet_) wallet_->RemoveListener(this);
    else if (auto* h = world().services().Find<UpgradeSceneHost>()) {
        if (Wallet* shared = h->SceneWallet()) shared->RemoveListener(this);
    }
    world().services().Get<UIOperations>().UnregisterAll(this);
    world().services().Unregister<UpgradeManager>(*this);
}

Wallet& UpgradeManager::wallet() {
    // The scene's wallet is preferred. Once a private one has been made, the scene is not asked
    // again, so the balance does not switch between two wallets halfway through.
    if (Wallet* shared = wallet_ ? nullptr : host().SceneWallet()) return *shared;
    if (!wallet_) {
        Engine* e = Engine::Of(world());
        wallet_ = std::make_unique<Wallet>(e ? &e->prefs() : PreferenceStore::Active());
    }
    return *wallet_;
}

UpgradeUIManager* UpgradeManager::ui() const { return world().services().Find<UpgradeUIManager>(); }
UpgradeSceneHost& UpgradeManager::host() const { return world().services().Get<UpgradeSceneHost>(); }

void UpgradeManager::OnCoinsChanged(int total) {
    // Inactive objects are searched too, so a counter on a hidden panel is already right when the
    // panel opens. An empty or unmatched name simply leaves no label to update.
    GameObject* o = textCoin.empty() ? nullptr : world().FindIncludingInactive(textCoin);
    if (UILabel* label = o ? o->GetComponentInChildren<UILabel>(true) : nullptr) label->SetText(std::to_string(total));
}

void UpgradeManager::OnWalletMessage(std::string_view text) {
    // The scene's own counters say the wallet's messages when the wallet is the scene's.
    if (wallet_) world().services().Get<ToastService>().ShowNotification(text);
}

void UpgradeManager::OnUpgradeWarningsStale() {
    CheckWarningUpgradeGun();
    CheckWarningUpgradeCharacter();
}

std::string UpgradeManager::Text(std::string_view textId) const {
    return world().services().Get<TextTable>().Get(textId);
}

void UpgradeManager::Say(std::string_view textId, std::initializer_list<std::string_view> args) {
    world().services().Get<ToastService>().ShowNotification(world().services().Get<TextTable>().Format(textId, args));
}

void UpgradeManager::ShowBadge(int kind, bool shown) {
    if (shown) host().ShowWarningInventory(kind);
    else host().HideWarningInventory(kind);
}

// --- formulas ---------------------------------------------------------------------------------

float UpgradeManager::NumberIncreased(float baseNumber, float percentIncrease) {
    // The percentage is added on top of the base: 20 percent on a base of 100 gives 120.
    return percentIncrease / 100.0f * baseNumber + baseNumber;
}
float UpgradeManager::NumberHPIncreased(float baseHP, float percentIncrease) { return NumberIncreased(baseHP, percentIncrease); }
float UpgradeManager::NumberDecrease(float baseNumber, float percentDecrease) {
    // The negative divisor turns the percentage into a reduction: 20 percent off a base of 10
    // gives 8.
    return baseNumber + percentDecrease / -100.0f * baseNumber;
}
int UpgradeManager::NumberAmmoIncreased(int baseAmmo, float percentIncrease) {
    return Families::NumberAmmoIncreased(baseAmmo, percentIncrease);
}

// --- buying -----------------------------------------------------------------------------------

bool UpgradeManager::MinusCoin(int coins, const std::function<void()>& onSuccess) {
    // A short balance is caught here so that the player gets the offer to buy coins. On false,
    // callers must stop before their success step, which would raise the level shown without a
    // sale.
    if (wallet().Coins() < coins) {
        host().ShowPopupConfirmBuyCoin();
        return false;
    }
    return wallet().MinusCoin(coins, onSuccess);
}

// --- guns -------------------------------------------------------------------------------------

void UpgradeManager::LoadGunUpgrade(int gunID) {
    // An ID outside the known families leaves the previous gun selected, and the rest of the
    // method then refreshes that gun.
    if (const auto* family = Families::Of(gunID)) {
        maxDamageGunUpgrade = Families::DamageLevel(gunID);
        maxAmmoGunUpgrade = Families::AmmoLevel(gunID);
        gunUpgradeContainer = UpgradeTables::GunSteps(gunID);
        currentGunID = gunID;
        currentWarningGun = family->warning;
        currentGunName = gunID == family->plusID ? std::string(family->plusName) : std::string(family->name);
    }
    const bool unlocked = Families::Unlocked(currentGunID);
    // The family's mark goes out on each load and this method does not light it again.
    // CheckWarningUpgradeGun does, so it has to run after a load, as it does after a purchase.
    if (currentWarningGun >= 0) host().HideWarningInventory(currentWarningGun);
    ammoUpgradeContainer = UpgradeTables::AmmoSteps();
    // A stored level above the maximum counts as the maximum, so the row lookups below stay on the
    // last step.
    maxDamageGunUpgrade = std::min(maxDamageGunUpgrade, Families::kMaxDamageLevel);
    maxAmmoGunUpgrade = std::min(maxAmmoGunUpgrade, Families::kMaxAmmoLevel);
    UpgradeUIManager* screen = ui();
    const std::string max = Text("upgrade.max");

    if (maxAmmoGunUpgrade >= Families::kMaxAmmoLevel) {
        auto last = RowAt(ammoUpgradeContainer.listAmmoUpgrade, Families::kMaxAmmoLevel);
        if (screen) screen->SetTextGunUpgradeAmmoInfo(last ? last->UpgradeInfo : std::string(), max);
        host().HideWarningInventory(BtnUpgradeAmmoGun);
    } else if (auto next = RowAt(ammoUpgradeContainer.listAmmoUpgrade, maxAmmoGunUpgrade + 1)) {
        // The offer is the row after the current level: at level 3 it holds row 4 and its price,
        // which is what UpgradeAmmo will charge.
        dataAmmoGunUpgrade = Offer(*next, maxAmmoGunUpgrade + 1);
        if (screen) screen->SetTextGunUpgradeAmmoInfo(next->UpgradeInfo, std::to_string(next->Price));
        CheckWarningUpgrade(unlocked ? next->Price : -1, BtnUpgradeAmmoGun);
    }

    if (maxDamageGunUpgrade < Families::kMaxDamageLevel) {
        if (auto next = RowAt(gunUpgradeContainer.listGunUpgrade, maxDamageGunUpgrade + 1)) {
            dataDamageGunUpgrade = {maxDamageGunUpgrade + 1, next->Price, next->UpgradeInfo, next->DamageBullet,
                                    next->SpeedBullet, next->FireRate};
            if (screen) screen->SetTextGunUpgradeDamageInfo(next->UpgradeInfo, std::to_string(next->Price));
            CheckWarningUpgrade(unlocked ? next->Price : -1, BtnUpgradeDamageGun);
        }
    } else {
        auto last = RowAt(gunUpgradeContainer.listGunUpgrade, Families::kMaxDamageLevel);
        if (screen) screen->SetTextGunUpgradeDamageInfo(last ? last->UpgradeInfo : std::string(), max);
        host().HideWarningInventory(BtnUpgradeDamageGun);
    }
    // These are literal levels, separate from the family constants used above; a change to the
    // maximum has to be carried over here as well.
    if (maxDamageGunUpgrade > 9 && maxAmmoGunUpgrade > 9 && currentWarningGun >= 0) {
        host().HideWarningInventory(currentWarningGun);
    }
    if (screen) {
        screen->SetActiveDotUpgradeDamageGun(maxDamageGunUpgrade);
        screen->SetActiveDotUpgradeAmmoGun(maxAmmoGunUpgrade);
    }
}

void UpgradeManager::CheckWarningUpgrade(int price, int kind) {
    // A price below zero is a step that cannot be bought now (a locked gun): its mark goes out.
    ShowBadge(kind, price >= 0 && isWarning(price));
}

// True when the balance covers the price, an exact match included: 500 coins are enough for a step
// of 500.
bool UpgradeManager::isWarning(int price) { return wallet().Coins() >= price; }

void UpgradeManager::UpgradeGun() {
    if (maxDamageGunUpgrade >= Families::kMaxDamageLevel) {
        Say("upgrade.gun_max");
        return;
    }
    // A locked gun's steps are not on sale (its upgrade block is hidden behind the lock).
    if (!Families::Of(currentGunID) || !Families::Unlocked(currentGunID)) return;
    // The gun and step are copied into locals so that the callback writes exactly the step being
    // paid for and does not depend on members that may change during the spend.
    const int gun = currentGunID;
    const int next = maxDamageGunUpgrade + 1;
    if (!MinusCoin(dataDamageGunUpgrade.price, [gun, next] { Families::SetDamageLevel(gun, next); })) return;
    UpgradeDamageSuccess();
}

void UpgradeManager::UpgradeDamageSuccess() {
    GameContext::countNumberUpgradeGun += 1;
    maxDamageGunUpgrade += 1;
    if (UpgradeUIManager* screen = ui()) screen->SetActiveDotUpgradeDamageGun(maxDamageGunUpgrade);
    // The level has already been raised, so its index now names the step just bought. The row is
    // read before the reload below, which moves the cached offer on to the next step.
    auto row = RowAt(gunUpgradeContainer.listGunUpgrade, maxDamageGunUpgrade);
    Say("upgrade.success", {row ? row->UpgradeInfo : std::string()});
    LoadGunUpgrade(currentGunID);
    // The purchase lowered the balance, which can put steps of any gun or character out of reach,
    // so both passes run again and not only the one for guns.
    CheckWarningUpgradeCharacter();
    CheckWarningUpgradeGun();
    if (UpgradeUIManager* screen = ui()) screen->SetViewInfoGun(currentGunID);
}

void UpgradeManager::UpgradeAmmo() {
    // This gun is turned away before its level is looked at, so the player hears that it cannot be
    // upgraded and not that it has reached its maximum.
    if (currentGunID == Gun_M) {
        Say("upgrade.cannot_upgrade");
        return;
    }
    if (maxAmmoGunUpgrade >= Families::kMaxAmmoLevel) {
        Say("upgrade.ammo_max");
        return;
    }
    if (!Families::Of(currentGunID) || !Families::Unlocked(currentGunID)) return;
    const int gun = currentGunID;
    const int next = maxAmmoGunUpgrade + 1;
    if (!MinusCoin(dataAmmoGunUpgrade.price, [gun, next] { Families::SetAmmoLevel(gun, next); })) return;
    UpgradeAmmoSuccess();
}

void UpgradeManager::UpgradeAmmoSuccess() {
    // Ammunition and damage steps share this one counter.
    GameContext::countNumberUpgradeGun += 1;
    maxAmmoGunUpgrade += 1;
    auto row = RowAt(ammoUpgradeContainer.listAmmoUpgrade, maxAmmoGunUpgrade);
    Say("upgrade.success", {row ? row->UpgradeInfo : std::string()});
    LoadGunUpgrade(currentGunID);
    CheckWarningUpgradeCharacter();
    CheckWarningUpgradeGun();
    if (UpgradeUIManager* screen = ui()) screen->SetViewInfoGun(currentGunID);
}

// --- characters -------------------------------------------------------------------------------

std::string_view UpgradeManager::HPCounter(int charID) {
    // An empty key marks a character that has no upgrades. The loading, buying and writing methods
    // test for it before they touch the store.
    switch (charID) {
        case Meii: return K::NUMBER_HP_CHARACTER_MEII_UPGRADE;
        case Gordon: return K::NUMBER_HP_CHARACTER_GORDON_UPGRADE;
        case Sia: return K::NUMBER_HP_CHARACTER_SIA_UPGRADE;
        default: return {};
    }
}

std::string_view UpgradeManager::SkillCounter(int charID) {
    // Keep these cases the same as in HPCounter: GetCurrentNumberUpgradeCharacter tests only the
    // health key before it reads both counters.
    switch (charID) {
        case Meii: return K::NUMBER_SKILL_CHARACTER_MEII_UPGRADE;
        case Gordon: return K::NUMBER_SKILL_CHARACTER_GORDON_UPGRADE;
        case Sia: return K::NUMBER_SKILL_CHARACTER_SIA_UPGRADE;
        default: return {};
    }
}

void UpgradeManager::LoadDataSkillCharacter(int charID) {
    // Call this before GetCurrentNumberUpgradeCharacter when the character changes: that method
    // reads the skill table but never loads it, so the offer would otherwise come from the
    // previous character's steps. An unknown ID keeps the table as it is.
    if (!SkillCounter(charID).empty()) skillPlayerUpgradeContainer = UpgradeTables::SkillSteps(charID);
}

void UpgradeManager::GetCurrentNumberUpgradeCharacter(int characterID) {
    // As with guns, an unknown ID keeps the previous character, whose texts, dots and offers are
    // then refreshed.
    if (!HPCounter(characterID).empty()) {
        maxHPCharacterUpgrade = StoreAccess::GetInt(HPCounter(characterID));
        maxSkillCharacterUpgrade = StoreAccess::GetInt(SkillCounter(characterID));
        currentCharacterID = characterID;
        // The last branch can only be Sia, because the key test above lets just these three
        // characters in.
        currentCharacterName = characterID == Meii ? "Meii" : characterID == Gordon ? "Gordon" : "Sia";
    }
    // Stored counters are forced into the table's range on both sides, so a negative value reads
    // as no steps bought.
    maxHPCharacterUpgrade = std::clamp(maxHPCharacterUpgrade, 0, kMaxHPLevel);
    maxSkillCharacterUpgrade = std::clamp(maxSkillCharacterUpgrade, 0, kMaxSkillLevel);
    // The health table is the same for all characters, so it is fetched only if Start's load left
    // it empty.
    if (hpPlayerUpgradeContainer.hpCharacterUpgrade.empty()) hpPlayerUpgradeContainer = UpgradeTables::HPSteps();
    UpgradeUIManager* screen = ui();
    const std::string max = Text("upgrade.max");
    const auto& hp = hpPlayerUpgradeContainer.hpCharacterUpgrade;
    if (maxHPCharacterUpgrade < kMaxHPLevel) {
        if (auto next = RowAt(hp, maxHPCharacterUpgrade + 1)) {
            dataHPCharacterUprade = Offer(*next, maxHPCharacterUpgrade + 1);
            if (screen) screen->SetTextCharacterUpgradeHPInfo(next->UpgradeInfo, std::to_string(next->Price));
            CheckWarningUpgrade(next->Price, BtnUpgradeHP);
        }
    } else {
        auto last = RowAt(hp, kMaxHPLevel);
        if (screen) screen->SetTextCharacterUpgradeHPInfo(last ? last->UpgradeInfo : std::string(), max);
        host().HideWarningInventory(BtnUpgradeHP);
    }
    const auto& skill = skillPlayerUpgradeContainer.listDataSkill;
    if (maxSkillCharacterUpgrade < kMaxSkillLevel) {
        if (auto next = RowAt(skill, maxSkillCharacterUpgrade + 1)) {
            skillCharacterUprade = Offer(*next, maxSkillCharacterUpgrade + 1);
            if (screen) screen->SetTextCharacterUpgradeSkillInfo(next->UpgradeInfo, std::to_string(next->Price));
            CheckWarningUpgrade(next->Price, BtnUpgradeSkill);
        }
    } else {
        auto last = RowAt(skill, kMaxSkillLevel);
        if (screen) screen->SetTextCharacterUpgradeSkillInfo(last ? last->UpgradeInfo : std::string(), max);
        host().HideWarningInventory(BtnUpgradeSkill);
    }
    if (screen) {
        screen->SetActiveDotUpgradeHPCharacter(maxHPCharacterUpgrade);
        screen->SetActiveDotUpgradeSkillCharacter(maxSkillCharacterUpgrade);
    }
}

namespace {

// A character's step: its counter and what it does to the saved record, written together. The
// base values are those of the same PlayerID; a character missing from either table, or a step
// missing from its table, moves the counter only.
template <class Edit>
void WriteCharacterStep(std::string_view counter, int charID, int level, std::string_view track, Edit edit) {
    if (counter.empty()) return;
    // The counter is written before any lookup, which is why it moves even when the records below
    // turn out to be missing.
    StoreAccess::SetInt(counter, level);
    const DataBaseCharacter bases = UpgradeTables::BaseCharacters();
    auto base = FindByID(bases.basePlayers, charID);
    // The records are reloaded before the search, since reloading afterwards could leave the
    // iterator pointing into replaced storage.
    SaveDataPlayer::LoadDataPlayers();
    auto& players = SaveDataPlayer::playerContainer.players;
    auto record = FindByID(players, charID);
    // The order of the tests matters: edit dereferences both iterators, so it may run only after
    // neither has proved to be the end. It returns false, with the record untouched, when the step
    // has no row.
    if (base == bases.basePlayers.end() || record == players.end() || !edit(*record, *base)) {
        Log::Warning("character " + std::to_string(charID) + ": no record for its " + std::string(track) +
                     " step, only the counter moves");
        return;
    }
    SaveDataPlayer::SaveOveridePlayer(SaveDataPlayer::playerContainer);
}

}  // namespace

void UpgradeManager::WriteHPLevel(int charID, int level) {
    level = std::clamp(level, 0, kMaxHPLevel);
    // The table is fetched afresh because this runs without an instance and cannot use the cached
    // container.
    const HPPlayerUpgradeContainer steps = UpgradeTables::HPSteps();
    auto row = RowAt(steps.hpCharacterUpgrade, level);
    WriteCharacterStep(HPCounter(charID), charID, level, "health", [&](PlayerData& record, const BasePlayerData& base) {
        if (!row) return false;
        // The percentage is taken on the base and not on the current health, so a row states the
        // total gain at its level. With a base of 100 and a row of 30 percent the result is 130,
        // whatever the earlier steps gave.
        record.Health = NumberHPIncreased(base.BaseHealth, static_cast<float>(row->PercentIncrease));
        return true;
    });
}

void UpgradeManager::WriteSkillLevel(int charID, int level) {
    level = std::clamp(level, 0, kMaxSkillLevel);
    const DataSkillUpgradeCharacter steps = UpgradeTables::SkillSteps(charID);
    auto row = RowAt(steps.listDataSkill, level);
    WriteCharacterStep(SkillCounter(charID), charID, level, "skill", [&](PlayerData& record, const BasePlayerData& base) {
        if (!row) return false;
        const float p = static_cast<float>(row->PercentIncrease);
        // Each row's percent applies to the base value, so a later step on the same value
        // replaces the earlier one rather than adding to it.
        auto damage = [&] { record.DamageSkill = static_cast<int>(NumberIncreased(static_cast<float>(base.BaseDamageSkill), p)); };
        auto radius = [&] { record.SkillRadius = NumberIncreased(base.BaseSkillRadius, p); };
        auto duration = [&] { record.SkillDuration = NumberIncreased(base.BaseSkillDuration, p); };
        // The shortened cooldown drops its fraction: 10 percent off 15 gives 13.5, stored as 13.
        // Damage loses its fraction too, through the cast to int.
        auto cooldown = [&] { record.CoolDownSkill = std::trunc(NumberDecrease(base.BaseCoolDownSkill, p)); };
        // Steps that share a value overwrite each other. With a base damage of 50, a first step of
        // 20 percent stores 60 and a fourth step of 40 percent stores 70, not the 84 that
        // compounding would give.
        if (charID == Meii) {
            switch (level) {
                case 1: case 4: damage(); break;
                case 2: radius(); break;
                case 3: case 5: duration(); break;
                default: break;
            }
        } else if (charID == Gordon) {
            // Gordon's fifth step is read by his skill from the counter; no value changes.
            switch (level) {
                case 1: case 3: cooldown(); break;
                case 2: case 4: duration(); break;
                default: break;
            }
        }
        Log::Info("skill step " + std::to_string(level) + " of character " + std::to_string(charID) + ": percent " +
                  std::to_string(row->PercentIncrease) + " on the base values");
        // True is returned even for a step that changes no value, so the record is saved and no
        // missing-record warning is logged.
        return true;
    });
}

void UpgradeManager::UpgradeHPCharacter() {
    if (maxHPCharacterUpgrade >= kMaxHPLevel) {
        Say("upgrade.hp_max");
        return;
    }
    if (HPCounter(currentCharacterID).empty()) return;
    const int character = currentCharacterID;
    const int next = maxHPCharacterUpgrade + 1;
    // The price comes from the offer cached at the last load, so that load must have been for this
    // character and level. WriteHPLevel then stores the counter and the new health in the same
    // callback.
    if (!MinusCoin(dataHPCharacterUprade.price, [character, next] { WriteHPLevel(character, next); })) return;
    UpgradeHPSuccess();
}

void UpgradeManager::UpgradeHPSuccess() {
    GameContext::countNumberUpgradeCharacter += 1;
    maxHPCharacterUpgrade += 1;
    auto row = RowAt(hpPlayerUpgradeContainer.hpCharacterUpgrade, maxHPCharacterUpgrade);
    Say("upgrade.success", {row ? row->UpgradeInfo : std::string()});
    // Reading the counters back from the store replaces the hand-raised level and caches the price
    // of the following step, ready for the next tap.
    GetCurrentNumberUpgradeCharacter(currentCharacterID);
    CheckWarningUpgradeCharacter();
    CheckWarningUpgradeGun();
}

void UpgradeManager::UpgradeSkillCharacter() {
    // The same test as reaching kMaxSkillLevel: levels 0 to 4 may still buy, level 5 may not.
    if (maxSkillCharacterUpgrade > kMaxSkillLevel - 1) {
        Say("upgrade.skill_max");
        return;
    }
    if (SkillCounter(currentCharacterID).empty()) return;
    const int character = currentCharacterID;
    const int next = maxSkillCharacterUpgrade + 1;
    if (!MinusCoin(skillCharacterUprade.price, [character, next] { WriteSkillLevel(character, next); })) return;
    UpgradeSkillSuccess();
}

void UpgradeManager::UpgradeSkillSuccess() {
    GameContext::countNumberUpgradeCharacter += 1;
    maxSkillCharacterUpgrade += 1;
    // The text comes from the cached offer, which is still the step just bought. It has to be
    // shown before the reload below replaces it with the next one.
    Say("upgrade.success", {skillCharacterUprade.upgradeInfo});
    GetCurrentNumberUpgradeCharacter(currentCharacterID);
    CheckWarningUpgradeCharacter();
    CheckWarningUpgradeGun();
}

// --- badges -----------------------------------------------------------------------------------

void UpgradeManager::CheckWarningUpgradeGun() {
    const AmmoUpgradeContainer ammo = UpgradeTables::AmmoSteps();
    bool any = false;
    // Matched by index with Families::InOrder, so the order and length of this array must follow
    // that list or a result lands on the wrong gun.
    bool* flags[] = {&warningGunM, &warningGunH, &warningGunS, &warningGunF, &warningGunL, &warningGunC};
    for (int i = 0; i < Families::kFamilies; ++i) {
        const Families::Family& f = *Families::InOrder(i);
        const int damageLevel = Families::DamageLevel(f.baseID);
        const int ammoLevel = Families::AmmoLevel(f.baseID);
        // Levels are read under the base gun's ID, but the price table is the Plus gun's once that
        // gun is owned.
        const int stepsOf = Families::PlusOwned(f.baseID) ? f.plusID : f.baseID;
        const GunUpgradeContainer steps = UpgradeTables::GunSteps(stepsOf);
        auto damageRow = RowAt(steps.listGunUpgrade, damageLevel + 1);
        auto ammoRow = RowAt(ammo.listAmmoUpgrade, ammoLevel + 1);
        // Each step is compared with the whole balance on its own: with 500 coins, steps of 300
        // and 400 both count as affordable, although only one of them can be bought.
        const bool damageOK = damageLevel < Families::kMaxDamageLevel && damageRow && isWarning(damageRow->Price);
        // A family with an empty ammunition counter has no such track, so only its damage step can
        // light its mark.
        const bool ammoOK = !f.ammoCounter.empty() && ammoLevel < Families::kMaxAmmoLevel && ammoRow && isWarning(ammoRow->Price);
        if (!Families::Unlocked(f.baseID)) {
            // A locked gun never shows a badge, whatever the coins.
            *flags[i] = false;
            host().HideWarningInventory(f.warning);
            continue;
        }
        // Families are compared by address, so the base gun and its Plus version both match. The
        // two button marks belong to the gun on screen, hence no other family may touch them.
        const bool selected = Families::Of(currentGunID) == &f;
        if (selected) {
            ShowBadge(BtnUpgradeDamageGun, damageOK);
            ShowBadge(BtnUpgradeAmmoGun, ammoOK);
        }
        *flags[i] = damageOK && ammoOK;
        // The family's own mark needs one affordable step, while the flag set just before needs
        // both. With 500 coins and steps of 300 and 800, the mark is lit and the flag stays false.
        ShowBadge(f.warning, damageOK || ammoOK);
        any = any || damageOK || ammoOK;
    }
    // This only puts the badge out, going by the flags of the last character pass;
    // CheckWarningCharacter is what lights it.
    if (!warningCharacterMeii && !warningCharacterGordon) host().HideWarningInventory(Character);
    gunStepAffordable_ = any;
    RefreshInventoryBadge();
}

bool UpgradeManager::CharacterAffordable(int charID, bool selected) {
    // Levels come from the store and not from the members, which describe only the selected
    // character, so this also works for one that is not on screen.
    const int hpLevel = std::clamp(StoreAccess::GetInt(HPCounter(charID)), 0, kMaxHPLevel);
    const int skillLevel = std::clamp(StoreAccess::GetInt(SkillCounter(charID)), 0, kMaxSkillLevel);
    if (hpPlayerUpgradeContainer.hpCharacterUpgrade.empty()) hpPlayerUpgradeContainer = UpgradeTables::HPSteps();
    auto hpRow = RowAt(hpPlayerUpgradeContainer.hpCharacterUpgrade, hpLevel + 1);
    auto skillRow = RowAt(UpgradeTables::SkillSteps(charID).listDataSkill, skillLevel + 1);
    const bool hpOK = hpLevel < kMaxHPLevel && hpRow && isWarning(hpRow->Price);
    const bool skillOK = skillLevel < kMaxSkillLevel && skillRow && isWarning(skillRow->Price);
    // The health and skill buttons show the selected character, so a check on another one must
    // leave their marks alone.
    if (selected) {
        ShowBadge(BtnUpgradeHP, hpOK);
        ShowBadge(BtnUpgradeSkill, skillOK);
    }
    return hpOK || skillOK;
}

void UpgradeManager::CheckWarningUpgradeCharacter() {
    warningCharacterMeii = CharacterAffordable(Meii, currentCharacterID == Meii);
    ShowBadge(BadgeMeii, warningCharacterMeii);
    const bool gordonOwned = StoreAccess::GetInt(K::CHAR_GORDON_UNLOCK) == 1;
    // Gordon has to be owned first. While he is locked the check is skipped altogether, and with
    // it any change to the button marks.
    warningCharacterGordon = gordonOwned && CharacterAffordable(Gordon, currentCharacterID == Gordon);
    ShowBadge(BadgeGordon, warningCharacterGordon);
    // Here the gun group badges can only go out, by the flags of the last gun pass.
    // CheckWarningGun lights them.
    if (!warningGunM && !warningGunH && !warningGunL) host().HideWarningInventory(GunPrimary);
    if (!warningGunS && !warningGunF && !warningGunC) host().HideWarningInventory(GunSpecial);
    characterStepAffordable_ = warningCharacterMeii || warningCharacterGordon;
    RefreshInventoryBadge();
}

void UpgradeManager::CheckWarningCharacter() { ShowBadge(Character, warningCharacterMeii || warningCharacterGordon); }

void UpgradeManager::CheckWarningGun() {
    // Nothing is recalculated here: the flags must already have been set by
    // CheckWarningUpgradeGun.
    ShowBadge(GunSpecial, warningGunS || warningGunF || warningGunC);
    ShowBadge(GunPrimary, warningGunM || warningGunH || warningGunL);
}

void UpgradeManager::RefreshInventoryBadge() {
    // Each pass stores its own half of this answer, so running one of them alone does not wipe out
    // what the other found.
    isWarningInventory = gunStepAffordable_ || characterStepAffordable_;
    if (isWarningInventory) host().ShowWarningInventory();
    else host().HideWarningInventory();
}

// --- clearing data ----------------------------------------------------------------------------

void UpgradeManager::SetDefaulData() {
    // Puts the saved gun, ammunition and character records back to their base values. The counters
    // of bought steps are not written here.
    if (!SaveDataGun::RemoteTableActive()) SaveDataGun::LoadDataGuns();
    for (Gun& gun : SaveDataGun::gunContainer.guns) {
        if (gun.GunID < 1 || gun.GunID > 11) continue;
        // Row 0 holds a gun's values with no step bought. A gun whose table has no such row keeps
        // its saved values.
        auto row = RowAt(UpgradeTables::GunSteps(gun.GunID).listGunUpgrade, 0);
        if (!row) continue;
        // The fields are filled by position, so their order must match the declaration of Gun. ID
        // and name are carried over from the save.
        gun = Gun{gun.GunID, gun.GunName, row->FireRate, row->SpeedBullet, row->DamageBullet};
        SaveDataGun::SaveOverideGun(SaveDataGun::gunContainer);
    }
    SaveDataAmmo::LoadDataAmmo();
    for (AmmoData& a : SaveDataAmmo::ammoDataContainer.ammos) a.CurrentAmmo = a.BaseAmmo;
    SaveDataAmmo::SaveOverideAmmoData(SaveDataAmmo::ammoDataContainer);
    dataBaseCharacter = UpgradeTables::BaseCharacters();
    SaveDataPlayer::LoadDataPlayers();
    for (PlayerData& p : SaveDataPlayer::playerContainer.players) {
        if (p.PlayerID < 1 || p.PlayerID > 3) continue;
        auto base = FindByID(dataBaseCharacter.basePlayers, p.PlayerID);
        if (base == dataBaseCharacter.basePlayers.end()) continue;
        // Only the name survives from the saved record; the other values come from the base entry
        // with the same ID, again matched by position.
        p = PlayerData{base->PlayerID, p.Name, base->BaseHealth, base->BaseSpeed, base->BaseDamageSkill,
                       base->BaseSkillRadius, base->BaseSkillDuration, base->BaseCoolDownSkill};
    }
    SaveDataPlayer::SaveOveridePlayer(SaveDataPlayer::playerContainer);
}

}  // namespace sv
