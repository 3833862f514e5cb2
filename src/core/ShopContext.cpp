/*
 * Maps a gun id to the coin price of unlocking it early; an id without a case of its own costs 0.
 */
#include "core/ShopContext.h"

#include "core/GameContext.h"

namespace sv {

int ShopContext::PriceCoinUnlockGun(int gunID) {
    switch (gunID) {
        case GameContext::GUN_S: return PRICE_COIN_UNLOCK_GUN_S;
        case GameContext::GUN_F: return PRICE_COIN_UNLOCK_GUN_F;
        case GameContext::GUN_C: return PRICE_COIN_UNLOCK_GUN_C;
        case GameContext::GUN_L: return PRICE_COIN_UNLOCK_GUN_L;
        case GameContext::GUN_H: return PRICE_COIN_UNLOCK_GUN_H;
        default: return 0;
    }
}

}  // namespace sv
