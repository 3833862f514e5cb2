#pragma once
#include <string>
#include <string_view>

namespace sv {

class GameObject;
class Wallet;
class World;

// What the loadout, the mini shop and the shop screen do alike with their layouts: find a part
// by name, write a label, switch a button, show one special gun's rounds and refill button, and
// pay through the scene's till.
struct ShopPanel {
    // The scene's ShopManager wallet; without a till, a wallet on no store (everything refused).
    static Wallet& SceneWallet(World& world);
    static void Say(World& world, std::string_view text);
    static GameObject* Part(World& world, const std::string& name);
    static void Show(World& world, const std::string& name, bool shown);
    static void SetLabel(GameObject* o, std::string_view text);
    static void SetArt(GameObject* o, std::string_view art);
    static void SetInteractable(GameObject* o, bool interactable);
    // A gun entry's "Ammo", "Bar/Fill", "BtnRefill" with its "Price", "Cover" (full) and "Lock"
    // with its "Text": `fullTextId` names what a full gun's button reads.
    static void ShowAmmoEntry(World& world, GameObject& entry, int rounds, int allowance, int price, bool unlocked,
                              std::string_view fullTextId, std::string_view unlockSentence);
};

}  // namespace sv
