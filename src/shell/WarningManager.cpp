/*
 * Switches warning dots on and off by looking up their scene objects by name. The public calls
 * turn an enumeration value into an index, the index into a name and the name into an object
 * through the Dot overloads, then pass it to ShowWarning or HideWarning. No lit state is stored
 * here: IsShown reads the object's own active flag. The exception is the inventory button, whose
 * state is also copied to GameContext.
 */
#include "shell/WarningManager.h"

#include "core/GameContext.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sv {

namespace {
int Index(WarningManager::WarningUpgrade w) { return static_cast<int>(w); }
int Index(WarningManager::Community c) { return static_cast<int>(c); }
// The value of BtnUpgradeSkill; the two lucky wheel dots, 15 and 16, come after it.
constexpr int kLastInventoryHide = 14;
}  // namespace

void WarningManager::Reflect(FieldVisitor& v) {
    // The dots' names can be renamed per scene: "upgradeDots" and "communityDots" in order.
    std::vector<std::string> upgrade(upgradeDots.begin(), upgradeDots.end());
    std::vector<std::string> community(communityDots.begin(), communityDots.end());
    v.Field("upgradeDots", upgrade);
    v.Field("communityDots", community);
    // The arrays have a fixed size, so names are copied back up to the shorter length. A list of 3
    // upgrade names replaces dots 0 to 2 and leaves the other 14 as they were; names past the 17th
    // are dropped.
    if (v.IsReading()) {
        for (std::size_t i = 0; i < upgradeDots.size() && i < upgrade.size(); ++i) upgradeDots[i] = upgrade[i];
        for (std::size_t i = 0; i < communityDots.size() && i < community.size(); ++i) communityDots[i] = community[i];
    }
    v.Field("warningInventory", warningInventory);
    v.Field("warningLuckyWheel", warningLuckyWheel);
    v.Field("warningCommunity", warningCommunity);
}

void WarningManager::Awake() {
    current = this;
    world().services().Register<WarningManager>(*this);
}

void WarningManager::OnDestroy() {
    // A manager that woke later may have taken over current, and the older one must not clear it.
    if (current == this) current = nullptr;
    world().services().Unregister<WarningManager>(*this);
}

// Inactive objects have to be searched too, since an unlit dot is an inactive object. An empty
// name gives null, which the show and hide calls ignore.
GameObject* WarningManager::Dot(const std::string& name) const {
    return name.empty() ? nullptr : world().FindIncludingInactive(name);
}
GameObject* WarningManager::Dot(WarningUpgrade warning) const {
    int i = Index(warning);
    return i >= 0 && i < static_cast<int>(upgradeDots.size()) ? Dot(upgradeDots[static_cast<std::size_t>(i)]) : nullptr;
}
GameObject* WarningManager::Dot(Community warning) const {
    int i = Index(warning);
    return i >= 0 && i < static_cast<int>(communityDots.size()) ? Dot(communityDots[static_cast<std::size_t>(i)])
                                                                 : nullptr;
}

void WarningManager::ShowWarning(GameObject* dot) {
    if (dot && !dot->activeSelf()) dot->SetActive(true);
}
void WarningManager::HideWarning(GameObject* dot) {
    if (dot && dot->activeSelf()) dot->SetActive(false);
}

void WarningManager::ShowWarningInventory(WarningUpgrade warning) { ShowWarning(Dot(warning)); }
void WarningManager::HideWarningInventory(WarningUpgrade warning) {
    // The wheel's two dots are cleared by the wheel, not by the upgrade checks.
    if (Index(warning) <= kLastInventoryHide) HideWarning(Dot(warning));
}

void WarningManager::ShowWarningInventory() {
    ShowWarning(Dot(warningInventory));
    // Set even when the dot's object isn't found, so the flag doesn't depend on the current scene
    // having the button.
    GameContext::isWarningInventory = true;
}
void WarningManager::HideWarningInventory() {
    HideWarning(Dot(warningInventory));
    GameContext::isWarningInventory = false;
}

void WarningManager::ShowWarningLuckyWheel() { ShowWarning(Dot(warningLuckyWheel)); }
void WarningManager::HideWarningLuckyWheel() { HideWarning(Dot(warningLuckyWheel)); }

void WarningManager::ShowWarningLuckyWheel(WarningUpgrade warning) {
    // Other values are ignored, so the wheel can't light an upgrade dot through this call.
    if (warning == WarningUpgrade::FreeSpinLuckyWheel || warning == WarningUpgrade::VideoToSpinLuckyWheel)
        ShowWarning(Dot(warning));
}
void WarningManager::HideWarningLuckyWheel(WarningUpgrade warning) {
    if (warning == WarningUpgrade::FreeSpinLuckyWheel || warning == WarningUpgrade::VideoToSpinLuckyWheel)
        HideWarning(Dot(warning));
}

void WarningManager::ShowWarningCommunity() { ShowWarning(Dot(warningCommunity)); }
void WarningManager::HideWarningCommunity() { HideWarning(Dot(warningCommunity)); }
void WarningManager::ShowWarningCommunity(Community warning) {
    // The button's dot is lit along with the entry's own. Hiding an entry leaves the button lit,
    // as other entries may still need it; HideWarningCommunity without an argument clears it.
    ShowWarningCommunity();
    ShowWarning(Dot(warning));
}
void WarningManager::HideWarningCommunity(Community warning) { HideWarning(Dot(warning)); }

// A dot whose object can't be found counts as not lit.
bool WarningManager::IsShown(WarningUpgrade warning) const {
    GameObject* d = Dot(warning);
    return d && d->activeSelf();
}
bool WarningManager::IsShown(Community warning) const {
    GameObject* d = Dot(warning);
    return d && d->activeSelf();
}

}  // namespace sv
