/*
 * Finds and updates the interface parts that the shop screens share, and reaches the scene's
 * wallet and toast messages for them. Parts are looked up by name on each call, and nothing is
 * kept between calls except one fallback wallet. The writing helpers do nothing when an object or
 * component is missing, so a layout may leave parts out. ShowAmmoEntry builds on the label and
 * button helpers to redraw one gun's row from the numbers its caller passes in.
 */
#include "economy/ShopPanel.h"

#include <algorithm>

#include "core/ToastService.h"
#include "economy/ShopManager.h"
#include "economy/ShopTexts.h"
#include "economy/Wallet.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UILabel.h"
#include "platform/World.h"

namespace sv {

// The fallback is a function-local static, built on first need and shared by later callers without
// a till, so the returned reference stays valid.
Wallet& ShopPanel::SceneWallet(World& world) {
    if (ShopManager* shop = world.services().Find<ShopManager>()) return shop->wallet();
    static Wallet none(nullptr);
    return none;
}

void ShopPanel::Say(World& world, std::string_view text) { world.services().Get<ToastService>().ShowNotification(text); }

GameObject* ShopPanel::Part(World& world, const std::string& name) {
    return name.empty() ? nullptr : world.FindIncludingInactive(name);
}

void ShopPanel::Show(World& world, const std::string& name, bool shown) {
    if (GameObject* o = Part(world, name)) o->SetActive(shown);
}

void ShopPanel::SetLabel(GameObject* o, std::string_view text) {
    if (UILabel* label = o ? o->GetComponentInChildren<UILabel>(true) : nullptr) label->SetText(text);
}

void ShopPanel::SetArt(GameObject* o, std::string_view art) {
    if (UIImage* image = o ? o->GetComponent<UIImage>() : nullptr; image && !art.empty()) image->art = std::string(art);
}

void ShopPanel::SetInteractable(GameObject* o, bool interactable) {
    if (UIButton* b = o ? o->GetComponent<UIButton>() : nullptr) b->interactable = interactable;
}

void ShopPanel::ShowAmmoEntry(World& world, GameObject& entry, int rounds, int allowance, int price, bool unlocked,
                              std::string_view fullTextId, std::string_view unlockSentence) {
    // An allowance of 0 counts as full, since 0 rounds >= 0: the button then reads the full text
    // and is disabled.
    const bool full = rounds >= allowance;
    SetLabel(entry.FindChild("Ammo"), ShopTexts::Text(world, ShopTexts::AMMO_COUNT,
                                                      {std::to_string(rounds), std::to_string(allowance)}));
    if (GameObject* fill = entry.FindChild("Bar/Fill")) {
        if (UIImage* bar = fill->GetComponent<UIImage>()) {
            // The cast makes this a float division: 30 rounds of 120 fill 0.25, where integer
            // division would give 0. An allowance of 0 is kept from dividing, and 130 of 120 is
            // clamped to 1.
            bar->fillAmount = allowance > 0 ? std::clamp(static_cast<float>(rounds) / allowance, 0.0f, 1.0f) : 0.0f;
        }
    }
    SetLabel(entry.FindChild("BtnRefill/Price"), full ? ShopTexts::Text(world, fullTextId) : std::to_string(price));
    SetInteractable(entry.FindChild("BtnRefill"), !full && unlocked);
    // A locked gun shows only how it unlocks: its rounds and price are switched off rather than
    // left under the lock, where they would read through and the refill could still take focus.
    for (const char* part : {"Icon", "Ammo", "Bar", "BtnRefill"}) {
        if (GameObject* o = entry.FindChild(part)) o->SetActive(unlocked);
    }
    if (GameObject* cover = entry.FindChild("Cover")) cover->SetActive(full && unlocked);
    if (GameObject* lock = entry.FindChild("Lock")) lock->SetActive(!unlocked);
    SetLabel(entry.FindChild("Lock/Text"), unlockSentence);
}

}  // namespace sv
